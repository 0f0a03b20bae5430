// The main dialog's start-up as far as the player or the machine can tell
// it: the sound manager (or text 10048 without one), the interface skin of
// the settings, the large-font check, the game logic, the title bar and the
// frame window it stands above; the panel messages of the chat windows; what
// the application sees of a posted message before its window.
#include "InGameDlgFixture.h"

#include "chatext/ChatExt.h"
#include "dataset/GameDataSet.h"
#include "display/TextMetrics.h"
#include "feature/ChatMsgList.h"
#include "gfx/CMyBitmap.h"
#include "gfx/GfxRecorder.h"
#include "gui/YvGui.h"
#include "logic/VornLogic.h"
#include "roledata/RoleData.h"
#include "shell/App.h"
#include "shell/GameHooks.h"
#include "shell/GameState.h"
#include "shell/MainDlg.h"
#include "shell/Quit.h"
#include "sound/Sound.h"
#include "support/TestSupport.h"
#include "trace/Journal.h"
#include "window/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

class StartupSteps : public ::testing::Test {
protected:
    StartupSteps() {
        InstallGameHooks();
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        plat::sound::Reset();
        plat::chatext::Reset();
    }
    ~StartupSteps() override {
        m_pDlg.reset();
        plat::sound::Reset();
        plat::chatext::Reset();
        plat::display::ResetFontDpi();
        g_objChatMsgList.Clear();
        GameDataSetQuery()->Clear();
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        std::snprintf(g_szControlAni, sizeof g_szControlAni, "%s", "ani/Control.Ani");
        RemoveGameHooks();
    }
    COrlentDlg& Start() { return testshell::RemakeMainDlg(m_pDlg); }
    static bool Logged(const std::string& text) {
        const auto lines = testsupport::DebugLogLines();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        });
    }

    plat::ScopedRecording m_recording{true};
    testsupport::TempCwd m_cwd;
    testsupport::ManualClock m_clock{100000};
    std::unique_ptr<COrlentDlg> m_pDlg;
};

TEST_F(StartupSteps, TheLogoIsPresentedCentredWhileTheStartUpGoesOn) {
    plat::gfx::Reset();
    Start();
    // The start-up runs no frame of its own: the one it presented is the
    // logo's, one of two pictures by the clock (here an even millisecond).
    ASSERT_GE(plat::gfx::PresentCount(), 1);
    bool bLogo = false;
    for (const auto& call : plat::gfx::LastFrame())
        if (call.kind == plat::gfx::DrawKind::Picture &&
            std::string(call.text).find("Logo1.bmp:0") != std::string::npos) {
            bLogo = true;
            EXPECT_EQ(call.x1, (CMyBitmap::GetScreenWidth() - 500) / 2);
            EXPECT_EQ(call.y1, (CMyBitmap::GetScreenHeight() - 376) / 2);
            EXPECT_EQ(call.x2, 500);
            EXPECT_EQ(call.y2, 376);
        }
    EXPECT_TRUE(bLogo);
}

TEST_F(StartupSteps, TheSoundManagerStartsAtFullVolumeOrTheGameRunsWithoutIt) {
    Start();
    EXPECT_TRUE(plat::sound::IsManagerStarted());
    EXPECT_FLOAT_EQ(plat::sound::GetMasterVolume(), 100.0f);
    EXPECT_FALSE(Logged("text 10048"));

    plat::sound::Reset();
    plat::sound::SetDeviceMissing(true);
    GameDataSetQuery()->SetStr(10048, "no sound device");
    COrlentDlg& dlg = Start();
    EXPECT_FALSE(plat::sound::IsManagerStarted());
    EXPECT_TRUE(Logged("error box [Error] text 10048: no sound device"));
    EXPECT_TRUE(dlg.IsInitialised()); // everything else goes on
}

TEST_F(StartupSteps, TheInterfaceSkinChoosesTheControlPicturesAndTheBars) {
    struct Case {
        const char* record; // null: no setting
        const char* controlAni;
        int skin;
        const char* titleBar;
        const char* helpBackground;
    };
    const Case cases[] = {
        {nullptr, "ani/Control.Ani", 0, "Data2/Main/TitleBarBk1024.bmp", "Data2/Main/HelpBk.bmp"},
        {"0", "ani/Control.Ani", 0, "Data2/Main/TitleBarBk1024.bmp", "Data2/Main/HelpBk.bmp"},
        {"1", "ani/Control2.Ani", 1, "Data2/Main1/TitleBarBk.bmp", "Data2/Main1/HelpBk.bmp"},
        {"3", "ani/Control4.Ani", 3, "Data2/Main3/TitleBarBk.bmp", "Data2/Main3/HelpBk.bmp"},
        // Beyond the skins: the default, never a wrapped file number.
        {"2147483647", "ani/Control.Ani", 0, "Data2/Main/TitleBarBk1024.bmp",
         "Data2/Main/HelpBk.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record ? c.record : "none");
        std::snprintf(g_szControlAni, sizeof g_szControlAni, "%s", "ani/Control.Ani");
        m_cwd.Write("ini/GameSetup.Ini",
                    c.record ? std::string("[Interface]\nInterfaceRecord=") + c.record + "\n" : "");
        COrlentDlg& dlg = Start();
        EXPECT_STREQ(g_szControlAni, c.controlAni);
        EXPECT_EQ(dlg.GetInterfaceSkin(), c.skin);
        EXPECT_EQ(dlg.m_titleBar.GetSkinFile(), c.titleBar);
        EXPECT_EQ(dlg.m_titleBar.GetBackGroundAni(), c.titleBar); // drawn as its background
        EXPECT_EQ(dlg.m_helpFrame.GetBackgroundFile(), c.helpBackground);
        EXPECT_EQ(dlg.m_helpFrame.GetBackGroundAni(), c.helpBackground);
        // The skin's folder gives the two buttons their faces too.
        const std::string background(c.helpBackground);
        const std::string folder = background.substr(0, background.rfind('/') + 1);
        const CYvCtrl* pClose = dlg.m_helpFrame.GetCtrl(CDlgHelpFrame::BTN_CLOSE);
        const CYvCtrl* pMore = dlg.m_helpFrame.GetCtrl(CDlgHelpFrame::BTN_MORE);
        ASSERT_NE(pClose, nullptr);
        ASSERT_NE(pMore, nullptr);
        EXPECT_EQ(pClose->GetBackGroundAni(), folder + "Close.bmp");
        EXPECT_EQ(pMore->GetBackGroundAni(), folder + "HelpMore.bmp");
    }
}

TEST_F(StartupSteps, ADesktopWithLargeFontsQuitsUnlessTheLanguageIsEnglish) {
    GameDataSetQuery()->SetStr(10407, "large fonts");
    struct Case {
        const char* language;
        int dpi;
        bool quits;
    };
    const Case cases[] = {{"Chinese", 96, false},
                          {"Chinese", 120, true},
                          {"English", 120, false},
                          {"english", 120, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.dpi));
        GameDataSetQuery()->SetLanguageName(c.language);
        plat::display::SetFontDpi(c.dpi);
        COrlentDlg& dlg = Start();
        EXPECT_EQ(dlg.HasQuit(), c.quits);
        // Quitting leaves the logic unstarted; otherwise it runs.
        EXPECT_EQ(plat::logic::IsStarted(), !c.quits);
        EXPECT_EQ(plat::logic::GetRunning(), c.quits ? 0 : 1);
        m_pDlg.reset();
    }
    EXPECT_EQ(plat::logic::LiveObjects(), 0); // each dialog let its logic go

    // The program that quit so ends its run with the quit's code.
    GameDataSetQuery()->SetLanguageName("Chinese");
    plat::display::SetFontDpi(120);
    COrlentApp app;
    ASSERT_TRUE(app.InitInstance({"vornstart"}));
    EXPECT_EQ(app.Run(), QUIT_EXIT_CODE);
    app.ExitInstance();
}

TEST_F(StartupSteps, ThePressOnTheTitleBarDragsAndItsButtonsMinimiseOrEscape) {
    COrlentDlg& dlg = Start();
    CTitleBarWnd& bar = dlg.m_titleBar;
    EXPECT_TRUE(bar.IsWindowVisible());
    RECT rc{};
    bar.GetWindowRect(rc);
    EXPECT_EQ(rc.bottom - rc.top, TITLE_BAR_HEIGHT);
    EXPECT_EQ(rc.bottom, dlg.GetFrameRect().top); // right above the frame

    // A press grabs the bar; the main dialog's drag timer starts.
    bar.OnLButtonDown(0, POINT{rc.left + 30, rc.top + 5});
    plat::window::PumpMessages();
    EXPECT_TRUE(dlg.IsTitleDragging());
    const POINT moved = bar.DragStep(POINT{rc.left + 130, rc.top + 45});
    EXPECT_EQ(moved.x, 100);
    EXPECT_EQ(moved.y, 40);
    RECT after{};
    bar.GetWindowRect(after);
    EXPECT_EQ(after.left, rc.left + 100);
    EXPECT_EQ(after.top, rc.top + 40);
    bar.OnLButtonDown(0, POINT{after.left + 30, after.top + 5});
    plat::window::PumpMessages();
    EXPECT_FALSE(dlg.IsTitleDragging());

    // Enter and Escape on the bar end nothing; its minimise button posts
    // UI 1, which hides the bar and counts the frame as minimised.
    EXPECT_EQ(bar.WindowProc(WM_COMMAND, 2, 0), 1);
    bar.WindowProc(WM_COMMAND, MAKEWPARAM(CTitleBarWnd::BTN_MINIMISE, BN_CLICKED), 0);
    plat::window::PumpMessages();
    EXPECT_TRUE(dlg.IsFrameMinimised());
    EXPECT_FALSE(bar.IsWindowVisible());
}

TEST_F(StartupSteps, TheFrameWindowIsTheMyWndPopUpAndItsMoveTakesTheTitleBar) {
    COrlentApp app;
    ASSERT_TRUE(app.InitInstance({"vornstart"}));
    CMyWnd& frame = *app.MainWnd();
    EXPECT_EQ(frame.GetTitle(), "MyWnd");
    int w = 0;
    int h = 0;
    plat::window::GetClientSize(frame.GetSafeHwnd(), w, h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
    EXPECT_EQ(frame.MainDlg().FrameWnd(), frame.GetSafeHwnd());

    // Wherever the frame moves, the title bar stays in the band along the
    // window's top, right above the game screen.
    SendMessageA(frame.GetSafeHwnd(), WM_MOVE, 0, MAKELPARAM(200, 150));
    RECT bar{};
    frame.MainDlg().m_titleBar.GetWindowRect(bar);
    EXPECT_EQ(bar.left, 0);
    EXPECT_EQ(bar.top, -20);
    EXPECT_EQ(bar.bottom, 0);
    EXPECT_EQ(bar.right - bar.left, CMyBitmap::GetScreenWidth());
    EXPECT_TRUE(frame.MainDlg().m_titleBar.IsWindowVisible());

    // The version the error reports carry.
    EXPECT_STREQ(g_szProgramVersion, "1.0.0.0");
    char szSmall[4];
    EXPECT_FALSE(ReadProgramVersion(szSmall, sizeof szSmall));
    EXPECT_FALSE(ReadProgramVersion(nullptr, 32));
    app.ExitInstance();
}

TEST_F(StartupSteps, BeforeItsWindowAPostedMessageMeetsTheTeamMenusAndTheChatExtension) {
    COrlentApp app;
    ASSERT_TRUE(app.InitInstance({"vornstart"}));
    COrlentDlg& dlg = app.MainWnd()->MainDlg();
    dlg.EnterGame();
    GameStateMachine().SetGameState(GAMESTATE_IN_GAME);
    CMyYvDialog* pMenu = dlg.m_dlgGameInterface.GetWindow(430);
    ASSERT_NE(pMenu, nullptr);
    pMenu->MoveWindow(100, 100, 80, 60);
    pMenu->ShowDialog(5);
    // A press on the menu keeps it; one beside it closes it.
    PostMessageA(dlg.GetSafeHwnd(), WM_LBUTTONDOWN, 0, MAKELPARAM(120, 120));
    plat::window::PumpMessages();
    EXPECT_TRUE(pMenu->IsWindowVisible());
    PostMessageA(dlg.GetSafeHwnd(), WM_RBUTTONDOWN, 0, MAKELPARAM(400, 400));
    plat::window::PumpMessages();
    EXPECT_FALSE(pMenu->IsWindowVisible());

    // A message the chat extension takes never reaches the dialog.
    int nSeen = 0;
    dlg.SetCommand(77, [&](int) { ++nSeen; });
    plat::chatext::SetTakenMessage(WM_MAINCMD);
    PostMessageA(dlg.GetSafeHwnd(), WM_MAINCMD, 77, 0);
    plat::window::PumpMessages();
    EXPECT_EQ(nSeen, 0);
    plat::chatext::SetTakenMessage(0);
    PostMessageA(dlg.GetSafeHwnd(), WM_MAINCMD, 77, 0);
    plat::window::PumpMessages();
    EXPECT_EQ(nSeen, 1);
    app.ExitInstance();
}

TEST_F(StartupSteps, FocusAndMinimiseFromTheWindowSystemThinTheFramesAndMuteTheSound) {
    COrlentDlg& dlg = Start();
    RoleDataQuery()->SetLocalMode(true); // no server behind the world frame
    dlg.EnterGame();
    GameStateMachine().SetGameState(GAMESTATE_IN_GAME);
    dlg.GetCharacterSettings().Values().nSoundVolume = 70;
    dlg.GetCharacterSettings().Values().nMusicVolume = 60;
    auto stepsOf35Ticks = [&] {
        g_nTickCount = 0;
        const unsigned before = dlg.GetStateStepCount();
        for (int i = 0; i < 35; ++i) {
            m_clock.Advance(20);
            dlg.OnTimer(1);
        }
        return dlg.GetStateStepCount() - before;
    };
    struct Case {
        UINT msg;
        WPARAM wParam;
        unsigned steps;
        int effectVolume;
    };
    const Case cases[] = {
        {WM_NULL, 0, 35, 70},
        {WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 7, 0},
        {WM_ACTIVATE, MAKEWPARAM(WA_CLICKACTIVE, 0), 35, 70},
        {WM_SIZE, SIZE_MINIMIZED, 5, 70},
        {WM_SIZE, SIZE_RESTORED, 35, 70},
        {WM_SIZE, SIZE_MINIMIZED, 5, 70},
        // Given the keyboard again, the window is no longer minimised.
        {WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), 35, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.msg) + " " + std::to_string(c.wParam));
        SendMessageA(dlg.GetSafeHwnd(), c.msg, c.wParam, 0);
        EXPECT_EQ(stepsOf35Ticks(), c.steps);
        EXPECT_EQ(plat::sound::GetEffectVolume(), c.effectVolume);
        EXPECT_EQ(plat::sound::GetMusicVolume(), c.effectVolume == 0 ? 0 : 60);
    }
    RoleDataQuery()->SetLocalMode(false);
}

TEST_F(StartupSteps, TheChatWindowsPanelMessagesReachThePanelSwitch) {
    COrlentDlg& dlg = Start();
    dlg.EnterGame();
    CMyYvDialog* pChannels = dlg.m_dlgGameInterface.GetWindow(314);
    ASSERT_NE(pChannels, nullptr);
    auto panel = [&](int nCode, int nArg) {
        SendMessageA(dlg.GetSafeHwnd(), WM_CHATPANEL, static_cast<WPARAM>(nCode), nArg);
    };
    panel(101, 0);
    EXPECT_TRUE(pChannels->IsWindowVisible());
    panel(101, 0);
    EXPECT_FALSE(pChannels->IsWindowVisible());

    for (int i = 0; i < 11; ++i)
        g_objChatMsgList.AddMsg(("line " + std::to_string(i)).c_str(), 2005);
    panel(107, 50);
    EXPECT_EQ(g_objChatMsgList.GetFirstLine(), 5);
    panel(103, 0);
    EXPECT_EQ(g_objChatMsgList.GetFirstLine(), 4);
    panel(110, 0);
    EXPECT_FALSE(dlg.m_chatPanelSwitch.IsFollowing());
    panel(110, 0);
    EXPECT_TRUE(dlg.m_chatPanelSwitch.IsFollowing());
    for (int nCode : {99, 105, 108, 112})
        panel(nCode, 0);
    EXPECT_EQ(g_objChatMsgList.GetLineCount(), 11);
    panel(111, 0);
    EXPECT_EQ(g_objChatMsgList.GetLineCount(), 0);
}

} // namespace
