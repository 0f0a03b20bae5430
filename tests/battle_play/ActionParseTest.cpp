// The parses of the actions without an attack: results, escapes, texts,
// joins, status groups and item use, on the real battle.
#include "BattleFixture.h"
#include "PlayTestSupport.h"

#include "battle/BattleActionInfo.h"
#include "battle/BattleCommandSequence.h"
#include "battle/parse/ParseActions.h"
#include "battle/parse/ParseDispatch.h"
#include "battle/parse/ParseSkill.h"
#include "battle/parse/SkillStatusEffect.h"
#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "roledata/RoleData.h"
#include "world/RoleDataFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace playtest;

// Base fixture of the parse tests. A test places fighters on the battle, builds a record by hand
// or queues one, runs the parse and then reads the commands it produced. TranspositionTest and
// ReplaceTest build on it.
class ActionParseTest : public BattleFixture {
protected:
    // Adds up the sequences of all streams. It counts sequences, not commands, so two records
    // played into one shared sequence give 1.
    int SequenceCount() {
        int n = 0;
        for (CSequenceStream* s : battle->GetStreamManager()->m_setStream)
            n += static_cast<int>(s->m_setSequence.size());
        return n;
    }
    // A record queued as the intake queues it, for the battle state nPhase.
    BattleActionInfo* Queue(std::uint32_t nAction, std::uint32_t nPhase,
                            std::vector<BattleTargetEntry> entries) {
        // The record is handed to the battle's queue as a raw pointer and no test deletes it. The
        // returned pointer serves for dispatching the record and for comparing it with what is
        // still queued.
        auto* p = new BattleActionInfo;
        p->nAction = nAction;
        p->bClosed = 1;
        for (const BattleTargetEntry& e : entries)
            p->AddEntry(e);
        battle->QueueAction(p, 0, TRUE);
        // Set after queueing, so the phase asked for is the one the record carries when it is
        // dispatched.
        p->nPhase = nPhase;
        return p;
    }
};

// ---- Results. ----

TEST_F(ActionParseTest, ResultBatchesGatherTheirCodeAndLeaveTheRestQueued) {
    // The battle is in state 4 and the queue holds 101 of phase 0, 102 of phase 0, 101 of phase 4
    // and 101 of phase 3. Dispatching the first also takes the third, because it shares the code
    // and its phase is the current state. The 102 and the 101 of phase 3 stay, in their old order.
    Fighter(4, 81, 2);
    battle->SetState(4);
    BattleActionInfo* first = Queue(101, 0, {Entry(4, 81, 22, -10)});
    BattleActionInfo* other = Queue(102, 0, {Entry(4, 81, 22, -20)});
    Queue(101, 4, {Entry(4, 81, 22, -30)});
    BattleActionInfo* later = Queue(101, 3, {Entry(4, 81, 22, -40)});
    // A group needs its 20-byte fixed part; a shorter one is dropped.
    const unsigned char group[20] = {1, 2};
    battle->AddActionGroup(group, 2);
    EXPECT_EQ(battle->GetStatusGroupCount(), 0u);
    battle->AddActionGroup(group, sizeof group);
    EXPECT_EQ(battle->GetStatusGroupCount(), 1u);

    EXPECT_EQ(battle->DispatchAction(first), 0) << "the batch took the record itself";
    ASSERT_EQ(battle->GetActionQueue().size(), 2u);
    EXPECT_EQ(battle->GetActionQueue().front(), other) << "the 102 stays at the front";
    EXPECT_EQ(battle->GetActionQueue().back(), later) << "a 101 of another state stays";
    EXPECT_EQ(SequenceCount(), 1) << "both played records went into one sequence";
    // Command 68 is the life change of an idle fighter. The two values come in queue order, -10
    // before -30, which shows that the batch keeps the order of the records it gathers.
    const std::vector<BattleCommandInfo> life = Of(68);
    ASSERT_EQ(life.size(), 2u);
    EXPECT_EQ(life[0].nParam2, -10);
    EXPECT_EQ(life[1].nParam2, -30);
    // The group added above is used up by the same batch, although no record refers to it.
    EXPECT_EQ(battle->GetStatusGroupCount(), 0u);
    // The 102 and the later 101 are still queued here, so they are dropped before the test ends.
    battle->ClearActionQueue();
}

TEST_F(ActionParseTest, ALifeEntryPlaysByTheFightersState) {
    struct Case {
        std::uint32_t nState; // the entry's new state word
        std::int32_t nValue;
        int nCommand; // 0: none
        int nDelay;
    };
    // The same change of -5 plays as a different command for each state word: 36 after a delay of
    // 200 for state 10, 22 for state 2 and 68 for state 0. An idle fighter with a change of 0 gets
    // no command.
    const Case cases[] = {
        {10, -5, 36, 200}, // casting
        {2, -5, 22, 0},    // busy
        {0, -5, 68, 0},    // idle
        {0, 0, 0, 0},      // idle, no change
    };
    CFighter* f = Fighter(4, 81, 2);
    for (const Case& c : cases) {
        battle->ResetPlayback();
        // Back to idle before each case, so that the state word in the entry decides the command
        // and not a state left by the case before.
        f->SetState(0);
        BattleActionInfo a;
        a.nAction = 100;
        a.AddEntry(Entry(4, 81, 22, c.nValue, c.nState));
        RunResultParse(a);
        std::vector<BattleCommandInfo> v = All();
        if (c.nCommand == 0) {
            // This case ends here, since the checks below read v[0], which an empty list does not
            // have.
            EXPECT_TRUE(v.empty()) << c.nState;
            continue;
        }
        ASSERT_EQ(v.size(), 1u) << c.nState;
        EXPECT_EQ(v[0].nCommand, c.nCommand) << c.nState;
        EXPECT_EQ(v[0].nDelay, c.nDelay) << c.nState;
    }
    // A dead fighter: the line, nothing played.
    f->SetDead(1);
    battle->ResetPlayback();
    BattleActionInfo a;
    a.nAction = 100;
    a.AddEntry(Entry(4, 81, 22, -5));
    // Counted before and after the run, because the cases above use the same action and effect
    // type and may have left matching lines in the log.
    const int nBefore = CountLogLines(", Action=100, EffectType=22, ");
    RunResultParse(a);
    EXPECT_TRUE(All().empty());
    EXPECT_EQ(CountLogLines(", Action=100, EffectType=22, "), nBefore + 1);
}

TEST_F(ActionParseTest, AStatusEntryOfValueZeroRemovesTheStatusInABatch) {
    CFighter* f = Fighter(4, 81, 2);
    battle->SetState(4);
    // The status is put on directly, so the removal below has something to remove and cannot pass
    // by accident.
    f->AddStatus(30002701, 3, 0);
    ASSERT_TRUE(f->HasStatus(30002701));
    // For effect type 50 the last argument is the status id and the value decides: 0 takes status
    // 30002701 off here, while 2 puts 30004001 on further down.
    BattleActionInfo* p = Queue(102, 0, {Entry(4, 81, 50, 0, 30002701)});
    battle->DispatchAction(p);
    EXPECT_FALSE(f->HasStatus(30002701));
    BattleActionInfo* q = Queue(101, 0, {Entry(4, 81, 50, 2, 30004001)});
    battle->DispatchAction(q);
    EXPECT_TRUE(f->HasStatus(30004001));
    // Both batches consumed their own record, so nothing is left to clear.
    EXPECT_TRUE(battle->GetActionQueue().empty());
}

TEST_F(ActionParseTest, ABatchLifeChangePlaysTheRecordsStatusEffect) {
    Fighter(4, 81, 2);
    battle->SetState(4);
    CRoleRecord status;
    status.PutU32(0, 1).PutText(ActionLayout::STATUS_NAME, "poison_tick", 64);
    RoleDataQuery()->SetRecord(ActionLayout::TABLE_STATUS, 300050, status);
    // The life change is 0, which for an idle fighter gives no life command. What remains is the
    // effect of the status record that idMagic names: one command 44 with the text "poison_tick".
    BattleActionInfo* p = Queue(101, 0, {Entry(4, 81, 22, 0)});
    p->idMagic = 300050;
    battle->DispatchAction(p);
    const std::vector<BattleCommandInfo> v = All();
    ASSERT_EQ(v.size(), 1u) << "no life command for 0, the effect still plays";
    EXPECT_EQ(v[0].nCommand, 44);
    EXPECT_EQ(v[0].strName, "poison_tick");
}

// ---- Escapes. ----

TEST_F(ActionParseTest, OnlyTheHerosOwnEscapeRefreshesAndSetsTheCamp) {
    Fighter(1, kHeroId, 1);
    Fighter(1, 20, 2);
    // The two rounds differ in the actor alone. Fighter 20 and the hero both stand in camp 1, so
    // any difference in the result comes from the actor being the hero.
    for (const OBJID idActor : {OBJID{20}, kHeroId}) {
        battle->ResetPlayback();
        // The hero's camp is first set to 2, a value his fighter does not have. A parse that sets
        // it shows as 1, one that leaves it alone as 2.
        battle->SetHeroCamp(2);
        BattleActionInfo a;
        Aim(a, 9, 1, idActor).AddEntry(Entry(1, idActor, 2, 1));
        FindParseRunner(9)(a);
        const bool bHero = idActor == kHeroId;
        EXPECT_EQ(Of(0).size(), bHero ? 1u : 0u) << idActor;
        EXPECT_EQ(battle->GetHeroCamp(), bHero ? 1 : 2) << idActor;
        // The escape command itself plays for both actors; just the refresh (command 0) and the
        // camp depend on the hero.
        EXPECT_EQ(Of(23).size(), 1u) << idActor;
    }
}

TEST_F(ActionParseTest, AnEscapeEntryGivesSuccessOrFailure) {
    Fighter(4, 81, 2);
    Fighter(4, 82, 2);
    Fighter(4, 83, 2);
    BattleActionInfo a;
    // Type 2 with value 0 gives a result of 0, and type 202 gives 1 without a value being named.
    // Fighter 99 is not in the battle, so its entry is skipped and three entries make two
    // commands.
    Aim(a, 6, 4, 81).AddEntry(Entry(4, 81, 2, 0));
    a.AddEntry(Entry(4, 82, 202));
    a.AddEntry(Entry(4, 99, 2, 1)); // not in the battle
    FindParseRunner(6)(a);
    const std::vector<BattleCommandInfo> v = Of(23);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].idFighter, 81u);
    EXPECT_EQ(v[0].nParam2, 0);
    EXPECT_EQ(v[0].nDelay, 0);
    EXPECT_EQ(v[1].idFighter, 82u);
    EXPECT_EQ(v[1].nParam2, 1);
    // The delay grows with the entries: 0 for the first escape, 100 for the second.
    EXPECT_EQ(v[1].nDelay, 100);
    // Without an actor nothing is built.
    battle->ResetPlayback();
    // No fighter has id 77. The entries are the same as before, so the empty result is due to the
    // missing actor alone.
    a.idActor = 77;
    FindParseRunner(6)(a);
    EXPECT_TRUE(Of(23).empty());
}

// A wild Phantling that gets away (code 6) takes its traps along (entry
// 402); the escape of code 9 does not.
TEST_F(ActionParseTest, AnEscapingMonstersCompanionsFollowItOnlyForCode6) {
    for (const int nCode : {6, 9}) {
        battle->ResetPlayback();
        Fighter(4, 81, 2);
        CFighter* trap = Fighter(32, 91, 2);
        // The owner id is what ties a companion to the monster. Both traps belong to 81, so the
        // state set on the second one is the only reason they are treated differently.
        trap->SetOwnerId(81);
        CFighter* kept = Fighter(32, 92, 2);
        kept->SetOwnerId(81);
        kept->SetState(32); // a trap that stays
        BattleActionInfo a;
        Aim(a, nCode, 4, 81).AddEntry(Entry(4, 81, 2, 1));
        a.AddEntry(Entry(4, 81, 402));
        FindParseRunner(nCode)(a);
        // True on both sides for code 6, where trap 91 is gone, and false on both for code 9,
        // where it is still there.
        EXPECT_EQ(battle->GetFighter(32, 91) == nullptr, nCode == 6) << nCode;
        EXPECT_NE(battle->GetFighter(32, 92), nullptr) << nCode;
        EXPECT_EQ(Of(23).size(), 1u) << "the escape itself plays either way";
        // Each round places fighters under the same ids, so they are taken out before the next
        // one. After code 6 trap 91 has already left, and its removal is simply asked for again.
        for (OBJID id : {91u, 92u})
            battle->DelFighter(32, id);
        battle->DelFighter(4, 81);
    }
}

// ---- Texts and joins. ----

TEST_F(ActionParseTest, ATextActionShowsItsTextAsItIs) {
    GameDataSetQuery()->SetStr(150105, "Round text");
    struct Case {
        std::uint32_t nKey;
        const char* pszText;
        const char* pszLine; // null: no line
    };
    // A text param of 1005 shows the string stored as 150105, and 999 shows no line. With a param
    // of 0 the record's own text is shown. The last case proves that this text is never used as a
    // format: "%s%n%d" has to come out character for character.
    const Case cases[] = {
        {1005, "", "Round text"},
        {999, "", nullptr},
        {0, "abc", "abc"},
        {0, "%s%n%d", "%s%n%d"},
    };
    for (const Case& c : cases) {
        battle->ResetPlayback();
        // The list is shared by all cases. Cleared here, its amount counts the lines of this case
        // alone.
        g_objChatMsgList.Clear();
        BattleActionInfo a;
        a.bText = 1;
        a.nTextParam = c.nKey;
        a.strText = c.pszText;
        ASSERT_NE(FindTextParseRunner(), nullptr);
        FindTextParseRunner()(a);
        // The line is looked for after playback has run, not straight after the parse. Four passes
        // with 20 on the clock after each give it 80 in all.
        for (int i = 0; i < 4; ++i) {
            battle->GetStreamManager()->Process();
            clock.Advance(20);
        }
        if (c.pszLine == nullptr) {
            EXPECT_EQ(g_objChatMsgList.GetAmount(), 0u) << c.nKey;
            // A case without a line stops here, before GetLast is read from an empty list.
            continue;
        }
        ASSERT_EQ(g_objChatMsgList.GetAmount(), 1u) << c.nKey;
        EXPECT_EQ(g_objChatMsgList.GetLast()->text, c.pszLine);
        EXPECT_EQ(g_objChatMsgList.GetLast()->channel, 2017);
        EXPECT_EQ(g_objChatMsgList.GetLast()->colour, 0xff0000u);
    }
}

TEST_F(ActionParseTest, CalledPhantlingsTakeTheNextIdAndAreReusedPerOwner) {
    // The monster type needs a record before it can be called. 7003 gets one and 9999 does not,
    // which is why the fourth entry below makes no fighter.
    RoleDataQuery()->SetRecord(ParseLayout::TABLE_MONSTER, 7003, CRoleRecord(4));
    Fighter(1, 20, 1);
    Fighter(1, 21, 1);
    battle->SetSerial(199999);
    BattleActionInfo a;
    a.nAction = 105;
    auto join = [](std::uint32_t idOwner, std::uint32_t idType, const char* pszName) {
        // The entry starts out all zero and strncpy copies at most one byte less than the field
        // holds, so the name stays terminated even if it is too long.
        BattleJoinEntry j{};
        j.idOwner = idOwner;
        j.idMonsterType = idType;
        std::strncpy(j.szName, pszName, sizeof(j.szName) - 1);
        return j;
    };
    // Of the four entries the first makes Phantling 100002 and the third finds it again through
    // owner 20. The second has no owner in the battle and the fourth no monster record, so neither
    // uses up an id.
    a.AddJoinEntry(join(20, 7003, "Pip"));
    a.AddJoinEntry(join(55, 7003, "Nobody")); // owner not in the battle
    a.AddJoinEntry(join(20, 7003, "Pip again"));
    a.AddJoinEntry(join(21, 9999, "No record"));
    FindParseRunner(105)(a);
    CFighter* pip = battle->GetFighter(2, 100002);
    ASSERT_NE(pip, nullptr) << "the count at 199999 restarts: 100001, then 100002";
    EXPECT_EQ(pip->GetOwnerId(), 20u);
    // Still the name of the first entry: reusing the Phantling does not rename it to "Pip again".
    EXPECT_STREQ(pip->GetName(), "Pip");
    EXPECT_EQ(pip->GetLook(), 3);
    EXPECT_EQ(pip->GetCamp(), 1);
    EXPECT_TRUE(pip->GetFlagA());
    EXPECT_TRUE(pip->GetFlagB());
    EXPECT_EQ(battle->GetSerial(), 100002) << "the second entry reused the Phantling";
    const std::vector<BattleCommandInfo> placed = Of(33);
    // One placement for the entry that made the Phantling and one for the entry that reused it,
    // both for the same id.
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].idFighter, 100002u);
    EXPECT_EQ(placed[1].idFighter, 100002u);
    EXPECT_EQ(Of(73).size(), 2u);
    EXPECT_EQ(SequenceCount(), 1);
    // The battle keeps the Phantling it made among its summoned ones, once.
    std::vector<std::pair<OBJID, int>> summoned;
    // The whole list is copied and compared at once, so a second entry for the reused Phantling
    // would fail the test as surely as a wrong id.
    for (std::size_t i = 0; i < battle->GetSummoned().size(); ++i)
        summoned.emplace_back(battle->GetSummoned()[i].id, battle->GetSummoned()[i].nValue);
    EXPECT_EQ(summoned, (std::vector<std::pair<OBJID, int>>{{100002, 100}}));
}

// A recall record sends the called Phantlings off: one on a line-up place
// is put back there, any other walks ten cells out and hides.
TEST_F(ActionParseTest, ARecallRecordWithdrawsTheCalledPhantlings) {
    Fighter(1, 20, 1);
    // Flag B marks a Phantling as called. 100002 and 100003 carry it and are sent off; 100004 does
    // not, and no command may name it.
    CFighter* placed = Fighter(2, 100002, 1);
    placed->SetFlagB(1);
    // Index 103 is a place of the line-up, so this one is put back. Index 7, used for the next
    // one, is not, so that one walks out.
    placed->SetPosIndex(103, 0);
    CFighter* called = Fighter(2, 100003, 2);
    called->SetFlagB(1);
    called->SetPosIndex(7, 0);
    // Starting from the origin, the walk's target equals the distance walked and can be compared
    // with ten cell steps directly. The positive sign belongs to camp 2.
    called->SetPos(BattlePoint{0, 0});
    Fighter(2, 100004, 1); // a line-up Phantling stays
    BattleActionInfo a;
    Aim(a, 106, 1, 20);
    FindParseRunner(106)(a);
    const std::vector<BattleCommandInfo> put = Of(33);
    ASSERT_EQ(put.size(), 1u);
    EXPECT_EQ(put[0].idFighter, 100002u);
    EXPECT_EQ(put[0].nDelay, 10);
    const std::vector<BattleCommandInfo> walk = Of(6);
    ASSERT_EQ(walk.size(), 1u);
    EXPECT_EQ(walk[0].idFighter, 100003u);
    EXPECT_EQ(walk[0].nDelay, 10);
    EXPECT_EQ(walk[0].nParam1, 128) << "the walk's speed";
    EXPECT_NE(walk[0].nParam2, 1) << "it walks, and hides only afterwards";
    EXPECT_EQ(walk[0].posTarget.x, 10 * battle->GetCellStepX()) << "ten cells out on side 2";
    const std::vector<BattleCommandInfo> hide = Of(24);
    ASSERT_EQ(hide.size(), 1u);
    EXPECT_EQ(hide[0].idFighter, 100003u);
    EXPECT_EQ(hide[0].nParam2, 1);
    for (const BattleCommandInfo& c : All())
        EXPECT_NE(c.idFighter, 100004u);
}

// ---- The status group record. ----

TEST(SkillStatusEffectInfoTest, EntriesAreFoundOnlyInsideTheList) {
    // A fresh record holds no entries, so -1, 0 and the amount itself all lie outside the list and
    // have to give null.
    SkillStatusEffectInfo info;
    EXPECT_EQ(info.GetEntryAmount(), 0);
    EXPECT_EQ(info.GetEntry(-1), nullptr);
    EXPECT_EQ(info.GetEntry(info.GetEntryAmount()), nullptr);
    EXPECT_EQ(info.GetEntry(0), nullptr);
    // A group of the message: three entries announced, two held.
    std::vector<unsigned char> group(20 + 2 * 12, 0);
    // These four words fill bytes 0 to 15 of the fixed part: first the status id, then the
    // fighter's id and its type. Bytes 16 and 17 stay zero.
    const std::uint32_t head[] = {400001, 81, 4, 7};
    std::memcpy(group.data(), head, sizeof head);
    const std::uint16_t count = 3;
    // The announced count is a 16-bit number at byte 18, the last two bytes of the 20-byte fixed
    // part.
    std::memcpy(group.data() + 18, &count, 2);
    // Each entry is 12 bytes in the order param, effect type, value. The first is therefore type
    // 22 with value -15, and the second has param 9.
    const std::int32_t entries[] = {0, 22, -15, 9, 77, 0};
    std::memcpy(group.data() + 20, entries, sizeof entries);
    ASSERT_TRUE(info.Read(group.data(), group.size()));
    EXPECT_EQ(info.idStatus, 400001u);
    EXPECT_EQ(info.idFighter, 81u);
    EXPECT_EQ(info.nFighterType, 4);
    // The count says 3, but the buffer has 44 bytes and (44 - 20) / 12 leaves room for 2. The
    // amount follows the data that is really there, so entry 2 is null.
    ASSERT_EQ(info.GetEntryAmount(), 2);
    EXPECT_EQ(info.GetEntry(0)->nEffectType, 22);
    EXPECT_EQ(info.GetEntry(0)->nValue, -15);
    EXPECT_EQ(info.GetEntry(1)->nParam, 9u);
    EXPECT_EQ(info.GetEntry(2), nullptr);
    // One byte short of the fixed part, so the read is refused.
    EXPECT_FALSE(info.Read(group.data(), 19));
    info.Clear();
    EXPECT_EQ(info.GetEntryAmount(), 0);
}

// ---- Item use. ----

TEST_F(ActionParseTest, AMedicineOfValueZeroShowsItsEffectAndChangesNoLife) {
    Fighter(1, 20, 1);
    CFighter* t = Fighter(1, 21, 1);
    t->SetLife(40);
    BattleActionInfo a;
    // The record names no item, and its life entry has value 0. The effect is then shown on the
    // target itself instead of being thrown, and the life set to 40 above must not move.
    Aim(a, 4, 1, 20, 1, 21).AddEntry(Entry(1, 21, 22, 0));
    FindParseRunner(4)(a);
    EXPECT_TRUE(t->TestEffect("UseMedicine_red"));
    EXPECT_EQ(t->GetLife(), 40);
    EXPECT_TRUE(battle->GetMagicEffects().empty());
    // Command 32 gives the use its duration, a single wait of 200.
    const std::vector<BattleCommandInfo> wait = Of(32);
    ASSERT_EQ(wait.size(), 1u);
    EXPECT_EQ(wait[0].nDelay, 200);
}

TEST_F(ActionParseTest, AThrownMedicineFliesOneEffectPerEntry) {
    CRoleRecord item;
    // The effect name in the item record is what makes the medicine a thrown one; the flying
    // effects further down carry this name.
    item.PutU32(ActionLayout::ITEM_MOTION, 290).PutText(ActionLayout::ITEM_EFFECT, "herb", 64);
    RoleDataQuery()->SetRecord(ActionLayout::TABLE_ITEM, 1099, item);
    CFighter* actor = Fighter(1, 20, 1, {0, 0});
    CFighter* a1 = Fighter(1, 21, 1, {160, 0});
    Fighter(1, 22, 1, {320, 0});
    BattleActionInfo a;
    // Aim returns the record it filled, so the item id can be set in the same statement.
    Aim(a, 4, 1, 20, 1, 21).idMagic = 1099;
    // The actor's own entry of type 101 throws nothing. Three entries therefore give two flying
    // effects, one for 21 and one for 22.
    a.AddEntry(Entry(1, 20, 101));
    a.AddEntry(Entry(1, 21, 22, 30));
    a.AddEntry(Entry(1, 22, 22, 25));
    FindParseRunner(4)(a);
    EXPECT_FALSE(a1->TestEffect("UseMedicine_red"));
    ASSERT_EQ(battle->GetMagicEffects().size(), 2u);
    for (const auto& e : battle->GetMagicEffects()) {
        EXPECT_EQ(e->GetFlightKind(), 1000);
        EXPECT_EQ(e->GetName(), "herb");
        ASSERT_EQ(e->GetHitTargets().size(), 1u);
        // A life entry of type 22 carries no hit action. The hits of type 6 further down do.
        EXPECT_EQ(e->GetHitTargets()[0].nAction, 0);
    }
    // The effects keep the order of the entries, so the second one brings the 25 meant for fighter
    // 22.
    EXPECT_EQ(battle->GetMagicEffects()[1]->GetHitTargets()[0].nValue, 25);

    // The throws end: each effect hits and leaves, the caster is free.
    auto runOut = [&] {
        // At most 200 steps of 50 on the clock. An effect that never lands fails the check after
        // the loop instead of hanging the test.
        for (int i = 0; i < 200 && !battle->GetMagicEffects().empty(); ++i) {
            battle->ProcessMagicEffects();
            battle->GetStreamManager()->Process();
            clock.Advance(50);
        }
        EXPECT_TRUE(battle->GetMagicEffects().empty());
        EXPECT_FALSE(actor->GetFlagD());
    };
    // The first throws have to be gone before the next parse, because each round below expects
    // exactly one flying effect.
    runOut();
    // A thrown hit of effect type 6: 780 for a player actor in its alternate
    // form, else 310.
    for (const bool bAlt : {true, false}) {
        // Set in both rounds, so the second one does not inherit the alternate form from the
        // first.
        actor->SetAltForm(bAlt ? 1 : 0);
        BattleActionInfo b;
        Aim(b, 4, 1, 20, 1, 21).idMagic = 1099;
        b.AddEntry(Entry(1, 20, 101));
        b.AddEntry(Entry(1, 21, 6, -5));
        FindParseRunner(4)(b);
        ASSERT_EQ(battle->GetMagicEffects().size(), 1u);
        EXPECT_EQ(battle->GetMagicEffects()[0]->GetHitTargets()[0].nAction, bAlt ? 780 : 310);
        runOut();
    }
}

} // namespace

namespace {

// Writes a small data file, loads it and reads the records back by the offsets the parses use. It
// covers full lines, bare lines, lines to be refused and lines meant for one kind of actor.
TEST(BattleRoleDataFile, TheFileGivesTheMagicsAndItemsTheParsesRead) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "brisel-battle-roledata.txt";
    {
        // Binary mode keeps the line ends as written, and trunc drops what an earlier run may have
        // left. The stream lives in its own block so that it is closed, and the file complete,
        // before it is loaded.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << "magic 126 1 1205 200 3 cast_effect=Fx_Cast hit_sound=hit.wav move_mode=21 "
               "pre_wait=-5 approach=1 chance=40 stage2_effect=Cam_Hit stage2=1 cast_set=3 "
               "hit_set=4 chain=1 chain_record=5 cell_approach=1 cell_x=2 cell_y=-3 "
               "cast_place=7\n"
               "magic 126 2 1205 200 3\n"
               "battleitem 1099 290 herb herb.wav\n"
               "battleitem 1098 290 herb\n"
               "battleitem 1097 290 herb a.wav b.wav\n"  // one word too many
               "magic 127 300 1205 0 0\n"                // level out of range
               "battleitem 1100 290\n"                   // no effect
               "magic 128 1 1205 200 101\n"              // hit count out of range
               "magic 129 1 1205 200 1 glow=Fx\n"        // an unknown field
               "magic 130 1 1205 200 1 cast_effect\n"    // no value
               "magic 131 1 1205 200 1 move_mode=fast\n" // not a number
               "magic 132 1 1205 200 1 actor=player approach=1\n"
               "magic 132 1 1205 200 1 actor=other\n"
               "magic 133 1 1205 200 1 actor=monster\n"; // neither whose
    }
    // The table is shared by the whole program. Records left in it could satisfy the lookups below
    // or spoil the checks for missing ones.
    RoleDataQuery()->Clear();
    // Six of the fourteen lines load: magic 126 at levels 1 and 2, items 1099 and 1098, and both
    // lines of magic 132. The other eight are refused one by one, without ending the load: good
    // lines follow bad ones.
    EXPECT_EQ(LoadRoleDataFile(file.string()), 6);
    // The records are in memory by now, so the file can go before they are checked.
    std::filesystem::remove(file);
    BattleActionInfo a;
    a.nAction = 99;
    a.idMagic = 126;
    a.ucMagicLevel = 1;
    // The lookup goes by the record's magic id and level, so this finds the first line of the file
    // and not the bare one of level 2.
    const CRoleRecord* pMagic = GetActionMagic(&a);
    ASSERT_NE(pMagic, nullptr);
    EXPECT_EQ(GetMagicKind(pMagic), 0);
    EXPECT_EQ(pMagic->I32(MagicLayout::HIT_DELAY), 200);
    EXPECT_EQ(pMagic->I32(MagicLayout::HIT_COUNT), 3);
    EXPECT_EQ(pMagic->I32(MagicLayout::APPROACH_FLAG), 1);
    EXPECT_EQ(pMagic->I32(MagicLayout::CAST_FLAG), 0);
    EXPECT_EQ(pMagic->I32(ParseLayout::MAGIC_CHANCE), 40);
    // The stage names lie one after another in slots of equal size. Stage 2 is the third slot and
    // starts two sizes after the first.
    EXPECT_EQ(pMagic->Text(ParseLayout::MAGIC_STAGE_NAME + 2 * ParseLayout::MAGIC_STAGE_NAME_SIZE,
                           ParseLayout::MAGIC_STAGE_NAME_SIZE),
              "Cam_Hit");
    EXPECT_EQ(pMagic->I32(MagicLayout::STAGE2_FLAG), 1);
    EXPECT_EQ(pMagic->I32(MagicLayout::CAST_EFFECT_SET), 3);
    EXPECT_EQ(pMagic->I32(MagicLayout::HIT_EFFECT_SET), 4);
    EXPECT_EQ(pMagic->I32(MagicLayout::CHAIN_FLAG), 1);
    EXPECT_EQ(pMagic->I32(MagicLayout::CHAIN_RECORD), 5);
    EXPECT_EQ(pMagic->I32(MagicLayout::CELL_APPROACH_FLAG), 1);
    EXPECT_EQ(pMagic->I32(MagicLayout::CELL_X), 2);
    EXPECT_EQ(pMagic->I32(MagicLayout::CELL_Y), -3);
    EXPECT_EQ(pMagic->I32(MagicLayout::CAST_PLACE), 7);
    // Without the fields the magic neither walks up nor casts.
    const CRoleRecord* pBare =
        RoleDataQuery()->GetRecord(ParseLayout::TABLE_MAGIC, RoleKey(126, 2));
    ASSERT_NE(pBare, nullptr);
    EXPECT_EQ(pBare->I32(MagicLayout::APPROACH_FLAG), 0);
    EXPECT_EQ(pBare->I32(MagicLayout::CAST_FLAG), 0);
    EXPECT_EQ(pMagic->Text(MagicLayout::CAST_EFFECT, ParseLayout::NAME_SIZE), "Fx_Cast");
    EXPECT_EQ(pMagic->Text(MagicLayout::HIT_SOUND, ParseLayout::NAME_SIZE), "hit.wav");
    EXPECT_EQ(pMagic->I32(MagicLayout::MOVE_MODE), 21);
    EXPECT_EQ(pMagic->I32(MagicLayout::PRE_WAIT), -5);
    // Magics 127 and 128 are not looked up here; the count of 6 above is what shows that they were
    // refused.
    for (std::uint32_t id : {129u, 130u, 131u, 133u})
        EXPECT_EQ(RoleDataQuery()->GetRecord(ParseLayout::TABLE_MAGIC, RoleKey(id, 1)), nullptr);
    // A line without its actor serves both; one with it only its own.
    const auto record = [](std::uint32_t id, bool bPlayer) {
        // The key holds the kind of actor besides id and level, so the two lines of magic 132 are
        // stored side by side instead of one replacing the other.
        return RoleDataQuery()->GetRecord(ParseLayout::TABLE_MAGIC, BattleMagicKey(id, 1, bPlayer));
    };
    // Compared as pointers: the lookup for a player gives the very record that GetActionMagic
    // found.
    EXPECT_EQ(record(126, true), pMagic);
    ASSERT_NE(record(126, false), nullptr);
    EXPECT_EQ(record(126, false)->I32(MagicLayout::MOVE_MODE), 21);
    ASSERT_NE(record(132, true), nullptr);
    ASSERT_NE(record(132, false), nullptr);
    // Both records have id 132 and level 1. The approach flag, given on the player's line alone,
    // tells them apart.
    EXPECT_EQ(record(132, true)->I32(MagicLayout::APPROACH_FLAG), 1);
    EXPECT_EQ(record(132, false)->I32(MagicLayout::APPROACH_FLAG), 0);
    // The parse comes back as a raw pointer owned by the caller. Action 99 with a magic of kind 0
    // gives the normal skill parse.
    std::unique_ptr<CParseSkill> p(CreateSkillParse(&a));
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->GetClassName(), "CParseSkillNormal");
    const CRoleRecord* pItem = RoleDataQuery()->GetRecord(ActionLayout::TABLE_ITEM, 1099);
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(pItem->I32(ActionLayout::ITEM_MOTION), 290);
    EXPECT_EQ(pItem->Text(ActionLayout::ITEM_EFFECT, ActionLayout::NAME_SIZE), "herb");
    EXPECT_EQ(pItem->Text(ActionLayout::ITEM_SOUND, ActionLayout::NAME_SIZE), "herb.wav");
    // The sound is the one word an item line may leave out. Item 1098 loads without it and reads
    // back as empty text, while 1100 without an effect is refused.
    const CRoleRecord* pSilent = RoleDataQuery()->GetRecord(ActionLayout::TABLE_ITEM, 1098);
    ASSERT_NE(pSilent, nullptr);
    EXPECT_EQ(pSilent->Text(ActionLayout::ITEM_SOUND, ActionLayout::NAME_SIZE), "");
    EXPECT_EQ(RoleDataQuery()->GetRecord(ActionLayout::TABLE_ITEM, 1097), nullptr);
    EXPECT_EQ(RoleDataQuery()->GetRecord(ActionLayout::TABLE_ITEM, 1100), nullptr);
    // Leaves the shared table empty for the tests that run afterwards.
    RoleDataQuery()->Clear();
}

} // namespace

namespace {

// Adds what a change of places needs: line-up places on the map and a record with fighter 20 as
// its actor.
class TranspositionTest : public ActionParseTest {
protected:
    // A place of the line-up on the battle map: camp, index, its cell.
    void Place(int nCamp, int nIndex, POINT cell) {
        CRoleRecord r(32);
        // The cell's column goes to byte 8 and its row to byte 12.
        r.PutU32(8, static_cast<std::uint32_t>(cell.x))
            .PutU32(12, static_cast<std::uint32_t>(cell.y));
        char key[64];
        // A place is found by name: map, camp, index and the camp's formation, joined by
        // underscores. The formation is read at this moment, so a place stored before a change of
        // formation would keep the old name.
        std::snprintf(key, sizeof key, "%d_%d_%d_%d", battle->GetMapId(), nCamp, nIndex,
                      battle->GetCampFormation(nCamp));
        RoleDataQuery()->SetRecordByName(ROLETABLE_BATTLE_PLACE, key, r);
    }
    static void Record(BattleActionInfo& a, std::uint8_t bSuccess,
                       std::vector<BattleTargetEntry> entries) {
        // The action code is set to 13. A test that runs another parse overwrites nAction after
        // this call, as the replace tests do.
        Aim(a, 13, 1, 20).bSuccess = bSuccess;
        for (const BattleTargetEntry& e : entries)
            a.AddEntry(e);
    }
};

TEST_F(TranspositionTest, PlayerAndPhantlingWalkAndTakeTheirNewPlaces) {
    // The two stand on each other's future places: the player goes from 102 to 2 and the Phantling
    // from 2 to 102.
    CFighter* p = Fighter(1, 20, 1);
    CFighter* q = Fighter(2, 21, 1);
    p->SetPosIndex(102, FALSE);
    q->SetPosIndex(2, FALSE);
    // Both targets need a stored cell. Index 2 is cell (3, 4), where the player walks, and index
    // 102 is cell (3, 6), where the Phantling walks.
    Place(1, 2, {3, 4});
    Place(1, 102, {3, 6});
    // Nothing at all for a failed record or one without the Phantling's entry.
    BattleActionInfo failed;
    Record(failed, 0, {Entry(1, 20, 104, 1), Entry(2, 21, 104, 102)});
    FindParseRunner(13)(failed);
    BattleActionInfo alone;
    Record(alone, 1, {Entry(1, 20, 104, 1)});
    FindParseRunner(13)(alone);
    // One check for both records above: neither the failed one nor the one with a single entry
    // left a command behind.
    EXPECT_TRUE(All().empty());

    BattleActionInfo a;
    Record(a, 1, {Entry(1, 20, 104, 1), Entry(2, 21, 104, 102)});
    FindParseRunner(13)(a);
    const std::vector<BattleCommandInfo> walks = Of(1);
    ASSERT_EQ(walks.size(), 2u);
    POINT w{0, 0};
    // The commands hold world positions and the places hold cells, so the expected cell goes
    // through the same map before the two are compared.
    battle->GetBattleMap()->CellToWorld(3, 4, &w.x, &w.y);
    EXPECT_EQ(walks[0].idFighter, 20u);
    EXPECT_EQ(walks[0].posTarget.x, w.x);
    EXPECT_EQ(walks[0].posTarget.y, w.y);
    battle->GetBattleMap()->CellToWorld(3, 6, &w.x, &w.y);
    EXPECT_EQ(walks[1].idFighter, 21u);
    EXPECT_EQ(walks[1].posTarget.y, w.y);
    EXPECT_TRUE(p->TestEffect("transposition_Triggers"));
    EXPECT_TRUE(q->TestEffect("transposition_Triggers"));
    // The places are taken once the walks are done.
    for (int i = 0; i < 400 && !battle->GetStreamManager()->Process(); ++i) {
        // Fighters and streams advance together, 20 on the clock per pass. The loop ends when the
        // stream manager reports that it is done, or after 400 passes, so a stuck walk fails the
        // checks below instead of hanging.
        battle->ForEachFighter([](CFighter* f) { f->Process(); });
        clock.Advance(20);
    }
    EXPECT_EQ(p->GetPosIndex(), 2) << "index 1 to 5: the front place p";
    EXPECT_EQ(q->GetPosIndex(), 102) << "the Phantling's own entry";
}

} // namespace

namespace {

// Adds the summon record that the entering of a fighter reads, on top of the places and records of
// the base class.
class ReplaceTest : public TranspositionTest {
protected:
    // The summon record of monster id 7100: extra value 5, activation 300,
    // and (when bCompanion) a companion of type 930 walking 200 ms.
    void Summon(bool bCompanion) {
        using namespace ActionLayout;
        // Stored under 7100 in the extended role data. A fighter uses this record once its monster
        // id is set to the same number.
        CRoleRecord r(SUMMON_SIZE);
        r.PutText(SUMMON_APPEAR_NAME, "summon_in", NAME_SIZE)
            .PutU32(SUMMON_ACTIVATION_DELAY, 300)
            .PutU32(SUMMON_EXTRA, 5);
        // Without a companion these four fields are not written, and the parse then brings in no
        // companion.
        if (bCompanion)
            r.PutU32(SUMMON_COMPANION_TYPE, 930)
                .PutU32(SUMMON_COMPANION_WALK, 200)
                .PutU32(SUMMON_COMPANION_ACTION, 77)
                .PutU32(SUMMON_COMPANION_OFF, 900);
        RoleDataExQuery()->SetRecord(TABLE_SUMMON, 7100, r);
    }
};

TEST_F(ReplaceTest, AnEnteringFighterIsPlacedActivatedAndTimedInOrder) {
    Fighter(1, 20, 1);
    CFighter* in = Fighter(2, 21, 1);
    in->SetMonsterId(7100);
    in->SetPosIndex(102, FALSE);
    // Stored under the index that ConvertPlace gives for 102, not under 102 itself, because the
    // converted index is the one looked up.
    Place(1, battle->ConvertPlace(102), {2, 5});
    CFighter* out = Fighter(2, 22, 1);
    Summon(false);
    BattleActionInfo failed;
    Record(failed, 0, {Entry(2, 21, 3)});
    // Record has set the code to 13; the replace parse is given its own code here.
    failed.nAction = 11;
    FindParseRunner(11)(failed);
    EXPECT_TRUE(All().empty()) << "not even the conjure";

    BattleActionInfo a;
    // Type 4 marks the leaving fighter, 22, and type 3 the entering one, 21.
    Record(a, 1, {Entry(2, 22, 4), Entry(2, 21, 3)});
    a.nAction = 11;
    // Takes away whatever was sent before, so that the messages collected after the parse come
    // from this record.
    TakeSent();
    FindParseRunner(11)(a);
    plat::window::PumpMessages();
    const std::vector<BattleCommandInfo> v = All();
    // The order is the point of this test: the conjure effect and the hiding of the old fighter
    // come first, then the activation (94), the appear effect (the second 44) and last the timed
    // commands. The checks below go by position in this list.
    EXPECT_EQ(Codes(v), (std::vector<int>{26, 44, 24, 86, 117, 94, 117, 44, 98, 98, 118}));
    EXPECT_EQ(v[0].nParam2, 901);
    EXPECT_EQ(v[1].strName, "conjure");
    EXPECT_EQ(v[2].idFighter, 22u);
    EXPECT_EQ(v[2].nParam2, 1) << "the leaving fighter is hidden";
    // The 300 is the activation delay of the summon record. It returns as the delay of the second
    // 98 and of the last command, whose 5 is the record's extra value.
    EXPECT_EQ(v[5].nDelay, 300);
    EXPECT_EQ(v[7].strName, "summon_in");
    // Command 98 comes as a pair: with 0 at once and with 1 after the activation delay.
    EXPECT_EQ(v[8].nParam2, 0);
    EXPECT_EQ(v[8].nDelay, 0);
    EXPECT_EQ(v[9].nParam2, 1);
    EXPECT_EQ(v[9].nDelay, 300);
    EXPECT_EQ(v[10].nParam2, 5);
    EXPECT_EQ(v[10].nDelay, 300);
    const auto sent = TakeSent();
    // Searched for rather than compared as a whole list, so other messages may be sent as well.
    // 1108 names the leaving fighter and 1109 the entering one.
    EXPECT_NE(std::find(sent.begin(), sent.end(), std::make_pair(1108, 22)), sent.end());
    EXPECT_NE(std::find(sent.begin(), sent.end(), std::make_pair(1109, 21)), sent.end());
    (void)out;
}

TEST_F(ReplaceTest, EveryCompanionMadeForTheRecordIsRemoved) {
    Fighter(1, 20, 1);
    // Two entering fighters share monster id and place. Each one brings its own companion, so the
    // parse has to keep track of two at once.
    for (OBJID id : {21u, 23u}) {
        CFighter* f = Fighter(2, id, 1);
        f->SetMonsterId(7100);
        f->SetPosIndex(102, FALSE);
    }
    Place(1, battle->ConvertPlace(102), {2, 5});
    Summon(true);
    BattleActionInfo a;
    Record(a, 1, {Entry(2, 21, 3), Entry(2, 23, 3)});
    a.nAction = 12;
    FindParseRunner(12)(a);
    const std::vector<BattleCommandInfo> removed = Of(89);
    ASSERT_EQ(removed.size(), 2u) << "one removal per companion, not only the last";
    // Different ids show that both companions are removed, and not one of them twice.
    EXPECT_NE(removed[0].idFighter, removed[1].idFighter);
    EXPECT_EQ(Of(1).size(), 2u) << "each companion walks in";
    // Without an actor: the assertion line, nothing played.
    battle->ResetPlayback();
    BattleActionInfo b;
    Record(b, 1, {Entry(2, 21, 3)});
    b.nAction = 11;
    // No fighter has id 99. The entry itself is good, so the missing actor is what stops the
    // parse.
    b.idActor = 99;
    FindParseRunner(11)(b);
    EXPECT_TRUE(All().empty());
    EXPECT_GE(CountLogLines("in 28 line of battle/Parse/ParseReplace"), 1);
}

} // namespace
