// The main dialog: its start-up, the game-state machine's login-side states
// against the scripted server on loopback, and Esc in its window procedure.
#include "InGameDlgFixture.h"

#include "battle/Battle.h"
#include "dataset/GameDataSet.h"
#include "feature/Newbie.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gui/YvGui.h"
#include "handling/MessageHandlers.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "peer/PeerConnect.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "shell/GameHooks.h"
#include "shell/GameState.h"
#include "shell/MainDlg.h"
#include "support/GuiTestSupport.h"
#include "support/LogLines.h"
#include "support/TestSupport.h"
#include "window/Window.h"
#include "world/GameMain.h"
#include "world/TextQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using peer::GamePeer;

// Tests share one dialog slot, one scripted peer, a hand-moved clock and a temporary working
// directory. The state machine, text queues, network, hero, battle and data set are globals that
// outlive a test, so the constructor sets a known start and the destructor puts back what tests
// here change. A test usually calls Connect, then Start, sets a state, and steps the machine with
// RunGameState.
class MainDialog : public ::testing::Test {
protected:
    MainDialog() {
        InstallGameHooks();
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        g_bInGameStateStep = false;
    }
    ~MainDialog() override {
        // The dialog goes first and by hand: members are destroyed only after this body has run,
        // so without the reset the dialog would still exist while the network, the queues and the
        // hooks are taken away.
        m_pDlg.reset();
        g_objNetwork.Destroy();
        g_objLoginTextQueue.Clear();
        g_objRegisterTextQueue.Clear();
        RoleDataQuery()->SetLocalMode(false);
        QueryDefaultBattle()->SetHeroId(0);
        GameDataSetQuery()->Clear();
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        RemoveGameHooks();
    }
    // The new dialog takes the place of the one in m_pDlg, so a reference from an earlier call
    // must not be used after this. The tests that loop fetch a new one in each pass.
    COrlentDlg& Start() { return testshell::RemakeMainDlg(m_pDlg); }
    // A live connection, so the state machine's network steps find a link.
    void Connect() {
        // A second call replaces the peer: the new one is built first, then the old one is
        // destroyed.
        m_pPeer = std::make_unique<GamePeer>();
        // A fatal failure leaves only Connect, not the test that called it; that test runs on and
        // fails at its later checks.
        ASSERT_NO_FATAL_FAILURE(peer::ConnectNetwork(*m_pPeer));
    }

    testsupport::TempCwd m_cwd;
    // The time moves only when a test advances it, so the waits below can be checked to the
    // millisecond without sleeping.
    testsupport::ManualClock m_clock{100000};
    std::unique_ptr<GamePeer> m_pPeer;
    std::unique_ptr<COrlentDlg> m_pDlg;
};

TEST_F(MainDialog, StartsUpInOrderAndShowsTheLoginWindow) {
    COrlentDlg& dlg = Start();
    const std::vector<std::string> order = {
        "ChatExtension", "ScreenMode", "FrameTitle",  "GameInit",     "Logo",           "GuiMgr",
        "MainWndHandle", "Sound",      "TitleBar",    "LoginWindows", "StartupWindows", "ShowLogin",
        "GameFont",      "Logic",      "Initialised", "BattleSetting"};
    // The whole list is compared, so a step that is added, dropped or moved fails here.
    EXPECT_EQ(dlg.GetStartupSteps(), order);
    EXPECT_TRUE(dlg.IsInitialised());
    EXPECT_EQ(g_hMainDlgWnd.load(), dlg.GetSafeHwnd());
    EXPECT_TRUE(dlg.m_wndLogin.IsShown());
    EXPECT_TRUE(dlg.m_dlgLogin.IsWindowVisible()); // the window itself, in the GUI manager
    EXPECT_EQ(dlg.m_dlgLogin.GetDialogID(), 129u);
    EXPECT_EQ(UiMainDlg(), &dlg);
    EXPECT_FALSE(dlg.m_dlgLoading.IsShown());
    EXPECT_EQ(QueryDefaultBattle()->GetBattleSetting(), 20);

    m_pDlg.reset(); // the bus no longer reaches a dialog that is gone
    EXPECT_EQ(g_hMainDlgWnd.load(), nullptr);
    EXPECT_EQ(PostCmdToMainWnd(2, 0), 0);
}

TEST_F(MainDialog, ScreenModeAndFontSizeFromTheSettings) {
    struct Case {
        const char* mode; // null: no setting
        int width;
        const char* font;
        int fontSize;
    };
    // Mode 4 alone widens the screen, to 1804; no setting and modes 0, 1 and 3 give 1024. The font
    // column is independent of it: 12 and 18 are taken as they stand, while 11 and 20 fall back to
    // 14 and not to the nearest accepted size.
    const Case cases[] = {{nullptr, 1024, "11", 14},
                          {"0", 1024, "20", 14},
                          {"3", 1024, "12", 12},
                          {"4", 1804, "18", 18},
                          {"1", 1024, "", 14}};
    for (const Case& c : cases) {
        // The case without a setting still writes the file, with nothing in it. File and font text
        // are both in place before Start, because the sizes are checked straight after start-up
        // with no step of the state machine.
        m_cwd.Write("ini/GameSetup.Ini",
                    c.mode ? std::string("[ScreenMode]\nScreenModeRecord=") + c.mode + "\n" : "");
        GameDataSetQuery()->SetStr(10461, c.font);
        Start();
        EXPECT_EQ(g_nScreenWidth, c.width) << (c.mode ? c.mode : "missing");
        EXPECT_EQ(g_nScreenHeight, 738);
        EXPECT_EQ(g_nGameFontSize, c.fontSize) << c.font;
    }
}

TEST_F(MainDialog, TheLocalTestModeEntersTheGameWithoutTheLoginWindow) {
    // This has to come before Start, since start-up itself decides whether the login window is
    // shown and which hero id the battle gets.
    RoleDataQuery()->SetLocalMode(true);
    COrlentDlg& dlg = Start();
    EXPECT_FALSE(dlg.m_wndLogin.IsShown());
    EXPECT_EQ(QueryDefaultBattle()->GetHeroId(), 10000u);
    // One step is enough to be in the game, and there is no Connect in this test: local mode needs
    // no link.
    dlg.RunGameState();
    EXPECT_EQ(GameState(), GAMESTATE_IN_GAME);
    EXPECT_TRUE(dlg.HasEnteredGame());
    EXPECT_FALSE(dlg.m_wndLogin.IsShown());
}

TEST_F(MainDialog, TheAccountAnswerEntersOrOpensTheCharacterCreation) {
    Connect();
    COrlentDlg& dlg = Start();
    // A list instead of a flag, so that a command delivered twice, or with another argument, would
    // show.
    std::vector<int> opened;
    dlg.SetCommand(UICMD_SHOW_ROLE_CREATE, [&](int n) { opened.push_back(n); });
    GameStateMachine().SetGameState(GAMESTATE_ACCOUNT_ANSWER);

    // Until the login request is under way nothing is read.
    g_objLoginTextQueue.AddText("answer_ok");
    dlg.RunGameState();
    EXPECT_EQ(g_objLoginTextQueue.GetNextText() != nullptr, true);
    g_objLoginTextQueue.Clear();

    // From here on answers are read. This one call serves the three answers below: the acceptance,
    // the new role and the refusal.
    dlg.m_dlgLogin.SetLoginUnderWay(true);
    dlg.RunGameState(); // an empty queue: only the network
    EXPECT_EQ(GameState(), GAMESTATE_ACCOUNT_ANSWER);
    EXPECT_FALSE(dlg.HasEnteredGame());

    // Case does not matter in the answer: this lower-case form enters the game just as ANSWER_OK
    // does in the tests further down.
    g_objLoginTextQueue.AddText("answer_ok");
    dlg.RunGameState();
    EXPECT_TRUE(dlg.HasEnteredGame());
    EXPECT_EQ(dlg.m_dlgLogin.GetPasswordClears(), 1);
    EXPECT_EQ(GameState(), GAMESTATE_ACCOUNT_ANSWER); // the action message enters the map

    g_objLoginTextQueue.AddText("New_Role");
    dlg.RunGameState();
    EXPECT_EQ(GameState(), GAMESTATE_LOGIN);
    EXPECT_FALSE(dlg.m_wndLogin.IsShown());
    EXPECT_TRUE(opened.empty()); // posted, not sent
    plat::window::PumpMessages();
    EXPECT_EQ(opened, std::vector<int>{0});

    // Any other answer is the login's refusal, shown in the login window.
    GameStateMachine().SetGameState(GAMESTATE_ACCOUNT_ANSWER);
    g_objLoginTextQueue.AddText("wrong password");
    dlg.RunGameState();
    EXPECT_EQ(GameState(), GAMESTATE_LOGIN);
    EXPECT_TRUE(dlg.m_wndLogin.IsShown());
    EXPECT_EQ(dlg.m_dlgLogin.GetLoginError(), "wrong password");
}

TEST_F(MainDialog, BackToLoginSavesTheSettingsEveryTickUntilItsText) {
    Connect();
    COrlentDlg& dlg = Start();
    // Empty means the run has not ended, which a plain int could not tell from an end with code 0.
    std::optional<int> runEnd;
    dlg.SetRunEndListener([&](int n) { runEnd = n; });
    dlg.EnterGame();
    // The bag is opened so that the return to the login has a game window to close.
    dlg.m_dlgHeroBag.ShowDialog(true);
    GameStateMachine().SetGameState(GAMESTATE_BACK_TO_LOGIN);
    // The queue is empty in these three ticks, so the state holds and each tick adds one save.
    for (int i = 0; i < 3; ++i)
        dlg.RunGameState();
    EXPECT_EQ(dlg.GetSettingsSaveCount(), 3u);
    EXPECT_EQ(GameState(), GAMESTATE_BACK_TO_LOGIN);
    EXPECT_FALSE(runEnd.has_value());

    g_objLoginTextQueue.AddText("the link was lost");
    dlg.RunGameState();
    // The tick that finds the text saves as well before it leaves the state: three waiting ticks
    // and this one make four.
    EXPECT_EQ(dlg.GetSettingsSaveCount(), 4u);
    EXPECT_EQ(GameState(), GAMESTATE_LOGIN);
    EXPECT_TRUE(dlg.m_wndLogin.IsShown());
    EXPECT_EQ(dlg.m_dlgLogin.GetLoginError(), "the link was lost");
    EXPECT_FALSE(dlg.m_dlgHeroBag.IsShown());
    EXPECT_EQ(runEnd, std::optional<int>(0)); // back at login after being in game
}

// On a screen a lost link goes back to the login screen with its text and
// the run goes on: the person logs in again, and a second entry is a game
// entry like the first.
TEST_F(MainDialog, OnAScreenALostLinkLeavesTheLoginScreenUpForAnotherLogin) {
    Connect();
    COrlentDlg& dlg = Start();
    // This is what keeps the run going. The test above leaves the setting alone, and there the
    // same return to the login ends the run with 0.
    dlg.SetHeadless(false);
    dlg.SetCommandLineLogin(true);
    std::optional<int> runEnd;
    dlg.SetRunEndListener([&](int n) { runEnd = n; });
    dlg.EnterGame();
    GameStateMachine().SetGameState(GAMESTATE_IN_GAME);
    m_pPeer->Close();
    // The close travels over loopback and is noticed only when a step reads the link, so the
    // condition itself runs the steps. It stops at the step that changes the state, which leaves
    // the text in the queue for the next step to show.
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        dlg.RunGameState();
        return GameState() == GAMESTATE_BACK_TO_LOGIN;
    }));
    dlg.RunGameState();
    EXPECT_EQ(GameState(), GAMESTATE_LOGIN);
    EXPECT_TRUE(dlg.m_wndLogin.IsShown());
    EXPECT_EQ(dlg.m_dlgLogin.GetLoginError(), GameDataSetQuery()->GetStr(NETTEXT_LINK_LOST));
    // Being in the game is undone here, so the check after the second login proves a new entry and
    // not a leftover of the first.
    EXPECT_FALSE(dlg.HasEnteredGame());
    EXPECT_FALSE(runEnd.has_value());

    // A refused second try keeps the screen up too; an accepted one enters.
    Connect();
    // Without a login under way the answer would stay unread in the queue, so the flag is raised
    // before each of the two tries.
    dlg.m_dlgLogin.SetLoginUnderWay(true);
    GameStateMachine().SetGameState(GAMESTATE_ACCOUNT_ANSWER);
    g_objLoginTextQueue.AddText("wrong password");
    dlg.RunGameState();
    EXPECT_EQ(GameState(), GAMESTATE_LOGIN);
    EXPECT_FALSE(runEnd.has_value());
    dlg.m_dlgLogin.SetLoginUnderWay(true);
    GameStateMachine().SetGameState(GAMESTATE_ACCOUNT_ANSWER);
    g_objLoginTextQueue.AddText("ANSWER_OK");
    dlg.RunGameState();
    EXPECT_TRUE(dlg.HasEnteredGame());
    EXPECT_FALSE(runEnd.has_value());
}

TEST_F(MainDialog, ARefusedCommandLineLoginEndsTheRunWithOne) {
    Connect();
    COrlentDlg& dlg = Start();
    std::optional<int> runEnd;
    dlg.SetRunEndListener([&](int n) { runEnd = n; });
    // Together with the default headless setting this makes the refusal final, with code 1. In the
    // test above the same kind of refusal ends nothing, because the dialog there is not headless.
    dlg.SetCommandLineLogin(true);
    dlg.m_dlgLogin.SetLoginUnderWay(true);
    GameStateMachine().SetGameState(GAMESTATE_ACCOUNT_ANSWER);
    g_objLoginTextQueue.AddText("no such account");
    dlg.RunGameState();
    EXPECT_EQ(runEnd, std::optional<int>(1));
}

TEST_F(MainDialog, EveryStateReadsTheLinkSoAClosedLinkIsAlwaysSeen) {
    // The login screen (character creation keeps the game server's link),
    // and the game while its loading screen still shows.
    for (const bool bLoading : {false, true}) {
        SCOPED_TRACE(bLoading);
        Connect();
        COrlentDlg& dlg = Start();
        // The first pass stays at the login screen that start-up left; the second goes on into the
        // game with the loading window up.
        if (bLoading) {
            dlg.EnterGame();
            dlg.m_dlgLoading.ShowDialog(true);
            GameStateMachine().SetGameState(GAMESTATE_IN_GAME);
        }
        m_pPeer->Close();
        EXPECT_TRUE(testsupport::WaitUntil([&] {
            dlg.RunGameState();
            return GameState() == GAMESTATE_BACK_TO_LOGIN;
        }));
        EXPECT_STREQ(g_objLoginTextQueue.GetNextText(),
                     GameDataSetQuery()->GetStr(NETTEXT_LINK_LOST));
        // Queue and state are global and outlive the dialog, so a text left here could let the
        // second pass succeed on the first pass's result.
        g_objLoginTextQueue.Clear();
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
    }
}

TEST_F(MainDialog, TheLoginAnswerAndAMapEntryWaitOnlySoLongForTheServer) {
    struct Case {
        int nState;
        std::uint32_t nText;
    };
    for (const Case c : {Case{GAMESTATE_ACCOUNT_ANSWER, COrlentDlg::TEXT_LOGIN_NO_ANSWER},
                         Case{GAMESTATE_REGISTER_ANSWER, COrlentDlg::TEXT_LOGIN_NO_ANSWER},
                         Case{GAMESTATE_ENTERING_MAP, COrlentDlg::TEXT_MAP_NO_ANSWER}}) {
        SCOPED_TRACE(c.nState);
        Connect();
        COrlentDlg& dlg = Start();
        dlg.m_dlgLogin.SetLoginUnderWay(true);
        GameStateMachine().SetGameState(c.nState);
        // The wait counts from the first step in the state, not from SetGameState, so this step
        // has to run before the clock moves.
        dlg.RunGameState(); // the wait starts
        m_clock.Advance(29999);
        dlg.RunGameState();
        EXPECT_EQ(GameState(), c.nState);
        // The account answer has two waits in a row. The answer arrives at 29999 ms and restarts
        // the count, so after another 29999 ms, 59998 in all, the state still holds.
        if (c.nState == GAMESTATE_ACCOUNT_ANSWER) {
            // The login's answer starts the wait for the map entry anew.
            g_objLoginTextQueue.AddText("ANSWER_OK");
            dlg.RunGameState();
            m_clock.Advance(29999);
            dlg.RunGameState();
            EXPECT_EQ(GameState(), c.nState);
        }
        // This is the 30000th millisecond since the wait began or was restarted. The limit itself
        // already counts as too late.
        m_clock.Advance(1);
        dlg.RunGameState();
        EXPECT_EQ(GameState(), GAMESTATE_BACK_TO_LOGIN);
        // The peer is still open at this point; it is the client that drops the link when the wait
        // runs out.
        EXPECT_FALSE(g_objNetwork.IsConnected());
        EXPECT_STREQ(g_objLoginTextQueue.GetNextText(), GameDataSetQuery()->GetStr(c.nText));
        g_objLoginTextQueue.Clear();
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
    }
    // The setting chooses the wait.
    m_cwd.Write("ini/GameSetup.Ini", "[LoginServer]\nAnswerWait=5000\n");
    Connect();
    COrlentDlg& dlg = Start();
    GameStateMachine().SetGameState(GAMESTATE_ENTERING_MAP);
    dlg.RunGameState();
    m_clock.Advance(5000);
    dlg.RunGameState();
    EXPECT_EQ(GameState(), GAMESTATE_BACK_TO_LOGIN);
}

TEST_F(MainDialog, InGameThePingTellsALiveServerFromASilentOne) {
    // The echoed ping must reach its handler, or the count of unanswered pings would never return
    // to 0.
    RegisterMessageHandlers();
    for (const bool bAnswered : {true, false}) {
        SCOPED_TRACE(bAnswered);
        Connect();
        COrlentDlg& dlg = Start();
        dlg.EnterGame();
        GameStateMachine().SetGameState(GAMESTATE_IN_GAME);
        g_objHero.SetID(1000042);
        g_objHero.StartPing();
        // With answers all six rounds run. Without them rounds 0 to 2 stay in the game, round 3
        // leaves it, and the loop condition then stops before a fifth ping is awaited.
        for (int i = 0; i < 6 && GameState() == GAMESTATE_IN_GAME; ++i) {
            m_clock.Advance(HERO_PING_INTERVAL_MS);
            g_objHero.CheckItemTick();
            dlg.RunGameState(); // the ping leaves with the frame's flush
            // The game's own queries at entry (the nobility rank's 1203)
            // may come before the ping.
            std::optional<peer::Record> ping = m_pPeer->ReadRecord();
            while (ping.has_value() && ping->type != 1009)
                ping = m_pPeer->ReadRecord();
            ASSERT_TRUE(ping.has_value());
            if (bAnswered) {
                // The answer is the client's own ping record sent back unchanged.
                ASSERT_TRUE(m_pPeer->SendPlain(ping->bytes));
                ASSERT_TRUE(testsupport::WaitUntil([&] {
                    dlg.RunGameState();
                    return g_objHero.GetPingsUnanswered() == 0;
                }));
            }
            // Three pings may go unanswered; the fourth ends the game.
            EXPECT_EQ(GameState(), bAnswered || i < 3 ? GAMESTATE_IN_GAME : GAMESTATE_BACK_TO_LOGIN)
                << i;
        }
        if (!bAnswered) {
            EXPECT_STREQ(g_objLoginTextQueue.GetNextText(),
                         GameDataSetQuery()->GetStr(NETTEXT_LINK_LOST));
            EXPECT_FALSE(g_objNetwork.IsConnected());
        }
        g_objLoginTextQueue.Clear();
        // The hero is global too, and the fixture's destructor does not touch it, so the ping
        // timer and the id are put back here.
        g_objHero.GetItemTickTimer().Stop();
        g_objHero.SetID(0);
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
    }
}

TEST_F(MainDialog, ARefusedRegistrationGoesBackToTheCharacterCreation) {
    Connect();
    COrlentDlg& dlg = Start();
    CNewbie& newbie = *g_objHero.GetNewbie();
    // Both flags start at 0, so that the refusal is seen to leave them alone and the acceptance to
    // set them.
    newbie.SetGuideState(0);
    newbie.SetLandingHint(0);
    GameStateMachine().SetGameState(GAMESTATE_REGISTER_ANSWER);
    // A refusal can be any text other than the accepting one; this one is 255 characters long to
    // try a long text in the queue.
    const std::string longest(255, 'x');
    g_objRegisterTextQueue.AddText(longest.c_str());
    dlg.RunGameState();
    EXPECT_EQ(GameState(), GAMESTATE_LOGIN);
    // The window is up as soon as the step returns. That differs from the New_Role answer, whose
    // command is posted and needs the messages pumped first.
    EXPECT_TRUE(dlg.m_dlgRoleCreate.IsShown());
    EXPECT_EQ(newbie.GetGuideState(), 0);
    EXPECT_EQ(newbie.GetLandingHint(), 0);

    // Accepted: the new character's guidance starts with both flags.
    GameStateMachine().SetGameState(GAMESTATE_REGISTER_ANSWER);
    g_objRegisterTextQueue.AddText("answer_ok");
    dlg.RunGameState();
    // Acceptance enters the game and then waits in the same state as an accepted login does.
    EXPECT_EQ(GameState(), GAMESTATE_ACCOUNT_ANSWER);
    EXPECT_TRUE(dlg.HasEnteredGame());
    EXPECT_EQ(newbie.GetGuideState(), 1);
    EXPECT_EQ(newbie.GetLandingHint(), 1);
    newbie.SetGuideState(0);
    newbie.SetLandingHint(0);
}

TEST_F(MainDialog, UnknownStatesDoNothing) {
    COrlentDlg& dlg = Start();
    // None of these numbers has a step of its own: the state must stay as it was set, and no
    // settings may be saved.
    for (int state : {1005, 1200, 999}) {
        GameStateMachine().SetGameState(state);
        dlg.RunGameState();
        EXPECT_EQ(GameState(), state);
    }
    EXPECT_EQ(dlg.GetSettingsSaveCount(), 0u);
}

TEST_F(MainDialog, EscClosesTheBagThenTheEquipmentViewThenAsksToQuit) {
    COrlentDlg& dlg = Start();
    // It stands in for the toolbar window that is open alongside the bag, which the dialog knows
    // only through the pointer set below.
    CShellWindow toolbar{400, "CDlgToolbarWindow"};
    toolbar.ShowDialog(true);
    dlg.m_pCurrentToolbarWnd = &toolbar;
    dlg.m_dlgHeroBag.ShowDialog(true);
    dlg.m_dlgEquipView.ShowDialog(true);
    // Windows reports Esc in a dialog as WM_COMMAND with IDCANCEL, which is 2; Enter comes as
    // IDOK, 1.
    const WPARAM esc = 2;

    EXPECT_EQ(SendMessageA(dlg.GetSafeHwnd(), WM_COMMAND, esc, 0), 1);
    EXPECT_FALSE(dlg.m_dlgHeroBag.IsShown());
    EXPECT_FALSE(toolbar.IsShown()); // the bag's toolbar window goes with it
    EXPECT_TRUE(dlg.m_dlgEquipView.IsShown());
    // -1 means that no exit has been asked for. One Esc closes one layer, so the request comes
    // with the third, once bag and equipment view are both gone.
    EXPECT_EQ(dlg.GetExitRequest(), -1);

    SendMessageA(dlg.GetSafeHwnd(), WM_COMMAND, esc, 0);
    EXPECT_FALSE(dlg.m_dlgEquipView.IsShown());
    EXPECT_EQ(dlg.GetExitRequest(), -1);

    SendMessageA(dlg.GetSafeHwnd(), WM_COMMAND, esc, 0);
    EXPECT_EQ(dlg.GetExitRequest(), 2);

    // Enter never ends the dialog; a command sent over the bus answers 0 even
    // when it was handled.
    EXPECT_EQ(SendMessageA(dlg.GetSafeHwnd(), WM_COMMAND, 1, 0), 1);
    int handled = 0;
    dlg.SetCommand(77, [&](int n) { handled = n; });
    EXPECT_EQ(SendMainDlgCmd(77, 5), 0);
    EXPECT_EQ(handled, 5);
}

} // namespace

namespace {

// A window whose handling of a press fails.
class CFailingWindow : public CMyYvDialog {
public:
    CFailingWindow() : CMyYvDialog(4000) {}
    int PreTranslateMessage(MSG* /*pMsg*/) override { throw std::runtime_error("window failed"); }
};

TEST_F(MainDialog, AFailingWindowIsLoggedAndTheMessageGoesOn) {
    COrlentDlg& dlg = Start();
    CFailingWindow window;
    window.Create();
    // The window covers 0 to 100 both ways, so the press at 10,10 falls on it and runs into the
    // exception.
    window.MoveWindow(0, 0, 100, 100);
    window.ShowDialog(5);
    // The exception must not leave SendMessageA: the dispatcher catches it, and the main dialog
    // still answers the message with 0.
    EXPECT_EQ(SendMessageA(dlg.GetSafeHwnd(), WM_LBUTTONDOWN, 0, MAKELPARAM(10, 10)), 0);
    EXPECT_FALSE(testsupport::DebugLogLinesWith("{YvGui::MsgDispatcher} crash! ").empty());
}

} // namespace

namespace {

// A shown window with one button; it keeps the commands that reached it and
// counts how often it was drawn.
class CButtonWindow : public CMyYvDialog {
public:
    CButtonWindow() : CMyYvDialog(4100) {}
    // Ties the member to control 1, the same number that the layout places and that arrives as the
    // command.
    void DoDataExchange() override { DDX_Control(1, button); }
    int OnInitDialog() override {
        AddCtrl(&button);
        return 1;
    }
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        // Noted before the base class handles it, so a command counts as arrived whatever is then
        // done with it.
        if (msg == WM_COMMAND)
            commands.push_back(LOWORD(wParam));
        return CMyYvDialog::WindowProc(msg, wParam, lParam);
    }
    int Show() override {
        if (IsWindowVisible()) // each window decides for itself whether it draws
            ++draws;
        return CMyYvDialog::Show();
    }
    CYvButton button;
    std::vector<int> commands;
    int draws = 0;
};

using testsupport::Lay;
using testsupport::MouseAt;

TEST_F(MainDialog, AClickQueuedForTheMainWindowReachesTheShownWindowAsACommand) {
    COrlentDlg& dlg = Start();
    dlg.m_wndLogin.ShowDialog(false); // nothing above the window under test
    // Position and size: the window covers x 300 to 500 and y 200 to 300. The button's place is
    // relative to it, so on the screen it covers x 320 to 400 and y 230 to 250. Both are laid
    // before Create, which is when the window takes its place.
    Lay(0, 4100, "300,200,200,100");
    Lay(4100, 1, "20,30,80,20");
    CButtonWindow window;
    ASSERT_TRUE(window.Create());
    window.ShowDialog(5);

    // As the window system would queue them: a press and a release on the
    // button, then the loop hands them on.
    PostMessageA(dlg.GetSafeHwnd(), WM_LBUTTONDOWN, 0, MouseAt(330, 240));
    PostMessageA(dlg.GetSafeHwnd(), WM_LBUTTONUP, 0, MouseAt(330, 240));
    // Handling one message may post another, so the pump runs until a round delivers nothing.
    while (plat::window::PumpMessages() > 0) {
    }
    EXPECT_EQ(window.commands, std::vector<int>{1});

    // A press beside the button is no click on it.
    PostMessageA(dlg.GetSafeHwnd(), WM_LBUTTONDOWN, 0, MouseAt(310, 290));
    // 310,290 is inside the window but left of the button and below it, so the press reaches the
    // window without touching the control.
    PostMessageA(dlg.GetSafeHwnd(), WM_LBUTTONUP, 0, MouseAt(310, 290));
    while (plat::window::PumpMessages() > 0) {
    }
    // Still the single command from the first click; the list was not cleared in between.
    EXPECT_EQ(window.commands, std::vector<int>{1});
    // The layouts belong to the shared GUI manager and the fixture does not clear them, so a later
    // test would otherwise inherit them.
    YvGuiMgrQuery()->ClearLayouts();
}

TEST_F(MainDialog, EachFrameDrawsTheShownWindowsAtTheLoginScreenAndInGame) {
    COrlentDlg& dlg = Start();
    CButtonWindow window;
    ASSERT_TRUE(window.Create());
    window.ShowDialog(5);

    // One timer call is one frame, and each frame must draw the window exactly once.
    dlg.OnTimer(1); // login screen
    EXPECT_EQ(window.draws, 1);
    dlg.OnTimer(1);
    EXPECT_EQ(window.draws, 2);

    RoleDataQuery()->SetLocalMode(true); // no server behind the world frame
    GameStateMachine().SetGameState(GAMESTATE_IN_GAME);
    dlg.OnTimer(1); // a world frame
    EXPECT_EQ(window.draws, 3);

    // Hidden, the window adds nothing to the count, even if the frame still calls its Show.
    window.ShowDialog(0);
    dlg.OnTimer(1);
    EXPECT_EQ(window.draws, 3);
}

} // namespace
