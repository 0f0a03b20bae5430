/*
 * Drives the separate steps of an attack on a prepared attacker and target, then checks the
 * phases, commands and look data they produce. The full-attack tests call AttackApproach,
 * AttackEntries and AttackReturn in that order on one shared param, which carries the open
 * sequence and the counters from step to step. Other tests call a single helper, such as
 * GetHurtLevel or ShowPhantlingSkill, and read the open sequence directly. Values set outside the
 * fixture's fighters, such as frame amounts, are reset at the end of the test that sets them.
 */
#include "ParseStepFixture.h"
#include "PlayTestSupport.h"

#include "battle/BattleCommandSequence.h"
#include "battle/parse/Parse.h"
#include "battle/parse/ParseParam.h"
#include "roledata/RoleData.h"
#include "roleview/IRoleView.h"

#include <algorithm>
#include <string>

namespace {

using namespace playtest;

class AttackStepsTest : public ParseStepFixture {
protected:
    // The phases queued on the default stream: the codes of each.
    std::vector<std::vector<int>> Phases() {
        // The fixture's Phases() is hidden by this one, so the call must be qualified; unqualified
        // it would call itself. Only the command codes are kept, which lets a whole phase be
        // compared with a short list.
        std::vector<std::vector<int>> v;
        for (const auto& phase : BattleFixture::Phases())
            v.push_back(Codes(phase));
        return v;
    }
    static int Count(const std::vector<int>& v, int nCode) {
        return static_cast<int>(std::count(v.begin(), v.end(), nCode));
    }
};

// The level rises with the value: 10 gives 1, 30 gives 2, 60 gives 3, and 75 and 80 both give 5.
// The sign counts, since -60 gives 1 where 60 gives 3.
TEST_F(AttackStepsTest, HurtLevelsByShareOfMaximumLife) {
    CFighter* p = Fighter(1, 82, 1);
    struct Case {
        int nValue, nLevel;
    };
    for (const Case c :
         {Case{30, 2}, Case{60, 3}, Case{75, 5}, Case{80, 5}, Case{-60, 1}, Case{10, 1}}) {
        const BattleTargetEntry e = Entry(1, 82, 22, c.nValue);
        EXPECT_EQ(parse.GetHurtLevel(&e, p), c.nLevel) << c.nValue;
    }
    // With a maximum life of 0 there is no share to work out, and the level falls back to 1. A
    // missing entry gives 0 instead.
    p->SetMaxLife(0);
    const BattleTargetEntry e = Entry(1, 82, 22, 80);
    EXPECT_EQ(parse.GetHurtLevel(&e, p), 1);
    EXPECT_EQ(parse.GetHurtLevel(nullptr, p), 0);
}

TEST_F(AttackStepsTest, PlainEntries) {
    for (std::uint32_t nType : {50u, 51u, 107u, 201u, 250u}) {
        const BattleTargetEntry e = Entry(1, 1, nType);
        EXPECT_FALSE(CParse::IsPlainEntry(&e)) << nType;
    }
    const BattleTargetEntry e = Entry(1, 1, 22);
    EXPECT_TRUE(CParse::IsPlainEntry(&e));
    // A null entry counts as plain, so callers can ask without checking for one first.
    EXPECT_TRUE(CParse::IsPlainEntry(nullptr));
}

TEST_F(AttackStepsTest, AnOrdinaryAttackRunsHitsAndReturnsInThreePhases) {
    BattleActionInfo a;
    a.AddEntry(Entry(4, 81, 22, -30));
    PlaceFighters(a);
    parse.AttackApproach(param);
    parse.AttackEntries(param);
    parse.AttackReturn(param);
    // A null pointer here shows that the last step closed its sequence, so all three phases are in
    // the stream before they are counted.
    EXPECT_EQ(param.pBattleCommandSequence, nullptr);
    const auto phases = Phases();
    ASSERT_EQ(phases.size(), 3u);
    EXPECT_EQ(phases[0], std::vector<int>{4}); // the run to the target
    EXPECT_EQ(Count(phases[1], 16), 1);        // the strike
    EXPECT_EQ(Count(phases[1], 17), 1);        // the hurt, knocked back
    EXPECT_EQ(phases[2], std::vector<int>{5}); // the run back
    EXPECT_EQ(param.nHitCount, 1);
}

// Same calls as an ordinary attack, but the entry kills. The run back joins the strike and the
// death in phase 1, so AttackReturn adds no third phase, and the fallen target leaves one down
// record.
TEST_F(AttackStepsTest, AFallenTargetLetsTheAttackerTurnBackAtOnce) {
    BattleActionInfo a;
    a.AddEntry(Entry(4, 81, 22, -300, 2)); // the entry leaves the target in state 2
    PlaceFighters(a);
    parse.AttackApproach(param);
    parse.AttackEntries(param);
    parse.AttackReturn(param);
    const auto phases = Phases();
    ASSERT_EQ(phases.size(), 2u);
    EXPECT_EQ(Count(phases[1], 16), 1);
    EXPECT_EQ(Count(phases[1], 22), 1); // the death
    EXPECT_EQ(Count(phases[1], 5), 1);  // the run back in the same phase
    ASSERT_EQ(battle->GetDownRecords().size(), 1u);
}

TEST_F(AttackStepsTest, ARangedAttackerShootsThreeTimesAndStaysHome) {
    CRoleRecord arrow;
    arrow.PutText(0, "arrow", 64);
    RoleDataExQuery()->SetRecord(81, 430001, arrow);
    BattleActionInfo a;
    a.AddEntry(Entry(4, 81, 22, -10));
    PlaceFighters(a);
    attacker->SetRWeapon(430001);
    // Worked out again after the weapon is set, because PlaceFighters ran while the attacker did
    // not have it yet.
    param.bSpecialActor = battle->IsSpecialFighter(attacker) ? 1 : 0;
    ASSERT_EQ(param.bSpecialActor, 1);
    parse.AttackApproach(param);
    parse.AttackEntries(param);
    parse.AttackReturn(param);
    CSequenceStreamManager* mgr = battle->GetStreamManager();
    // The approach and the return add no phase for a shooter, so everything sits in one sequence.
    ASSERT_EQ(mgr->GetDefaultStream()->m_setSequence.size(), 1u);
    std::vector<int> lives, delays;
    for (const BattleCommandInfo& c :
         mgr->GetDefaultStream()->m_setSequence.front()->m_setBattleCommandInfo) {
        EXPECT_NE(c.nCommand, 4);
        EXPECT_NE(c.nCommand, 5);
        if (c.nCommand == 50) {
            lives.push_back(c.nLifeChange);
            delays.push_back(c.nDelay);
            EXPECT_EQ(c.strName, "arrow");
            EXPECT_EQ(c.nParam1, 1002);
        }
    }
    // The hit of -10 is split over three arrows: 10 / 3 is 3 with 1 left over, and the first arrow
    // takes the extra point. The parts must add up to the full loss. The arrows leave 200 apart.
    EXPECT_EQ(lives, (std::vector<int>{-4, -3, -3}));
    EXPECT_EQ(delays, (std::vector<int>{100, 300, 500}));
}

// The 250 entry names the trump skill and three ordinary hits follow. A blow repeated at the third
// hit would push the effect count past five.
TEST_F(AttackStepsTest, TheTrumpBlowComesOnceAtTheSecondHit) {
    BattleActionInfo a;
    a.AddEntry(Entry(4, 81, 250, 0, 80974701));
    for (int i = 0; i < 3; ++i)
        a.AddEntry(Entry(4, 81, 22, -50));
    PlaceFighters(a);
    parse.AttackEntries(param);
    EXPECT_EQ(param.bTrumpDone, 1);
    param.FlushSequence();
    int nTrumpEffects = 0, nHurts = 0;
    for (const BattleCommandInfo& c : Queued()) {
        // rfind with position 0 tests for a prefix, so an effect with Trump later in its name is
        // not counted.
        nTrumpEffects += c.strName.rfind("Trump", 0) == 0 ? 1 : 0;
        nHurts += c.nCommand == 18 ? 1 : 0;
    }
    EXPECT_EQ(nTrumpEffects, 5);
    // Three hit entries give five hurt commands, so the count of hurts does not follow the count
    // of entries here.
    EXPECT_EQ(nHurts, 5);
}

TEST_F(AttackStepsTest, APhantlingSkillStacksItsPersistingEffect) {
    BattleActionInfo a;
    PlaceFighters(a);
    CFighter* pet = Fighter(2, 83, 1);
    a.AddEntry(Entry(2, 83, 522, 1, 61101901));
    // Opens the sequence first, since ShowPhantlingSkill is called alone and the test reads its
    // commands from there without flushing.
    param.GetSequence();
    int d = 0;
    parse.ShowPhantlingSkill(param, d);
    std::vector<std::string> names;
    for (const BattleCommandInfo& c : param.pBattleCommandSequence->m_setBattleCommandInfo)
        names.push_back(c.strName);
    EXPECT_EQ(names, (std::vector<std::string>{"Phl_Skill_61101901_start",
                                               "Phl_Skill_61101901_persist_1"}));
    param.pBattleCommandSequence->m_setBattleCommandInfo.clear();
    a.RemoveEntry(0);
    a.AddEntry(Entry(2, 83, 522, 6, 61101901));
    // Stands in for the effect the first call queued but nobody played. With value 6 the skill
    // finds level 1 on the Phantling, removes it and queues level 2, without the start effect.
    pet->AddEffect("Phl_Skill_61101901_persist_1", true, true);
    parse.ShowPhantlingSkill(param, d);
    ASSERT_EQ(param.pBattleCommandSequence->m_setBattleCommandInfo.size(), 1u);
    EXPECT_EQ(param.pBattleCommandSequence->m_setBattleCommandInfo[0].strName,
              "Phl_Skill_61101901_persist_2");
    EXPECT_FALSE(pet->TestEffect("Phl_Skill_61101901_persist_1"));
}

TEST_F(AttackStepsTest, ALaterBlowOfTheGrowthSkillWaitsForTheTargetsStrike) {
    // Gives motion 401 a frame amount so that the target's strike has a length. With a length of 0
    // the wait below would prove little, hence the assertion on nStrike.
    plat::roleview::SetFrameAmount(401, 12);
    const struct {
        // The second id is the short form: 621011 with 01 appended gives the 62101101 of the
        // effect name.
        std::uint32_t nSkill;
        const char* pszStart;
    } cases[] = {{61101101, "Phl_Skill_61101101_Start"}, {621011, "Phl_Skill_62101101_Start"}};
    for (const auto& c : cases) {
        BattleActionInfo a;
        PlaceFighters(a);
        Fighter(2, 83, 1);
        a.AddEntry(Entry(4, 81, 22, -5));
        a.AddEntry(Entry(4, 81, 22, -5));
        a.AddEntry(Entry(2, 83, 522, 0, c.nSkill));
        const int nStrike = target->GetEffectPower(401);
        ASSERT_GT(nStrike, 0);
        param.GetSequence();
        // The first blow starts the skill's effect and waits for nothing.
        parse.m_pEntry = a.GetEntry(0);
        int d = 0;
        parse.ShowPhantlingSkill(param, d);
        EXPECT_EQ(d, 0);
        ASSERT_EQ(param.pBattleCommandSequence->m_setBattleCommandInfo.size(), 1u);
        EXPECT_EQ(param.pBattleCommandSequence->m_setBattleCommandInfo[0].strName, c.pszStart);
        // A later one waits for the target's strike motion, then 500 ms.
        parse.m_pEntry = a.GetEntry(1);
        // d is passed by reference and was still 0 after the first blow, so the whole wait comes
        // from this call. No second start effect is expected to delay it.
        parse.ShowPhantlingSkill(param, d);
        EXPECT_EQ(d, nStrike + 500) << c.nSkill;
        param.FlushSequence();
        battle->DelFighter(1, 80);
        battle->DelFighter(4, 81);
        battle->DelFighter(2, 83);
    }
    // The frame amount is set outside the fixture, so it is reset here for the tests that follow.
    plat::roleview::Reset();
}

TEST_F(AttackStepsTest, TheLookRecordIsTheLooksTheWeaponsAndTheNextAttackMotions) {
    BattleActionInfo a;
    PlaceFighters(a);
    attacker->SetLook(1005);
    attacker->SetRWeapon(410123);
    // Builds a 76-byte record: three 32-bit numbers at 0, 4 and 8, then a 64-byte name at 12.
    const auto Look = [](int t0, const char* pszName) {
        return CRoleRecord(76)
            .PutU32(0, static_cast<std::uint32_t>(t0))
            .PutU32(4, 1)
            .PutU32(8, 1)
            .PutText(12, pszName, 64);
    };
    // Look 5, weapon kind 410: the first blow is motion 402, the next 403.
    RoleDataExQuery()->SetRecord(45, 5u * 1000000 + 410 * 1000 + 402, Look(120, "slash_a"));
    RoleDataExQuery()->SetRecord(45, 5u * 1000000 + 410 * 1000 + 403, Look(140, "slash_b"));
    // A decoy under the key without a motion, 5410000. After motion 403 no matching record exists,
    // and the result must be the default 200 with no name, not this 999.
    RoleDataExQuery()->SetRecord(45, 5u * 1000000 + 410 * 1000, Look(999, "motionless"));
    const struct {
        int nPlayed; // the motion played before, 0 for none
        int t0;
        const char* pszName;
    } cases[] = {{0, 120, "slash_a"}, {402, 140, "slash_b"}, {403, 200, nullptr}};
    // The order of the cases matters. The same command, type 15 with 401, is given each time, and
    // the attacker moves on from 402 to 403 because of what it played before.
    for (const auto& c : cases) {
        if (c.nPlayed != 0) {
            SBattleCommand hit;
            hit.nType = 15;
            hit.nParam1 = 401;
            attacker->SetCurrentCommand(hit);
            attacker->DoAction();
            ASSERT_EQ(attacker->GetMotion(), c.nPlayed);
        }
        CBattle::LookInfo look;
        battle->GetFighterLookInfo(attacker, &look);
        EXPECT_EQ(look.anTime[0], c.t0) << c.nPlayed;
        const char* pszName = battle->GetHitEffectName(attacker);
        EXPECT_EQ(pszName != nullptr ? std::string(pszName) : std::string(),
                  c.pszName != nullptr ? std::string(c.pszName) : std::string())
            << c.nPlayed;
    }
}

} // namespace
