/*
 * These tests check which role the mouse points at. One half asks a single role whether it has the
 * focus, and looks at the arguments its hit test hands to the role view, read from the view's
 * journal. The other half feeds pairs of roles to ChooseFocusRole, which keeps a running best
 * while candidates come one by one. Mouse position, map origin and zoom are shared state, so each
 * check sets what it depends on before it asks.
 */
#include "RoleTestSupport.h"

#include <functional>

namespace {

using namespace roletest;
using plat::roleview::ViewOp;

class FocusTest : public RoleTest {
protected:
    // A role on cell (2, 2), world (256, 80), whose body covers the screen
    // box (250, 60)-(262, 90) with the mouse on it in pick state 1.
    void Place(CTestRole& role, OBJID id = 400100) {
        // The role must exist before the hit box is set, because the box belongs to its view.
        ASSERT_TRUE(role.CreateAt(1001, 1, id, nullptr));
        role.SetPos(2, 2);
        role.m_nMouseHit = 1;
        plat::roleview::SetHitBox(role.GetView(), 250, 60, 262, 90);
    }
};

TEST_F(FocusTest, MouseFocusNeedsAVisibleSelectableRoleUnderTheMouse) {
    // Each case spoils one condition of an otherwise focused role, so a wrong answer points to
    // that condition. A filter of 0 accepts each pick state that is not negative; another value
    // must equal the state.
    struct Case {
        const char* what;
        std::function<void(CTestRole&)> change;
        int filter;
        bool focus;
    } cases[] = {
        {"mouse on the body", [](CTestRole&) {}, 0, true},
        {"filter equal to the state", [](CTestRole&) {}, 1, true},
        {"filter other than the state", [](CTestRole&) {}, 2, false},
        {"negative pick state", [](CTestRole&) { SetMousePick(256, 80, -1); }, 0, false},
        {"mouse beside the body", [](CTestRole&) { SetMousePick(300, 80, 1); }, 0, false},
        {"no hit while drawn", [](CTestRole& r) { r.m_nMouseHit = 0; }, 0, false},
        {"hidden", [](CTestRole& r) { r.SetStatus(ROLESTATUS_HIDDEN, 0); }, 0, false},
        {"hidden hero",
         [](CTestRole& r) {
             // The same hidden status as in the case above, but the hero keeps its focus.
             r.SetStatus(ROLESTATUS_HIDDEN, 0);
             r.isHero = true;
         },
         0, true},
        {"carried", [](CTestRole& r) { r.m_bCarried = 1; }, 0, false},
        {"seated on a carrier", [](CTestRole& r) { r.m_idBoundRole = 1000001; }, 0, false},
        {"not selectable", [](CTestRole& r) { r.SetSelectable(0); }, 0, false},
        {"map role", [](CTestRole& r) { r.m_nViewKind = 9; }, 0, false},
        {"no view", [](CTestRole& r) { r.ReleaseView(); }, 0, false},
        {"lifted above the mouse", [](CTestRole& r) { r.m_Info.nLift = 20; }, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Mouse and role are set up anew for each case, since a case may move the mouse or drop
        // the view. In the lift case the pick point becomes 80 + 20 = 100, below the box that ends
        // at 90.
        SetMousePick(256, 80, 1);
        CTestRole role;
        Place(role);
        c.change(role);
        EXPECT_EQ(role.IsMouseFocus(c.filter), c.focus);
    }
}

TEST_F(FocusTest, HitTestGetsTheZoomedPickPointLiftAndViewOrigin) {
    CTestRole role;
    Place(role);
    const POINT origin{10, 20};
    Map()->SetViewOrigin(&origin);
    // The world position (256, 80) less the origin (10, 20) gives the screen position.
    role.SetPos(2, 2); // screen (246, 60)
    role.m_Info.nLift = 5;
    SetMousePick(400, 300, 0); // the screen centre is not moved by the zoom
    Map()->SetViewScale(200);
    // Clearing the journal here leaves exactly one hit test to look at.
    plat::roleview::ClearJournal();
    role.IsMouseFocus(0);
    auto hits = plat::roleview::Calls(ViewOf(role), ViewOp::HitTest);
    ASSERT_EQ(hits.size(), 1u);
    // The arguments are the pick point and the view origin. At the centre the zoom changes
    // nothing; the lift of 5 is added to y, 300 + 5 = 305.
    EXPECT_EQ(hits[0].ints, (std::vector<std::int64_t>{400, 305, 10, 20}));

    SetMousePick(500, 400, 0); // 100 right and down of the centre, at zoom 200: 50
    plat::roleview::ClearJournal();
    role.IsMouseFocus(0);
    hits = plat::roleview::Calls(ViewOf(role), ViewOp::HitTest);
    ASSERT_EQ(hits.size(), 1u);
    // The distance from the centre is halved by the zoom of 200: 400 + 50 = 450, and 300 + 50 + 5
    // = 355 with the lift.
    EXPECT_EQ(hits[0].ints, (std::vector<std::int64_t>{450, 355, 10, 20}));
}

TEST_F(FocusTest, RoleKindFourteenIsHitTestedInCells) {
    CTestRole role;
    Place(role);
    role.SetRoleKind(14);
    // Cell (3, 2) lies at world (288, 96).
    SetMousePick(288, 96, 0);
    plat::roleview::ClearJournal();
    role.IsMouseFocus(0);
    auto hits = plat::roleview::Calls(ViewOf(role), ViewOp::HitTest);
    ASSERT_EQ(hits.size(), 1u);
    // For this kind the view gets the cell under the mouse, (3, 2), followed by the role's own
    // cell, (2, 2), instead of pixels.
    EXPECT_EQ(hits[0].ints, (std::vector<std::int64_t>{3, 2, 2, 2}));
}

TEST_F(FocusTest, RoleOutsideTheScreenHasNoFocus) {
    CTestRole role;
    Place(role);
    // Cell (2, 2) lies 1.5 cells left of the screen: within the selection
    // margin of 2 but off the screen itself.
    const POINT origin{256 + 96, 0};
    Map()->SetViewOrigin(&origin);
    ASSERT_TRUE(role.CanBeSelected());
    SetMousePick(0, 80, 0);
    // The box covers the mouse wherever it is, so only the screen check can refuse the focus.
    plat::roleview::SetHitBox(role.GetView(), -1000, -1000, 1000, 1000);
    EXPECT_FALSE(role.IsMouseFocus(0));
}

TEST_F(FocusTest, NearerRoleWinsTiesGoToTheLaterAndNonPlayersBeatPlayers) {
    // Nearer to the viewer means a larger x + y of the cell. The sums are 10 for npcNear, 3 for
    // npcFar, 10 for npcTie, 0 for player and 18 for playerNear.
    CTestRole npcNear, npcFar, npcTie, player, playerNear;
    npcNear.m_Info.id = 400001;
    npcNear.m_Info.SetCell(5, 5);
    npcFar.m_Info.id = 400002;
    npcFar.m_Info.SetCell(1, 2);
    npcTie.m_Info.id = 400003;
    npcTie.m_Info.SetCell(6, 4);
    player.m_Info.id = 1000001;
    player.m_Info.SetCell(0, 0);
    playerNear.m_Info.id = 1000002;
    playerNear.m_Info.SetCell(9, 9);
    // The companion id lies above the player range but belongs to the
    // non-player roles.
    CTestRole companion;
    companion.m_Info.id = ID_COMPANION;
    companion.m_Info.SetCell(1, 1);

    struct Case {
        const char* what;
        CRole* focus;
        CRole* candidate;
        CRole* chosen;
    } cases[] = {
        {"first candidate", nullptr, &npcFar, &npcFar},
        {"no candidate", &npcFar, nullptr, &npcFar},
        {"nearer candidate", &npcFar, &npcNear, &npcNear},
        {"farther candidate", &npcNear, &npcFar, &npcNear},
        {"tie: the later wins", &npcNear, &npcTie, &npcTie},
        {"non-player beats a nearer player", &playerNear, &npcFar, &npcFar},
        {"nearer player beats a non-player met first", &npcFar, &playerNear, &playerNear},
        {"player against player: nearer", &player, &playerNear, &playerNear},
        {"player against player: farther", &playerNear, &player, &playerNear},
        {"a companion id beats a nearer player", &playerNear, &companion, &companion},
        {"a nearer player beats a companion id met first", &companion, &playerNear, &playerNear},
    };
    // The rule is not symmetric. A non-player candidate displaces a player at any distance, but a
    // non-player already in focus loses to a nearer player. The result therefore depends on the
    // order in which the roles are offered.
    for (const auto& c : cases)
        EXPECT_EQ(ChooseFocusRole(c.focus, c.candidate), c.chosen) << c.what;
}

} // namespace
