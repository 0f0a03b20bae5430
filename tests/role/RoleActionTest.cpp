/*
 * Checks how a role's current action is timed, moved, drawn and ended, using a clock advanced by
 * hand and a role view that records the calls made on it. A typical case sets a frame amount and
 * frame time, starts an action with StartMove or writes m_Info directly, moves the clock, calls
 * UpdateMovement or Process and compares the role's fields with the expected ones. The frame data
 * has to be in place before StartMove, since the role holds amount and interval for the action
 * from then on. Map, role data and view settings are reached through global functions, so a case
 * sets up the records it depends on.
 */
#include "RoleActTestSupport.h"

#include "support/TestRoleData.h"
#include "time/TimeSource.h"

namespace {

using namespace roletest;
using plat::roleview::ViewOp;

// The look given to Create and to FrameKey. The worked key in the interval test repeats it as the
// literal 1001, so a change here has to be carried into that sum and into the matching line of the
// role data file.
constexpr int kLook = 1001;

// The frames and show flag the view was last started with.
plat::roleview::ViewCall LastStart(const CRole& role) {
    plat::roleview::ViewCall last;
    // Each later match overwrites the earlier one, so the newest recorded start wins. SetAction
    // calls whose second value is not 1 are passed over, and with no start at all the
    // default-constructed value is returned.
    for (const auto& c :
         plat::roleview::Calls(plat::roleview::SerialOf(role.GetView()), ViewOp::SetAction))
        if (c.ints.at(1) == 1)
            last = c;
    return last;
}

// Action 110 of eight frames, 100 ms each; the role at (2, 2) starts it
// towards (3, 2).
void StartEightFrameMove(CActRole& role) {
    // Amount and frame time come first because StartMove takes them over for the action.
    // ASSERT_TRUE returns from this helper only, which is why the callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    plat::roleview::SetFrameAmount(110, 8);
    SetFrameTime(FrameKey(kLook, 110), 100);
    ASSERT_TRUE(role.Create(kLook, 1));
    role.SetPos(2, 2);
    role.StartMove(110, 3, 2);
}

// The frame is (elapsed + half an interval) / interval. With 100 ms frames, 49 ms gives 99 / 100 =
// 0, 50 ms gives 1, 749 ms gives 7 and 750 ms gives 8. Frame 8 equals the frame amount, so the
// action ends 50 ms before its full 800 ms.
TEST_F(RoleActTest, FramesRunByTimeHalfAnIntervalEarlyAndTheActionEndsAtSevenFifty) {
    CActRole role;
    ASSERT_NO_FATAL_FAILURE(StartEightFrameMove(role));
    EXPECT_EQ(role.m_Info.nFrameAmount, 8);
    EXPECT_EQ(role.m_Info.dwFrameInterval, 100u);
    EXPECT_EQ(role.m_nLastMoveAction, 110);

    m_clock.Advance(49);
    EXPECT_FALSE(role.UpdateMovement());
    EXPECT_EQ(role.m_Info.nFrame, 0);
    m_clock.Advance(1); // 50 ms
    EXPECT_FALSE(role.UpdateMovement());
    EXPECT_EQ(role.m_Info.nFrame, 1);
    m_clock.Advance(699); // 749 ms
    EXPECT_FALSE(role.UpdateMovement());
    EXPECT_EQ(role.m_Info.nFrame, 7);
    m_clock.Advance(1); // 750 ms
    EXPECT_TRUE(role.UpdateMovement());
    EXPECT_EQ(role.m_Info.nFrame, 8);
    // Without a speed curve the role stands at 750/800 of the move from
    // (256, 80) to (288, 96).
    EXPECT_EQ(role.m_Info.posWorld.x, 256 + 30);
    EXPECT_EQ(role.m_Info.posWorld.y, 80 + 15);
    // The cell is already the destination although the world position is still (2, 1) units short
    // of (288, 96).
    EXPECT_EQ(role.m_Info.GetCellX(), 3);

    // The next action starts from there.
    role.StartMove(110, 4, 2);
    // The new move starts at the world position reached, not at the centre of the cell, so the
    // role does not jump by the missing units.
    EXPECT_EQ(role.m_Info.posMoveFrom, (POINT{286, 95}));
}

// The faster frames need both the following flag and the auto-walk command; either one alone gives
// (300 + 50) / 100 = 3. The position uses the unscaled time in every case: 300/800 of the 32 units
// in x is 12.
TEST_F(RoleActTest, FollowingAutoWalkAdvancesFramesFasterButNotThePosition) {
    CActRole role;
    ASSERT_NO_FATAL_FAILURE(StartEightFrameMove(role));
    role.m_Info.cmdProc.iType = _COMMAND_AUTOWALK;
    role.m_Info.cmdProc.iStatus = 1;

    struct Case {
        bool following;
        int type;
        int frame;
    } cases[] = {
        {true, _COMMAND_AUTOWALK, 4}, // (300 + 50) x 1.2 / 100
        {false, _COMMAND_AUTOWALK, 3},
        {true, _COMMAND_WALK, 3},
    };
    m_clock.Advance(300);
    for (const auto& c : cases) {
        role.following = c.following;
        role.m_Info.cmdProc.iType = c.type;
        // The clock stands still between the cases, so the frame is set back to 0 to make sure
        // that each result is computed anew and not left over from the case before.
        role.m_Info.nFrame = 0;
        EXPECT_FALSE(role.UpdateMovement());
        EXPECT_EQ(role.m_Info.nFrame, c.frame) << c.following << " " << c.type;
        EXPECT_EQ(role.m_Info.posWorld.x, 256 + 12) << "the position follows real time";
    }
}

TEST_F(RoleActTest, SpeedCurvePlacesTheRoleByItsPoints) {
    plat::roleview::SetFrameAmount(110, 8);
    SetFrameTime(FrameKey(kLook, 110), 100);
    // The points pair a share of the action's time with a share of the way: at 50 % of the time 20
    // % is covered, at 80 % all of it. Between the points, and from zero to the first one, the
    // role moves evenly. View variable 31 names the record, here 77.
    RoleDataQuery()->SetRecord(ROLETABLE_SPEED_CURVE, 77, Curve({50, 80}, {20, 100}, 0));
    CActRole role;
    ASSERT_TRUE(role.Create(kLook, 1));
    role.GetView()->SetVariable(31, 77);
    role.SetPos(0, 0);         // world (256, 16)
    role.StartMove(110, 8, 0); // to (512, 144)
    // StartMove alone clears the flag, before any UpdateMovement; the end of the action sets it to
    // 1 again.
    EXPECT_EQ(role.m_bSelectable, 0) << "entry 25 while the action runs";

    // The action lasts 8 x 100 = 800 ms over 256 by 128 units, and offsets are rounded to the
    // nearest unit. At 200 ms, 10 % of the way is 25.6 and 12.8, so 26 and 13. At 520 ms, 65 % of
    // the time, 60 % of the way is 153.6 and 76.8, so 154 and 77.
    struct Case {
        DWORD at;
        POINT pos;
    } cases[] = {
        {200, {256 + 26, 16 + 13}},  // 25 % of the time: 10 % of the way
        {400, {256 + 51, 16 + 26}},  // half the time: 20 % of the way
        {520, {256 + 154, 16 + 77}}, // halfway between the points: 60 %
        {640, {512, 144}},           // from 80 % on: at the end
    };
    DWORD now = 0;
    for (const auto& c : cases) {
        // The times count from the start of the action, so the clock moves by the difference only.
        // The rows have to stay in ascending order, as an unsigned difference would wrap.
        m_clock.Advance(c.at - now);
        now = c.at;
        EXPECT_FALSE(role.UpdateMovement());
        EXPECT_EQ(role.m_Info.posWorld, c.pos) << c.at << " ms";
    }
    m_clock.Advance(200);
    EXPECT_TRUE(role.UpdateMovement());
    EXPECT_EQ(role.m_bSelectable, 1) << "selectable again at the end";
}

TEST_F(RoleActTest, BrokenTimingDataFallsBackInsteadOfDividingByZero) {
    plat::roleview::SetFrameAmount(110, 0);
    SetFrameTime(FrameKey(kLook, 110), 0);
    // A curve with no points, and one that claims more points than it has.
    RoleDataQuery()->SetRecord(ROLETABLE_SPEED_CURVE, 1, Curve({}, {}, 1));
    RoleDataQuery()->SetRecord(ROLETABLE_SPEED_CURVE, 2, CRoleRecord().PutU32(0, 200));

    for (int curve : {0, 1, 2}) {
        CActRole role;
        ASSERT_TRUE(role.Create(kLook, 1));
        role.GetView()->SetVariable(31, curve);
        role.SetPos(2, 2);
        role.StartMove(110, 3, 2);
        EXPECT_EQ(role.m_Info.nFrameAmount, 66) << "a view without frames plays 66";
        EXPECT_EQ(role.m_Info.dwFrameInterval, 33u) << "an interval of 0 is the default";
        // With the fallbacks the action lasts 66 x 33 = 2178 ms. The first 1089 ms are half of it
        // and leave it running; the second 1089 ms complete it, so the role has to be exactly on
        // posMoveTo whichever curve was named.
        m_clock.Advance(33 * 33);
        EXPECT_FALSE(role.UpdateMovement());
        m_clock.Advance(33 * 33);
        EXPECT_TRUE(role.UpdateMovement());
        EXPECT_EQ(role.m_Info.posWorld, role.m_Info.posMoveTo) << "curve " << curve;
    }

    // Fields set to nothing by hand still move.
    CActRole bare;
    bare.m_Info.nFrameAmount = 3;
    bare.m_Info.dwFrameInterval = 0;
    bare.m_Info.dwActionBegin = timeGetTime();
    // No time has passed since dwActionBegin, so an action of three frames is still running even
    // with an interval of 0 in the field.
    EXPECT_FALSE(bare.UpdateMovement());

    CActRole noView;
    EXPECT_EQ(noView.GetFrameInterval(110), 33u);
}

TEST_F(RoleActTest, FrameIntervalFollowsStatusDistanceAndMount) {
    SetFrameTime(FrameKey(kLook, 401), 90);
    SetFrameTime(FrameKey(kLook, 110), 100);
    SetFrameTime(FrameKey(kLook, 130), 60);
    CActRole role;
    ASSERT_TRUE(role.Create(kLook, 1));

    // Status bits count as a whole mask: 0x80800000 halves the walk from 100 to 50, while
    // 0x00800000 alone changes nothing. A special action drops from 90 to 60 under either mask.
    // For the short jump 60 x 30 / 300 + 1 = 7 is raised to 33, and the fast long jump is 121 / 2
    // = 60 in whole numbers.
    struct Case {
        const char* what;
        int action;
        DWORD status;
        int distance; // world units of the move
        DWORD interval;
    } cases[] = {
        {"special", 401, 0, 0, 90},
        {"special, fast", 401, 0x80200000, 0, 60},
        {"special, faster", 401, 0x80800000, 0, 60},
        {"walk", 110, 0, 0, 100},
        {"walk, fast", 110, 0x80800000, 0, 50},
        {"walk, half the bits", 110, 0x00800000, 0, 100},
        {"long jump", 130, 0, 600, 121}, // 60 x 600 / 300 + 1
        {"short jump", 130, 0, 30, 33},  // at least 33
        {"long jump, fast", 130, 0x80800000, 600, 60},
    };
    for (const auto& c : cases) {
        role.m_Info.nAction = c.action;
        role.SetStatus(c.status, 0);
        // The two points differ in x only, so the length of the move is exactly the distance of
        // the row.
        role.m_Info.posMoveFrom = POINT{100, 100};
        role.m_Info.posMoveTo = POINT{100 + c.distance, 100};
        EXPECT_EQ(role.GetFrameInterval(c.action), c.interval) << c.what;
    }

    // Mounted moves take the current map's interval when it gives one.
    role.SetStatus(0, 0);
    role.m_Info.nAction = 110;
    role.SetMount(5);
    Map()->SetMapId(1000);
    EXPECT_EQ(role.GetFrameInterval(110), 33u) << "the mounted key has no record";
    // The map's and the key's lines, through the role data file's reader.
    ASSERT_EQ(testsupport::LoadTestRoleData("roleaction.txt"), 4);
    EXPECT_EQ(role.GetFrameInterval(110), 45u);
    role.m_Info.nAction = 100;
    EXPECT_EQ(role.GetFrameInterval(100), 33u) << "only while moving";

    // The key: (look x 10^6 + mount x 10^9) modulo 2^32, plus view value 19
    // times 1000, plus the action.
    role.GetView()->SetVariable(19, 2);
    // 1 001 000 000 + 5 000 000 000 = 6 001 000 000 does not fit 32 bits and wraps to 1 706 032
    // 704; 2 x 1000 and 100 bring it to 1 706 034 804. The literals are 64 bits wide so that the
    // written modulo does the wrapping.
    const std::uint64_t key = (1001ull * 1000000 + 5ull * 1000000000) % (1ull << 32) + 2000 + 100;
    EXPECT_EQ(key, 1706034804u);
    EXPECT_EQ(role.GetFrameInterval(100), 70u);
}

// On a map of type 0x8000 the stand 100 becomes 700 and both 110 and 120 become 720, but only
// while m_bKeepAction is 0. With it set, a held pose picks from 760 to 795 instead. Actions
// without a counterpart, here 122 and 280, play unchanged.
TEST_F(RoleActTest, SeaAndPoseVariantsReplaceTheAction) {
    LoadFieldMap("type 0x8000\n");
    plat::roleview::SetFrameAmount(765, 4);
    SetFrameTime(FrameKey(kLook, 765), 100);

    struct Case {
        int action;
        bool keep;
        bool pose;
        int played;
    } cases[] = {
        {100, false, false, 700}, {101, false, false, 701}, {103, false, false, 702},
        {110, false, false, 720}, {120, false, false, 720}, {121, false, false, 721},
        {122, false, false, 122}, {100, true, false, 100},  {100, true, true, 760},
        {104, true, true, 761},   {292, true, true, 765},   {133, true, true, 775},
        {320, true, true, 780},   {402, true, true, 795},   {280, true, true, 280},
    };
    for (const auto& c : cases) {
        CActRole role;
        ASSERT_TRUE(role.Create(kLook, 1));
        role.SetPos(2, 2);
        role.m_bKeepAction = c.keep ? 1 : 0;
        role.poseHeld = c.pose;
        role.m_Info.nAction = c.action;
        role.SelectActionVariant();
        EXPECT_EQ(role.m_Info.nAction, c.played) << c.action;
        // The replacement has to reach the view as well as m_Info; otherwise the role would time
        // one action while the view plays another.
        EXPECT_EQ(LastStart(role).ints.at(0), c.played) << c.action;
    }

    // The pose walk plays at four times the speed.
    CActRole walker;
    ASSERT_TRUE(walker.Create(kLook, 1));
    walker.m_bKeepAction = 1;
    walker.poseHeld = true;
    walker.m_Info.nAction = 110;
    walker.SelectActionVariant();
    EXPECT_EQ(walker.m_Info.nAction, 765);
    // 100 / 4 = 25, which is below the 33 that a short jump is held to, so that lower limit does
    // not apply here.
    EXPECT_EQ(walker.m_Info.dwFrameInterval, 25u);
}

TEST_F(RoleActTest, OtherPlayersAreNotShownWhileTheHeroIsInRegion101) {
    // Static storage lets the finder lambda use the pointer without a capture. It points at a
    // local role, so it is good only while this test runs.
    static CActRole* hero = nullptr;
    CActRole heroRole;
    heroRole.isHero = true;
    ASSERT_TRUE(heroRole.CreateAt(kLook, 1, 1000001, nullptr));
    heroRole.SetPos(1, 1); // region 101 covers cells (0, 0) to (3, 3)
    hero = &heroRole;
    g_objHero.SetID(1000001);
    SetRoleFinder([](OBJID id) -> CRole* { return id == hero->GetID() ? hero : nullptr; });

    struct Case {
        OBJID id;
        int show;
    } cases[] = {{1000002, 0}, {ID_COMPANION, 1}, {500, 1}};
    for (const auto& c : cases) {
        CActRole role;
        ASSERT_TRUE(role.CreateAt(kLook, 1, c.id, nullptr));
        // The role itself stands outside the region, so the place of the hero alone decides
        // whether it is shown.
        role.SetPos(8, 6);
        role.m_Info.nAction = 100;
        role.SelectActionVariant();
        EXPECT_EQ(LastStart(role).ints.at(5), c.show) << c.id;
        // Hiding changes the show value only; the in-view value stays 1.
        EXPECT_EQ(LastStart(role).ints.at(2), 1) << "in view";
    }
    heroRole.SetPos(8, 6);
    CActRole other;
    ASSERT_TRUE(other.CreateAt(kLook, 1, 1000002, nullptr));
    other.SelectActionVariant();
    EXPECT_EQ(LastStart(other).ints.at(5), 1) << "the hero left the region";

    // The hero is outside the region by now, so a show value of 0 can only come from the
    // selectable flag.
    other.SetSelectable(0);
    other.SelectActionVariant();
    EXPECT_EQ(LastStart(other).ints.at(5), 0) << "not selectable";
}

// The walk's effect is played by StartMove and carries the role's direction, 6. The run's effect
// is played by the UpdateMovement that ends the action and carries -1.
TEST_F(RoleActTest, GroundEffectsPlayAtTheStartOrTheEndOfTheirAction) {
    // Cells (3, 3) to (4, 4) of the test field are of terrain 4096, whose
    // walk and run effects come from their lines.
    ASSERT_EQ(testsupport::LoadTestRoleData("roleaction.txt"), 4);
    plat::roleview::SetFrameAmount(110, 2);
    plat::roleview::SetFrameAmount(120, 2);

    // The map's effects of the last second; the clock then moves on so that
    // they are over.
    auto effects = [this] {
        // Dropping the earlier drawing calls first leaves only what this Show draws in the list.
        plat::gfx::Reset();
        Map()->Show();
        m_clock.Advance(1000);
        std::vector<std::string> names;
        for (const auto& c : plat::gfx::Calls(plat::gfx::DrawKind::Effect))
            names.push_back(c.text + "@" + std::to_string(c.a));
        return names;
    };

    CActRole role;
    ASSERT_TRUE(role.Create(kLook, 1));
    role.SetPos(3, 3);
    role.SetDir(6);
    role.StartMove(110, 4, 3);
    EXPECT_EQ(effects(), std::vector<std::string>{"dust@6"});

    role.m_Info.cmdProc.iStatus = COMMAND_STATUS_CLOSING;
    role.StartMove(110, 4, 4);
    EXPECT_TRUE(effects().empty()) << "a closing command plays none";

    role.m_Info.cmdProc.iStatus = 1;
    role.SetPos(3, 3);
    role.StartMove(120, 4, 3);
    EXPECT_TRUE(effects().empty()) << "the run's effect waits for its end";
    m_clock.Advance(200);
    EXPECT_TRUE(role.UpdateMovement());
    EXPECT_EQ(effects(), std::vector<std::string>{"splash@-1"});
}

TEST_F(RoleActTest, JumpArcPeaksAtTheApex) {
    LoadFieldMap("surface 0 0 11 7 30\n");
    CActRole role;
    role.SetPos(1, 1); // world (256, 48)
    // No jump is started: the height follows from where posWorld lies between posMoveFrom and
    // posMoveTo, so the rows move the role by hand and need no clock.
    role.m_Info.nAction = 130;
    role.m_Info.posMoveFrom = role.m_Info.posWorld;
    Map()->CellToWorld(5, 1, &role.m_Info.posMoveTo.x, &role.m_Info.posMoveTo.y); // (384, 112)
    // trunc(0.2 x 143.1 + 30) + 20 = 78 at the top.
    struct Case {
        int jumps;
        POINT at;
        int height;
    } cases[] = {
        {1, {256, 48}, 20},  // two thirds of 30 at the start
        {1, {320, 80}, 52},  // two thirds of 78 at the midpoint
        {1, {384, 112}, 20}, // and back at the end
        {0, {320, 80}, 42},  // unchained: the apex is the end, still rising
        {2, {298, 69}, 36},  // the apex one third of the way: 30 + (78 - 30) / 2
        {2, {320, 80}, 34},  // already falling
    };
    for (const auto& c : cases) {
        role.m_nJumpAmount = c.jumps;
        role.m_Info.posWorld = c.at;
        EXPECT_EQ(role.GetJumpHeight(), c.height) << c.jumps << " at " << c.at.x;
    }
    role.m_Info.posWorld = POINT{320, 80};
    role.m_nJumpAmount = 1;
    // Above the surface the sink is negative: the body is drawn at the
    // surface height, lifted by the arc.
    EXPECT_EQ(role.GetJumpSink(), 30 - 52);
    // The altitude is the arc height less the sink: 52 - (30 - 52) = 74.
    EXPECT_EQ(role.GetAltitude(), 52 + 22);
    role.m_bSpecialMount = 1;
    EXPECT_EQ(role.GetJumpHeight(), 0);
    EXPECT_EQ(role.GetJumpSink(), 0) << "30 below the surface is not a sink";

    // Walks and standing roles take the surface height.
    role.m_bSpecialMount = 0;
    role.m_Info.nAction = 100;
    EXPECT_EQ(role.GetAltitude(), 30);
    role.SetStatus(ROLESTATUS_FLYING, 0);
    role.m_Info.nLift = 100;
    // A flying role adds its lift to the surface height, 30 + 100.
    EXPECT_EQ(role.GetAltitude(), 130);
}

// Only column 5 is raised, to 40, and column 4 stays at 0. The step between them is 32 by 16
// units, so 16 and 8 units are half of it and give 20.
TEST_F(RoleActTest, WalkHeightRunsBetweenTheTwoCells) {
    LoadFieldMap("surface 5 0 5 7 40\n");
    CActRole role;
    role.SetPos(4, 2);
    role.m_Info.nAction = 110;
    EXPECT_EQ(role.GetWalkHeight(), 0) << "no move";
    role.m_Info.posMoveFrom = role.m_Info.posWorld;
    Map()->CellToWorld(5, 2, &role.m_Info.posMoveTo.x, &role.m_Info.posMoveTo.y);
    role.m_Info.posWorld.x += 16;
    role.m_Info.posWorld.y += 8;
    EXPECT_EQ(role.GetWalkHeight(), 20);
    EXPECT_EQ(role.GetAltitude(), 20);
}

TEST_F(RoleActTest, JumpEndsResetTheChainUnlessChained) {
    plat::roleview::SetFrameAmount(130, 2);
    CActRole role;
    ASSERT_TRUE(role.Create(kLook, 1));
    role.SetPos(2, 2);
    role.m_nJumpAmount = 3;
    role.m_nJumpLift = 10;
    role.StartMove(130, 4, 2);
    m_clock.Advance(10000);
    EXPECT_TRUE(role.UpdateMovement());
    EXPECT_EQ(role.m_nJumpAmount, 0) << "the end of a jump resets the chain";

    role.m_nJumpAmount = 2;
    role.m_bJumpChained = 1;
    // An action that is over still runs its end handling on each further UpdateMovement. The
    // chained flag is used up by the first such call, and the next one clears the count.
    EXPECT_TRUE(role.UpdateMovement()) << "already ended";
    EXPECT_EQ(role.m_bJumpChained, 0);
    EXPECT_EQ(role.m_nJumpAmount, 2) << "a chained jump keeps it once";
    EXPECT_TRUE(role.UpdateMovement());
    EXPECT_EQ(role.m_nJumpAmount, 0);
}

// Stop completes an action: it puts the role on posMoveTo and the frame at the frame amount. While
// the hero, or an object the hero owns, plays a moving action, Stop changes neither. The hero's
// stand 100 is still stopped.
TEST_F(RoleActTest, TheHeroAndItsObjectsDoNotStopWhileMoving) {
    SetHeroOwnedTest([](OBJID id) { return id == 700005; });
    struct Case {
        bool hero;
        OBJID id;
        int action;
        bool stops;
    } cases[] = {
        {true, 1000001, 110, false}, {true, 1000001, 100, true},  {false, 700005, 120, false},
        {false, 700006, 120, true},  {false, 1000002, 110, true},
    };
    for (const auto& c : cases) {
        CActRole role;
        role.isHero = c.hero;
        ASSERT_TRUE(role.CreateAt(kLook, 1, c.id, nullptr));
        role.SetPos(2, 2);
        role.m_Info.cmdProc.iStatus = 1;
        role.StartMove(c.action, 4, 2);
        role.Stop();
        EXPECT_EQ(role.m_Info.posWorld == role.m_Info.posMoveTo, c.stops)
            << c.id << " " << c.action;
        EXPECT_EQ(role.m_Info.nFrame == role.m_Info.nFrameAmount, c.stops);
    }
}

TEST_F(RoleActTest, ProcessRunsFollowAndJumpCommandsAtOnceFromAStand) {
    plat::roleview::SetFrameAmount(100, 8);
    CActRole role;
    ASSERT_TRUE(role.Create(kLook, 1));
    role.SetPos(2, 2);
    role.m_Info.nAction = 100;
    role.SelectActionVariant();

    CCommand jump;
    jump.iType = _COMMAND_JUMP;
    jump.iStatus = 1;
    jump.nAction = 132;
    jump.posCell = {3, 3};
    role.SetCommand(&jump);
    // The clock has not moved, so the stand of eight frames is still running when the jump is
    // taken up.
    role.Process();
    ASSERT_FALSE(role.steps.empty());
    EXPECT_EQ(role.steps.front(), "ProcessJump")
        << "a jump command does not wait for the stand to end";
    EXPECT_EQ(role.m_Info.nAction, 132) << "the jump starts at once";

    role.steps.clear();
    CCommand walk;
    walk.iType = _COMMAND_WALK;
    walk.iStatus = 1;
    role.SetCommand(&walk);
    role.Process();
    EXPECT_TRUE(role.steps.empty()) << "other commands wait";
}

// The start cell is in view and the end is far outside. For directions 0 and 3 the role is
// registered, so the start cell decides; for 4 and 7 it is not, so the end decides.
TEST_F(RoleActTest, AWalkingRoleIsDrawnWhenTheCellNearerTheViewerIsInView) {
    plat::roleview::SetFrameAmount(110, 8);
    struct Case {
        int dir;
        bool registered;
    } cases[] = {{0, true}, {3, true}, {4, false}, {7, false}};
    for (const auto& c : cases) {
        CActRole role;
        ASSERT_TRUE(role.Create(kLook, 1));
        role.SetPos(2, 2);
        role.SetDir(c.dir);
        role.m_Info.nAction = 110;
        role.m_Info.posMoveFrom = role.m_Info.posWorld;
        role.m_Info.posMoveTo = POINT{5000, 5000}; // far out of view
        role.SelectActionVariant();
        role.Process();
        EXPECT_EQ(role.GetRegisteredMap() != nullptr, c.registered) << c.dir;
        EXPECT_EQ(role.m_Info.GetCellX(), 2) << "the cell is given back";
        EXPECT_EQ(role.m_Info.GetCellY(), 2);
    }
}

// The classes overlap: the jumps are moves too, and 470 is both a move and a special action. A
// change to one range therefore has to be checked against the other tests.
TEST_F(RoleActTest, ClassTestsOfActions) {
    CActRole role;
    for (int a : {130, 134, 295, 775}) {
        role.m_Info.nAction = a;
        EXPECT_TRUE(role.IsJumping()) << a;
        EXPECT_TRUE(role.IsMoveAction()) << a;
    }
    for (int a : {110, 115, 120, 123, 125, 126, 140, 291, 294, 320, 470, 520, 730})
        EXPECT_TRUE(CRole::IsMoveAction(a)) << a;
    for (int a : {100, 124, 135, 296, 321, 401, 510})
        EXPECT_FALSE(CRole::IsMoveAction(a)) << a;
    for (int a : {401, 404, 470})
        EXPECT_TRUE(CRole::IsSpecialAction(a)) << a;
    EXPECT_FALSE(CRole::IsSpecialAction(405));

    // The combo time runs from this call and is open for less than 10000 ms: 9999 is inside, 10000
    // is not.
    role.SetActionNow(402, 3);
    EXPECT_TRUE(role.IsSpecialActionNow());
    EXPECT_TRUE(role.IsSpecialComboTime());
    m_clock.Advance(9999);
    EXPECT_TRUE(role.IsSpecialComboTime());
    m_clock.Advance(1);
    EXPECT_FALSE(role.IsSpecialComboTime());

    for (int kind : {10, 11, 12, 13, 14}) {
        role.SetRoleKind(kind);
        EXPECT_EQ(role.IsBigRole(), kind >= 11 && kind <= 13) << kind;
    }
}

} // namespace
