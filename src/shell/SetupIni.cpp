#include "shell/SetupIni.h"

#include "feature/ChatMsgList.h"

#include "foundation/BaseFunc.h"
#include "foundation/GlobalFunc.h"
#include "foundation/SafePath.h"
#include "foundation/SettingRange.h"
#include "foundation/VornCommon.h"
#include "profile/Profile.h"
#include "role/Hero.h"
#include "role/Role.h"
#include "shell/MainDlg.h"
#include "ui/login/LoginLinks.h"
#include "ui/main/DlgGameInterface.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kGameSetupIni = "ini/GameSetup.Ini";
// The partner list is read into this many bytes (305 characters).
constexpr std::size_t TALK_LIST_BYTES = 306;
// The byte between the parts of an information filter key.
constexpr char NEWS_KEY_SEPARATOR = '\x01';

std::string NewsKey(const SNewsCategory& category, const SNewsChannel& channel) {
    std::string key = "NewsChannel";
    key += NEWS_KEY_SEPARATOR;
    key += category.strName;
    key += NEWS_KEY_SEPARATOR;
    key += channel.strName;
    return key;
}

// The information filter's ticks. Never saved: the first item of the first
// category alone. Saved: an item takes its key's value; an item without a
// key (new in the news configuration since) keeps its default tick.
void ReadNewsTicks(const plat::profile::CProfileFile& file, const char* pszSection,
                   SCharacterValues& v) {
    v.bShowNews = true;
    std::string value;
    if (!file.Find(pszSection, "NewsChannelX", value) ||
        plat::profile::ParseProfileInt(value, -1) == -1) {
        for (SNewsCategory& category : v.vecNews)
            for (SNewsChannel& channel : category.vecChannels)
                channel.bTicked = false;
        if (!v.vecNews.empty() && !v.vecNews[0].vecChannels.empty())
            v.vecNews[0].vecChannels[0].bTicked = true;
        return;
    }
    for (SNewsCategory& category : v.vecNews)
        for (SNewsChannel& channel : category.vecChannels)
            if (file.Find(pszSection, NewsKey(category, channel).c_str(), value))
                channel.bTicked = plat::profile::ParseProfileInt(value, 0) == 1;
    if (file.Find(pszSection, "ShowNews", value))
        v.bShowNews = plat::profile::ParseProfileInt(value, 0) == 1;
}

// A volume as the file holds it: missing or -1 is the default; anything
// above 100 (negative values taken as unsigned) is 100.
int VolumeOf(const plat::profile::CProfileFile& file, const char* pszFile, const char* pszSection,
             const char* pszKey) {
    constexpr int kDefault = 80;
    const int v = file.GetInt(pszSection, pszKey, -1);
    if (v == -1)
        return kDefault;
    // Read as unsigned, so that a value beyond either end is the loudest.
    return SettingOrDefault(pszFile, pszSection, pszKey, v, 100, 0, 100);
}

void WriteInt(const char* pszSection, const char* pszKey, int nValue, const char* pszFile) {
    char szValue[16];
    std::snprintf(szValue, sizeof szValue, "%d", nValue);
    WritePrivateProfileStringA(pszSection, pszKey, szValue, pszFile);
}

// The partner list text: the count, then each name, every item ended by '|'.
void ReadTalkPartners(const std::string& text, std::vector<std::string>& partners) {
    const std::size_t bar = text.find('|');
    if (bar == std::string::npos)
        return;
    const int nCount = std::min(std::atoi(text.substr(0, bar).c_str()), TALK_PARTNERS_KEPT);
    std::size_t from = bar + 1;
    for (int i = 0; i < nCount; ++i) {
        const std::size_t next = text.find('|', from);
        if (next == std::string::npos)
            break;
        partners.push_back(text.substr(from, next - from));
        from = next + 1;
    }
}

std::string TalkPartnersText(const std::vector<std::string>& partners) {
    if (partners.empty())
        return {};
    std::string text = std::to_string(partners.size()) + "|";
    const std::size_t n = std::min<std::size_t>(partners.size(), TALK_PARTNERS_KEPT);
    for (std::size_t i = 0; i < n; ++i)
        text += partners[i] + "|";
    return text;
}

} // namespace

std::string CharacterSettingsSection(const char* pszHeroName) {
    std::string name = pszHeroName != nullptr ? pszHeroName : "";
    const std::size_t open = name.find('[');
    if (open != std::string::npos)
        name[open] = '(';
    const std::size_t close = name.find(']');
    if (close != std::string::npos)
        name[close] = ')';
    return name + "Record";
}

void CharacterSettingsPath(char (&szPath)[SETTINGS_PATH_SIZE], const char* pszServer,
                           const char* pszHeroName, bool bByName) {
    std::string folder;
    if (bByName) {
        folder = SafePathComponent(pszHeroName);
    } else {
        const unsigned hash = static_cast<unsigned>(HashString33(pszHeroName ? pszHeroName : ""));
        folder = std::to_string(hash);
    }
    const std::string path = "Log/" + SafePathComponent(pszServer) + "/" + folder + "/Setup.ini";
    VornStrCopy(szPath, path.c_str(), SETTINGS_PATH_SIZE);
}

bool CCharacterSettings::Load(const char* pszFile) {
    if (pszFile == nullptr)
        return false;
    VornStrCopy(m_szFile, pszFile, sizeof m_szFile);
    const std::string section = CharacterSettingsSection(g_objHero.GetName());
    const char* pszSection = section.c_str();
    plat::profile::CProfileFile file;
    file.Load(m_szFile);
    SCharacterValues& v = m_values;

    if (file.GetInt(pszSection, "RecordAmount", -1) == -1) {
        // A character seen for the first time here: a fresh section and the
        // defaults; what else it has keeps its present state.
        MakeDirs(m_szFile);
        static const char kNewSection[] = "RecordAmount=1\0";
        WritePrivateProfileSectionA(pszSection, kNewSection, m_szFile);
        v.bMusicOn = true;
        v.bSoundOn = true;
        v.nSoundVolume = 80;
        v.nMusicVolume = 80;
        g_objHero.SetRegionHint(false, false);
        return false;
    }

    v.nMusicVolume = VolumeOf(file, m_szFile, pszSection, "MusicRecord");
    v.nSoundVolume = VolumeOf(file, m_szFile, pszSection, "SoundRecord");
    v.bMusicOn = file.GetInt(pszSection, "MusicOn", 1) != 0;
    v.bSoundOn = file.GetInt(pszSection, "SoundOn", 1) != 0;
    v.bShowNames = file.GetInt(pszSection, "ShowNameOn", 0) == 1;
    const int nShadow = file.GetInt(pszSection, "ShadowRecord", -1);
    SetShadowMode(nShadow == -1 ? 2 : nShadow);
    v.nShadowChoice = nShadow == -1 || nShadow == 2 ? 2 : 1;
    v.bWideScreenChoice =
        GetPrivateProfileIntA("ScreenMode", "ScreenModeRecord", 0, kGameSetupIni) != 0;
    const int nHint = file.GetInt(pszSection, "F9RegionHint", -1);
    g_objHero.SetRegionHint(nHint != 0 && nHint != -1, false);

    for (int i = 0; i < SHORTCUT_CELLS; ++i) {
        char szKey[32];
        std::snprintf(szKey, sizeof szKey, "QItem%dRecord", i);
        v.anShortcut[i] = std::max(0, file.GetInt(pszSection, szKey, 0));
    }

    const std::string talk = file.GetString(pszSection, "TalkListRecord", TALK_LIST_BYTES - 1);
    // A second entry of the same run keeps the list it has.
    if (!talk.empty() && v.vecTalkPartners.empty())
        ReadTalkPartners(talk, v.vecTalkPartners);

    ReadNewsTicks(file, pszSection, v);

    std::string value;
    if (file.Find(pszSection, "radar", value))
        v.nRadarMode = plat::profile::ParseProfileInt(value, 0);
    return true;
}

void CCharacterSettings::Save() {
    const char* pszName = g_objHero.GetName();
    if (pszName == nullptr || *pszName == '\0' || m_szFile[0] == '\0')
        return;
    const std::string section = CharacterSettingsSection(pszName);
    const char* pszSection = section.c_str();
    // Always the hash path: a file found under the name moves here.
    CharacterSettingsPath(m_szFile, CurrentServerName(), pszName);
    const SCharacterValues& v = m_values;

    WritePrivateProfileStringA(pszSection, "RecordAmount", "1", m_szFile);
    WriteInt(pszSection, "ShadowRecord", v.nShadowChoice == 2 ? 2 : 1, m_szFile);
    for (int i = 0; i < SHORTCUT_CELLS; ++i) {
        char szKey[32];
        std::snprintf(szKey, sizeof szKey, "QItem%dRecord", i);
        WriteInt(pszSection, szKey, v.anShortcut[i], m_szFile);
    }
    WritePrivateProfileStringA(pszSection, "TalkListRecord",
                               TalkPartnersText(v.vecTalkPartners).c_str(), m_szFile);
    WriteInt(pszSection, "MusicRecord", v.nMusicVolume, m_szFile);
    WriteInt(pszSection, "SoundRecord", v.nSoundVolume, m_szFile);
    WritePrivateProfileStringA(pszSection, "MusicOn", v.bMusicOn ? "1" : "0", m_szFile);
    WritePrivateProfileStringA(pszSection, "SoundOn", v.bSoundOn ? "1" : "0", m_szFile);
    WritePrivateProfileStringA(pszSection, "ShowNameOn", v.bShowNames ? "1" : "0", m_szFile);
    WritePrivateProfileStringA(pszSection, "F9RegionHint",
                               g_objHero.IsRegionHintShown() ? "1" : "0", m_szFile);
    for (const SNewsCategory& category : v.vecNews)
        for (const SNewsChannel& channel : category.vecChannels)
            WritePrivateProfileStringA(pszSection, NewsKey(category, channel).c_str(),
                                       channel.bTicked ? "1" : "0", m_szFile);
    WritePrivateProfileStringA(pszSection, "ShowNews", v.bShowNews ? "1" : "0", m_szFile);
    WritePrivateProfileStringA(pszSection, "NewsChannelX", "1", m_szFile);
    WriteInt(pszSection, "radar", v.nRadarMode, m_szFile);
}

void LoadHotKeys(const char* pszFile, const char* pszSection) {
    plat::profile::CProfileFile file;
    file.Load(pszFile);
    for (int r = 0; r < HOTKEY_ROWS; ++r) {
        for (int c = 0; c < HOTKEY_COLUMNS; ++c) {
            char szKey[16];
            std::snprintf(szKey, sizeof szKey, "HotKey%d%d", r, c);
            g_anHotKey[r][c] = file.GetInt(pszSection, szKey, -1);
        }
    }
}

void SaveHotKeys(const char* pszFile, const char* pszSection) {
    for (int r = 0; r < HOTKEY_ROWS; ++r) {
        for (int c = 0; c < HOTKEY_COLUMNS; ++c) {
            const int nCode = g_anHotKey[r][c];
            if (nCode == -1)
                continue;
            char szKey[16];
            std::snprintf(szKey, sizeof szKey, "HotKey%d%d", r, c);
            WriteInt(pszSection, szKey, nCode == 0 ? -1 : nCode, pszFile);
        }
    }
}

// ---- The main dialog's side. ----

std::vector<SNewsCategory> NewsCategoriesOf(const std::vector<SNewsNode>& nodes) {
    std::vector<SNewsCategory> categories;
    for (const SNewsNode& node : nodes) {
        SNewsCategory category{node.strText, {}};
        for (const SNewsChildRow& row : node.vecChildren)
            category.vecChannels.push_back(SNewsChannel{row.strText, row.bChecked});
        categories.push_back(std::move(category));
    }
    return categories;
}

namespace {

std::vector<SNewsNode> NewsNodesWith(std::vector<SNewsNode> nodes,
                                     const std::vector<SNewsCategory>& categories) {
    for (std::size_t n = 0; n < nodes.size() && n < categories.size(); ++n) {
        auto& rows = nodes[n].vecChildren;
        const auto& channels = categories[n].vecChannels;
        for (std::size_t c = 0; c < rows.size() && c < channels.size(); ++c)
            rows[c].bChecked = channels[c].bTicked;
    }
    return nodes;
}

} // namespace

void COrlentDlg::LoadCharacterSettings() {
    const char* pszName = g_objHero.GetName();
    const std::string section = CharacterSettingsSection(pszName);
    const char* pszSection = section.c_str();
    CharacterSettingsPath(m_szSettingsFile, CurrentServerName(), pszName);
    if (GetPrivateProfileIntA(pszSection, "RecordAmount", -1, m_szSettingsFile) == -1) {
        CharacterSettingsPath(m_szSettingsFile, CurrentServerName(), pszName, true);
        if (GetPrivateProfileIntA(pszSection, "RecordAmount", -1, m_szSettingsFile) == -1)
            CharacterSettingsPath(m_szSettingsFile, CurrentServerName(), pszName);
    }
    const int nLog = GetPrivateProfileIntA(pszSection, "LogRecord", -1, m_szSettingsFile);
    if (nLog == 0 || nLog == 1) {
        m_characterSettings.Values().bChatLog = nLog == 1;
        g_objChatMsgList.GetLog().SetLogging(nLog == 1);
    }
    LoadHotKeys(m_szSettingsFile, pszSection);
    // A character new to the file gets the defaults; its shortcut cells,
    // talk partners, information filter and radar keep their state.
    const bool bKnown =
        GetPrivateProfileIntA(pszSection, "RecordAmount", -1, m_szSettingsFile) != -1;
    CDlgInfoFilter& filter = m_dlgGameInterface.m_CDlgInfoFilter;
    // A filter that was never filled has no state to keep: a new character
    // gets the role data's tree with its default ticks, not an empty list.
    if (!bKnown && filter.GetSavedNodes().empty())
        filter.RefreshTree();
    if (bKnown) {
        // The information filter's tree from the role data, with its
        // default ticks, is what the file's news keys apply to.
        filter.SetShowFlag();
        filter.RefreshTree();
        m_characterSettings.Values().vecNews = NewsCategoriesOf(filter.GetSavedNodes());
    }
    m_characterSettings.Load(m_szSettingsFile);
    if (bKnown) {
        filter.SetShowFlagValue(m_characterSettings.Values().bShowNews);
        filter.SetSavedNodes(
            NewsNodesWith(filter.GetSavedNodes(), m_characterSettings.Values().vecNews));
        if (const int nRadar = m_characterSettings.Values().nRadarMode; nRadar != 0)
            m_dlgGameInterface.m_CDlgMiniMap.SetViewMode(nRadar);
        m_dlgGameInterface.m_CDlgChatDropList.SetSavedNames(
            m_characterSettings.Values().vecTalkPartners);
        m_dlgGameInterface.m_CDlgSkillShortcut.LoadCells(m_characterSettings.Values().anShortcut,
                                                         SHORTCUT_CELLS);
    }
    // The settings window holds the live values from here on. The volumes
    // go first, so that a switch saved off leaves its sound silent.
    const SCharacterValues& v = m_characterSettings.Values();
    CDlgSystemSettings& settings = m_dlgGameInterface.m_CDlgSystemSettings;
    settings.SetShadowChecks(v.nShadowChoice == 2);
    // The game runs in a window of the desktop.
    settings.SetScreenModeChecks(false);
    settings.SetMusicVolume(v.nMusicVolume);
    settings.SetSoundVolume(v.nSoundVolume);
    settings.SetMusicOn(v.bMusicOn);
    settings.SetSoundOn(v.bSoundOn);
    if (v.bMusicOn)
        settings.SetMusicVolume(v.nMusicVolume);
    settings.SetShowNames(v.bShowNames);
    m_nSettingsChangesSeen = settings.GetChangeCount();
}

void COrlentDlg::SaveHotKeys() {
    if (m_bEnteredGame && m_szSettingsFile[0] != '\0') {
        const char* pszName = g_objHero.GetName();
        // The same file and section as the other settings.
        CharacterSettingsPath(m_szSettingsFile, CurrentServerName(), pszName);
        ::SaveHotKeys(m_szSettingsFile, CharacterSettingsSection(pszName).c_str());
    }
    SaveCharacterSettings();
}
