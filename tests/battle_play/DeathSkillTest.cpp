// A Phantling whose death is replaced by its skill (611016 and 621016): the
// skill plays on a stream of its own once the death's sequence is done, and
// its life change lands on the fighter.
#include "BattleFixture.h"

#include "battle/BattleCommandSequence.h"
#include "battle/MagicEffect.h"

#include <memory>

namespace {

using namespace playtest;

class DeathSkillTest : public BattleFixture {
protected:
    // Every battle step until no stream holds a sequence (a guard of steps,
    // not of time).
    void PlayOut() {
        for (int i = 0; i < 2000 && Playing(); ++i) {
            clock.Advance(20);
            battle->Process();
            battle->ForEachFighter([](CFighter* p) { p->Process(); });
        }
        EXPECT_FALSE(Playing());
    }
    bool Playing() {
        for (CSequenceStream* s : battle->GetStreamManager()->m_setStream)
            if (!s->m_setSequence.empty())
                return true;
        return false;
    }
    // The action being played carries the skill and its life value.
    BattleActionInfo* Carrying(std::uint32_t nSkill, OBJID id, int nValue) {
        auto* a = new BattleActionInfo;
        a->AddEntry(Entry(2, id, 522, 0, nSkill));
        a->AddEntry(Entry(2, id, 109, nValue));
        battle->QueueAction(a, 0, TRUE);
        return a;
    }
};

TEST_F(DeathSkillTest, TheSkillTakesThePlaceOfTheDeathAndItsLifeChangeLands) {
    struct Case {
        std::uint32_t nSkill;
        const char* pszEffect;
    };
    for (const Case c :
         {Case{61101600, "Phl_Skill_61101601_start"}, Case{621016, "Phl_Skill_62101601_Start"}}) {
        battle->Reset();
        CFighter* p = Fighter(FIGHTER_PHANTLING, 70, 1);
        p->SetPendingSkillValue(40);
        Carrying(c.nSkill, 70, 40);
        CBattleCommandSequence* s = battle->NewCommandSequence();
        s->AddWait(p, 100);
        s->AddDie(p, -100, 0, 1, nullptr);
        // No death command: the sequence holds the skill's until it is done.
        for (const BattleCommandInfo& cmd : s->m_setBattleCommandInfo)
            EXPECT_NE(cmd.nCommand, 22) << c.nSkill;
        CBattleCommandSequence* pSkill = s->GetLinked();
        ASSERT_NE(pSkill, nullptr) << c.nSkill;
        EXPECT_EQ(pSkill->m_nHold, 1);
        bool bEffect = false;
        for (const BattleCommandInfo& cmd : pSkill->m_setBattleCommandInfo)
            bEffect = bEffect || cmd.strName == c.pszEffect;
        EXPECT_TRUE(bEffect) << c.nSkill;
        battle->AddCommandSequence(&s, nullptr, FALSE);
        PlayOut();
        // 100 - 100, then the skill's 40.
        EXPECT_EQ(p->GetLife(), 40) << c.nSkill;
        EXPECT_EQ(p->GetPendingSkillValue(), 0);
    }
}

TEST_F(DeathSkillTest, AnotherSkillOrAnotherFighterDiesAsUsual) {
    CFighter* pet = Fighter(FIGHTER_PHANTLING, 70, 1);
    CFighter* player = Fighter(FIGHTER_PLAYER, 71, 1);
    Carrying(611011, 70, 40);
    CBattleCommandSequence s;
    s.AddDie(pet, -100, 0, 1, nullptr);
    Carrying(611016, 71, 40);
    s.AddDie(player, -100, 0, 1, nullptr);
    ASSERT_EQ(s.m_setBattleCommandInfo.size(), 2u);
    EXPECT_EQ(s.m_setBattleCommandInfo[0].nCommand, 22);
    EXPECT_EQ(s.m_setBattleCommandInfo[1].nCommand, 22);
    EXPECT_EQ(s.GetLinked(), nullptr);
}

TEST_F(DeathSkillTest, AMagicHitOfResultNineStartsThePendingSkillAndItsLifeLands) {
    CFighter* caster = Fighter(FIGHTER_MONSTER, 80, 2, {0, 0});
    CFighter* p = Fighter(FIGHTER_PHANTLING, 70, 1, {300, 0});
    p->SetPendingSkillValue(25);
    std::unique_ptr<CMagicEffect> e(
        CMagicEffect::CreateNew("fireball", 80, 32, 70, 2, 1002, 600, TRUE));
    ASSERT_NE(e, nullptr);
    e->AddHitTarget(70, 2, -60, 9, 0);
    for (int i = 0; i < 1000 && !e->Process(); ++i)
        clock.Advance(50);
    EXPECT_EQ(p->GetLife(), 40); // the hit's -60
    PlayOut();
    EXPECT_EQ(p->GetLife(), 65); // and the skill's 25
    EXPECT_EQ(p->GetPendingSkillValue(), 0);
    (void)caster;
}

} // namespace
