/*
 * Tests the builders whose result depends on the fighter, such as its mount, state or camp, or on
 * the sign of a life change, and the arithmetic that shares a value among hits. Most tests place
 * fighters in the fixture's battle, call a builder on a sequence and read the appended commands by
 * index. The sequence keeps growing during a test, so a test that counts commands after earlier
 * calls clears it first.
 */
#include "BattleFixture.h"
#include "PlayTestSupport.h"

#include "battle/BattleCommandSequence.h"
#include "foundation/BaseFunc.h"

namespace {

using namespace playtest;

class BuilderTest : public BattleFixture {
protected:
    // GoogleTest builds a new fixture object for each test, so each one starts with an empty
    // sequence.
    CBattleCommandSequence seq;
};

TEST_F(BuilderTest, AMissStepsAsideWithItsEffectAndSound) {
    Fighter(1, kHeroId, 1); // the hero stands in camp 1
    struct Case {
        int nType, nCamp;
        POINT step;
        const char* pszEffect;
    };
    // From {100, 200} the fighter in camp 1 steps by +60, +30 to {160, 230}, and the one in camp 2
    // by -60, -30 to {40, 170}.
    const Case cases[] = {{1, 1, {160, 230}, "MISS5"}, {4, 2, {40, 170}, "MISS1"}};
    OBJID id = 500;
    for (const Case& c : cases) {
        CBattleCommandSequence s;
        CFighter* p = Fighter(c.nType, ++id, c.nCamp, {100, 200});
        BattleCommandInfo* pStep = s.AddMiss(p, 300);
        ASSERT_EQ(s.m_setBattleCommandInfo.size(), 3u);
        // The returned pointer is the step, the first of the three commands and not the last one
        // appended. Only the step carries the delay of 300; effect and sound have 0.
        EXPECT_EQ(pStep, &s.m_setBattleCommandInfo[0]);
        EXPECT_EQ(pStep->nCommand, 2);
        EXPECT_EQ(pStep->posTarget, c.step);
        EXPECT_EQ(pStep->nDelay, 300);
        EXPECT_EQ(s.m_setBattleCommandInfo[1].nCommand, 44);
        EXPECT_EQ(s.m_setBattleCommandInfo[1].strName, c.pszEffect);
        EXPECT_EQ(s.m_setBattleCommandInfo[1].nDelay, 0);
        EXPECT_EQ(s.m_setBattleCommandInfo[2].nCommand, 35);
        EXPECT_EQ(s.m_setBattleCommandInfo[2].strName, "Avoid");
        EXPECT_EQ(s.m_setBattleCommandInfo[2].nDelay, 0);
    }
}

TEST_F(BuilderTest, OnlyAPlayerOnFootRuns) {
    CFighter* rider = Fighter(1, 20, 1);
    // The mount is the only difference between the two players apart from their ids. It turns the
    // run (4) into the walk command (6), which drops the delay of 400 that was passed in and
    // leaves the direction at -1.
    rider->SetMount(7);
    CFighter* walker = Fighter(1, 21, 1);
    const POINT to{300, 40};
    BattleCommandInfo* pRide = seq.AddRun(rider, &to, 400);
    ASSERT_NE(pRide, nullptr);
    EXPECT_EQ(pRide->nCommand, 6);
    EXPECT_EQ(pRide->nDir, -1);
    EXPECT_EQ(pRide->nDelay, 0);
    EXPECT_EQ(pRide->nParam1, 128);
    BattleCommandInfo* pRun = seq.AddRun(walker, &to, 400);
    EXPECT_EQ(pRun->nCommand, 4);
    EXPECT_EQ(pRun->nDelay, 400);
    EXPECT_EQ(pRun->idFighter, 21u);
    EXPECT_EQ(pRun->nFighterType, 1);
}

TEST_F(BuilderTest, HitResultsByLifeAndState) {
    CFighter* p = Fighter(4, 30, 2, {50, 60});
    // A heal.
    BattleCommandInfo* pHeal = seq.AddHitResult(p, 120, 10, 1, TRUE, 2, TRUE);
    ASSERT_NE(pHeal, nullptr);
    EXPECT_EQ(pHeal->nCommand, 68);
    EXPECT_EQ(pHeal->nParam1, 0);
    EXPECT_EQ(pHeal->nParam2, 120);
    // A standing fighter knocked back, then home 500 ms later.
    seq.m_setBattleCommandInfo.clear();
    // The knock-back starts at delay 10 and the move home at 10 + 500 = 510. The move's target is
    // the place where the fighter was put, {50, 60}.
    seq.AddHitResult(p, -80, 10, 1, TRUE, 2, TRUE);
    ASSERT_EQ(seq.m_setBattleCommandInfo.size(), 2u);
    EXPECT_EQ(seq.m_setBattleCommandInfo[0].nCommand, 17);
    EXPECT_EQ(seq.m_setBattleCommandInfo[0].nParam2, 2);
    EXPECT_EQ(seq.m_setBattleCommandInfo[0].nParam1, 4);
    EXPECT_EQ(seq.m_setBattleCommandInfo[1].nCommand, 1);
    EXPECT_EQ(seq.m_setBattleCommandInfo[1].nDelay, 510);
    EXPECT_EQ(seq.m_setBattleCommandInfo[1].posTarget, (POINT{50, 60}));
    // A fighter already down and no death allowed: nothing.
    seq.m_setBattleCommandInfo.clear();
    p->SetState(100);
    // Only the fifth argument differs from the next call, so it is what decides between no command
    // and the death.
    EXPECT_EQ(seq.AddHitResult(p, -80, 10, 1, FALSE, 2, TRUE), nullptr);
    // Down with death allowed: its death.
    seq.AddHitResult(p, -80, 10, 1, TRUE, 2, TRUE);
    ASSERT_EQ(seq.m_setBattleCommandInfo.size(), 1u);
    EXPECT_EQ(seq.m_setBattleCommandInfo[0].nCommand, 22);
    // Casting: the casting death.
    seq.m_setBattleCommandInfo.clear();
    // Replaces state 100, so the same arguments now give command 36 instead of 22.
    p->SetState(10);
    seq.AddHitResult(p, -80, 10, 1, TRUE, 2, TRUE);
    ASSERT_EQ(seq.m_setBattleCommandInfo.size(), 1u);
    EXPECT_EQ(seq.m_setBattleCommandInfo[0].nCommand, 36);
    EXPECT_EQ(seq.m_setBattleCommandInfo[0].nParam2, 2);
}

TEST_F(BuilderTest, AHitResultWithoutAFighterIsReported) {
    testsupport::TempCwd cwd;
    // The ring is emptied first so that the count of one below covers this call alone.
    ResetLogRing();
    EXPECT_EQ(seq.AddHitResult(nullptr, -5, 0, 1, TRUE, 1, TRUE), nullptr);
    EXPECT_TRUE(seq.m_setBattleCommandInfo.empty());
    // The text is matched with its number 1810, so a change to the number in the report fails
    // here. The literal is split after \xef because the A of ASSERT is a hex digit and would be
    // read as part of the escape.
    EXPECT_EQ(CountLogLines("\xa1\xef"
                            "ASSERT(FALSE) in 1810 line of battle/BattleCommandSequence\xa1\xef"),
              1);
}

TEST_F(BuilderTest, PreconditionsAndFixedFields) {
    CFighter* p = Fighter(2, 40, 1, {7, 8});
    p->SetDir(5);
    EXPECT_EQ(seq.AddWait(p, 0), nullptr);
    EXPECT_EQ(seq.AddWait(nullptr, 100), nullptr);
    EXPECT_FALSE(seq.AddNamedCommand(p, "", FALSE, 0, 0.0f));
    // Returns true although nothing is appended, unlike AddNamedCommand above, so the result does
    // not tell whether a command exists.
    EXPECT_TRUE(seq.AddViewEffect(p, "", 0));
    EXPECT_EQ(seq.AddCardEx(p, 0, 30031, nullptr, TRUE, 0), nullptr);
    EXPECT_EQ(seq.AddMagic(p, nullptr, -5, 1, "fire", 1, 0, 0, FALSE), nullptr);
    EXPECT_TRUE(seq.m_setBattleCommandInfo.empty());

    BattleCommandInfo* pCard = seq.AddCard(30031);
    EXPECT_EQ(pCard->nCommand, 96);
    EXPECT_EQ(pCard->idFighter, 0u);
    EXPECT_EQ(pCard->nParam1, 30031);
    EXPECT_EQ(seq.AddHurt(p, -3, 0, nullptr, 1, FALSE, 1, TRUE)->nCommand, 18);
    // nParam1 is 2 for this fighter of type 2; the type 4 fighter of the hit result test gets 4.
    EXPECT_EQ(seq.AddHurt(p, -3, 0, nullptr, 1, TRUE, 1, TRUE)->nParam1, 2);
    EXPECT_EQ(seq.AddChatText("hi", 0, TRUE)->nCommand, 49);
    EXPECT_EQ(seq.AddChatText("hi", 0, FALSE)->nCommand, 67);
    EXPECT_EQ(seq.AddDelTimedEffect("fog", nullptr, 0)->bFlag, 0);
    const POINT at{3, 4};
    EXPECT_EQ(seq.AddDelTimedEffect("fog", &at, 0)->bFlag, 1);
    BattleCommandInfo* pSlide = seq.AddSlide(77, p, &at, 2, 50, 1, 0);
    EXPECT_EQ(pSlide->nExtraC, 77);
    EXPECT_EQ(pSlide->nCommand, 92);
    BattleCommandInfo* pRevive = seq.AddRevive(p, TRUE, 0);
    EXPECT_EQ(pRevive->posTarget, (POINT{7, 8}));
    EXPECT_EQ(pRevive->nParam1, 128);
    EXPECT_EQ(seq.AddRunBack(p, &at, 0)->nDir, 5);
}

TEST_F(BuilderTest, ASpecialMonsterDiesByVanishing) {
    CFighter* p = Fighter(32, 9001, 2, {0, 0}, 501224);
    p->SetMonsterType(501224);
    // The death is a single command 24, the code that AddActivity appends, in place of the 22 that
    // the downed fighter above gets.
    seq.AddDie(p, -50, 200, 1, nullptr);
    ASSERT_EQ(seq.m_setBattleCommandInfo.size(), 1u);
    EXPECT_EQ(seq.m_setBattleCommandInfo[0].nCommand, 24);
    EXPECT_EQ(seq.m_setBattleCommandInfo[0].nParam2, 1);
    EXPECT_EQ(seq.m_setBattleCommandInfo[0].nDelay, 200);
}

TEST(SplitValue, SharesOfHits) {
    struct Case {
        int v, n, i, expect;
    };
    // 10 over 3 hits is 4, 3, 3: the remainder goes to the earliest hits, one each. Negative
    // values mirror this, so -2 gives -1, -1, 0. An index outside 0 to n - 1, or no hits at all,
    // gives 0.
    const Case cases[] = {{10, 3, 0, 4},   {10, 3, 1, 3},  {-10, 3, 0, -4}, {-10, 3, 1, -3},
                          {-10, 3, 2, -3}, {-2, 3, 0, -1}, {-2, 3, 1, -1},  {-2, 3, 2, 0},
                          {2, 3, 1, 1},    {2, 3, 2, 0},   {5, 3, 3, 0},    {5, 0, 0, 0},
                          {0, 3, 0, 0},    {7, 1, 0, 7},   {5, 3, -1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CBattle::SplitValue(c.v, c.n, c.i), c.expect) << c.v << "/" << c.n << "#" << c.i;
}

} // namespace
