/*
 * Feeds hand-built action entries to the shared parse steps and checks what they leave behind:
 * return values, commands queued on the battle's streams, messages sent, log lines and fighter
 * state. Most tests call one step of a CParse directly after placing the fighters it looks up, so
 * the fighters have to exist before the entries are handled. Some steps write into a sequence the
 * test passes in, others into the battle's own streams, which Queued reads. Where a step depends
 * on role data, a record is planted first. The last test replaces the steps with recorders to see
 * which of them Run takes, and in what order.
 */
#include "BattleFixture.h"
#include "PlayTestSupport.h"

#include "battle/BattleCommandSequence.h"
#include "battle/parse/Parse.h"
#include "dataset/GameDataSet.h"
#include "roledata/RoleData.h"
#include "support/TestRoleData.h"

#include <bit>

namespace {

using namespace playtest;

// GoogleTest builds a new fixture for each test, so the parse's open contexts, pending status
// changes and set of shown powers never carry over from one test to the next.
class ParseBaseTest : public BattleFixture {
protected:
    CParse parse;
};

// Entry 250 opens a context from its last two words and entry 251 closes the innermost one. A 251
// with nothing open is harmless and still counts as handled, which is why the list starts with
// one.
TEST_F(ParseBaseTest, ContextsNestAndUnwind) {
    BattleActionInfo a;
    a.AddEntry(Entry(1, 1, 251));
    a.AddEntry(Entry(1, 1, 250, 4, 9));
    a.AddEntry(Entry(1, 1, 250, 6, 1));
    a.AddEntry(Entry(1, 1, 251));
    a.AddEntry(Entry(1, 1, 251));
    // The context expected after each entry: the stray 251 leaves (-1, 0), the two 250 entries
    // open (4, 9) and then (6, 1), the next 251 falls back to (4, 9), and the last one back to
    // (-1, 0), the value that stands for no context.
    const std::pair<int, int> after[] = {{-1, 0}, {4, 9}, {6, 1}, {4, 9}, {-1, 0}};
    for (int i = 0; i < a.GetEntryAmount(); ++i) {
        EXPECT_TRUE(parse.HandleEntry(a, i));
        EXPECT_EQ(parse.GetContext(), after[i]) << i;
    }
    EXPECT_TRUE(parse.IsCurrentContext(-1, 0));
}

// FALSE from HandleEntry means the caller still has to deal with the entry. An entry whose fighter
// is missing and an index past the end both answer TRUE, so the caller gets nothing to act on for
// them.
TEST_F(ParseBaseTest, EntriesLeftToTheCallerAndStateWords) {
    CFighter* p = Fighter(4, 41, 2);
    BattleActionInfo a;
    a.AddEntry(Entry(4, 41, 7, 0, 8)); // unhandled type, fighter present
    a.AddEntry(Entry(4, 99, 7, 0, 8)); // unhandled type, fighter missing
    a.AddEntry(Entry(4, 41, 505));     // left to the caller
    EXPECT_FALSE(parse.HandleEntry(a, 0));
    // The entry's last word, 8, became the fighter's state although the type itself was not
    // handled: storing the state does not depend on the return value.
    EXPECT_EQ(p->GetState(), 8);
    EXPECT_TRUE(parse.HandleEntry(a, 1));
    EXPECT_FALSE(parse.HandleEntry(a, 2));
    EXPECT_TRUE(parse.HandleEntry(a, 3)); // past the end
}

TEST_F(ParseBaseTest, TwoStatusEntriesOfOneFighterApplyOnce) {
    testsupport::TempCwd cwd;
    // The check below expects exactly one matching line, so lines logged before this point must
    // not count.
    ResetLogRing();
    CFighter* p = Fighter(4, 42, 2);
    BattleActionInfo a;
    a.AddEntry(Entry(4, 42, 50, 1, 300001));
    a.AddEntry(Entry(4, 42, 50, 0, 300002));
    a.AddEntry(Entry(4, 77, 50, 1, 300003)); // no such fighter
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(parse.HandleEntry(a, i));
    // Both entries are recorded on the fighter as hits, the one with 1 and the one with 0; only
    // the status change is merged later.
    EXPECT_EQ(p->GetHitRecordCount(), 2u);
    EXPECT_EQ(CountLogLines("\xa1\xef"
                            "ASSERT(m_pFighter) in 208 line of battle/Parse/Parse\xa1\xef"),
              1);
    // Handling the entries only collects the fighters whose status changed. This call turns them
    // into commands, one 90 for fighter 42 despite its two entries, and empties the collection so
    // that a second call would not repeat them.
    parse.ApplyStatusChanges(nullptr);
    const auto cmds = Queued();
    ASSERT_EQ(Codes(cmds), std::vector<int>{90});
    EXPECT_EQ(cmds[0].idFighter, 42u);
    EXPECT_TRUE(parse.GetStatusChanged().empty());
}

// The entries name the hero throughout; the actor's side decides whether cards are sent. Five
// entries give three messages: the second kind 1 is dropped as a repeat, and kinds 2, 3 and 4 add
// two between them.
TEST_F(ParseBaseTest, HitCardsGoOncePerActionAndOnlyForTheHerosSide) {
    CFighter* hero = Fighter(1, kHeroId, 1);
    CFighter* other = Fighter(1, 43, 2);
    BattleActionInfo a;
    for (int kind : {1, 2, 3, 1, 4})
        a.AddEntry(Entry(1, kHeroId, 106, kind));
    // Drops what placing the fighters may have sent, so the checks see the messages of the entries
    // alone.
    TakeSent();
    parse.m_pActor = other;
    for (int i = 0; i < a.GetEntryAmount(); ++i)
        parse.HandleEntry(a, i);
    EXPECT_TRUE(TakeSent().empty());
    // The pass under the other side's actor must not have marked the cards as posted, or this
    // second pass over the same entries would send nothing.
    parse.m_pActor = hero;
    for (int i = 0; i < a.GetEntryAmount(); ++i)
        parse.HandleEntry(a, i);
    EXPECT_EQ(TakeSent(),
              (std::vector<std::pair<int, int>>{{1506, 10048}, {1506, 10031}, {1506, 10033}}));
    // What was already posted is remembered by the battle, not by the parse, so the same parse
    // sends 10048 again once the battle has forgotten it.
    battle->ResetPostedCards(); // the next action
    parse.HandleEntry(a, 0);
    EXPECT_EQ(TakeSent(), (std::vector<std::pair<int, int>>{{1506, 10048}}));
}

// With no distance in the role data, the share of life lost picks the cells: 25 gives one, 40 two
// and 60 three. One dust cloud is added per cell, the first at 400 and the others 100 apart.
TEST_F(ParseBaseTest, KnockBackDistanceFollowsTheShareOfLife) {
    const int nStep = battle->GetCellStepX();
    ASSERT_GT(nStep, 0);
    struct Case {
        int nDamage;
        int nCells;
        std::vector<int> dust;
    };
    const Case cases[] = {{-25, 1, {400}}, {-40, 2, {400, 500}}, {-60, 3, {400, 500, 600}}};
    // A new id for each case gives each blow an unhurt fighter, so an earlier knock-back cannot
    // change the share of life.
    OBJID id = 50;
    for (const Case& c : cases) {
        CFighter* p = Fighter(4, ++id, 2);
        CBattleCommandSequence seq;
        parse.KnockBack(&seq, p, c.nDamage, 0);
        ASSERT_FALSE(seq.m_setBattleCommandInfo.empty());
        // The move comes first in the sequence; whatever follows it has to be dust.
        const BattleCommandInfo& move = seq.m_setBattleCommandInfo[0];
        EXPECT_EQ(move.nCommand, 37);
        EXPECT_EQ(move.nParam2, 310);
        std::vector<int> dust;
        for (std::size_t i = 1; i < seq.m_setBattleCommandInfo.size(); ++i) {
            EXPECT_EQ(seq.m_setBattleCommandInfo[i].nCommand, 40);
            EXPECT_EQ(seq.m_setBattleCommandInfo[i].strName, "mouse-dust");
            dust.push_back(seq.m_setBattleCommandInfo[i].nDelay);
        }
        EXPECT_EQ(dust, c.dust) << c.nDamage;
        // Side 2 is pushed towards smaller y from the start cell's place.
        const int d = p->GetSide() == 2 ? -1 : 1;
        int x0 = 0, y0 = 0;
        battle->GetBattleMap()->CellToWorld(p->GetHomeCell()->x, p->GetHomeCell()->y, &x0, &y0);
        // For side 2 and a damage of -40 the target is y0 - 2 * nStep, measured from the home
        // cell.
        EXPECT_EQ(move.posTarget.y, y0 + nStep * d * c.nCells) << c.nDamage;
    }
    CFighter* guarded = Fighter(4, 60, 2);
    guarded->AddStatus(30002701, 3, 0); // status 300027 at level 1
    CBattleCommandSequence seq;
    // Neither the guarding status nor a damage of zero may add a command. Both calls share one
    // sequence, so a single check covers them.
    parse.KnockBack(&seq, guarded, -60, 0);
    parse.KnockBack(&seq, Fighter(4, 61, 2), 0, 0);
    EXPECT_TRUE(seq.m_setBattleCommandInfo.empty());
}

TEST_F(ParseBaseTest, TheRoleDataMayGiveTheKnockBackDistanceOfARatio) {
    const int nStep = battle->GetCellStepX();
    // The record stores the bit pattern of the float at offset 0, so the value must be bit-cast; a
    // plain conversion would turn 1.5 into the integer 1.
    auto distance = [](float f) {
        CRoleRecord r;
        r.PutU32(0, std::bit_cast<std::uint32_t>(f));
        return r;
    };
    // A quarter of the life: 1.5 cells, two dust clouds; a bad distance for
    // 40 % is refused for the share's own 2 cells. Planted: nothing ships a
    // knock-back distance, let alone a bad one.
    RoleDataExQuery()->SetRecord(ParseLayout::TABLE_KNOCKBACK, 25, distance(1.5f));
    RoleDataExQuery()->SetRecord(ParseLayout::TABLE_KNOCKBACK, 40, distance(-3.0f));
    struct Case {
        int nDamage;
        float fCells;
        std::size_t nDust;
    };
    OBJID id = 70;
    for (const Case c : {Case{-25, 1.5f, 2}, Case{-40, 2.0f, 2}}) {
        CFighter* p = Fighter(4, ++id, 2);
        CBattleCommandSequence seq;
        parse.KnockBack(&seq, p, c.nDamage, 0);
        // One move plus the dust: a distance of 1.5 cells still gets two clouds, so a part of a
        // cell counts as a whole one.
        ASSERT_EQ(seq.m_setBattleCommandInfo.size(), 1 + c.nDust) << c.nDamage;
        const int d = p->GetSide() == 2 ? -1 : 1;
        int x0 = 0, y0 = 0;
        battle->GetBattleMap()->CellToWorld(p->GetHomeCell()->x, p->GetHomeCell()->y, &x0, &y0);
        // The product is cut towards zero after the multiplication. With a step of 15, for
        // instance, side 2 at 1.5 cells gives -22.5 and so -22.
        EXPECT_EQ(seq.m_setBattleCommandInfo[0].posTarget.y,
                  y0 + static_cast<int>(static_cast<float>(nStep * d) * c.fCells))
            << c.nDamage;
    }
}

TEST_F(ParseBaseTest, ResultTextsAndMagicCards) {
    GameDataSetQuery()->SetStr(251213, "Captured!");
    GameDataSetQuery()->SetStr(251205, "Result one");
    BattleActionInfo a;
    a.idMagic = 100705;
    const BattleTargetEntry nine = Entry(0, 0, 300, 9);
    parse.ShowResultText(&a, &nine, nullptr);
    auto cmds = Queued();
    // The line first, then the card it announces.
    ASSERT_EQ(Codes(cmds), (std::vector<int>{67, 96}));
    EXPECT_EQ(cmds[0].strName, "Captured!");
    EXPECT_EQ(cmds[1].nParam1, 30033);
    battle->GetStreamManager()->Clear();
    // The values 0 and 13 have no line and no card, even with a magic id that gives a card for 9.
    for (int v : {0, 13}) {
        const BattleTargetEntry e = Entry(0, 0, 300, v);
        parse.ShowResultText(&a, &e, nullptr);
    }
    EXPECT_TRUE(Queued().empty());
    a.idMagic = 100704;
    // Magic 100704 reports TRUE and yet queues nothing, so the return value does not say that a
    // card was given.
    EXPECT_TRUE(parse.AwardMagicCard(&a));
    EXPECT_TRUE(Queued().empty());
}

TEST_F(ParseBaseTest, AStageEffectPlaysWhenItsChanceReachesTheRoll) {
    using namespace ParseLayout;
    CFighter* actor = Fighter(1, 70, 1);
    CRoleRecord magic;
    magic.PutU32(MAGIC_CHANCE, 30);
    // The name goes one name size past the first, into the second slot of the stage names.
    magic.PutText(MAGIC_STAGE_NAME + MAGIC_STAGE_NAME_SIZE, "stage1", MAGIC_STAGE_NAME_SIZE);
    // Planted: no shipped magic has a stage effect, and this one's chance is
    // the step's own arithmetic. Its stage effect's kind comes from its line.
    ASSERT_EQ(testsupport::LoadTestRoleData("battleplay.txt"), 6);
    struct Case {
        int nRoll;
        std::size_t nCommands;
    };
    // The comparison includes equality: with a chance of 30, a roll of 30 plays the effect and 31
    // does not.
    for (const Case c : {Case{30, 1}, Case{31, 0}}) {
        battle->SetActionRoll(c.nRoll);
        CBattleCommandSequence seq;
        parse.PlaySkillEffect(actor, nullptr, nullptr, &seq, &magic, 1, 40);
        ASSERT_EQ(seq.m_setBattleCommandInfo.size(), c.nCommands) << c.nRoll;
        if (c.nCommands == 1) {
            EXPECT_EQ(seq.m_setBattleCommandInfo[0].nCommand, 109);
            EXPECT_EQ(seq.m_setBattleCommandInfo[0].nDelay, 40);
            EXPECT_EQ(seq.m_setBattleCommandInfo[0].idFighter, 70u);
        }
    }
}

// The entry names fighter 72, but the card goes to the acting fighter 71, which counts as the
// hero's own through its owner id. Fighter 72 is the one remembered as having shown its power.
TEST_F(ParseBaseTest, HighFightingPowerCardsOnlyForTheHerosOwn) {
    Fighter(1, kHeroId, 1);
    CFighter* pet = Fighter(2, 71, 1);
    pet->SetOwnerId(kHeroId);
    CFighter* stranger = Fighter(1, 72, 2);
    BattleActionInfo a;
    a.AddEntry(Entry(1, 72, 520));
    parse.m_pActor = pet;
    parse.ShowHighFightPower(a, nullptr);
    const auto cmds = Queued();
    ASSERT_EQ(Codes(cmds), (std::vector<int>{96, 44}));
    EXPECT_EQ(cmds[0].nParam1, 20016);
    EXPECT_EQ(cmds[0].idFighter, 71u);
    EXPECT_EQ(cmds[1].strName, "High_FightPower");
    EXPECT_EQ(parse.GetPowerShown().count(stranger), 1u);
}

// With no monster record for 123456 there is no look to give a healer, so only the heal of 45 is
// queued.
TEST_F(ParseBaseTest, ASummonedHealerOfAnUnknownMonsterOnlyHeals) {
    Fighter(4, 73, 2);
    const BattleTargetEntry cure = Entry(4, 73, 501, 45, 123456);
    parse.HandleSummonCure(&cure);
    const auto cmds = Queued();
    ASSERT_EQ(Codes(cmds), std::vector<int>{30});
    EXPECT_EQ(cmds[0].nParam2, 45);
}

TEST_F(ParseBaseTest, ASummonedHealerTakesItsLooksOwnSize) {
    CFighter* healed = Fighter(4, 74, 2);
    // The shipped look 201 is drawn at 120 %.
    ASSERT_GT(LoadRoleDataFile(testsupport::ShippedRoleData("battlemotion.txt").string()), 0);
    // Planted: the demo summons no healer, so no monster type names its look.
    CRoleRecord monster;
    monster.PutU32(0, 201); // the healer's look
    RoleDataQuery()->SetRecord(ParseLayout::TABLE_MONSTER, 9001, monster);
    const BattleTargetEntry cure = Entry(4, 74, 501, 45, 9001);
    parse.HandleSummonCure(&cure);
    // The healer joins the battle as fighter 2:100 and belongs to the fighter it heals; its size
    // comes from its look, not from the monster record.
    CFighter* healer = battle->GetFighter(2, 100);
    ASSERT_NE(healer, nullptr);
    EXPECT_EQ(healer->GetLook(), 201);
    EXPECT_EQ(healer->GetScale(), 120);
    EXPECT_EQ(healer->GetOwnerId(), healed->GetID());
}

} // namespace

namespace {

using namespace playtest;

// Counts the steps Run takes.
class CountingParse : public CParse {
public:
    // The overrides do not call the base steps, so the recorded list shows nothing but Run's own
    // choice and order.
    BOOL ParseAction(BattleActionInfo&) override {
        steps.push_back("parse");
        return TRUE;
    }
    BOOL Begin(BattleActionInfo&) override {
        steps.push_back("begin");
        return TRUE;
    }
    BOOL MakeHitSequence(BattleActionInfo&) override {
        steps.push_back("hit");
        return TRUE;
    }
    std::vector<std::string> steps;
};

class ParseRunTest : public BattleFixture {};

// Actor type and id must match a placed fighter; the same magic at the same level is run twice and
// only the actor differs. For the Phantling, both the beginning and the hit sequence are left out.
TEST_F(ParseRunTest, APhantlingPlayingAFlaggedMagicOnlyParses) {
    using namespace ParseLayout;
    Fighter(2, 91, 1);
    Fighter(1, 92, 1);
    BattleActionInfo a;
    a.idMagic = 6100;
    a.ucMagicLevel = 2;
    a.idActor = 91;
    a.nActorType = 2;
    // No shipped magic is one a Phantling plays on its own: the magic's
    // record is planted bare, its flag comes from its line.
    RoleDataQuery()->SetRecord(TABLE_MAGIC, RoleKey(6100, 2), CRoleRecord(8));
    ASSERT_EQ(testsupport::LoadTestRoleData("battleplay.txt"), 6);
    CountingParse pet;
    EXPECT_TRUE(pet.Run(a, nullptr));
    EXPECT_EQ(pet.steps, std::vector<std::string>{"parse"});
    // The same magic by a player takes every step, in order.
    a.idActor = 92;
    a.nActorType = 1;
    // The steps pile up in the object, so the second run needs one of its own.
    CountingParse player;
    EXPECT_TRUE(player.Run(a, nullptr));
    EXPECT_EQ(player.steps, (std::vector<std::string>{"begin", "parse", "hit"}));
}

} // namespace
