// Per-character settings and hot-keys on real files in a temporary folder.
#include "shell/SetupIni.h"
#include "dataset/GameDataSet.h"
#include "foundation/BaseFunc.h"
#include "foundation/StorageFault.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "profile/Profile.h"
#include "role/Hero.h"
#include "shell/GameHooks.h"
#include "shell/GameKeys.h"
#include "shell/GameState.h"
#include "shell/MainDlg.h"
#include "support/TestSupport.h"
#include "ui/login/LoginLinks.h"
#include "ui/main/DlgGameInterface.h"
#include "window/KeyFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Path(const char* server, const char* name, bool byName = false) {
    char sz[SETTINGS_PATH_SIZE];
    CharacterSettingsPath(sz, server, name, byName);
    return sz;
}

void WriteText(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string Value(const std::string& path, const char* section, const char* key) {
    char sz[512];
    GetPrivateProfileStringA(section, key, "<none>", sz, sizeof sz, path.c_str());
    return sz;
}

TEST(CharacterSettingsPlace, SectionAndPathFromTheNames) {
    EXPECT_EQ(CharacterSettingsSection("[K]night"), "(K)nightRecord");
    EXPECT_EQ(CharacterSettingsSection("[A][B]"), "(A)[B]Record");
    EXPECT_EQ(CharacterSettingsSection("Plain"), "PlainRecord");

    const unsigned hash = static_cast<unsigned>(HashString33("Hero"));
    EXPECT_EQ(Path("East", "Hero"), "Log/East/" + std::to_string(hash) + "/Setup.ini");
    // A hash of -1 is the folder 4294967295.
    EXPECT_EQ(Path("East", "\xFF"), "Log/East/4294967295/Setup.ini");
    EXPECT_EQ(Path("East", "Hero", true), "Log/East/Hero/Setup.ini");
    // Names from a downloaded list or the server stay one folder each.
    for (const char* hostile : {"../..", "x/../../etc", "a\\b", ".."}) {
        const std::string path = Path(hostile, hostile, true);
        EXPECT_EQ(path.rfind("Log/", 0), 0u) << path;
        EXPECT_EQ(path.find(".."), std::string::npos) << path;
        EXPECT_EQ(std::count(path.begin(), path.end(), '/'), 3) << path;
    }
    EXPECT_EQ(Path("East", "a/b", true), "Log/East/a_b/Setup.ini");
}

TEST(CharacterSettingsPlace, APathOverTheBufferIsCutAndLogged) {
    testsupport::TempCwd cwd;
    const std::string server(150, 's');
    const std::string path = Path(server.c_str(), "Hero");
    EXPECT_EQ(path.size(), SETTINGS_PATH_SIZE - 1);
    bool logged = false;
    for (const std::string& line : testsupport::DebugLogLines())
        logged = logged || line.find("VornStrCopy Error;Log/" + server) != std::string::npos;
    EXPECT_TRUE(logged);
}

class CharacterSettings : public ::testing::Test {
protected:
    CharacterSettings() {
        g_objHero.SetName("Hero");
        SetCurrentServerName("East");
        m_file = Path("East", "Hero");
    }
    ~CharacterSettings() override {
        g_objHero.SetName("");
        SetCurrentServerName("");
    }
    testsupport::TempCwd m_cwd;
    std::string m_file;
    CCharacterSettings m_settings;
};

TEST_F(CharacterSettings, ANewSectionHoldsOnlyRecordAmountAndTheDefaults) {
    // An old section without "RecordAmount" is replaced, other sections stay.
    WriteText(m_file, "[Other]\r\nX=1\r\n[HeroRecord]\r\nMusicRecord=5\r\n");
    m_settings.Values().nMusicVolume = 3;
    g_objHero.SetRegionHint(true, true);
    EXPECT_FALSE(m_settings.Load(m_file.c_str()));
    EXPECT_EQ(testsupport::ReadFile(m_file),
              "[Other]\r\nX=1\r\n[HeroRecord]\r\nRecordAmount=1\r\n");
    EXPECT_EQ(m_settings.Values().nMusicVolume, 80);
    EXPECT_FALSE(g_objHero.IsRegionHintShown());
    EXPECT_FALSE(g_objHero.IsRegionHintActive());

    // Its folders are made when they are missing.
    const std::string other = Path("West", "Hero");
    m_settings.Load(other.c_str());
    EXPECT_EQ(Value(other, "HeroRecord", "RecordAmount"), "1");
}

TEST_F(CharacterSettings, ValuesReadBackByTheirRules) {
    struct Case {
        const char* lines;
        int music;
        int sound;
        bool musicOn;
        bool showNames;
        bool showNews;
        int ticked; // channels ticked, category 0 first
    };
    const Case cases[] = {
        {"MusicRecord=250\r\nSoundRecord=-5\r\n", 100, 100, true, false, true, 1},
        {"MusicRecord=-1\r\nSoundRecord=40\r\nMusicOn=2\r\nShowNameOn=2\r\n", 80, 40, true, false,
         true, 1},
        {"MusicOn=0\r\nShowNameOn=1\r\nShowNews=0\r\n", 80, 80, false, true, true, 1},
        // Saved: a key gives its item's tick; an item without one (new in
        // the configuration since) keeps its default.
        {"NewsChannelX=1\r\nShowNews=2\r\nNewsChannel\x01"
         "A\x01"
         "b=1\r\n",
         80, 80, true, false, false, 7},
        {"NewsChannelX=1\r\nShowNews=1\r\nNewsChannel\x01"
         "A\x01"
         "a=0\r\nNewsChannel\x01"
         "B\x01"
         "c=0\r\n",
         80, 80, true, false, true, 0},
    };
    for (const Case& c : cases) {
        CCharacterSettings settings;
        settings.Values().vecNews = {{"A", {{"a", true}, {"b", false}}}, {"B", {{"c", true}}}};
        WriteText(m_file, std::string("[HeroRecord]\r\nRecordAmount=1\r\n") + c.lines);
        settings.Load(m_file.c_str());
        const SCharacterValues& v = settings.Values();
        EXPECT_EQ(v.nMusicVolume, c.music) << c.lines;
        EXPECT_EQ(v.nSoundVolume, c.sound) << c.lines;
        EXPECT_EQ(v.bMusicOn, c.musicOn) << c.lines;
        EXPECT_EQ(v.bShowNames, c.showNames) << c.lines;
        EXPECT_EQ(v.bShowNews, c.showNews) << c.lines;
        const int ticked = (v.vecNews[0].vecChannels[0].bTicked ? 1 : 0) |
                           (v.vecNews[0].vecChannels[1].bTicked ? 2 : 0) |
                           (v.vecNews[1].vecChannels[0].bTicked ? 4 : 0);
        EXPECT_EQ(ticked, c.ticked) << c.lines;
    }
}

TEST_F(CharacterSettings, TalkPartnersAreReadOnceAndKeptToSixteen) {
    std::string twenty = "20|";
    for (int i = 0; i < 20; ++i)
        twenty += "p" + std::to_string(i) + "|";
    WriteText(m_file, "[HeroRecord]\r\nRecordAmount=1\r\nTalkListRecord=" + twenty +
                          "\r\nQItem3Record=-7\r\nQItem4Record=12\r\nradar=2\r\n");
    m_settings.Load(m_file.c_str());
    ASSERT_EQ(m_settings.Values().vecTalkPartners.size(), 16u);
    EXPECT_EQ(m_settings.Values().vecTalkPartners[15], "p15");
    EXPECT_EQ(m_settings.Values().anShortcut[3], 0);
    EXPECT_EQ(m_settings.Values().anShortcut[4], 12);
    EXPECT_EQ(m_settings.Values().nRadarMode, 2);
    // A second entry of the same run does not add them again.
    m_settings.Load(m_file.c_str());
    EXPECT_EQ(m_settings.Values().vecTalkPartners.size(), 16u);

    // Three named, or a list cut short: what is there.
    CCharacterSettings three;
    WriteText(m_file, "[HeroRecord]\r\nRecordAmount=1\r\nTalkListRecord=3|a|b|c|\r\n");
    three.Load(m_file.c_str());
    EXPECT_EQ(three.Values().vecTalkPartners, (std::vector<std::string>{"a", "b", "c"}));
    CCharacterSettings shortList;
    WriteText(m_file, "[HeroRecord]\r\nRecordAmount=1\r\nTalkListRecord=3|a|b\r\n");
    shortList.Load(m_file.c_str());
    EXPECT_EQ(shortList.Values().vecTalkPartners, (std::vector<std::string>{"a"}));

    // The saved text keeps the full count and sixteen names.
    m_settings.Values().vecTalkPartners.clear();
    for (int i = 0; i < 20; ++i)
        m_settings.Values().vecTalkPartners.push_back("q" + std::to_string(i));
    m_settings.Save();
    const std::string saved = Value(m_file, "HeroRecord", "TalkListRecord");
    EXPECT_EQ(saved.rfind("20|q0|", 0), 0u);
    EXPECT_EQ(saved.substr(saved.size() - 5), "|q15|");
}

TEST_F(CharacterSettings, SaveWritesTheHashPathAndNothingWithoutAName) {
    // Loaded from the older name path: the first save writes the hash path.
    const std::string byName = Path("East", "Hero", true);
    WriteText(byName, "[HeroRecord]\r\nRecordAmount=1\r\nMusicRecord=30\r\n");
    m_settings.Load(byName.c_str());
    m_settings.Save();
    EXPECT_EQ(m_settings.GetFile(), m_file);
    EXPECT_EQ(Value(m_file, "HeroRecord", "MusicRecord"), "30");
    EXPECT_EQ(Value(m_file, "HeroRecord", "NewsChannelX"), "1");
    EXPECT_EQ(Value(m_file, "HeroRecord", "ShadowRecord"), "2");

    fs::remove(m_file);
    g_objHero.SetName("");
    m_settings.Save();
    EXPECT_FALSE(fs::exists(m_file));
}

class SettingsOfTheDialog : public CharacterSettings {
protected:
    SettingsOfTheDialog() {
        InstallGameHooks();
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        m_pDlg = std::make_unique<COrlentDlg>();
        EXPECT_TRUE(m_pDlg->Create(nullptr));
        std::memset(g_anHotKey, 0, sizeof g_anHotKey);
    }
    ~SettingsOfTheDialog() override {
        m_pDlg.reset();
        std::memset(g_anHotKey, 0, sizeof g_anHotKey);
        RemoveGameHooks();
    }
    std::unique_ptr<COrlentDlg> m_pDlg;
};

TEST_F(SettingsOfTheDialog, UiCommand1025ChoosesTheFileAndReadsLogAndHotKeys) {
    // Only the name path has the section: it is read.
    const std::string byName = Path("East", "Hero", true);
    WriteText(byName, "[HeroRecord]\r\nRecordAmount=1\r\nLogRecord=1\r\nHotKey21=365\r\n");
    SendMainDlgCmd(UICMD_SETTINGS_LOAD, 0);
    EXPECT_EQ(std::string(m_pDlg->GetSettingsFile()), byName);
    EXPECT_TRUE(m_pDlg->GetCharacterSettings().Values().bChatLog);
    EXPECT_EQ(g_anHotKey[2][1], 365);
    EXPECT_EQ(g_anHotKey[0][0], -1);

    // Once the hash path has it, that one wins.
    WriteText(m_file, "[HeroRecord]\r\nRecordAmount=1\r\nLogRecord=0\r\n");
    SendMainDlgCmd(UICMD_SETTINGS_LOAD, 0);
    EXPECT_EQ(std::string(m_pDlg->GetSettingsFile()), m_file);
    EXPECT_FALSE(m_pDlg->GetCharacterSettings().Values().bChatLog);
    EXPECT_EQ(g_anHotKey[2][1], -1);

    // Neither has it: the hash path, with a new section.
    fs::remove_all("Log");
    SendMainDlgCmd(UICMD_SETTINGS_LOAD, 0);
    EXPECT_EQ(std::string(m_pDlg->GetSettingsFile()), m_file);
    EXPECT_EQ(Value(m_file, "HeroRecord", "RecordAmount"), "1");
}

// "F9RegionHint" is the hero's own flag: read into it (0 and -1 are "not
// shown", anything else "shown", never active), written back from it.
TEST_F(SettingsOfTheDialog, TheRegionHintFlagGoesToTheHeroAndBack) {
    struct Case {
        const char* line; // the key's line, or none
        bool bShown;
    };
    const Case cases[] = {
        {"F9RegionHint=1\r\n", true},
        {"F9RegionHint=7\r\n", true},
        {"F9RegionHint=0\r\n", false},
        {"F9RegionHint=-1\r\n", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        WriteText(m_file, std::string("[HeroRecord]\r\nRecordAmount=1\r\n") + c.line);
        g_objHero.SetRegionHint(!c.bShown, true);
        SendMainDlgCmd(UICMD_SETTINGS_LOAD, 0);
        EXPECT_EQ(g_objHero.IsRegionHintShown(), c.bShown);
        EXPECT_FALSE(g_objHero.IsRegionHintActive());
    }
    m_pDlg->EnterGame();
    for (const bool bShown : {true, false}) {
        g_objHero.SetRegionHint(bShown, false);
        m_pDlg->GetCharacterSettings().Save();
        EXPECT_EQ(Value(m_file, "HeroRecord", "F9RegionHint"), bShown ? "1" : "0");
    }
    g_objHero.SetRegionHint(false, false);
}

// A character new to the file gets the defaults and a fresh section; its
// information filter and mini-map mode keep the state they have.
TEST_F(SettingsOfTheDialog, ANewCharacterKeepsTheFilterAndTheRadarAsTheyAre) {
    m_pDlg->EnterGame();
    CDlgInfoFilter& filter = m_pDlg->m_dlgGameInterface.m_CDlgInfoFilter;
    filter.SetShowFlagValue(false);
    const std::size_t nNodes = filter.GetSavedNodes().size();
    m_pDlg->m_dlgGameInterface.m_CDlgMiniMap.SetViewMode(2);
    g_objHero.SetRegionHint(true, true);
    SendMainDlgCmd(UICMD_SETTINGS_LOAD, 0);
    EXPECT_EQ(Value(m_file, "HeroRecord", "RecordAmount"), "1");
    EXPECT_FALSE(filter.GetShowFlag());
    EXPECT_EQ(filter.GetSavedNodes().size(), nNodes);
    EXPECT_EQ(m_pDlg->m_dlgGameInterface.m_CDlgMiniMap.GetViewMode(), 2);
    EXPECT_FALSE(g_objHero.IsRegionHintShown());
    // A known character gets its filter refilled and switched on by default.
    SendMainDlgCmd(UICMD_SETTINGS_LOAD, 0);
    EXPECT_TRUE(filter.GetShowFlag());
}

TEST_F(SettingsOfTheDialog, HotKeysAreSavedInTheSameSectionOnlyAfterEntry) {
    SendMainDlgCmd(UICMD_SETTINGS_LOAD, 0);
    g_anHotKey[0][0] = 0;
    g_anHotKey[3][4] = 449;
    m_pDlg->SaveHotKeys(); // not in the game yet: nothing
    EXPECT_EQ(Value(m_file, "HeroRecord", "HotKey34"), "<none>");

    m_pDlg->EnterGame();
    m_pDlg->SaveHotKeys();
    EXPECT_EQ(Value(m_file, "HeroRecord", "HotKey00"), "-1");
    EXPECT_EQ(Value(m_file, "HeroRecord", "HotKey34"), "449");
    EXPECT_EQ(Value(m_file, "HeroRecord", "HotKey01"), "<none>"); // -1: not written
    EXPECT_EQ(Value(m_file, "HeroRecord", "MusicRecord"), "80");  // and the rest
    // Loaded again, 0 came back as -1.
    SendMainDlgCmd(UICMD_SETTINGS_LOAD, 0);
    EXPECT_EQ(g_anHotKey[0][0], -1);
    EXPECT_EQ(g_anHotKey[3][4], 449);
}

// A full disk stands behind the settings writer: its temporary file is
// /dev/full, whose every write fails with "no space left".
std::FILE* OpenFullDevice(const char*) {
    return std::fopen("/dev/full", "wb");
}

TEST_F(SettingsOfTheDialog, ASaveOnAFullDiskKeepsTheOldFileAndTellsThePlayerOnce) {
    ResetStorageFaults();
    SendMainDlgCmd(UICMD_SETTINGS_LOAD, 0);
    WriteText(m_file, "[HeroRecord]\r\nRecordAmount=1\r\nMusicRecord=30\r\n");
    const std::string before = Value(m_file, "HeroRecord", "MusicRecord");
    const auto bytes = fs::file_size(m_file);
    m_pDlg->GetCharacterSettings().Values().nMusicVolume = 55;

    plat::profile::SetFileOpener(&OpenFullDevice);
    m_pDlg->EnterGame();
    m_pDlg->SaveHotKeys();
    m_pDlg->GetCharacterSettings().Save();
    EXPECT_FALSE(
        WritePrivateProfileStringA("ScreenMode", "ScreenModeRecord", "1", "ini/Setup.ini"));
    plat::profile::SetFileOpener(nullptr);

    // The old file is whole, no temporary file is left.
    EXPECT_EQ(Value(m_file, "HeroRecord", "MusicRecord"), before);
    EXPECT_EQ(fs::file_size(m_file), bytes);
    for (const auto& entry : fs::recursive_directory_iterator("."))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
    EXPECT_FALSE(fs::exists("ini/Setup.ini"));
    // Each failure is in the log; the player is told once, on the login screen.
    int nLogged = 0;
    for (const std::string& line : testsupport::DebugLogLines())
        nLogged += line.find("cannot be written (No space left on device)") != std::string::npos;
    EXPECT_GE(nLogged, 2);
    const char* pszNotice = GameDataSetQuery()->GetStr(900040);
    ASSERT_NE(pszNotice, nullptr);
    GameStateMachine().SetGameState(GAMESTATE_LOGIN);
    m_pDlg->RunGameState();
    EXPECT_EQ(m_pDlg->m_dlgLogin.GetLoginError(), pszNotice);
    m_pDlg->m_dlgLogin.SetLoginError("");
    m_pDlg->RunGameState();
    EXPECT_EQ(m_pDlg->m_dlgLogin.GetLoginError(), "");
    ResetStorageFaults();
}

} // namespace
