// Ranking records from the server (type 1151) on the test peer: the flower
// rankings' pages and the hero's places, and the Phantling rankings.
#include "RecordDeliverySupport.h"

#include "feature/FlowerRank.h"
#include "feature/PhantlingRank.h"
#include "network/msg/MsgRanking.h"
#include "support/ListRecords.h"

#include <string>

namespace {

using namespace roletest;
using testsupport::RankingPayload;

class HandleRanking : public RecordDeliveryTest {};

TEST_F(HandleRanking, TheFlowerWindowsHearOfThePlacesOnlyWhenAllFourArrived) {
    CFlowerRank& rank = g_objHero.GetFlowerRank();
    rank.QueryAll();
    const std::vector<peer::Record> asked = Sent();
    ASSERT_EQ(asked.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(asked[i].type, _MSG_RANKING);
        EXPECT_EQ(asked[i].size, 40);
        EXPECT_EQ(asked[i].Get<std::uint8_t>(4), 2);
        EXPECT_EQ(asked[i].Get<std::uint32_t>(8), 30000000u + 100u * i);
    }
    // The first three answers post nothing; a line short of its seven
    // fields is "not ranked".
    const char* lines[] = {"5 1 300 0 Ann Oaks 9", "bad", "7 1 300 0 Bob Oaks 9",
                           "1 2 3 4 Cid Elms 5"};
    for (int i = 0; i < 4; ++i) {
        auto cmds = Deliver(_MSG_RANKING, RankingPayload(2, 30000000 + 100 * i, {lines[i]}));
        EXPECT_EQ(CountCommand(cmds, 1357), i == 3 ? 1 : 0) << i;
        EXPECT_EQ(CountCommand(cmds, 1356), i == 3 ? 1 : 0) << i;
    }
    EXPECT_EQ(rank.GetPlace(0), 5);
    EXPECT_EQ(rank.GetPlace(1), -2);
    EXPECT_EQ(rank.GetState(), 1);

    // A page: the list replaced, the page values swapped into place, the
    // amount its low 32 bits.
    auto cmds = Deliver(
        _MSG_RANKING, RankingPayload(1, 30000100, {"1 2 4294967297 0 Dee Ash 8", "short 1"}, 3, 9));
    EXPECT_EQ(CountCommand(cmds, 1356), 1);
    ASSERT_EQ(rank.GetRecords().size(), 1u);
    EXPECT_STREQ(rank.GetRecords()[0].szName, "Dee");
    EXPECT_EQ(rank.GetRecords()[0].dwAmount, 1u);
    EXPECT_EQ(rank.GetRecords()[0].dwValue, 8u);
    EXPECT_EQ(rank.GetPageInfo(0), 9u);
    EXPECT_EQ(rank.GetPageInfo(1), 3u);

    // Neither a flower nor a Phantling ranking: nothing.
    for (std::uint32_t id : {20000000u, 9999999u, 30000050u}) {
        EXPECT_TRUE(Deliver(_MSG_RANKING, RankingPayload(1, id, {"1 2 3 4 Eve Fir 5"})).empty())
            << id;
        EXPECT_EQ(rank.GetRecords().size(), 1u) << id;
    }
    rank.Reset();
}

TEST_F(HandleRanking, PhantlingRankingsKeepTheirPageAndTheAskedOwnLine) {
    CPhantlingRank& rank = g_objHero.GetPhantlingRank();
    auto cmds = Deliver(
        _MSG_RANKING,
        RankingPayload(1, 10000005, {"1 501 900 0 Fang Ann 3 4", "", "2 502 800 0 Claw"}, 2, 7));
    EXPECT_EQ(CountCommand(cmds, 8100), 1);
    ASSERT_EQ(rank.GetRecords().size(), 1u);
    EXPECT_EQ(rank.GetRankingId(), 10000005u);
    EXPECT_EQ(rank.GetHeader(0), 7);
    EXPECT_EQ(rank.GetRecords()[0].i64Score, 900);

    rank.SetQueried(502);
    cmds = Deliver(_MSG_RANKING,
                   RankingPayload(2, 19999999, {"4 501 1 0 A B 1 1", "6 502 2 0 C D 1 1"}));
    EXPECT_EQ(CountCommand(cmds, 8100), 1);
    EXPECT_EQ(rank.GetHeroRecord().dwPlace, 6u);
    EXPECT_STREQ(rank.GetHeroRecord().szOwner, "D");

    // A name of 33 characters is not read; one of 32 is kept whole.
    const std::string s32(32, 'n');
    const std::string s33(33, 'm');
    cmds = Deliver(_MSG_RANKING,
                   RankingPayload(1, 10000005, {"1 501 900 0 " + s33 + " " + s32 + " 3 4"}));
    ASSERT_EQ(rank.GetRecords().size(), 1u);
    EXPECT_STREQ(rank.GetRecords()[0].szName, "");
    EXPECT_EQ(rank.GetRecords()[0].szOwner, s32);
    EXPECT_EQ(rank.GetRecords()[0].i64Score, 900) << "the numbers are kept";
    rank.Reset();
    rank.SetQueried(0);
    rank.SetHeroRecord({});
}

TEST_F(HandleRanking, EachFlowerRankingIsAskedAndPlacedOnItsOwn) {
    CFlowerRank& rank = g_objHero.GetFlowerRank();
    rank.Reset();
    // A page of each ranking: its id, the page, and it becomes the current
    // one (1-4).
    const struct {
        void (CFlowerRank::*query)(int);
        std::uint32_t id;
        int nCurrent;
    } pages[] = {{&CFlowerRank::QueryRank0, 30000000, 1},
                 {&CFlowerRank::QueryRank1, 30000100, 2},
                 {&CFlowerRank::QueryRank2, 30000200, 3},
                 {&CFlowerRank::QueryRank3, 30000300, 4}};
    for (const auto& p : pages) {
        (rank.*p.query)(7);
        const std::vector<peer::Record> asked = Sent();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].Get<std::uint8_t>(4), 1);
        EXPECT_EQ(asked[0].Get<std::uint32_t>(8), p.id);
        EXPECT_EQ(asked[0].Get<std::uint8_t>(16), 7);
        EXPECT_EQ(rank.GetCurrentRanking(), p.nCurrent);
    }

    // Each ranking's state: asked, ranked or not; four lines that fail to
    // parse leave the hero in none.
    rank.QueryAll();
    Sent();
    EXPECT_EQ(rank.GetState2(), 0xFF);
    Deliver(_MSG_RANKING, RankingPayload(2, 30000000, {"3 1 300 0 Ann Oaks 9"}));
    Deliver(_MSG_RANKING, RankingPayload(2, 30000100, {"3 1 x"}));
    EXPECT_EQ(rank.GetState0(), 1);
    EXPECT_EQ(rank.GetState1(), 0);
    EXPECT_EQ(rank.GetState2(), 0xFF);
    EXPECT_EQ(rank.GetState(), 0xFF);
    rank.QueryAll();
    Sent();
    for (int i = 0; i < 4; ++i)
        Deliver(_MSG_RANKING, RankingPayload(2, 30000000 + 100 * i, {"bad line"}));
    EXPECT_EQ(rank.GetState(), 0);
    EXPECT_EQ(rank.GetState3(), 0);

    // A name longer than its field is cut on a character boundary; a third
    // field of 2^32 keeps an amount of 0.
    const std::string name = std::string(30, 'n') + "\xC4\xE3" + "tail";
    Deliver(_MSG_RANKING, RankingPayload(1, 30000000, {"1 2 4294967296 0 " + name + " Oaks 8"}));
    ASSERT_EQ(rank.GetRecords().size(), 1u);
    EXPECT_EQ(std::string(rank.GetRecords()[0].szName), std::string(30, 'n'));
    EXPECT_EQ(rank.GetRecords()[0].dwAmount, 0u);
    EXPECT_EQ(rank.GetRecords()[0].dwValue, 8u);
    rank.Reset();
}

} // namespace
