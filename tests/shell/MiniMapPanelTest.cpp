// The mini-map panel in game: what a click on it does (walks the hero by
// the seek command, hands the see-through parts to the world), its views and
// buttons, the flags it shows and its calendar. The test map's picture is
// 400 x 200 with the hero on cell (6, 1) at its point (100, 70), so the
// panel's map window shows the picture from (19, 14).
#include "HoveredTip.h"
#include "InGameDlgFixture.h"

#include "effect3d/IMy3DEffect.h"
#include "feature/GameClock.h"
#include "gamemap/IGamemap.h"
#include "gfx/GfxRecorder.h"
#include "role/MiniMap.h"
#include "roledata/RoleData.h"
#include "support/TestRoleData.h"
#include "trace/Journal.h"
#include "ui/base/MainDlgLink.h"
#include "ui/main/DlgMiniMap.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using testshell::CatchPosted;

constexpr unsigned kMapId = 1000;

// Counts the clicks the panel hands to the world; everything else is the
// real main dialog's.
class CClickCounter : public IUiMainDlg {
public:
    explicit CClickCounter(IUiMainDlg* pReal) : m_pReal(pReal) {}
    IYvGuiMgr* GetGuiMgr() override { return m_pReal->GetGuiMgr(); }
    bool IsDragging() override { return m_pReal->IsDragging(); }
    int GetMouseMode() override { return m_pReal->GetMouseMode(); }
    void ResetMouseMode() override { m_pReal->ResetMouseMode(); }
    void DropOnTarget(int id) override { m_pReal->DropOnTarget(id); }
    void OnLButtonDown(unsigned, POINT) override { ++nDowns; }
    void OnLButtonUp(unsigned, POINT) override { ++nUps; }
    CMyYvDialog* GetOfficialsBoard() override { return m_pReal->GetOfficialsBoard(); }
    void CycleWorldMap() override { m_pReal->CycleWorldMap(); }
    int nDowns = 0;
    int nUps = 0;

private:
    IUiMainDlg* m_pReal;
};

class MiniMapPanel : public testshell::InGameDlg {
protected:
    MiniMapPanel() : InGameDlg(10000, 600000, true) {
        // The first reset lays the hero's team over the world the roles ask.
        g_objHero.Reset();
        g_objHero.SetID(10000);
        IGameDataSet* data = GameDataSetQuery();
        data->SetAni(MINIMAP_ANI, std::to_string(kMapId), {{400, 200}, {800, 400}});
        m_idMapBefore = QueryDefaultGamemap()->GetMapId();
        QueryDefaultGamemap()->SetMapId(static_cast<int>(kMapId));
        g_objHero.SetPos(6, 1);
        Panel().SetViewMode(MINIMAP_VIEW_NORMAL);
        Panel().Show(); // the mini-map learns the map it draws
    }
    ~MiniMapPanel() override {
        g_objHero.ClearTeam();
        g_objHero.GetMiniMap().ClearTarget();
        QueryDefaultGamemap()->SetMapId(m_idMapBefore);
        RoleDataExQuery()->Clear();
    }
    CDlgMiniMap& Panel() { return m_pDlg->m_dlgGameInterface.m_CDlgMiniMap; }
    // A left press or release at a point of the panel, through the GUI.
    void Mouse(UINT msg, int x, int y) {
        YvGuiMgrQuery()->DispatchMessage(msg, 0, testshell::PointIn(Panel(), x, y));
    }
    static void ClickOn(const CYvDialog& dlg, unsigned id) { testshell::ClickCentreOf(dlg, id); }

    int m_idMapBefore = 0;
};

TEST_F(MiniMapPanel, AReleaseOnTheMapWalksTheHeroThere) {
    ASSERT_TRUE(Panel().IsWindowVisible());
    struct Case {
        int x, y;
        int nView;
        int nTeam; // 0 alone, 1 leader, 2 follower
        bool bSeeks;
    };
    const Case cases[] = {
        {25, 86, MINIMAP_VIEW_NORMAL, 0, false}, // on the frame
        {26, 86, MINIMAP_VIEW_NORMAL, 0, true},
        {100, 60, MINIMAP_VIEW_ZOOMED, 0, true},
        {100, 60, MINIMAP_VIEW_NORMAL, 1, true},
        {100, 60, MINIMAP_VIEW_NORMAL, 2, false}, // the leader walks the team
        {100, 60, MINIMAP_VIEW_SIMPLE, 0, false}, // no map to click
    };
    const OBJID idHero = g_objHero.GetID();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " view " << c.nView);
        g_objHero.ClearTeam();
        if (c.nTeam != 0) {
            g_objHero.AddTeamMember(c.nTeam == 1 ? idHero : idHero + 1);
            g_objHero.AddTeamMember(c.nTeam == 1 ? idHero + 1 : idHero);
        }
        Panel().SetViewMode(c.nView);
        g_objHero.SetSeekDestination(7, 0, 0);
        const auto posted = CatchPosted([&] { Mouse(WM_LBUTTONUP, c.x, c.y); });
        EXPECT_EQ(posted == (std::vector<std::pair<int, int>>{{1117, 0}}), c.bSeeks);
        EXPECT_EQ(g_objHero.GetSeekPlace() == -1, c.bSeeks);
    }
}

TEST_F(MiniMapPanel, WithoutAMapPictureAClickSetsNoDestination) {
    GameDataSetQuery()->Clear();
    Panel().Show();
    g_objHero.SetSeekDestination(7, 0, 0);
    EXPECT_TRUE(CatchPosted([&] { Mouse(WM_LBUTTONUP, 100, 60); }).empty());
    EXPECT_EQ(g_objHero.GetSeekPlace(), 7);
}

// A picture the data set has not loaded yet (as the program's are, from
// their files) is loaded by the panel: it draws the map from its first frame
// on, before any other window asked for the picture.
TEST_F(MiniMapPanel, TheMapPictureShowsWithoutTheWorldMapOpenedFirst) {
    GameDataSetQuery()->Clear();
    m_cwd.Write(MINIMAP_ANI, "[" + std::to_string(kMapId) + "]\nFrame0=400,200\nFrame1=800,400\n");
    plat::ScopedRecording journal(true);
    plat::gfx::Reset();
    Panel().Show();
    const std::string frame = std::string(MINIMAP_ANI) + ":" + std::to_string(kMapId) + ":0";
    const auto pictures = plat::gfx::Calls(plat::gfx::DrawKind::Picture);
    EXPECT_TRUE(std::any_of(pictures.begin(), pictures.end(), [&](const plat::gfx::DrawCall& c) {
        return c.text == frame;
    })) << frame;
}

TEST_F(MiniMapPanel, TheSeeThroughPartsGoToTheWorld) {
    struct Case {
        int x, y;
        int nView;
        bool bPassed;
    };
    const Case cases[] = {
        {30, 149, MINIMAP_VIEW_NORMAL, true},   {30, 100, MINIMAP_VIEW_NORMAL, false},
        {10, 60, MINIMAP_VIEW_NORMAL, true},    {60, 145, MINIMAP_VIEW_NORMAL, true},
        {113, 149, MINIMAP_VIEW_NORMAL, false}, {30, 149, MINIMAP_VIEW_ZOOMED, false},
        {10, 60, MINIMAP_VIEW_ZOOMED, false},   {100, 22, MINIMAP_VIEW_SIMPLE, false},
        {100, 23, MINIMAP_VIEW_SIMPLE, true},
    };
    IUiMainDlg* pReal = UiMainDlg();
    ASSERT_NE(pReal, nullptr);
    CClickCounter counter(pReal);
    InstallUiMainDlg(&counter);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " view " << c.nView);
        Panel().SetViewMode(c.nView);
        counter.nDowns = 0;
        Mouse(WM_LBUTTONDOWN, c.x, c.y);
        EXPECT_EQ(counter.nDowns, c.bPassed ? 1 : 0);
    }
    // Over the simple view's search button the click stays with the button.
    Panel().SetViewMode(MINIMAP_VIEW_SIMPLE);
    counter.nDowns = 0;
    ClickOn(Panel(), MINIMAP_IDC_FIND_SIMPLE);
    EXPECT_EQ(counter.nDowns, 0);
    InstallUiMainDlg(pReal);
}

TEST_F(MiniMapPanel, TheViewButtonsAndTheWholeMapCycle) {
    CDlgMiniMap& panel = Panel();
    ClickOn(panel, MINIMAP_IDC_ZOOM);
    EXPECT_EQ(panel.GetViewMode(), MINIMAP_VIEW_ZOOMED);
    ClickOn(panel, MINIMAP_IDC_SIMPLE_IN);
    EXPECT_EQ(panel.GetViewMode(), MINIMAP_VIEW_SIMPLE);
    EXPECT_FALSE(panel.GetCtrl(MINIMAP_IDC_ZOOM)->IsWindowVisible());
    EXPECT_TRUE(panel.GetCtrl(MINIMAP_IDC_FIND_SIMPLE)->IsWindowVisible());
    panel.OnZoom(); // nothing in the simple view
    EXPECT_EQ(panel.GetViewMode(), MINIMAP_VIEW_SIMPLE);
    ClickOn(panel, MINIMAP_IDC_SIMPLE_OUT);
    EXPECT_EQ(panel.GetViewMode(), MINIMAP_VIEW_NORMAL) << "back to normal, not zoomed";
    EXPECT_TRUE(panel.GetCtrl(MINIMAP_IDC_ZOOM)->IsWindowVisible());

    CMyYvDialog* pWhole = m_pDlg->m_dlgGameInterface.GetWindow(328);
    ASSERT_NE(pWhole, nullptr);
    const struct {
        bool bShown;
        int nAlpha;
    } steps[] = {{true, 255}, {true, 170}, {false, 0}};
    for (const auto& s : steps) {
        ClickOn(panel, MINIMAP_IDC_FULL_VIEW);
        EXPECT_EQ(pWhole->IsWindowVisible(), s.bShown);
        EXPECT_EQ(m_pDlg->GetWorldMapAlpha(), s.nAlpha);
    }

    CMyYvDialog* pFind = m_pDlg->m_dlgGameInterface.GetWindow(329);
    ClickOn(panel, MINIMAP_IDC_FIND);
    EXPECT_TRUE(pFind->IsWindowVisible());
    ClickOn(panel, MINIMAP_IDC_FIND);
    EXPECT_FALSE(pFind->IsWindowVisible());

    // The view is kept with the character's settings.
    ClickOn(panel, MINIMAP_IDC_ZOOM);
    m_pDlg->SaveCharacterSettings();
    EXPECT_EQ(m_pDlg->GetCharacterSettings().Values().nRadarMode, MINIMAP_VIEW_ZOOMED);
}

// The whole map's second opening step lets the world show through it: the
// picture is drawn see-through and nothing opaque lies under it.
TEST_F(MiniMapPanel, TheSeeThroughWholeMapShowsTheWorldUnderIt) {
    CMyYvDialog* pWhole = m_pDlg->m_dlgGameInterface.GetWindow(328);
    ASSERT_NE(pWhole, nullptr);
    const std::string frame = std::string(MINIMAP_ANI) + ":" + std::to_string(kMapId) + ":0";
    plat::ScopedRecording journal(true);
    for (int nAlpha : {255, 170}) {
        SCOPED_TRACE(nAlpha);
        ClickOn(Panel(), MINIMAP_IDC_FULL_VIEW);
        ASSERT_TRUE(pWhole->IsWindowVisible());
        RECT rc{};
        pWhole->GetWindowRect(rc);
        plat::gfx::Reset();
        YvGuiMgrQuery()->Show();
        bool bMapDrawn = false;
        for (const plat::gfx::DrawCall& c : plat::gfx::Journal()) {
            if (c.kind == plat::gfx::DrawKind::Picture && c.text == frame && c.x1 == rc.left &&
                c.y1 == rc.top) {
                bMapDrawn = true;
                EXPECT_EQ(c.a, nAlpha);
            }
            EXPECT_FALSE(c.kind == plat::gfx::DrawKind::Block && c.x1 <= rc.left &&
                         c.y1 <= rc.top && c.x2 >= rc.right && c.y2 >= rc.bottom)
                << "an opaque block under the map";
        }
        EXPECT_TRUE(bMapDrawn);
    }
}

// The simple view is the panel's top edge: below it, where the clicks go to
// the world, nothing opaque covers the world; the other views keep their
// whole panel.
TEST_F(MiniMapPanel, TheSimpleViewCoversOnlyItsTopEdge) {
    plat::ScopedRecording journal(true);
    RECT rc{};
    Panel().GetWindowRect(rc);
    const auto coveredBelowEdge = [&rc] {
        for (const plat::gfx::DrawCall& c : plat::gfx::Journal())
            if (c.kind == plat::gfx::DrawKind::Block && c.x1 <= rc.left + 30 &&
                c.x2 >= rc.right - 30 && c.y1 <= rc.top + 60 && c.y2 >= rc.top + 60)
                return true;
        return false;
    };
    for (int nView : {MINIMAP_VIEW_SIMPLE, MINIMAP_VIEW_NORMAL}) {
        SCOPED_TRACE(nView);
        Panel().SetViewMode(nView);
        plat::gfx::Reset();
        YvGuiMgrQuery()->Show();
        EXPECT_EQ(coveredBelowEdge(), nView != MINIMAP_VIEW_SIMPLE);
    }
    Panel().SetViewMode(MINIMAP_VIEW_SIMPLE);
    plat::gfx::Reset();
    YvGuiMgrQuery()->Show();
    bool bEdge = false;
    for (const plat::gfx::DrawCall& c : plat::gfx::Journal())
        bEdge = bEdge || (c.kind == plat::gfx::DrawKind::Block && c.x1 == rc.left &&
                          c.y1 == rc.top && c.x2 == rc.right && c.y2 == rc.top + 23);
    EXPECT_TRUE(bEdge) << "the edge stands on its own panel";
}

TEST_F(MiniMapPanel, TheViewButtonsTipTheirActionsInWhite) {
    plat::ScopedRecording journal(true);
    const struct {
        int view;
        unsigned button;
        std::uint32_t text;
    } cases[] = {
        {MINIMAP_VIEW_NORMAL, MINIMAP_IDC_SIMPLE_IN, 201240},
        {MINIMAP_VIEW_SIMPLE, MINIMAP_IDC_SIMPLE_OUT, 201241},
        {MINIMAP_VIEW_NORMAL, MINIMAP_IDC_FULL_VIEW, 201242},
        {MINIMAP_VIEW_ZOOMED, MINIMAP_IDC_ZOOM, 201243},
    };
    for (const auto& c : cases) {
        Panel().SetViewMode(c.view);
        const auto drawn = testshell::HoveredTip(*Panel().GetCtrl(c.button));
        ASSERT_EQ(drawn.size(), 1u) << c.button;
        EXPECT_EQ(drawn[0].text, GameDataSetQuery()->GetStr(c.text));
        EXPECT_EQ(drawn[0].colour, 0xffffffu);
    }
}

TEST_F(MiniMapPanel, TheFlagsFollowTheWalk) {
    CDlgMiniMap& panel = Panel();
    CMiniMap& miniMap = g_objHero.GetMiniMap();
    miniMap.SetTarget(7, 2);
    panel.Show();
    EXPECT_TRUE(panel.IsFlagShown(true));
    EXPECT_FALSE(panel.IsFlagShown(false)) << "no reached flag before the first arrival";
    miniMap.ClearTarget(); // the run arrived
    m_pDlg->DispatchCommand(4023, 0);
    panel.Show();
    EXPECT_FALSE(panel.IsFlagShown(true));
    EXPECT_TRUE(panel.IsFlagShown(false));
}

TEST_F(MiniMapPanel, AMapFighterGetsALoopingMarkWhenTheRoleDataNamesOne) {
    // Look 4601's mark: its line, through the role data file's reader.
    ASSERT_EQ(testsupport::LoadTestRoleData("mapmarks.txt"), 1);
    plat::effect3d::SetEffectDuration("boss", 2000);
    m_pDlg->DispatchCommand(1825, 4601);
    m_pDlg->DispatchCommand(1825, 4602); // no record: no mark
    EXPECT_EQ(Panel().GetRoleMarkAmount(), 1u);
    // The mark loops: it outlives one play of its effect.
    m_clock.Advance(2500);
    Panel().Show();
    EXPECT_EQ(Panel().GetRoleMarkAmount(), 1u);
    // Without an effect object nothing is added.
    plat::effect3d::SetCreateAvailable(false);
    m_pDlg->DispatchCommand(1825, 4601);
    plat::effect3d::SetCreateAvailable(true);
    EXPECT_EQ(Panel().GetRoleMarkAmount(), 1u);
}

// A fighter's mark plays over that fighter in the panel's map window, where
// the panel marks roles; with the fighter gone, or the map not shown (the
// simple view), it waits unseen rather than in the screen's corner.
TEST_F(MiniMapPanel, AFighterMarkPlaysOverItsFighterOnTheMap) {
    constexpr OBJID kFighter = 600001;
    constexpr int kLook = 4601;
    ASSERT_EQ(testsupport::LoadTestRoleData("mapmarks.txt"), 1); // look 4601: "boss"
    // As the map fighter record makes it: a marked role with the look.
    auto* pFighter = new testshell::CTestRole;
    ASSERT_TRUE(pFighter->CreateAt(kLook, 13, kFighter, nullptr));
    pFighter->SetRoleKind(204);
    pFighter->SetMarkerValue(5);
    pFighter->SetPos(7, 2);
    pFighter->SetSyncPos(7, 2);
    ASSERT_TRUE(g_objPlayerSet.AddPlayer(pFighter));
    m_pDlg->DispatchCommand(1825, kLook);
    ASSERT_EQ(Panel().GetRoleMarkAmount(), 1u);

    plat::ScopedRecording journal(true);
    auto markDraws = [this] {
        plat::gfx::Reset();
        Panel().Show();
        std::vector<POINT> at;
        for (const plat::effect3d::EffectDraw& d : plat::effect3d::Draws())
            if (d.name == "boss")
                at.push_back(POINT{d.x, d.y});
        return at;
    };
    POINT expected{0, 0};
    g_objHero.GetMiniMap().GetRoleWindowPos(&expected, kFighter);
    const std::vector<POINT> shown = markDraws();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].x, expected.x);
    EXPECT_EQ(shown[0].y, expected.y);
    RECT rc{};
    Panel().GetWindowRect(rc);
    EXPECT_TRUE(CMiniMap::IsInWindow(POINT{shown[0].x - rc.left, shown[0].y - rc.top}));

    Panel().SetViewMode(MINIMAP_VIEW_SIMPLE);
    EXPECT_TRUE(markDraws().empty()) << "no map shown";
    Panel().SetViewMode(MINIMAP_VIEW_NORMAL);
    g_objPlayerSet.DelPlayer(kFighter, 1);
    EXPECT_TRUE(markDraws().empty()) << "the fighter left the view";
    EXPECT_EQ(Panel().GetRoleMarkAmount(), 1u) << "the mark waits for its fighter";
}

TEST_F(MiniMapPanel, TheCalendarNamesTheDayAndTheTime) {
    IGameDataSet* data = GameDataSetQuery();
    data->SetStr(MINIMAP_TEXT_FIRST_DAY, "First day");
    data->SetStr(MINIMAP_TEXT_DAY, "Day %d");
    data->SetStr(MINIMAP_TEXT_TIME, "Time %s");
    const struct {
        int nDay;
        int nIndex;
    } days[] = {{60, 60}, {61, 1}, {62, 2}, {1, 1}};
    for (const auto& d : days)
        EXPECT_EQ(CDlgMiniMap::CalendarDayIndex(d.nDay), d.nIndex) << d.nDay;

    const std::uint8_t first[4] = {1, 0, 0, 0};
    g_objHero.GetGameClock().Set(first, 0, 0, 0, timeGetTime());
    m_clock.Advance(3 * 300000 + 299999); // t = 3: 15 minutes
    Panel().Show();
    EXPECT_EQ(Panel().GetTimeText(), "First day\nTime 00:15");
    const std::uint8_t later[4] = {62, 0, 0, 0};
    g_objHero.GetGameClock().Set(later, 0, 0, 0, timeGetTime());
    m_clock.Advance(257 * 300000); // t mod 256 = 1
    Panel().Show();
    EXPECT_EQ(Panel().GetTimeText(), "Day 62\nTime 00:05");
    g_objHero.GetGameClock().Reset();
}

} // namespace
