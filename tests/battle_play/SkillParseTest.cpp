/*
 * Runs skill actions from the magic record to the finished commands and compares codes, delays,
 * names and life changes with what the record asks for. A test plants and saves a record with
 * Magic, fills the action with Skill, adds target entries and runs it through RunSkillAction or a
 * parse made by the factory; All then collects the commands from the battle's streams. Single
 * steps are also called directly, with the parse's actor, fighter and entry set by hand. The chat
 * list and the hero's cards are global, so the tests that use them clear them.
 */
#include "MagicRecordFixture.h"
#include "PlayTestSupport.h"

#include "battle/BattleCommandSequence.h"
#include "battle/parse/ParseActions.h"
#include "battle/parse/ParseSkill.h"
#include "dataset/GameDataSet.h"
#include "feature/CardManager.h"
#include "feature/ChatMsgList.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "sound/Sound.h"
#include "support/TestRoleData.h"

#include <algorithm>
#include <memory>
#include <string>
#include <typeinfo>

namespace {

using namespace playtest;

// Adds to the magic record fixture a helper that saves at once and a view of the queued commands
// that can be limited to one stream.
class SkillParseTest : public MagicRecordFixture {
protected:
    // The record is saved at once; a test that changes it saves it again.
    CRoleRecord& Magic(std::uint32_t id, int nType = 1205) {
        NewMagic(id, nType);
        Save();
        return m_magic;
    }
    // Takes the actor's id before its type, while Cast wants the type first; swapping the two
    // would compile without complaint and look up another fighter.
    static BattleActionInfo* Skill(BattleActionInfo& a, std::uint32_t idMagic, OBJID idActor,
                                   std::uint32_t nActorType, OBJID idTarget) {
        return &Cast(a, idMagic, nActorType, idActor, 4, idTarget);
    }
    // Copies the commands in the order of streams, then sequences, then commands. That is the
    // order of building, not of time, and expected lists have to follow it.
    std::vector<BattleCommandInfo> All(CSequenceStream* pOnly = nullptr) {
        std::vector<BattleCommandInfo> v;
        for (CSequenceStream* s : battle->GetStreamManager()->m_setStream)
            if (pOnly == nullptr || s == pOnly)
                for (CBattleCommandSequence* q : s->m_setSequence)
                    for (const BattleCommandInfo& c : q->m_setBattleCommandInfo)
                        v.push_back(c);
        return v;
    }
};

// Target entries 300, 301 and 502 make a formation even without a magic record. Otherwise a record
// is needed, and the magic id goes before the kind: 500011 and 124 share kind 1245, but only the
// first is an auto-shot.
TEST_F(SkillParseTest, TheFactoryPicksTheClassByEntryIdAndKind) {
    struct Case {
        std::uint32_t idMagic;
        int nType; // 0: no magic record
        std::uint32_t nEntry;
        const char* name; // null: no object
    };
    const Case cases[] = {
        {123, 0, 300, "CParseSkillFormation"},  {500011, 1245, 0, "CParseSkillAutoShoot"},
        {124, 1245, 0, "CParseSkillFormation"}, {125, 1255, 0, "CParseSkillAppear"},
        {126, 1205, 0, "CParseSkillNormal"},    {300007, 1205, 0, "CParseSkillStatus"},
        {501003, 1205, 0, "CParseSkillCombo"},  {127, 0, 0, nullptr},
        {128, 0, 502, "CParseSkillFormation"},  {129, 0, 301, "CParseSkillFormation"},
    };
    for (const Case& c : cases) {
        // Without this, the record of an earlier case would still be there for cases that are
        // meant to have none.
        RoleDataQuery()->Clear();
        if (c.nType != 0)
            Magic(c.idMagic, c.nType);
        BattleActionInfo a;
        Skill(a, c.idMagic, 80, 1, 81);
        if (c.nEntry != 0)
            a.AddEntry(Entry(4, 81, c.nEntry));
        // The factory returns a new object that the caller has to delete.
        std::unique_ptr<CParseSkill> p(CreateSkillParse(&a));
        if (c.name == nullptr) {
            // Magic 127 has neither a record nor an entry that decides the class, so no object is
            // made.
            EXPECT_EQ(p, nullptr) << c.idMagic;
        } else {
            ASSERT_NE(p, nullptr) << c.idMagic;
            EXPECT_STREQ(p->GetClassName(), c.name) << c.idMagic;
        }
    }
    EXPECT_EQ(CreateSkillParse(nullptr), nullptr);
}

// A failed skill writes a chat line when the hero is the actor and the magic is not a formation.
// The card for entry 530 is a separate matter and comes in spite of the failure.
TEST_F(SkillParseTest, BeginWarnsTheHeroOfAFailedSkillAndGivesEntry530ItsCard) {
    GameDataSetQuery()->SetStr(150105, "The skill failed");
    Magic(126, 1205);
    Fighter(1, kHeroId, 1);
    Fighter(1, 20, 1);
    Fighter(4, 81, 2);
    ASSERT_NE(g_objHero.GetCardManager(), nullptr);
    g_objHero.GetCardManager()->Clear();
    struct Case {
        OBJID idActor;
        bool bLine;
    };
    for (const Case c : {Case{kHeroId, true}, Case{20, false}}) {
        // Cleared for each case, so that the hero's line is not counted for fighter 20.
        g_objChatMsgList.Clear();
        BattleActionInfo a;
        Skill(a, 126, c.idActor, 1, 81);
        a.bSuccess = 0;
        CParseSkill parse;
        // Begin is called without Run, so the actor has to be set by hand.
        parse.m_pActor = battle->GetFighter(1, c.idActor);
        parse.Begin(a);
        ASSERT_EQ(g_objChatMsgList.GetAmount(), c.bLine ? 1u : 0u) << c.idActor;
        if (c.bLine) {
            EXPECT_EQ(g_objChatMsgList.GetLast()->text, "The skill failed");
            EXPECT_EQ(g_objChatMsgList.GetLast()->channel, 2017);
            EXPECT_EQ(g_objChatMsgList.GetLast()->colour, 0xff0000u);
        }
    }
    // A formation kind never warns.
    Magic(127, 1245);
    g_objChatMsgList.Clear();
    BattleActionInfo f;
    Skill(f, 127, kHeroId, 1, 81);
    f.bSuccess = 0;
    // One action checks both sides of the rule: no chat line for kind 1245, though bSuccess is 0,
    // and card 30004 from the entry.
    f.AddEntry(Entry(1, kHeroId, 530));
    CParseSkill parse;
    parse.m_pActor = battle->GetFighter(1, kHeroId);
    parse.Begin(f);
    EXPECT_EQ(g_objChatMsgList.GetAmount(), 0u);
    ASSERT_EQ(g_objHero.GetCardManager()->GetCardAmount(), 1);
    EXPECT_EQ(g_objHero.GetCardManager()->GetCardType(0), 30004);
    // The hero and the chat list outlive the test; what is left in them would show up in later
    // ones.
    g_objHero.GetCardManager()->Clear();
    g_objChatMsgList.Clear();
}

// A loss of 100 over three hits does not divide evenly. The remainder goes to the first hit,
// giving -34, -33 and -33, so the parts still add up to -100. The first hit stands at the record's
// delay of 50 and the others follow at 250 and 450.
TEST_F(SkillParseTest, ALifeChangeSplitsIntoHitsTwoHundredMillisecondsApart) {
    Magic(126).PutU32(MagicLayout::HIT_COUNT, 3).PutU32(MagicLayout::HIT_DELAY, 50);
    Save();
    Fighter(1, 80, 1);
    Fighter(4, 81, 2);
    BattleActionInfo a;
    Skill(a, 126, 80, 1, 81);
    a.AddEntry(Entry(4, 81, 22, -100));
    EXPECT_EQ(RunSkillAction(a), 1);
    std::vector<std::pair<int, int>> hits;
    // Only commands that carry a life change count as hits; other commands for the target are
    // passed over.
    for (const BattleCommandInfo& c : All())
        if (c.idFighter == 81 && c.nLifeChange != 0)
            hits.emplace_back(c.nLifeChange, c.nDelay);
    EXPECT_EQ(hits, (std::vector<std::pair<int, int>>{{-34, 50}, {-33, 250}, {-33, 450}}));
}

// Entry 3 is announced by a message, while the revivals of entry 109 are queued as command 71. The
// type of the revived fighter picks the window message: 1765 for type 1 and 1762 for type 2, with
// the fighter's id as second parameter.
TEST_F(SkillParseTest, ABeckonAndRevivalsTellTheWindows) {
    Magic(126);
    Fighter(1, 80, 1);
    Fighter(4, 81, 2);
    Fighter(1, 82, 1);
    Fighter(2, 83, 1);
    BattleActionInfo a;
    Skill(a, 126, 80, 1, 81);
    a.AddEntry(Entry(4, 81, 3));
    a.AddEntry(Entry(1, 82, 109, 40));
    a.AddEntry(Entry(2, 83, 109, 40));
    // Empties the list first, so the search below can only find messages of this action.
    TakeSent();
    RunSkillAction(a);
    // Messages posted to a window arrive only when the queue is pumped, so this has to come before
    // TakeSent.
    plat::window::PumpMessages();
    const auto sent = TakeSent();
    EXPECT_NE(std::find(sent.begin(), sent.end(), std::make_pair(1109, 81)), sent.end());
    int n1765 = 0, n1762 = 0;
    for (const BattleCommandInfo& c : All()) {
        n1765 += (c.nCommand == 71 && c.nParam1 == 1765 && c.nParam2 == 82) ? 1 : 0;
        n1762 += (c.nCommand == 71 && c.nParam1 == 1762 && c.nParam2 == 83) ? 1 : 0;
    }
    EXPECT_EQ(n1765, 1);
    EXPECT_EQ(n1762, 1);
}

// The actor's own Phantling replays the skill, which adds two streams to those of the battle. The
// action has two target entries, and the second, for fighter 82, must not reach the copy.
TEST_F(SkillParseTest, AFlaggedMagicReplaysOnTwoNewStreamsWithTheFirstEntryOnly) {
    Magic(126).PutU32(MagicLayout::HIT_COUNT, 1);
    Save();
    // Magic 126 at level 1 is played by a Phantling on its own and replayed
    // by Phantling kind 7: its lines, through the role data file's reader.
    ASSERT_EQ(testsupport::LoadTestRoleData("battleplay.txt"), 6);
    CFighter* owner = Fighter(1, 80, 1);
    owner->SetPosIndex(3, 0);
    CFighter* pet = Fighter(2, 90, 1);
    // Ownership ties the Phantling to the acting fighter; the monster id is what gives it its
    // kind.
    pet->SetOwnerId(80);
    pet->SetMonsterId(700001);
    pet->SetPosIndex(13, 0);
    Fighter(4, 81, 2);
    Fighter(4, 82, 2);
    BattleActionInfo a;
    Skill(a, 126, 80, 1, 81);
    a.AddEntry(Entry(4, 81, 22, -10));
    a.AddEntry(Entry(4, 82, 22, -20));
    // Taken before the run because the battle may already have streams of its own; only the growth
    // by two matters.
    const std::size_t nBefore = battle->GetStreamManager()->GetStreamAmount();
    RunSkillAction(a);
    ASSERT_EQ(battle->GetStreamManager()->GetStreamAmount(), nBefore + 2);
    // New streams are added at the end, so the last one is the copy.
    CSequenceStream* B = battle->GetStreamManager()->m_setStream.back();
    for (const BattleCommandInfo& c : All(B))
        EXPECT_NE(c.idFighter, 82u) << "the copy holds the first target entry only";
}

// The actor's walks and waits: the approach (75, 37), the motion in place
// (26), the ways home (5, 76) and the end wait of Finish (32).
TEST_F(SkillParseTest, TheNormalSkillWalksAsItsMagicRecordSays) {
    // One row sets the record's walking fields and the state of the target, and lists the moves
    // the actor should make. Codes outside the six named above are ignored.
    struct Case {
        const char* name;
        std::uint32_t idMagic;
        int nMode, nMotion, nValue;
        bool bTargetDead, bNested;
        std::vector<std::pair<int, int>> want; // (code, delay) of the actor's moves
    };
    // Rows two and three show both ways home at 1200: command 76 with a value of 7, and command 5
    // with a value of 0 and a dead target. Magic 400020 with the same 0 does not go home at all,
    // but still waits 300 at the end.
    const std::vector<Case> cases = {
        {"a motion in place and no walk back", 126, 5, 300, 0, false, false, {{26, 0}, {32, 300}}},
        {"walks there and back", 126, 21, 0, 7, false, false, {{75, 10}, {76, 1200}, {32, 300}}},
        {"a dead target: no approach, the return still runs",
         126,
         21,
         0,
         0,
         true,
         false,
         {{5, 1200}, {32, 300}}},
        {"magic 400020 without a return value stays", 400020, 21, 0, 0, true, false, {{32, 300}}},
        {"a nested skill neither walks nor finishes", 126, 21, 0, 7, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows reuse the same ids, so the commands and both fighters of the previous row have
        // to go first; a dead target would otherwise stay dead.
        battle->GetStreamManager()->Clear();
        battle->DelFighter(1, 80);
        battle->DelFighter(4, 81);
        Magic(c.idMagic)
            .PutU32(MagicLayout::APPROACH_FLAG, 1)
            .PutU32(MagicLayout::CAST_FLAG, 1)
            .PutU32(MagicLayout::MOVE_MODE, static_cast<std::uint32_t>(c.nMode))
            .PutU32(MagicLayout::APPROACH_MOTION, static_cast<std::uint32_t>(c.nMotion))
            .PutU32(MagicLayout::APPROACH_VALUE, static_cast<std::uint32_t>(c.nValue))
            .PutU32(MagicLayout::APPROACH_DISTANCE, 1)
            .PutU32(MagicLayout::END_WAIT, 300);
        // Magic saved the record before these fields were written, so without a second save the
        // parse would not see them.
        Save();
        Fighter(1, 80, 1);
        Fighter(4, 81, 2)->SetDead(c.bTargetDead ? 1 : 0);
        BattleActionInfo a;
        Skill(a, c.idMagic, 80, 1, 81);
        std::unique_ptr<CParseSkill> p(CreateSkillParse(&a));
        ASSERT_NE(p, nullptr);
        // The flag marks the skill as nested in another one. It then leaves the walks and the end
        // wait to the outer skill, and the list stays empty.
        p->m_bFlag = c.bNested ? TRUE : FALSE;
        // The factory does not attach a stream, and the same default stream is both stored and
        // handed to Run.
        p->m_pStream = battle->GetStreamManager()->GetDefaultStream();
        p->Run(a, p->m_pStream);
        std::vector<std::pair<int, int>> moves;
        for (const BattleCommandInfo& cmd : All())
            if (cmd.idFighter == 80 &&
                (cmd.nCommand == 75 || cmd.nCommand == 37 || cmd.nCommand == 26 ||
                 cmd.nCommand == 5 || cmd.nCommand == 76 || cmd.nCommand == 32))
                moves.emplace_back(cmd.nCommand, cmd.nDelay);
        EXPECT_EQ(moves, c.want);
    }
}

// A magic that names every effect and sound of its steps: the start
// sequence carries the approach, the cast sequence the cast, the return and
// the hits, each at the delay its step gives it.
TEST_F(SkillParseTest, EveryEffectAndSoundOfTheStepsPlaysInItsPlace) {
    using namespace MagicLayout;
    // A reference to the fixture's record: the names below are added to it as well, and a single
    // Save stores everything.
    CRoleRecord& m = Magic(126);
    m.PutU32(APPROACH_FLAG, 1)
        .PutU32(CAST_FLAG, 1)
        .PutU32(MOVE_MODE, 21)
        .PutU32(APPROACH_VALUE, 7)
        .PutU32(APPROACH_DISTANCE, 1)
        .PutU32(HIT_DELAY, 50)
        .PutU32(HIT_FLAG, 1);
    // Each name is unique, so a wrong offset or a mixed-up step shows up in the result as the
    // wrong text.
    const std::pair<std::size_t, const char*> names[] = {
        {CAST_NAME, "Skill_Cast"},         {APPROACH_EFFECT, "Fx_Approach"},
        {APPROACH_ORIGIN, "Org_Approach"}, {APPROACH_SOUND, "approach.wav"},
        {CAST_EFFECT, "Fx_Cast"},          {CAST_ORIGIN, "Org_Cast"},
        {CAST_SOUND, "cast.wav"},          {TARGET_EFFECT, "Fx_Target"},
        {ACTOR_EFFECT, "Fx_Actor"},        {HIT_NAME, "Fx_Hit"},
        {HIT_ORIGIN, "Org_Hit"},           {HIT_SOUND, "hit.wav"},
        {RETURN_EFFECT, "Fx_Return"},      {RETURN_ORIGIN, "Org_Return"},
    };
    for (const auto& [off, name] : names)
        m.PutText(off, name, ParseLayout::NAME_SIZE);
    Save();
    // The two stand far apart on y, which gives the approach and the return a way to go.
    Fighter(1, 80, 1, {0, 240});
    Fighter(4, 81, 2, {0, -240});
    BattleActionInfo a;
    Skill(a, 126, 80, 1, 81);
    a.AddEntry(Entry(4, 81, 22, -30));
    RunSkillAction(a);
    std::vector<std::string> got;
    for (const BattleCommandInfo& c : All()) {
        // Effects, sounds, the two walks and the hit itself are kept; other commands would only
        // clutter the comparison.
        if (c.nCommand == 44 || c.nCommand == 114 || c.nCommand == 35 || c.nCommand == 42 ||
            c.nCommand == 75 || c.nCommand == 76 || c.nCommand == 17)
            got.push_back(std::to_string(c.nCommand) + " " + c.strName + " @" +
                          std::to_string(c.nDelay));
    }
    // Each entry is code, name and delay. Commands 75, 76 and 17 have no name, which leaves two
    // spaces before the delay. The order is that of building, so the approach effects at 0 stand
    // after the walk at 10.
    const std::vector<std::string> want = {
        // The start: the cast name, the walk up, the approach's effects.
        "44 Skill_Cast @0",
        "75  @10",
        "44 Fx_Approach @0",
        "114 Org_Approach @0",
        "35 approach.wav @0",
        // The cast, the effects at the target and the actor, the way home.
        "44 Fx_Cast @0",
        "114 Org_Cast @0",
        "35 cast.wav @0",
        "42 Fx_Target @100",
        "42 Fx_Actor @0",
        "114 Org_Return @1200",
        "44 Fx_Return @1200",
        "76  @1200",
        // The hit at the hit delay.
        "17  @50",
        "44 Fx_Hit @50",
        "114 Org_Hit @0",
        "35 hit.wav @50",
    };
    EXPECT_EQ(got, want);

    // Played on the battle, the sounds reach the sound stand-in in that order.
    plat::sound::Reset();
    // A stream counts as playing as long as it holds a sequence, so this turns false once every
    // sequence has been used up.
    auto playing = [this] {
        for (CSequenceStream* st : battle->GetStreamManager()->m_setStream)
            if (!st->m_setSequence.empty())
                return true;
        return false;
    };
    // At most 5000 rounds of 20 milliseconds, 100 seconds on the test clock: a command that never
    // comes due ends in a failed check instead of an endless loop.
    for (int i = 0; i < 5000 && playing(); ++i) {
        // The clock goes first, because commands are carried out only when their time has come.
        // The fighters are processed in the same round, so that they move on together with the
        // streams.
        clock.Advance(20);
        battle->Process();
        battle->ForEachFighter([](CFighter* p) { p->Process(); });
    }
    EXPECT_FALSE(playing());
    std::vector<std::string> sounds;
    // Only the calls that start a sound are compared; the folder is put in front of the record's
    // name on the way.
    for (const plat::sound::SoundCall& c : plat::sound::Calls())
        if (c.op == "play")
            sounds.push_back(c.file);
    EXPECT_EQ(sounds,
              (std::vector<std::string>{"sound/approach.wav", "sound/cast.wav", "sound/hit.wav"}));
}

// The per-entry effects the skill classes share.
TEST_F(SkillParseTest, BurstsStatusEffectsAndHitEffectsOfTheEntries) {
    Magic(126).PutU32(MagicLayout::HIT_FLAG, 1).PutText(MagicLayout::HIT_NAME, "Fx_Hit", 64);
    Save();
    // M looks at the fixture's record itself and not at a saved copy, so a later change to the
    // record is visible through it without another Save.
    const CRoleRecord* M = &m_magic;
    CFighter* actor = Fighter(1, 80, 1);
    CFighter* f = Fighter(4, 81, 2, {90, 40});
    f->SetPos(BattlePoint{90, 40, 0});
    CParseSkill parse;
    parse.m_pActor = actor;
    // Calls one step on one entry and returns its result, followed by the commands it made. The
    // entry lives only inside this call, so the parse's pointer to it must be set anew each time.
    auto run = [&](auto fn, BattleTargetEntry e) {
        // The step gets a null pointer and creates a sequence only when it has something to add,
        // so null afterwards means that no command was made.
        CBattleCommandSequence* s = nullptr;
        parse.m_pEntry = &e;
        parse.m_pFighter = f;
        const BOOL b = fn(&s);
        std::vector<std::string> v{b ? "TRUE" : "FALSE"};
        if (s != nullptr)
            for (const BattleCommandInfo& c : s->m_setBattleCommandInfo)
                v.push_back(std::to_string(c.nCommand) + " " + c.strName);
        // The sequence was never handed to a stream, so it has to be freed here; deleting null
        // does nothing.
        delete s;
        return v;
    };
    auto burst = [&](CBattleCommandSequence** pp) { return parse.AddBuffBurst(pp, M, 30); };
    // Entry 250 with 2 bursts with the magic's own hit effect and needs no status on the fighter.
    EXPECT_EQ(run(burst, Entry(4, 81, 250, 2)), (std::vector<std::string>{"TRUE", "44 Fx_Hit"}));
    EXPECT_EQ(run(burst, Entry(4, 81, 104)), (std::vector<std::string>{"FALSE"})) << "not cold";
    // Entry 104 depends on what the fighter carries: the same entry that gave FALSE now adds the
    // eruption, command 84 and the cold effect.
    f->AddStatus(50122401, 3, 0);
    EXPECT_EQ(run(burst, Entry(4, 81, 104)),
              (std::vector<std::string>{"TRUE", "40 buff_424_erupt", "84 ", "45 buff_424_cold"}));
    EXPECT_EQ(run(burst, Entry(4, 81, 22)), (std::vector<std::string>{"FALSE"}));

    CRoleRecord status;
    // The record has one name for a status that is new to the fighter and another for one it
    // already carries.
    status.PutText(ActionLayout::STATUS_NAME, "Fx_New", 64)
        .PutText(ActionLayout::STATUS_NAME_CARRIED, "Fx_Again", 64);
    RoleDataQuery()->SetRecord(ActionLayout::TABLE_STATUS, 30054001, status);
    auto effect = [&](CBattleCommandSequence** pp) { return parse.AddStatusEffect(pp, M, 30); };
    // A new status shows its first name, a tip built from the status id and the magic's hit
    // effect. Once the fighter carries it, the second name is used and the tip is left out.
    EXPECT_EQ(run(effect, Entry(4, 81, 50, 1, 30054001)),
              (std::vector<std::string>{"TRUE", "44 Fx_New", "44 bufftip_30054001", "44 Fx_Hit"}));
    f->AddStatus(30054001, 3, 0);
    EXPECT_EQ(run(effect, Entry(4, 81, 50, 1, 30054001)),
              (std::vector<std::string>{"TRUE", "44 Fx_Again", "44 Fx_Hit"}));
    // TRUE says that the entry was a status entry, not that something was shown; type 22 with the
    // same status id gives FALSE.
    EXPECT_EQ(run(effect, Entry(4, 81, 50, 1, 77)), (std::vector<std::string>{"TRUE"}))
        << "a status without its record shows nothing";
    EXPECT_EQ(run(effect, Entry(4, 81, 22, 1, 30054001)), (std::vector<std::string>{"FALSE"}));

    // The hit effect: a shooter's blow on a player in its alternate form
    // beats with wind; on a player in its own form it is the magic's hit.
    CFighter* player = Fighter(1, 82, 2);
    std::string strName;
    EXPECT_TRUE(parse.GetHitEffectName(actor, f, M, strName));
    EXPECT_EQ(strName, "Fx_Hit");
    // Makes the actor a shooter. That alone changes nothing: the target also has to be a player in
    // its alternate form before the name becomes wyfly_beat.
    actor->SetValueC(51);
    strName.clear();
    EXPECT_TRUE(parse.GetHitEffectName(actor, player, M, strName));
    EXPECT_EQ(strName, "Fx_Hit");
    player->SetAltForm(1);
    // Emptied before the call, so a name left over from the previous one cannot satisfy the check.
    strName.clear();
    EXPECT_TRUE(parse.GetHitEffectName(actor, player, M, strName));
    EXPECT_EQ(strName, "wyfly_beat");
    // With the hit flag off, the magic gives no hit effect and the call returns FALSE, even though
    // the record still has its name.
    m_magic.PutU32(MagicLayout::HIT_FLAG, 0);
    strName.clear();
    EXPECT_FALSE(parse.GetHitEffectName(actor, f, &m_magic, strName));
    EXPECT_FALSE(parse.GetHitEffectName(nullptr, f, M, strName));
}

// Entries 2 and 202 each queue command 23, told apart by the second parameter, 0 or 1, and the
// second stands 100 after the first. Entry 402 queues nothing for its fighter.
TEST_F(SkillParseTest, EscapesOfASkillAndTheCompanionsThatLeaveWithTheirOwner) {
    CFighter* owner = Fighter(4, 81, 2);
    CFighter* trap = Fighter(32, 83, 2);
    // The owner id is the only tie between the trap and fighter 81.
    trap->SetOwnerId(81);
    Fighter(1, 84, 1);
    Fighter(1, 85, 1);
    CParseSkill parse;
    parse.m_pActor = owner;
    BattleActionInfo none;
    Skill(none, 126, 81, 4, 84);
    // An action without entries has no one to let go, and the step says so with FALSE.
    EXPECT_FALSE(parse.ShowEscapes(none));
    BattleActionInfo a;
    Skill(a, 126, 81, 4, 84);
    a.AddEntry(Entry(1, 84, 2, 0));
    a.AddEntry(Entry(1, 85, 202));
    a.AddEntry(Entry(4, 81, 402));
    EXPECT_TRUE(parse.ShowEscapes(a));
    std::vector<std::string> got;
    for (const BattleCommandInfo& c : All())
        got.push_back(std::to_string(c.nCommand) + " " + std::to_string(c.idFighter) + " " +
                      std::to_string(c.nParam2) + " @" + std::to_string(c.nDelay));
    EXPECT_EQ(got, (std::vector<std::string>{"23 84 0 @0", "23 85 1 @100"}));
    // The trap is gone as soon as ShowEscapes returns, without the battle having been processed.
    EXPECT_EQ(battle->GetFighter(32, 83), nullptr) << "the trap left with its owner";
}

// Entry 504 names the Phantling that helps; the shot aims at the action's own target, 81. The
// commands go into the sequence passed in, not to a stream.
TEST_F(SkillParseTest, TheSupportPhantlingShootsForASkill) {
    CFighter* actor = Fighter(1, 80, 1);
    Fighter(4, 81, 2);
    Fighter(2, 95, 1);
    BattleActionInfo a;
    Skill(a, 126, 80, 1, 81);
    a.AddEntry(Entry(2, 95, 504));
    CBattleCommandSequence s;
    // The 40 is the delay at which the arrow leaves.
    battle->AddSupportShot(&a, &s, TRUE, 40);
    std::vector<std::string> got;
    for (const BattleCommandInfo& c : s.m_setBattleCommandInfo)
        got.push_back(std::to_string(c.nCommand) + " " + c.strName);
    // Fails the test before the elements below are read if the list is too short.
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(got[0], "95 ");
    EXPECT_EQ(got[1], "44 pet_appear_tianshi");
    // The shot is searched by its code, so commands added between the appearance and the shot do
    // not disturb the checks.
    const auto shot = std::find_if(s.m_setBattleCommandInfo.begin(), s.m_setBattleCommandInfo.end(),
                                   [](const BattleCommandInfo& c) { return c.nCommand == 50; });
    ASSERT_NE(shot, s.m_setBattleCommandInfo.end());
    EXPECT_EQ(shot->strName, "arrow");
    EXPECT_EQ(shot->nParam1, 1002);
    EXPECT_EQ(shot->nState, 1);
    EXPECT_EQ(shot->nDelay, 40);
    EXPECT_EQ(shot->idTarget, 81u);
    // The attack effect only when the Phantling acts itself.
    EXPECT_EQ(std::count(got.begin(), got.end(), "44 pet_attack_tianshi"), 0);
    (void)actor;
}

} // namespace
