// Nobility records from the server (type 1203) on the test peer: the
// donation summary and its notice, the ranking page, the hero's and other
// roles' ranks with their effects, the threshold and the titled players.
#include "RecordDeliverySupport.h"

#include "feature/ChatMsgList.h"
#include "feature/Nobility.h"
#include "network/msg/MsgNobility.h"
#include "support/ListRecords.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace roletest;
using testsupport::NobilityPayload;
using NobilityPosted = std::vector<std::pair<int, int>>;

class HandleNobility : public RecordDeliveryTest {
protected:
    HandleNobility() {
        g_objChatMsgList.Clear();
        g_objHero.GetNobility().Reset();
    }
    ~HandleNobility() override {
        g_objChatMsgList.Clear();
        g_objHero.GetNobility().Reset();
        g_objHero.GetNobility().ClearNameRecords();
    }
};

TEST_F(HandleNobility, TheDonationSummaryPicksItsNoticeByTheCount) {
    GameDataSetQuery()->SetStr(200702, "few %s %s %u");
    GameDataSetQuery()->SetStr(200703, "many %s %s");
    GameDataSetQuery()->SetStr(200704, "most %s %s");
    struct Case {
        const char* line;
        const char* notice;
    };
    const Case cases[] = {
        {"1 2 1234567 1000 49", "few 1,234,567 1,000 50"},
        {"1 2 5 6 50", "many 5 6"},
        {"1 2 5 6 60", "most 5 6"},
        // A line short of a field empties the summary.
        {"1 2 5 6", "few 0 0 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        NobilityPosted posted = Deliver(_MSG_NOBILITY, NobilityPayload(1, 0, 0, {c.line}));
        // The chat list tells of its new line (1371) on its own.
        std::erase(posted, std::make_pair(1371, 0));
        EXPECT_EQ(posted, (NobilityPosted{{1369, 0}, {1368, 0}, {1315, 0}}));
        ASSERT_NE(g_objChatMsgList.GetLast(), nullptr);
        EXPECT_EQ(g_objChatMsgList.GetLast()->text, c.notice);
        EXPECT_EQ(g_objChatMsgList.GetLast()->channel, 2017);
    }
}

TEST_F(HandleNobility, PagesThresholdsAndTitledPlayersFillTheData) {
    CNobility& nobility = g_objHero.GetNobility();
    // The page: the two values at 8 and 10, one record per full line.
    EXPECT_EQ(Deliver(_MSG_NOBILITY, NobilityPayload(2, 0x00070003u, 0,
                                                     {"1 2 3 Ann 9000000000 4 -1", "1 2 3 Bob 5"})),
              (NobilityPosted{{1315, 0}}));
    EXPECT_EQ(nobility.GetListTotal(0), 3u);
    EXPECT_EQ(nobility.GetListTotal(1), 7u);
    ASSERT_EQ(nobility.GetRankRecords().size(), 1u);
    EXPECT_STREQ(nobility.GetRankRecords()[0].szName, "Ann");
    EXPECT_EQ(nobility.GetRankRecords()[0].u64Merit, 9000000000u);
    EXPECT_EQ(nobility.GetRankRecords()[0].dwValue, 4u);
    // The next page replaces it.
    Deliver(_MSG_NOBILITY, NobilityPayload(2, 0, 0, {}));
    EXPECT_TRUE(nobility.GetRankRecords().empty());

    // The threshold: two bytes and the amount in two halves.
    EXPECT_EQ(Deliver(_MSG_NOBILITY, NobilityPayload(4, 0x0403u, 5 | std::uint64_t{2} << 32)),
              (NobilityPosted{{1368, 0}, {1315, 0}}));
    EXPECT_EQ(nobility.GetThreshold().ucRank, 3);
    EXPECT_EQ(nobility.GetThreshold().ucRank2, 4);
    EXPECT_EQ(nobility.GetThreshold().u64Amount, (std::uint64_t{2} << 32) + 5);

    // The titled players: low bytes kept, a short line left out.
    EXPECT_EQ(Deliver(_MSG_NOBILITY, NobilityPayload(5, 0, 0, {"258 6 Cid", "1 2"})),
              (NobilityPosted{{1369, 0}}));
    ASSERT_EQ(nobility.GetNameRecords().size(), 1u);
    EXPECT_EQ(nobility.GetNameRecords()[0].ucFirst, 2);
    EXPECT_EQ(nobility.GetNameRecords()[0].ucSecond, 6);
    EXPECT_STREQ(nobility.GetNameRecords()[0].szName, "Cid");

    // Unknown actions do nothing.
    EXPECT_TRUE(Deliver(_MSG_NOBILITY, NobilityPayload(7, 0, 0, {"258 6 Cid"})).empty());
    EXPECT_EQ(nobility.GetNameRecords().size(), 1u);
}

TEST_F(HandleNobility, RanksOfTheHeroAndOfRolesInView) {
    CNobility& nobility = g_objHero.GetNobility();
    const NobilityPosted heroPosts{{1093, 0}, {1370, 0}, {1369, 0}, {1315, 0}};
    EXPECT_EQ(Deliver(_MSG_NOBILITY, NobilityPayload(3, kHeroId, 0, {"9 777 4 12"})), heroPosts);
    EXPECT_EQ(nobility.GetHeroRank(), 4);
    EXPECT_EQ(nobility.GetHeroInfo().u64Donation, 777u);
    EXPECT_EQ(nobility.GetHeroInfo().dwValue, 12u);
    // Without a change of rank the same four commands.
    EXPECT_EQ(Deliver(_MSG_NOBILITY, NobilityPayload(3, kHeroId, 0, {"9 778 4 12"})), heroPosts);

    // A queen in view: her rank byte, the played effect and her one mark.
    constexpr OBJID kQueen = 1000902;
    CTestPlayer* pRole = AddRole(kQueen, 1, 3, 3, "Lia", true);
    pRole->SetSex(2);
    pRole->AddEffect("duke_S");
    EXPECT_EQ(Deliver(_MSG_NOBILITY, NobilityPayload(3, kQueen, 0, {"1 500 6"})),
              (NobilityPosted{{1370, 0}}));
    EXPECT_EQ(nobility.FindRoleRank(kQueen), 6);
    EXPECT_EQ(pRole->GetNobilityRank(), 6);
    EXPECT_TRUE(pRole->TestEffect("queen"));
    EXPECT_TRUE(pRole->TestEffect("queen_S"));
    EXPECT_FALSE(pRole->TestEffect("duke_S"));
    EXPECT_FALSE(pRole->TestEffect("king_S"));

    // A line that does not read is rank 0: no mark stays.
    Deliver(_MSG_NOBILITY, NobilityPayload(3, kQueen, 0, {"x"}));
    EXPECT_EQ(nobility.FindRoleRank(kQueen), 0);
    EXPECT_EQ(pRole->GetNobilityRank(), 0);
    EXPECT_FALSE(pRole->TestEffect("queen_S"));

    // A role out of view is only remembered.
    Deliver(_MSG_NOBILITY, NobilityPayload(3, 1000999, 0, {"1 2 3"}));
    EXPECT_EQ(nobility.FindRoleRank(1000999), 3);
    EXPECT_EQ(nobility.FindRoleRank(1000998), CNobility::RANK_ASKED);
}

// Another role's rank is asked of the server once while it is unknown; the
// answer fills the data and the next call gives it without asking; a refresh
// asks again, role 0 and the hero never ask.
TEST_F(HandleNobility, AnUnknownRolesRankIsAskedOnceAndTheAnswerIsKept) {
    CNobility& nobility = g_objHero.GetNobility();
    constexpr std::uint32_t kRole = 1000921;
    Sent();
    int nRank = 0;
    EXPECT_FALSE(nobility.GetRoleRank(kRole, nRank, kHeroId));
    EXPECT_EQ(nRank, CNobility::RANK_ASKED);
    EXPECT_FALSE(nobility.GetRoleRank(kRole, nRank, kHeroId));
    const auto asked = SentOf(_MSG_NOBILITY);
    ASSERT_EQ(asked.size(), 1u) << "asked twice, sent once";
    EXPECT_EQ(asked[0].Get<std::uint16_t>(4), 3);
    EXPECT_EQ(asked[0].Get<std::uint32_t>(8), kRole);

    Deliver(_MSG_NOBILITY, NobilityPayload(3, kRole, 0, {"1 900 5"}));
    EXPECT_TRUE(nobility.GetRoleRank(kRole, nRank, kHeroId));
    EXPECT_EQ(nRank, 5);
    EXPECT_TRUE(SentOf(_MSG_NOBILITY).empty());
    EXPECT_TRUE(nobility.GetRoleRank(kRole, nRank, kHeroId, true));
    EXPECT_EQ(SentOf(_MSG_NOBILITY).size(), 1u) << "a refresh asks again";

    EXPECT_FALSE(nobility.GetRoleRank(0, nRank, kHeroId));
    nobility.SetHeroRank(2);
    EXPECT_TRUE(nobility.GetRoleRank(kHeroId, nRank, kHeroId));
    EXPECT_EQ(nRank, 2);
    EXPECT_TRUE(SentOf(_MSG_NOBILITY).empty());
}

// Titles, badges and icons by rank and sex: rank 6 follows the sex (the
// hero's for role 0, else the look code's thousands digit) and a sex that
// is neither gives nothing where the names leave the cell blank.
TEST(NobilityNames, TitlesAndPicturesFollowTheRankAndTheSex) {
    struct Case {
        int nRank;
        std::uint32_t idRole;
        std::uint32_t dwLook;
        int nHeroSex;
        std::uint32_t idTitle;
    };
    const Case titles[] = {
        {1, 0, 0, 1, 200710}, {5, 77, 0, 1, 200714},    {6, 0, 0, 1, 200715},
        {6, 0, 0, 2, 200716}, {6, 77, 2005, 1, 200716}, {6, 77, 11001, 2, 200715},
        {6, 77, 3005, 1, 0},  {6, 0, 0, 0, 0},          {0, 0, 0, 1, 0},
        {7, 0, 0, 1, 0},
    };
    for (const Case& c : titles)
        EXPECT_EQ(CNobility::GetRankTitleId(c.nRank, c.idRole, c.dwLook, c.nHeroSex), c.idTitle)
            << c.nRank << " " << c.dwLook << " " << c.nHeroSex;

    EXPECT_STREQ(CNobility::GetRankImage(1, 1, true), "TitleContri_BaronSml");
    EXPECT_STREQ(CNobility::GetRankImage(6, 2, false), "TitleContri_Infanta");
    EXPECT_STREQ(CNobility::GetRankImage(6, 0, false), "");
    EXPECT_STREQ(CNobility::GetRankImage(0, 1, false), "TitleContribute_Plebeian");
    EXPECT_STREQ(CNobility::GetRankImage(0, 1, true), "");
    EXPECT_STREQ(CNobility::GetRankIcon(6, 1), "HeroAttribute_KingIcon");
    EXPECT_STREQ(CNobility::GetRankIcon(6, 2), "HeroAttribute_QueenIcon");
    EXPECT_STREQ(CNobility::GetRankIcon(6, 0), "");
    EXPECT_STREQ(CNobility::GetHeroRankIcon(3, 1), "TitleContri_Earl_Ico");
    EXPECT_STREQ(CNobility::GetHeroRankIcon(6, 2), "TitleContri_Infanta_Ico");
    EXPECT_STREQ(CNobility::GetHeroRankIcon(0, 1), "TitleContri_Plebeian_Ico");
    EXPECT_STREQ(CNobility::GetRankPicture(6, 0), "TitleContri_KingPic");
    EXPECT_STREQ(CNobility::GetRankEffect(6, 0), "");
}

TEST(NobilityRequest, RequestsAreThirtyTwoBytesWithTheirFields) {
    CMsgNobility msg;
    ASSERT_TRUE(msg.Create(3, 1000777u));
    EXPECT_EQ(msg.GetSize(), 32);
    EXPECT_EQ(msg.GetType(), _MSG_NOBILITY);
    EXPECT_EQ(msg.GetRoleId(), 1000777u);
    ASSERT_TRUE(msg.Create(1, 5u, 2u, 1));
    EXPECT_EQ(msg.GetAmount(), (std::uint64_t{2} << 32) + 5);
    EXPECT_EQ(static_cast<std::uint8_t>(msg.GetBuf()[10]), 1);
    EXPECT_EQ(msg.GetRoleId() & 0xFFFFu, 0u);
    ASSERT_TRUE(msg.CreatePage(4, 6));
    EXPECT_EQ(msg.GetPageByte(0), 6);
    EXPECT_EQ(msg.GetPageByte(1), 6);
    EXPECT_EQ(msg.GetAmount(), 0u);
}

// The hero's own rank is asked at most once in 5000 ms by the throttled
// callers; an unthrottled query goes out at once and leaves that wait alone.
TEST_F(HandleNobility, OnlyThrottledQueriesStartTheWait) {
    CNobility& nobility = g_objHero.GetNobility();
    Sent();
    struct Step {
        const char* what;
        unsigned advance;
        bool throttle;
        bool sent;
    };
    const Step steps[] = {{"the first throttled query", 0, true, true},
                          {"again at once", 0, true, false},
                          {"an unthrottled one between", 3000, false, true},
                          {"5000 ms after the throttled one", 2000, true, true},
                          {"a moment later", 1, true, false}};
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        m_clock.Advance(st.advance);
        nobility.Query(kHeroId, st.throttle);
        const auto sent = SentOf(_MSG_NOBILITY);
        ASSERT_EQ(sent.size(), st.sent ? 1u : 0u);
        if (st.sent) {
            EXPECT_EQ(sent[0].Get<std::uint16_t>(4), 3);
            EXPECT_EQ(sent[0].Get<std::uint32_t>(8), kHeroId);
        }
    }
}

} // namespace
