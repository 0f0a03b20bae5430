// The hero's smaller feature records on the test peer: tracked tasks with
// their state queries, the reserve answers and brewing.
#include "RecordDeliverySupport.h"

#include "dataset/GameDataSet.h"
#include "feature/BrewData.h"
#include "feature/ChatMsgList.h"
#include "feature/TaskTrack.h"
#include "network/msg/MsgAwayTraining.h"
#include "network/msg/MsgBrew.h"
#include "network/msg/MsgReserveRefill.h"
#include "network/msg/MsgTaskTrack.h"
#include "roledata/RoleData.h"
#include "support/ListRecords.h"

#include <initializer_list>
#include <string>

namespace {

using namespace roletest;

class HandleFeatures : public RecordDeliveryTest {
protected:
    ~HandleFeatures() override { g_objChatMsgList.Clear(); }

    // A task record answer claiming `claimed` records and holding `ids`.
    static peer::Bytes Tasks(int nAction, int claimed, const std::vector<std::uint32_t>& ids) {
        peer::Bytes p(TASKTRACK_ENTRY_OFFSET - 4, 0);
        peer::Put<std::uint16_t>(p, 0, static_cast<std::uint16_t>(nAction));
        peer::Put<std::uint8_t>(p, 2, static_cast<std::uint8_t>(claimed));
        for (std::uint32_t id : ids) {
            peer::Bytes record(TASKTRACK_RECORD_SIZE, 0x5A);
            std::memcpy(record.data(), &id, sizeof id);
            p.insert(p.end(), record.begin(), record.end());
        }
        return p;
    }
};

// A catalogue task for levels nMin-nMax and the professions list.
void PutCatalogueTask(std::uint32_t id, int nMin, int nMax, const char* pszProfessions) {
    CRoleRecord rec(TaskLayout::PARTS);
    rec.PutU32(TaskLayout::ID, id);
    rec.PutText(TaskLayout::NAME, "Task", TaskLayout::NAME_SIZE);
    rec.PutU16(TaskLayout::MIN_LEVEL, static_cast<std::uint16_t>(nMin));
    rec.PutU16(TaskLayout::MAX_LEVEL, static_cast<std::uint16_t>(nMax));
    rec.PutText(TaskLayout::PROFESSIONS, pszProfessions, TaskLayout::PROFESSIONS_SIZE);
    RoleDataExQuery()->SetRecord(ROLETABLE_TASK, id, rec);
}

TEST_F(HandleFeatures, TaskStatesAskTheTrackedThenTheCatalogueAHundredAtATime) {
    CTaskTrack& track = g_objHero.GetTaskTrack();
    g_objHero.SetLevel(250);
    g_objHero.SetProfession(0x103); // the list compares the low byte
    // 248 catalogue tasks for the hero, and those its level or profession
    // keeps out.
    for (std::uint32_t id = 1000; id < 1248; ++id)
        PutCatalogueTask(id, id % 2 == 0 ? 250 : 1, 250, id % 3 == 0 ? "[3][5]" : "");
    PutCatalogueTask(2000, 1, 249, "");
    PutCatalogueTask(2001, 251, 255, "");
    PutCatalogueTask(2002, 1, 255, "[5]");
    track.AddDoneTask(999);

    // The count claims more records than the record holds: two tracked
    // tasks come first, then the catalogue's 248 in its order.
    auto cmds = Deliver(_MSG_TASKTRACK, Tasks(1, 9, {7, 8}));
    EXPECT_EQ(CountCommand(cmds, 1118), 1);
    ASSERT_EQ(track.GetTasks().size(), 2u);
    EXPECT_TRUE(track.GetDoneTasks().empty()); // until the answers come
    std::vector<peer::Record> sent = Sent();
    ASSERT_EQ(sent.size(), 3u);
    const int want[] = {100, 100, 50};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(sent[i].type, 1134) << i;
        EXPECT_EQ(sent[i].Get<std::uint16_t>(4), 4) << i;
        EXPECT_EQ(sent[i].Get<std::uint16_t>(6), want[i]) << i;
        EXPECT_EQ(sent[i].size, 28 + 8 * want[i]) << i;
        for (int k = 0; k < want[i]; ++k)
            ASSERT_EQ(sent[i].Get<std::uint8_t>(8 + 8 * static_cast<std::size_t>(k) + 4), 0) << k;
    }
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 7u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(16), 8u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(24), 1000u);
    EXPECT_EQ(sent[2].Get<std::uint32_t>(8 + 49 * 8), 1247u);

    // Deleting by record asks again; then the answers: a zero flag or id
    // is not kept, nor an id twice.
    Deliver(_MSG_TASKTRACK, Tasks(2, 1, {7}));
    EXPECT_EQ(track.GetTasks().size(), 1u);
    EXPECT_EQ(Sent().size(), 3u);
    peer::Bytes flags(TASKTRACK_ENTRY_OFFSET - 4, 0);
    peer::Put<std::uint16_t>(flags, 0, 4);
    peer::Put<std::uint8_t>(flags, 2, 4);
    for (const auto& [id, flag] :
         {std::pair{1001u, 1}, std::pair{1002u, 0}, std::pair{0u, 1}, std::pair{1001u, 2}}) {
        peer::Bytes e(TASKTRACK_FLAG_SIZE, 0);
        std::memcpy(e.data(), &id, 4);
        e[4] = static_cast<std::uint8_t>(flag);
        flags.insert(flags.end(), e.begin(), e.end());
    }
    cmds = Deliver(_MSG_TASKTRACK, flags);
    EXPECT_EQ(CountCommand(cmds, 1118), 1);
    EXPECT_EQ(track.GetDoneTasks(), std::vector<std::uint32_t>{1001});
    EXPECT_TRUE(track.CheckCondition(1001));
    // Other actions do nothing.
    EXPECT_TRUE(Deliver(_MSG_TASKTRACK, Tasks(5, 1, {9})).empty());

    // Nothing to ask: no record goes and the completed ids stay.
    RoleDataExQuery()->Clear();
    track.DelTask(8);
    track.QueryTaskStates();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(track.GetDoneTasks().size(), 1u);
    track.Reset();
    g_objHero.SetLevel(0);
    g_objHero.SetProfession(0);
}

TEST_F(HandleFeatures, ReserveAnswersPostOnlyAnAmount) {
    SMsgReserveRefill refill{};
    refill.usAction = 4;
    EXPECT_TRUE(Deliver(_MSG_RESERVEREFILL, refill).empty());
    refill.dwAmount = 300;
    EXPECT_EQ(Deliver(_MSG_RESERVEREFILL, refill), (std::vector<std::pair<int, int>>{{1331, 300}}));
    refill.usAction = 5;
    EXPECT_EQ(Deliver(_MSG_RESERVEREFILL, refill), (std::vector<std::pair<int, int>>{{1332, 300}}));
}

// The recipe table: product 900 + key for each key given.
void BrewRecipes(std::initializer_list<std::uint32_t> keys) {
    int i = 0;
    for (std::uint32_t key : keys) {
        CRoleRecord r(BrewRecipeLayout::SIZE);
        r.PutU32(BrewRecipeLayout::PRODUCT, 900 + key);
        r.PutU32(BrewRecipeLayout::KEY, key);
        RoleDataExQuery()->SetRecord(ROLETABLE_BREW_RECIPE, static_cast<std::uint64_t>(i++), r);
    }
}

TEST_F(HandleFeatures, BrewingAnswersTakeOnlyWhatAddsUp) {
    CBrewData& brew = g_objHero.GetBrewData();
    // Two materials and three products: the zero string stays out.
    auto cmds = Deliver(
        _MSG_BREW, testsupport::BrewPayload(1, 44, 2, 3, {"4011002", "0", "501", "502", "503"}));
    EXPECT_EQ(CountCommand(cmds, 1337), 1);
    EXPECT_EQ(brew.GetMaterials(), std::vector<std::uint32_t>{4011002});
    EXPECT_EQ(brew.GetProducts(), (std::vector<std::uint32_t>{501, 502, 503}));
    EXPECT_EQ(brew.GetStorePhantling(), 44u);
    // Four strings for five: nothing changes, not even the Phantling.
    cmds = Deliver(_MSG_BREW,
                   testsupport::BrewPayload(1, 45, 2, 3, {"4011003", "4011004", "601", "602"}));
    EXPECT_EQ(CountCommand(cmds, 1337), 0);
    EXPECT_EQ(brew.GetStorePhantling(), 44u);
    EXPECT_EQ(brew.GetMaterials(), std::vector<std::uint32_t>{4011002});

    // The skill value: the second value; a new store list zeroes it.
    peer::Bytes skill = testsupport::BrewPayload(3, 7, 0, 0, {});
    peer::Put<std::uint32_t>(skill, 8, 321);
    EXPECT_EQ(CountCommand(Deliver(_MSG_BREW, skill), 1339), 1);
    EXPECT_EQ(brew.GetSkillValue(), 321u);
    brew.ClearLists();
    EXPECT_EQ(brew.GetSkillValue(), 0u);

    // Mask 5 is keys 0 and 2; key 1 has no recipe, key 40 (mask 2, bit 8)
    // has one. Seven masks change nothing.
    BrewRecipes({0, 2, 40});
    EXPECT_TRUE(Deliver(_MSG_BREW,
                        testsupport::BrewPayload(2, 5, 0, 0, {"7", "0", "0", "0", "0", "0", "0"}))
                    .empty());
    EXPECT_EQ(brew.GetRecipePhantling(), 0u);
    cmds = Deliver(_MSG_BREW, testsupport::BrewPayload(2, 5, 0, 0,
                                                       {"7", "256", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(CountCommand(cmds, 1338), 1);
    using K = CBrewData::SKnownRecipe;
    EXPECT_EQ(brew.GetKnownRecipes(), (std::vector<K>{{0, 900}, {2, 902}, {40, 940}}));
    EXPECT_TRUE(brew.HasRecipeItem(5, 902));
    EXPECT_FALSE(brew.HasRecipeItem(6, 902));
    EXPECT_FALSE(brew.HasRecipeItem(5, 901));
    cmds = Deliver(_MSG_BREW,
                   testsupport::BrewPayload(2, 6, 0, 0, {"5", "0", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(brew.GetKnownRecipes(), (std::vector<K>{{0, 900}, {2, 902}}));
    EXPECT_FALSE(brew.HasRecipeItem(5, 902));

    // The requests: the skill value carries the recipe key, 0-255.
    Sent();
    brew.QuerySkillValue(256);
    brew.QueryList(0);
    brew.QueryProducts(0);
    EXPECT_TRUE(Sent().empty());
    brew.QuerySkillValue(0);
    brew.QuerySkillValue(255);
    std::vector<peer::Record> sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(sent[i].size, 20);
        EXPECT_EQ(sent[i].Get<std::uint16_t>(4), 3);
        EXPECT_EQ(sent[i].Get<std::uint32_t>(8), i == 0 ? 0u : 255u);
    }

    // A failed brew says so and asks for the list again; a brew request byte
    // for byte.
    GameDataSetQuery()->SetStr(201009, "brew failed");
    Deliver(_MSG_BREW, testsupport::BrewPayload(6, 44, 0, 0, {}));
    EXPECT_EQ(g_objChatMsgList.GetLine(g_objChatMsgList.GetAmount() - 1)->text, "brew failed");
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].size, 20);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(4), 1);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 44u);
    EXPECT_FALSE(brew.Brew(44, 0, {1}, {0}));
    EXPECT_FALSE(brew.Brew(0, 9, {1}, {0}));
    EXPECT_FALSE(brew.Brew(44, 1, {1, 2}, {1}));
    EXPECT_TRUE(brew.Brew(44, 9, {31, 4011002}, {0, 1}));
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    const peer::Bytes want = {4,   0,   0,   0,   44, 0,   0,   0,   9,   0,   0,   0,   2,   4,
                              '3', '1', ' ', '0', 9,  '4', '0', '1', '1', '0', '0', '2', ' ', '1'};
    EXPECT_EQ(sent[0].size, 19 + 1 + 5 + 10);
    EXPECT_EQ(peer::Bytes(sent[0].bytes.begin() + 4, sent[0].bytes.begin() + 32), want);
    brew.Reset();
    brew.ClearKnownRecipes();
    RoleDataExQuery()->ClearTable(ROLETABLE_BREW_RECIPE);
}

TEST_F(HandleFeatures, AwayTrainingListsAddOneRecordPerWholeGroup) {
    // Values 0..n-1 from 12: the owner's own record, then one per group of
    // three from the fourth value while its second value is inside.
    auto list = [](std::uint8_t tag, std::uint8_t claimed, std::uint32_t owner, int held) {
        peer::Bytes p(AWAYLIST_VALUES - 4, 0);
        p[0] = tag;
        p[1] = claimed;
        peer::Put<std::uint32_t>(p, 4, owner);
        for (int i = 0; i < held; ++i) {
            peer::Bytes v(4, 0);
            const std::uint32_t value = 100u + static_cast<std::uint32_t>(i);
            std::memcpy(v.data(), &value, 4);
            p.insert(p.end(), v.begin(), v.end());
        }
        return p;
    };
    struct Case {
        std::uint32_t owner;
        std::uint8_t claimed;
        int held;
        bool second; // the group keyed by value 3 (103)
    };
    for (const Case c : {Case{71, 3, 3, false}, Case{72, 6, 6, true}, Case{73, 200, 5, true},
                         Case{74, 200, 4, false}}) {
        auto cmds = Deliver(_MSG_AWAYTRAININGLIST, list('K', c.claimed, c.owner, c.held));
        EXPECT_EQ(cmds, (std::vector<std::pair<int, int>>{{1092, 1}})) << c.owner;
        EXPECT_EQ(g_objHero.GetAwayTrainingValue(), c.owner) << "the list's owner";
        const CHero::STrainListEntry* own = g_objHero.GetTrainingListEntry(c.owner, 999);
        ASSERT_NE(own, nullptr) << c.owner;
        EXPECT_EQ(own->dwValue, 100u);
        EXPECT_EQ(g_objHero.GetTrainingListEntry(c.owner, 103) != nullptr, c.second) << c.owner;
        EXPECT_EQ(g_objHero.GetTrainingListEntry(c.owner, 106), nullptr) << c.owner;
    }
    EXPECT_TRUE(Deliver(_MSG_AWAYTRAININGLIST, list('J', 6, 75, 6)).empty());
    EXPECT_EQ(g_objHero.GetAwayTrainingValue(), 74u) << "another tag changes nothing";
    EXPECT_EQ(g_objHero.GetTrainingListEntry(75, 999), nullptr);

    // The gain: the hero's and each entry's, the count clamped.
    peer::Bytes gain(AWAYGAIN_ENTRIES - 4, 0);
    peer::Put<std::uint16_t>(gain, 20, 50);
    peer::Bytes entry(AWAYGAIN_ENTRY_SIZE, 0);
    peer::Put<std::uint32_t>(entry, 0, 601);
    gain.insert(gain.end(), entry.begin(), entry.end());
    EXPECT_EQ(Deliver(_MSG_AWAYTRAININGGAIN, gain), (std::vector<std::pair<int, int>>{{1092, 3}}));
    EXPECT_NE(g_objHero.GetTrainingGain(0), nullptr);
    g_objHero.ClearTrainingData();
}

} // namespace
