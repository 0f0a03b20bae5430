#include "BattleFixture.h"
#include "PlayTestSupport.h"

#include "battle/BattleCommandSequence.h"
#include "battle/parse/ParseSkill.h"
#include "dataset/GameDataSet.h"
#include "feature/CardManager.h"
#include "feature/ChatMsgList.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"

#include <memory>
#include <string>
#include <typeinfo>

namespace {

using namespace playtest;

class SkillParseTest : public BattleFixture {
protected:
    CRoleRecord& Magic(std::uint32_t id, int nType = 1205) {
        m_magic = CRoleRecord();
        m_magic.PutU32(MagicLayout::SIZE - 4, 0);
        m_magic.PutU32(MagicLayout::TYPE, static_cast<std::uint32_t>(nType));
        m_id = id;
        Save();
        return m_magic;
    }
    void Save() { RoleDataQuery()->SetRecord(ParseLayout::TABLE_MAGIC, RoleKey(m_id, 1), m_magic); }
    static BattleActionInfo* Skill(BattleActionInfo& a, std::uint32_t idMagic, OBJID idActor,
                                   std::uint32_t nActorType, OBJID idTarget) {
        a.nAction = 99;
        a.idMagic = idMagic;
        a.ucMagicLevel = 1;
        a.idActor = idActor;
        a.nActorType = nActorType;
        a.idTarget = idTarget;
        a.nTargetType = 4;
        a.bSuccess = 1;
        return &a;
    }
    std::vector<BattleCommandInfo> All(CSequenceStream* pOnly = nullptr) {
        std::vector<BattleCommandInfo> v;
        for (CSequenceStream* s : battle->GetStreamManager()->m_setStream)
            if (pOnly == nullptr || s == pOnly)
                for (CBattleCommandSequence* q : s->m_setSequence)
                    for (const BattleCommandInfo& c : q->m_setBattleCommandInfo)
                        v.push_back(c);
        return v;
    }
    CRoleRecord m_magic;
    std::uint32_t m_id = 0;
};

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
        RoleDataQuery()->Clear();
        if (c.nType != 0)
            Magic(c.idMagic, c.nType);
        BattleActionInfo a;
        Skill(a, c.idMagic, 80, 1, 81);
        if (c.nEntry != 0)
            a.AddEntry(Entry(4, 81, c.nEntry));
        std::unique_ptr<CParseSkill> p(CreateSkillParse(&a));
        if (c.name == nullptr) {
            EXPECT_EQ(p, nullptr) << c.idMagic;
        } else {
            ASSERT_NE(p, nullptr) << c.idMagic;
            EXPECT_STREQ(p->GetClassName(), c.name) << c.idMagic;
        }
    }
    EXPECT_EQ(CreateSkillParse(nullptr), nullptr);
}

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
        g_objChatMsgList.Clear();
        BattleActionInfo a;
        Skill(a, 126, c.idActor, 1, 81);
        a.bSuccess = 0;
        CParseSkill parse;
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
    f.AddEntry(Entry(1, kHeroId, 530));
    CParseSkill parse;
    parse.m_pActor = battle->GetFighter(1, kHeroId);
    parse.Begin(f);
    EXPECT_EQ(g_objChatMsgList.GetAmount(), 0u);
    ASSERT_EQ(g_objHero.GetCardManager()->GetCardAmount(), 1);
    EXPECT_EQ(g_objHero.GetCardManager()->GetCard(0), 30004);
    g_objHero.GetCardManager()->Clear();
    g_objChatMsgList.Clear();
}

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
    for (const BattleCommandInfo& c : All())
        if (c.idFighter == 81 && c.nLifeChange != 0)
            hits.emplace_back(c.nLifeChange, c.nDelay);
    EXPECT_EQ(hits, (std::vector<std::pair<int, int>>{{-34, 50}, {-33, 250}, {-33, 450}}));
}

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
    TakeSent();
    RunSkillAction(a);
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

TEST_F(SkillParseTest, AFlaggedMagicReplaysOnTwoNewStreamsWithTheFirstEntryOnly) {
    Magic(126).PutU32(MagicLayout::HIT_COUNT, 1);
    Save();
    RoleDataExQuery()->SetRecord(ParseLayout::TABLE_FLAGGED_MAGIC, RoleKey(126, 1), CRoleRecord());
    CRoleRecord kind;
    kind.PutU32(0, 7);
    RoleDataExQuery()->SetRecord(183, 126, kind);
    CFighter* owner = Fighter(1, 80, 1);
    owner->SetPosIndex(3, 0);
    CFighter* pet = Fighter(2, 90, 1);
    pet->SetOwnerId(80);
    pet->SetMonsterId(700001);
    pet->SetPosIndex(13, 0);
    Fighter(4, 81, 2);
    Fighter(4, 82, 2);
    BattleActionInfo a;
    Skill(a, 126, 80, 1, 81);
    a.AddEntry(Entry(4, 81, 22, -10));
    a.AddEntry(Entry(4, 82, 22, -20));
    const std::size_t nBefore = battle->GetStreamManager()->GetStreamAmount();
    RunSkillAction(a);
    ASSERT_EQ(battle->GetStreamManager()->GetStreamAmount(), nBefore + 2);
    CSequenceStream* B = battle->GetStreamManager()->m_setStream.back();
    for (const BattleCommandInfo& c : All(B))
        EXPECT_NE(c.idFighter, 82u) << "the copy holds the first target entry only";
}

// The actor's walks and waits: the approach (75, 37), the motion in place
// (26), the ways home (5, 76) and the end wait of Finish (32).
TEST_F(SkillParseTest, TheNormalSkillWalksAsItsMagicRecordSays) {
    struct Case {
        const char* name;
        std::uint32_t idMagic;
        int nMode, nMotion, nValue;
        bool bTargetDead, bNested;
        std::vector<std::pair<int, int>> want; // (code, delay) of the actor's moves
    };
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
        Save();
        Fighter(1, 80, 1);
        Fighter(4, 81, 2)->SetDead(c.bTargetDead ? 1 : 0);
        BattleActionInfo a;
        Skill(a, c.idMagic, 80, 1, 81);
        std::unique_ptr<CParseSkill> p(CreateSkillParse(&a));
        ASSERT_NE(p, nullptr);
        p->m_bFlag = c.bNested ? TRUE : FALSE;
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

} // namespace
