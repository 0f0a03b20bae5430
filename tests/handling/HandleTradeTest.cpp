// Trade, booth and auction records on the test peer.
#include "RecordDeliverySupport.h"
#include "gamemap/IGamemap.h"

#include "dataset/GameDataSet.h"
#include "feature/Booth.h"
#include "feature/BoothView.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "feature/Trade.h"
#include "network/msg/MsgBooth.h"
#include "network/msg/MsgTeam.h"
#include "network/msg/MsgTrade.h"
#include "roledata/RoleData.h"
#include "support/PlaceholderTexts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

using namespace roletest;

constexpr OBJID kPartner = 1000500;

class HandleTrade : public TeamMarkedTest {
protected:
    ~HandleTrade() override {
        g_objHero.GetBooth().Reset();
        g_objHero.GetBooth().ClearSaleRecords();
        g_objHero.ClearPhantlings();
        g_objChatMsgList.Clear();
        for (std::uint32_t id : {250185u, 250187u})
            GameDataSetQuery()->SetStr(id, "");
        g_objHero.GetTrade().Reset();
        g_objHero.GetBoothView(0).Clear();
        g_objHero.GetBoothView(1).Clear();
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

    static peer::Bytes PricedBooth(int nAction, std::uint32_t idBooth, std::uint32_t idEntry,
                                   int nKind, std::uint32_t dwKey, std::uint64_t u64Price) {
        peer::Bytes p = Booth(nAction, idBooth, idEntry, nKind, dwKey);
        peer::Put<std::uint64_t>(p, 20, u64Price);
        return p;
    }
    static std::unique_ptr<CItem> Item(std::uint32_t id, std::uint32_t idType,
                                       const char* pszName) {
        auto p = std::make_unique<CItem>(id, idType);
        std::snprintf(p->m_szName, sizeof p->m_szName, "%s", pszName);
        return p;
    }
    static void OwnPhantling(std::uint32_t id, const char* pszName) {
        auto p = std::make_unique<CPhantling>();
        p->m_id = id;
        p->SetName(pszName);
        g_objHero.AddPhantling(std::move(p));
    }
    // The booth role 31 answered open with number 9001.
    bool OpenOwnBooth() {
        AddRole(31, 0, 3, 3, "Stall");
        g_objHero.GetBooth().Open(31, 0, 1);
        Sent();
        return Handled(_MSG_BOOTH, Booth(BOOTHACT_OPEN, 31, 0, 0, 9001)) &&
               g_objHero.GetBooth().IsOpen();
    }
};

// A request from a player in view reaches the box with the player's name;
// the start opens the trade with that partner; one out of view is refused.
TEST_F(HandleTrade, TradeRequestsAndStartsNeedThePlayerInView) {
    ASSERT_TRUE(Handled(_MSG_TRADE, Trade(1, kPartner)));
    EXPECT_EQ(g_objHero.GetTrade().GetRequester(), 0u) << "not in view";
    EXPECT_EQ(CountCommand(Commands(), 1014), 0);
    AddRole(kPartner, 11, 3, 3, "Mira");
    ASSERT_TRUE(Handled(_MSG_TRADE, Trade(1, kPartner)));
    EXPECT_STREQ(g_objHero.GetTradeRequesterName(), "Mira");
    auto cmds = Commands();
    EXPECT_EQ(CountCommand(cmds, 1014), 1);
    EXPECT_EQ(CountCommand(cmds, 1003), 1) << "every answer refreshes the bag";
    g_objHero.AcceptTradeRequest();
    g_objHero.RefuseTradeRequest();
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].size, 24);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(16), 1);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), kPartner);
    EXPECT_EQ(sent[1].Get<std::uint16_t>(16), 17);
    EXPECT_EQ(sent[1].Get<std::uint32_t>(8), kPartner);

    // A start for a player out of view is called off (the cancel names the
    // hero); the partner in view starts the trade.
    ASSERT_TRUE(Handled(_MSG_TRADE, Trade(3, kPartner + 1)));
    EXPECT_FALSE(g_objHero.IsTrading());
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(16), 2);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), kHeroId);
    Commands();
    ASSERT_TRUE(Handled(_MSG_TRADE, Trade(3, kPartner)));
    EXPECT_TRUE(g_objHero.IsTrading());
    EXPECT_EQ(g_objHero.GetTradePartnerId(), kPartner);
    EXPECT_STREQ(g_objHero.GetTradePartnerName(), "Mira");
    EXPECT_EQ(CountCommand(Commands(), 1005), 1);
    // The server's own amount answers overwrite the own amounts.
    ASSERT_TRUE(Handled(_MSG_TRADE, Trade(9, 5, 1)));
    EXPECT_EQ(g_objHero.GetTrade().GetOwnMoney(), (1ull << 32) + 5);
    g_objHero.GetTrade().SetOwnEmoney(1ull << 33);
    ASSERT_TRUE(Handled(_MSG_TRADE, Trade(14, 6)));
    EXPECT_EQ(g_objHero.GetTrade().GetOwnEmoney(), 6u) << "the high word is cleared";
    g_objHero.GetTrade().Clear();
}

// Answers out of order are refused with a log line and change nothing: a
// trade's end, amounts, agreement or goods handed back with no trade open,
// and a request or start that names the hero itself.
TEST_F(HandleTrade, OutOfOrderTradeRecordsAreRefused) {
    AddRole(kPartner, 11, 3, 3, "Mira");
    g_objHero.SetMoney(100);
    g_objHero.SetEmoney(7);
    struct Case {
        int nAction;
        std::uint32_t dwValue;
        const char* why;
    };
    const Case cases[] = {
        {8, 70, "no trade is open"},       {13, 3, "no trade is open"},
        {9, 5, "no trade is open"},        {14, 6, "no trade is open"},
        {10, 0, "no trade is open"},       {11, 5001, "no trade is open"},
        {4, 0, "no trade is open"},        {5, 0, "no trade is open"},
        {1, kHeroId, "it names the hero"}, {3, kHeroId, "it names the hero"},
    };
    Commands();
    Sent();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nAction);
        ASSERT_TRUE(Handled(_MSG_TRADE, Trade(c.nAction, c.dwValue)));
        EXPECT_FALSE(g_objHero.IsTrading());
        EXPECT_EQ(g_objHero.GetTrade().GetRequester(), 0u);
        EXPECT_EQ(g_objHero.GetOtherTradeMoney(), 0u);
        EXPECT_EQ(g_objHero.GetOtherTradeEmoney(), 0u);
        EXPECT_FALSE(g_objHero.GetTrade().IsPartnerAgreed());
        EXPECT_EQ(g_objHero.GetMoney(), 100u);
        EXPECT_EQ(g_objHero.GetEmoney(), 7u);
        const std::string line = "CMsgTrade: action " + std::to_string(c.nAction) + " (value " +
                                 std::to_string(c.dwValue) + ") refused: " + c.why;
        EXPECT_EQ(LogLinesWith(line).size(), 1u);
        const auto cmds = Commands();
        for (int nCmd : {1003, 1005, 1006, 1014})
            EXPECT_EQ(CountCommand(cmds, nCmd), 0) << nCmd;
        EXPECT_TRUE(Sent().empty()) << "nothing goes back to the server";
    }
    // In order, the same records work: the trade opens and ends.
    ASSERT_TRUE(Handled(_MSG_TRADE, Trade(3, kPartner)));
    EXPECT_TRUE(g_objHero.IsTrading());
    ASSERT_TRUE(Handled(_MSG_TRADE, Trade(8, 70)));
    EXPECT_EQ(g_objHero.GetOtherTradeMoney(), 70u);
    ASSERT_TRUE(Handled(_MSG_TRADE, Trade(4, 0)));
    EXPECT_FALSE(g_objHero.IsTrading());
    EXPECT_EQ(g_objHero.GetMoney(), 170u);
    g_objHero.SetMoney(0);
    g_objHero.SetEmoney(0);
}

// Offers leave the bag, the Phantling list or the purse at once and come
// back when the trade is called off; a second start returns the first
// trade's goods before the new one opens.
TEST_F(HandleTrade, OffersLeaveTheHeroAndComeBackOnCancel) {
    RoleDataExQuery()->SetRecord(ROLETABLE_PHANTLING_TYPE, 5051,
                                 CRoleRecord().PutU32(PhantlingTypeLayout::FLAGS, 1));
    AddRole(kPartner, 11, 3, 3, "Mira");
    ASSERT_TRUE(Handled(_MSG_TRADE, Trade(3, kPartner)));
    g_objHero.AddBagItem(Item(5001, 410011, "Axe"));
    auto pLocked = Item(5002, 410011, "Seal");
    pLocked->m_ucRestrict = 4;
    g_objHero.AddBagItem(std::move(pLocked));
    OwnPhantling(7801, "Pip");
    OwnPhantling(7802, "Marked");
    g_objHero.GetPhantling(7802)->m_bMarked = 1;
    OwnPhantling(7803, "Wild");
    g_objHero.GetPhantling(7803)->m_idType = 5051;
    g_objHero.SetMoney(1000);
    g_objHero.SetEmoney(50);
    Sent();
    Commands();
    testsupport::PlaceholderTexts({250058u, 160448u});

    g_objHero.AddTradeItem(5002); // restricted: quietly never offered
    g_objHero.AddTradeItem(5001);
    g_objHero.AddTradePhantling(7802);
    ASSERT_NE(g_objChatMsgList.GetLast(), nullptr);
    EXPECT_EQ(g_objChatMsgList.GetLast()->text, "text 250058");
    EXPECT_EQ(g_objChatMsgList.GetLast()->channel, 2005);
    g_objHero.AddTradePhantling(7803);
    EXPECT_EQ(g_objChatMsgList.GetLast()->text, "text 160448");
    EXPECT_EQ(g_objChatMsgList.GetLast()->channel, 2017);
    g_objHero.SetTradePhantlingId(7801);
    g_objHero.AddTradePhantlingById();
    // All the purse is accepted, one more refused without a word, and an
    // amount the 32-bit request could not carry never goes out.
    g_objHero.AddTradeMoney(1001);
    g_objHero.AddTradeMoney(1000);
    g_objHero.SetMoney(0x100000000ull);
    g_objHero.AddTradeMoney(0x100000000ll);
    g_objHero.AddTradeEmoney(20);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 4u);
    const std::pair<int, std::uint32_t> want[] = {{6, 5001}, {16, 7801}, {7, 1000}, {12, 20}};
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].Get<std::uint16_t>(16), want[i].first) << i;
        EXPECT_EQ(sent[i].Get<std::uint32_t>(8), want[i].second) << i;
    }
    EXPECT_EQ(g_objHero.FindBagItem(5001), nullptr);
    EXPECT_EQ(g_objHero.GetPhantling(7801), nullptr);
    EXPECT_EQ(g_objHero.GetMyTradeAmount(), 2);
    EXPECT_EQ(g_objHero.GetMoney(), 0x100000000ull);
    EXPECT_EQ(g_objHero.GetTrade().GetOwnMoney(), 1000u);
    EXPECT_EQ(g_objHero.GetEmoney(), 30u);
    auto cmds = Commands();
    EXPECT_EQ(CountCommand(cmds, 1251), 1);
    EXPECT_EQ(CountCommand(cmds, 1012), 2);
    EXPECT_EQ(CountCommand(cmds, 1009), 2) << "the two accepted amounts";

    // The partner's item waits on its side; a second start calls the first
    // trade off: the own goods and amounts come back, the partner's go.
    g_objHero.OnOtherTradeItem(Item(9001, 410012, "Gift"));
    EXPECT_EQ(g_objHero.GetOtherTradeAmount(), 1);
    ASSERT_TRUE(Handled(_MSG_TRADE, Trade(3, kPartner)));
    EXPECT_TRUE(g_objHero.IsTrading());
    EXPECT_EQ(g_objHero.GetMyTradeAmount(), 0);
    EXPECT_EQ(g_objHero.GetOtherTradeAmount(), 0);
    EXPECT_NE(g_objHero.FindBagItem(5001), nullptr);
    EXPECT_EQ(g_objHero.FindBagItem(9001), nullptr);
    EXPECT_NE(g_objHero.GetPhantling(7801), nullptr);
    EXPECT_EQ(g_objHero.GetMoney(), 0x100000000ull + 1000);
    EXPECT_EQ(g_objHero.GetEmoney(), 50u);
    cmds = Commands();
    EXPECT_EQ(CountCommand(cmds, 1250), 1) << "the Phantling came back";

    // The server hands an offered item back; the cancel answer ends it.
    g_objHero.AddTradeItem(5001);
    ASSERT_TRUE(Handled(_MSG_TRADE, Trade(11, 5001)));
    EXPECT_NE(g_objHero.FindBagItem(5001), nullptr);
    EXPECT_EQ(g_objHero.GetMyTradeAmount(), 0);
    ASSERT_TRUE(Handled(_MSG_TRADE, Trade(5, 0)));
    EXPECT_FALSE(g_objHero.IsTrading());
    EXPECT_EQ(CountCommand(Commands(), 1007), 1);
    RoleDataExQuery()->ClearTable(ROLETABLE_PHANTLING_TYPE);
    g_objHero.ClearItems();
    g_objHero.SetMoney(0);
    g_objHero.SetEmoney(0);
    GameDataSetQuery()->Clear();
}

// A completed trade: the own goods are gone, the partner's items and
// amounts come to the hero, its Phantlings wait for the server's records.
TEST_F(HandleTrade, ACompletedTradeGivesThePartnersGoods) {
    AddRole(kPartner, 11, 3, 3, "Mira");
    ASSERT_TRUE(Handled(_MSG_TRADE, Trade(3, kPartner)));
    g_objHero.AddBagItem(Item(5001, 410011, "Axe"));
    g_objHero.SetMoney(100);
    g_objHero.AddTradeItem(5001);
    g_objHero.AddTradeMoney(40);
    g_objHero.OnOtherTradeItem(Item(9001, 410012, "Gift"));
    auto pPet = std::make_unique<CPhantling>();
    pPet->m_id = 9101;
    g_objHero.OnOtherTradePhantling(std::move(pPet));
    ASSERT_TRUE(Handled(_MSG_TRADE, Trade(8, 70)));
    ASSERT_TRUE(Handled(_MSG_TRADE, Trade(13, 3)));
    EXPECT_EQ(g_objHero.GetOtherTradeMoney(), 70u);
    EXPECT_EQ(g_objHero.GetOtherTradeEmoney(), 3u);
    g_objHero.AgreeTrade();
    ASSERT_TRUE(Handled(_MSG_TRADE, Trade(10, 0)));
    EXPECT_TRUE(g_objHero.GetTrade().IsOwnAgreed());
    EXPECT_TRUE(g_objHero.GetTrade().IsPartnerAgreed());
    Commands();
    ASSERT_TRUE(Handled(_MSG_TRADE, Trade(4, 0)));
    EXPECT_FALSE(g_objHero.IsTrading());
    EXPECT_EQ(g_objHero.FindBagItem(5001), nullptr);
    EXPECT_NE(g_objHero.FindBagItem(9001), nullptr);
    EXPECT_EQ(g_objHero.GetPhantling(9101), nullptr);
    EXPECT_EQ(g_objHero.GetMoney(), 130u);
    EXPECT_EQ(g_objHero.GetEmoney(), 3u);
    EXPECT_EQ(g_objHero.GetOtherTradeAmount(), 0);
    EXPECT_EQ(CountCommand(Commands(), 1006), 1);
    g_objHero.ClearItems();
    g_objHero.SetMoney(0);
    g_objHero.SetEmoney(0);
}

TEST_F(HandleTrade, ABoothRemovalForAViewOfAnotherBoothChangesNothing) {
    CBoothView& view = g_objHero.GetBoothView(0);
    view.Open(900, 0);
    view.SetKey(77);
    view.AddItem(Item(31, 410010, "Blade"));
    // Another booth id with the same entry: the view keeps it.
    ASSERT_TRUE(Handled(_MSG_BOOTH, Booth(BOOTHACT_REMOVED, 901, 31, BOOTHKIND_ITEM, 77)));
    EXPECT_NE(view.Find(31, 0), nullptr);
    // The same booth with another key: kept too.
    ASSERT_TRUE(Handled(_MSG_BOOTH, Booth(BOOTHACT_REMOVED, 900, 31, BOOTHKIND_ITEM, 78)));
    EXPECT_NE(view.Find(31, 0), nullptr);
    ASSERT_TRUE(Handled(_MSG_BOOTH, Booth(BOOTHACT_REMOVED, 900, 31, BOOTHKIND_ITEM, 77)));
    EXPECT_EQ(view.Find(31, 0), nullptr);
}

// Each view takes the records of its own booth: the ordinary view by booth
// id and number, the long-term view by number.
TEST_F(HandleTrade, BoothViewsTakeTheirOwnRecords) {
    GameDataSetQuery()->SetStr(100124, " booth");
    GameDataSetQuery()->SetStr(250186, "bought for %I64u: %s");
    GameDataSetQuery()->SetStr(250188, "bought for %I64u emoney: %s");
    CBoothView& view = g_objHero.GetBoothView(0);
    CBoothView& longView = g_objHero.GetBoothView(1);
    AddRole(900, 14, 3, 3, "Ann");
    view.Open(900, 0);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes.size(), 47u);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), BOOTHACT_VIEW);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 900u);
    EXPECT_STREQ(view.GetTitle(), "Ann booth");
    // A role out of view is not asked, and a numbered booth never.
    longView.Open(901, 0);
    longView.Open(900, 5);
    EXPECT_TRUE(Sent().empty());
    EXPECT_STREQ(longView.GetTitle(), "");

    // A second record of one item replaces the first, at the end, unpriced.
    view.AddItem(Item(31, 410011, "Axe"));
    view.AddItem(Item(32, 410012, "Bow"));
    ASSERT_TRUE(Handled(_MSG_BOOTH, PricedBooth(BOOTHACT_VIEW, 900, 31, 2, 0, 70)));
    EXPECT_EQ(view.GetEntry(0)->price, 70u);
    view.AddItem(Item(31, 410011, "Axe"));
    ASSERT_EQ(view.GetEntryAmount(), 2);
    EXPECT_EQ(view.GetEntry(1)->GetId(), 31u);
    EXPECT_EQ(view.GetEntry(1)->price, 0u);

    // The long-term answer opens the long-term view by number, named by the
    // record; the ordinary view keeps its booth.
    peer::Bytes opened = Booth(BOOTHACT_OPENED, 950, 0, 0, 44);
    opened[32] = 1;
    opened.resize(41);
    opened[40] = 1; // one string of three bytes
    opened.push_back(3);
    for (char c : std::string("Bob"))
        opened.push_back(static_cast<std::uint8_t>(c));
    Commands();
    ASSERT_TRUE(Handled(_MSG_BOOTH, opened));
    EXPECT_EQ(longView.GetId(), 950u);
    EXPECT_EQ(longView.GetKey(), 44u);
    EXPECT_TRUE(longView.IsLongTerm());
    EXPECT_STREQ(longView.GetTitle(), "Bob booth");
    EXPECT_EQ(view.GetId(), 900u);
    EXPECT_EQ(CountCommand(Commands(), 1062), 2) << "the clear and the answer";
    longView.AddItem(Item(31, 410011, "Axe"));

    // Prices and sales reach the view whose booth they name, each its own.
    ASSERT_TRUE(Handled(_MSG_BOOTH, PricedBooth(BOOTHACT_VIEW, 900, 31, 3, 0, 5ull << 32)));
    ASSERT_TRUE(Handled(_MSG_BOOTH, PricedBooth(BOOTHACT_VIEW, 901, 32, 2, 0, 9)));
    ASSERT_TRUE(Handled(_MSG_BOOTH, PricedBooth(BOOTHACT_VIEW, 950, 31, 2, 44, 12)));
    EXPECT_EQ(view.GetEntry(1)->price2, 5ull << 32);
    EXPECT_EQ(view.GetEntry(0)->price, 0u) << "another booth's price";
    EXPECT_EQ(longView.GetEntry(0)->price, 12u);
    EXPECT_EQ(longView.GetEntry(0)->price2, 0u);

    peer::Bytes sold = PricedBooth(BOOTHACT_SOLD, 900, 31, 3, 0, 5ull << 32);
    peer::Put<std::uint32_t>(sold, 28, kHeroId);
    ASSERT_TRUE(Handled(_MSG_BOOTH, sold));
    ASSERT_EQ(view.GetEntryAmount(), 1);
    EXPECT_EQ(view.GetEntry(0)->GetId(), 32u);
    ASSERT_NE(g_objChatMsgList.GetLast(), nullptr);
    EXPECT_EQ(g_objChatMsgList.GetLast()->text, "bought for 21474836480 emoney: Axe");
    EXPECT_EQ(longView.GetEntryAmount(), 1) << "the long-term booth's own item stays";

    // The booth closes: the ordinary view empties and its windows hide.
    Commands();
    ASSERT_TRUE(Handled(_MSG_BOOTH, Booth(BOOTHACT_CLOSED, 900, 0, 0, 0)));
    EXPECT_EQ(view.GetId(), 0u);
    EXPECT_EQ(view.GetEntryAmount(), 0);
    EXPECT_EQ(CountCommand(Commands(), 1755), 1);
    EXPECT_EQ(longView.GetEntryAmount(), 1);
    GameDataSetQuery()->Clear();
}

// A purchase is refused, with its text on the hint line, by the first check
// that fails: a full bag (items only), a missing good, then the purse of the
// price's currency, compared in 64 bits.
TEST_F(HandleTrade, BoothBuyingChecksBagGoodAndPurseInOrder) {
    testsupport::PlaceholderTexts({250103u, 100044u, 100075u, 100076u});
    CBoothView& view = g_objHero.GetBoothView(0);
    view.Open(900, 7);
    view.SetLongTerm(true);
    view.AddItem(Item(31, 410011, "Axe"));
    view.AddItem(Item(32, 410011, "Bow"));
    auto pPet = std::make_unique<CPhantling>();
    pPet->m_id = 41;
    view.AddPhantling(std::move(pPet));
    view.SetItemPrice(31, 100, 0, false);
    view.SetItemPrice(32, 5, 1, true);
    view.SetPhantlingPrice(41, 50, 0, false);
    Sent();
    struct Case {
        const char* what;
        bool bFullBag;
        std::uint64_t money, emoney;
        bool bPhantling;
        std::uint32_t id;
        int nKind;
        std::uint32_t idRefusal; // 0: the request goes out
    };
    const Case cases[] = {
        {"full bag before all", true, 0, 0, false, 99, 2, 250103},
        {"missing good", false, 0, 0, false, 99, 2, 100044},
        {"money short", false, 99, 1ull << 40, false, 31, 2, 100075},
        {"emoney short in the high word", false, 0, (1ull << 32) + 4, false, 32, 3, 100076},
        {"money enough", false, 100, 0, false, 31, 2, 0},
        {"emoney enough", false, 0, (1ull << 32) + 5, false, 32, 3, 0},
        {"a Phantling is not stopped by the bag", true, 50, 0, true, 41, 5, 0},
        {"a Phantling in money", false, 49, 0, true, 41, 5, 100075},
        {"a Phantling missing", false, 50, 0, true, 42, 5, 100044},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_objHero.ClearItems();
        if (c.bFullBag)
            for (std::uint32_t id = 6000; g_objHero.GetItemAmount() < 40; ++id)
                g_objHero.AddBagItem(Item(id, 410011, "Filler"));
        g_objHero.SetMoney(c.money);
        g_objHero.SetEmoney(c.emoney);
        g_objChatMsgList.Clear();
        if (c.bPhantling)
            view.BuyPhantling(c.id, c.nKind, 77, 0);
        else
            view.BuyItem(c.id, c.nKind, 77, 0);
        const auto sent = Sent();
        if (c.idRefusal != 0) {
            EXPECT_TRUE(sent.empty());
            ASSERT_NE(g_objChatMsgList.GetLast(), nullptr);
            EXPECT_EQ(g_objChatMsgList.GetLast()->text, "text " + std::to_string(c.idRefusal));
            EXPECT_EQ(g_objChatMsgList.GetLast()->channel, 2017);
            continue;
        }
        EXPECT_EQ(g_objChatMsgList.GetLast(), nullptr);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].Get<std::uint8_t>(4), BOOTHACT_SOLD);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 900u);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(12), c.id);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(16), static_cast<std::uint32_t>(c.nKind));
        EXPECT_EQ(sent[0].Get<std::uint64_t>(24), 77u);
        EXPECT_EQ(sent[0].Get<std::uint8_t>(36), 1) << "the long-term flag";
        EXPECT_EQ(sent[0].Get<std::uint32_t>(40), 7u);
    }
    g_objHero.ClearItems();
    g_objHero.SetMoney(0);
    g_objHero.SetEmoney(0);
    GameDataSetQuery()->Clear();
}

TEST_F(HandleTrade, OwnBoothGoodsLeaveTheHeroAndComeBackOnClose) {
    CBooth& booth = g_objHero.GetBooth();
    g_objHero.AddBagItem(Item(5001, 410011, "Axe"));
    std::unique_ptr<CItem> pLocked = Item(5002, 410012, "Seal");
    pLocked->m_ucRestrict = 4;
    g_objHero.AddBagItem(std::move(pLocked));
    OwnPhantling(7801, "Pip");

    booth.Open(31, 0, 1);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), BOOTHACT_OPEN);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 31u);
    EXPECT_FALSE(booth.IsOpen());
    // The booth role went out of view before the answer: the booth stays
    // closed and its windows are told.
    Commands();
    ASSERT_TRUE(Handled(_MSG_BOOTH, Booth(BOOTHACT_OPEN, 31, 0, 0, 9001)));
    EXPECT_FALSE(booth.IsOpen());
    EXPECT_EQ(CountCommand(Commands(), 1127), 1);

    AddRole(31, 0, 3, 3, "Stall");
    booth.Open(31, 0, 1);
    Sent();
    ASSERT_TRUE(Handled(_MSG_BOOTH, Booth(BOOTHACT_OPEN, 31, 0, 0, 9001)));
    ASSERT_TRUE(booth.IsOpen());
    EXPECT_EQ(CountCommand(Commands(), 1127), 0);
    // Only on a booth map.
    {
        const std::string desert = (testsupport::DataDir() / "maps" / "desert.DMap").string();
        ASSERT_TRUE(QueryDefaultGamemap()->LoadDataMap(desert.c_str()));
        EXPECT_FALSE(booth.IsOpen());
        const std::string small = (testsupport::DataDir() / "maps" / "small.DMap").string();
        ASSERT_TRUE(QueryDefaultGamemap()->LoadDataMap(small.c_str()));
        EXPECT_TRUE(booth.IsOpen());
    }
    EXPECT_EQ(booth.GetKey(), 9001u);

    // A restricted item is never offered; the others go out as 47-byte
    // requests with the kind at 16 and the price words at 24/28.
    booth.AddItem(5002, 10, 0, 1, 0);
    EXPECT_TRUE(Sent().empty());
    booth.AddItem(5001, 5, 1, 1, 0);
    booth.AddPhantling(7801, 20, 0, 1, 1);
    sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].bytes.size(), 47u);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), BOOTHACT_ADDED);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(12), 5001u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(16), 2u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(24), 5u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(28), 1u);
    EXPECT_EQ(sent[1].Get<std::uint32_t>(16), 6u);
    EXPECT_EQ(booth.GetEntryAmount(), 0) << "nothing goes up before the answers";

    // The answers move the goods from the hero to the booth.
    ASSERT_TRUE(Handled(_MSG_BOOTH, PricedBooth(BOOTHACT_ADDED, 31, 5001, 2, 9001, 5ull << 32)));
    ASSERT_TRUE(Handled(_MSG_BOOTH, PricedBooth(BOOTHACT_ADDED, 31, 7801, 6, 9001, 20)));
    ASSERT_EQ(booth.GetEntryAmount(), 2);
    EXPECT_EQ(g_objHero.FindBagItem(5001), nullptr);
    EXPECT_EQ(g_objHero.GetPhantling(7801), nullptr);
    EXPECT_STREQ(booth.GetEntryName(0), "Axe");
    EXPECT_EQ(booth.GetEntry(0)->price, 5ull << 32);
    EXPECT_EQ(booth.GetEntry(1)->price2, 20u);
    EXPECT_EQ(booth.GetEntry(-1), nullptr);
    EXPECT_EQ(booth.GetEntry(2), nullptr);
    EXPECT_EQ(booth.GetEntryColor(0), 0x5e87cau);
    EXPECT_EQ(booth.GetEntryColor(1), 0xffffffu);
    Commands();

    // Close hands every good back, and the close request names no booth.
    booth.Close();
    EXPECT_EQ(booth.GetEntryAmount(), 0);
    EXPECT_NE(g_objHero.FindBagItem(5001), nullptr);
    EXPECT_NE(g_objHero.GetPhantling(7801), nullptr);
    const auto cmds = Commands();
    EXPECT_NE(std::find(cmds.begin(), cmds.end(), std::pair<int, int>{1250, 7801}), cmds.end());
    EXPECT_NE(std::find(cmds.begin(), cmds.end(), std::pair<int, int>{1063, 9001}), cmds.end());
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), BOOTHACT_CLOSED);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 0u);
    EXPECT_FALSE(booth.IsOpen());
}

// A good handed back while the bag is full or already holds its id still
// has exactly one owner.
TEST_F(HandleTrade, OwnBoothHandBackKeepsOneOwner) {
    CBooth& booth = g_objHero.GetBooth();
    ASSERT_TRUE(OpenOwnBooth());
    g_objHero.AddBagItem(Item(5001, 410011, "Axe"));
    g_objHero.AddBagItem(Item(5003, 410011, "Bow"));
    ASSERT_TRUE(Handled(_MSG_BOOTH, PricedBooth(BOOTHACT_ADDED, 31, 5001, 2, 9001, 9)));
    ASSERT_TRUE(Handled(_MSG_BOOTH, PricedBooth(BOOTHACT_ADDED, 31, 5003, 2, 9001, 9)));
    ASSERT_EQ(booth.GetEntryAmount(), 2);
    // The server's record of 5003 arrives while it is up; then the bag fills.
    g_objHero.AddBagItem(Item(5003, 410011, "Bow"));
    for (std::uint32_t id = 6000; g_objHero.GetItemAmount() < CHero::BAG_ITEM_LIMIT; ++id)
        g_objHero.AddBagItem(Item(id, 410011, "Filler"));

    ASSERT_TRUE(Handled(_MSG_BOOTH, Booth(BOOTHACT_REMOVED, 31, 5001, 2, 9001)));
    EXPECT_EQ(booth.GetEntryAmount(), 1);
    EXPECT_EQ(g_objHero.FindBagItem(5001), nullptr);
    EXPECT_NE(g_objHero.FindItem2(5001), nullptr);
    booth.Close();
    int nHeld = 0;
    for (int i = 0; i < g_objHero.GetItemAmount(); ++i)
        nHeld += g_objHero.GetItemByIndex(i)->GetID() == 5003 ? 1 : 0;
    EXPECT_EQ(nHeld, 1);
    EXPECT_EQ(g_objHero.FindItem2(5003), nullptr);
    g_objHero.ClearItems();
    g_objHero.ClearBag2();
}

TEST_F(HandleTrade, OwnBoothSalesAreRecordedToldAndTotalled) {
    CBooth& booth = g_objHero.GetBooth();
    GameDataSetQuery()->SetStr(250185, "%s sold for %I64u");
    GameDataSetQuery()->SetStr(250187, "%s sold for %I64u emoney");
    ASSERT_TRUE(OpenOwnBooth());
    g_objHero.AddBagItem(Item(5001, 410013, "Axe"));
    g_objHero.AddBagItem(Item(5002, 410011, "Bow"));
    OwnPhantling(7801, "Pip");
    ASSERT_TRUE(Handled(_MSG_BOOTH, PricedBooth(BOOTHACT_ADDED, 31, 5001, 3, 9001, 70)));
    ASSERT_TRUE(Handled(_MSG_BOOTH, PricedBooth(BOOTHACT_ADDED, 31, 5002, 2, 9001, 5ull << 32)));
    ASSERT_TRUE(Handled(_MSG_BOOTH, PricedBooth(BOOTHACT_ADDED, 31, 7801, 5, 9001, 8)));
    g_objChatMsgList.Clear();

    // A sale at another booth touches nothing of the own.
    ASSERT_TRUE(Handled(_MSG_BOOTH, PricedBooth(BOOTHACT_SOLD, 32, 5001, 3, 9001, 70)));
    EXPECT_EQ(booth.GetEntryAmount(), 3);
    ASSERT_TRUE(Handled(_MSG_BOOTH, PricedBooth(BOOTHACT_SOLD, 31, 5001, 3, 9001, 70)));
    ASSERT_TRUE(Handled(_MSG_BOOTH, PricedBooth(BOOTHACT_SOLD, 31, 5002, 2, 9001, 5ull << 32)));
    ASSERT_TRUE(Handled(_MSG_BOOTH, PricedBooth(BOOTHACT_SOLD, 31, 7801, 5, 9001, 8)));
    EXPECT_EQ(booth.GetEntryAmount(), 0);
    EXPECT_EQ(g_objHero.FindBagItem(5001), nullptr);
    EXPECT_EQ(g_objHero.GetPhantling(7801), nullptr);
    ASSERT_EQ(g_objChatMsgList.GetAmount(), 3u);
    EXPECT_EQ(g_objChatMsgList.GetLine(0)->text, "Axe sold for 70 emoney");
    EXPECT_EQ(g_objChatMsgList.GetLine(1)->text, "Bow sold for 21474836480");
    EXPECT_EQ(g_objChatMsgList.GetLine(2)->text, "Pip sold for 8");
    EXPECT_EQ(g_objChatMsgList.GetLine(0)->channel, 2005);
    EXPECT_EQ(g_objChatMsgList.GetLine(0)->colour, 0xff0000u);

    ASSERT_EQ(booth.GetSaleRecordAmount(), 3);
    EXPECT_EQ(booth.GetSaleTotal(false), 70u);
    EXPECT_EQ(booth.GetSaleTotal(true), (5ull << 32) + 8);
    EXPECT_STREQ(booth.GetSaleRecord(2)->szName, "Pip");
    EXPECT_EQ(booth.GetSaleRecord(2)->bItem, 0u);

    // Colours by the item type's last digit; a Phantling is white.
    struct Colour {
        std::uint32_t idType;
        std::uint32_t colour;
    } colours[] = {{410011, 0x5e87ca}, {410012, 0x00ff00}, {410013, 0xe804fd},
                   {410014, 0xebe57f}, {410015, 0xac4a38}, {410010, 0xac4a38}};
    booth.ClearSaleRecords();
    for (const Colour& c : colours) {
        const CItem item(1, c.idType);
        ASSERT_NE(booth.AddSaleRecord(&item, 1, 2, 1, 0), nullptr);
        EXPECT_EQ(booth.GetSaleRecordColor(booth.GetSaleRecordAmount() - 1), c.colour) << c.idType;
    }
    EXPECT_EQ(booth.AddSaleRecord(nullptr, 1, 2, 1, 0), nullptr);
    EXPECT_EQ(booth.GetSaleRecordColor(-1), 0xac4a38u);
}

TEST_F(HandleTrade, OwnBoothTimerCountsDownFromTheServersHours) {
    plat::clock::SetManual(true);
    plat::clock::Set(1000);
    ASSERT_TRUE(Handled(_MSG_BOOTH, [] {
        peer::Bytes p = Booth(BOOTHACT_TIMER, 31, 0, 0, 9001);
        peer::Put<std::uint32_t>(p, 28, 2);
        return p;
    }()));
    CBooth& booth = g_objHero.GetBooth();
    EXPECT_TRUE(booth.HasTimer());
    EXPECT_EQ(booth.GetRemainingMinutes(), 120);
    plat::clock::Advance(121 * 60000);
    EXPECT_EQ(booth.GetRemainingMinutes(), -1);
    plat::clock::Reset();
}

} // namespace
