// The training ground (type 2085), the herbal furnace (2086) and the pending
// list (2078) from the test peer into the hero's feature data.
#include "RecordDeliverySupport.h"

#include "feature/TrainingGround.h"
#include "network/msg/MsgFurnace.h"
#include "network/msg/MsgPendingList.h"
#include "network/msg/MsgTrainingGround.h"
#include "support/ListRecords.h"

#include <string>
#include <vector>

namespace {

using namespace roletest;
using testsupport::At;
using testsupport::ListPayload;
using testsupport::TrainingGroundPayload;

// Delivers training ground, furnace and pending list records from the test peer and checks two
// results: what the global hero then holds, and which command pairs were posted. The ground test
// is one long sequence in which each record builds on the state left by the one before, from
// refusal through entry and settlement to leaving and the member list. The furnace and pending
// list tests look at how text lines and fixed-size entries are cut, skipped or replaced when they
// are too long, malformed or incomplete.
class HandleTraining : public RecordDeliveryTest {
protected:
    // The ground outlives the fixture, so training state left here would reach the next test.
    ~HandleTraining() override { g_objHero.GetTrainingGround().Reset(); }

    // The action goes in as one byte at 0 and the value as four bytes at 4; the lines start at the
    // list offset.
    static peer::Bytes Furnace(int nAction, std::uint32_t dwValue,
                               const std::vector<std::string>& lines) {
        return ListPayload(FURNACE_LIST_OFFSET, lines, At<std::uint8_t>(0, nAction),
                           At(4, dwValue));
    }
};

TEST_F(HandleTraining, TheGroundEntersSettlesAndListsItsMembers) {
    CTrainingGround& ground = g_objHero.GetTrainingGround();
    ground.SetTrainingNpc(4000);
    ground.SetWantedPos(2, 9);

    // Refused, then entered for a species (value not 0).
    EXPECT_TRUE(Deliver(_MSG_TRAININGGROUND, TrainingGroundPayload(5, 2, 9, 0, 0, {})).empty());
    EXPECT_FALSE(ground.IsInTraining());
    // The refusal has cleared the wanted id, yet the next record still enters, so entry takes its
    // id from the record.
    EXPECT_EQ(ground.GetWantedId(), 0u);
    EXPECT_EQ(Deliver(_MSG_TRAININGGROUND, TrainingGroundPayload(5, 2, 9, 1, 0, {})),
              (std::vector<std::pair<int, int>>{{5003, 9}}));
    EXPECT_TRUE(ground.IsInTraining());
    EXPECT_EQ(ground.GetTrainingId(), 2u);
    EXPECT_EQ(ground.GetTrainingKind(), 1u);
    EXPECT_TRUE(Deliver(_MSG_TRAININGGROUND, TrainingGroundPayload(5, 2, 0, -1, 0, {})).empty())
        << "the id trained already";

    // A settlement needs all five numbers.
    EXPECT_TRUE(
        Deliver(_MSG_TRAININGGROUND, TrainingGroundPayload(6, 2, 9, 0, 0, {"3 40 4"})).empty());
    // Three numbers out of five must not end the training; the full line below then settles it.
    EXPECT_TRUE(ground.IsInTraining());
    EXPECT_EQ(Deliver(_MSG_TRAININGGROUND, TrainingGroundPayload(6, 2, 9, 0, 0, {"3 40 4 5 600"})),
              (std::vector<std::pair<int, int>>{{5004, 0}}));
    // The 2 and 9 come from the record itself, the last five numbers from its line in their order.
    EXPECT_EQ(ground.GetSettle(), (CTrainingGround::SettleBlock{1, 2, 9, 3, 40, 4, 5, 600}));
    EXPECT_FALSE(ground.IsInTraining());
    EXPECT_EQ(ground.GetTrainingKind(), 0u);

    // Leaving with -1 forgets the NPC.
    EXPECT_EQ(Deliver(_MSG_TRAININGGROUND, TrainingGroundPayload(5, 3, 0, -1, 0, {})),
              (std::vector<std::pair<int, int>>{{5006, 0}}));
    EXPECT_EQ(ground.GetTrainingNpc(), 0u);

    // Members: short lines are skipped, a long name is cut to 124 bytes at a
    // whole character; the total comes from byte 32.
    const std::string longName = std::string(123, 'n') + "\xC4\xE3";
    EXPECT_EQ(Deliver(_MSG_TRAININGGROUND,
                      TrainingGroundPayload(
                          7, 0, 0, 0, 17, {"11 Ann 300 7", "12 Bob", "13 " + longName + " 500 8"})),
              (std::vector<std::pair<int, int>>{{5002, 0}}));
    // The total is the record's own 17, not the sum of the members' 300 and 500.
    EXPECT_EQ(ground.GetValue(), 17u);
    // The line for Bob lacks its numbers and leaves no gap: the third line becomes member 1.
    ASSERT_EQ(ground.GetMemberAmount(), 2);
    EXPECT_EQ(ground.GetMember(0)->id, 11u);
    EXPECT_EQ(ground.GetMember(0)->strName, "Ann");
    EXPECT_EQ(ground.GetMember(0)->dwPower, 300u);
    EXPECT_EQ(ground.GetMember(0)->dwLook, 7u);
    // The name is 123 bytes plus a two-byte character, 125 in all. A cut at 124 would split that
    // character, so it is dropped whole and 123 bytes stay.
    EXPECT_EQ(ground.GetMember(1)->strName, std::string(123, 'n'));
    EXPECT_EQ(ground.GetMember(2), nullptr);
    // An empty page empties the list and still counts the ground.
    EXPECT_EQ(Deliver(_MSG_TRAININGGROUND, TrainingGroundPayload(7, 0, 0, 0, 0, {})),
              (std::vector<std::pair<int, int>>{{5002, 0}}));
    EXPECT_EQ(ground.GetMemberAmount(), 0);
    EXPECT_EQ(ground.GetValue(), 0u);
}

TEST_F(HandleTraining, TheFurnaceKeepsItsLinesAndPacksItsResult) {
    const std::string longLine(60, 'f');
    EXPECT_EQ(Deliver(_MSG_FURNACE, Furnace(1, 1043, {"first", longLine})),
              (std::vector<std::pair<int, int>>{{8001, 1043}}));
    // A line of 60 characters is cut to 49; the short one is kept as it came.
    EXPECT_EQ(g_objHero.GetFurnaceTexts(),
              (std::vector<std::string>{"first", std::string(49, 'f')}));
    EXPECT_EQ(Deliver(_MSG_FURNACE, Furnace(2, 0, {})),
              (std::vector<std::pair<int, int>>{{8002, 0}}));
    // The result packs two numbers as first + 10 * second, so "3 4" gives 3 + 40 = 43. A missing
    // second counts as 0, while an unreadable first gives 0 whatever follows it.
    const struct {
        const char* line;
        int result;
    } cases[] = {{"3 4", 43}, {"3", 3}, {"x 4", 0}, {"", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Deliver(_MSG_FURNACE, Furnace(3, 0, {c.line})),
                  (std::vector<std::pair<int, int>>{{8000, c.result}}))
            << c.line;
    // An action other than the three above posts nothing, even with a readable line.
    EXPECT_TRUE(Deliver(_MSG_FURNACE, Furnace(4, 0, {"1 1"})).empty());
}

TEST_F(HandleTraining, ThePendingListTakesTheWholeRecordsThatFit) {
    // The claimed count and the number of entries sent are separate, so a test can make them
    // disagree. The offset is reduced by 4 because the payload leaves out the record's header.
    const auto pending = [](int nSubType, std::uint16_t nCount, int nSent) {
        peer::Bytes p(PENDINGLIST_ENTRY_OFFSET - 4, 0);
        p[0] = static_cast<std::uint8_t>(nSubType);
        peer::Put<std::uint16_t>(p, 2, nCount);
        for (int i = 0; i < nSent; ++i) {
            // Each entry is filled with its own number, so its first and last bytes show both
            // which entry it is and that it was read from the right place.
            peer::Bytes rec(PENDINGLIST_ENTRY_SIZE, static_cast<std::uint8_t>(i + 1));
            p.insert(p.end(), rec.begin(), rec.end());
        }
        return p;
    };
    CHero::SBattlePhantling old{};
    // No sent entry uses this fill, so an old entry that survived the replacement would be
    // noticed.
    old.fill(0xEE);
    g_objHero.AddBattlePhantling(old);
    Deliver(_MSG_PENDINGLIST, pending(2, 1, 1));
    EXPECT_EQ(g_objHero.GetBattlePhantlingList().size(), 1u) << "only sub-type 1";

    // Five claimed, three sent (and a half record): three kept.
    peer::Bytes p = pending(1, 5, 3);
    p.insert(p.end(), 20, 0x77);
    Deliver(_MSG_PENDINGLIST, p);
    const auto& list = g_objHero.GetBattlePhantlingList();
    ASSERT_EQ(list.size(), 3u);
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].front(), i + 1) << i;
        EXPECT_EQ(list[i].back(), i + 1) << i;
    }
    // The claimed count limits the list as well: 5 claimed with 3 sent kept 3, and 0 claimed with
    // 2 sent keeps none and drops the earlier three.
    Deliver(_MSG_PENDINGLIST, pending(1, 0, 2));
    EXPECT_TRUE(g_objHero.GetBattlePhantlingList().empty());
}

} // namespace
