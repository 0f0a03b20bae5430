// The command rows of trading: the NPC shop, the trade between players and its request, stalls,
// both auctions, the coat trade-in and the exchange.
#include "CommandRowFixtures.h"
#include "peer/PeerConnect.h"

#include <gtest/gtest.h>

namespace {

using namespace testshell;

// Refresh rows are checked by the rise in a window's refresh count, so the test doesn't care how
// often a window refreshed before. The later steps build on each other: 434 and then 416 are left
// open, and row 1726 hides 416 again before row 1702 is measured.
TEST_F(BattleStageRows, RefreshRowsAndTheAuctionPages) {
    struct PageRefreshCase {
        std::uint32_t nCmd;
        unsigned nDialogId;
    };
    for (const PageRefreshCase& c :
         {PageRefreshCase{1700, 417}, PageRefreshCase{1701, 419}, PageRefreshCase{1703, 416},
          PageRefreshCase{1704, 419}, PageRefreshCase{1715, 429}, PageRefreshCase{1735, 443},
          PageRefreshCase{1767, 459}}) {
        // The count is read anew for each row. 419 stands twice in the table (1701 and 1704), so a
        // fixed expected total would depend on the order of the rows.
        const unsigned nBefore = Window(c.nDialogId).GetRefreshCount();
        m_pDlg->DispatchCommand(c.nCmd, 0);
        EXPECT_EQ(Window(c.nDialogId).GetRefreshCount(), nBefore + 1) << c.nCmd;
    }
    // The pending items refresh only while shown.
    m_pDlg->DispatchCommand(1705, 0);
    EXPECT_EQ(Window(434).GetRefreshCount(), 0u);
    Window(434).ShowDialog(5);
    // Read after the window is shown, so a refresh caused by the showing itself is not counted as
    // the work of row 1705.
    const unsigned nShown = Window(434).GetRefreshCount();
    m_pDlg->DispatchCommand(1705, 0);
    EXPECT_EQ(Window(434).GetRefreshCount(), nShown + 1);

    // 1726: the auction window on its bidding page.
    Window(416).ShowDialog(5);
    // 416 was shown just above, so finding it hidden afterwards proves that the row closes it, not
    // merely that it was never opened.
    m_pDlg->DispatchCommand(1726, 0);
    for (unsigned id : {541u, 455u, 415u, 414u})
        EXPECT_TRUE(Window(id).IsWindowVisible()) << id;
    for (unsigned id : {416u, 417u})
        EXPECT_FALSE(Window(id).IsWindowVisible()) << id;
    // 1702 refreshes the bidding and queue pages (each refreshed once more
    // as it showed).
    const unsigned nBid = Window(414).GetRefreshCount();
    // Both counts are taken after 1726 has switched pages, which leaves exactly one refresh each
    // for 1702. The queue page 416 is hidden by now and must refresh all the same, unlike 434
    // under row 1705.
    const unsigned nQueue = Window(416).GetRefreshCount();
    m_pDlg->DispatchCommand(1702, 0);
    EXPECT_EQ(Window(414).GetRefreshCount(), nBid + 1);
    EXPECT_EQ(Window(416).GetRefreshCount(), nQueue + 1);
}

TEST_F(BattleStageRows, TheListPageAsksForItsListOnlyWhileShown) {
    peer::GamePeer auctionPeer;
    // The helper makes its own fatal assertions, and those return from the helper alone. The
    // wrapper ends this test too if the connection could not be made.
    ASSERT_NO_FATAL_FAILURE(peer::ConnectNetwork(auctionPeer));
    Window(417).ShowDialog(0);
    m_pDlg->DispatchCommand(1702, 0);
    Window(417).ShowDialog(5);
    m_pDlg->DispatchCommand(1702, 0);
    // The network is pumped once before the peer's records are read, so that both requests can
    // arrive in a single read.
    g_objNetwork.ProcessNetMsg();
    // One as the page showed, one for 1702; none while it was hidden.
    const std::vector<peer::Record> sent = auctionPeer.ReadSentRecords();
    // A fatal check on the number: three records would mean the hidden page asked as well, one
    // that either the showing or the row stayed silent.
    ASSERT_EQ(sent.size(), 2u);
    for (const peer::Record& rec : sent) {
        EXPECT_EQ(rec.type, 1168);
        EXPECT_EQ(rec.size, 31);
        EXPECT_EQ(rec.Get<std::uint8_t>(4), 1);
        for (std::size_t at : {8u, 16u, 20u})
            EXPECT_EQ(rec.Get<std::uint32_t>(at), 0u) << at;
    }
    // The network object is global while auctionPeer is local, so the connection is torn down
    // before the peer goes out of scope.
    g_objNetwork.Destroy();
}

// Follows one auction through the countdown, a new bid and the end. Sent() hands over the records
// since its last call and empties the list, so each call also marks where the next stretch of
// traffic begins.
TEST_F(FeatureAnswerRows, TheAuctionEndAsksForTheHistoryPageOnTheWire) {
    CDlgAuctionCountdown& countdown = Gi().m_CDlgAuctionCountdown;
    CDlgAuctionCurrent& current = Gi().m_CDlgAuctionCurrent;
    Sent();

    // 7205: the countdown window with 30 seconds; 7204 (a new bid) calls
    // the bid out and stops it.
    m_pDlg->DispatchCommand(7205, 0);
    EXPECT_TRUE(countdown.IsWindowVisible());
    EXPECT_TRUE(countdown.IsCountdownRunning());
    EXPECT_EQ(countdown.GetSeconds(), 30);
    // The countdown window has two timers that take turns: 7205 starts the countdown, and 7204
    // stops it and starts the cry. Neither row sends anything, which the empty list below
    // confirms.
    m_pDlg->DispatchCommand(7204, 0);
    EXPECT_TRUE(countdown.IsCryRunning());
    EXPECT_FALSE(countdown.IsCountdownRunning());
    EXPECT_TRUE(Sent().empty());

    // Both windows up: the page empties, the countdown stops and goes, the
    // history page's index is asked for.
    Show(CDlgAuctionCurrent::IDD, true);
    // Drops whatever showing the page may have sent, so the single record expected below belongs
    // to 7206.
    Sent();
    m_pDlg->DispatchCommand(7206, 0);
    EXPECT_FALSE(current.IsClockRunning());
    EXPECT_FALSE(countdown.IsCryRunning());
    EXPECT_FALSE(countdown.IsWindowVisible());
    std::vector<peer::Record> sent = Sent();
    // Fatal, because the lines below index sent[0].
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].size, 87);
    EXPECT_EQ(sent[0].type, 1175);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 5);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(12), 0);
    EXPECT_EQ(sent[0].Get<std::uint64_t>(24), 0u);

    // Hidden windows are left as they are; the request still goes.
    Show(CDlgAuctionCurrent::IDD, false);
    // Starts the countdown again and then hides its window with the timer still running. If 7206
    // did not look at visibility first, it would stop that timer and the check for a running
    // countdown below would fail.
    m_pDlg->DispatchCommand(7205, 0);
    Show(CDlgAuctionCountdown::IDD, false);
    m_pDlg->DispatchCommand(7206, 0);
    EXPECT_TRUE(countdown.IsCountdownRunning());
    EXPECT_EQ(Sent().size(), 1u);
}

// Three lots are tried on the shown page. Type 0 means no lot: the clock stands and nothing
// refreshes. A lot with 60 seconds refreshes once and runs the clock. A lot with 0 seconds left
// still refreshes once but must stop the clock that the case before it left running.
TEST_F(FeatureAnswerRows, AMoneyChangeEmptiesOrRefillsTheCurrentPage) {
    CDlgAuctionCurrent& current = Gi().m_CDlgAuctionCurrent;
    CNewAuction* pAuction = g_objHero.GetNewAuction();
    ASSERT_NE(pAuction, nullptr);
    Show(CDlgAuctionCurrent::IDD, true);
    struct AnswerItemCase {
        std::uint32_t idType;
        std::uint32_t dwSeconds;
        bool bClock;
        unsigned nRefreshes;
    };
    for (const AnswerItemCase& c :
         {AnswerItemCase{0, 60, false, 0}, AnswerItemCase{1000001, 60, true, 1},
          AnswerItemCase{1000001, 0, false, 1}}) {
        // The auction belongs to the global hero and is reused by each case, so the previous lot
        // is cleared before the next is set.
        pAuction->Reset();
        pAuction->SetLot(c.idType, NEWAUCTION_CURRENCY_MONEY, c.dwSeconds, "");
        const unsigned nBefore = current.GetRefreshCount();
        m_pDlg->DispatchCommand(7208, 0);
        EXPECT_EQ(current.IsClockRunning(), c.bClock) << c.idType << " " << c.dwSeconds;
        EXPECT_EQ(current.GetRefreshCount() - nBefore, c.nRefreshes) << c.idType;
    }
    Show(CDlgAuctionCurrent::IDD, false);
}

// Follows a purchase from the shop's goods through the amount window to the record sent, then the
// purchase confirmed in the message box. The two use different records: the first pays with the
// second currency, the other with money.
TEST_F(ShopTradeRows, APurchaseThroughTheAmountWindowAndTheBoxReachesTheServer) {
    // The first figure is the price in money, the second the price in the currency set by
    // SetEmoney. With 25 of it at 10 a piece, 25 / 10 gives 2; a bag of 40 places holding 37 has
    // room for 3. The smaller figure, 2, becomes the maximum.
    GoodsType(50, 10);
    FillBag(37);
    g_objHero.SetMoney(100);
    g_objHero.SetEmoney(25); // two pieces' worth; the bag has room for three
    OpenShop();
    Sent();

    // Goods of the open shop ask for the amount first.
    m_pDlg->DispatchCommand(15, static_cast<int>(kShopGoods));
    CDlgAmountInput& amount = m_pDlg->m_dlgGameInterface.m_CDlgAmountInput;
    ASSERT_TRUE(amount.IsWindowVisible());
    EXPECT_EQ(amount.GetMaxAmount(), 2u);
    // The limit text names the reason for the maximum: 250179 when the currency is the tighter
    // limit, 250177 when it is the room in the bag.
    EXPECT_EQ(amount.GetLimitText(), 250179u);
    EXPECT_EQ(amount.GetMaxLine(), "at most 2 of Herb");
    EXPECT_EQ(amount.GetAmountText(), "1");

    // Past the maximum nothing is bought and the edit starts over.
    amount.AddToAmount(10);
    // Adding works on the number already in the edit, 1 + 10 = 11, and does not stop at the
    // maximum of 2. The limit is applied at OK.
    EXPECT_EQ(amount.GetAmountText(), "11");
    amount.OnOk();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(amount.GetAmountText(), "1");
    EXPECT_TRUE(amount.IsWindowVisible());
    // Nothing, a minus sign or a number that wraps past 32 bits buys nothing.
    for (const char* typed : {"0", "", "-1", "4294967297", "x2"}) {
        // 4294967297 is 2^32 + 1. Cut down to 32 bits it would read as 1, a valid amount, so it
        // must be refused before any narrowing. Each refusal puts the edit back to 1, so every
        // text starts from the same state.
        SCOPED_TRACE(typed);
        amount.SetAmountText(typed);
        amount.OnOk();
        EXPECT_TRUE(Sent().empty());
        EXPECT_EQ(amount.GetAmountText(), "1");
    }
    // A leading blank is accepted, unlike the leading letter in "x2": the text reads as 2, and
    // adding 5 gives 7.
    amount.SetAmountText(" 2");
    amount.AddToAmount(5);
    EXPECT_EQ(amount.GetAmountText(), "7");

    // Replaces the 7 with the maximum of 2, which is the amount expected at offset 16 of the
    // record.
    amount.SetMaxAmount();
    amount.OnOk();
    std::vector<peer::Record> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, kShopTypeItem);
    EXPECT_EQ(sent[0].size, 32);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(4), 10u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), kShopGoods);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(12), kShopHeroId);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(16), 2u);
    // The 16-bit value at 24 tells the kinds of shop request apart: 53 for this purchase, 1 for
    // the purchase with money below, and 2 for a sale in the sale test.
    EXPECT_EQ(sent[0].Get<std::uint16_t>(24), 53);
    EXPECT_FALSE(amount.IsWindowVisible());

    // The box's OK (kind 24) buys one piece with money from the shop's NPC.
    m_pDlg->DispatchCommand(64, static_cast<int>(kShopGoods));
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, kShopTypeItem);
    // The fields carry other things than in the record above: the NPC stands at 4, the number of
    // pieces at 8, and the goods' type has moved from 8 to 16. Only the hero's id at 12 stays in
    // place.
    EXPECT_EQ(sent[0].Get<std::uint32_t>(4), kShopNpcId);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 1u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(12), kShopHeroId);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(16), kShopGoods);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(24), 1);
}

// Calls BuyItem directly and checks three results for each case: the return value, the last chat
// line and whether a record went out. A refusal has to agree in all three.
TEST_F(ShopTradeRows, ABuyIsRefusedWithoutMoneyRoomTypeOrShop) {
    struct Case {
        const char* what;
        bool bRecord;
        int nBag;
        // How many pieces of the goods one bag place can hold. It matters once the bag is full,
        // when a purchase can still fit into a stack begun earlier.
        std::uint8_t ucStack;
        int nStackAmount; // of a bag item of the goods' type; 0: none there
        std::uint64_t u64Money;
        bool bShop;
        const char* line;
        bool bSent;
    };
    // Each refusal differs from a working purchase in one point. The price is 50, so 50 is enough
    // and 49 is not. A full bag of 40 still takes a piece if a stack of 4 may hold 5, but not if
    // it already has 5. A type without a record is refused without a line.
    const Case cases[] = {
        {"bought", true, 10, 0, 0, 50, true, "(none)", true},
        {"no type record", false, 10, 0, 0, 50, true, "(none)", false},
        {"too little money", true, 10, 0, 0, 49, true, "text 100039 @2017", false},
        {"a full bag", true, 40, 0, 0, 50, true, "text 100045 @2017", false},
        {"a full bag, a stack with room", true, 40, 5, 4, 50, true, "(none)", true},
        {"a full bag, the stack full", true, 40, 5, 5, 50, true, "text 100045 @2017", false},
        {"no shop open", true, 10, 0, 0, 50, false, "text 100083 @2005", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears all records, the shop's included, so the goods and the shop have to be set up
        // again after this line and not before it.
        RoleDataExQuery()->Clear();
        if (c.bRecord)
            GoodsType(50, 0, c.ucStack);
        FillBag(c.nBag);
        if (c.nStackAmount != 0) {
            // One item is taken out, turned into a stack of the goods and put back. The bag keeps
            // its 40 items, so the only possible room is in that stack.
            auto pStack = g_objHero.TakeBagItem(55001);
            pStack->m_idType = kShopGoods;
            pStack->m_nAmount = c.nStackAmount;
            g_objHero.AddBagItem(std::move(pStack));
        }
        g_objHero.SetMoney(c.u64Money);
        if (c.bShop) {
            RoleDataExQuery()->SetRecord(ROLETABLE_SHOP, kShopNpcId,
                                         CRoleRecord(ShopLayout::TYPES));
            g_objHero.GetShop().Open(kShopNpcId);
        } else {
            // The hero is global and the earlier cases left the shop open, so it has to be closed
            // explicitly.
            g_objHero.GetShop().Close();
        }
        g_objChatMsgList.Clear();
        EXPECT_EQ(g_objHero.BuyItem(kShopGoods), c.bSent ? 1 : 0);
        EXPECT_EQ(LastLine(), c.line);
        EXPECT_EQ(Sent().size(), c.bSent ? 1u : 0u);
    }
}

// The maximum is the smaller of the free places and what the currency pays for: room 3 against 100
// / 10 = 10 gives 3, and 29 / 10 gives 2 against room 3. A price of 0 sets no limit, which leaves
// the room, 40 - 30 = 10. With no room at all the window stays shut.
TEST_F(ShopTradeRows, TheAmountWindowTakesTheTighterLimit) {
    struct Case {
        const char* what;
        int nBag;
        std::uint32_t dwPrice2;
        std::uint64_t u64Emoney;
        bool bShown;
        unsigned nMax;
        std::uint32_t idLimitText;
    };
    const Case cases[] = {
        {"currency for ten, room for three", 37, 10, 100, true, 3, 250177},
        {"currency for two", 37, 10, 29, true, 2, 250179},
        {"no price: the room", 30, 0, 0, true, 10, 250177},
        {"a full bag", 40, 10, 100, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new dialog for each case, with the old one destroyed first. The full-bag case expects
        // a maximum and a limit text of 0, which holds only if no earlier Open left its values
        // behind.
        m_pDlg.reset();
        m_pDlg = std::make_unique<COrlentDlg>();
        ASSERT_TRUE(m_pDlg->Create(nullptr));
        g_objChatMsgList.Clear();
        GoodsType(1, c.dwPrice2);
        FillBag(c.nBag);
        g_objHero.SetEmoney(c.u64Emoney);
        CDlgAmountInput& amount = m_pDlg->m_dlgGameInterface.m_CDlgAmountInput;
        amount.Open(kShopGoods);
        EXPECT_EQ(amount.IsWindowVisible(), c.bShown);
        EXPECT_EQ(amount.GetMaxAmount(), c.nMax);
        EXPECT_EQ(amount.GetLimitText(), c.idLimitText);
        EXPECT_EQ(LastLine(), c.bShown ? "(none)" : "text 250174 @2017");
    }
    // A type without a record shows the window but offers nothing to buy.
    FillBag(0);
    CDlgAmountInput& amount = m_pDlg->m_dlgGameInterface.m_CDlgAmountInput;
    amount.Open(kShopGoods);
    // Price 10 and 100 of the currency are still set from the last case, so the empty bag gives
    // 10. Starting from a maximum above zero makes the 0 below prove that Open works it out anew.
    ASSERT_EQ(amount.GetMaxAmount(), 10u);
    Sent();
    amount.Open(kShopGoods + 1);
    EXPECT_TRUE(amount.IsWindowVisible());
    EXPECT_EQ(amount.GetMaxAmount(), 0u);
    // Even the smallest amount, 1, is past a maximum of 0, so OK sends nothing.
    amount.SetAmountText("1");
    amount.OnOk();
    EXPECT_TRUE(Sent().empty());
}

// Row 59 sells the item at the sell index, provided that this same item is being dragged, that the
// list given as argument is 4 and that the money after the sale stays within 4000000000. A sale is
// only a request: the item stays in the bag, so the later cases can use it again.
TEST_F(ShopTradeRows, ASaleGoesOutForTheDraggedItemUnderTheMoneyLimit) {
    FillBag(3);
    OpenShop();
    m_pDlg->DispatchCommand(20, static_cast<int>(kShopNpcId));
    EXPECT_TRUE(m_pDlg->m_bSellMode);
    EXPECT_EQ(m_pDlg->GetShopNpc(), kShopNpcId);
    Sent();

    struct Case {
        const char* what;
        // Compared with the sell index, which is 1 in every case. Dragging index 2 therefore
        // refuses the sale although a drag is running.
        int nDragIndex; // -1: no drag
        int nBag;
        std::uint64_t u64Money;
        bool bSent;
    };
    // The last two cases fix the price and the limit. The item brings 16: from 4000000000 - 16 the
    // sum lands exactly on the limit and is allowed, while one coin more at the start goes past it
    // and is refused.
    const Case cases[] = {
        {"the dragged item", 1, 4, 0, true},
        {"the drag ended", -1, 4, 0, false},
        {"another item dragged", 2, 4, 0, false},
        {"from the second list", 1, 5, 0, false},
        {"money just at the limit after", 1, 4, 4000000000ull - 16, true},
        {"money past the limit after", 1, 4, 4000000000ull - 15, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before may have left a drag running, and "the drag ended" relies on there being
        // none.
        m_pDlg->m_dragMgr.EndDrag();
        if (c.nDragIndex >= 0)
            DragBagItem(c.nDragIndex);
        g_objHero.SetMoney(c.u64Money);
        m_pDlg->SetSellIndex(1);
        m_pDlg->DispatchCommand(59, c.nBag);
        const std::vector<peer::Record> sent = Sent();
        ASSERT_EQ(sent.size(), c.bSent ? 1u : 0u);
        if (c.bSent) {
            EXPECT_EQ(sent[0].type, kShopTypeItem);
            EXPECT_EQ(sent[0].Get<std::uint32_t>(4), kShopNpcId);
            EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 1u);
            EXPECT_EQ(sent[0].Get<std::uint32_t>(12), kShopHeroId);
            // Bag ids count up from 55001, so index 1 is item 55002.
            EXPECT_EQ(sent[0].Get<std::uint32_t>(16), 55002u);
            EXPECT_EQ(sent[0].Get<std::uint16_t>(24), 2);
        }
    }
    // While a drag runs the shop NPC is kept but the sale mode is not set.
    m_pDlg->m_bSellMode = false;
    DragBagItem(0);
    m_pDlg->DispatchCommand(20, 301);
    EXPECT_FALSE(m_pDlg->m_bSellMode);
    EXPECT_EQ(m_pDlg->GetShopNpc(), 301u);
}

// Row 4019 is a repeated range check. It is run with the partner near, with the partner gone, and
// without a trade while the fusion windows are open.
TEST_F(ShopTradeRows, ATradePartnerOutOfReachEndsTheTrade) {
    constexpr OBJID kPartner = 1000888;
    g_objHero.GetTrade().Begin(kPartner, "", 0);
    CDlgGameInterface& gi = m_pDlg->m_dlgGameInterface;
    gi.m_CDlgTrade.ShowDialog(5);
    // Handed over to the player set, which is later emptied by DelAllPlayer. The test does not
    // delete the player itself.
    auto* partner = new CPlayer;
    partner->m_Info.id = kPartner;
    partner->SetRoleKind(11);
    partner->SetPos(3, 3);
    partner->SetSyncPos(3, 3);
    ASSERT_TRUE(g_objPlayerSet.AddPlayer(partner));
    Sent();

    // Nearby: the trade goes on.
    m_pDlg->DispatchCommand(4019, 0);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(gi.m_CDlgTrade.IsWindowVisible());

    // Gone from view: the window closes, calling the trade off as it hides
    // (with the hero's id), and the range check calls it off with the
    // partner's.
    g_objPlayerSet.DelAllPlayer(0);
    m_pDlg->DispatchCommand(4019, 0);
    std::vector<peer::Record> sent;
    for (const peer::Record& r : Sent())
        if (r.type == kShopTypeTrade)
            sent.push_back(r);
    // The order counts: the closing window sends first, with the hero's id, and the range check
    // follows with the partner's. Other record types are filtered out above, so they do not
    // disturb the count.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), kShopHeroId);
    EXPECT_EQ(sent[1].Get<std::uint32_t>(8), kPartner);
    for (const peer::Record& r : sent)
        EXPECT_EQ(r.Get<std::uint16_t>(16), 2);
    EXPECT_FALSE(gi.m_CDlgTrade.IsWindowVisible());

    // The fusion windows close once their NPC is out of view.
    g_objHero.GetTrade().Clear();
    gi.m_CDlgPetFusion.ShowDialog(5);
    gi.m_CDlgPetGrowthDice.ShowDialog(5);
    m_pDlg->DispatchCommand(4019, 0);
    EXPECT_FALSE(gi.m_CDlgPetFusion.IsWindowVisible());
    EXPECT_FALSE(gi.m_CDlgPetGrowthDice.IsWindowVisible());
    EXPECT_TRUE(Sent().empty());
}

// The exchange keeps one placed item, and the bag grid keeps a mark for it by item id. Both are
// checked after each step because a refused item changes one and not the other.
TEST_F(ShopTradeRows, TheExchangeWindowHoldsOneBagItemMarkedOnTheBag) {
    FillBag(2);
    GameDataSetQuery()->SetStr(100031, "not in the bag");
    CDlgExchangeAsk& exchange = m_pDlg->m_dlgGameInterface.m_CDlgExchangeAsk;
    CMyYvItemGrid& bag = m_pDlg->m_dlgGameInterface.m_CDlgHeroBag.ItemGrid();
    m_pDlg->DispatchCommand(4036, 55001);
    EXPECT_EQ(exchange.GetPlacedItem(), 55001u);
    EXPECT_TRUE(bag.IsPutIn(55001));

    // Another item takes its place and its mark.
    m_pDlg->DispatchCommand(4036, 55002);
    EXPECT_EQ(exchange.GetPlacedItem(), 55002u);
    EXPECT_FALSE(bag.IsPutIn(55001));
    EXPECT_TRUE(bag.IsPutIn(55002));

    // An item the bag does not hold is refused; the placed one stays unmarked.
    m_pDlg->DispatchCommand(4036, 66001);
    EXPECT_EQ(LastLine(), "not in the bag @2017");
    EXPECT_EQ(exchange.GetPlacedItem(), 55002u);
    EXPECT_FALSE(bag.IsPutIn(55002));

    // Id 0 stands for no item and empties the place without a lookup in the bag.
    exchange.PutInItem(0);
    EXPECT_EQ(exchange.GetPlacedItem(), 0u);
}

// Row 4049 removes every trace of one item id: the bag mark, a drag of that item and its entry in
// the trade. Each part is tried with a different id as well, which must leave it untouched. The
// marks go by id, so the bag itself need not hold the items.
TEST_F(ShopTradeRows, ATradedItemLeavesItsBagMarksAndItsDrag) {
    CMyYvItemGrid& grid = m_pDlg->m_dlgGameInterface.m_CDlgHeroBag.ItemGrid();
    grid.AddPutInItem(55001);
    grid.AddPutInItem(55002);
    SDragInfo info{};
    info.nKind = 0;
    info.nId = 55001;
    m_pDlg->m_dragMgr.StartDrag(1, &info);

    m_pDlg->DispatchCommand(4049, 55002);
    EXPECT_FALSE(grid.IsPutIn(55002));
    EXPECT_TRUE(grid.IsPutIn(55001));
    EXPECT_TRUE(m_pDlg->m_dragMgr.IsDragging()) << "another item's drag goes on";

    m_pDlg->DispatchCommand(4049, 55001);
    EXPECT_FALSE(grid.IsPutIn(55001));
    EXPECT_FALSE(m_pDlg->m_dragMgr.IsDragging());

    // An item offered in the trade: its entry goes (the last of two with
    // its id) and the trade window closes; another id leaves both.
    CTrade& trade = g_objHero.GetTrade();
    trade.Begin(1000888, "", 0);
    trade.AddOwnItem(std::make_unique<CItem>(55003, 2000001));
    trade.AddOwnItem(std::make_unique<CItem>(55004, 2000001));
    // The same id is entered twice on purpose, giving 55003, 55004, 55003. Removing the last one
    // leaves 55003, 55004; removing the first would leave 55004, 55003, which the checks on
    // entries 0 and 1 would catch.
    trade.AddOwnItem(std::make_unique<CItem>(55003, 2000001));
    CMyYvDialog* pTrade = m_pDlg->m_dlgGameInterface.GetWindow(137);
    pTrade->ShowDialog(5);
    m_pDlg->DispatchCommand(4049, 55009);
    EXPECT_EQ(g_objHero.GetMyTradeAmount(), 3);
    EXPECT_TRUE(pTrade->IsWindowVisible());
    m_pDlg->DispatchCommand(4049, 55003);
    ASSERT_EQ(g_objHero.GetMyTradeAmount(), 2);
    EXPECT_EQ(g_objHero.GetMyTradeEntry(0)->pItem->GetID(), 55003u);
    EXPECT_EQ(g_objHero.GetMyTradeEntry(1)->pItem->GetID(), 55004u);
    EXPECT_FALSE(pTrade->IsWindowVisible());
    // The trade belongs to the global hero, so its remaining entries are dropped before the test
    // ends.
    trade.Reset();
}

TEST_F(SocialRows, TheCoatTradeInGoesToTheNpcTheHeroTalksTo) {
    CDlgCoatExchange& coats = Ui().m_CDlgCoatExchange;
    // One coat on offer, picked as the new one and given as the old one.
    CRoleRecord coat;
    coat.PutText(ItemTypeLayout::NAME, "Coat", ItemTypeLayout::NAME_SIZE);
    RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_TYPE_INFO, 200105, coat);
    // A four-byte record holding just the coat's type makes it the first coat on offer, which
    // PickNewCoat(0) then picks.
    RoleDataExQuery()->SetRecord(ROLETABLE_COAT_EXCHANGE, 0, CRoleRecord(4).PutU32(0, 200105));
    coats.ShowDialog(5);
    coats.PickNewCoat(0);
    coats.SetOldCoat(200105, 50000123);
    // No NPC talked to: nothing goes, the window stays.
    EXPECT_TRUE(Run(163).empty());
    EXPECT_TRUE(Shown(403));
    // Called directly with an NPC id, since the row has none to send to here. The picks made above
    // must have survived the refused attempt, as the record carries them.
    coats.SendExchange(9000001);
    g_objNetwork.ProcessNetMsg();
    const auto sent = m_peer.ReadSentRecords();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 1009);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(4), 9000001u);
    // The new coat goes by its type at 8, the old one by its item id at 16.
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 200105u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(12), 0u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(16), 50000123u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(24), 57);
    EXPECT_FALSE(Shown(403));
}

// Row 44 decides by the source of the drag: 29 for a Phantling, 3 for a bag item. It answers with
// a red line, with a box, or, for a card whose name is unknown, with neither.
TEST_F(HeroRows, TheStallTakesOnlyWhatMaySell) {
    GameDataSetQuery()->SetStr(251052, "that Phantling is not for sale");
    GameDataSetQuery()->SetStr(250184, "that Phantling is busy");
    GameDataSetQuery()->SetStr(251440, "that item is not for sale");
    GameDataSetQuery()->SetStr(160385, "sell the card %s?");
    RoleDataExQuery()->SetRecord(ROLETABLE_POSITION_NAME, 101,
                                 CRoleRecord().PutText(0, "Moon", POSITION_NAME_SIZE));
    CPhantling& phantling = OwnPhantling();
    struct Case {
        const char* what;
        std::uint32_t dwFlags;
        std::uint8_t ucState;
        // Looked up among the position names: 101 has a record and brings up the card question,
        // 102 has none and brings up nothing.
        std::uint16_t usKind;
        const char* line; // the red line, or null
        int nKind;        // the box asked, or -1
        // Stands last with a default, so the cases that do not need it can leave it out.
        std::uint8_t bFollowing = 0;
    };
    const Case cases[] = {
        {"not for sale", 8, 0, 0, "that Phantling is not for sale", -1},
        {"busy", 0, 10, 0, "that Phantling is busy", -1},
        {"following the hero", 0, 0, 0, "that Phantling is busy", -1, 1},
        {"a card", 0, 0, 101, nullptr, 2007},
        {"an unknown card", 0, 0, 102, nullptr, -1},
        {"plain", 1, 0, 0, nullptr, 37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_objChatMsgList.Clear();
        // Hides the box of the case before; otherwise its kind would still count as showing.
        m_pDlg->m_dlgMsgBox.ShowDialog(0);
        phantling.m_dwFlags = c.dwFlags;
        phantling.m_nState = c.ucState;
        phantling.m_usAppointed = c.usKind;
        phantling.m_bFollowing = c.bFollowing;
        Drag(29, 0);
        // A Phantling is named by its id, while the bag item further down is named by its index,
        // 0.
        m_pDlg->m_dlgGameInterface.m_CDlgLongBooth.SetPendingGoods(
            static_cast<int>(phantling.GetID()));
        m_pDlg->DispatchCommand(44, 500);
        EXPECT_EQ(LastLine().first, c.line ? c.line : "");
        // Both kinds are checked each time, so a wrong box fails the case as well as a missing
        // one.
        for (int nKind : {37, 2007})
            EXPECT_EQ(m_pDlg->m_dlgMsgBox.IsShowingKind(nKind), nKind == c.nKind) << nKind;
    }
    // A bag item: a missing one is refused on the system line.
    g_objChatMsgList.Clear();
    m_pDlg->m_dlgMsgBox.ShowDialog(0);
    Drag(3, 0);
    m_pDlg->m_dlgGameInterface.m_CDlgLongBooth.SetPendingGoods(0);
    m_pDlg->DispatchCommand(44, 500);
    EXPECT_EQ(LastLine(), (std::pair<std::string, int>{"that item is not for sale", 2005}));
    g_objHero.AddBagItem(std::make_unique<CItem>(501, 1000010));
    m_pDlg->DispatchCommand(44, 500);
    EXPECT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(10));
    // One that may not go on a stall (restriction bit 2): the same line, and
    // no price is asked.
    m_pDlg->m_dlgMsgBox.ShowDialog(0);
    g_objChatMsgList.Clear();
    // 4 is 1 << 2, that is, bit 2 alone.
    g_objHero.GetItemByIndex(0)->m_ucRestrict = 4;
    m_pDlg->DispatchCommand(44, 500);
    EXPECT_EQ(LastLine(), (std::pair<std::string, int>{"that item is not for sale", 2005}));
    EXPECT_FALSE(m_pDlg->m_dlgMsgBox.IsShowingKind(10));
}

TEST_F(HeroRows, ServiceAndStallWindowsFollowTheirRows) {
    CDlgGameInterface& ui = m_pDlg->m_dlgGameInterface;
    auto shown = [&](unsigned nId) { return ui.GetWindow(nId)->IsWindowVisible() != 0; };
    struct Case {
        std::uint32_t nCmd;
        int nArg;
        unsigned nDialog;
        bool bShown;
        int nMark; // the current-window mark afterwards; -2: not checked
        bool bBag; // the hero bag afterwards
    };
    // The order of the rows matters, because they share one set of windows. 1088 opens the bag and
    // 1089 takes it away; 1090 with 0 closes window 161 but leaves the bag up, and row 22 after it
    // closes the bag and sets the mark to -1.
    const Case cases[] = {
        {1133, 1, 346, true, 34, false}, {1133, 0, 346, false, -2, false},
        {1134, 5, 347, true, 35, false}, {1134, 0, 347, false, -2, false},
        {1088, 1, 278, true, 24, true},  {1089, 0, 278, false, -2, false},
        {1090, 1, 161, true, 10, true},  {1090, 0, 161, false, -2, true},
        {22, 0, 161, false, -1, false},  {77, 0, 336, true, -2, false},
        {88, 0, 341, true, -2, false},   {51, 0, 235, true, -2, false},
        {53, 0, 239, true, -2, false},   {57, 0, 255, false, -2, false},
    };
    for (const Case& c : cases) {
        m_pDlg->DispatchCommand(c.nCmd, c.nArg);
        EXPECT_EQ(shown(c.nDialog), c.bShown) << c.nCmd << " " << c.nArg;
        if (c.nMark != -2) {
            EXPECT_EQ(ui.GetNpcDlgMode(), c.nMark) << c.nCmd << " " << c.nArg;
        }
        EXPECT_EQ(m_pDlg->m_dlgHeroBag.IsShown(), c.bBag) << c.nCmd << " " << c.nArg;
    }
    EXPECT_EQ(m_pDlg->GetMouseMode(), 15) << "57 picks the item's place";

    // Closing the bag ends the sale and a drag out of it, not another drag.
    for (int nSrc : {3, 29}) {
        // Bag, sale mode and drag are set up again in each pass, as row 19 clears the first two.
        // Source 3 is the bag, so that drag ends; source 29 goes on and is reset by hand below.
        m_pDlg->m_dlgHeroBag.ShowDialog(true);
        m_pDlg->SetSellMode(true);
        Drag(nSrc, 0);
        m_pDlg->DispatchCommand(19, 0);
        EXPECT_FALSE(m_pDlg->m_dlgHeroBag.IsShown());
        EXPECT_FALSE(m_pDlg->m_bSellMode);
        EXPECT_EQ(m_pDlg->m_dragMgr.IsDragging(), nSrc != 3) << nSrc;
        m_pDlg->m_dragMgr.Reset();
    }

    // Closing the booth windows: 1 keeps the hero's stall windows but still
    // takes the bag and a viewed stall; 0 closes them all.
    for (int nHow : {1, 0}) {
        // All four windows are opened again in each pass, so the second pass, with 0, does not
        // rest on what the first one closed.
        for (unsigned nId : {233u, 334u, 234u, 235u})
            ui.GetWindow(nId)->ShowDialog(5);
        m_pDlg->m_dlgHeroBag.ShowDialog(true);
        m_pDlg->DispatchCommand(43, nHow);
        EXPECT_EQ(shown(233), nHow == 1) << nHow;
        EXPECT_EQ(shown(334), nHow == 1) << nHow;
        EXPECT_FALSE(shown(234)) << nHow;
        EXPECT_FALSE(shown(235)) << nHow;
        EXPECT_FALSE(m_pDlg->m_dlgHeroBag.IsShown()) << nHow;
        EXPECT_EQ(ui.GetNpcDlgMode(), -1) << nHow;
    }
}

TEST_F(HeroRows, TheTradeWindowOpensBesideTheBagAndClosesWithALine) {
    GameDataSetQuery()->SetStr(10109, "the trade was cancelled");
    GameDataSetQuery()->SetStr(250183, "the trade is done");
    GameDataSetQuery()->SetStr(10108, "the other side locked the trade");
    CDlgGameInterface& ui = m_pDlg->m_dlgGameInterface;
    auto shown = [&](unsigned nId) { return ui.GetWindow(nId)->IsWindowVisible() != 0; };
    // Opened beforehand so that finding it closed afterwards is the work of row 1005.
    ui.GetWindow(277)->ShowDialog(5);
    m_pDlg->DispatchCommand(1005, 0);
    EXPECT_TRUE(shown(137));
    EXPECT_TRUE(shown(363));
    EXPECT_FALSE(shown(277));
    EXPECT_FALSE(shown(521));
    EXPECT_TRUE(m_pDlg->m_dlgHeroBag.IsShown());
    EXPECT_EQ(ui.GetNpcDlgMode(), 7);

    // In a battle the Phantling backpack stands beside it instead.
    m_pDlg->DispatchCommand(1006, 0);
    EXPECT_FALSE(shown(137));
    EXPECT_EQ(LastLine().first, "the trade is done");
    // The battle is global state and is switched on just for this one row. The backpack window
    // must stay up after it is switched off again.
    QueryDefaultBattle()->SetActive(true);
    m_pDlg->DispatchCommand(1005, 0);
    QueryDefaultBattle()->SetActive(false);
    EXPECT_TRUE(shown(137));
    EXPECT_TRUE(shown(521));

    // Closed while the hero still trades: the line says so.
    g_objHero.GetTrade().Begin(1000888, "", 0);
    m_pDlg->DispatchCommand(1007, 0);
    g_objHero.GetTrade().Reset();
    EXPECT_FALSE(shown(137));
    EXPECT_FALSE(shown(521));
    EXPECT_EQ(LastLine().first, "the trade was cancelled");
    // With the trade already reset, 1007 has nothing to announce. The list is cleared first so
    // that the earlier line cannot be mistaken for a new one.
    g_objChatMsgList.Clear();
    m_pDlg->DispatchCommand(1007, 0);
    EXPECT_EQ(g_objChatMsgList.GetAmount(), 0u);
    // The server's cancel closes the trade before the window hears of it:
    // the line comes all the same, and what the trade gave back shows.
    g_objHero.GetTrade().Begin(1000888, "", 0);
    m_pDlg->m_dlgHeroBag.ShowDialog(true);
    const unsigned nBagRefreshes = ui.GetWindow(288)->GetRefreshCount();
    const unsigned nPackRefreshes = ui.GetWindow(521)->GetRefreshCount();
    g_objHero.EndTrade(false);
    EXPECT_FALSE(g_objHero.GetTrade().IsOpen());
    // The window hears of the end through the message queue, so the queue is pumped until it is
    // empty before the line and the refreshes are checked.
    while (plat::window::PumpMessages() > 0) {
    }
    EXPECT_EQ(LastLine().first, "the trade was cancelled");
    // More than before is enough: the number of refreshes is left open, as several messages may
    // each cause one.
    EXPECT_GT(ui.GetWindow(288)->GetRefreshCount(), nBagRefreshes);
    EXPECT_GT(ui.GetWindow(521)->GetRefreshCount(), nPackRefreshes);
    m_pDlg->DispatchCommand(1013, 0);
    EXPECT_EQ(LastLine().first, "the other side locked the trade");
}

TEST_F(HeroRows, TheTradeBringsTheHostBackOnTheOwnPhantlings) {
    // The equipment view's Phantling button left the host looking at
    // another player's Phantlings; a trade offers the hero's own.
    CDlgGameInterface& ui = m_pDlg->m_dlgGameInterface;
    CDlgPhantlingHost& host = ui.m_CDlgPhantlingHost;
    host.SetObserveFlags(true, false, false);
    // Drops anything sent while the observe flags were being set, so the search for 1164 below
    // covers the trade row alone.
    Sent();
    m_pDlg->DispatchCommand(1005, 0);
    ASSERT_TRUE(host.IsWindowVisible());
    EXPECT_FALSE(host.IsObserveMode());
    // The own-only tabs stand; no observe request went out.
    EXPECT_TRUE(ui.GetWindow(378)->GetCtrl(2672)->IsWindowVisible());
    // Other records may go out as the host opens; the single type ruled out is the observe
    // request.
    for (const peer::Record& rec : Sent())
        EXPECT_NE(rec.type, 1164);
}

TEST_F(AutoRunCommands, BagSwitchAndTradeQuestion) {
    // Each nonzero value follows a hidden bag, so both 1 and 7 have to open it themselves. 7 shows
    // that any nonzero argument counts, not just 1.
    for (int n : {1, 0, 7, 0}) {
        dlg->DispatchCommand(1151, n);
        EXPECT_EQ(dlg->m_dlgHeroBag.IsShown(), n != 0) << n;
    }
    dlg->DispatchCommand(1014, 0);
    EXPECT_EQ(dlg->m_dlgMsgBox.GetKind(), 0);
    // Kind 0 on its own could also be the value of a box that was not opened, so the box must be
    // showing as well.
    EXPECT_TRUE(dlg->m_dlgMsgBox.IsShowingKind(0));
}

} // namespace
