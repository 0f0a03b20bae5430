/*
 * Draws roles against a view and drawing layers that record their calls, then reads the records
 * back to check what Show sent: position, angle, scale, colour, light, effects and pictures. Most
 * tests place a role on a cell, change its state, call Show and look at the newest record of one
 * operation, because earlier records stay in the journal. Later tests link roles to each other, as
 * a rider on a carrier or in the seats of one, and destroy either side first. The shadow mode, the
 * role scale, the role data and the map's mouse lie outside the role objects, so a change to them
 * reaches further than one role.
 */
#include "RoleActTestSupport.h"

#include "dataset/GameDataSet.h"
#include "foundation/BaseFunc.h"
#include "support/TestRoleData.h"
#include "time/TimeSource.h"

#include <memory>

namespace {

using namespace roletest;
using plat::roleview::ViewCall;
using plat::roleview::ViewOp;

constexpr int kShowLook = 1001;
// Key of the seat record that SeatTest plants in the carrier table; a carrier created with this
// look finds its seats there.
constexpr int kCarrierLook = 3001;

// Gives the newest journal entry of one operation. When there is none it gives an empty ViewCall
// with no ints or floats, so check the size or use at() before relying on an index.
ViewCall Last(const IRoleView* view, ViewOp op) {
    auto calls = plat::roleview::Calls(plat::roleview::SerialOf(view), op);
    return calls.empty() ? ViewCall{} : calls.back();
}

// Walks the SetVariable calls in journal order, each holding the index and then the value, so the
// last write to an index wins. An index not written since the journal was cleared reads as 0, just
// like a written 0.
std::int64_t Var(const IRoleView* view, int index) {
    std::int64_t value = 0;
    for (const auto& c : plat::roleview::Calls(plat::roleview::SerialOf(view), ViewOp::SetVariable))
        if (c.ints.at(0) == index)
            value = c.ints.at(1);
    return value;
}

// A drawn role standing on cell (2, 2): world (256, 80), which is also its
// effect position.
class RoleShowTest : public RoleActTest {
protected:
    // Clears the journal as the last step, so the view calls made while the role is built do not
    // show up in the checks. ClearJournal takes no view, so do not count on earlier records of one
    // role after placing another. A failed ASSERT leaves only this helper; the calling test goes
    // on.
    void Place(CActRole& role, OBJID id = 1000123) {
        ASSERT_TRUE(role.CreateAt(kShowLook, 1, id, nullptr));
        // The cell gives the world point: x = (2 - 2) * 32 + 256 = 256 and y = (2 + 2) * 16 + 16 =
        // 80.
        role.SetPos(2, 2);
        // Alpha 0xCC, red 0x33, green 0x66, blue 0x99. Four different bytes, so swapped channels
        // show in the colour checks.
        role.SetColor(0xCC336699);
        role.m_Info.nAction = 100;
        plat::roleview::ClearJournal();
    }
};

TEST_F(RoleShowTest, PlacesTheBodyWithAngleAndScale) {
    CActRole role;
    Place(role);
    role.SetDir(2);
    role.m_Info.nScale = 150;
    role.Show();
    ViewCall pos = Last(role.GetView(), ViewOp::SetPos);
    ASSERT_EQ(pos.floats.size(), 4u);
    EXPECT_FLOAT_EQ(pos.floats[0], 256);
    EXPECT_FLOAT_EQ(pos.floats[1], 80);
    EXPECT_FLOAT_EQ(pos.floats[2], 0);
    // The role's percentage times the global factor: 150 / 100 * 0.9 = 1.35.
    EXPECT_FLOAT_EQ(pos.floats[3], 1.35f);
    // The angle of direction 2. It comes back further down, when the target of a special action is
    // not found.
    EXPECT_EQ(pos.ints.at(0), -135);
    // The action and the frame are kept on the view.
    EXPECT_EQ(Last(role.GetView(), ViewOp::SetAction).ints,
              (std::vector<std::int64_t>{100, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Var(role.GetView(), 10), 0);

    // A jump faces along its vector, lifted by the arc.
    role.m_Info.nAction = 130;
    // Both ends of the move are set because the jump angle comes from the vector between them,
    // here (64, 32), and no longer from direction 2.
    role.m_Info.posMoveFrom = role.m_Info.posWorld;
    role.m_Info.posMoveTo = POINT{256 + 64, 80 + 32};
    role.Show();
    pos = Last(role.GetView(), ViewOp::SetPos);
    // Angles are taken on the screen: straight up is -180 and right is -270. The vector lies
    // atan(32 / 64) = 26.57 degrees beyond right, and -296.57 is cut to -296.
    EXPECT_EQ(pos.ints.at(0), -296);
    const float lift = static_cast<float>(role.GetJumpHeight());
    const float sink = static_cast<float>(role.GetJumpSink());
    // The sink is used twice: it raises the picture on the screen and is also handed over as the
    // third coordinate. The lift changes only y.
    EXPECT_FLOAT_EQ(pos.floats[1], 80 - sink - lift);
    EXPECT_FLOAT_EQ(pos.floats[2], sink);

    // A special action faces its target when the player set has it.
    static CActRole* target = nullptr;
    // The finder lambda below captures nothing, so it can reach this role only through the static
    // pointer.
    CActRole other;
    Place(other, 1000999);
    other.m_Info.posWorld = POINT{256, 80 - 100}; // straight up the screen
    target = &other;
    SetRoleFinder([](OBJID id) -> CRole* { return id == target->GetID() ? target : nullptr; });
    role.m_Info.nAction = 402;
    // The target is named by id in the command being processed; the finder turns the id into a
    // role, and the angle is taken towards that role's world position.
    role.m_Info.cmdProc.idTarget = 1000999;
    role.Show();
    EXPECT_EQ(Last(role.GetView(), ViewOp::SetPos).ints.at(0), -180);
    role.m_Info.cmdProc.idTarget = 5;
    role.Show();
    EXPECT_EQ(Last(role.GetView(), ViewOp::SetPos).ints.at(0), -135) << "no target: its direction";

    // The factor is read again at each Show: 1.5 * 0.5 = 0.75.
    g_fRoleScale = 0.5f;
    role.Show();
    EXPECT_FLOAT_EQ(Last(role.GetView(), ViewOp::SetPos).floats[3], 0.75f);
    // The factor is global and outlives the role. Other tests expect 0.9, for example for the
    // rider's view, so it must be put back.
    g_fRoleScale = 0.9f;
}

TEST_F(RoleShowTest, FadesOutOverThreeSecondsAndThreeQuarters) {
    CActRole role;
    Place(role);
    // 1875 ms is half of the 3750 ms fade, so half of the alpha is left: 204 / 255 * 0.5 = 0.4.
    // The three colour channels keep their full values.
    role.m_dwFadeBegin = timeGetTime() - 1875;
    role.Show();
    const ViewCall colour = Last(role.GetView(), ViewOp::SetColor);
    ASSERT_EQ(colour.floats.size(), 4u);
    EXPECT_FLOAT_EQ(colour.floats[0], 0xCC / 255.0f * 0.5f);
    EXPECT_FLOAT_EQ(colour.floats[1], 0x33 / 255.0f);
    EXPECT_FLOAT_EQ(colour.floats[2], 0x66 / 255.0f);
    EXPECT_FLOAT_EQ(colour.floats[3], 0x99 / 255.0f);
    const ViewCall light = Last(role.GetView(), ViewOp::SetLight);
    EXPECT_EQ(light.ints, (std::vector<std::int64_t>{2}));
    // The fourth float fades with the role, 0.35 * 0.5 = 0.175, while the others stay as they are.
    // The single int above is the shadow mode.
    EXPECT_EQ(light.floats, (std::vector<float>{300, -300, -1000, 0.175f, 0.1f, 0.1f, 0.1f}));

    // Now 6875 ms have passed, well beyond the end of the fade. The factor has to stop at 0 and
    // not turn negative.
    m_clock.Advance(5000);
    role.Show();
    EXPECT_FLOAT_EQ(Last(role.GetView(), ViewOp::SetColor).floats[0], 0);
    EXPECT_FLOAT_EQ(Last(role.GetView(), ViewOp::SetLight).floats[3], 0);
}

// Each row after the first changes one input of the first row. A ground shadow needs mode 1 and no
// objection from the region, the terrain or the map. Mode 2 has no ground shadow either but keeps
// its shaded light, which is why flat is a column of its own.
TEST_F(RoleShowTest, ShadowAndLightFollowRegionMapAndTerrain) {
    struct Case {
        const char* what;
        int mode;
        DWORD status;
        int cellX;
        bool forbidMap;
        bool shadow;
        bool flat;
    } cases[] = {
        {"mode 1", 1, 0, 2, false, true, false},
        {"mode 2", 2, 0, 2, false, false, false},
        {"special region", 1, ROLESTATUS_SPECIAL_REGION, 2, false, false, true},
        {"terrain 4096", 1, 0, 3, false, false, true},
        {"map forbids", 1, 0, 2, true, false, true},
    };
    Map()->SetMapId(1000);
    for (const auto& c : cases) {
        // Emptied for every row, so that lines loaded for one row cannot decide about the next.
        // The last row differs from the first only by the loaded data, so the ban on its shadow
        // has to come from there.
        RoleDataQuery()->Clear();
        if (c.forbidMap)
            ASSERT_EQ(testsupport::LoadTestRoleData("roleshow.txt"), 8);
        SetShadowMode(c.mode);
        CActRole role;
        Place(role);
        // Column 3 of this row is the cell of the terrain case; the other cases stand on column 2.
        role.SetPos(c.cellX, 3);
        role.SetStatus(c.status, 0);
        role.Show();
        EXPECT_EQ(role.TestGroundEffect("ground_shadow") != 0, c.shadow) << c.what;
        const ViewCall light = Last(role.GetView(), ViewOp::SetLight);
        // Flat light reports mode 0 and 0.8 as its fourth float, where shaded light reports the
        // shadow mode and 0.35.
        EXPECT_EQ(light.ints.at(0), c.flat ? 0 : c.mode) << c.what;
        EXPECT_FLOAT_EQ(light.floats.at(3), c.flat ? 0.8f : 0.35f) << c.what;
    }
    EXPECT_EQ(Map()->GetShadowMode(), 1) << "the map draws with the roles' mode";

    // The shadow goes when the role enters a special region.
    RoleDataQuery()->Clear();
    SetShadowMode(1);
    CActRole role;
    Place(role);
    role.Show();
    ASSERT_TRUE(role.TestGroundEffect("ground_shadow"));
    // The same role is shown twice. Show therefore has to take away a shadow it added earlier; not
    // adding a new one is not enough.
    role.SetStatus(ROLESTATUS_SPECIAL_REGION, 0);
    role.Show();
    EXPECT_FALSE(role.TestGroundEffect("ground_shadow"));
}

TEST_F(RoleShowTest, HiddenRolesAreDrawnOnlyForTheHero) {
    CActRole role;
    Place(role);
    role.SetStatus(ROLESTATUS_HIDDEN, 0);
    role.Show();
    // Place has cleared the journal, so an empty list of SetPos calls means that Show stopped
    // before it placed the view.
    EXPECT_TRUE(
        plat::roleview::Calls(plat::roleview::SerialOf(role.GetView()), ViewOp::SetPos).empty());
    role.isHero = true;
    role.Show();
    // A hidden hero is drawn with alpha 85 / 255, one third, and not with the 0xCC that Place gave
    // him.
    EXPECT_FLOAT_EQ(Last(role.GetView(), ViewOp::SetColor).floats.at(0), 85 / 255.0f);
    EXPECT_EQ(Last(role.GetView(), ViewOp::SetLight).ints.at(0), 0) << "flat light";

    // The plus turns each lambda into a plain function pointer. Two lambdas have two different
    // types, and the braced list needs one common type.
    for (auto hide : {+[](CActRole& r) { r.SetStatus(ROLESTATUS_NOT_DRAWN, 0); },
                      +[](CActRole& r) { r.SetSelectable(0); }}) {
        CActRole other;
        Place(other);
        hide(other);
        other.Show();
        EXPECT_TRUE(plat::roleview::Calls(plat::roleview::SerialOf(other.GetView()), ViewOp::SetPos)
                        .empty());
    }
    CActRole noView;
    noView.Show(); // nothing to draw, nothing to crash on
}

// Show itself tests the mouse against the view and writes m_nMouseHit anew each time, so a hit
// lasts only until the next Show with the mouse elsewhere. The point (260, 70) lies inside the box
// from (256, 66) to (266, 76); (400, 70) does not.
TEST_F(RoleShowTest, TheMouseHitIsTakenWhileDrawing) {
    CActRole role;
    Place(role);
    // The mouse on screen (260, 70) is world and effect position (260, 70).
    plat::roleview::SetMouseBox(role.GetView(), 256, 66, 266, 76);
    Map()->SetMousePos(260, 70);
    role.Show();
    EXPECT_EQ(role.m_nMouseHit, 1);
    Map()->SetMousePos(400, 70);
    role.Show();
    EXPECT_EQ(role.m_nMouseHit, 0);
}

TEST_F(RoleShowTest, EffectSetsPlaceTheirEffectsByTheRoleData) {
    // The effect's, the look's and the mount's offsets: their lines, through
    // the role data file's reader.
    ASSERT_EQ(testsupport::LoadTestRoleData("roleshow.txt"), 8);
    CActRole role;
    Place(role);
    role.SetMount(7);

    // The result does not tell whether the effect plays: aura gives null and is running all the
    // same. Ask TestEffect for that.
    EXPECT_EQ(role.AddEffect("aura"), nullptr) << "not a role effect";
    EXPECT_TRUE(role.TestEffect("aura")) << "but it plays";
    EXPECT_NE(role.AddEffect("halo"), nullptr);
    role.AddEffect("halo"); // restarts, not a second one
    // The given offsets are a base to which more is added: the draw is expected at 100 + 11 = 111
    // and 200 + 22 = 222.
    role.AddEffectAt("spark", 100, 200, true);
    EXPECT_EQ(role.AddEffect(nullptr), nullptr);

    // Drops earlier drawing records, so the list below comes from this one Show.
    plat::gfx::Reset();
    role.Show();
    std::vector<std::string> names;
    for (const auto& d : plat::effect3d::Draws()) {
        names.push_back(d.name);
        if (d.name == "halo") {
            EXPECT_EQ(d.offset.x, 16);
            EXPECT_EQ(d.offset.y, 12);
            EXPECT_EQ(d.offset.z, 3);
            // The offset travels apart from the position: x and y remain the role's own point, not
            // moved by the 16 and 12 above.
            EXPECT_EQ(d.x, 256);
            EXPECT_EQ(d.y, 80);
        }
        if (d.name == "spark") {
            EXPECT_EQ(d.offset.x, 111);
            EXPECT_EQ(d.offset.y, 222);
        }
    }
    // Effects are drawn in the order they were added, and halo appears once although it was added
    // twice.
    EXPECT_EQ(names, (std::vector<std::string>{"aura", "halo", "spark"}));
    role.DelEffect("aura");
    EXPECT_FALSE(role.TestEffect("aura"));
    role.ClearEffects();
    EXPECT_FALSE(role.TestEffect("halo"));

    role.AddGroundEffect("ripple");
    EXPECT_TRUE(role.TestGroundEffect("ripple"));
    role.DelGroundEffect("ripple");
    EXPECT_FALSE(role.TestGroundEffect("ripple"));
}

TEST_F(RoleShowTest, InfoEffectsRefuseANullNameAndDrawAtTheAltitude) {
    CActRole role;
    Place(role);
    // A null name is a soft assertion of its own for each operation.
    role.AddInfoEffect(nullptr);
    EXPECT_FALSE(role.TestInfoEffect(nullptr));
    role.DelInfoEffect(nullptr);
    const auto asserted = LogLinesWith(BRISEL_LOG_STAR "ASSERT(pszEffect) in ");
    // Three calls with null but two lines, so one of the operations refuses the null name without
    // a line of its own.
    ASSERT_EQ(asserted.size(), 2u);
    EXPECT_NE(asserted[0], asserted[1]) << "each names its own line";
    EXPECT_NE(asserted[0].find(" line of "), std::string::npos);
    // Fixes the form of the message too: the same condition must not be logged as IF_NOT.
    EXPECT_TRUE(LogLinesWith("IF_NOT(pszEffect)").empty());
    role.AddInfoEffect("mark");
    EXPECT_TRUE(role.TestInfoEffect("mark"));

    plat::gfx::Reset();
    // Info effects have a drawing call of their own, apart from Show. A null role draws nothing,
    // so these two calls leave one draw.
    ShowInfoEffects(&role);
    ShowInfoEffects(nullptr);
    auto draws = plat::effect3d::Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].name, "mark");
    EXPECT_EQ(draws[0].x, 256);
    // The altitude is taken off y, which moves the mark up the screen.
    EXPECT_EQ(draws[0].y, 80 - role.GetAltitude());
    role.DelInfoEffect("mark");
    EXPECT_FALSE(role.TestInfoEffect("mark"));
}

TEST_F(RoleShowTest, TransformsShowTheirRecordAndRestoreTheOwnParts) {
    ASSERT_EQ(testsupport::LoadTestRoleData("roleshow.txt"), 8);
    CActRole role;
    Place(role);
    // Each part has a number of its own, so a view variable tells which part it is showing.
    role.SetRWeapon(11);
    role.SetArmor(21);
    role.SetDress(31);
    // Fetched once for the whole test. This holds as long as a transform changes the variables of
    // the existing view and does not make a new view.
    const IRoleView* view = role.GetView();

    role.SetTransform(56);
    EXPECT_EQ(role.GetTransform(), 0) << "no record: nothing changes";
    role.SetTransform(55);
    EXPECT_EQ(role.GetTransform(), 55);
    EXPECT_EQ(role.m_Info.nScale, 150);
    EXPECT_EQ(Var(view, 3), 9001);
    // Variable 4 normally shows the dress or the armor. The transform puts 0 there, so neither 31
    // nor 21 is seen.
    EXPECT_EQ(Var(view, 4), 0);
    EXPECT_EQ(Var(view, 6), 410);
    EXPECT_EQ(Var(view, 8), 8);
    // The new weapon is still kept in the role: when the transform ends, 12 appears and not the
    // earlier 11.
    role.SetRWeapon(12);
    EXPECT_EQ(Var(view, 6), 410) << "parts only stored while transformed";

    role.SetTransform(0);
    EXPECT_EQ(role.GetTransform(), 0);
    EXPECT_EQ(role.m_Info.nScale, 100);
    EXPECT_EQ(Var(view, 6), 12);
    EXPECT_EQ(Var(view, 4), 31) << "the dress hides the armor";
    EXPECT_EQ(Var(view, 0), kShowLook);
}

TEST_F(RoleShowTest, MapRolesAreRegisteredWithTheMapAndFollowTheLook) {
    CActRole role;
    POINT world{0, 0};
    Map()->CellToWorld(4, 4, &world.x, &world.y);
    // The id 321 lies in the range from 1 to 99999, to which GetRoleKindById gives kind 3.
    ASSERT_TRUE(role.CreateAt(1234, 9, 321, &world));
    role.SetPos(4, 4);
    Map()->SetMousePos(world.x, world.y);
    SetMousePick(world.x, world.y, 0);
    EXPECT_TRUE(role.IsMouseFocus(0));
    EXPECT_TRUE(Map()->IsMapRoleFocus(321));

    // The order matters: SetPos moves the role first, then SetLook registers it again at the new
    // cell. The mouse is still over (4, 4), so the focus is lost.
    role.SetPos(5, 5);
    role.SetLook(1235);
    EXPECT_FALSE(role.IsMouseFocus(0)) << "registered again on its cell";
    Map()->CellToWorld(5, 5, &world.x, &world.y);
    // Only the map's mouse is moved here, not the mouse pick, and the focus follows. For this role
    // the map's answer counts.
    Map()->SetMousePos(world.x, world.y);
    EXPECT_TRUE(role.IsMouseFocus(0));

    // Releasing the view also takes the role off the map, while the role object itself lives on.
    role.ReleaseView();
    EXPECT_FALSE(Map()->IsMapRoleFocus(321));
}

TEST_F(RoleShowTest, RiderIsShownOnTheCarrierAndEitherMayGoFirst) {
    CActRole carrier;
    Place(carrier);
    carrier.SetRWeapon(11);
    carrier.SetLWeapon(12);
    // Held by pointer so that the rider can be destroyed in the middle of the test, before its
    // carrier.
    auto rider = std::make_unique<CActRole>();
    ASSERT_TRUE(rider->CreateAt(2002, 3, 1000555, nullptr));
    rider->SetHair(305);
    rider->SetMount(4);

    // The carrier makes a second view of the rider's kind and copies the rider's look, hair and
    // mount into it. It also hides its own weapons and gets an action command.
    carrier.CarryRole(rider.get());
    EXPECT_EQ(carrier.GetCarriedRole(), rider.get());
    EXPECT_TRUE(rider->IsCarried());
    EXPECT_FALSE(rider->CanBeSelected());
    ASSERT_NE(carrier.m_pCarryView, nullptr);
    EXPECT_EQ(plat::roleview::KindOf(carrier.m_pCarryView), 3);
    EXPECT_EQ(Var(carrier.m_pCarryView, 0), 2002);
    EXPECT_EQ(Var(carrier.m_pCarryView, 1), 305);
    EXPECT_EQ(Var(carrier.m_pCarryView, 8), 4);
    // Weapon 11 was written after Place cleared the journal, so this 0 is a later write and not a
    // missing one.
    EXPECT_EQ(Var(carrier.GetView(), 6), 0) << "weapons hidden";
    EXPECT_EQ(carrier.GetCommand().iType, _COMMAND_ACTION);
    EXPECT_EQ(carrier.GetCommand().nAction, 299);

    // One Show of the carrier places both views. The rider gets the same point, the scale 100 /
    // 100 * 0.9, and the carrier's colour, so the two fade together.
    carrier.Show();
    const ViewCall pos = Last(carrier.m_pCarryView, ViewOp::SetPos);
    ASSERT_EQ(pos.floats.size(), 4u);
    EXPECT_FLOAT_EQ(pos.floats[0], 256);
    EXPECT_FLOAT_EQ(pos.floats[1], 80);
    EXPECT_FLOAT_EQ(pos.floats[3], 0.9f);
    EXPECT_EQ(Last(carrier.m_pCarryView, ViewOp::SetColor).floats,
              Last(carrier.GetView(), ViewOp::SetColor).floats);

    // The rider goes first: the carrier forgets it and stands again.
    rider.reset();
    EXPECT_EQ(carrier.GetCarriedRole(), nullptr);
    EXPECT_EQ(carrier.m_pCarryView, nullptr);
    EXPECT_EQ(Var(carrier.GetView(), 6), 11);
    EXPECT_EQ(Var(carrier.GetView(), 7), 12);
    EXPECT_EQ(carrier.GetCommand().nAction, 100);
    // Draws once more without the rider, which would use any pointer to it that had been left
    // behind.
    carrier.Show();

    // The carrier goes first: the rider is free again.
    CActRole walker;
    Place(walker, 1000556);
    {
        // The inner block destroys the horse while walker lives on.
        CActRole horse;
        Place(horse, 1000557);
        horse.CarryRole(&walker);
        EXPECT_TRUE(walker.IsCarried());
    }
    EXPECT_FALSE(walker.IsCarried());
    EXPECT_TRUE(walker.CanBeSelected());

    // One back at a time.
    CActRole a, b;
    Place(a, 1000558);
    Place(b, 1000559);
    a.CarryRole(&walker);
    // Taking a role that sits on another carrier removes it there first, so a role is never shown
    // on two backs.
    b.CarryRole(&walker);
    EXPECT_EQ(a.GetCarriedRole(), nullptr);
    EXPECT_EQ(b.GetCarriedRole(), &walker);
    a.CarryRole(nullptr);
    // Null and the carrier itself are both ignored, so no role ends up carrying itself.
    a.CarryRole(&a);
    EXPECT_EQ(a.GetCarriedRole(), nullptr);
}

// A carrier with three seats and four riders, one more than fit, so that a full carrier can be
// tested too. The riders are declared after the carrier and are therefore destroyed first, some of
// them while still seated.
class SeatTest : public RoleShowTest {
protected:
    SeatTest() {
        // Begin, hold and end actions 250 to 252; three seats: ahead, to the
        // side, to the other side. Planted: the seat arithmetic wants actions
        // and offsets of its own, which no carrier line has.
        CRoleRecord r;
        // The record starts with the carrier's three actions at bytes 0, 4 and 8, followed by the
        // seat count at byte 12.
        r.PutU32(0, 250).PutU32(4, 251).PutU32(8, 252).PutU32(12, 3);
        // One row per seat: begin, hold and end action, then the steps to the side and the steps
        // ahead.
        const int seats[3][5] = {
            {260, 261, 262, 0, 1}, {270, 271, 272, 1, 0}, {280, 281, 282, -1, 0}};
        // Seats start at byte 16 and take 20 bytes each: the side step of seat 2 (k = 3) lies at
        // 16 + 40 + 12 = 68. The cast stores its -1 as 0xFFFFFFFF, so it has to be read back as a
        // signed number.
        for (std::size_t i = 0; i < 3; ++i)
            for (std::size_t k = 0; k < 5; ++k)
                r.PutU32(16 + i * 20 + k * 4, static_cast<std::uint32_t>(seats[i][k]));
        RoleDataQuery()->SetRecord(ROLETABLE_CARRIER, kCarrierLook, r);

        // The record and the kind are both set before Create; the tests find the seats ready after
        // it without another call.
        carrier.SetRoleKind(212);
        EXPECT_TRUE(carrier.Create(kCarrierLook, 1));
        // Create takes no id, and a seated role remembers its carrier by id, so the id is set by
        // hand.
        carrier.m_Info.id = 1000900;
        carrier.SetPos(2, 2);
        carrier.SetColor(0xFFFFFFFF);
        for (int i = 0; i < 4; ++i) {
            riders.push_back(std::make_unique<CActRole>());
            // Looks and ids count up, so each seat's view can be matched to its rider.
            EXPECT_TRUE(riders.back()->CreateAt(2000 + i, 1, 1000901 + i, nullptr));
        }
    }

    CActRole carrier;
    std::vector<std::unique_ptr<CActRole>> riders;
};

TEST_F(SeatTest, RolesTakeTheFreeSeatsAndAreDrawnAroundTheCarrier) {
    EXPECT_EQ(carrier.GetSeatAmount(), 3);
    EXPECT_EQ(carrier.AddLinkedRole(riders[0].get()), 1) << "seat 0 begins the link action";
    EXPECT_EQ(carrier.GetCommand().iType, _COMMAND_LINK_BEGIN);
    // A result of 0 is not a failure by itself: a role put into a later seat gives 0, and so does
    // null below. A full carrier gives 3.
    EXPECT_EQ(carrier.AddLinkedRole(riders[1].get()), 0);
    EXPECT_EQ(carrier.AddLinkedRole(riders[2].get()), 0);
    EXPECT_EQ(carrier.AddLinkedRole(riders[3].get()), 3) << "every seat taken";
    EXPECT_EQ(carrier.AddLinkedRole(nullptr), 0);
    EXPECT_EQ(carrier.LinkRoleAt(riders[3].get(), 7), 0);
    EXPECT_EQ(riders[3]->GetBoundRoleId(), 0u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(carrier.GetLinkedRole(i), riders[static_cast<std::size_t>(i)].get());
        EXPECT_EQ(riders[static_cast<std::size_t>(i)]->GetBoundRole(), &carrier);
        EXPECT_FALSE(riders[static_cast<std::size_t>(i)]->CanBeSelected());
        // Each seat has a view of its own on the carrier, showing the rider's look with no weapon.
        const IRoleView* seat = carrier.m_vecLinkedView[static_cast<std::size_t>(i)];
        EXPECT_EQ(Var(seat, 0), 2000 + i);
        EXPECT_EQ(Var(seat, 6), 0);
    }

    // The carrier's begin action starts every seat's begin action.
    carrier.m_Info.nAction = 250;
    carrier.SelectActionVariant();
    EXPECT_EQ(Last(carrier.m_vecLinkedView[1], ViewOp::SetAction).ints.at(0), 270);

    // Drawn in direction 0: ahead is (0, 1), the side (-1, 0).
    carrier.m_Info.nAction = 251;
    carrier.Show();
    // A step of (dx, dy) cells moves the picture by ((dx - dy) * 32, (dx + dy) * 16). Seat 0, one
    // step ahead, is (0, 1) and gives (-32, 16). Seat 2 is -1 to the side, so (1, 0), and gives
    // (32, 16).
    const float expect[3][2] = {{256 - 32, 80 + 16}, {256 - 32, 80 - 16}, {256 + 32, 80 + 16}};
    const int held[3] = {261, 271, 281};
    for (std::size_t i = 0; i < 3; ++i) {
        const ViewCall pos = Last(carrier.m_vecLinkedView[i], ViewOp::SetPos);
        EXPECT_FLOAT_EQ(pos.floats.at(0), expect[i][0]) << i;
        EXPECT_FLOAT_EQ(pos.floats.at(1), expect[i][1]) << i;
        EXPECT_EQ(Last(carrier.m_vecLinkedView[i], ViewOp::SetAction).ints.at(0), held[i]);
        EXPECT_FLOAT_EQ(Last(carrier.m_vecLinkedView[i], ViewOp::SetColor).floats.at(0), 1.0f);
    }
}

TEST_F(SeatTest, UnlinkingMovesLaterSeatsDownAndKeepsTheSeatCount) {
    for (std::size_t i = 0; i < 3; ++i)
        carrier.AddLinkedRole(riders[i].get());
    // Remembered to show that the view moves down together with its role and is not made anew.
    const IRoleView* lastView = carrier.m_vecLinkedView[2];

    // The gap is closed and an empty seat is added at the end: riders 0, 1, 2 become 0, 2 and
    // none, still three seats.
    EXPECT_EQ(carrier.UnlinkRole(riders[1].get(), true), 1);
    EXPECT_EQ(carrier.GetSeatAmount(), 3);
    EXPECT_EQ(carrier.GetLinkedRole(1), riders[2].get());
    EXPECT_EQ(carrier.m_vecLinkedView[1], lastView);
    EXPECT_EQ(carrier.GetLinkedRole(2), nullptr);
    EXPECT_EQ(carrier.m_vecLinkedView[2], nullptr);
    EXPECT_EQ(riders[1]->GetBoundRoleId(), 0u);
    EXPECT_TRUE(riders[1]->CanBeSelected());

    // Seat 0 ends the link action; without removeNow the carrier is asked to
    // remove the role when its command runs.
    EXPECT_EQ(carrier.UnlinkRole(riders[0].get(), false), 1);
    EXPECT_EQ(carrier.GetCommand().iType, _COMMAND_LINK_REMOVE);
    EXPECT_EQ(carrier.GetCommand().idTarget, riders[0]->GetID());
    EXPECT_EQ(carrier.GetLinkedRole(0), riders[0].get()) << "still seated meanwhile";

    // Rider 2 has moved to seat 1 by now and leaves from its own side; the carrier's seat has to
    // be emptied with it.
    riders[2]->LeaveBoundRole();
    EXPECT_EQ(carrier.GetLinkedRole(1), nullptr);
    EXPECT_TRUE(riders[2]->CanBeSelected());
    EXPECT_EQ(carrier.UnlinkRole(riders[3].get(), true), 0) << "not seated";
}

TEST_F(SeatTest, DeletingASeatedRoleOrTheCarrierUnlinksTheOtherSide) {
    carrier.AddLinkedRole(riders[0].get());
    carrier.AddLinkedRole(riders[1].get());
    // Deleting the rider of seat 0 closes the gap as unlinking does, so rider 1 moves down.
    riders[0].reset();
    EXPECT_EQ(carrier.GetLinkedRole(0), riders[1].get());
    EXPECT_EQ(carrier.GetLinkedRole(1), nullptr);
    EXPECT_EQ(carrier.GetSeatAmount(), 3);
    carrier.Show();

    {
        // Destroyed at the end of the block with a rider still seated. The rider must then drop
        // the id as well, or it would stay unselectable.
        CActRole boat;
        boat.SetRoleKind(212);
        ASSERT_TRUE(boat.Create(kCarrierLook, 1));
        boat.m_Info.id = 1000990;
        boat.AddLinkedRole(riders[2].get());
        EXPECT_EQ(riders[2]->GetBoundRoleId(), 1000990u);
    }
    EXPECT_EQ(riders[2]->GetBoundRoleId(), 0u);
    EXPECT_EQ(riders[2]->GetBoundRole(), nullptr);
    EXPECT_TRUE(riders[2]->CanBeSelected());

    // The hero's seats are not found through the player set.
    carrier.isHero = true;
    // Rider 1 is still seated; only the search for the carrier by its id fails. The flag is put
    // back before the seats are rebuilt.
    EXPECT_EQ(riders[1]->GetBoundRole(), nullptr);
    carrier.isHero = false;

    // Rebuilding the seats lets everybody off.
    carrier.CreateLinkSlots();
    EXPECT_EQ(riders[1]->GetBoundRoleId(), 0u);
    EXPECT_EQ(carrier.GetLinkedRole(0), nullptr);
}

TEST_F(SeatTest, BrokenCarrierRecordsGiveNoMoreSeatsThanTheyHold) {
    // Claims 50 seats but holds one and a half. Planted: a record shorter
    // than any line makes, as a damaged table may hold.
    CRoleRecord r;
    // The last word ends at byte 48, which leaves 32 bytes after the 16 of the head: one whole
    // seat of 20 and 12 bytes of a second. The seat count has to follow the data, not the claimed
    // 50.
    r.PutU32(12, 50).PutU32(16 + 20 + 8, 0);
    RoleDataQuery()->SetRecord(ROLETABLE_CARRIER, 3002, r);
    CActRole raft;
    raft.SetRoleKind(212);
    ASSERT_TRUE(raft.Create(3002, 1));
    EXPECT_EQ(raft.GetSeatAmount(), 1);
    // Seat 1 is the one cut short. It counts as absent, just like the negative index.
    EXPECT_EQ(raft.LinkRoleAt(riders[0].get(), 1), 0);
    EXPECT_EQ(raft.LinkRoleAt(riders[0].get(), -1), 0);

    CActRole plain;
    ASSERT_TRUE(plain.Create(3003, 1));
    EXPECT_EQ(plain.GetSeatAmount(), 0);
    EXPECT_EQ(plain.LinkRoleAt(riders[0].get(), 0), 0) << "no carrier record";
    EXPECT_EQ(plain.AddLinkedRole(riders[0].get()), 0);
}

// An NPC of the relation range whose name has a tint line shows its name in
// that tint (low and high 16 bits); another name, or a role of another
// range, gets none.
TEST_F(RoleShowTest, AnNpcsNameTintComesFromItsLine) {
    ASSERT_EQ(testsupport::LoadTestRoleData("roleshow.txt"), 8);
    // The third row has the name of the first but a player's id, so the name alone must not bring
    // the tint. In the first row 65280 + 255 * 65536 is 0xFFFF00.
    struct Case {
        OBJID id;
        const char* name;
        std::int64_t tint;
    } const kCases[] = {
        {400007, "Elder", 65280 | (255 << 16)},
        {400008, "Smith", 0},
        {1000123, "Elder", 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        CActRole role;
        Place(role, c.id);
        role.SetName(c.name);
        role.Show();
        EXPECT_EQ(Var(role.GetView(), 32), c.tint);
    }
}

TEST_F(RoleShowTest, PictureAnimationsPlayOverTheRoleUntilDone) {
    GameDataSetQuery()->SetAni("ani/effect.ani", "star", {{10, 10}, {10, 10}, {10, 10}, {10, 10}});
    ASSERT_EQ(testsupport::LoadTestRoleData("roleshow.txt"), 8);

    CActRole role;
    Place(role);
    EXPECT_FALSE(role.AddAniEffect(nullptr, 1, 100, 0, 0, 0, 0, 0, 0));
    // The second argument is the number of runs; none at all is refused, as is a missing name.
    EXPECT_FALSE(role.AddAniEffect("star", 0, 100, 0, 0, 0, 0, 0, 0));
    EXPECT_TRUE(role.AddAniEffect("star", 1, 100, 0, 0, 0, 0, 0, 0));
    EXPECT_TRUE(role.AddAniEffectByName("boom"));
    EXPECT_FALSE(role.AddAniEffectByName("none"));
    EXPECT_EQ(role.GetAniEffectAmount(), 2);
    // Answers found or not found and does not count: two animations are running as star here, and
    // the result is still 1.
    EXPECT_EQ(role.FindAniEffect("star"), 1);
    EXPECT_EQ(role.FindAniEffect("none"), 0);

    role.ProcessAniEffects();
    plat::gfx::Reset();
    role.Show();
    // Both draw frame 0 over the role's foot: (256 - 5, 80 - 7).
    auto pictures = plat::gfx::Calls(plat::gfx::DrawKind::Picture);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].text, "ani/effect.ani:star:0");
    EXPECT_EQ(pictures[0].x1, 251);
    EXPECT_EQ(pictures[0].y1, 73);

    // Four frames of 100 ms make a run of 400 ms, so the animation added with one run is just
    // over, while the one from boom goes on.
    m_clock.Advance(400);
    role.ProcessAniEffects();
    EXPECT_EQ(role.GetAniEffectAmount(), 1) << "the single run is over";
    role.DelAniEffect("star");
    role.ProcessAniEffects();
    EXPECT_EQ(role.GetAniEffectAmount(), 0) << "the record's animation ran as star too";

    role.AddAniEffect("star", 5, 100, 0, 0, 0, 0, 0, 0);
    role.AddAniEffect("moon", 5, 100, 0, 0, 0, 0, 0, 0);
    // A null name removes all animations, whatever they are called, and no ProcessAniEffects call
    // is needed before the count is 0.
    role.DelAniEffect(nullptr);
    EXPECT_EQ(role.GetAniEffectAmount(), 0);
    // The planted animation sits in the shared data set, so it is taken out again.
    GameDataSetQuery()->Clear();
}

TEST_F(RoleShowTest, FloatingStringsAndNumbersOverTheHead) {
    CActRole role;
    Place(role);
    role.AddFloatingStr("+100", 0xFFFFFF00, 60, 2);
    EXPECT_EQ(role.GetFloatingStr().GetCount(), 1);
    role.AddFloatingNum(300, 3, 0xFFFF0000, 0, 0);
    ASSERT_EQ(role.GetFloatingNum().GetCount(), 1);
    // The test does not move the clock here; 30 calls of Process are enough to end the string.
    for (int i = 0; i < 30; ++i)
        role.Process();
    EXPECT_EQ(role.GetFloatingStr().GetCount(), 0) << "processed with the role";
}

TEST_F(RoleShowTest, SayHelloHandsNonEmptyTextsToTheGreetings) {
    // Static because the sink captures nothing, and emptied at the start because it would keep its
    // entries if the test ran again in the same process.
    static std::vector<std::string> said;
    said.clear();
    CActRole role;
    Place(role, 1000777);
    // The result tells whether there was a text to say, not whether it was heard.
    EXPECT_TRUE(role.SayHello("hello", 0)) << "nobody listening yet";
    SetGreetingSink([](OBJID id, int kind, const char* text, int mode) {
        said.push_back(std::to_string(id) + "/" + std::to_string(kind) + "/" + text + "/" +
                       std::to_string(mode));
    });
    EXPECT_FALSE(role.SayHello(nullptr, 0));
    EXPECT_FALSE(role.SayHello("", 1));
    EXPECT_TRUE(role.SayHello("hello", 0));
    EXPECT_TRUE(role.SayHello("again", 1));
    // The refused null and empty texts left no entry. Both entries have kind 1; the last number is
    // the mode given by the caller.
    EXPECT_EQ(said, (std::vector<std::string>{"1000777/1/hello/0", "1000777/1/again/1"}));
}

} // namespace
