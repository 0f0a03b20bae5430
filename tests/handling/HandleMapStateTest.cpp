// Skill learning answers, map notices, the special region and the reward
// stage through the network into the hero and its windows.
#include "RecordDeliverySupport.h"

#include "dataset/GameDataSet.h"
#include "effect3d/IMy3DEffect.h"
#include "feature/CardManager.h"
#include "feature/ChatMsgList.h"
#include "feature/GameClock.h"
#include "feature/Safeguard.h"
#include "feature/TrainSkillList.h"
#include "gamemap/IGamemap.h"
#include "network/msg/MsgAwardStage.h"
#include "network/msg/MsgMapNotify.h"
#include "network/msg/MsgMapState.h"
#include "network/msg/MsgSkillLearn.h"
#include "network/msg/MsgSkillList.h"
#include "network/msg/MsgSpecialRegion.h"
#include "role/MagicSet.h"
#include "roledata/RoleData.h"

namespace {

using namespace roletest;

// Delivers skill, map, region and reward stage records to the hero and compares the commands they
// post, together with the state left in the hero, its map and the chat list. Stage and Region fill
// a record and hand it to Deliver, whose returned id and value pairs are checked directly or cut
// down to ids by Ids. Much of that state is global, so the fixture and the tests set it up before
// a record and put back what they changed. In the longer tests each record starts from the state
// the previous one left.
constexpr std::uint32_t kTextNoGuardFits = 251222;

class HandleMapState : public RecordDeliveryTest {
protected:
    // The warning text has to be in the data set before a region is entered, or the chat line
    // could not be compared. Cards and chat lines are emptied because the region test counts them
    // from 0.
    HandleMapState() {
        plat::effect3d::SetEffectDuration("SpecialRegion", 0);
        GameDataSetQuery()->SetStr(kTextNoGuardFits, "no guard fits");
        g_objChatMsgList.Clear();
        if (CCardManager* p = g_objHero.GetCardManager())
            p->Clear();
    }
    ~HandleMapState() override {
        GameDataSetQuery()->SetStr(kTextNoGuardFits, "");
        g_objChatMsgList.Clear();
    }

    // Keeps the order of the commands and drops their values, for checks where only the ids and
    // their sequence matter.
    static std::vector<int> Ids(const std::vector<std::pair<int, int>>& cmds) {
        std::vector<int> ids;
        for (const auto& c : cmds)
            ids.push_back(c.first);
        return ids;
    }
    // The parameters are ints so that the case tables stay plain; the casts narrow them to the
    // record's fields. Rows up to 65535 fit, which the last check with 40000 relies on.
    std::vector<std::pair<int, int>> Stage(int nAction, OBJID idRole, int x, int y, int nDir) {
        SMsgAwardStage rec{};
        rec.ucAction = static_cast<std::uint8_t>(nAction);
        rec.idRole = idRole;
        rec.usPosX = static_cast<std::uint16_t>(x);
        rec.usPosY = static_cast<std::uint16_t>(y);
        rec.ucDir = static_cast<std::uint8_t>(nDir);
        return Deliver(_MSG_AWARDSTAGE, rec);
    }
    std::vector<std::pair<int, int>> Region(int nAction, std::uint32_t idRegion) {
        SMsgSpecialRegion rec{};
        rec.ucAction = static_cast<std::uint8_t>(nAction);
        rec.idRegion = idRegion;
        return Deliver(_MSG_SPECIALREGION, rec);
    }
};

TEST_F(HandleMapState, SkillLearningAndMapNoticesPostOnlyForTheirValues) {
    // A command needs both a known action and the done result: learning posts 1352 and raising
    // 1353, each with the skill id. A different result or action 3 must post nothing.
    const struct {
        int action;
        int result;
        std::vector<std::pair<int, int>> want;
    } learnCases[] = {
        {SKILLLEARN_LEARN, SKILLLEARN_DONE, {{1352, 4711}}},
        {SKILLLEARN_RAISE, SKILLLEARN_DONE, {{1353, 4711}}},
        {SKILLLEARN_LEARN, 0, {}},
        {SKILLLEARN_RAISE, 2, {}},
        {3, SKILLLEARN_DONE, {}},
    };
    for (const auto& c : learnCases) {
        SMsgSkillLearn rec{};
        rec.usAction = static_cast<std::uint16_t>(c.action);
        rec.idSkill = 4711;
        rec.ucResult = static_cast<std::uint8_t>(c.result);
        EXPECT_EQ(Deliver(_MSG_SKILLLEARN, rec), c.want) << c.action << " " << c.result;
    }
    // 257 is 0x0101, so reading just the low byte of the kind would give 1; the whole 16-bit value
    // has to be compared.
    const struct {
        int kind;
        std::vector<int> want;
    } noticeCases[] = {{MAPNOTIFY_SEEK_DESTINATION, {1117}}, {0, {}}, {2, {}}, {257, {}}};
    for (const auto& c : noticeCases) {
        SMsgMapNotify rec{};
        rec.usKind = static_cast<std::uint16_t>(c.kind);
        EXPECT_EQ(Ids(Deliver(_MSG_MAPNOTIFY, rec)), c.want) << c.kind;
    }
}

TEST_F(HandleMapState, TheMapStateGoesToTheHerosMapAndTheLightBlendsAgain) {
    IGamemap* pMap = g_objHero.GetGameMap();
    ASSERT_NE(pMap, nullptr);
    // The record changes the id of the map the hero is on, so the old id is kept and put back at
    // the end for later tests.
    const int idMapBefore = pMap->GetMapId();
    // The record as filled here names no cell; the 12, 34 read back from the map come from the
    // hero's own position, which must therefore be set before delivery.
    g_objHero.SetCellPos(12, 34);
    // Cleared first, so that a due blend afterwards can only stem from the record.
    g_objHero.GetGameClock().SetReblend(false);
    SMsgMapState rec{};
    rec.idDoc = 1011;
    rec.idMap = 1012;
    // Goes out unsigned and is read back as a signed int: 0xFFFFFFFE becomes -2.
    rec.dwValue = 0xFFFFFFFE;
    EXPECT_TRUE(Deliver(_MSG_MAPSTATE, rec).empty());
    int idDoc = 0;
    int nValue = 0;
    POINT cell{0, 0};
    pMap->GetMapState(&idDoc, &cell, &nValue);
    EXPECT_EQ(idDoc, 1011);
    EXPECT_EQ(cell.x, 12);
    EXPECT_EQ(cell.y, 34);
    EXPECT_EQ(nValue, -2);
    EXPECT_EQ(pMap->GetMapId(), 1012);
    EXPECT_TRUE(g_objHero.GetGameClock().IsReblendDue());
    pMap->SetMapId(idMapBefore);
}

TEST_F(HandleMapState, SkillLevelsFillTheHerosListsAndAnyLevelUpIsShown) {
    constexpr int kSkill = 7701;
    // The ordinary skill record further down looks up this level by skill and level, so the entry
    // for 7701 at level 4 must exist before it is delivered.
    RoleDataQuery()->SetRecord(ROLETABLE_MAGIC_TYPE, RoleKey(kSkill, 4),
                               CRoleRecord()
                                   .PutU32(MAGICTYPE_ID, kSkill)
                                   .PutU32(MAGICTYPE_LEVEL, 4)
                                   .PutU32(MAGICTYPE_TYPE, 1002));
    CTrainSkillList& train = g_objHero.GetTrainSkillList();
    // The third argument has two meanings: with a train skill id it carries the kind, and with a
    // train skill id of 0 it is the id of an ordinary skill.
    const auto level = [](OBJID role, std::uint32_t train, std::uint32_t kindOrSkill, int lv,
                          std::uint32_t exp, int up) {
        SMsgSkillList rec{};
        rec.idRole = role;
        rec.idTrainSkill = train;
        rec.dwKindOrSkill = kindOrSkill;
        rec.usLevel = static_cast<std::uint16_t>(lv);
        rec.dwExp = exp;
        rec.ucLevelUp = static_cast<std::uint8_t>(up);
        return rec;
    };

    // Another player's level-up is shown but changes no list of the hero.
    EXPECT_EQ(Deliver(_MSG_SKILLLIST, level(1000950, 501, 2, 3, 40, 1)),
              (std::vector<std::pair<int, int>>{{5005, 1000950}}));
    EXPECT_TRUE(train.GetList(2).empty());

    // The kind is the low half of its word; a second record replaces the first.
    EXPECT_TRUE(Deliver(_MSG_SKILLLIST, level(kHeroId, 501, 0x70002, 3, 40, 0)).empty());
    EXPECT_EQ(Deliver(_MSG_SKILLLIST, level(kHeroId, 501, 2, 4, 7, 1)),
              (std::vector<std::pair<int, int>>{{5005, static_cast<int>(kHeroId)}}));
    // One entry shows that both records hit the same list and id: the low half of 0x70002 is 2, so
    // the first was stored as kind 2 and the second overwrote its level 3 and experience 40.
    ASSERT_EQ(train.GetList(2).size(), 1u);
    EXPECT_EQ(train.Find(2, 501)->nLevel, 4);
    EXPECT_EQ(train.Find(2, 501)->dwExp, 7u);
    // A kind outside the three lists is refused.
    Deliver(_MSG_SKILLLIST, level(kHeroId, 502, 4, 1, 1, 0));
    // Looks through all three lists, so that a refused kind 4 cannot have slipped into one of
    // them.
    for (int kind = 1; kind <= 3; ++kind)
        EXPECT_EQ(train.Find(kind, 502), nullptr) << kind;

    // An ordinary skill takes the level's record and the experience.
    Deliver(_MSG_SKILLLIST, level(kHeroId, 0, kSkill, 4, 250, 0));
    const SMagicEntry* pEntry = g_objHero.GetMagicSet().GetMagic(kSkill);
    ASSERT_NE(pEntry, nullptr);
    EXPECT_EQ(pEntry->pRecord->I32(MAGICTYPE_LEVEL), 4);
    EXPECT_EQ(pEntry->nValue, 250);
    // With a train skill id of 0 the record must go to the magic set alone, not to the trained
    // skills.
    EXPECT_EQ(train.Find(2, kSkill), nullptr);
}

TEST_F(HandleMapState, TheSpecialRegionGuardsTheHeroAndTellsTheWindows) {
    CSafeguard* pGuard = g_objHero.GetSafeguard();
    CCardManager* pCards = g_objHero.GetCardManager();
    ASSERT_NE(pGuard, nullptr);
    ASSERT_NE(pCards, nullptr);

    // Region 31 asks nothing of its guards; region 32 a kind the hero's
    // Phantlings (none here) cannot offer.
    CRoleRecord region(SafeguardRegionLayout::SIZE);
    // Only region 32 is given a requirement, kind 5 with a minimum of 3; no record is put in for
    // 31.
    region.PutU32(SafeguardRegionLayout::KIND1, 5).PutU32(SafeguardRegionLayout::MIN1, 3);
    RoleDataExQuery()->SetRecord(ROLETABLE_SAFEGUARD_REGION, 32, region);

    EXPECT_EQ(Ids(Region(SPECIALREGION_ENTER, 31)), (std::vector<int>{1781, 4008}));
    EXPECT_EQ(pGuard->GetRegion(), 31u);
    EXPECT_TRUE(g_objHero.TestEffect("SpecialRegion"));
    // Entering adds exactly one card, which holds because the fixture emptied the card manager.
    ASSERT_EQ(pCards->GetCardAmount(), 1);
    EXPECT_EQ(pCards->GetCardType(0), 20000);
    EXPECT_EQ(g_objChatMsgList.GetAmount(), 0u) << "no guard needed, no warning";
    EXPECT_FALSE(pGuard->IsWarning());

    // The server may start the warning itself.
    EXPECT_TRUE(Region(SPECIALREGION_RETRY_ON, 0).empty());
    EXPECT_TRUE(pGuard->IsWarning());
    EXPECT_EQ(pGuard->GetCountdown(), 10000u);
    // The retry record carries region 0, yet the guard must stay in 31: only entering and leaving
    // change the region.
    EXPECT_EQ(pGuard->GetRegion(), 31u);

    EXPECT_EQ(Ids(Region(SPECIALREGION_LEAVE, 31)), (std::vector<int>{1781, 4009}));
    EXPECT_EQ(pGuard->GetRegion(), 0u);
    EXPECT_FALSE(pGuard->IsWarning()) << "leaving ends the warning";
    EXPECT_FALSE(g_objHero.TestEffect("SpecialRegion"));

    // Entering a region no guard fits says so in red on the system line.
    Region(SPECIALREGION_ENTER, 32);
    EXPECT_TRUE(pGuard->IsWarning());
    const SChatReport* pLine = g_objChatMsgList.GetLast();
    // Stops before the line is read, since GetLast gives no entry if nothing was reported.
    ASSERT_NE(pLine, nullptr);
    EXPECT_EQ(pLine->text, "no guard fits");
    EXPECT_EQ(pLine->channel, CHAT_CHANNEL_SYSTEM);
    EXPECT_EQ(pLine->colour, CHAT_COLOUR_RED);

    EXPECT_TRUE(Region(SPECIALREGION_RETRY_OFF, 0).empty());
    EXPECT_FALSE(pGuard->IsWarning());
    EXPECT_TRUE(Region(9, 77).empty());
    // Neither the retry record with region 0 nor the unknown action 9 with region 77 may replace
    // region 32.
    EXPECT_EQ(pGuard->GetRegion(), 32u);
    // The guard belongs to the global hero and the region table is shared, so both are emptied to
    // keep region 32 out of later tests.
    pGuard->Reset();
    RoleDataExQuery()->Clear();
}

TEST_F(HandleMapState, TheRewardStageMarksEachOtherMemberBySlot) {
    // The hero stands second in its team: the slots count the others only.
    g_objHero.AddTeamMember(1000801);
    g_objHero.AddTeamMember(kHeroId);
    g_objHero.AddTeamMember(1000802);
    g_objHero.AddTeamMember(1000803);
    Commands(); // the team window's own
    // Leaving out the hero, 1000801, 1000802 and 1000803 have slots 0, 1 and 2. A move posts 1792
    // plus the slot, so 1000803 gives 1794; 1797 is the position command for slot 1 and 1802 the
    // pick-up command for slot 2. Positions are packed as row * 65536 + column. The hero itself, a
    // role outside the team and action 6 post nothing.
    const struct {
        int action;
        OBJID role;
        int dir;
        std::vector<std::pair<int, int>> want;
    } cases[] = {
        {AWARDSTAGE_ENTER, 0, 0, {{1790, 0}}},
        {AWARDSTAGE_LEAVE, 0, 0, {{1791, 0}}},
        {AWARDSTAGE_MOVE, 1000801, 5, {{1792, 5}}},
        {AWARDSTAGE_MOVE, 1000803, 7, {{1794, 7}}},
        {AWARDSTAGE_MOVE, 1000803, 8, {}}, // no such step
        {AWARDSTAGE_POS, 1000802, 0, {{1797, 98 * 65536 + 22}}},
        {AWARDSTAGE_PICKUP, 1000803, 0, {{1802, 98 * 65536 + 22}}},
        {AWARDSTAGE_POS, kHeroId, 0, {}},
        {AWARDSTAGE_POS, 1000999, 0, {}},
        {6, 1000801, 0, {}},
    };
    // Each case sends cell (22, 98), even the moves, which must post the direction and ignore the
    // cell.
    for (const auto& c : cases)
        EXPECT_EQ(Stage(c.action, c.role, 22, 98, c.dir), c.want) << c.action << " " << c.role;
    // A row from 32768 on packs into the sign bit, as the command unpacks it.
    const auto packed = static_cast<int>(40000u << 16 | 22u);
    EXPECT_EQ(Stage(AWARDSTAGE_POS, 1000802, 22, 40000, 0),
              (std::vector<std::pair<int, int>>{{1797, packed}}));
}

} // namespace
