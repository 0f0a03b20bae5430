// What the hero's role asks of the one battle: the reset of a new
// connection and the flower effect on the hero's fighter.
#include "BattleTestSupport.h"

#include "role/Hero.h"

namespace battletest {
namespace {

TEST_F(BattleTest, TheHerosResetEndsTheLastConnectionsBattle) {
    ASSERT_EQ(&RoleBattleView(), static_cast<IRoleBattleView*>(m_pBattle));
    m_pBattle->SetRound(5);
    m_pBattle->SetHeroCamp(2);
    CHero hero;
    hero.Reset();
    EXPECT_EQ(m_pBattle->GetRound(), 0);
    EXPECT_FALSE(m_pBattle->IsItemUsed());
}

TEST_F(BattleTest, TheHerosFighterPlaysAFlowerEffectWhileTheBattleIsShown) {
    CFighter* p = m_pBattle->CreateFighter(FIGHTER_PLAYER, 0);
    p->SetID(1000077);
    p->SetType(FIGHTER_PLAYER);
    p->SetCamp(1);
    ASSERT_TRUE(m_pBattle->InsertFighter(p));
    RoleBattleView().PlayFighterEffect(1000077, "flower2");
    EXPECT_TRUE(p->TestEffect("flower2"));
    RoleBattleView().PlayFighterEffect(1000078, "flower2"); // no such fighter: nothing
}

} // namespace
} // namespace battletest
