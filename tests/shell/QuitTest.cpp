// The quit path: every release in its order, a battle whose release throws,
// the wish to leave by where the player is, and a signal to the spawned
// program, which leaves through the same path.
#include "OpenedPages.h"
#include "battle/Battle.h"
#include "browser/Browser.h"
#include "dataset/GameDataSet.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "peer/PeerConnect.h"
#include "roledata/RoleData.h"
#include "shell/GameHooks.h"
#include "shell/GameState.h"
#include "shell/MainDlg.h"
#include "sound/Sound.h"
#include "support/SpawnedProgram.h"
#include "support/TestSupport.h"
#include "ui/main/MainWindowIds.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kQuitOrder = {
    "settings", "battle", "hook", "network", "font",      "brush",      "music",
    "sound",    "chat",   "data", "globals", "exit page", "end dialog", "end loop"};

class Quit : public ::testing::Test {
protected:
    Quit() {
        InstallGameHooks();
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        plat::sound::Reset();
    }
    ~Quit() override {
        m_pDlg.reset();
        g_objNetwork.Destroy();
        RoleDataQuery()->SetLocalMode(false);
        GameDataSetQuery()->Clear();
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        RemoveGameHooks();
    }
    COrlentDlg& Start() {
        m_pDlg = std::make_unique<COrlentDlg>();
        EXPECT_TRUE(m_pDlg->Create(nullptr));
        m_pDlg->SetRunEndListener([this](int nCode) { m_vecRunEnd.push_back(nCode); });
        return *m_pDlg;
    }
    void EnterTheGame() {
        m_pDlg->EnterGame();
        GameStateMachine().SetGameState(GAMESTATE_IN_GAME);
    }
    bool ConfirmShown() const {
        CMyYvDialog* pConfirm = m_pDlg->m_dlgGameInterface.GetWindow(IDD_CDlgTimedConfirm);
        return pConfirm != nullptr && pConfirm->IsWindowVisible();
    }

    testsupport::TempCwd m_cwd;
    std::unique_ptr<COrlentDlg> m_pDlg;
    std::vector<int> m_vecRunEnd;
};

TEST_F(Quit, ReleasesEverythingInOrderOnceAndEndsWithEighteen) {
    COrlentDlg& dlg = Start();
    EnterTheGame();
    peer::GamePeer server;
    ASSERT_NO_FATAL_FAILURE(peer::ConnectNetwork(server));
    ASSERT_NE(QueryDefaultBattle(), nullptr);
    GameDataSetQuery()->SetStr(4242, "still here");
    std::vector<std::string> seen;
    dlg.SetQuitAction(QuitStep::Hook, [&] {
        // The hook goes after the battle and before the connection.
        seen.push_back(PeekDefaultBattle() == nullptr ? "battle gone" : "battle kept");
        seen.push_back(g_objNetwork.IsConnected() ? "link open" : "link closed");
    });
    const unsigned saves = dlg.GetSettingsSaveCount();

    dlg.Quit();
    EXPECT_EQ(dlg.GetQuitSteps(), kQuitOrder);
    EXPECT_EQ(seen, (std::vector<std::string>{"battle gone", "link open"}));
    EXPECT_EQ(dlg.GetSettingsSaveCount(), saves + 1);
    EXPECT_FALSE(g_objNetwork.IsConnected());
    // The start-up started the sound manager; the quit stops everything.
    ASSERT_FALSE(plat::sound::Calls().empty());
    EXPECT_EQ(plat::sound::Calls().back().op, "stop");
    // The data set was freed: the text shows as its id.
    EXPECT_STREQ(GameDataSetQuery()->GetStr(4242), "text 4242");
    EXPECT_EQ(g_pMainDlg, nullptr);
    EXPECT_EQ(g_pGameInterface, nullptr);
    EXPECT_EQ(m_vecRunEnd, std::vector<int>{QUIT_EXIT_CODE});

    // Quit runs once per process.
    dlg.Quit();
    EXPECT_EQ(dlg.GetQuitSteps().size(), kQuitOrder.size());
    EXPECT_EQ(m_vecRunEnd.size(), 1u);
}

TEST_F(Quit, TheSystemCommandQuitsWithItsFirstThreeArguments) {
    for (int nParam : {0, 1, 2, 3}) {
        SCOPED_TRACE(nParam);
        m_vecRunEnd.clear();
        COrlentDlg& dlg = Start();
        dlg.DispatchCommand(UICMD_SYSTEM, nParam);
        EXPECT_EQ(dlg.HasQuit(), nParam != 3);
        EXPECT_EQ(m_vecRunEnd, nParam != 3 ? std::vector<int>{QUIT_EXIT_CODE} : std::vector<int>{});
        m_pDlg.reset();
    }
}

TEST_F(Quit, ABattleWhoseReleaseThrowsStopsNothing) {
    COrlentDlg& dlg = Start();
    bool bHookRemoved = false;
    dlg.SetQuitAction(QuitStep::Battle, [] { throw std::runtime_error("battle release"); });
    dlg.SetQuitAction(QuitStep::Hook, [&] { bHookRemoved = true; });
    GameDataSetQuery()->SetStr(4242, "still here");
    dlg.Quit();
    EXPECT_EQ(dlg.GetQuitSteps(), kQuitOrder);
    EXPECT_TRUE(bHookRemoved);
    EXPECT_STREQ(GameDataSetQuery()->GetStr(4242), "text 4242");
    EXPECT_EQ(g_pMainDlg, nullptr);
    EXPECT_EQ(m_vecRunEnd, std::vector<int>{QUIT_EXIT_CODE});
}

TEST_F(Quit, TheWishToLeaveQuitsOrAsksByWhereThePlayerIs) {
    struct Case {
        const char* what;
        int nHow;
        bool bInGame;
        bool bLoading;
        bool bQuits;
    };
    const Case cases[] = {
        {"in game, at once", 1, true, false, true},
        {"login screen, Esc", 2, false, false, true},
        {"in game, Esc", 2, true, false, false},
        {"in game, loading screen up", 0, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_vecRunEnd.clear();
        COrlentDlg& dlg = Start();
        if (c.bInGame)
            EnterTheGame();
        if (c.bLoading)
            dlg.m_dlgLoading.ShowDialog(true);
        dlg.SetExitConfirmReady(1);
        dlg.RequestExit(c.nHow);
        EXPECT_EQ(dlg.HasQuit(), c.bQuits);
        EXPECT_EQ(m_vecRunEnd, c.bQuits ? std::vector<int>{QUIT_EXIT_CODE} : std::vector<int>{});
        // Only the confirmation's answer ends the client in game.
        EXPECT_EQ(c.bInGame && ConfirmShown(), !c.bQuits);
        EXPECT_EQ(dlg.IsExitConfirmReady(), c.bQuits && c.nHow != 1 ? 0 : 1);
        m_pDlg.reset();
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
    }
}

// The question waits for its answer over every window: asked again while
// windows opened since stand over it, it comes up on top, where the
// player sees and answers it.
TEST_F(Quit, TheQuitQuestionComesUpOverTheWindowsOpenAboveIt) {
    COrlentDlg& dlg = Start();
    EnterTheGame();
    dlg.SetExitConfirmReady(1);
    dlg.RequestExit(2);
    ASSERT_TRUE(ConfirmShown());
    CMyYvDialog* pConfirm = dlg.m_dlgGameInterface.GetWindow(IDD_CDlgTimedConfirm);
    for (unsigned id : {IDD_CDlgChat, IDD_CDlgSystemSettings, IDD_CDlgHeroBag})
        if (CMyYvDialog* pDlg = dlg.m_dlgGameInterface.GetWindow(id))
            pDlg->ShowDialog(5);
    const auto top = [] {
        const CYvDialog* pTop = nullptr;
        for (const CYvDialog* pDlg : YvGuiMgrQuery()->GetDialogs())
            if (YvGuiMgrQuery()->IsOnScreen(pDlg))
                pTop = pDlg;
        return pTop;
    };
    ASSERT_NE(top(), pConfirm);
    dlg.RequestExit(2);
    EXPECT_TRUE(ConfirmShown());
    EXPECT_EQ(top(), pConfirm);
    EXPECT_FALSE(dlg.HasQuit());
    m_pDlg.reset();
    GameStateMachine().SetGameState(GAMESTATE_LOGIN);
}

// The exit page's host is a setting, empty by default; a set host opens its
// page only on a screen and only through the link keys' check.
TEST_F(Quit, TheExitPageOpensOnlyForAnAllowedHostOnAScreen) {
    struct Case {
        const char* host; // null: no setting
        bool bHeadless;
        const char* opened; // null: nothing opens
    };
    const Case cases[] = {
        {nullptr, false, nullptr},
        {"games.example.com", false, "https://games.example.com/dodo/"},
        {"games.example.com", true, nullptr},
        {"evil.net", false, nullptr},
        {"example.com@evil.net", false, nullptr},
        {"example.com/x", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host ? c.host : "(none)");
        std::filesystem::remove_all(m_cwd.Path() / "ini");
        if (c.host != nullptr)
            m_cwd.Write("ini/GameSetup.Ini", std::string("[ExitPage]\nHost=") + c.host + "\n");
        // Each quit releases the role data, the link key with it.
        testshell::RecordOpenedPages();
        COrlentDlg& dlg = Start();
        dlg.SetHeadless(c.bHeadless);
        dlg.Quit();
        EXPECT_EQ(testshell::TakeOpenedPages(), testshell::PagesOf(c.opened));
        m_pDlg.reset();
    }
    testshell::StopRecordingOpenedPages();
}

// The built program in game, ended by SIGINT: the same steps in its trace,
// and the signal's exit code 0.
TEST_F(Quit, ASignalToTheProgramLeavesThroughTheQuitPath) {
    testsupport::SpawnedProgram client(BRISEL_PROGRAM, {"vorntry"});
    ASSERT_TRUE(client.WaitForOutput("state 1010\n")) << client.Out();
    EXPECT_EQ(client.Stop(SIGINT), 0) << client.Err();
    std::vector<std::string> lines;
    for (const std::string& step : kQuitOrder)
        lines.push_back("quit " + step);
    const std::string out = client.Out();
    EXPECT_EQ(testsupport::FirstMissingInOrder(out, lines), "") << out;
}

} // namespace
