// The system settings window and the hot-key editor in the running main
// dialog: volumes and switches against the sound services, the buttons'
// commands, the settings file round trip, and key combinations bound, refused
// and deleted in the hot-key table.
#include "InGameDlgFixture.h"

#include "browser/Browser.h"
#include "feature/RegionMusic.h"
#include "gamemap/IGamemap.h"
#include "gui/YvGui.h"
#include "profile/Profile.h"
#include "role/PlayerWorld.h"
#include "roledata/RoleData.h"
#include "shell/SetupIni.h"
#include "sound/Sound.h"
#include "support/LogLines.h"
#include "support/PlaceholderTexts.h"
#include "support/TestRoleData.h"
#include "support/TestSupport.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/WebLinkHelper.h"
#include "ui/login/LoginLinks.h"
#include "ui/main/DlgHelpTip.h"
#include "ui/main/DlgHotKey.h"
#include "ui/main/DlgSystemSettings.h"
#include "window/KeyFilter.h"
#include "window/WinMsg.h"
#include "world/RoleDataFile.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using testshell::CatchPosted;
using testshell::InGameDlg;

// Clicks as the player makes them, for both windows' tests.
void Pump() {
    // One pass may handle a message that posts another, so pumping goes on until a pass reports
    // nothing handled.
    while (plat::window::PumpMessages() > 0) {
    }
}

// The mouse messages go straight to the GUI manager, in the order a real click gives them, and the
// queue is drained last. Commands that the click posts have therefore been handled by the time a
// test reads its results.
void Click(POINT pt) {
    const LPARAM l = MAKELPARAM(pt.x, pt.y);
    YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, l);
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 1, l);
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, l);
    Pump();
}

RECT Rect(const CYvBaseWindow& w) {
    RECT rc{};
    w.GetWindowRect(rc);
    return rc;
}

// The id must belong to a control of the dialog, since the pointer is used unchecked. The click
// lands on whatever window is at that screen point, which is why the tests' helpers bring their
// dialog to the top first.
void ClickCtrl(CYvDialog& dlg, unsigned id) {
    const RECT rc = Rect(*dlg.GetCtrl(id));
    Click(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
}

// Sets up and puts back the process-wide state these tests touch: the sound services, the hot-key
// table, the held keys and the names switch. The helpers work the windows through clicks and key
// messages, so the tests cover the same handlers a player reaches.
class SettingsWindows : public InGameDlg {
protected:
    SettingsWindows() : InGameDlg(1000777, 100000, true) {
        plat::sound::Reset();
        std::memset(g_anHotKey, 0xFF, sizeof g_anHotKey); // all -1
        // Each listed string id then reads as "text" and its number, so a test can tell by id
        // which string a window shows, for example "text 10434".
        testsupport::PlaceholderTexts({10075u, 10300u, 10306u, 10330u, 10340u, 10374u, 10434u});
    }
    // These values live outside the dialog and would carry over into the next test, so each one
    // changed here is put back by hand.
    ~SettingsWindows() override {
        std::memset(g_anHotKey, 0, sizeof g_anHotKey);
        plat::window::ResetVirtualKeys();
        RoleDataQuery()->SetSoundEffectOn(true);
        RoleDataQuery()->SetSoundEffectVolume(100);
        g_objHero.SetShowAllNames(false);
        plat::sound::Reset();
    }
    CDlgSystemSettings& Settings() { return m_pDlg->m_dlgGameInterface.m_CDlgSystemSettings; }
    CDlgHotKey& HotKeys() { return m_pDlg->m_dlgGameInterface.m_CDlgHotKey; }
    // A press on the slider at a share (0 to 100) of its track.
    static void Slide(CYvDialog& dlg, unsigned id, int nShare) {
        const RECT rc = Rect(*dlg.GetCtrl(id));
        // Four pixels at each end are left out of the track. On a slider 108 pixels wide, 100
        // remain, and a share of 30 presses at left + 34. The multiplication comes before the
        // division so that whole-number rounding does not lose the share.
        const int x = rc.left + 4 + (rc.right - rc.left - 8) * nShare / 100;
        Click(POINT{x, (rc.top + rc.bottom) / 2});
    }
    void OpenSettings() {
        // The toolbar button toggles it.
        if (!Settings().IsWindowVisible())
            m_pDlg->m_dlgGameInterface.OnToolbarSettings();
        // A failed ASSERT leaves only this helper, not the test that called it; the caller's next
        // lines still run.
        ASSERT_TRUE(Settings().IsWindowVisible());
        Settings().BringWindowToTop();
    }
    // Keys as the player presses them while the hot-key editor has them.
    void Press(std::initializer_list<int> modifiers, int vk) {
        // Modifiers are read as key state while the main key arrives as a message, so they must be
        // down before the dispatch and are released after it, leaving none held for the next
        // press.
        for (int m : modifiers)
            plat::window::SetVirtualKeyDown(m, true);
        YvGuiMgrQuery()->DispatchMessage(WM_KEYDOWN, static_cast<WPARAM>(vk), 0);
        for (int m : modifiers)
            plat::window::SetVirtualKeyDown(m, false);
        // By now the modifiers are up again, so the candidate text read after this comes from the
        // combination kept at the key press, not from keys still held.
        HotKeys().Show();
    }
    // Only a game master's line opens it.
    void OpenHotKeys() {
        // The name has to be in place before the line is parsed, because the command is judged by
        // the hero who gives it.
        g_objHero.SetName("[QX]Keeper");
        ASSERT_TRUE(
            m_pDlg->m_dlgGameInterface.m_CDlgChatInput.ParseSlashCommand("/OpenWindow 231"));
        ASSERT_TRUE(HotKeys().IsWindowVisible());
        HotKeys().BringWindowToTop();
    }
};

// Three values are kept apart here: the slider's volume, the region music's volume and the level
// actually heard. A request for 150 ends as 100 in all three; after that the switch decides
// whether the slider's value reaches the level.
TEST_F(SettingsWindows, MusicVolumeIsCappedAndTheSwitchDecidesWhatIsHeard) {
    OpenSettings();
    Settings().SetMusicVolume(150);
    EXPECT_EQ(Settings().GetMusicVolume(), 100);
    EXPECT_EQ(g_objHero.GetRegionMusic().GetVolume(), 100);
    EXPECT_EQ(plat::sound::GetMusicLevel(), 100);

    // Switched off, the slider moves no music; switched on again, the
    // slider's value plays.
    Settings().SetMusicOn(false);
    EXPECT_EQ(plat::sound::GetMusicLevel(), 0);
    Slide(Settings(), CDlgSystemSettings::IDC_MUSIC_VOLUME, 30);
    EXPECT_EQ(Settings().GetMusicVolume(), 30);
    EXPECT_EQ(plat::sound::GetMusicLevel(), 0);
    // The click is needed rather than SetMusicOn: the check box plays at the slider's value, 30
    // here, while the direct call further down plays at 100 and leaves the slider at 60.
    ClickCtrl(Settings(), CDlgSystemSettings::IDC_MUSIC_ON);
    EXPECT_TRUE(Settings().IsMusicOn());
    EXPECT_EQ(plat::sound::GetMusicLevel(), 30);
    // While on, the slider is heard at once.
    Slide(Settings(), CDlgSystemSettings::IDC_MUSIC_VOLUME, 60);
    EXPECT_EQ(plat::sound::GetMusicLevel(), 60);

    // The reader's switch plays at full volume, whatever the slider says.
    Settings().SetMusicOn(true);
    EXPECT_EQ(plat::sound::GetMusicLevel(), 100);
    EXPECT_EQ(Settings().GetMusicVolume(), 60);
}

TEST_F(SettingsWindows, TheFramePlaysTheHerosRegionAtThePlayersVolumeOrNothingWhenOff) {
    IGamemap* pMap = QueryDefaultGamemap();
    ASSERT_NE(pMap, nullptr);
    // The record has to carry the current map's id, and its 10000 by 10000 extent is there to take
    // in the hero's position; otherwise the frame would find no track to play.
    CRoleRecord region(MusicRegionLayout::SIZE);
    region.PutU32(MusicRegionLayout::ID, 1);
    region.PutU32(MusicRegionLayout::MAP, static_cast<std::uint32_t>(pMap->GetMapId()));
    region.PutU32(MusicRegionLayout::WIDTH, 10000);
    region.PutU32(MusicRegionLayout::HEIGHT, 10000);
    region.PutText(MusicRegionLayout::FIRST, "here.ogg", MusicRegionLayout::FILE_SIZE);
    region.PutU32(MusicRegionLayout::FIRST_LENGTH, 60);
    RoleDataQuery()->SetRecord(ROLETABLE_MUSIC_REGION, 0, region);
    g_objHero.GetRegionMusic().Stop(); // whatever the tests before left playing
    OpenSettings();
    Settings().SetMusicOn(true);
    Settings().SetMusicVolume(30);
    // One call stands for one frame of the main dialog: it looks up the region's track and applies
    // the player's volume.
    m_pDlg->UpdateSoundFocus();
    EXPECT_EQ(plat::sound::GetMusicTrack(), "here.ogg");
    EXPECT_EQ(plat::sound::GetMusicLevel(), 30);

    // Entering a map puts the music back to full volume and starts anew;
    // the next frame gives the player's volume back.
    g_objHero.GetRegionMusic().Reset();
    EXPECT_EQ(g_objHero.GetRegionMusic().GetVolume(), 100);
    m_pDlg->UpdateSoundFocus();
    EXPECT_EQ(g_objHero.GetRegionMusic().GetVolume(), 30);
    EXPECT_EQ(plat::sound::GetMusicTrack(), "here.ogg");
    EXPECT_EQ(plat::sound::GetMusicLevel(), 30);

    // The switch must hold across a frame too: the region is still there, yet the update may not
    // bring the music back.
    Settings().SetMusicOn(false);
    m_pDlg->UpdateSoundFocus();
    EXPECT_EQ(plat::sound::GetMusicLevel(), 0);
    g_objHero.GetRegionMusic().Stop();
    // The role data is shared by the whole process, so the made-up region is removed before
    // another test's hero can stand in it.
    RoleDataQuery()->ClearTable(ROLETABLE_MUSIC_REGION);
}

TEST_F(SettingsWindows, SoundEffectsFollowTheirSwitchAndSlider) {
    OpenSettings();
    Settings().SetSoundOn(true);
    Slide(Settings(), CDlgSystemSettings::IDC_SOUND_VOLUME, 40);
    EXPECT_EQ(RoleDataQuery()->GetSoundEffectVolume(), 40);
    EXPECT_EQ(plat::sound::GetEffectVolume(), 40);
    // The switch was set on above, so this one click turns it off.
    ClickCtrl(Settings(), CDlgSystemSettings::IDC_SOUND_ON);
    EXPECT_FALSE(RoleDataQuery()->IsSoundEffectOn());
    // Off: nothing plays and the slider changes no volume.
    plat::sound::Reset();
    EXPECT_EQ(RoleDataQuery()->PlaySound("sound/hit.wav", 0, 100, 0), 0);
    EXPECT_TRUE(plat::sound::Calls("sound/hit.wav").empty());
    // A press at 90 while the effects are off must leave the stored 40 untouched.
    Slide(Settings(), CDlgSystemSettings::IDC_SOUND_VOLUME, 90);
    EXPECT_EQ(RoleDataQuery()->GetSoundEffectVolume(), 40);
    // 101 is the first value past the limit, and the cap applies even while the switch is off.
    Settings().SetSoundVolume(101);
    EXPECT_EQ(Settings().GetSoundVolume(), 100);
}

TEST_F(SettingsWindows, ShadowAndScreenChecksBehaveAsPairsAndNamesFollowTheCheck) {
    OpenSettings();
    ClickCtrl(Settings(), CDlgSystemSettings::IDC_SHADOW_SIMPLE);
    // A second click on the checked box must not clear it. The two boxes act as a choice of one,
    // so the mode stays 1 until the other box is clicked.
    ClickCtrl(Settings(), CDlgSystemSettings::IDC_SHADOW_SIMPLE);
    EXPECT_EQ(Settings().GetShadowMode(), 1);
    EXPECT_TRUE(Settings().GetCtrl(CDlgSystemSettings::IDC_SHADOW_SIMPLE) != nullptr);
    EXPECT_TRUE(static_cast<CYvButton*>(Settings().GetCtrl(CDlgSystemSettings::IDC_SHADOW_SIMPLE))
                    ->IsChecked());
    EXPECT_FALSE(static_cast<CYvButton*>(Settings().GetCtrl(CDlgSystemSettings::IDC_SHADOW_COMPLEX))
                     ->IsChecked());
    ClickCtrl(Settings(), CDlgSystemSettings::IDC_SHADOW_COMPLEX);
    EXPECT_EQ(Settings().GetShadowMode(), 2);

    // The global is compared with the window's own check instead of a fixed value, so the starting
    // state does not matter; the two clicks cover both directions.
    ClickCtrl(Settings(), CDlgSystemSettings::IDC_SHOW_NAMES);
    EXPECT_EQ(g_bShowAllNames, Settings().IsShowNames());
    ClickCtrl(Settings(), CDlgSystemSettings::IDC_SHOW_NAMES);
    EXPECT_EQ(g_bShowAllNames, Settings().IsShowNames());

    EXPECT_FALSE(Settings().GetCtrl(CDlgSystemSettings::IDC_AUTO_TEAM)->IsWindowVisible());
}

TEST_F(SettingsWindows, ButtonsPostTheirCommandsAndSomeClose) {
    struct {
        unsigned nButton;
        int nCmd;
        int nArg;
        bool bCloses;
    } const cases[] = {
        {CDlgSystemSettings::IDC_DELETE_ROLE, 74, 0, true},
        {CDlgSystemSettings::IDC_QUIT, 0, 0, true},
        {CDlgSystemSettings::IDC_SECURITY, 132, 0, false},
        {CDlgSystemSettings::IDC_WINDOWED, 38, 0, false},
        {CDlgSystemSettings::IDC_FULL_SCREEN, 38, 1, false},
    };
    for (const auto& c : cases) {
        // A closing button has hidden the window in the round before, so it is opened again; if it
        // is still open, the helper leaves it so and does not toggle it shut.
        OpenSettings();
        const auto posted = CatchPosted([&] { ClickCtrl(Settings(), c.nButton); });
        // Exactly one command must have been posted, and the check also guards the index below,
        // which would read past the end of an empty list.
        ASSERT_EQ(posted.size(), 1u) << c.nButton;
        EXPECT_EQ(posted[0], std::make_pair(c.nCmd, c.nArg)) << c.nButton;
        EXPECT_EQ(Settings().IsWindowVisible(), !c.bCloses) << c.nButton;
    }
    // This rests on the table's order: the full-screen row comes last, after the windowed one.
    EXPECT_TRUE(Settings().IsFullScreenChecked());
    ClickCtrl(Settings(), CDlgSystemSettings::IDC_CLOSE);
    EXPECT_FALSE(Settings().IsWindowVisible());
}

// Follows the settings both ways: a file written by hand is loaded into the window, the player
// changes two values, and saving must put the changed and the unchanged ones back into the same
// file.
TEST_F(SettingsWindows, TheSettingsFileFillsTheWindowAndTakesItsChangesBack) {
    // The settings path is relative to the working directory, so the temporary one has to be
    // entered before any file is made.
    testsupport::TempCwd cwd;
    // The hero's name and the server's name select the file, and the hero's name with "Record"
    // after it is the section. Both must match the path and the text written below, or the load
    // would find nothing.
    g_objHero.SetName("Keeper");
    SetCurrentServerName("East");
    char szPath[SETTINGS_PATH_SIZE];
    CharacterSettingsPath(szPath, "East", "Keeper");
    // An output stream creates a file but no folders, so the parents must exist first.
    std::filesystem::create_directories(std::filesystem::path(szPath).parent_path());
    // The stream is a temporary that closes at the end of the statement, so the whole text is on
    // disk before the load command reads it.
    std::ofstream(szPath) << "[KeeperRecord]\r\nRecordAmount=1\r\nMusicRecord=40\r\n"
                             "SoundRecord=70\r\nMusicOn=0\r\nSoundOn=1\r\nShowNameOn=1\r\n"
                             "ShadowRecord=1\r\n";
    SendMainDlgCmd(UICMD_SETTINGS_LOAD, 0);
    EXPECT_FALSE(Settings().IsMusicOn());
    EXPECT_EQ(Settings().GetMusicVolume(), 40);
    EXPECT_EQ(g_objHero.GetRegionMusic().GetVolume(), 0); // saved off, stays silent
    EXPECT_TRUE(Settings().IsSoundOn());
    EXPECT_EQ(Settings().GetSoundVolume(), 70);
    EXPECT_TRUE(Settings().IsShowNames());
    EXPECT_EQ(Settings().GetShadowMode(), 1);

    // The player turns the music on and the effects down: the focus's
    // return plays these, and the file keeps them.
    OpenSettings();
    ClickCtrl(Settings(), CDlgSystemSettings::IDC_MUSIC_ON);
    Slide(Settings(), CDlgSystemSettings::IDC_SOUND_VOLUME, 25);
    // Focus is taken away and given back with an update after each step, because the update has to
    // see the loss before it can act on the return. The volumes then played are 40, from the file,
    // and 25, from the slider.
    m_pDlg->SetFrameState(false, false);
    m_pDlg->UpdateSoundFocus();
    m_pDlg->SetFrameState(false, true);
    m_pDlg->UpdateSoundFocus();
    EXPECT_EQ(plat::sound::GetMusicVolume(), 40);
    EXPECT_EQ(plat::sound::GetEffectVolume(), 25);
    m_pDlg->SaveCharacterSettings();
    plat::profile::CProfileFile file;
    file.Load(szPath);
    // The default of -1 is a value none of these keys can hold, so a missing key shows up as a
    // failure and cannot pass for a saved 0.
    EXPECT_EQ(file.GetInt("KeeperRecord", "MusicOn", -1), 1);
    EXPECT_EQ(file.GetInt("KeeperRecord", "MusicRecord", -1), 40);
    EXPECT_EQ(file.GetInt("KeeperRecord", "SoundRecord", -1), 25);
    // The server name outlives the fixture and its destructor does not reset it.
    SetCurrentServerName("");
}

TEST_F(SettingsWindows, AKeyWithoutAModifierIsBoundWithCtrl) {
    OpenHotKeys();
    // With no key pressed yet, a prompt string stands in place of a combination.
    EXPECT_EQ(HotKeys().GetCandidateText(), "text 10434");
    EXPECT_EQ(HotKeys().GetBindingText(), "");
    Press({}, 'K');
    EXPECT_EQ(HotKeys().GetCandidateText(), "CTRL + K");
    ClickCtrl(HotKeys(), CDlgHotKey::IDC_CHANGE);
    // A binding is stored as modifier * 100 + key code. Ctrl counts 2 and 'K' is 75, so the code
    // is 275, though no modifier was held.
    EXPECT_EQ(g_anHotKey[0][0], 2 * 100 + 'K');
    EXPECT_EQ(HotKeys().GetBindingText(), "CTRL + K");
}

// The modifier number is a sum of Shift 1, Ctrl 2 and Alt 4, so Shift with Alt gives 5 and Ctrl
// with Alt gives 6. A key that is neither digit nor letter is still bound, but its text ends after
// the plus sign: Ctrl, Alt and F1 (112) give 712.
TEST_F(SettingsWindows, CombinationTextsShowTheModifierAndOnlyDigitsAndLetters) {
    struct {
        std::initializer_list<int> modifiers;
        int vk;
        const char* text;
        int code;
    } const cases[] = {
        {{VK_SHIFT, VK_MENU}, '5', "SHIFT + ALT + 5", 5 * 100 + '5'},
        {{VK_CONTROL, VK_SHIFT}, 'Z', "CTRL + SHIFT + Z", 3 * 100 + 'Z'},
        {{VK_MENU}, '0', "ALT + 0", 4 * 100 + '0'},
        {{VK_CONTROL, VK_MENU}, VK_F1, "CTRL + ALT + ", 6 * 100 + VK_F1},
        {{VK_SHIFT}, '/', "SHIFT + ", 1 * 100 + '/'},
    };
    OpenHotKeys();
    for (const auto& c : cases) {
        // The table is emptied each round so that the code read at the end is this case's and not
        // one left by the round before.
        std::memset(g_anHotKey, 0xFF, sizeof g_anHotKey);
        // A click elsewhere took the keys away: the trigger gives them back.
        ClickCtrl(HotKeys(), CDlgHotKey::IDC_TRIGGER);
        Press(c.modifiers, c.vk);
        EXPECT_EQ(HotKeys().GetCandidateText(), c.text);
        ClickCtrl(HotKeys(), CDlgHotKey::IDC_CHANGE);
        EXPECT_EQ(g_anHotKey[0][0], c.code) << c.text;
    }
}

TEST_F(SettingsWindows, ACombinationBoundAnywhereIsRefused) {
    OpenHotKeys();
    // The search for a clash has to cover the whole table, not just the rows and columns on show.
    // The code here is 281, the same that Ctrl and Q produce.
    g_anHotKey[4][7] = 2 * 100 + 'Q'; // a column past the shown actions
    Press({VK_CONTROL}, 'Q');
    ClickCtrl(HotKeys(), CDlgHotKey::IDC_CHANGE);
    // The refusal must leave the chosen action unbound as well as show the message.
    EXPECT_EQ(g_anHotKey[0][0], -1);
    CDlgMessageBox* pBox = m_pDlg->GetMessageBox();
    ASSERT_NE(pBox, nullptr);
    EXPECT_TRUE(pBox->IsWindowVisible());
    EXPECT_EQ(pBox->Text().GetWindowText(), "text 10340");
}

TEST_F(SettingsWindows, ACategoryRefillsTheActionsAndABindingLandsOnTheActionShown) {
    OpenHotKeys();
    // Written straight into the table, 467 for Alt and C; the window picks it up when that
    // action's row is chosen.
    g_anHotKey[5][3] = 4 * 100 + 'C';
    CYvList& categories = *static_cast<CYvList*>(HotKeys().GetCtrl(CDlgHotKey::IDC_CATEGORIES));
    CYvList& actions = *static_cast<CYvList*>(HotKeys().GetCtrl(CDlgHotKey::IDC_ACTIONS));
    EXPECT_EQ(categories.GetCount(), 6);
    EXPECT_EQ(actions.GetCount(), 10);
    // A row's rectangle is the list's own; the click is on the screen.
    auto ClickRow = [](CYvList& list, int nRow) {
        RECT rc{};
        // A failure here leaves only the lambda, so no click is made and the test goes on to its
        // next check.
        ASSERT_TRUE(list.GetItemRect(nRow, rc));
        const RECT at = Rect(list);
        Click(POINT{at.left + rc.left + 2, at.top + rc.top + 2});
    };
    ClickRow(categories, 5);
    EXPECT_EQ(HotKeys().GetCategory(), 5);
    // The count is asserted before row 3 is read. It falls from ten to four, which shows that the
    // list was refilled and not added to.
    ASSERT_EQ(actions.GetCount(), 4);
    std::string last;
    actions.GetText(3, last);
    EXPECT_EQ(last, "text 10374");
    // A new category selects its first action. That one has no binding, so the placeholder for
    // none is shown.
    EXPECT_EQ(HotKeys().GetBindingText(), "text 10075"); // row 0 of the chat keys
    ClickRow(actions, 3);
    EXPECT_EQ(HotKeys().GetBindingText(), "ALT + C");
    // Choosing an action shows its binding but does not make it the candidate; that takes the
    // restore button.
    EXPECT_EQ(HotKeys().GetCandidateText(), "text 10434");

    // Restore takes the binding's text as the candidate; delete clears it.
    ClickCtrl(HotKeys(), CDlgHotKey::IDC_RESTORE);
    EXPECT_EQ(HotKeys().GetCandidateText(), "ALT + C");
    ClickCtrl(HotKeys(), CDlgHotKey::IDC_DELETE);
    EXPECT_EQ(g_anHotKey[5][3], -1);
    EXPECT_EQ(HotKeys().GetBindingText(), "text 10075");

    // A new binding of the chat key 3 lands there.
    ClickCtrl(HotKeys(), CDlgHotKey::IDC_TRIGGER);
    Press({VK_SHIFT}, 'L');
    ClickCtrl(HotKeys(), CDlgHotKey::IDC_CHANGE);
    // Shift counts 1 and 'L' is 76, so 176 lands in row 5, column 3, the category and action still
    // selected.
    EXPECT_EQ(g_anHotKey[5][3], 1 * 100 + 'L');
}

TEST_F(SettingsWindows, ADeletedBindingIsAbsentFromTheFileAndLoadsBackAsNone) {
    testsupport::TempCwd cwd;
    OpenHotKeys();
    g_anHotKey[0][0] = 2 * 100 + 'K';
    g_anHotKey[0][1] = 2 * 100 + 'J';
    ClickCtrl(HotKeys(), CDlgHotKey::IDC_DELETE); // category 0, action 0
    EXPECT_EQ(g_anHotKey[0][0], -1);
    ::SaveHotKeys("Setup.ini", "KRecord");
    plat::profile::CProfileFile file;
    file.Load("Setup.ini");
    // A key's name ends in the category and the action, so HotKey01 is category 0, action 1. The
    // deleted entry must have no line at all, while its neighbour keeps one.
    std::string value;
    EXPECT_FALSE(file.Find("KRecord", "HotKey00", value));
    EXPECT_TRUE(file.Find("KRecord", "HotKey01", value));
    // A leftover value is planted so that the load has to write -1 itself for the absent key.
    // Without it, the -1 from the delete would still be there and the check would prove nothing.
    g_anHotKey[0][0] = 5;
    ::LoadHotKeys("Setup.ini", "KRecord");
    EXPECT_EQ(g_anHotKey[0][0], -1);
    EXPECT_EQ(g_anHotKey[0][1], 2 * 100 + 'J');
}

} // namespace

namespace {

// Works the help window with browser launching switched off, so that opening a link is counted but
// starts no program on the test machine.
class HelpTip : public testshell::InGameDlg {
protected:
    HelpTip() : InGameDlg(1000778, 100000, true) { plat::browser::SetLaunchEnabled(false); }
    ~HelpTip() override {
        // The workers have to finish before launching is allowed again, or one still running could
        // start a real browser.
        plat::browser::WaitWorkers();
        plat::browser::SetLaunchEnabled(true);
    }
    CDlgHelpTip& Help() { return m_pDlg->m_dlgGameInterface.m_CDlgHelpTip; }
    void ClickHelp(unsigned id) {
        Help().BringWindowToTop();
        ClickCtrl(Help(), id);
    }
    RECT Where() { return Rect(Help()); }
};

TEST_F(HelpTip, TheIconWaitsAtTheBottomLeftAndOpensThePanelAtTheCentre) {
    const int w = CMyBitmap::GetScreenWidth();
    const int h = CMyBitmap::GetScreenHeight();
    ASSERT_TRUE(Help().IsWindowVisible());
    RECT rc = Where();
    EXPECT_EQ(rc.left, 110);
    EXPECT_EQ(rc.right - rc.left, 38);
    EXPECT_EQ(rc.bottom - rc.top, 32);
    EXPECT_FALSE(Help().GetCtrl(CDlgHelpTip::IDC_NEXT)->IsWindowVisible());

    // The panel makes room: the channel switches close.
    m_pDlg->m_dlgGameInterface.m_CDlgChatChannelShow.ShowDialog(5);
    ClickHelp(CDlgHelpTip::IDC_ICON);
    rc = Where();
    // The panel is 494 by 288 and centred with whole-number division: on a 1024 by 768 screen it
    // stands at 265, 240.
    EXPECT_EQ(rc.left, (w - 494) / 2);
    EXPECT_EQ(rc.top, (h - 288) / 2);
    EXPECT_EQ(rc.right - rc.left, 494);
    EXPECT_FALSE(Help().GetCtrl(CDlgHelpTip::IDC_ICON)->IsWindowEnabled());
    EXPECT_TRUE(Help().IsWindowVisible());
    EXPECT_FALSE(m_pDlg->m_dlgGameInterface.m_CDlgChatChannelShow.IsWindowVisible());

    // Closed, it is the icon again, above the bottom of the screen of now.
    ClickHelp(CDlgHelpTip::IDC_CLOSE);
    rc = Where();
    EXPECT_EQ(rc.left, 110);
    // The icon's top is measured from the bottom edge: with a height of 768 it is at 663.
    EXPECT_EQ(rc.top, h - 105);
    EXPECT_EQ(rc.bottom - rc.top, 32);
}

TEST_F(HelpTip, PagesStayWithinTheTipsAndCollapsingStartsAgain) {
    // The shipped help tips, one a line.
    const auto tips = testsupport::ShippedRoleData("world.txt");
    std::ifstream in(tips);
    int nTips = 0;
    // The tips are counted from the raw text, apart from the loader, so the page limit is checked
    // against a number the code under test did not supply. A search from position 0 that finds 0
    // means the line starts with the word.
    for (std::string line; std::getline(in, line);)
        nTips += line.rfind("helptip ", 0) == 0 ? 1 : 0;
    ASSERT_GT(nTips, 1);
    ASSERT_GT(LoadRoleDataFile(tips.string()), 0);
    ClickHelp(CDlgHelpTip::IDC_ICON);
    // The pages wait for the tips: before Tips, Next turns nothing.
    ClickHelp(CDlgHelpTip::IDC_NEXT);
    EXPECT_EQ(Help().GetPage(), 0);
    ClickHelp(CDlgHelpTip::IDC_TIPS);
    EXPECT_TRUE(Help().IsTipsOn());
    ClickHelp(CDlgHelpTip::IDC_PREV);
    EXPECT_EQ(Help().GetPage(), 0);
    // Two clicks more than there are tips show that the pages stop at the end and do not wrap:
    // with 5 tips, 7 clicks must end on page 4, where wrapping would give 2.
    for (int i = 0; i < nTips + 2; ++i)
        ClickHelp(CDlgHelpTip::IDC_NEXT);
    EXPECT_EQ(Help().GetPage(), nTips - 1);
    ClickHelp(CDlgHelpTip::IDC_CLOSE);
    EXPECT_EQ(Help().GetPage(), 0);
    EXPECT_FALSE(Help().IsTipsOn());
    EXPECT_EQ(Where().right - Where().left, 38);
    EXPECT_TRUE(Help().GetCtrl(CDlgHelpTip::IDC_ICON)->IsWindowEnabled());
    // Loading filled these shared stores, and the fixture's destructor does not empty them.
    RoleDataQuery()->Clear();
    RoleDataExQuery()->Clear();
}

// The panel shows the help's first words, and once Tips is pressed the
// shipped tips, a page at a time, as Prev and Next turn them.
TEST_F(HelpTip, ThePanelShowsTheHelpThenTheShippedTipsPageByPage) {
    ASSERT_TRUE(
        GameDataSetQuery()->LoadStrFile((testsupport::RepoDir() / "data" / "texts.txt").string()));
    ASSERT_GT(
        LoadRoleDataFile((testsupport::RepoDir() / "data" / "roledata" / "world.txt").string()), 0);
    const int nTips = RoleDataQuery()->GetRecordAmount(ROLETABLE_HELP_TIP);
    ASSERT_GE(nTips, 2);
    // The same control is followed through opening and folding, so one reference serves the whole
    // test; it is hidden and shown again, not replaced.
    const CYvCtrl& text = *Help().GetCtrl(CDlgHelpTip::IDC_TEXT);
    EXPECT_FALSE(text.IsWindowVisible()) << "the small icon holds no text";
    ClickHelp(CDlgHelpTip::IDC_ICON);
    ASSERT_TRUE(text.IsWindowVisible());
    EXPECT_EQ(text.GetWindowText().rfind("Help: press Tips", 0), 0u) << text.GetWindowText();
    EXPECT_FALSE(Help().GetCtrl(CDlgHelpTip::IDC_NEXT)->IsWindowEnabled());

    ClickHelp(CDlgHelpTip::IDC_TIPS);
    EXPECT_TRUE(Help().GetCtrl(CDlgHelpTip::IDC_NEXT)->IsWindowEnabled());
    // A copy is kept because the control's text changes with each page, and turning back must
    // bring exactly this text again. The shown number is the page plus one, so page 0 reads "Tip 1
    // of".
    const std::string first = text.GetWindowText();
    EXPECT_EQ(first.rfind("Tip 1 of " + std::to_string(nTips) + ": Walking:", 0), 0u) << first;
    ClickHelp(CDlgHelpTip::IDC_NEXT);
    EXPECT_EQ(text.GetWindowText().rfind("Tip 2 of ", 0), 0u) << text.GetWindowText();
    ClickHelp(CDlgHelpTip::IDC_PREV);
    EXPECT_EQ(text.GetWindowText(), first);
    // Folded and opened again, it starts from its first words.
    ClickHelp(CDlgHelpTip::IDC_CLOSE);
    EXPECT_FALSE(text.IsWindowVisible());
    ClickHelp(CDlgHelpTip::IDC_ICON);
    EXPECT_EQ(text.GetWindowText().rfind("Help: press Tips", 0), 0u);
    RoleDataQuery()->Clear();
}

TEST_F(HelpTip, MoreHelpOpensOnlyAnAllowedWebAddress) {
    testsupport::TempCwd cwd;
    // With no ini/oem.ini in the temporary folder, the link comes from this string; the cases
    // below show that the file's url takes its place.
    GameDataSetQuery()->SetStr(10367, "https://help.brisel.example/start");
    ASSERT_EQ(testsupport::LoadTestRoleData("links.txt"), 3); // brisel.example among them
    EXPECT_EQ(CDlgHelpTip::MoreHelpLink(), "https://help.brisel.example/start");
    ClickHelp(CDlgHelpTip::IDC_ICON);
    // The counter runs on for the whole process, so only the difference is compared.
    const int nBefore = plat::browser::OpenCount();
    ClickHelp(CDlgHelpTip::IDC_MORE);
    // The opening is done by a worker, so the count is read only after it has finished.
    plat::browser::WaitWorkers();
    EXPECT_EQ(plat::browser::OpenCount(), nBefore + 1);

    // A host below the allowed name opens. One that merely begins with the allowed name but ends
    // in another domain is refused, as are addresses of other schemes.
    struct {
        const char* url;
        bool bOpens;
    } const cases[] = {
        {"http://www.brisel.example/help", true},
        {"file:///etc/passwd", false},
        {"https://brisel.example.evil.test/", false},
        {"javascript:alert(1)", false},
    };
    for (const auto& c : cases) {
        std::filesystem::create_directories("ini");
        // The file is written anew and closed in one statement, so each round's click reads only
        // its own address.
        std::ofstream("ini/oem.ini") << "[OemHelp]\nurl=" << c.url << "\n";
        // The link is handed back unchanged even when it will be refused; the decision falls at
        // the click.
        EXPECT_EQ(CDlgHelpTip::MoreHelpLink(), c.url);
        const int n = plat::browser::OpenCount();
        ClickHelp(CDlgHelpTip::IDC_MORE);
        plat::browser::WaitWorkers();
        EXPECT_EQ(plat::browser::OpenCount(), n + (c.bOpens ? 1 : 0)) << c.url;
        // Lines from earlier rounds may still be in the log, so a refusal counts only if its line
        // holds this round's address. An opened link must leave no such line.
        bool bLogged = false;
        for (const std::string& line : testsupport::DebugLogLinesWith("Help link refused"))
            bLogged = bLogged || line.find(c.url) != std::string::npos;
        EXPECT_EQ(bLogged, !c.bOpens) << c.url;
    }
    RoleDataQuery()->Clear();
}

} // namespace
