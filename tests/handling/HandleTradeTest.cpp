// Trade, booth and auction records on the test peer.
#include "role/HeroPeerSupport.h"

#include "dataset/GameDataSet.h"
#include "feature/Auction.h"
#include "feature/BoothView.h"
#include "feature/NewAuction.h"
#include "feature/Trade.h"
#include "network/msg/MsgAuction.h"
#include "network/msg/MsgBooth.h"
#include "network/msg/MsgTeam.h"
#include "network/msg/MsgTrade.h"

#include <cstring>

namespace {

using namespace roletest;

constexpr OBJID kPartner = 1000500;

class HandleTrade : public HeroPeerTest {
protected:
    ~HandleTrade() override {
        g_objHero.GetTrade().Reset();
        g_objHero.GetBoothView(0).Clear();
        g_objHero.GetBoothView(1).Clear();
    }

    bool Handled(std::uint16_t type, const peer::Bytes& payload) {
        const std::uint16_t mark = ++m_nMarks;
        if (!m_peer.SendRecord(type, payload))
            return false;
        peer::Bytes dest(12, 0);
        peer::Put<std::uint16_t>(dest, 0, TEAMACT_DESTINATION);
        peer::Put<std::uint32_t>(dest, 4, kHeroId);
        peer::Put<std::uint16_t>(dest, 8, mark);
        return Receive(_MSG_TEAM, dest, [&] { return g_objHero.GetTeamDestination().x == mark; });
    }
    static peer::Bytes Trade(int nAction, std::uint32_t dwValue, std::uint32_t dwHigh = 0) {
        peer::Bytes p(20, 0);
        peer::Put<std::uint32_t>(p, 4, dwValue);
        peer::Put<std::uint32_t>(p, 8, dwHigh);
        peer::Put<std::uint16_t>(p, 12, static_cast<std::uint16_t>(nAction));
        return p;
    }
    static peer::Bytes Booth(int nAction, std::uint32_t idBooth, std::uint32_t idEntry, int nKind,
                             std::uint32_t dwKey) {
        peer::Bytes p(43, 0);
        p[0] = static_cast<std::uint8_t>(nAction);
        peer::Put<std::uint32_t>(p, 4, idBooth);
        peer::Put<std::uint32_t>(p, 8, idEntry);
        peer::Put<std::uint32_t>(p, 12, static_cast<std::uint32_t>(nKind));
        peer::Put<std::uint32_t>(p, 36, dwKey);
        return p;
    }

    std::uint16_t m_nMarks = 0;
};

TEST_F(HandleTrade, TradeEventsReachTheHeroAndACancelOnlyRefreshes) {
    ASSERT_TRUE(Handled(_MSG_TRADE, Trade(1, kPartner)));
    EXPECT_EQ(g_objHero.GetTrade().GetRequester(), kPartner);
    EXPECT_EQ(CountCommand(Commands(), 1003), 1);
    ASSERT_TRUE(Handled(_MSG_TRADE, Trade(3, kPartner)));
    ASSERT_TRUE(Handled(_MSG_TRADE, Trade(4, 0)));
    ASSERT_TRUE(Handled(_MSG_TRADE, Trade(9, 5, 1)));
    EXPECT_EQ(g_objHero.GetTradePartnerId(), kPartner);
    EXPECT_TRUE(g_objHero.IsTradeOpen());
    EXPECT_EQ(g_objHero.GetTrade().GetMoney(), (1ull << 32) + 5);
    Commands();

    // The server's cancel: the refresh only.
    ASSERT_TRUE(Handled(_MSG_TRADE, Trade(2, kPartner)));
    auto cmds = Commands();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].first, 1003);
    EXPECT_TRUE(g_objHero.IsTradeOpen());
    EXPECT_TRUE(Sent().empty());

    // The hero turning unavailable calls the trade off once.
    g_objHero.CancelTrade();
    g_objHero.CancelTrade();
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, _MSG_TRADE);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(16), TRADE_CANCEL);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), kPartner);
    EXPECT_FALSE(g_objHero.IsTradeOpen());
}

TEST_F(HandleTrade, ABoothRemovalForAViewOfAnotherBoothChangesNothing) {
    CBoothView& view = g_objHero.GetBoothView(0);
    view.Open(900, 0);
    view.SetKey(77);
    view.AddItem(31);
    // Another booth id with the same entry: the view keeps it.
    ASSERT_TRUE(Handled(_MSG_BOOTH, Booth(BOOTHACT_REMOVED, 901, 31, BOOTHKIND_ITEM, 77)));
    EXPECT_NE(view.Find(31, 0), nullptr);
    // The same booth with another key: kept too.
    ASSERT_TRUE(Handled(_MSG_BOOTH, Booth(BOOTHACT_REMOVED, 900, 31, BOOTHKIND_ITEM, 78)));
    EXPECT_NE(view.Find(31, 0), nullptr);
    ASSERT_TRUE(Handled(_MSG_BOOTH, Booth(BOOTHACT_REMOVED, 900, 31, BOOTHKIND_ITEM, 77)));
    EXPECT_EQ(view.Find(31, 0), nullptr);
}

TEST_F(HandleTrade, MinimumBidsAndNewAuctionTimes) {
    struct Case {
        std::uint64_t price;
        std::uint64_t minBid;
    } cases[] = {{100000, 110000}, {1000000, 1030000}, {0, 10000}, {333334, 343334}};
    for (const Case& c : cases)
        EXPECT_EQ(CAuction::NextMinBid(c.price), c.minBid) << c.price;
    EXPECT_EQ(CNewAuction::FormatTime(905), "09:05");
    EXPECT_EQ(CNewAuction::FormatTime(1930), "19:30");

    // A list of the new auction: two entries claimed, one present.
    peer::Bytes list(28 + 56, 0);
    list[0] = 5;
    list[8] = 2;
    peer::Put<std::uint32_t>(list, 28, 905);
    std::memcpy(list.data() + 28 + 24, "Lot", 3);
    ASSERT_TRUE(Handled(_MSG_NEWAUCTION, list));
    auto& lines = g_objHero.GetNewAuction()->GetLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].strTime, "09:05");
    EXPECT_EQ(lines[0].strName, "Lot");

    // A listing of the auction: its next minimum bid follows its price.
    GameDataSetQuery()->SetStr(251073, "%s: %s at %I64u");
    peer::Bytes block(12 + 136, 0);
    block[0] = 3;
    peer::Put<std::int16_t>(block, 8, 7); // seven claimed, one present
    peer::Put<std::uint32_t>(block, 12, 4242);
    peer::Put<std::uint64_t>(block, 36, 100000);
    std::memcpy(block.data() + 52, "Sword", 5);
    ASSERT_TRUE(Handled(_MSG_AUCTION, block));
    const SAuctionListing& listing = g_objHero.GetAuction()->GetListing();
    EXPECT_EQ(listing.id, 4242u);
    EXPECT_EQ(listing.u64MinBid, 110000u);
    EXPECT_EQ(listing.strName, "Sword");
    EXPECT_NE(g_objHero.GetAuction()->GetCryText().find("\x01\x02\x03Sword\x03\x02\x01"),
              std::string::npos);
    g_objHero.GetAuction()->Reset();
    g_objHero.GetNewAuction()->Reset();
}

} // namespace
