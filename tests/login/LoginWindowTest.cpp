// The login window with the main dialog: remembered accounts, the movie's
// commands, entering the game, the connection after the login delay and the
// login request on UI command 3008, against the scripted server.
#include "LoginFixture.h"

#include "dataset/GameDataSet.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "profile/Profile.h"
#include "world/LoginSession.h"

#include <algorithm>

namespace {

using logintest::LoginTest;

TEST_F(LoginTest, RememberedAccountsKeepTheTenNewestJoinedByBars) {
    m_cwd.Write("ini/GameSetup.Ini", "[Account]\nAccountRecord=a|b|\n");
    WriteServerList();
    Start();
    EXPECT_EQ(Login().RememberedAccounts(), (std::deque<std::string>{"a", "b", ""}));
    EXPECT_EQ(Var("VAR_LOGINUSER"), ""); // the last entry is empty
    EXPECT_EQ(Var("VAR_SETRECACCOUNT"), "a|b|");

    for (int i = 0; i < 11; ++i) {
        Command("CMD_SELECTACCOUNT", ("u" + std::to_string(i)).c_str());
        Command("CMD_RECORDACCOUNT");
    }
    std::string record = "u1";
    for (int i = 2; i < 11; ++i)
        record += "|u" + std::to_string(i);
    EXPECT_EQ(Var("VAR_SETRECACCOUNT"), record);
    EXPECT_EQ(Login().RememberedAccounts().size(), 10u);

    Command("CMD_SELECTACCOUNT", "u3");
    Command("CMD_RECORDACCOUNT"); // moves to the newest place, once
    char buf[1024];
    GetPrivateProfileStringA("Account", "AccountRecord", "", buf, sizeof buf, "ini/GameSetup.Ini");
    EXPECT_EQ(std::string(buf), "u1|u2|u4|u5|u6|u7|u8|u9|u10|u3");
    EXPECT_EQ(Var("VAR_LOGINUSER"), "u3");

    Command("CMD_CLEARACCOUNT");
    EXPECT_EQ(Var("VAR_SETRECACCOUNT"), "u1|u2|u4|u5|u6|u7|u8|u9|u10");
    EXPECT_EQ(Var("VAR_LOGINUSER"), "u10");
}

TEST_F(LoginTest, CommandsMatchByContainmentOrExactly) {
    WriteServerList();
    Start();
    Command("xCMD_SELECTGROUP_now", "2");
    EXPECT_EQ(Login().GetChosenGroup(), 2);
    Command("cmd_selectgroup", "1"); // letter case counts
    EXPECT_EQ(Login().GetChosenGroup(), 2);
    Command("CMD_SELECTSERVER", "1");
    EXPECT_EQ(Login().GetChosenServer(), 1);
    EXPECT_EQ(Login().GetChosenServerInfo().strName, "Demo");
    EXPECT_EQ(Login().GetChosenServerInfo().nPort, 0); // a list's port defaults to 0 here
    Command("cmd_return");
    Command("CMD_SELECTACCOUNT ", "ignored"); // exact: a trailing blank is another command
    EXPECT_EQ(Var("VAR_LOGINUSER"), "");

    // The quick-save slots take integers only.
    Command("CMD_SAVEREGION", "4");
    Command("CMD_SAVESERVER", "1\n[Account]\nAccountRecord=evil");
    Command("CMD_SAVESERVER", "x");
    EXPECT_EQ(GetPrivateProfileIntA("QuickSave", "Region", -1, "ini/GameSetup.Ini"), 4);
    EXPECT_EQ(GetPrivateProfileIntA("QuickSave", "Server", -1, "ini/GameSetup.Ini"), -1);
    char buf[64];
    GetPrivateProfileStringA("Account", "AccountRecord", "", buf, sizeof buf, "ini/GameSetup.Ini");
    EXPECT_STREQ(buf, "");
    Command("CMD_DELETESAVE");
    EXPECT_EQ(GetPrivateProfileIntA("QuickSave", "Region", 0, "ini/GameSetup.Ini"), -1);
}

TEST_F(LoginTest, AnEmptyAccountOrPasswordStaysAtTheLoginScreen) {
    WriteServerList();
    Start();
    Command("CMD_ENTERGAME");
    EXPECT_EQ(boxes, (std::vector<std::pair<unsigned, unsigned>>{{10013, 10017}}));
    // The form says it too, in the window where the login's answers stand.
    EXPECT_EQ(Var("VAR_LOGINERROR"), GameDataSetQuery()->GetStr(10013));
    Command("CMD_SELECTACCOUNT", "someone");
    Command("CMD_ENTERGAME");
    EXPECT_EQ(boxes.back(), (std::pair<unsigned, unsigned>{10014, 10017}));
    EXPECT_EQ(Var("VAR_LOGINERROR"), GameDataSetQuery()->GetStr(10014));
    EXPECT_EQ(GameState(), GAMESTATE_LOGIN);
    EXPECT_TRUE(m_pDlg->m_wndLogin.IsShown());
}

// A full field refuses the next key, and the form says why in the window;
// the field keeps its fifteen characters.
TEST_F(LoginTest, AFullAccountOrPasswordFieldSaysWhyItRefusesAKey) {
    ASSERT_TRUE(
        GameDataSetQuery()->LoadStrFile((testsupport::RepoDir() / "data" / "texts.txt").string()));
    WriteServerList();
    Start();
    auto type = [&](int key) {
        plat::keyboard::SetKeyDown(key, true);
        m_pDlg->RunGameState();
        plat::keyboard::SetKeyDown(key, false);
        m_clock.Advance(100);
        m_pDlg->RunGameState();
    };
    struct {
        const char* focus;
        const char* var;
        const char* why;
    } const cases[] = {{"1", "VAR_LOGINUSER", "The account takes at most 15 characters."},
                       {"2", "VAR_LOGINPASS", "The password takes at most 15 characters."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.var);
        Login().GetMovie()->SetVariable("VAR_FOCUS", c.focus);
        // Fifteen characters, a and b in turn (so no key repeats).
        for (int i = 0; i < 15; ++i)
            type(i % 2 == 0 ? 30 : 48);
        EXPECT_EQ(Var(c.var).size(), 15u) << Var(c.var);
        EXPECT_NE(Var("VAR_LOGINERROR"), c.why);
        type(46);
        EXPECT_EQ(Var(c.var).size(), 15u) << Var(c.var);
        EXPECT_EQ(Var("VAR_LOGINERROR"), c.why);
    }
}

TEST_F(LoginTest, TheMovieStringsAndTheProgressMeeting) {
    WriteServerList();
    Start();
    EXPECT_EQ(Var("VAR_REGION"), "2#First%$Local%");
    EXPECT_EQ(plat::movie::Values("VAR_SERVER"),
              (std::vector<std::string>{"1#1#Other%", "2#1#Demo server%"}));
    EXPECT_EQ(Var("VAR_MUSICSWITCH"), "1");
    Command("CMD_PROGRESS", "50");
    EXPECT_EQ(Var("VAR_PROGRESS"), "");
    Command("CMD_PROGRESS", "50");
    EXPECT_EQ(Var("VAR_PROGRESS"), "50");
    Command("CMD_PROGRESS", "100");
    EXPECT_FALSE(m_pDlg->m_wndLogin.IsShown());
}

// Timer 1 tells the movie where the cursor is: shown over the login window,
// hidden elsewhere or where another window covers it.
TEST_F(LoginTest, TheMouseTimerShowsTheMovieCursorOnlyOverTheWindow) {
    WriteServerList();
    Start();
    ASSERT_TRUE(Login().IsWindowVisible());
    RECT rc{};
    Login().GetWindowRect(rc);
    IYvGuiMgr* gui = YvGuiMgrQuery();
    const auto tick = [&](POINT pt) {
        plat::movie::Reset();
        gui->SetCursorPos(pt);
        Login().WindowProc(WM_TIMER, 1, 0);
        return std::make_pair(plat::movie::Values("CMD_MOUSESHOW").size(),
                              plat::movie::Values("CMD_MOUSEHIDE").size());
    };
    EXPECT_EQ(tick({rc.left + 5, rc.top + 5}), std::make_pair(std::size_t{1}, std::size_t{0}));
    EXPECT_EQ(tick({rc.right + 5, rc.bottom + 5}), std::make_pair(std::size_t{0}, std::size_t{1}));
    CYvDialog cover(9999);
    ASSERT_TRUE(cover.Create());
    cover.MoveWindow(rc.left, rc.top, 20, 20);
    cover.ShowWindow(5);
    EXPECT_EQ(tick({rc.left + 5, rc.top + 5}), std::make_pair(std::size_t{0}, std::size_t{1}));
}

// A login delay the program cannot wait out (negative, huge, beyond a
// minute) falls back to the default with a log line; sound values hold.
TEST_F(LoginTest, BadLoginDelaysFallBackToTheDefault) {
    struct Case {
        const char* value;
        unsigned delay;
        bool logged;
    };
    const Case cases[] = {
        {"-1", LOGIN_DEFAULT_DELAY_MS, true},
        {"4294967295", LOGIN_DEFAULT_DELAY_MS, true},
        {"-2147483648", LOGIN_DEFAULT_DELAY_MS, true},
        {"60001", LOGIN_DEFAULT_DELAY_MS, true},
        {"60000", 60000, false},
        {"0", 0, false},
        {"soon", LOGIN_DEFAULT_DELAY_MS, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        m_cwd.Write("ini/GameSetup.Ini",
                    std::string("[LoginServer]\nLoginDelay=") + c.value + "\n");
        WriteServerList();
        const std::size_t nBefore = testsupport::DebugLogLines().size();
        Start();
        EXPECT_EQ(Login().GetLoginDelay(), c.delay);
        std::size_t nLogged = 0;
        const auto lines = testsupport::DebugLogLines();
        for (std::size_t i = nBefore; i < lines.size(); ++i)
            nLogged += lines[i].find("Setting [LoginServer] LoginDelay=") != std::string::npos;
        EXPECT_EQ(nLogged, c.logged ? 1u : 0u);
    }
}

// The launcher's login: the movie's script enters the game, the window
// connects after the delay and sends the login the settings choose.
TEST_F(LoginTest, TheCommandLineLoginConnectsAndSendsTheChosenRequest) {
    struct Case {
        const char* setup; // ini/GameSetup.Ini
        const char* oem;   // ini/oem.ini
        std::uint16_t type;
    };
    const Case cases[] = {
        {"", "", 1091},
        {"[AccountServer]\nOrvak=0\n", "", 1051},
        {"", "[AccountSetup]\nType=1\n", 1060},
    };
    for (const Case& c : cases) {
        m_cwd.Write("ini/GameSetup.Ini", std::string("[LoginServer]\nLoginDelay=3000\n") + c.setup);
        m_cwd.Write("ini/oem.ini", c.oem);
        if (c.oem[0] != '\0')
            m_cwd.Write("ini/oem.ini", std::string(c.oem) +
                                           "[Header]\nGroupAmount=2\nGroup1=First\n"
                                           "Group2=Local\n[Group2]\nServerAmount=1\n"
                                           "Server1=Demo\nIp1=127.0.0.1:" +
                                           std::to_string(m_peer.Port()) + "\n");
        WriteServerList();
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        LoginServerLookupPending() = true;
        SetLoginCommandLine(4, "Acc", "secret", "Demo");
        plat::movie::SetHeadlessScripts(true);
        COrlentDlg& dlg = Start();
        EXPECT_EQ(Var("VAR_LASTLOGIN"), "2_1");
        EXPECT_EQ(Var("VAR_LOGINUSER"), "Acc");
        EXPECT_EQ(Var("VAR_LOGINPASS"), "****************");
        EXPECT_EQ(Login().GetChosenServerInfo().nPort, 9958); // the lookup's default

        plat::window::PumpMessages(); // the movie's CMD_ENTERGAME
        EXPECT_EQ(GameState(), GAMESTATE_ACCOUNT_ANSWER);
        EXPECT_TRUE(dlg.m_dlgLoading.IsShown());
        EXPECT_FALSE(dlg.m_wndLogin.IsShown());

        // Not before the delay since the window came up.
        dlg.RunGameState();
        EXPECT_FALSE(Login().IsLoginUnderWay());
        m_clock.Advance(2999);
        dlg.RunGameState();
        EXPECT_FALSE(Login().IsLoginUnderWay());
        m_clock.Advance(1);
        dlg.RunGameState();
        ASSERT_TRUE(Login().IsLoginUnderWay()) << c.type;
        ASSERT_TRUE(m_peer.Accept());
        EXPECT_EQ(GetPrivateProfileIntA("Group", "GroupRecord", 0, "ini/GameSetup.Ini"), 2);
        EXPECT_EQ(GetPrivateProfileIntA("Server", "ServerRecord", 0, "ini/GameSetup.Ini"), 1);
        EXPECT_STREQ(CurrentServerName(), "Demo");

        // The server's greeting carries the connection's key seed; the
        // login follows UI command 3008.
        ASSERT_TRUE(m_peer.SendRecord(1059, {0x2A, 0, 0, 0}));
        dlg.RunGameState();
        // As the seed's handling does (this program sets no record handlers).
        MarkLoginSeed();
        PostMainDlgCmd(UICMD_LOGIN_SEED_READY, 0);
        plat::window::PumpMessages();
        dlg.RunGameState(); // the network writes what was queued
        peer::Record record;
        EXPECT_TRUE(m_peer.ExpectRecord(c.type, &record)) << c.type;
        m_pDlg.reset();
        g_objNetwork.Destroy();
        m_peer.WaitForClientClose();
    }
}

TEST_F(LoginTest, TypingDoesNotChangeACommandLineLogin) {
    WriteServerList();
    SetLoginCommandLine(3, "Acc", "secret", nullptr);
    Start();
    EXPECT_EQ(Var("VAR_LOGINPASS"), "****************");
    EXPECT_EQ(Var("VAR_LASTLOGIN"), ""); // no server given
    Login().GetMovie()->SetVariable("VAR_FOCUS", "2");
    for (int key : {30, 31}) {
        plat::keyboard::SetKeyDown(key, true);
        m_pDlg->RunGameState();
        plat::keyboard::SetKeyDown(key, false);
        m_clock.Advance(100);
        m_pDlg->RunGameState();
    }
    Login().GetMovie()->SetVariable("VAR_FOCUS", "1");
    plat::keyboard::SetKeyDown(32, true);
    m_pDlg->RunGameState();
    EXPECT_EQ(Var("VAR_LOGINPASS"), "****************");
    EXPECT_EQ(Var("VAR_LOGINUSER"), "Acc");
    char buf[MAXESTR];
    EXPECT_STREQ(Login().GetPassword().GetString(buf, sizeof buf), "secret");
}

TEST_F(LoginTest, TypedAccountAndPasswordReachTheMovieAsTextAndAsterisks) {
    WriteServerList();
    Start();
    auto type = [&](std::vector<int> keys) {
        for (int k : keys)
            plat::keyboard::SetKeyDown(k, true);
        m_pDlg->RunGameState();
        for (int k : keys)
            plat::keyboard::SetKeyDown(k, false);
        m_clock.Advance(100);
        m_pDlg->RunGameState();
    };
    Login().GetMovie()->SetVariable("VAR_FOCUS", "1");
    type({30});
    type({48});
    EXPECT_EQ(Var("VAR_LOGINUSER"), "ab");
    EXPECT_EQ(Var("VAR_STARTTOFLASH"), "2");
    type({SCAN_TAB});
    EXPECT_EQ(Var("VAR_FOCUSTOFLASH"), "2");
    Login().GetMovie()->SetVariable("VAR_FOCUS", "2");
    type({2});
    type({3});
    type({4});
    EXPECT_EQ(Var("VAR_LOGINPASS"), "***");
    EXPECT_EQ(Login().GetPassword().GetLength(), 3);
    type({SCAN_ENTER});
    EXPECT_EQ(Var("VAR_SETKEYDOWN"), "1");
    // A changed account empties the password.
    Login().GetMovie()->SetVariable("VAR_FOCUS", "1");
    type({46});
    EXPECT_EQ(Var("VAR_LOGINUSER"), "abc");
    EXPECT_EQ(Var("VAR_LOGINPASS"), "");
    EXPECT_EQ(Login().GetPassword().GetLength(), 0);
}

TEST_F(LoginTest, KeysAfterAClickOnAFieldWaitForItsCaret) {
    // The click moves the focus at once; the field's caret comes by the
    // movie's command, at the next pump. A frame between the two must not
    // type into the field before its caret is known.
    WriteServerList();
    Start();
    auto tap = [&](int key) {
        plat::keyboard::SetKeyDown(key, true);
        plat::keyboard::SetKeyDown(key, false);
    };
    Login().GetMovie()->SetVariable("VAR_FOCUS", "1");
    for (int key : {30, 48}) { // a, b
        tap(key);
        m_pDlg->RunGameState();
        m_clock.Advance(100);
        m_pDlg->RunGameState();
    }
    ASSERT_EQ(Var("VAR_LOGINUSER"), "ab");
    // The click on the password field, as the movie answers it.
    CShockwaveFlash& movie = *Login().GetMovie();
    movie.SetOwnVariable("VAR_FOCUS", "2");
    movie.SetOwnVariable("VAR_STARTTOVC", "0");
    movie.SetOwnVariable("VAR_ENDTOVC", "0");
    movie.RaiseCommand("CMD_TEXTSELECT", "");
    for (int key : {45, 21, 44}) // x, y, z
        tap(key);
    for (int frame = 0; frame < 8; ++frame) {
        m_pDlg->RunGameState();
        m_clock.Advance(100);
        plat::window::PumpMessages();
    }
    EXPECT_EQ(Var("VAR_LOGINUSER"), "ab");
    EXPECT_EQ(Var("VAR_LOGINPASS"), "***");
    EXPECT_EQ(Var("VAR_STARTTOFLASH"), "3") << "the caret after the last character";
    char buf[MAXESTR];
    EXPECT_STREQ(Login().GetPassword().GetString(buf, sizeof buf), "xyz");
}

} // namespace

namespace {

TEST(CharacterSetupFile, ServerAndCharacterNamesStayOnePathComponentEach) {
    const std::string old = CurrentServerName();
    for (const char* server : {"../../etc", "a/b\\c", ""}) {
        SetCurrentServerName(server);
        const std::string path = CharacterSetupPath("../hero");
        EXPECT_EQ(path.rfind("Log/", 0), 0u) << path;
        EXPECT_EQ(std::count(path.begin(), path.end(), '/'), 3) << path;
        EXPECT_EQ(path.find(".."), std::string::npos) << path;
        EXPECT_EQ(path.substr(path.size() - 10), "/Setup.ini");
    }
    SetCurrentServerName("Demo");
    EXPECT_EQ(CharacterSetupPath("Hero"), "Log/Demo/Hero/Setup.ini");
    SetCurrentServerName(old.c_str());
}

} // namespace
