// The moving command handlers of a battle role on the manual clock: where the
// role goes, which motions it plays on the way and when the command ends.
#include "BattleTestSupport.h"

#include "battle/Fighter.h"
#include "effect3d/IMy3DEffect.h"

#include <algorithm>
#include <cmath>

namespace battletest {
namespace {

// The length of one battle step in these tests. Step counts turn into times through it: 70 steps
// are 1400 ms.
constexpr int kStepMs = 20;

// What Run saw of one command. If the step limit runs out first, bEnded stays false and nSteps
// stays 0, so tests check bEnded before they trust the rest.
struct Trace {
    std::vector<int> motions; // each motion once, in the order they began
    std::vector<BattlePoint> positions;
    int nSteps = 0; // battle steps until the role stood with nothing queued
    bool bEnded = false;
};

bool SamePoint(const BattlePoint& a, const BattlePoint& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

class RoleMovesTest : public BattleTest {
protected:
    // Fills only the fields that most moves need. nParam3 keeps its default, and the jump test
    // sets it by hand.
    static SBattleCommand Cmd(int nType, BattlePoint target, int nParam1 = 0, int nParam2 = 0,
                              int nDir = -1) {
        SBattleCommand c;
        c.nType = nType;
        c.posTarget = target;
        c.nParam1 = nParam1;
        c.nParam2 = nParam2;
        c.nDir = nDir;
        return c;
    }

    // Steps the role once per 20 ms until its command is a plain stand
    // again with nothing queued.
    Trace Run(CBattleRole& role, const SBattleCommand& cmd, int nMaxSteps = 1000) {
        EXPECT_TRUE(role.AddCommand(cmd));
        Trace t;
        // The limit, 1000 steps or 20 seconds of the manual clock, turns a command that does not
        // end into a failed check instead of a hang.
        for (int i = 0; i < nMaxSteps; ++i) {
            role.Process();
            // Only a repeat of the last motion is folded, so a walk that alternates shows up as
            // 120, 121, 120, 121.
            if (t.motions.empty() || t.motions.back() != role.GetMotion())
                t.motions.push_back(role.GetMotion());
            t.positions.push_back(role.GetPos());
            // Looked at before the clock moves on, so a command that ends in its first step gives
            // nSteps 1 and takes no time. The queue must be empty too, because a stand may be
            // followed by a waiting command.
            if (role.GetCommandType() == BCMD_STAND && role.GetQueuedCommands() == 0) {
                t.nSteps = i + 1;
                t.bEnded = true;
                break;
            }
            m_clock.Advance(kStepMs);
        }
        return t;
    }

    static bool Contains(const std::vector<int>& v, int n) {
        return std::find(v.begin(), v.end(), n) != v.end();
    }
};

TEST_F(RoleMovesTest, WalksStepByStepToTheTargetInTheWalkingPair) {
    // On foot the walk alternates between two motions; with mount 7 it goes through four, 120 to
    // 123, before it starts over.
    const struct {
        int nMount;
        std::vector<int> pair;
    } cases[] = {{0, {120, 121, 120, 121}}, {7, {120, 121, 122, 123, 120}}};
    for (const auto& c : cases) {
        CBattleRole role(1);
        role.SetMount(c.nMount);
        role.SetPos(BattlePoint{0, 0, 0});
        // The last argument is the speed, at most 10 units per cycle, so the 100 units take ten
        // cycles and show several changes of motion.
        const Trace t = Run(role, Cmd(BCMD_WALK, BattlePoint{100, 0, 0}, 0, 10));
        ASSERT_TRUE(t.bEnded);
        EXPECT_TRUE(SamePoint(role.GetPos(), BattlePoint{100, 0, 0}));
        // One more than the pattern, for the stand at the end. It also keeps std::equal from
        // reading past a list that is too short.
        ASSERT_GE(t.motions.size(), c.pair.size() + 1);
        EXPECT_TRUE(std::equal(c.pair.begin(), c.pair.end(), t.motions.begin())) << c.nMount;
        EXPECT_EQ(t.motions.back(), 100) << "it stands at the target";
        // Ten cycles of at most 10 units: it never runs ahead of its speed.
        for (std::size_t i = 1; i < t.positions.size(); ++i)
            EXPECT_LE(t.positions[i].x - t.positions[i - 1].x, 10);
        // Equal neighbours pass, since the role may rest between cycles; a single step back would
        // fail.
        EXPECT_TRUE(
            std::is_sorted(t.positions.begin(), t.positions.end(),
                           [](const BattlePoint& a, const BattlePoint& b) { return a.x < b.x; }));
    }
}

TEST_F(RoleMovesTest, AWalkLeavesTheGroundsStepEffectsAtMostEvery91Ms) {
    // Planted: the step effect of look value 0 on plain ground, which the
    // walk's 91 ms rule counts; no footprint line ships.
    CRoleRecord step(72);
    step.PutU8(RoleDataLayout::GROUND_FACES, 1);
    step.PutText(RoleDataLayout::GROUND_NAME, "dust", RoleDataLayout::GROUND_NAME_SIZE);
    RoleDataQuery()->SetRecord(ROLETABLE_GROUND_EFFECT, RoleKey(0, 120u << 16), step);
    // Steps show for the walk, the run and command 40 with motion 380, but not in the other form
    // and not with motion 381.
    const struct {
        int nType, nParam1;
        bool bAltForm, bSteps;
    } cases[] = {
        {BCMD_WALK, 0, false, true}, {BCMD_WALK, 0, true, false}, {40, 380, false, true},
        {40, 381, false, false},     {12, 0, false, true},
    };
    for (const auto& c : cases) {
        CBattleRole role(1);
        role.SetAltForm(c.bAltForm ? 1 : 0);
        // The count of live effect sets is global, so only the difference over this run belongs to
        // this role.
        const int nBefore = plat::effect3d::LiveSets();
        const Trace t = Run(role, Cmd(c.nType, BattlePoint{300, 0, 0}, c.nParam1, 20));
        ASSERT_TRUE(t.bEnded);
        const int nMade = plat::effect3d::LiveSets() - nBefore;
        if (!c.bSteps) {
            EXPECT_EQ(nMade, 0) << c.nType << " " << c.nParam1;
            continue;
        }
        EXPECT_GT(nMade, 0) << c.nType;
        // One effect per 91 ms plus one for the start: 30 steps are 600 ms, and 600 / 91 + 1
        // allows 7.
        EXPECT_LE(nMade, t.nSteps * kStepMs / 91 + 1) << c.nType;
    }
}

TEST_F(RoleMovesTest, AWalkToWhereTheRoleStandsEndsAtOnce) {
    CBattleRole role(1);
    role.SetPos(BattlePoint{30, 40, 0});
    const Trace t = Run(role, Cmd(BCMD_WALK, BattlePoint{30, 40, 0}, 0, 0, 5));
    ASSERT_TRUE(t.bEnded);
    // Nothing has to be covered, so the command ends within the first step, yet it still turns the
    // role to the direction asked for.
    EXPECT_EQ(t.nSteps, 1);
    EXPECT_EQ(role.GetDir(), 5);
    EXPECT_EQ(role.GetMotion(), 100);
}

TEST_F(RoleMovesTest, MotionsThatCarryTheRoleEndWhereTheyShould) {
    // Each role starts at (100, 100) and is aimed at (200, 100). An end of 180 in y is one cell of
    // 80 away and 260 is two; those rows and the defence ignore the target. The slide with nParam1
    // 1 also takes the role off the field.
    const struct {
        const char* name;
        int nType, nParam1, nParam2, nMotion;
        BattlePoint end;
        int nDir; // -1: not checked
        bool bActive;
    } cases[] = {
        {"run", 12, 0, 0, 380, {200, 100, 0}, -1, true},
        {"run back", 13, 0, 0, 381, {200, 100, 0}, 6, true},
        {"slide", 14, 0, 0, 110, {200, 100, 0}, -1, true},
        {"slide and leave", 14, 1, 0, 110, {200, 100, 0}, -1, false},
        {"move with a motion", 39, 840, 0, 840, {200, 100, 0}, 6, true},
        {"move with a motion at speed", 40, 841, 50, 841, {200, 100, 0}, 6, true},
        {"hop", 47, 0, 0, 130, {200, 100, 0}, 6, true},
        // A hit back goes one cell (80 units) back, whatever the target.
        {"hit back", 18, 1, 0, 320, {100, 180, 0}, 6, true},
        {"hit back in place of a push", 18, 1, 32, 2, {200, 100, 0}, 6, true},
        {"recoil", 26, 2, 0, 321, {100, 260, 0}, -1, true},
        {"defend", 25, 0, 0, 310, {100, 100, 0}, -1, true},
        {"lunge", 24, 0, 0, 315, {200, 100, 0}, -1, true},
    };
    for (const auto& c : cases) {
        CBattleRole role(1);
        role.SetPos(BattlePoint{100, 100, 0});
        const Trace t =
            Run(role, Cmd(c.nType, BattlePoint{200, 100, 0}, c.nParam1, c.nParam2, c.nDir));
        ASSERT_TRUE(t.bEnded) << c.name;
        // The wanted motion only has to occur, because the trace also holds the stand that follows
        // and whatever else the move plays.
        EXPECT_TRUE(Contains(t.motions, c.nMotion)) << c.name;
        EXPECT_EQ(role.GetPos().x, c.end.x) << c.name;
        EXPECT_EQ(role.GetPos().y, c.end.y) << c.name;
        // Rows with -1 ask for no direction, so there is nothing to compare.
        if (c.nDir != -1) {
            EXPECT_EQ(role.GetDir(), c.nDir) << c.name;
        }
        EXPECT_EQ(role.IsActive(), c.bActive) << c.name;
    }
}

TEST_F(RoleMovesTest, ARunIsOneMotionCycleAndAnActionNeedsNoCycleOfItsOwn) {
    CBattleRole runner(1);
    const Trace run = Run(runner, Cmd(12, BattlePoint{500, 0, 0}));
    ASSERT_TRUE(run.bEnded);
    // 8 frames at half of 33 ms, halved again for a run: well under 200 ms.
    EXPECT_LE(run.nSteps, 10);

    CBattleRole actor(1);
    actor.SetPos(BattlePoint{10, 10, 0});
    ASSERT_TRUE(actor.AddCommand(Cmd(BCMD_ACTION, BattlePoint{90, 10, 0}, 402, 0, 3)));
    actor.Process();
    EXPECT_EQ(actor.GetMotion(), 402) << "the first attack motion";
    EXPECT_EQ(actor.GetDir(), 3);
    // The command is done after its first step while motion 402 still shows, so the next one need
    // not wait for a whole cycle of it.
    EXPECT_EQ(actor.GetCommandState(), BCMDSTATE_DONE);
    ASSERT_TRUE(actor.AddCommand(Cmd(BCMD_ACTION, BattlePoint{90, 10, 0}, 402, 1, 3)));
    // The second action starts a little later, so the loop gives it up to 30 steps, 600 ms, to
    // show its motion.
    for (int i = 0; i < 30 && actor.GetMotion() != 403; ++i) {
        m_clock.Advance(kStepMs);
        actor.Process();
    }
    EXPECT_EQ(actor.GetMotion(), 403) << "attacks take their turns";
    // Runs the role on until it stands with nothing queued, so the move of the second action is
    // over before the position is read.
    EXPECT_TRUE(Run(actor, Cmd(BCMD_STAND, BattlePoint{})).bEnded);
    EXPECT_EQ(actor.GetPos().x, 90) << "with nParam2 the action moves to its target";
}

TEST_F(RoleMovesTest, AJumpMovesByWholeStepsEveryBattleStepAndEndsOnTheHeight) {
    CBattleRole role(1);
    role.SetPos(BattlePoint{0, 0, 0});
    // Start and target differ only in height, so the jump cannot take its number of steps from the
    // ground it covers.
    SBattleCommand jump = Cmd(BCMD_JUMP, BattlePoint{0, 0, 30}, 0, 0, 2);
    jump.nParam3 = 10; // no ground to cover: the height goes 10 per step
    const Trace t = Run(role, jump);
    ASSERT_TRUE(t.bEnded);
    EXPECT_EQ(role.GetPos().z, 30);
    ASSERT_GE(t.positions.size(), 3u);
    // No time has passed before the first step, yet the role is already 10 up: the jump counts
    // battle steps, not milliseconds.
    EXPECT_EQ(t.positions[0].z, 10);
    EXPECT_EQ(t.positions[1].z, 20);
    EXPECT_EQ(t.nSteps, 4) << "three steps up, the fourth finds the target";
    EXPECT_EQ(role.GetDir(), 2);
}

TEST_F(RoleMovesTest, AFailedEscapeInPlaceShowsItsEffectThenSpinsForHalfASecond) {
    CBattleRole role(1);
    role.SetPos(BattlePoint{50, 50, 0});
    // nParam1 is 0 here, so the role stays at 50 even though the target lies at 900.
    ASSERT_TRUE(role.AddCommand(Cmd(BCMD_ESCAPE_FAILED, BattlePoint{900, 50, 0})));
    bool bEffect = false;
    bool bSpun = false;
    DWORD tSpinStart = 0;
    const DWORD tStart = GetTickCount();
    int i = 0;
    for (; i < 300; ++i) {
        role.Process();
        EXPECT_EQ(role.GetPos().x, 50) << "it stays where it is";
        bEffect = bEffect || role.TestEffect("EscapeFailed");
        // Only the first spinning step sets the start time, so the flag must be tested before it
        // is set.
        if (role.GetSpin() != 0) {
            if (!bSpun)
                tSpinStart = GetTickCount();
            bSpun = true;
        }
        if (role.GetCommandType() == BCMD_STAND)
            break;
        m_clock.Advance(kStepMs);
    }
    EXPECT_TRUE(bEffect);
    EXPECT_TRUE(bSpun);
    // The spin may begin only after 1500 ms and the command end only after 2000, which leaves half
    // a second of spinning. The upper bound of 2200 allows ten steps of delay.
    EXPECT_GE(tSpinStart - tStart, 1500u);
    const DWORD tEnd = GetTickCount();
    EXPECT_GE(tEnd - tStart, 2000u);
    EXPECT_LE(tEnd - tStart, 2200u);
    EXPECT_TRUE(role.IsActive());
}

TEST_F(RoleMovesTest, AFailedEscapeThatLeavesRunsOffAfterItsDeadlineAndGoes) {
    CBattleRole role(1);
    role.SetPos(BattlePoint{50, 50, 0});
    // With nParam1 1 the same command makes the role run to its target and then leave the field.
    const Trace t = Run(role, Cmd(BCMD_ESCAPE_FAILED, BattlePoint{450, 50, 0}, 1));
    ASSERT_TRUE(t.bEnded);
    EXPECT_EQ(role.GetPos().x, 450);
    EXPECT_FALSE(role.IsActive());
    // Guards the two reads below, which use entry 1400 / 20 = 70, the position at 1400 ms.
    ASSERT_GT(t.positions.size(), 1400u / kStepMs);
    EXPECT_LT(t.positions[1400 / kStepMs].x, 450);
    EXPECT_EQ(t.positions[1400 / kStepMs].x, 50) << "it runs on the spot until its deadline";
}

TEST_F(RoleMovesTest, TheLiftsRaiseTheRoleAndEndByTheirClocks) {
    CBattleRole low(1);
    const Trace l = Run(low, Cmd(42, BattlePoint{}, 0, 0, 4));
    ASSERT_TRUE(l.bEnded);
    EXPECT_EQ(low.GetSink(), 0) << "before its deadline the low lift is over";
    EXPECT_EQ(low.GetDir(), 4);

    CBattleRole high(1);
    ASSERT_TRUE(high.AddCommand(Cmd(43, BattlePoint{}, 0)));
    high.Process();
    // The height follows the square root of the seconds passed: after 250 ms it is sqrt(0.25) *
    // 100 = 50.
    m_clock.Advance(250);
    high.Process();
    EXPECT_EQ(high.GetSink(), static_cast<int>(std::lround(std::sqrt(0.25) * 100)));
    EXPECT_EQ(high.GetSpin(), 90);
    // At 1250 ms the spin is over but the role is still raised, so the way down is a stage of its
    // own.
    m_clock.Advance(1000);
    high.Process();
    EXPECT_EQ(high.GetSpin(), 0);
    EXPECT_GT(high.GetSink(), 0);
    int i = 0;
    // Up to 2000 ms more for the way down; the sink must be back at 0 when the command ends, or
    // the role would stay in the air.
    for (; i < 100 && high.GetCommandType() != BCMD_STAND; ++i) {
        m_clock.Advance(kStepMs);
        high.Process();
    }
    EXPECT_EQ(high.GetCommandType(), BCMD_STAND);
    EXPECT_EQ(high.GetSink(), 0);

    CBattleRole follower(1);
    const Trace f = Run(follower, Cmd(45, BattlePoint{}));
    EXPECT_TRUE(f.bEnded) << "without a flying arrow there is nothing to follow";
}

TEST_F(RoleMovesTest, TheSinkingMotionsGoDownAndComeBack) {
    // Command 36 leaves the role 60 deep, while 37 ends at 0. A value in nParam2 takes the place
    // of the usual motion: 755 plays instead of 750, and the depth stays the same.
    const struct {
        int nType, nParam2, nMotion, nSink;
    } cases[] = {{36, 0, 750, 60}, {37, 0, 752, 0}, {36, 755, 755, 60}};
    for (const auto& c : cases) {
        CBattleRole role(1);
        SBattleCommand cmd = Cmd(c.nType, BattlePoint{}, 10, c.nParam2);
        const Trace t = Run(role, cmd);
        ASSERT_TRUE(t.bEnded);
        EXPECT_TRUE(Contains(t.motions, c.nMotion)) << c.nType;
        EXPECT_EQ(role.GetSink(), c.nSink) << c.nType;
    }
}

TEST_F(RoleMovesTest, AKnockAwayFellsTheRoleAndTellsTheWindows) {
    // nParam1 picks the way of the flight and nParam2 the command told: 2 gives 1761, 1 gives 1764
    // and 0 tells nothing.
    const struct {
        int nParam1, nParam2, nCmd, dx;
    } cases[] = {{1, 2, 1761, -40}, {0, 1, 1764, 40}, {0, 0, 0, 40}};
    for (const auto& c : cases) {
        CBattleRole role(1);
        role.SetID(77);
        role.SetPos(BattlePoint{100, 100, 0});
        ASSERT_TRUE(role.AddCommand(Cmd(BCMD_KNOCK_FLY, BattlePoint{}, c.nParam1, c.nParam2, 6)));
        role.Process();
        EXPECT_TRUE(role.IsDead());
        EXPECT_EQ(role.GetDir(), 6);
        EXPECT_EQ(role.GetMotion(), 320);
        // The command was given an empty target, so the handler works it out from where the role
        // stands: 100 - 40 = 60 in the first row.
        EXPECT_EQ(role.GetCurrentCommand().posTarget.x, 100 + c.dx);
        const auto cmds = TakeCommands();
        if (c.nCmd == 0) {
            EXPECT_TRUE(cmds.empty());
        } else {
            ASSERT_EQ(cmds.size(), 1u);
            EXPECT_EQ(cmds[0].nCmd, c.nCmd);
            EXPECT_EQ(cmds[0].nParam, 77);
        }
        EXPECT_FALSE(role.IsIdle(1));
        // Only the clock moves, without another step, so the role turns idle by time alone, even
        // if its flight is still under way.
        m_clock.Advance(500);
        EXPECT_TRUE(role.IsIdle(1)) << "the battle waits for it 500 ms";
    }
}

TEST_F(RoleMovesTest, AWaitHoldsWhileTheBattleRunsAndAnInactiveRoleDoesNotWait) {
    m_pBattle->Begin();
    ASSERT_TRUE(m_pBattle->GetEndFlag());
    CBattleRole active(1);
    ASSERT_TRUE(active.AddCommand(Cmd(34, BattlePoint{})));
    // A full second of steps, and the wait must still be the current command, playing motion 450.
    for (int i = 0; i < 50; ++i) {
        active.Process();
        m_clock.Advance(kStepMs);
    }
    EXPECT_EQ(active.GetCommandType(), 34);
    EXPECT_EQ(active.GetMotion(), 450);

    CBattleRole idle(1);
    // An inactive role gives the wait up even though the battle is still running; otherwise it
    // could hold things up from off the field.
    idle.SetActive(0);
    const Trace t = Run(idle, Cmd(34, BattlePoint{}));
    EXPECT_TRUE(t.bEnded);
}

TEST_F(RoleMovesTest, ARoleHopsOntoItsCarrierIn700MsAndRidesOnIt) {
    FighterRecord carrier = Record(FIGHTER_CARRIER, 810);
    FighterRecord rider = Record(FIGHTER_PLAYER, 811);
    rider.usPlace = 2;
    ASSERT_NE(m_pBattle->AddFighter(&carrier), nullptr);
    ASSERT_NE(m_pBattle->AddFighter(&rider), nullptr);
    CFighter* pCarrier = m_pBattle->GetFighter(FIGHTER_CARRIER, 810);
    CFighter* pRider = m_pBattle->GetFighter(FIGHTER_PLAYER, 811);
    ASSERT_TRUE(pCarrier && pRider);
    // Both positions are set after the fighters were added, so the 200 units between them do not
    // depend on their places.
    pCarrier->SetPos(BattlePoint{300, 100, 0});
    pRider->SetPos(BattlePoint{100, 100, 0});
    const DWORD tStart = GetTickCount();
    // The carrier is named by its type and id and looked up in the battle, which is why the empty
    // target does not matter.
    const Trace t = Run(*pRider, Cmd(BCMD_TO_CARRIER, BattlePoint{}, FIGHTER_CARRIER, 810));
    ASSERT_TRUE(t.bEnded);
    EXPECT_GE(GetTickCount() - tStart, 700u);
    // Up to five steps of 20 ms are allowed on top of the 700.
    EXPECT_LE(GetTickCount() - tStart, 800u);
    EXPECT_EQ(pRider->GetPos().x, 300);
    pCarrier->SetPos(BattlePoint{400, 120, 0});
    // Only the carrier is stepped here, so the rider's new position must come from the carrier's
    // own step.
    pCarrier->Process();
    EXPECT_EQ(pRider->GetPos().x, 400) << "the carrier carries it";
    EXPECT_EQ(pRider->GetSink(), 60);

    // Without its carrier the command ends where the role stands.
    CBattleRole alone(1);
    const Trace a = Run(alone, Cmd(BCMD_TO_CARRIER, BattlePoint{}, FIGHTER_CARRIER, 999));
    EXPECT_LE(a.nSteps, 2);
    EXPECT_EQ(alone.GetPos().x, 0);
}

TEST_F(RoleMovesTest, ReturnHomePutsTheFighterOnItsHomeAndMakeStandStandsTheOther) {
    FighterRecord r = Record(FIGHTER_MONSTER, 820);
    r.cellHome = POINT{3, 4};
    ASSERT_NE(m_pBattle->AddFighter(&r), nullptr);
    CFighter* p = m_pBattle->GetFighter(FIGHTER_MONSTER, 820);
    ASSERT_NE(p, nullptr);
    POINT home{0, 0};
    // The expected home comes from the map's own conversion of cell (3, 4), so the test does not
    // rely on a cell size.
    m_pBattle->GetBattleMap()->CellToWorld(3, 4, &home.x, &home.y);
    // Far from home on both axes, so that only the command can bring the fighter back.
    p->SetPos(BattlePoint{home.x + 500, home.y + 300, 0});
    EXPECT_TRUE(Run(*p, Cmd(33, BattlePoint{}, FIGHTER_MONSTER)).bEnded);
    EXPECT_EQ(p->GetPos().x, home.x);
    EXPECT_EQ(p->GetPos().y, home.y);

    CBattleRole role(1);
    // The target is 900 units away, so the fighter is still walking when the other role's command
    // reaches it.
    ASSERT_TRUE(p->AddCommand(Cmd(BCMD_WALK, BattlePoint{home.x + 900, home.y, 0})));
    p->Process();
    ASSERT_EQ(p->GetMotion(), 120);
    // The command runs on one role and acts on another, the monster named by type and id in its
    // two parameters.
    const Trace t = Run(role, Cmd(32, BattlePoint{}, FIGHTER_MONSTER, 820));
    EXPECT_TRUE(t.bEnded);
    EXPECT_EQ(p->GetMotion(), 100) << "the other fighter stands";
}

TEST_F(RoleMovesTest, AWildPhantlingsFallTakesItsTrapsOffTheField) {
    FighterRecord wild = Record(FIGHTER_WILD, 900);
    ASSERT_NE(m_pBattle->AddFighter(&wild), nullptr);
    FighterRecord trap = Record(FIGHTER_MONSTER, 901);
    trap.idOwner = 900;
    FighterRecord kept = Record(FIGHTER_MONSTER, 902);
    kept.idOwner = 900;
    // The state bit is set before the fighter is added; with the owner the same, it is the one
    // thing that sets this monster apart from the trap.
    kept.nState = 32;
    FighterRecord other = Record(FIGHTER_MONSTER, 903);
    other.idOwner = 800;
    for (FighterRecord* r : {&trap, &kept, &other}) {
        // Gives the three monsters places 2, 3 and 4, so that no two of them ask for the same one.
        r->usPlace = static_cast<std::uint16_t>(r->id - 899);
        ASSERT_NE(m_pBattle->AddFighter(r), nullptr);
    }
    // Proves the trap was on the field, so the null found later means that it was taken off.
    ASSERT_NE(m_pBattle->GetFighter(FIGHTER_MONSTER, 901), nullptr);
    CFighter* pWild = m_pBattle->GetFighter(FIGHTER_WILD, 900);
    ASSERT_NE(pWild, nullptr);
    SBattleCommand die;
    die.nType = BCMD_DIE;
    ASSERT_TRUE(pWild->AddCommand(die));
    // One step is enough: the traps go when the fall starts, not when the motion ends. The
    // fighters are then looked up again by id, because a pointer kept from before could be stale.
    pWild->Process();
    EXPECT_EQ(m_pBattle->GetFighter(FIGHTER_MONSTER, 901), nullptr);
    EXPECT_NE(m_pBattle->GetFighter(FIGHTER_MONSTER, 902), nullptr) << "state bit 32 keeps it";
    EXPECT_NE(m_pBattle->GetFighter(FIGHTER_MONSTER, 903), nullptr) << "another owner's";
    EXPECT_TRUE(pWild->IsDead());
}

} // namespace
} // namespace battletest
