// Two special entries of an attack: a guard that steps in front of the
// target (entry 112 with its guard in entry 114) and a fighter caught by a
// companion's trap or transformation (entry 201 inside context 4).
#include "ParseStepFixture.h"
#include "PlayTestSupport.h"

#include "battle/BattleCommandSequence.h"
#include "battle/parse/Parse.h"
#include "battle/parse/ParseParam.h"
#include "roledata/RoleData.h"
#include "support/TestSupport.h"
#include "world/RoleDataFile.h"

#include <vector>

namespace {

using namespace playtest;

class GuardCompanionTest : public ParseStepFixture {
protected:
    // The fighters stand at their homes, and the parse writes to the
    // default stream.
    void PlaceFighters(BattleActionInfo& a) {
        ParseStepFixture::PlaceFighters(a);
        attacker->SetPos(BattlePoint{0, 200});
        target->SetPos(BattlePoint{0, -200});
        param.pStream = battle->GetStreamManager()->GetDefaultStream();
    }
    // Handles entry nIndex of the record as the attack steps do.
    void Handle(BattleActionInfo& a, int nIndex) { parse.HandleEntry(a, nIndex); }
};

TEST_F(GuardCompanionTest, AGuardFromElsewhereWalksInStrikesBackAndBothWalkHome) {
    BattleActionInfo a;
    PlaceFighters(a);
    CFighter* guard = Fighter(4, 82, 2, {160, -200});
    guard->SetPos(BattlePoint{160, -200});
    a.AddEntry(Entry(1, 80, 112, -15, 0));
    a.AddEntry(Entry(4, 82, 114));
    Handle(a, 0);
    parse.HitGuard(param);
    param.FlushSequence();
    const auto phases = Phases();
    ASSERT_EQ(phases.size(), 3u);
    // The guard takes the target's place, the target steps aside one cell.
    ASSERT_EQ(Codes(phases[0]), (std::vector<int>{6, 33}));
    EXPECT_EQ(phases[0][0].idFighter, 82u);
    EXPECT_EQ(phases[0][0].posTarget.x, 0);
    EXPECT_EQ(phases[0][0].posTarget.y, -200);
    EXPECT_EQ(phases[0][1].idFighter, 81u);
    EXPECT_EQ(phases[0][1].posTarget.y, -200 - battle->GetCellStepX())
        << "a target on side 2 steps aside towards minus y";
    // The strike: motion 400 of the guard, the attacker hurt with knock-back.
    ASSERT_EQ(Codes(phases[1]), (std::vector<int>{26, 17}));
    EXPECT_EQ(phases[1][0].nParam2, 400);
    EXPECT_EQ(phases[1][1].idFighter, 80u);
    EXPECT_EQ(phases[1][1].nLifeChange, -15);
    // Both walk back to where they stood.
    ASSERT_EQ(Codes(phases[2]), (std::vector<int>{6, 6}));
    EXPECT_EQ(phases[2][0].posTarget.x, 160);
    EXPECT_EQ(phases[2][1].posTarget.y, -200);
}

TEST_F(GuardCompanionTest, ATargetThatGuardsItselfOnlyStrikesAndAFelledAttackerDies) {
    BattleActionInfo a;
    PlaceFighters(a);
    a.AddEntry(Entry(1, 80, 112, -100, 2)); // the attacker is down afterwards
    a.AddEntry(Entry(4, 81, 114));
    Handle(a, 0);
    parse.HitGuard(param);
    param.FlushSequence();
    const auto phases = Phases();
    ASSERT_EQ(phases.size(), 1u) << "nothing moves: no walk phases";
    ASSERT_EQ(Codes(phases[0]), (std::vector<int>{26, 22}));
    EXPECT_EQ(phases[0][1].idFighter, 80u);
    // Without the guard's entry nothing at all.
    battle->ResetPlayback();
    BattleActionInfo b;
    b.nAction = 1;
    b.AddEntry(Entry(1, 80, 112, -5));
    param.pAction = &b;
    parse.HandleEntry(b, 0);
    parse.HitGuard(param);
    param.FlushSequence();
    EXPECT_TRUE(Phases().empty());
}

class CompanionTrapTest : public GuardCompanionTest {
protected:
    CFighter* Companion(OBJID id, OBJID idMonster) {
        CFighter* c = Fighter(32, id, 2, {0, 0});
        c->SetMonsterType(idMonster);
        return c;
    }
    // The traps' marks, read by the program's loader.
    void Mark() {
        testsupport::TempCwd cwd;
        cwd.Write("marks.txt", "companionmark 501225 1 trap_field 1 trap_mark\n"
                               "companionmark 501224 1 trap_field 1 trap_mark\n");
        ASSERT_EQ(LoadRoleDataFile((cwd.Path() / "marks.txt").string()), 2);
    }
    // Runs the record's entries 250 (context 4 of companion 90) and the 201.
    void Play(BattleActionInfo& a) {
        for (int i = 0; i < a.GetEntryAmount(); ++i) {
            parse.HandleEntry(a, i);
            if (a.GetEntry(i)->nEffectType == 201)
                parse.HitCompanion(param);
        }
        param.FlushSequence();
    }
    // The trap of companion 90 catches the hero's fighter, then the attack
    // hurts it: the phases it queued, three as a rule.
    std::vector<std::vector<BattleCommandInfo>> PlayTrapThenHurt(BattleActionInfo& a) {
        a.AddEntry(Entry(32, 90, 250, 4, 90));
        a.AddEntry(Entry(1, kHeroId, 201, 0, 1, 2));
        a.AddEntry(Entry(1, kHeroId, 22, -20, 0));
        Play(a);
        return Phases();
    }
};

TEST_F(CompanionTrapTest, ATrapHurtsTheFighterAtItsCellAndTheAttackerWalksOn) {
    Mark();
    BattleActionInfo a;
    PlaceFighters(a);
    Companion(90, 501225);
    CFighter* caught = Fighter(1, kHeroId, 1, {0, 200});
    const auto phases = PlayTrapThenHurt(a);
    ASSERT_EQ(phases.size(), 3u);
    POINT cell{1, 2};
    POINT mirrored = cell;
    battle->MirrorCell(&cell, &mirrored);
    POINT w{0, 0};
    battle->GetBattleMap()->CellToWorld(mirrored.x, mirrored.y, &w.x, &w.y);
    ASSERT_EQ(Codes(phases[0]), (std::vector<int>{6}));
    EXPECT_EQ(phases[0][0].posTarget.x, w.x);
    EXPECT_EQ(phases[0][0].posTarget.y, w.y);
    // The hero's fighter gets card 40006 with the hurt, the mark at W.
    const std::vector<int> hurt = Codes(phases[1]);
    EXPECT_NE(std::find(hurt.begin(), hurt.end(), 96), hurt.end());
    EXPECT_NE(std::find(hurt.begin(), hurt.end(), 17), hurt.end());
    for (const BattleCommandInfo& c : phases[1])
        if (c.nCommand == 96) {
            EXPECT_EQ(c.nParam1, 40006);
        }
    ASSERT_EQ(Codes(phases[2]), (std::vector<int>{6}));
    EXPECT_EQ(phases[2][0].idFighter, 80u) << "the attacker walks to its attack point";
    EXPECT_EQ(caught->GetState(), 0);
}

// The attacker walks on to its target's place point, even when the target
// is packaged (where an attack would stand beside it instead).
TEST_F(CompanionTrapTest, AfterATrapTheAttackerWalksToItsTargetsPlacePoint) {
    Mark();
    BattleActionInfo a;
    PlaceFighters(a);
    Companion(90, 501225);
    Fighter(1, kHeroId, 1, {0, 200});
    target->AddStatus(50122401, 3, 0);
    const auto phases = PlayTrapThenHurt(a);
    ASSERT_EQ(phases.size(), 3u);
    POINT place{0, 0};
    ASSERT_TRUE(battle->GetApproachPos(attacker, target, &place));
    POINT beside{0, 0};
    battle->GetAttackPos(attacker, target, &beside);
    ASSERT_NE(place.x, beside.x) << "the two points differ for a packaged target";
    ASSERT_EQ(Codes(phases[2]), (std::vector<int>{6}));
    EXPECT_EQ(phases[2][0].posTarget.x, place.x);
    EXPECT_EQ(phases[2][0].posTarget.y, place.y);
}

TEST_F(CompanionTrapTest, ATransformationChangesTheFighterOnceAndGivesItsCard) {
    Mark();
    BattleActionInfo a;
    PlaceFighters(a);
    Companion(90, 501224);
    Fighter(1, kHeroId, 1, {0, 200});
    a.AddEntry(Entry(32, 90, 250, 4, 90));
    a.AddEntry(Entry(1, kHeroId, 201, 0, 1, 2));
    Play(a);
    const auto phases = Phases();
    ASSERT_EQ(phases.size(), 1u);
    const std::vector<int> codes = Codes(phases[0]);
    EXPECT_EQ(codes.front(), 6);
    EXPECT_NE(std::find(codes.begin(), codes.end(), 84), codes.end()) << "look 885";
    EXPECT_NE(std::find(codes.begin(), codes.end(), 26), codes.end()) << "motion 950";
    EXPECT_EQ(battle->GetPostedCards(), (std::vector<std::uint32_t>{40005}));
    // Another context, or a companion of another kind, does nothing.
    for (const std::uint32_t nContext : {3u, 4u}) {
        battle->ResetPlayback();
        BattleActionInfo b;
        b.nAction = 1;
        Companion(91, 77);
        b.AddEntry(Entry(32, nContext == 4 ? 91 : 90, 250, static_cast<std::int32_t>(nContext),
                         nContext == 4 ? 91 : 90));
        b.AddEntry(Entry(1, kHeroId, 201, 0, 1, 2));
        param.pAction = &b;
        CParse fresh;
        fresh.m_pActor = attacker;
        for (int i = 0; i < b.GetEntryAmount(); ++i) {
            fresh.HandleEntry(b, i);
            if (b.GetEntry(i)->nEffectType == 201)
                fresh.HitCompanion(param);
        }
        param.FlushSequence();
        EXPECT_TRUE(Phases().empty()) << nContext;
        battle->DelFighter(32, 91);
    }
}

} // namespace
