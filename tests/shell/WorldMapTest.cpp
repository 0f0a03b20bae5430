// The whole-map window: it opens centred and sized to the map's picture, a
// release on it walks the hero to that cell, a press on a searched place's
// mark removes the mark, and the cell under the cursor is read out beside
// it. The test map's picture is 400 x 200 with the hero's cell (6, 1) at its
// point (260, 80).
#include "InGameDlgFixture.h"

#include "dataset/GameDataSet.h"
#include "gamemap/IGamemap.h"
#include "gfx/CMyBitmap.h"
#include "gfx/GfxRecorder.h"
#include "role/Hero.h"
#include "role/MiniMap.h"
#include "trace/Journal.h"
#include "ui/main/DlgMipMap.h"

#include <algorithm>
#include <vector>

namespace {

using testshell::CatchPosted;

constexpr unsigned kMapId = 1000;

class WorldMap : public testshell::InGameDlg {
protected:
    WorldMap() : InGameDlg(10000, 600000, true) {
        g_objHero.Reset();
        g_objHero.SetID(10000);
        GameDataSetQuery()->SetAni(MINIMAP_ANI, std::to_string(kMapId), {{400, 200}, {800, 400}});
        m_idMapBefore = QueryDefaultGamemap()->GetMapId();
        QueryDefaultGamemap()->SetMapId(static_cast<int>(kMapId));
        g_objHero.SetPos(6, 1);
    }
    ~WorldMap() override {
        g_objHero.ClearTeam();
        g_objHero.GetMiniMap().ClearTarget();
        g_objHero.GetMiniMap().DelMark(MINIMAP_MARK_ANY);
        YvGuiMgrQuery()->SetCursorPos(POINT{0, 0});
        QueryDefaultGamemap()->SetMapId(m_idMapBefore);
    }
    CDlgMipMap& Map() { return m_pDlg->m_dlgGameInterface.m_CDlgMipMap; }
    // A left press or release at a point of the window, through the GUI.
    void Mouse(UINT msg, int x, int y) {
        YvGuiMgrQuery()->DispatchMessage(msg, 0, testshell::PointIn(Map(), x, y));
    }

    int m_idMapBefore = 0;
};

TEST_F(WorldMap, OpensCentredOnTheMapsPictureAndClosesOnAMapChange) {
    // Command 76 (the place search's) opens it.
    m_pDlg->DispatchCommand(76, 0);
    ASSERT_TRUE(Map().IsWindowVisible());
    RECT rc{};
    Map().GetWindowRect(rc);
    EXPECT_EQ(rc.left, (CMyBitmap::GetScreenWidth() - 400) / 2);
    EXPECT_EQ(rc.top, (CMyBitmap::GetScreenHeight() - 200) / 2);
    EXPECT_EQ(rc.right - rc.left, 400);
    EXPECT_EQ(rc.bottom - rc.top, 200);
    m_pDlg->DispatchCommand(1124, 0);
    EXPECT_FALSE(Map().IsWindowVisible());

    // A map without its picture, or without an id, keeps it closed.
    QueryDefaultGamemap()->SetMapId(static_cast<int>(kMapId + 1));
    EXPECT_FALSE(Map().Open());
    EXPECT_FALSE(Map().IsWindowVisible());
    QueryDefaultGamemap()->SetMapId(0);
    EXPECT_FALSE(Map().Open());
    EXPECT_FALSE(Map().IsWindowVisible());
}

TEST_F(WorldMap, AReleaseWalksTheHeroUnlessItFollowsALeader) {
    ASSERT_TRUE(Map().Open());
    const OBJID idHero = g_objHero.GetID();
    const struct {
        int x, y;
        int nTeam; // 0 alone, 1 leader, 2 follower
        bool bSeeks;
    } cases[] = {
        {260, 80, 0, true}, {260, 80, 1, true}, {260, 80, 2, false}, // the leader walks the team
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "team " << c.nTeam);
        g_objHero.ClearTeam();
        if (c.nTeam != 0) {
            g_objHero.AddTeamMember(c.nTeam == 1 ? idHero : idHero + 1);
            g_objHero.AddTeamMember(c.nTeam == 1 ? idHero + 1 : idHero);
        }
        g_objHero.SetSeekDestination(7, 0, 0);
        const auto posted = CatchPosted([&] { Mouse(WM_LBUTTONUP, c.x, c.y); });
        EXPECT_EQ(posted == (std::vector<std::pair<int, int>>{{1117, 0}}), c.bSeeks);
        EXPECT_EQ(g_objHero.GetSeekPlace() == -1, c.bSeeks);
        if (c.bSeeks) {
            EXPECT_EQ(g_objHero.GetSeekCell().x, 6);
            EXPECT_EQ(g_objHero.GetSeekCell().y, 1);
        }
    }
    // Without the map's picture no destination is set.
    GameDataSetQuery()->Clear();
    g_objHero.ClearTeam();
    g_objHero.SetSeekDestination(7, 0, 0);
    EXPECT_TRUE(CatchPosted([&] { Mouse(WM_LBUTTONUP, 260, 80); }).empty());
    EXPECT_EQ(g_objHero.GetSeekPlace(), 7);
}

TEST_F(WorldMap, APressRemovesOnlyASearchedPlacesMark) {
    ASSERT_TRUE(Map().Open());
    CMiniMap& miniMap = g_objHero.GetMiniMap();
    Map().Show(); // the mini-map learns the map it draws
    miniMap.AddMark(MINIMAP_MARK_BLINK, kMapId, POINT{6, 1}, "", "findpos");
    miniMap.AddMark(MINIMAP_MARK_STEADY, kMapId, POINT{6, 1}, "", "other");
    ASSERT_EQ(miniMap.GetMarkAmount(), 2);
    Mouse(WM_LBUTTONDOWN, 300, 150); // away from both
    EXPECT_EQ(miniMap.GetMarkAmount(), 2);
    Mouse(WM_LBUTTONDOWN, 261, 81);
    ASSERT_EQ(miniMap.GetMarkAmount(), 1);
    EXPECT_EQ(miniMap.GetMark(0)->nType, MINIMAP_MARK_STEADY);
    Mouse(WM_LBUTTONDOWN, 261, 81);
    EXPECT_EQ(miniMap.GetMarkAmount(), 1) << "a steady mark stays";
}

TEST_F(WorldMap, TheCellUnderTheCursorIsReadOutOnIt) {
    ASSERT_TRUE(Map().Open());
    RECT rc{};
    Map().GetWindowRect(rc);
    CMyYvStatic& cell = Map().CellText();
    YvGuiMgrQuery()->SetCursorPos(POINT{rc.left + 260, rc.top + 80});
    Map().Show();
    EXPECT_TRUE(cell.IsWindowVisible());
    EXPECT_EQ(cell.GetWindowText(), "006, 001");
    RECT at{};
    cell.GetWindowRect(at);
    EXPECT_EQ(at.left, rc.left + 260);
    EXPECT_EQ(at.bottom, rc.top + 80) << "its bottom-left corner on the cursor";
    // Off the window nothing is read out.
    YvGuiMgrQuery()->SetCursorPos(POINT{rc.left - 5, rc.top + 80});
    Map().Show();
    EXPECT_FALSE(cell.IsWindowVisible());
}

TEST_F(WorldMap, TheFlagsFollowTheWalkWhileItShows) {
    CMiniMap& miniMap = g_objHero.GetMiniMap();
    m_pDlg->DispatchCommand(4023, 0); // closed: no restart is kept
    EXPECT_FALSE(Map().IsDestFlagRestartDue());
    ASSERT_TRUE(Map().Open());
    miniMap.SetTarget(7, 2);
    Map().Show();
    EXPECT_TRUE(Map().IsFlagShown(true));
    EXPECT_FALSE(Map().IsFlagShown(false));
    miniMap.ClearTarget(); // the run arrived
    m_pDlg->DispatchCommand(4023, 0);
    Map().Show();
    EXPECT_FALSE(Map().IsFlagShown(true));
    EXPECT_TRUE(Map().IsFlagShown(false));
    // Hiding clears the reached flag.
    Map().ShowDialog(0);
    EXPECT_FALSE(Map().IsFlagShown(false));
}

TEST_F(WorldMap, TheFlagsStandOnTheMapWhereTheWalkGoes) {
    // The target's point of the picture: cell (6, 1) is at (260, 80), and
    // cell (7, 2) one cell further down, half a cell's diagonal apart.
    const plat::ScopedRecording recording{true};
    ASSERT_TRUE(Map().Open());
    RECT rc{};
    Map().GetWindowRect(rc);
    CMiniMap& miniMap = g_objHero.GetMiniMap();
    miniMap.SetTarget(6, 1);
    plat::gfx::Reset();
    Map().Show();
    const auto flagAt = [](const std::string& name) {
        for (const auto& call : plat::gfx::Calls(plat::gfx::DrawKind::Effect))
            if (call.text == name)
                return POINT{call.x1, call.y1};
        return POINT{-1, -1};
    };
    const POINT pending = flagAt("flag_min_beat");
    EXPECT_EQ(pending.x, rc.left + 260) << "on the window's picture, not on the ground";
    EXPECT_EQ(pending.y, rc.top + 80);
    // Arrived: the reached flag stands there, also once the team's leader
    // has told the team that the run ended.
    miniMap.ClearTarget();
    m_pDlg->DispatchCommand(4023, 0);
    g_objHero.SetTeamDestination(0, 0);
    plat::gfx::Reset();
    Map().Show();
    const POINT reached = flagAt("flag_min");
    EXPECT_EQ(reached.x, rc.left + 260);
    EXPECT_EQ(reached.y, rc.top + 80);
}

// What the player sees of the map: its picture at the opacity its button
// chose, over the world and the windows open before it, so the place the
// search marked is seen; a window that opens later comes over it.
TEST_F(WorldMap, ShowsAboveWhatWasOpenBeforeAtAnOpacityItWasGiven) {
    const plat::ScopedRecording recording{true};
    CMyYvDialog* pOffer = m_pDlg->m_dlgGameInterface.GetWindow(IDD_CDlgPetAutoAppoint);
    ASSERT_NE(pOffer, nullptr);
    const auto mapAlpha = [&] {
        plat::gfx::Reset();
        YvGuiMgrQuery()->Show();
        RECT rc{};
        Map().GetWindowRect(rc);
        int nAlpha = -1;
        for (const auto& call : plat::gfx::Calls(plat::gfx::DrawKind::Picture))
            if (call.x1 == rc.left && call.y1 == rc.top)
                nAlpha = call.a;
        return nAlpha;
    };
    const auto order = [] {
        const auto& all = YvGuiMgrQuery()->GetDialogs();
        return std::vector<CYvDialog*>(all.begin(), all.end());
    };
    const auto above = [&](const CYvDialog* pUp, const CYvDialog* pDown) {
        const auto all = order();
        return std::find(all.begin(), all.end(), pUp) > std::find(all.begin(), all.end(), pDown);
    };
    // The place search opens a map its button never opened: it shows whole.
    pOffer->ShowDialog(5);
    m_pDlg->DispatchCommand(76, 0);
    ASSERT_TRUE(Map().IsWindowVisible());
    EXPECT_EQ(mapAlpha(), 255);
    EXPECT_TRUE(above(&Map(), pOffer)) << "opened last, it is the top window";
    // The button's second press makes it see-through; the search keeps the
    // opacity the button chose.
    m_pDlg->CycleWorldMap();
    EXPECT_EQ(mapAlpha(), 170);
    Map().ShowDialog(0);
    m_pDlg->DispatchCommand(76, 0);
    EXPECT_EQ(mapAlpha(), 170);
    // A window opening after it stands over it.
    pOffer->ShowDialog(0);
    pOffer->ShowDialog(5);
    EXPECT_TRUE(above(pOffer, &Map()));
    pOffer->ShowDialog(0);
}

} // namespace
