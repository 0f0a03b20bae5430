/*
 * Plays attack records through the attack parsers and checks the battle commands that come out:
 * their codes, order, phases, delays and life changes. The tests enter at different depths. Some
 * queue records and let the battle pick what plays, some send a whole attack through PlayAttack,
 * and others fill a ParseParam by hand and call a single step of CParse or CParseCounter. A step
 * called directly may leave its commands in an open sequence, which is why the joint-hit and
 * dead-fighter tests flush before reading All(). Tests that loop over cases on one battle clear
 * fighters and playback state between passes.
 */
#include "BattleFixture.h"
#include "PlayTestSupport.h"

#include "battle/BattleCommandSequence.h"
#include "battle/PlaybackFighter.h"
#include "battle/parse/ParseAttack.h"
#include "battle/parse/ParseCounter.h"
#include "battle/parse/ParseParam.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

using namespace playtest;

// A kind-115 line-up entry: the owner's support Phantling.
CHero::SBattlePhantling SupportEntry(OBJID idOwner, OBJID idPhantling) {
    // The braces zero the record, so bytes not written below, such as 6 and 7 between the kind and
    // the Phantling id, stay 0. The offsets are fixed: owner at 0, 16-bit kind at 4, Phantling at
    // 8.
    CHero::SBattlePhantling r{};
    const std::uint16_t usKind = 115;
    std::memcpy(r.data(), &idOwner, 4);
    std::memcpy(r.data() + 4, &usKind, 2);
    std::memcpy(r.data() + 8, &idPhantling, 4);
    return r;
}

// Builds a heap record holding one ordinary hit (type 22) on its own target. The batch test hands
// the pointer to QueueAction, does not delete it, and still writes through it afterwards.
BattleActionInfo* Attack(std::uint32_t nActorType, OBJID idActor, std::uint32_t nTargetType,
                         OBJID idTarget, std::int32_t nLife = -10) {
    auto* a = new BattleActionInfo;
    a->nAction = 1;
    a->nActorType = nActorType;
    a->idActor = idActor;
    a->nTargetType = nTargetType;
    a->idTarget = idTarget;
    a->bClosed = 1;
    a->AddEntry(Entry(nTargetType, idTarget, 22, nLife));
    return a;
}

// Shortcuts shared by the tests below. Fighters are addressed by type and id together, so 1:80 and
// 4:80 would be different fighters.
class AttackParseTest : public BattleFixture {
protected:
    // The hero's (1:80) attack on the Phantling 4:idTarget, with no entries yet.
    static void AimAttack(BattleActionInfo& a, OBJID idTarget) { Aim(a, 1, 1, 80, 4, idTarget); }
    // Parses the attack into the default stream.
    void PlayAttack(BattleActionInfo& a) {
        // Run comes first and gets no stream; the stream is passed to ParseAttack on the same
        // parser object, so the commands can be read back from the default stream.
        CParseAttack parse;
        parse.Run(a, nullptr);
        parse.ParseAttack(&a, battle->GetStreamManager()->GetDefaultStream());
    }
    // The named effects (command 44) of the name, with their delays.
    std::vector<int> NamedDelays(const std::string& name) {
        // Delays come back in the order of All(), and an empty result means that no effect of that
        // name was queued. Tests use the size to count effects as well.
        std::vector<int> v;
        for (const BattleCommandInfo& c : All())
            if (c.nCommand == 44 && c.strName == name)
                v.push_back(c.nDelay);
        return v;
    }
    static int Count(const std::vector<BattleCommandInfo>& v, int nCode) {
        return static_cast<int>(std::count_if(
            v.begin(), v.end(), [&](const BattleCommandInfo& c) { return c.nCommand == nCode; }));
    }
    // A type 4 fighter with its monster id set. The batch test gives like monsters the same id and
    // the same nValueC, so that the id alone tells 7001 from 7002.
    CFighter* Monster(OBJID id, int nCamp, OBJID idMonster, int nValueC = 0) {
        CFighter* p = Fighter(4, id, nCamp);
        p->SetMonsterId(idMonster);
        p->SetValueC(nValueC);
        return p;
    }
    std::size_t Streams() { return battle->GetStreamManager()->GetStreamAmount(); }
};

// Each listed type is paired with an ordinary hit, so a refusal must come from the second entry
// and not from a record without hits.
TEST_F(AttackParseTest, BatchableRefusesTheEntriesThatNeedAStageOfTheirOwn) {
    for (std::uint32_t nType : {5u, 102u, 108u, 109u, 110u, 111u, 112u, 151u, 400u, 501u}) {
        BattleActionInfo a;
        a.AddEntry(Entry(4, 1, 22, -5));
        a.AddEntry(Entry(4, 1, nType));
        EXPECT_FALSE(CParseAttack::IsBatchable(&a)) << nType;
    }
    // For type 250 the value decides: 6, which opens a nested skill, is refused even as the sole
    // entry, while 2 passes below among ordinary hits.
    BattleActionInfo sub;
    sub.AddEntry(Entry(4, 1, 250, 6));
    EXPECT_FALSE(CParseAttack::IsBatchable(&sub));
    BattleActionInfo other;
    other.AddEntry(Entry(4, 1, 250, 2));
    other.AddEntry(Entry(4, 1, 22, -5));
    other.AddEntry(Entry(4, 1, 6));
    EXPECT_TRUE(CParseAttack::IsBatchable(&other));
    EXPECT_FALSE(CParseAttack::IsBatchable(nullptr));
}

// Each case queues attacks and plays the front one as the battle does; the
// played ones leave the queue, and a batch adds one stream per attack.
TEST_F(AttackParseTest, LikeAttacksAtTheFrontPlayTogether) {
    // One record to queue: the actor's type and id, the phase written into the record, and whether
    // a counter entry (type 5) is added to its hit.
    struct Queued {
        std::uint32_t nType;
        OBJID id;
        std::uint32_t nPhase;
        bool bCounter;
    };
    struct Case {
        const char* name;
        std::vector<Queued> queue;
        std::size_t nLeft;    // records still queued afterwards
        std::size_t nStreams; // new streams of the batch
    };
    // 41, 42, 43: monster 7001; 44: monster 7002; 20: a player, 21 its
    // Phantling; 30: an actor with status 300028.
    const std::vector<Case> cases = {
        {"three like monsters, a fourth of another kind stays",
         {{4, 41, 0, false}, {4, 42, 0, false}, {4, 43, 0, false}, {4, 44, 0, false}},
         1,
         3},
        {"a player and a Phantling batch", {{1, 20, 0, false}, {2, 21, 0, false}}, 0, 2},
        {"a player and a monster do not", {{1, 20, 0, false}, {4, 41, 0, false}}, 1, 1},
        {"a counter plays alone", {{4, 41, 0, true}, {4, 42, 0, false}}, 1, 0},
        {"another state's record stays",
         {{4, 41, 0, false}, {4, 42, 99, false}, {4, 43, 0, false}},
         1,
         2},
        {"status 300028 stops the batch", {{4, 41, 0, false}, {4, 30, 0, false}}, 1, 1},
    };
    // All cases use the same battle, so the queue, streams and fighters of the previous case go
    // first. Otherwise leftover records would change nLeft, and the status put on fighter 30 would
    // carry over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        battle->ClearActionQueue();
        battle->GetStreamManager()->Clear();
        for (OBJID id : {41u, 42u, 43u, 44u, 30u})
            battle->DelFighter(4, id);
        battle->DelFighter(1, 20);
        battle->DelFighter(2, 21);
        battle->DelFighter(4, 90);
        Monster(41, 1, 7001, 3);
        Monster(42, 1, 7001, 3);
        Monster(43, 1, 7001, 3);
        Monster(44, 1, 7002, 3);
        // The status is given as 30002801, which is the 300028 of the case name followed by two
        // more digits.
        Monster(30, 1, 7001, 3)->AddStatus(30002801, 2, 0);
        Fighter(1, 20, 1);
        Fighter(2, 21, 1)->SetOwnerId(20);
        Fighter(4, 90, 2);
        for (const Queued& q : c.queue) {
            BattleActionInfo* a = Attack(q.nType, q.id, 4, 90);
            if (q.bCounter)
                a->AddEntry(Entry(4, 44, 5, -3));
            battle->QueueAction(a, 0, TRUE);
            // Written after queuing, so the case's phase is what RunNextAction finds, whatever
            // QueueAction did to the field.
            a->nPhase = q.nPhase;
        }
        // Fetched before counting, so that if this call creates the default stream, it is already
        // part of nBefore and not taken for a stream of the batch.
        battle->GetStreamManager()->GetDefaultStream();
        const std::size_t nBefore = Streams();
        // In the first case 41 is at the front and takes 42 and 43 with it: three streams, and 44
        // stays. With 42 in phase 99, 41 and 43 still play, so a record in another phase is passed
        // over and does not end the search. A lone record that could be batched still gets a
        // stream of its own, while the counter record adds none.
        battle->RunNextAction();
        EXPECT_EQ(battle->GetActionQueueLength(), c.nLeft);
        EXPECT_EQ(Streams() - nBefore, c.nStreams);
    }
}

TEST_F(AttackParseTest, ASpecialMarkFollowsTheRemainderOfItsValue) {
    struct Case {
        int nValue;
        bool bMark;
    };
    // Of these values only 5 gives the mark. The -3 covers negative input, where the remainder in
    // C++ cannot be positive.
    for (const Case c : {Case{5, true}, Case{4, false}, Case{-3, false}}) {
        battle->GetStreamManager()->Clear();
        battle->DelFighter(1, 80);
        battle->DelFighter(4, 81);
        battle->DelFighter(4, 82);
        CFighter* attacker = Fighter(1, 80, 1);
        Fighter(4, 81, 2);
        Monster(82, 2, 300300);
        BattleActionInfo a;
        AimAttack(a, 81);
        a.AddEntry(Entry(4, 81, 22, -10));
        a.AddEntry(Entry(4, 82, 521, c.nValue));
        PlayAttack(a);
        // The expected delay is taken from the attacker's own look times, 200 after the second
        // one, so the test does not depend on what those times are.
        CBattle::LookInfo look;
        battle->GetFighterLookInfo(attacker, &look);
        EXPECT_EQ(NamedDelays("special_guitaimei_1"),
                  c.bMark ? std::vector<int>{look.anTime[1] + 200} : std::vector<int>{})
            << c.nValue;
        EXPECT_TRUE(NamedDelays("special_guitaimei_2").empty());
        EXPECT_TRUE(NamedDelays("special_guitaimei_3").empty());
    }
}

// Feeds two joint entries (110 and 111) to HitJoint one by one. The first walk ends midway between
// the two homes, the second at the attacker's own home, and each raises nMeetCount.
TEST_F(AttackParseTest, TheFirstJointHitMeetsHalfWayAndTheSecondWaitsAtHome) {
    CFighter* attacker = Fighter(1, 80, 1, {0, 400});
    CFighter* target = Fighter(2, 81, 2, {0, 0});
    BattleActionInfo a;
    a.nAction = 1;
    a.AddEntry(Entry(2, 81, 110, -10));
    a.AddEntry(Entry(2, 81, 111, -20));
    ParseParam param;
    param.pAction = &a;
    param.pAttacker = attacker;
    param.pTarget = target;
    CParse parse;
    // No Run is called here, so the actor, entry and target that HitJoint works with are set by
    // hand. nEntryIndex must move along with m_pEntry, or the step would see an index that belongs
    // to another entry.
    parse.m_pActor = attacker;
    std::vector<POINT> meet;
    for (int i = 0; i < 2; ++i) {
        param.nEntryIndex = i;
        parse.m_pEntry = a.GetEntry(i);
        parse.m_pFighter = target;
        parse.HitJoint(param);
    }
    // The commands are still in the open sequence; without the flush, All() would not find them in
    // the stream.
    param.FlushSequence();
    for (const BattleCommandInfo& c : All())
        if (c.idFighter == 80 && c.nCommand == 6) // the attacker's walks
            meet.push_back(c.posTarget);
    const POINT A = playback::FighterHomePos(attacker);
    const POINT T = playback::FighterHomePos(target);
    ASSERT_EQ(meet.size(), 2u);
    EXPECT_EQ(meet[0].y, (A.y + T.y) / 2);
    EXPECT_EQ(meet[1].y, A.y);
    EXPECT_EQ(param.nMeetCount, 2);
    // Only the last joint entry lets the attacker fall and run home.
    std::vector<int> last;
    for (const BattleCommandInfo& c : All())
        if (c.idFighter == 80 && c.nLifeChange != 0)
            last.push_back(c.nLifeChange);
    // The life changes of both entries appear on the attacker's commands, in entry order, although
    // the entries name fighter 81.
    EXPECT_EQ(last, (std::vector<int>{-10, -20}));
}

TEST_F(AttackParseTest, ANestedSkillKeepsOnlyTheBracketedEntries) {
    BattleActionInfo a;
    a.AddEntry(Entry(4, 1, 22, -1));
    a.AddEntry(Entry(4, 1, 250, 6, 123401));
    a.AddEntry(Entry(4, 1, 22, -2));
    a.AddEntry(Entry(4, 1, 52, -3));
    a.AddEntry(Entry(4, 1, 251));
    a.AddEntry(Entry(4, 1, 22, -4));
    BattleActionInfo copy;
    a.CopyTo(copy, true, 0, 0);
    // Filters the copy in place. The hits of -1 and -4 lie outside the 250 to 251 bracket and go;
    // type 52 lies inside and goes too. The two bracket entries themselves stay, so the result is
    // still a complete nested skill.
    CParse::KeepSubActionEntries(copy);
    std::vector<std::pair<int, int>> kept;
    for (int i = 0; i < copy.GetEntryAmount(); ++i)
        kept.emplace_back(copy.GetEntry(i)->nEffectType, copy.GetEntry(i)->nValue);
    EXPECT_EQ(kept, (std::vector<std::pair<int, int>>{{250, 6}, {22, -2}, {251, 0}}));
}

// Runs the same shot with flag A off and on. The arrow with its -15 must appear both times; the
// farewell effect and the removal (command 89) of Phantling 82 must appear with the flag alone.
TEST_F(AttackParseTest, AFlaggedPhantlingSaysGoodbyeAfterItsShot) {
    for (bool bFlagA : {false, true}) {
        battle->GetStreamManager()->Clear();
        for (OBJID id : {80u, 81u})
            battle->DelFighter(1, id);
        battle->DelFighter(2, 82);
        battle->DelFighter(4, 83);
        CFighter* owner = Fighter(1, 80, 1);
        CFighter* shooter = Fighter(1, 81, 2);
        CFighter* pet = Fighter(2, 82, 1);
        pet->SetOwnerId(80);
        pet->SetFlagA(bFlagA ? 1 : 0);
        // The owner's support Phantling comes from the hero's line-up.
        g_objHero.ClearPendingList();
        g_objHero.AddBattlePhantling(SupportEntry(80, 82));
        Fighter(4, 83, 2);
        BattleActionInfo a;
        AimAttack(a, 83);
        a.AddEntry(Entry(1, 80, 505));
        a.AddEntry(Entry(1, 81, 506, -15, 1));
        (void)owner;
        (void)shooter;
        ParseParam param;
        param.pAction = &a;
        param.pTarget = battle->GetFighter(4, 83);
        CParse parse;
        parse.PhantlingShot(param);
        bool bArrow = false;
        // -1 stands for no removal command, which keeps it apart from a removal with delay 0.
        int nRemoveDelay = -1;
        for (const BattleCommandInfo& c : All()) {
            bArrow = bArrow || (c.nCommand == 50 && c.strName == "arrow" && c.nLifeChange == -15);
            if (c.nCommand == 89 && c.idFighter == 82)
                nRemoveDelay = c.nDelay;
        }
        EXPECT_TRUE(bArrow);
        EXPECT_EQ(NamedDelays("pet_disappear_tianshi").size(), bFlagA ? 1u : 0u);
        EXPECT_EQ(nRemoveDelay, bFlagA ? 500 : -1);
    }
    // g_objHero is global and outlives this test, so the line-up entry is taken out again before
    // other tests run.
    g_objHero.ClearPendingList();
}

TEST_F(AttackParseTest, AHitOnADeadFighterIsLoggedAndAddsNothing) {
    // The log may already hold such lines from earlier, so the test compares against this count
    // and expects exactly one more. The action and effect type in the text are those of the record
    // built below.
    const int nBefore = CountLogLines(", Action=1, EffectType=6, ");
    CFighter* attacker = Fighter(1, 80, 1);
    CFighter* target = Fighter(4, 81, 2);
    target->SetDead(1);
    BattleActionInfo a;
    a.nAction = 1;
    a.AddEntry(Entry(4, 81, 6));
    ParseParam param;
    param.pAction = &a;
    param.pAttacker = attacker;
    param.pTarget = target;
    CParse parse;
    parse.m_pEntry = a.GetEntry(0);
    parse.m_pFighter = target;
    // The target is already dead, so the step writes its log line and leaves no command behind,
    // even after the flush.
    parse.HitDodge(param);
    param.FlushSequence();
    EXPECT_TRUE(All().empty());
    EXPECT_EQ(CountLogLines(", Action=1, EffectType=6, "), nBefore + 1);
}

// The attack is aimed at 81, but its counter entry names 82. The positions inside the first phase
// matter: command 1 belongs to the counter fighter and command 2 to the original target, which
// makes way. The original target also has the very last command, with delay 100.
TEST_F(AttackParseTest, AMeleeCounterSwapsTheTargetAndPlacesItBackLate) {
    CFighter* A = Fighter(1, 80, 1, {0, 400});
    CFighter* T = Fighter(4, 81, 2, {0, 0});
    CFighter* C = Fighter(4, 82, 2, {200, 0});
    BattleActionInfo a;
    AimAttack(a, 81);
    a.AddEntry(Entry(4, 82, 5, -20));
    PlayAttack(a);
    const auto phases = Phases();
    ASSERT_GE(phases.size(), 3u);
    EXPECT_EQ(Count(phases[0], 4), 1); // A's run
    EXPECT_EQ(phases[0][1].idFighter, C->GetID());
    EXPECT_EQ(phases[0][2].idFighter, T->GetID()); // T pushed back
    EXPECT_EQ(Count(phases[1], 16), 1);            // the strike opens a phase
    const auto& last = phases.back();
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(last.back().idFighter, T->GetID());
    EXPECT_EQ(last.back().nDelay, 100);
    (void)A;
}

// Weapon 430001 makes the attacker shoot, so no run (command 4) may appear. PlayCounter is called
// directly here, with the countering fighter passed as pSecondTarget.
TEST_F(AttackParseTest, ARangedCounterHitsWhenTheShotArrives) {
    CFighter* A = Fighter(1, 80, 1, {0, 400});
    A->SetRWeapon(430001);
    Fighter(4, 81, 2, {0, 0});
    CFighter* C = Fighter(4, 82, 2, {200, 0});
    BattleActionInfo a;
    a.nAction = 1;
    a.AddEntry(Entry(4, 82, 22, -20));
    ParseParam param;
    param.pAction = &a;
    param.pAttacker = A;
    param.pTarget = battle->GetFighter(4, 81);
    param.pSecondTarget = C;
    CParseCounter counter;
    counter.CParse::Run(a, nullptr);
    EXPECT_TRUE(counter.PlayCounter(param));
    CBattle::LookInfo look;
    battle->GetFighterLookInfo(A, &look);
    // The hit is due when the shot lands: the attacker's first look time plus the flight time to
    // the countering fighter, not to the original target.
    const int nDue = look.anTime[0] + battle->GetFlightTime(A, C, 20);
    int nHits = 0;
    for (const BattleCommandInfo& c : All()) {
        EXPECT_NE(c.nCommand, 4) << "a ranged attacker stays";
        if (c.idFighter == 82 && c.nLifeChange == -20 && c.nDelay == nDue)
            ++nHits;
    }
    EXPECT_EQ(nHits, 1);
}

TEST_F(AttackParseTest, CounterSkillsNameTheirOwnStart) {
    struct Case {
        std::uint32_t nSkill;
        const char* name;
    };
    // The effect name holds the skill id with 01 appended: 611021 gives 61102101. The names also
    // differ in the case of their ending, start and Start, and the comparison is exact.
    for (const Case c :
         {Case{611021, "Phl_Skill_61102101_start"}, Case{621021, "Phl_Skill_62102101_Start"}}) {
        battle->GetStreamManager()->Clear();
        for (OBJID id : {81u, 82u})
            battle->DelFighter(4, id);
        battle->DelFighter(1, 80);
        CFighter* A = Fighter(1, 80, 1);
        CFighter* T = Fighter(4, 81, 2);
        CFighter* C = Fighter(4, 82, 2);
        BattleActionInfo a;
        a.nAction = 1;
        a.AddEntry(Entry(4, 82, 522, 0, c.nSkill));
        ParseParam param;
        param.pAction = &a;
        param.pAttacker = A;
        param.pTarget = T;
        param.pSecondTarget = C;
        CParseCounter counter;
        counter.PlayCounter(param);
        EXPECT_EQ(NamedDelays(c.name).size(), 1u) << c.name;
    }
}

TEST_F(AttackParseTest, AMeleeCounterStrikesFacingTheTargetsPlace) {
    // With the target on place 203, whose direction is 6, the strike faces 6. Without a place it
    // keeps 3, the attacker's own direction.
    const struct {
        bool bPlaced;
        int nDir;
    } cases[] = {{true, 6}, {false, 3}};
    for (const auto& c : cases) {
        battle->ResetPlayback();
        CFighter* A = Fighter(1, 80, 1, {0, 400});
        A->SetDir(3);
        CFighter* T = Fighter(4, 81, 2, {0, 0});
        Fighter(4, 82, 2, {200, 0});
        if (c.bPlaced) {
            Place(2, 203, 0, {0, 0}, 6);
            T->SetPosIndex(203, 0);
        }
        BattleActionInfo a;
        AimAttack(a, 81);
        a.AddEntry(Entry(4, 82, 5, -20));
        PlayAttack(a);
        int nStrikes = 0;
        for (const BattleCommandInfo& cmd : All())
            if (cmd.nCommand == 16 && cmd.idFighter == 80) {
                ++nStrikes;
                EXPECT_EQ(cmd.nDir, c.nDir) << c.bPlaced;
            }
        EXPECT_EQ(nStrikes, 1);
        battle->ResetPlayback();
        for (OBJID id : {80u, 81u, 82u})
            battle->DelFighter(id == 80 ? 1 : 4, id);
        // The placed case runs first, so role data is cleared before the case without a place
        // starts; anything left there could affect its direction.
        RoleDataQuery()->Clear();
    }
}

} // namespace
