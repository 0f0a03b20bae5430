#pragma once
// The hero's placement preview under the test's mouse, connected to the test
// peer in the game world: the role tests confirm placements, the handling
// tests start previews and delete roles from the server's side.
#include "RoleTestSupport.h"

#include "effect3d/IMy3DEffect.h"
#include "foundation/BaseFunc.h"
#include "foundation/GameStateLink.h"
#include "foundation/GlobalFunc.h"
#include "foundation/uicmd/UiCommand.h"
#include "network/Network.h"
#include "network/msg/MsgNpc.h"
#include "network/msg/MsgNpcInfo.h"
#include "peer/GamePeer.h"
#include "peer/PeerConnect.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "roleview/IRoleView.h"
#include "support/CommandWindow.h"
#include "support/TestRoleData.h"
#include "window/Window.h"
#include "world/GamePlayerSet.h"

#include <chrono>
#include <thread>
#include <utility>
#include <vector>

namespace roletest {

constexpr int kUiStarted = 1069;
constexpr int kUiFixed = 1070;
constexpr OBJID kItem = 777001;

class HeroPlacementTest : public RoleTest {
protected:
    HeroPlacementTest() {
        m_hWnd = testsupport::OpenCommandWindow(m_commands);
        g_objHero.SetPlacementItem(kItem);
        // Object type 5 (looks 50 to 59) plays "fountain": its lines, through
        // the role data file's reader (the demo places no object).
        EXPECT_EQ(testsupport::LoadTestRoleData("placement.txt"), 2);
        plat::effect3d::SetEffectDuration("fountain", 0);
    }
    ~HeroPlacementTest() override {
        g_objHero.ClearPlacementPreview();
        g_objHero.SetPlacementItem(0);
        g_objPlayerSet.DelAllPlayer(0);
        g_objNetwork.Destroy();
        g_objHero.SetNetworkGuard(false);
        testsupport::CloseCommandWindow(m_hWnd);
    }

    std::vector<std::pair<int, int>> Commands() {
        plat::window::PumpMessages();
        return std::exchange(m_commands, {});
    }

    void Connect() {
        RequestGameState(GAMESTATE_IN_GAME);
        g_objHero.SetNetworkGuard(true);
        peer::ConnectNetwork(m_peer);
    }

    // Puts the mouse on the screen point of a cell's centre.
    void MouseOnCell(int x, int y) {
        int sx = 0, sy = 0;
        Map()->CellToScreen(x, y, &sx, &sy);
        Map()->SetMousePos(sx, sy);
        SetMousePick(sx, sy, 0);
    }

    static CPlayer* Preview() { return g_objPlayerSet.GetPlayer(ID_PLACEMENT_PREVIEW, 0); }
    POINT ObjectCell() {
        POINT cell{-1, -1};
        Map()->GetMapRoleCell(ID_PLACEMENT_PREVIEW, &cell);
        return cell;
    }

    HWND m_hWnd = nullptr;
    std::vector<std::pair<int, int>> m_commands;
    peer::GamePeer m_peer;
};

} // namespace roletest
