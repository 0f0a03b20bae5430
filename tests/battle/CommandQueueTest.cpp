// The battle role's command queue and motion stepping on the manual clock.
#include "BattleTestSupport.h"

namespace battletest {
namespace {

// Drives single battle roles by hand and checks which commands they accept and how a motion runs
// on the manual clock. AddCommand may refuse a command; an accepted one waits in the queue until
// Process takes it and makes it current. Tests about motion skip the queue with SetCurrentCommand,
// then call StartMotion and AdvanceFrame. Time moves only when a test advances the clock, so frame
// and millisecond limits can be checked exactly.
SBattleCommand Cmd(int nType, int nValue = 0) {
    SBattleCommand c;
    c.nType = nType;
    c.nValue = nValue;
    return c;
}

TEST_F(BattleTest, ADeadRoleRefusesEveryCommand) {
    CBattleRole role(1);
    role.SetDead(1);
    for (int nType = 1; nType <= BCMD_LAST; ++nType)
        EXPECT_FALSE(role.AddCommand(Cmd(nType, 1))) << nType;
    EXPECT_EQ(role.GetQueuedCommands(), 0u);
}

TEST_F(BattleTest, APetrifiedRoleTakesOnlyFallsAndValuedJumps) {
    CBattleRole role(1);
    role.SetPetrified(1);
    for (int nType = 1; nType <= BCMD_LAST; ++nType) {
        const bool bTaken = role.AddCommand(Cmd(nType));
        // These commands carry the value 0, so a jump is refused in this loop; the same jump with
        // the value 1 is taken below.
        EXPECT_EQ(bTaken, nType == BCMD_DIE || nType == BCMD_KNOCK_FLY) << nType;
    }
    EXPECT_TRUE(role.AddCommand(Cmd(BCMD_JUMP, 1)));
    // Idle holds even though commands were just accepted and none has been processed.
    EXPECT_TRUE(role.IsIdle(1)) << "a petrified role is idle";
}

TEST_F(BattleTest, ASecondHurtIsRefusedWhileTheFirstRuns) {
    CBattleRole role(1);
    SBattleCommand hurt = Cmd(BCMD_HURT);
    // The running state matters: the refusal looks at the current command, not the queue.
    // BCMD_HURT2 is another type and is let in meanwhile.
    hurt.nState = BCMDSTATE_RUN_A;
    role.SetCurrentCommand(hurt);
    EXPECT_FALSE(role.AddCommand(Cmd(BCMD_HURT)));
    EXPECT_TRUE(role.AddCommand(Cmd(BCMD_HURT2)));
    EXPECT_EQ(role.GetQueuedCommands(), 1u);
    role.SetCurrentCommand(Cmd(BCMD_STAND));
    EXPECT_TRUE(role.AddCommand(Cmd(BCMD_HURT)));
}

TEST_F(BattleTest, UntilTheirHandlersAreBuiltCommandsEndAtOnce) {
    CBattleRole role(1);
    ASSERT_TRUE(role.AddCommand(Cmd(BCMD_WALK)));
    // One call both takes the command and ends it, so the role is back to standing, which counts
    // as idle.
    role.Process();
    EXPECT_EQ(role.GetQueuedCommands(), 0u);
    EXPECT_EQ(role.GetCommandType(), BCMD_STAND);
    EXPECT_EQ(role.GetCommandState(), BCMDSTATE_DONE);
    EXPECT_TRUE(role.IsIdle(1));
}

TEST_F(BattleTest, HeldFramesNeverEndByThemselves) {
    plat::roleview::SetDefaultFrameAmount(20);
    CBattleRole role(1);
    SBattleCommand cmd = Cmd(BCMD_ACTION);
    cmd.nHoldFrom = 3;
    cmd.nHoldAt = 10;
    role.AddCommand(cmd);
    role.Process(); // takes it (the handler ends it but keeps the hold)
    // Put the hold in place on the current command as its handler would.
    role.ClearCommands();
    cmd.nState = BCMDSTATE_RUN_A;
    role.SetCurrentCommand(cmd);
    role.StartMotion();
    EXPECT_EQ(role.GetFrame(), 3);
    // The 50 steps add up to 5000 ms, ample time for 20 frames, yet the motion climbs from frame 3
    // only to the hold at 10 and never reports its end.
    for (int i = 0; i < 50; ++i) {
        m_clock.Advance(100);
        EXPECT_FALSE(role.AdvanceFrame()) << i;
    }
    EXPECT_EQ(role.GetFrame(), 10);
}

TEST_F(BattleTest, AttackMotionsCycleAsTheyArePlayed) {
    CBattleRole role(1);
    // The cycle covers 401 to 404 and a new role starts it at 402; five entries are enough to see
    // it wrap from 404 to 401.
    const int expected[] = {402, 403, 404, 401, 402};
    for (int m : expected) {
        // Asking does not move the cycle (the look records ask too); playing
        // an attack does.
        EXPECT_EQ(role.GetNextAttackMotion(), m);
        EXPECT_EQ(role.GetNextAttackMotion(), m);
        SBattleCommand cmd;
        cmd.nType = 15;
        // The command names 401, but DoAction plays the cycle's next motion instead, 402 on the
        // first pass.
        cmd.nParam1 = 401;
        role.SetCurrentCommand(cmd);
        role.DoAction();
        EXPECT_EQ(role.GetMotion(), m);
    }
}

TEST_F(BattleTest, AMotionEndsWhenItsFramesHavePlayed) {
    plat::roleview::SetDefaultFrameAmount(4);
    CBattleRole role(1);
    BattlePoint start;
    role.SetPos(start);
    role.StartMotion();
    ASSERT_EQ(role.GetFrameAmount(), 4);
    int nSteps = 0;
    // The cap turns a motion that never ends into a failed check instead of an endless loop.
    while (!role.AdvanceFrame() && nSteps < 100) {
        m_clock.Advance(33);
        ++nSteps;
    }
    EXPECT_EQ(role.GetFrame(), 4);
    EXPECT_GE(nSteps, 3);
    EXPECT_LT(nSteps, 100);
}

TEST_F(BattleTest, ASpeedCurveWithTooManySegmentsReadsOnlyItsTable) {
    // The view's curve key is 0 without a value 31.
    CRoleRecord curve;
    curve.PutU32(0, 1000); // segment count far beyond the table
    // Fills 25 values at byte offsets 4 to 100, right behind the count. A reader that trusted the
    // count of 1000 would run far past them.
    for (int i = 1; i <= 25; ++i)
        curve.PutU32(static_cast<std::size_t>(i) * 4, static_cast<std::uint32_t>(i * 4));
    RoleDataQuery()->SetRecord(ROLETABLE_SPEED_CURVE, 0, curve);
    plat::roleview::SetDefaultFrameAmount(4);
    CBattleRole role(1);
    role.StartMotion();
    for (int i = 0; i < 10; ++i) {
        m_clock.Advance(40);
        role.AdvanceFrame();
    }
    EXPECT_GT(role.GetCurveScale(), 0.0f);
}

} // namespace
} // namespace battletest

namespace battletest {
namespace {

TEST_F(BattleTest, SinkingAndRisingFollowTheFrames) {
    plat::roleview::SetDefaultFrameAmount(4);
    // Type 36 sinks to 100 by its last frame, while type 37 starts low, is still at 87 at frame 1
    // and ends at 0.
    const struct {
        int nType;
        int nSinkAtFrame1;
        int nSinkAtEnd;
    } cases[] = {{36, 50, 100}, {37, 87, 0}};
    for (const auto& c : cases) {
        CBattleRole role(1);
        SBattleCommand cmd = Cmd(c.nType);
        cmd.nParam1 = 50;
        cmd.nState = BCMDSTATE_RUN_A;
        role.SetCurrentCommand(cmd);
        role.StartMotion();
        // The clock steps below rely on this interval: 33 ms must be exactly one frame.
        ASSERT_EQ(role.GetFrameInterval(0), 33);
        m_clock.Advance(33);
        EXPECT_FALSE(role.AdvanceFrame());
        EXPECT_EQ(role.GetFrame(), 1) << c.nType;
        EXPECT_EQ(role.GetSink(), c.nSinkAtFrame1) << c.nType;
        // 132 ms cover the three frames left, and a single AdvanceFrame catches up over all of
        // them. It also marks the command done, without a call to Process.
        m_clock.Advance(33 * 4);
        EXPECT_TRUE(role.AdvanceFrame());
        EXPECT_EQ(role.GetSink(), c.nSinkAtEnd) << c.nType;
        EXPECT_EQ(role.GetCommandState(), BCMDSTATE_DONE) << c.nType;
    }
}

} // namespace
} // namespace battletest

namespace battletest {
namespace {

TEST_F(BattleTest, ABlinkShowsAndHidesByTurnsAndEndsHiddenAfter1500Ms) {
    CBattleRole role(1);
    ASSERT_TRUE(role.AddCommand(Cmd(BCMD_BLINK)));
    // The phases of 300 ms: hidden, shown, hidden, shown, hidden.
    const struct {
        // The wait before each Process, not a point in time: the calls fall at 0, 300, 600, 900,
        // 1200 and 1499 ms. A call exactly on a border already belongs to the new phase.
        unsigned ms;
        bool bActive;
    } steps[] = {{0, false}, {300, true}, {300, false}, {300, true}, {300, false}, {299, false}};
    for (const auto& s : steps) {
        m_clock.Advance(s.ms);
        role.Process();
        EXPECT_EQ(role.IsActive() != 0, s.bActive);
        EXPECT_EQ(role.GetCommandType(), BCMD_BLINK);
    }
    // Completes 1500 ms. The blink gives way to standing but does not show the role again.
    m_clock.Advance(1);
    role.Process();
    EXPECT_FALSE(role.IsActive());
    EXPECT_EQ(role.GetCommandType(), BCMD_STAND);
}

TEST_F(BattleTest, ScalingTo130FromTheFullSizeTakes3000MsAndATargetOf0EndsAtOnce) {
    CBattleRole role(1);
    SBattleCommand scale = Cmd(BCMD_SCALE);
    scale.nParam2 = 130;
    ASSERT_TRUE(role.AddCommand(scale));
    role.Process();
    EXPECT_FLOAT_EQ(role.GetSizeScale(), 1.0f);
    m_clock.Advance(1500);
    role.Process();
    // Half of the 3000 ms gives half of the growth: 1.0 + 0.3 / 2 = 1.15.
    EXPECT_FLOAT_EQ(role.GetSizeScale(), 1.15f);
    // Brings the total to 2999 ms, the last moment at which the command must still be running.
    m_clock.Advance(1499);
    role.Process();
    EXPECT_EQ(role.GetCommandType(), BCMD_SCALE);
    m_clock.Advance(1);
    role.Process();
    EXPECT_FLOAT_EQ(role.GetSizeScale(), 1.3f);
    EXPECT_EQ(role.GetCommandType(), BCMD_STAND);

    // A target of 0 does not shrink the role: the command ends in the same Process and the size
    // stays at 1.3.
    scale.nParam2 = 0;
    ASSERT_TRUE(role.AddCommand(scale));
    role.Process();
    EXPECT_EQ(role.GetCommandType(), BCMD_STAND);
    EXPECT_FLOAT_EQ(role.GetSizeScale(), 1.3f);
}

} // namespace
} // namespace battletest
