/*
 * Checks the basic role through a test subclass: id ranges, construction and reset, the life of
 * its view, positions, directions, status words, names and selection. Part setters store their
 * value in m_Info and also hand it to the view when there is one and no transform is active, so
 * the tests compare both sides. A role starts without a view; Create or CreateAt makes it, and
 * Reset or the destructor releases it. Counts of live views and effect sets show whether outside
 * objects are given back.
 */
#include "RoleTestSupport.h"

#include "time/TimeSource.h"

#include <climits>

namespace {

using namespace roletest;
using plat::roleview::ViewOp;

// Tries the first and last id of each range and the ids next to them. The round numbers between
// ranges have no kind: 400000 gives 0 and 400001 gives 1. Kind 6 is different, as it starts at
// 1000000 itself and has no upper end.
TEST(RoleIds, KindByIdAtEveryRangeBound) {
    struct Case {
        OBJID id;
        int kind;
    } cases[] = {
        {0, 0},
        {1, 3},
        {99999, 3},
        {100000, 0},
        {100001, 4},
        {199999, 4},
        {200000, 0},
        {399999, 0},
        {400000, 0},
        {400001, 1},
        {499999, 1},
        {500000, 0},
        {500001, 2},
        {599999, 2},
        {600000, 0},
        {700000, 0},
        {700001, 5},
        {799999, 5},
        {800000, 0},
        {999999, 0},
        {1000000, 6},
        {ID_PLACEMENT_PREVIEW, 6},
        {ID_COMPANION, 6},
        {0xFFFFFFFFu, 6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetRoleKindById(c.id), c.kind) << "id " << c.id;
    EXPECT_FALSE(IsPlayerId(999999));
    EXPECT_TRUE(IsPlayerId(1000000));
}

TEST_F(RoleTest, ConstructionResetsToAStandingSelectableRole) {
    CTestRole role;
    EXPECT_EQ(role.GetCommand().iType, _COMMAND_STAND);
    EXPECT_EQ(role.GetCommand().iStatus, 0);
    EXPECT_EQ(role.m_Info.nBaseSize, 1);
    EXPECT_EQ(role.m_Info.nScale, 100);
    EXPECT_EQ(role.m_bSelectable, 1);
    EXPECT_EQ(role.m_nLastSpecial, -1);
    EXPECT_EQ(role.m_Info.dwLastCommand, 200000u - 3000u);
    EXPECT_NE(role.m_Info.pPath, nullptr);
    // The path and the effect sets exist from construction on; the view has to wait for Create.
    EXPECT_EQ(role.GetView(), nullptr);
    EXPECT_NE(role.m_pEffect, nullptr);
    EXPECT_NE(role.m_pGroundEffect, nullptr);
    EXPECT_NE(role.m_pInfoEffect, nullptr);
    // Counted on top of the sets that were already held elsewhere: each role adds three, one for
    // each pointer checked above.
    EXPECT_EQ(plat::effect3d::LiveSets(), m_nHeldSets + 3);
    EXPECT_EQ(role.GetObjType(), 0);
    EXPECT_EQ(role.GetColor(), 0u);
}

TEST_F(RoleTest, ResetKeepsOwnerMountOverrideAndLastCommandAndRenewsOutsideObjects) {
    CTestRole role;
    ASSERT_TRUE(role.CreateAt(1001, 1, 1000123, nullptr));
    role.SetName("Alban");
    // The owner, the mount override and the last command have to survive Reset. The id and the
    // name above, and the state set further down, go back to their defaults.
    role.m_Info.idOwner = 1000777;
    role.SetMountOverride(5);
    role.m_Info.dwLastCommand = 12345;
    role.SetDir(3);
    role.SetPos(4, 5);
    role.SetStatus(0x20, 0);
    role.m_Info.nLift = 40;
    role.PlayAction(401, -1, 0, 0);
    role.Reset();
    EXPECT_EQ(role.GetID(), 0u);
    EXPECT_STREQ(role.GetName(), "");
    EXPECT_EQ(role.GetDir(), 0);
    // Started at -1, so a getter that writes nothing cannot pass as a position of 0.
    int x = -1, y = -1;
    role.GetCellPosXY(&x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(role.GetStatus(0), 0u);
    EXPECT_EQ(role.m_Info.nLift, 0);
    EXPECT_EQ(role.GetCommandType(), _COMMAND_STAND);
    EXPECT_EQ(role.m_Info.idOwner, 1000777u);
    EXPECT_EQ(role.m_Info.nMountOverride, 5);
    EXPECT_EQ(role.m_Info.dwLastCommand, 12345u);
    EXPECT_EQ(role.GetView(), nullptr) << "the view is released";
    EXPECT_EQ(plat::roleview::LiveViews(), 0);
    EXPECT_EQ(plat::effect3d::LiveSets(), m_nHeldSets + 3) << "three fresh effect sets, the old ones released";
}

TEST_F(RoleTest, CreateMakesTheViewAndShowsTheLook) {
    struct Case {
        int look, kind, madeKind;
    } cases[] = {{10123, 4, 10}, {9999, 4, 4}, {10123, 2, 2}, {20001, 4, 10}};
    // Kind 4 turns into view kind 10 for the looks 10123 and 20001 but not for 9999, and kind 2
    // stays as it is with look 10123. The change needs both the kind and a high look.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.look);
        CTestRole role;
        ASSERT_TRUE(role.Create(c.look, c.kind));
        EXPECT_EQ(plat::roleview::KindOf(role.GetView()), c.madeKind);
        // Reports the kind that was really made, not the one asked for.
        EXPECT_EQ(role.GetViewKind(), c.madeKind);
        EXPECT_EQ(role.GetView()->GetVariable(0), c.look);
    }
    // A second Create replaces the view without leaking the first.
    CTestRole role;
    ASSERT_TRUE(role.Create(1, 1));
    ASSERT_TRUE(role.Create(2, 1));
    EXPECT_EQ(plat::roleview::LiveViews(), 1);
}

TEST_F(RoleTest, WithoutAViewTheRoleIsNeitherDrawnNorFocusable) {
    plat::roleview::SetCreateAvailable(false);
    CTestRole role;
    EXPECT_FALSE(role.Create(1001, 1));
    EXPECT_FALSE(role.CreateAt(1001, 1, 77, nullptr));
    EXPECT_EQ(role.GetView(), nullptr);
    // With no view to ask, fixed values are returned: 33 ms per frame and an action length of 0.
    EXPECT_EQ(role.GetFrameInterval(100), 33u);
    EXPECT_EQ(role.GetActionTime(100), 0);
    role.SetPos(2, 2);
    // Everything else speaks for a focus: the hit is set and the mouse is on the role's own point
    // (256, 80). Only the view is lacking.
    role.m_nMouseHit = 1;
    SetMousePick(256, 80, 1);
    EXPECT_FALSE(role.IsMouseFocus(0));
    // Part setters only store.
    role.SetRWeapon(410);
    EXPECT_EQ(role.m_Info.nRWeapon, 410);
}

TEST_F(RoleTest, CreateAtStoresTheIdAndPlacesTheView) {
    CTestRole role;
    const POINT at{300, 120};
    ASSERT_TRUE(role.CreateAt(1001, 3, 400123, &at));
    EXPECT_EQ(role.GetID(), 400123u);
    auto pos = plat::roleview::Calls(ViewOf(role), ViewOp::SetPos);
    ASSERT_EQ(pos.size(), 1u);
    // Creation places the view with scale 1.0 and angle 0. The global factor that Show applies is
    // not part of it.
    EXPECT_EQ(pos[0].floats, (std::vector<float>{300, 120, 0, 1.0f}));
    EXPECT_EQ(pos[0].ints, (std::vector<std::int64_t>{0}));
}

TEST_F(RoleTest, ReleasesSurviveOutsideObjectsThatThrow) {
    // Made with new so that the destructor runs inside the test and the counts can be read after
    // it.
    auto* role = new CTestRole;
    ASSERT_TRUE(role->Create(1001, 1));
    // From here on each release of a view throws. The role has to catch this itself, since an
    // exception that leaves a destructor ends the program.
    plat::roleview::SetReleaseThrows(true);
    ASSERT_TRUE(role->Create(1002, 1)) << "the old view threw on release; the new one is made";
    EXPECT_EQ(plat::roleview::LiveViews(), 1);
    delete role;
    EXPECT_EQ(plat::roleview::LiveViews(), 0);
    EXPECT_EQ(plat::effect3d::LiveSets(), m_nHeldSets);
    // The caught exceptions are not silent: at least one log line names the class.
    EXPECT_GE(LogLinesWith("CRole::").size(), 1u);
}

TEST_F(RoleTest, SetPosStoresCellWorldAndScreenPositions) {
    CTestRole role;
    const POINT origin{16, 8};
    Map()->SetViewOrigin(&origin);
    EXPECT_TRUE(role.SetPos(3, 1));
    POINT cell{}, world{};
    role.GetCellPos(&cell);
    role.GetWorldPos(&world);
    EXPECT_EQ(cell, (POINT{3, 1}));
    // For cell (3, 1) this is (320, 80). With the origin at (16, 8) the screen position becomes
    // (304, 72).
    EXPECT_EQ(world, (POINT{(3 - 1) * 32 + 256, (3 + 1) * 16 + 16}));
    // Both ends of the move are set to the new point, so no vector of an earlier move is left
    // over.
    EXPECT_EQ(role.m_Info.posMoveFrom, world);
    EXPECT_EQ(role.m_Info.posMoveTo, world);
    int sx = 0, sy = 0;
    role.GetScreenPos(&sx, &sy);
    EXPECT_EQ(sx, world.x - 16);
    EXPECT_EQ(sy, world.y - 8);
    // The map's cell operation goes through SetPos too.
    static_cast<IMapObj&>(role).SetCellPos(5, 6);
    role.GetCellPos(&cell);
    EXPECT_EQ(cell, (POINT{5, 6}));
}

// Directions wrap to 0 to 7 in both ways. The % operator alone would leave -1 as -1, yet 7 is
// wanted. INT_MAX is 7 above a multiple of 8 and INT_MIN is a multiple of 8, hence 7 and 0.
TEST_F(RoleTest, SetDirWrapsAnyValueAndFeedsARunningEmote) {
    struct Case {
        int in, stored;
    } cases[] = {{0, 0},  {7, 7},  {8, 0},       {9, 1},      {-1, 7},
                 {-8, 0}, {-9, 7}, {INT_MAX, 7}, {INT_MIN, 0}};
    CTestRole role;
    for (const auto& c : cases) {
        EXPECT_EQ(role.SetDir(c.in), c.stored) << c.in;
        EXPECT_EQ(role.GetDir(), c.stored) << c.in;
    }
    CCommand emote;
    emote.iType = _COMMAND_EMOTE;
    emote.nDir = 2;
    role.SetCommand(&emote);
    // The running emote receives the wrapped direction: 13 - 8 = 5.
    role.SetDir(13);
    EXPECT_EQ(role.GetCommand().nDir, 5);
    // A finished emote counts as standing and keeps its direction.
    emote.iStatus = COMMAND_STATUS_DONE;
    role.SetCommand(&emote);
    role.SetDir(1);
    EXPECT_EQ(role.GetCommand().nDir, 2);
}

TEST_F(RoleTest, DistanceDirectionAndBackCell) {
    CTestRole a, b;
    a.SetPos(0, 0);
    b.m_Info.SetCell(3, -5);
    // The distance is the larger of the two differences, here 3 and 5, and not their sum.
    EXPECT_EQ(a.GetDistance(&b), 5);
    EXPECT_EQ(b.GetDistance(&a), 5);
    EXPECT_EQ(a.GetDistance(&a), 0);
    EXPECT_EQ(a.GetDistance(nullptr), ROLE_DISTANCE_NONE);
    // The difference INT_MAX - INT_MIN does not fit into an int, so the result has to be capped at
    // INT_MAX.
    b.m_Info.SetCell(INT_MAX, INT_MIN);
    a.m_Info.SetCell(INT_MIN, 0);
    EXPECT_EQ(a.GetDistance(&b), INT_MAX) << "cells far apart do not overflow";

    // Direction to each neighbour matches the direction tables.
    a.SetPos(5, 5);
    for (int d = 0; d < 8; ++d) {
        POINT n{5 + ROLE_DIR_DX[d], 5 + ROLE_DIR_DY[d]};
        EXPECT_EQ(a.GetDirTo(&n), d);
        b.m_Info.SetCell(n.x, n.y);
        EXPECT_EQ(a.GetDirToRole(&b), d);
    }
    a.SetDir(6);
    // With no target the role keeps its own direction, so callers get a valid value either way.
    EXPECT_EQ(a.GetDirTo(nullptr), 6);
    EXPECT_EQ(a.GetDirToRole(nullptr), 6);

    int x = 0, y = 0;
    a.SetDir(1); // (-1, 1)
    // Goes against the direction: two steps back from (5, 5) along (-1, 1) is (5 + 2, 5 - 2) = (7,
    // 3).
    a.GetBackCell(&x, &y, 2);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 3);
    // A direction stored out of range by other code is read modulo 8.
    a.m_Info.nDir = 9;
    a.GetBackCell(&x, &y, 1);
    EXPECT_EQ(x, 6);
    EXPECT_EQ(y, 4);
    a.m_Info.nDir = -3; // as 5: (1, -1)
    a.GetBackCell(&x, &y, 1);
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 6);
}

TEST_F(RoleTest, CellIsBlockedForWallsMarksAndOutsideTheMap) {
    CTestRole role;
    EXPECT_FALSE(role.IsCellBlocked(0, 0));
    EXPECT_TRUE(role.IsCellBlocked(6, 0)) << "wall";
    EXPECT_TRUE(role.IsCellBlocked(12, 0)) << "outside";
    EXPECT_TRUE(role.IsCellBlocked(-1, 3)) << "outside";
    POINT c{1, 1};
    // The mark alone blocks the cell; no second role exists here, so none is searched for.
    Map()->SetCellMark(&c, 1);
    EXPECT_TRUE(role.IsCellBlocked(1, 1)) << "a role stands there";
    Map()->SetCellMark(&c, 0);
    EXPECT_FALSE(role.IsCellBlocked(1, 1));
}

TEST_F(RoleTest, StatusTestsNeedEveryBitOfTheMask) {
    CTestRole role;
    // Holds only part of the flying mask, which is not enough. Adding the missing bit with
    // 0x88000000 makes the test succeed.
    role.SetStatus(0x80000000, 0);
    EXPECT_FALSE(role.TestStatus(ROLESTATUS_FLYING, 0));
    role.SetStatus(0x88000000 | 0x20, 0);
    EXPECT_TRUE(role.TestStatus(ROLESTATUS_FLYING, 0));
    EXPECT_TRUE(role.TestStatusBit5());
    EXPECT_FALSE(role.TestStatusBit10());
    // The two words are separate: the bit set in word 1 must not be seen in word 0.
    role.SetStatus(0x400, 1);
    EXPECT_TRUE(role.TestStatus(0x400, 1));
    EXPECT_FALSE(role.TestStatus(0x400, 0));
    // Only words 0 and 1 exist.
    role.SetStatus(0xFFFFFFFF, 2);
    role.SetStatus(0xFFFFFFFF, -1);
    EXPECT_FALSE(role.TestStatus(0x1, 2));
    EXPECT_EQ(role.GetStatus(0), 0x88000020u);
    EXPECT_EQ(role.GetStatus(1), 0x400u);
    EXPECT_EQ(LogLinesWith("IF_NOT(nWord == 0 || nWord == 1)").size(), 1u)
        << "one line; the repeat is dropped";
}

TEST_F(RoleTest, NamesOfThirtyTwoBytesOrMoreAreIgnored) {
    CTestRole role;
    role.SetName("Alban");
    EXPECT_STREQ(role.GetName(), "Alban");
    role.SetName(nullptr);
    EXPECT_STREQ(role.GetName(), "Alban");
    // 31 bytes and the closing zero fill 32. A longer name is dropped whole and not cut, and the
    // old name stays.
    const std::string longest(31, 'a');
    role.SetName(longest.c_str());
    EXPECT_EQ(role.GetName(), longest);
    role.SetName(std::string(32, 'b').c_str());
    EXPECT_EQ(role.GetName(), longest);
    role.SetName("\xd5\xc5\xc8\xfd"); // a GBK name
    EXPECT_STREQ(role.GetName(), "\xd5\xc5\xc8\xfd");
    // An empty text is a valid name and clears the old one, unlike null above, which changes
    // nothing.
    role.SetName("");
    EXPECT_STREQ(role.GetName(), "");
}

TEST_F(RoleTest, LookPartsReachTheViewUnlessATransformIsActive) {
    CTestRole role;
    ASSERT_TRUE(role.Create(1001, 1));
    IRoleView* view = role.GetView();

    // The result is the hundreds part, 300 / 100 = 3. When nothing remains after the hundreds, 0
    // is stored as the hair, though the result is the same as for 305.
    EXPECT_EQ(role.SetHair(300), 3);
    EXPECT_EQ(role.m_Info.usHair, 0);
    EXPECT_EQ(view->GetVariable(1), 0);
    EXPECT_EQ(role.SetHair(305), 3);
    EXPECT_EQ(role.m_Info.usHair, 305);
    EXPECT_EQ(view->GetVariable(1), 305);

    // Only the low 16 bits of a look are kept: 0x12345 becomes 0x2345.
    role.SetLook(0x12345);
    EXPECT_EQ(role.m_Info.nLook, 0x2345);
    EXPECT_EQ(view->GetVariable(0), 0x2345);
    role.SetHeadLook(7);
    EXPECT_EQ(view->GetVariable(2), 7);
    role.SetRWeapon(410);
    role.SetLWeapon(420);
    role.SetExtraPart(9);
    EXPECT_EQ(view->GetVariable(6), 410);
    EXPECT_EQ(view->GetVariable(7), 420);
    EXPECT_EQ(view->GetVariable(9), 9);
    role.SetArmet(55);
    EXPECT_EQ(role.m_Info.nArmet, 55);

    // A dress hides the armor until it is taken off.
    role.SetArmor(130);
    EXPECT_EQ(view->GetVariable(4), 130);
    role.SetDress(900);
    EXPECT_EQ(view->GetVariable(4), 900);
    // Stored although the dress hides it, so taking off the dress brings up 131 and not the 130
    // shown before.
    role.SetArmor(131);
    EXPECT_EQ(role.m_Info.nArmor, 131);
    EXPECT_EQ(view->GetVariable(4), 900);
    role.SetDress(0);
    EXPECT_EQ(view->GetVariable(4), 131);

    // The mount override is the mount shown and used while set.
    role.SetMount(11);
    EXPECT_EQ(view->GetVariable(8), 11);
    role.SetMountOverride(22);
    EXPECT_EQ(role.GetMount(), 22);
    EXPECT_EQ(view->GetVariable(8), 22);
    // The mount is stored behind the override and appears once the override is 0 again.
    role.SetMount(12);
    EXPECT_EQ(view->GetVariable(8), 22);
    role.SetMountOverride(0);
    EXPECT_EQ(role.GetMount(), 12);
    EXPECT_EQ(view->GetVariable(8), 12);

    // While transformed the setters only store.
    role.m_Info.nTransform = 5;
    role.SetRWeapon(999);
    EXPECT_EQ(role.m_Info.nRWeapon, 999);
    EXPECT_EQ(view->GetVariable(6), 410);
}

TEST_F(RoleTest, CarriedSeatedOrUnselectableRolesAreNeverSelectable) {
    CTestRole role;
    // Puts the role on the screen first. Each condition is then switched alone and set back, so a
    // failure points to that one condition.
    role.SetPos(2, 2);
    EXPECT_TRUE(role.CanBeSelected());
    role.m_bCarried = 1;
    EXPECT_FALSE(role.CanBeSelected());
    role.m_bCarried = 0;
    role.m_idBoundRole = 1000001;
    EXPECT_FALSE(role.CanBeSelected());
    role.m_idBoundRole = 0;
    role.SetSelectable(0);
    EXPECT_FALSE(role.CanBeSelected());
    role.SetSelectable(1);
    // Out of view: the screen shows world (5000, 5000) onwards.
    const POINT far{5000, 5000};
    // Moves the screen, not the role: its world point (256, 80) now lies outside the visible part.
    Map()->SetViewOrigin(&far);
    EXPECT_FALSE(role.CanBeSelected());
}

TEST_F(RoleTest, ShadowModeIsOneOrTwo) {
    EXPECT_EQ(GetShadowMode(), 2);
    SetShadowMode(1);
    EXPECT_EQ(GetShadowMode(), 1);
    // Values other than 1 and 2 are ignored, not brought into range: after 3 the mode is still 1
    // and not 2.
    SetShadowMode(3);
    SetShadowMode(0);
    EXPECT_EQ(GetShadowMode(), 1);
}

} // namespace
