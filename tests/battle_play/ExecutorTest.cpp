// The command executor's timing, the fighter part's motion kind, the motion
// clock it starts, and the busy test the streams wait on.
#include "BattleFixture.h"
#include "PlayTestSupport.h"

#include "battle/BattleClockWarp.h"
#include "battle/BattleCommandSequence.h"

namespace {

using namespace playtest;

// Run passes the command by reference and the start of its delay is kept in it, so a timing test
// has to run the same object again rather than a fresh copy. For fills in both id and type, the
// pair by which a command addresses its fighter.
class ExecutorTest : public BattleFixture {
protected:
    BOOL Run(BattleCommandInfo& info) { return battle->ExecuteCommand(info, &seq); }
    static BattleCommandInfo For(int nCommand, const CFighter* p, int nDelay = 0) {
        return Cmd(nCommand, nDelay, p->GetID(), p->GetType());
    }
    CBattleCommandSequence seq;
};

TEST_F(ExecutorTest, ACommandFallsDueItsDelayAfterTheFirstLook) {
    BattleCommandInfo end = Cmd(0, 300);
    EXPECT_FALSE(Run(end));
    clock.Advance(299);
    EXPECT_FALSE(Run(end));
    // The looks before the due tick must have no effect at all, not merely return false; both
    // messages appear only with the run at 300.
    EXPECT_TRUE(TakeSent().empty());
    clock.Advance(1);
    EXPECT_TRUE(Run(end));
    EXPECT_EQ(TakeSent(), (std::vector<std::pair<int, int>>{{1100, 0}, {1500, 0}}))
        << "code 0 needs no fighter";
}

TEST_F(ExecutorTest, EveryCodeButSoundAndEffectSetsTheMotionKind) {
    CFighter* p = Fighter(4, 41, 2);
    const struct {
        int nCommand;
        int nKindAfter;
    } cases[] = {{35, 0}, {44, 0}, {200, 3}, {18, 3}};
    for (const auto& c : cases) {
        // The cases share one fighter, so without this the 3 left by code 200 would let the check
        // for 18 pass by itself.
        p->SetMotionKind(0);
        BattleCommandInfo info = For(c.nCommand, p);
        info.nViewMode = 3;
        EXPECT_TRUE(Run(info)) << c.nCommand;
        EXPECT_EQ(p->GetMotionKind(), c.nKindAfter) << c.nCommand;
    }
}

TEST_F(ExecutorTest, AHurtChangesLifeOnlyWithItsFlagAndCode200DoesNothing) {
    CFighter* p = Fighter(4, 42, 2);
    BattleCommandInfo hurt = For(18, p);
    // The amount alone does not touch life: the flag keeps its default, so the command succeeds
    // and life stays at 100.
    hurt.nLifeChange = -30;
    EXPECT_TRUE(Run(hurt));
    EXPECT_EQ(p->GetLife(), 100);

    const std::size_t nQueued = p->GetQueuedCommands();
    const BattlePoint pos = p->GetPos();
    // Drops anything the hurt sent, so the empty check at the end speaks for code 200 alone.
    TakeSent();
    BattleCommandInfo nothing = For(200, p);
    nothing.nParam1 = 5;
    nothing.posTarget = {400, 400};
    EXPECT_TRUE(Run(nothing));
    EXPECT_EQ(p->GetQueuedCommands(), nQueued);
    EXPECT_EQ(p->GetPos().x, pos.x);
    EXPECT_EQ(p->GetLife(), 100);
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(ExecutorTest, ASecondMotionClockRequestKeepsTheFirstClock) {
    CFighter* a = Fighter(1, 43, 1);
    CFighter* b = Fighter(4, 44, 2);
    BattleCommandInfo first = For(115, a);
    first.idTarget = b->GetID();
    first.nTargetType = b->GetType();
    // The clock takes its action from the first parameter and its table key from the second.
    first.nParam1 = 320;
    first.nParam2 = 7;
    EXPECT_TRUE(Run(first));
    CBattleClockWarp* pWarp = battle->GetClockWarp();
    ASSERT_NE(pWarp, nullptr);
    EXPECT_EQ(pWarp->idFighter, a->GetID());
    EXPECT_EQ(pWarp->nAction, 320);
    EXPECT_EQ(pWarp->nTableKey, 7);

    BattleCommandInfo second = For(115, b);
    second.idTarget = a->GetID();
    second.nTargetType = a->GetType();
    second.nParam1 = 400;
    // The second request still counts as done. The fields are compared as well as the pointer,
    // since the same object could have been overwritten.
    EXPECT_TRUE(Run(second));
    EXPECT_EQ(battle->GetClockWarp(), pWarp);
    EXPECT_EQ(pWarp->idFighter, a->GetID());
    EXPECT_EQ(pWarp->nAction, 320);
}

TEST_F(ExecutorTest, AMotionClockNeedsBothFighters) {
    CFighter* a = Fighter(1, 45, 1);
    BattleCommandInfo lone = For(115, a);
    // No fighter 999 was created, so no clock starts, yet the command is finished rather than
    // retried.
    lone.idTarget = 999;
    lone.nTargetType = 4;
    EXPECT_TRUE(Run(lone));
    EXPECT_EQ(battle->GetClockWarp(), nullptr);
}

TEST_F(ExecutorTest, AFighterHoldsItsStreamWhileBusyWithFlagCOrWhileFlagD) {
    CFighter* p = Fighter(4, 46, 2);
    const BattlePoint far{p->GetPos().x + 400, p->GetPos().y, 0};
    SBattleCommand walk;
    walk.nType = 2;
    walk.posTarget = far;
    const struct {
        bool bWalking, bFlagC, bFlagD, bBusy;
    } cases[] = {
        {false, true, false, false}, {true, true, false, true}, {true, false, false, false},
        {false, false, true, true},  {true, false, true, true},
    };
    // Busy means flag D, or walking together with flag C: walking with neither flag does not hold
    // the stream, and flag D holds it even for a fighter standing still.
    for (const auto& c : cases) {
        // One fighter serves all rows, so a walk left from an earlier row would make a later
        // standing row look busy.
        p->ClearCommands();
        p->ResetMotion();
        if (c.bWalking) {
            ASSERT_TRUE(p->AddCommand(walk));
        }
        p->SetFlagC(c.bFlagC);
        p->SetFlagD(c.bFlagD);
        EXPECT_EQ(battle->IsFighterBusy(4, 46, FALSE) != FALSE, c.bBusy)
            << c.bWalking << c.bFlagC << c.bFlagD;
    }
    EXPECT_FALSE(battle->IsFighterBusy(4, 47, FALSE)) << "a fighter that is gone is not busy";
}

} // namespace
