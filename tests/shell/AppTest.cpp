// The application object: the first word of the command line, and the
// message loop delivering a command posted from another thread.
#include "shell/App.h"
#include "foundation/StorageFault.h"
#include "foundation/uicmd/UiCommand.h"
#include "gfx/CMyBitmap.h"
#include "roledata/RoleData.h"
#include "shell/GameHooks.h"
#include "shell/GameState.h"
#include "shell/MainDlg.h"
#include "support/TestSupport.h"
#include "window/WinMsg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

// Checks how the program starts and runs: the parsing of its launch word, the removal of its
// switches, the warning about an unwritable working folder, and the message loop of COrlentApp.
// The parsing tests need no application object. The AppRun tests call InitInstance first, then
// drive the loop by posting numbered commands whose handlers end the run. Stop flag, game state
// and hooks outlive a single test, so the fixture puts them back.
TEST(LaunchWord, TheFirstWordInAnyCaseDecides) {
    struct Case {
        std::vector<std::string> args;
        LaunchMode mode;
    };
    const Case cases[] = {
        {{}, LaunchMode::Refused},
        {{""}, LaunchMode::Refused},
        {{"vornstart"}, LaunchMode::Launcher},
        {{"VornStart", "group", "server"}, LaunchMode::Launcher},
        {{"VORNTRY"}, LaunchMode::LocalTest},
        {{"vornstar"}, LaunchMode::Refused},
        {{"vornstartx"}, LaunchMode::Refused},
        {{"x", "vornstart"}, LaunchMode::Refused},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseLaunchWord(c.args), c.mode) << (c.args.empty() ? "" : c.args[0]);
}

TEST(LaunchWord, TheSwitchesLeaveTheLaunchWordFirst) {
    std::vector<std::string> args{"--trace=all", "vornstart", "--headless", "acc", "--trace=all"};
    EXPECT_TRUE(TakeTraceSwitch(args));
    EXPECT_EQ(TakeDisplaySwitch(args), DisplayMode::Headless);
    // One call took out both copies of --trace=all, the leading and the trailing one, so the
    // second call below finds none and returns false.
    EXPECT_EQ(args, (std::vector<std::string>{"vornstart", "acc"}));
    EXPECT_FALSE(TakeTraceSwitch(args));
    // Only the whole word is the switch.
    args = {"--trace=allx", "--trace"};
    EXPECT_FALSE(TakeTraceSwitch(args));
    EXPECT_EQ(args.size(), 2u);
}

TEST(WorkingFolder, AFolderNoFileCanBeMadeInIsToldOnce) {
    testsupport::TempCwd cwd;
    // The notice read at the end is used up by reading, so the test starts and ends with the fault
    // state reset.
    ResetStorageFaults();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(WarnIfFolderUnwritable("."));
    EXPECT_TRUE(WarnIfFolderUnwritable("no-such-folder"));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "brisel: the working folder no-such-folder cannot be written (No such file or "
                   "directory); no debug log or settings are kept\n");
    // The probe leaves nothing behind but the debug log's line; the player
    // is to be told, once.
    for (const auto& entry : std::filesystem::directory_iterator(cwd.Path()))
        EXPECT_EQ(entry.path().filename(), "debug");
    bool bLogged = false;
    for (const std::string& line : testsupport::DebugLogLines())
        bLogged = bLogged || line.find("no-such-folder cannot be written") != std::string::npos;
    EXPECT_TRUE(bLogged);
    EXPECT_TRUE(TakeStorageNotice());
    EXPECT_FALSE(TakeStorageNotice());
    ResetStorageFaults();
}

// The program takes its switches out of its own argv in place: the words
// keep their order and the launcher's password keeps its single home.
TEST(LaunchWord, TheSwitchesLeaveTheArgumentVectorInPlace) {
    // Writable arrays rather than literals, since argv holds plain char pointers and the checks
    // below compare those pointers.
    char prog[] = "brisel", win[] = "--window", token[] = "vornstart", acc[] = "acc",
         pass[] = "secret", head[] = "--headless", server[] = "Demo";
    char* argv[] = {prog, win, token, acc, pass, head, server, nullptr};
    int argc = 7;
    EXPECT_EQ(TakeDisplaySwitch(argc, argv), DisplayMode::Headless);
    // Both display switches go, not just the one that decides: 7 words less --window and
    // --headless leave 5.
    ASSERT_EQ(argc, 5);
    // One element past argc is copied too, so the comparison also proves that the closing null
    // moved down with the words.
    const std::vector<char*> kept(argv, argv + argc + 1);
    // The elements are char pointers, so this compares addresses, not text: a copied password
    // would fail here.
    EXPECT_EQ(kept, (std::vector<char*>{prog, token, acc, pass, server, nullptr}));

    char* plain[] = {prog, token, nullptr};
    argc = 2;
    EXPECT_EQ(TakeDisplaySwitch(argc, plain), DisplayMode::Auto);
    EXPECT_EQ(argc, 2);

    char all[] = "--trace=all";
    char* traced[] = {prog, all, token, nullptr};
    argc = 3;
    EXPECT_TRUE(TakeTraceSwitch(argc, traced));
    ASSERT_EQ(argc, 2);
    EXPECT_EQ(traced[1], token);
    EXPECT_EQ(traced[2], nullptr);
}

class AppRun : public ::testing::Test {
protected:
    AppRun() {
        InstallGameHooks();
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
    }
    ~AppRun() override {
        // The flag is static and would end the next test's run as well if it stayed set.
        COrlentApp::s_bStopRequested = false;
        RoleDataQuery()->SetLocalMode(false);
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        RemoveGameHooks();
    }
    // The destructor's body runs before this member is destroyed, so the hooks are removed while
    // the temporary folder is still current.
    testsupport::TempCwd m_cwd;
};

TEST_F(AppRun, ACommandPostedFromAnotherThreadReachesTheDispatcher) {
    COrlentApp app;
    ASSERT_TRUE(app.InitInstance({"vornstart"}));
    int got = 0;
    // The handler holds got and app by reference; both outlive Run, which is where it is called.
    app.MainWnd()->MainDlg().SetCommand(8200, [&](int n) {
        got = n;
        app.EndRun(3);
    });
    // The thread may post before Run has begun, so the command has to wait in the queue until the
    // loop fetches it.
    std::thread poster([] { EXPECT_NE(PostCmdToMainWnd(8200, 42), 0); });
    const int code = app.Run();
    poster.join();
    EXPECT_EQ(got, 42);
    EXPECT_EQ(code, 3);
    EXPECT_TRUE(app.MainWnd()->MainDlg().m_wndLogin.IsShown());
    app.ExitInstance();
    EXPECT_EQ(PostCmdToMainWnd(8200, 1), 0); // no main dialog any more
}

TEST_F(AppRun, AStopRequestEndsTheRunWithZero) {
    COrlentApp app;
    ASSERT_TRUE(app.InitInstance({"vorntry"}));
    app.MainWnd()->MainDlg().SetCommand(8100, [](int) { COrlentApp::s_bStopRequested = true; });
    // Posted before the loop starts; Run delivers it, the handler sets the stop flag, and the run
    // ends with 0 instead of a code given to EndRun.
    PostCmdToMainWnd(8100, 0);
    EXPECT_EQ(app.Run(), 0);
}

TEST_F(AppRun, ARefusedCommandLineMakesNoWindow) {
    COrlentApp app;
    EXPECT_FALSE(app.InitInstance({"hello"}));
    EXPECT_EQ(app.MainWnd(), nullptr);
}

// A press on a centre-screen hint is the application's first look at any
// press: the hint goes and nothing else sees the press.
TEST_F(AppRun, APressOnACentreHintIsTakenFirst) {
    COrlentApp app;
    ASSERT_TRUE(app.InitInstance({"vornstart"}));
    COrlentDlg& dlg = app.MainWnd()->MainDlg();
    dlg.m_systemHints.Add("a hint", 0, 0);
    // MAKELPARAM puts x in the low word and y in the high word, each cut to 16 bits.
    const LPARAM centre = MAKELPARAM(static_cast<std::uint16_t>(CMyBitmap::GetScreenWidth() / 2),
                                     static_cast<std::uint16_t>(CMyBitmap::GetScreenHeight() / 2));
    // A press at (1,1) misses the hint: it is passed on and the hint stays.
    EXPECT_FALSE(app.PreTranslateMessage(dlg.GetSafeHwnd(), WM_LBUTTONDOWN, 0, MAKELPARAM(1, 1)));
    EXPECT_EQ(dlg.m_systemHints.GetHints().size(), 1u);
    EXPECT_TRUE(app.PreTranslateMessage(dlg.GetSafeHwnd(), WM_RBUTTONDOWN, 0, centre));
    EXPECT_TRUE(dlg.m_systemHints.GetHints().empty());
    // The same press once more is no longer taken, because the hint that took it has gone.
    EXPECT_FALSE(app.PreTranslateMessage(dlg.GetSafeHwnd(), WM_RBUTTONDOWN, 0, centre));
    app.ExitInstance();
}

} // namespace
