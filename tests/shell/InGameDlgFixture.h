#pragma once
// The main dialog in game over the small field stage, with the hero on cell
// (1, 1) and no battle: what the click and cursor tests start from.
#include "battle/Battle.h"
#include "dataset/GameDataSet.h"
#include "feature/Booth.h"
#include "feature/BoothView.h"
#include "feature/ChatMsgList.h"
#include "foundation/uicmd/UiCmdText.h"
#include "foundation/uicmd/UiCommand.h"
#include "gui/YvGui.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "roleview/IRoleView.h"
#include "shell/GameHooks.h"
#include "shell/GameState.h"
#include "shell/MainDlg.h"
#include "support/SmallFieldStage.h"
#include "support/TestSupport.h"
#include "window/Window.h"
#include "world/GamePlayerSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace testshell {

// The UI commands (id, argument) posted to the main dialog's window while fn
// runs, caught by a window of the test instead of run; the dialog base's
// notice of a window change (1785) and the chat line store's refresh after
// any line it took (1358) are left out.
template <class Fn> std::vector<std::pair<int, int>> CatchPosted(Fn&& fn) {
    std::vector<std::pair<int, int>> posted;
    HWND hWnd = plat::window::CreateWnd([&](HWND, UINT msg, WPARAM w, LPARAM l) {
        if (msg == WM_MAINCMD && w != 1785 && w != 1358)
            posted.emplace_back(static_cast<int>(w), static_cast<int>(l));
        return LRESULT{0};
    });
    HWND hBefore = g_hMainDlgWnd.load();
    g_hMainDlgWnd = hWnd;
    fn();
    while (plat::window::PumpMessages() > 0) {
    }
    g_hMainDlgWnd = hBefore;
    DestroyWindow(hWnd);
    return posted;
}

// The key a poster keeps a pair under for a command, as the bus carries it
// (-1 when the command was not posted).
inline int PostedPairKey(int nCmd, std::uint32_t first, std::uint32_t second) {
    for (const auto& [nPosted, nKey] :
         CatchPosted([&] { PostMainDlgCmdPair(nCmd, first, second); }))
        if (nPosted == nCmd)
            return nKey;
    return -1;
}

// A role the tests place; its mouse-hit flag is theirs to set.
class CTestRole : public CPlayer {
public:
    using CRole::m_nMouseHit;
};

class InGameDlg : public ::testing::Test {
protected:
    // bLayout: the windows take their places from the shipped layout file,
    // so that clicks land on their controls.
    InGameDlg(OBJID idHero, unsigned nClockStart, bool bLayout = false) : m_clock(nClockStart) {
        InstallGameHooks();
        // As a connection does: from then on the player roles see the hero
        // (its team included), whether or not a test ran before this one.
        g_objHero.Reset();
        // The hero's reset keeps the count of unanswered pings: pings left
        // from a test before would take this one back to the login screen.
        g_objHero.OnPingAnswer();
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        QueryDefaultBattle()->SetActive(false);
        if (bLayout)
            YvGuiMgrQuery()->LoadLayoutFile(
                (testsupport::RepoDir() / "data/ui/layout.ini").string());
        m_pDlg = std::make_unique<COrlentDlg>();
        EXPECT_TRUE(m_pDlg->Create(nullptr));
        m_pDlg->EnterGame();
        GameStateMachine().SetGameState(GAMESTATE_IN_GAME);
        testsupport::EnterSmallFieldStage();
        g_objHero.SetID(idHero);
        g_objHero.SetStatus(0, 0);
        g_objHero.SetPos(1, 1);
        g_objHero.SetSyncPos(1, 1);
        g_objChatMsgList.Clear();
    }
    ~InGameDlg() override {
        g_objPlayerSet.DelAllPlayer(FALSE);
        m_pDlg.reset();
        // The hero's reset keeps its booth and the booths it looks at; an
        // open booth would hold the next test's hero in place.
        g_objHero.GetBooth().Close();
        g_objHero.GetBoothView(0).Clear();
        g_objHero.GetBoothView(1).Clear();
        g_objHero.Reset();
        g_objHero.OnPingAnswer();
        g_objHero.SetPos(0, 0);
        g_objHero.SetID(0);
        g_objChatMsgList.Clear();
        QueryDefaultBattle()->SetActive(false);
        GameDataSetQuery()->Clear();
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        testsupport::LeaveSmallFieldStage();
        YvGuiMgrQuery()->ClearLayouts();
        RemoveGameHooks();
    }

    // A role of kind nKind on cell (4, 4), alone in the player set and under
    // the mouse wherever the mouse is.
    static CTestRole* HoverRole(OBJID id, int nKind) {
        g_objPlayerSet.DelAllPlayer(FALSE);
        auto* pRole = new CTestRole;
        EXPECT_TRUE(pRole->CreateAt(1001, 1, id, nullptr));
        pRole->SetRoleKind(nKind);
        pRole->SetPos(4, 4);
        pRole->SetSyncPos(4, 4);
        pRole->m_nMouseHit = 1;
        plat::roleview::SetHitBox(pRole->GetView(), -1000, -1000, 2000, 2000);
        EXPECT_TRUE(g_objPlayerSet.AddPlayer(pRole));
        g_objPlayerSet.Process();
        EXPECT_EQ(g_objPlayerSet.GetFocusRole(0), pRole);
        return pRole;
    }

    // Runs the command; the UI commands it posted, not run.
    std::vector<std::pair<int, int>> PostedBy(std::uint32_t nCmd, int nArg) {
        return CatchPosted([&] { m_pDlg->DispatchCommand(nCmd, nArg); });
    }

    testsupport::TempCwd m_cwd;
    testsupport::ManualClock m_clock;
    std::unique_ptr<COrlentDlg> m_pDlg;
};

} // namespace testshell
