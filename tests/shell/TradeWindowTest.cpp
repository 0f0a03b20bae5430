// The trade window between players, played as a person does: the trade
// opens from the server's start, items are carried from the bag onto the
// own grid with two clicks, amounts are typed into the edits and the
// buttons pressed through the GUI's dispatch, and what goes to the server is
// read at the loopback peer.
#include "AmountFieldChecks.h"
#include "PeerWindowsFixture.h"

#include "battle/Battle.h"
#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/ItemTypeLayout.h"
#include "feature/Phantling.h"
#include "feature/Shop.h"
#include "feature/Trade.h"
#include "gui/YvGui.h"
#include "network/Network.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "ui/base/ActiveTradeDlg.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/DragManager.h"
#include "ui/base/WindowUtils.h"
#include "ui/items/DlgAmountInput.h"
#include "ui/items/DlgHeroBag.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/trade/DlgShopSell.h"
#include "ui/trade/DlgTrade.h"

#include "peer/GamePeer.h"
#include "support/PlaceholderTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace tradewindow {

// Plays the player trade window and the NPC shop window through synthetic mouse and key messages,
// then compares three things: what the windows show, what the hero holds and which records reached
// the loopback peer. A test opens a trade through StartTrade, acts through the click and type
// helpers, and reads the result through TradeSent, which drains the sent records, so each look
// covers what came since the last one. The shop fixture derives from the trade fixture and reuses
// its helpers. Hero, player set, role data and battle are globals shared by the tests, so the
// destructors put them back.
constexpr OBJID kTradeHero = 1000901;
constexpr OBJID kTradePartner = 1000902;
// Record type that TradeSent filters on; other traffic in the same drain is dropped.
constexpr std::uint16_t kTradeRecord = 1056;
constexpr std::uint32_t kTradeItemType = 410011;

class PlayerTradeWindow : public testshell::PeerLinkedDlg {
protected:
    // A placeholder text reads "text" plus its id, so a test can recognise a refusal in the chat,
    // as with "text 10390". The two texts set by hand replace that with real wording, one of them
    // with a %u to fill in.
    PlayerTradeWindow() : PeerLinkedDlg(kTradeHero, 900000, true) {
        testsupport::PlaceholderTexts({10045u, 10046u, 10108u, 10390u, 180012u, 250184u, 251325u,
                                       200620u, 251051u, 10109u, 250183u});
        GameDataSetQuery()->SetStr(10442, "Lv ");
        GameDataSetQuery()->SetStr(201666, "a %u-star Phantling: trade it?");
    }
    // Ends a running drag before the windows hide, since a test may finish with an item still on
    // the cursor. The trade, Phantlings, role data and battle flag outlive the fixture and would
    // leak into the next test.
    ~PlayerTradeWindow() override {
        if (m_pDlg->GetDragManager()->IsDragging())
            m_pDlg->DropOnTarget(DROP_END_DRAG);
        // 521 is the window that the battle test opens beside the trade.
        for (unsigned id : {137u, 521u, 288u})
            Gi().GetWindow(id)->ShowDialog(0);
        Gi().m_CDlgPhantlingHost.ShowDialog(0);
        m_pDlg->m_dlgMsgBox.ShowDialog(0);
        g_objHero.GetTrade().Reset();
        g_objHero.ClearPhantlings();
        RoleDataExQuery()->Clear();
        QueryDefaultBattle()->SetActive(false);
    }
    CDlgGameInterface& Gi() { return m_pDlg->m_dlgGameInterface; }
    CDlgTrade& Trade() { return Gi().m_CDlgTrade; }
    static void Pump() { testshell::PumpAll(); }
    // The trade actions sent since the last look, each with its value.
    std::vector<std::pair<int, std::uint32_t>> TradeSent() {
        // Keeps the order of sending, so tests compare whole sequences. The action is the 16-bit
        // value at offset 16 and its value the 32 bits at offset 8: 6 and 7000 there give {6,
        // 7000}.
        std::vector<std::pair<int, std::uint32_t>> out;
        for (const peer::Record& r : Sent())
            if (r.type == kTradeRecord) {
                EXPECT_EQ(r.bytes.size(), 24u);
                out.emplace_back(r.Get<std::uint16_t>(16), r.Get<std::uint32_t>(8));
            }
        return out;
    }
    // The partner stands beside the hero and the server started the trade.
    void StartTrade() {
        // The start call carries just the partner's id, so the player with the name must be in the
        // player set first. A failed ASSERT in here leaves this helper, not the calling test.
        auto* pPartner = new CPlayer;
        ASSERT_TRUE(pPartner->CreateAt(1001, 1, kTradePartner, nullptr));
        pPartner->SetRoleKind(11);
        pPartner->SetName("Rowan");
        pPartner->SetPos(2, 2);
        pPartner->SetSyncPos(2, 2);
        ASSERT_TRUE(g_objPlayerSet.AddPlayer(pPartner));
        g_objHero.OnTradeStart(kTradePartner);
        Pump();
        ASSERT_TRUE(Trade().IsWindowVisible());
        // Drops whatever opening the trade sent, so the first TradeSent of a test starts empty.
        Sent();
    }
    static POINT CellCentre(const CYvGrid& grid, int nCell) {
        return testshell::GridCellCentre(grid, nCell);
    }
    // Takes the midpoint of the window's rectangle: edges at 100 and 140 give 120.
    static POINT CtrlCentre(const CYvBaseWindow& w) {
        RECT rc{};
        w.GetWindowRect(rc);
        return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }
    // Sends a move, then a press and a release at one point, and pumps so the effects are in place
    // on return. The same press picks an item up or, with a drag running, drops it.
    static void PressAt(POINT pt) {
        // x goes into the low word and y into the high word, each cut to 16 bits.
        const LPARAM at =
            MAKELPARAM(static_cast<std::uint16_t>(pt.x), static_cast<std::uint16_t>(pt.y));
        YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, at);
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, at);
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, at);
        Pump();
    }
    // The control's centre is read at the time of the click, so a moved window is still hit. A
    // missing control fails with its id.
    void ClickTrade(unsigned nCtrl) {
        CYvCtrl* p = Trade().GetCtrl(nCtrl);
        ASSERT_NE(p, nullptr) << nCtrl;
        PressAt(CtrlCentre(*p));
    }
    // Clicks the edit and types the text into it ('^' is the Home key).
    void Type(unsigned nCtrl, const std::string& text) {
        // 0x24 is the virtual key code of Home. It goes as a key press because it yields no
        // character, which is why '^' itself cannot be typed through this helper.
        constexpr WPARAM kHome = 0x24;
        ClickTrade(nCtrl);
        // The click before this gives the edit the focus that the characters need. The cast to
        // unsigned char keeps a byte above 127 from being sign-extended in the message parameter.
        for (char c : text)
            if (c == '^')
                YvGuiMgrQuery()->DispatchMessage(WM_KEYDOWN, kHome, 0);
            else
                YvGuiMgrQuery()->DispatchMessage(WM_CHAR, static_cast<unsigned char>(c), 0);
        Pump();
    }
    // A bag item picked from the bag's cell and put on the own grid's first
    // free cell, as two clicks.
    void CarryBagItem(int nBagCell) {
        // The number is a cell of the bag grid, not an item id.
        const POINT at = CellCentre(Gi().m_CDlgHeroBag.ItemGrid(), nBagCell);
        PressAt(at);
        // Without a drag the second press would be a plain click on the trade grid, so the helper
        // stops here and reports what the cell holds.
        ASSERT_TRUE(m_pDlg->GetDragManager()->IsDragging())
            << "cell " << nBagCell << " at " << at.x << "," << at.y << " holds "
            << Gi().m_CDlgHeroBag.ItemGrid().GetIdAt(nBagCell);
        // The count of offers picks the cell within a page: 0 gives cell 0, 11 gives cell 11, and
        // 12 gives cell 0 again. The helper does not turn the page, so from twelve offers on the
        // caller must show the right one first.
        PressAt(CellCentre(Trade().OwnGrid(), g_objHero.GetMyTradeAmount() % 12));
    }
    std::string Text(unsigned nCtrl) { return Trade().GetCtrl(nCtrl)->GetWindowText(); }
    static std::string LastLine() { return testshell::LastChatText(); }
};

TEST_F(PlayerTradeWindow, BagItemsCarriedOntoTheOwnGridAreOfferedAndPagedByTwelve) {
    // 21 items are one more than the limit of twenty, which leaves one in the bag to try on the
    // closed grid.
    for (std::uint32_t i = 0; i < 21; ++i)
        g_objHero.AddBagItem(std::make_unique<CItem>(7000 + i, kTradeItemType));
    StartTrade();
    EXPECT_EQ(Text(TRADE_IDC_OTHER_NAME), "Rowan");
    EXPECT_EQ(Text(TRADE_IDC_OWN_PAGES), "1") << "an empty offer has one page";
    EXPECT_EQ(g_pActiveTradeDlg, &Trade());

    // Later carries use cell 0 as well: an offered item leaves the bag and the next one takes its
    // place.
    CarryBagItem(0);
    // Action 6 offers an item and carries the item's id.
    EXPECT_EQ(TradeSent(), (std::vector<std::pair<int, std::uint32_t>>{{6, 7000}}));
    EXPECT_FALSE(m_pDlg->GetDragManager()->IsDragging());
    EXPECT_EQ(Trade().OwnGrid().GetSlotData(0), 7000);
    EXPECT_EQ(g_objHero.GetItem(7000, true), nullptr) << "the offer left the bag";

    // Twelve own entries show a second, empty page to drop on.
    for (int i = 1; i < 12 && !HasFatalFailure(); ++i)
        CarryBagItem(0);
    // One carry above and eleven in the loop fill the twelve cells of a page. The loop tests
    // HasFatalFailure because an ASSERT inside the helper does not end the test.
    ASSERT_EQ(g_objHero.GetMyTradeAmount(), 12);
    EXPECT_EQ(Text(TRADE_IDC_OWN_PAGES), "2");
    ClickTrade(TRADE_IDC_OWN_DOWN);
    EXPECT_EQ(Text(TRADE_IDC_OWN_PAGE), "2");
    // Slot data 0 means an empty cell.
    EXPECT_EQ(Trade().OwnGrid().GetSlotData(0), 0);
    ClickTrade(TRADE_IDC_OWN_UP);
    EXPECT_EQ(Text(TRADE_IDC_OWN_PAGE), "1");

    // The twentieth entry closes the own grid with the limit text.
    while (g_objHero.GetMyTradeAmount() < 20) {
        // The last eight offers go in by id without a drag, each time the first item left in the
        // bag. Every call must raise the count or the loop would not end.
        g_objHero.AddTradeItem(g_objHero.GetItemByIndex(0)->GetID());
        Pump();
    }
    EXPECT_EQ(LastLine(), "text 10390");
    // Empties the list of sent actions, so the check below sees just the attempted drop.
    TradeSent();
    PressAt(CellCentre(Gi().m_CDlgHeroBag.ItemGrid(), 0));
    PressAt(CellCentre(Trade().OwnGrid(), 9));
    EXPECT_TRUE(TradeSent().empty()) << "a closed grid takes no drop";

    // Twelve partner entries are one page: its page down stays off.
    for (std::uint32_t i = 0; i < 12; ++i)
        g_objHero.OnOtherTradeItem(std::make_unique<CItem>(8000 + i, kTradeItemType));
    Pump();
    EXPECT_EQ(Text(TRADE_IDC_OTHER_PAGES), "1");
    EXPECT_FALSE(Trade().GetCtrl(TRADE_IDC_OTHER_DOWN)->IsWindowEnabled());
    // Cell 11 is the last of the page and holds the twelfth entry, 8000 + 11.
    EXPECT_EQ(Trade().OtherGrid().GetSlotData(11), 8011);
}

TEST_F(PlayerTradeWindow, TypedAmountsStayWithinThePurseAndAreConfirmedOnce) {
    // Each row gives a purse, the keys typed, the text shown and the caret's distance from the
    // end. 1234567 is cut to a purse of 1000000. In "12^5" Home puts the 5 in front, so 512 is
    // shown with two digits after the caret. 3000000000 stays at 2000000000 although the purse
    // holds more.
    struct Case {
        std::uint64_t u64Money;
        std::string typed;
        std::string shown;
        int nCaretFromEnd;
    };
    // A sign typed before the digits offers nothing rather than a negative
    // amount. The separators stop after two groups, as everywhere amounts
    // are shown.
    for (const Case& c : {Case{1000000, "1234567", "1,000,000", 0}, Case{1000000, "abc", "0", 0},
                          Case{1000000, "5^-", "0", 1}, Case{1000000, "12^5", "512", 2},
                          Case{5000000000ULL, "3000000000", "2000,000,000", 0}}) {
        SCOPED_TRACE(c.typed);
        g_objHero.SetMoney(c.u64Money);
        StartTrade();
        Type(TRADE_IDC_MONEY, c.typed);
        testshell::ExpectAmountShown(Trade().MoneyEdit(), c.shown, c.nCaretFromEnd);
        // Closing the trade and removing the partner lets the next row add the same partner id
        // again; the drain below discards what closing sent.
        Trade().ShowDialog(0);
        g_objPlayerSet.DelAllPlayer(FALSE);
        Sent();
    }

    // Confirming nothing does nothing; money 0 with emoney 5 offers only the
    // emoney, once.
    g_objHero.SetMoney(1000);
    g_objHero.SetEmoney(50);
    StartTrade();
    ClickTrade(TRADE_IDC_CONFIRM);
    EXPECT_TRUE(TradeSent().empty());
    Type(TRADE_IDC_EMONEY, "5");
    ClickTrade(TRADE_IDC_CONFIRM);
    // Action 12 carries the emoney; no action 7 appears, as the money was left at 0.
    EXPECT_EQ(TradeSent(), (std::vector<std::pair<int, std::uint32_t>>{{12, 5}}));
    EXPECT_TRUE(Trade().IsMoneyConfirmed());
    EXPECT_FALSE(Trade().MoneyEdit().IsWindowEnabled());
    // Confirming takes the amount from the hero at once: 50 - 5 = 45.
    EXPECT_EQ(g_objHero.GetEmoney(), 45u);
    ClickTrade(TRADE_IDC_CONFIRM);
    EXPECT_TRUE(TradeSent().empty()) << "the amounts are set once";
}

TEST_F(PlayerTradeWindow, AgreeingWantsTypedAmountsConfirmedFirst) {
    g_objHero.SetMoney(1000);
    StartTrade();
    Type(TRADE_IDC_MONEY, "250");
    ClickTrade(TRADE_IDC_AGREE);
    EXPECT_EQ(LastLine(), "text 10046");
    EXPECT_TRUE(TradeSent().empty());

    ClickTrade(TRADE_IDC_CONFIRM);
    ClickTrade(TRADE_IDC_AGREE);
    // Confirm sends the money as action 7, and agreeing then sends action 10 with the hero's own
    // id, not the partner's.
    EXPECT_EQ(TradeSent(),
              (std::vector<std::pair<int, std::uint32_t>>{{7, 250}, {10, kTradeHero}}));
    EXPECT_TRUE(Trade().OwnGrid().TestFgEffect("trade01"));
    EXPECT_FALSE(Trade().GetCtrl(TRADE_IDC_AGREE)->IsWindowEnabled());

    // The partner's agreement and amounts reach the upper half.
    g_objHero.OnOtherTradeMoney(1234567);
    g_objHero.OnTradeAgreed();
    Pump();
    EXPECT_EQ(Text(TRADE_IDC_OTHER_MONEY), "1,234,567");
    EXPECT_TRUE(Trade().GetCtrl(TRADE_IDC_OTHER_CONFIRMED)->IsWindowVisible());
    EXPECT_TRUE(Trade().OtherGrid().TestFgEffect("trade02"));
    EXPECT_EQ(LastLine(), "text 10108");

    // Empty edits agree at once.
    Trade().ShowDialog(0);
    EXPECT_EQ(TradeSent(), (std::vector<std::pair<int, std::uint32_t>>{{2, kTradeHero}}))
        << "closing calls the trade off with the hero's id";
    // StartTrade adds the same partner again, so the old one has to go first.
    g_objPlayerSet.DelAllPlayer(FALSE);
    StartTrade();
    // The reopened window must carry no mark of the earlier agreement on either half.
    EXPECT_FALSE(Trade().GetCtrl(TRADE_IDC_OTHER_CONFIRMED)->IsWindowVisible());
    EXPECT_FALSE(Trade().OwnGrid().TestFgEffect("trade01"));
    ClickTrade(TRADE_IDC_AGREE);
    EXPECT_EQ(TradeSent(), (std::vector<std::pair<int, std::uint32_t>>{{10, kTradeHero}}));
}

TEST_F(PlayerTradeWindow, DroppedPhantlingsPassTheirChecksInOrder) {
    // The pact and free rows share their state and marks and differ in dwFlags, 8 against 0, so
    // that value alone decides between refusal and offer.
    struct Case {
        const char* name;
        std::uint32_t nState;
        std::uint32_t bFollowing;
        std::uint32_t bTotem;
        std::uint32_t dwFlags;
        std::uint32_t nScore;
        std::string line; // the refusal, or "" when it is offered
    };
    // One trade serves all rows: a refused Phantling adds no entry, so the one accepted at the end
    // becomes entry 0.
    StartTrade();
    std::uint32_t id = 62000;
    for (const Case& c :
         {Case{"following", 40, 1, 0, 0, 0, "text 250184"},
          Case{"fighting", 10, 0, 0, 0, 0, "text 251325"},
          Case{"totem", 50, 0, 1, 0, 0, "text 200620"}, Case{"pact", 60, 0, 0, 8, 0, "text 251051"},
          Case{"free", 60, 0, 0, 0, 0, ""}}) {
        SCOPED_TRACE(c.name);
        auto p = std::make_unique<CPhantling>();
        p->m_id = ++id;
        p->m_nState = c.nState;
        p->m_bFollowing = c.bFollowing;
        p->m_bTotemMark = c.bTotem;
        p->m_dwFlags = c.dwFlags;
        g_objHero.AddPhantling(std::move(p));
        // Clears the chat so that a refusal from the row before cannot pass for this one's.
        g_objChatMsgList.Clear();
        // The drag is built by hand instead of being picked from a window. It names the Phantling
        // by id, so the hero must own it before the drop.
        SDragInfo info{};
        info.nSrcKind = 29;
        info.nData = static_cast<int>(id);
        info.nKind = GRIDCONTENT_PHANTLING;
        m_pDlg->GetDragManager()->StartDrag(1, &info);
        // Cell 11 is not the first free one; the accepted drop still becomes entry 0.
        PressAt(CellCentre(Trade().OwnGrid(), 11));
        // The drag ends on a refusal as well as on an offer.
        EXPECT_FALSE(m_pDlg->GetDragManager()->IsDragging());
        if (c.line.empty()) {
            EXPECT_EQ(TradeSent(), (std::vector<std::pair<int, std::uint32_t>>{{16, id}}));
            EXPECT_EQ(g_objHero.GetMyTradeEntry(0)->pPhantling->GetID(), id);
        } else {
            EXPECT_EQ(LastLine(), c.line);
            EXPECT_TRUE(TradeSent().empty());
        }
    }
}

TEST_F(PlayerTradeWindow, ABattleDuringTheTradePutsTheBattleTradeBagBesideIt) {
    IRoleData* pLayouts = RoleDataExQuery();
    // The layout takes two tables: the first says that layout 11 has one window, the second places
    // window 521 at x 120, y 60 under the key (11, 0).
    pLayouts->SetRecord(ROLETABLE_WINDOW_LAYOUT_COUNT, 11, CRoleRecord().PutU32(0, 1));
    pLayouts->SetRecord(ROLETABLE_WINDOW_LAYOUT, RoleKey(11, 0),
                        CRoleRecord().PutU32(0, 521).PutU32(4, 120).PutU32(8, 60));
    StartTrade();
    CMyYvDialog& bag = *Gi().GetWindow(521);
    ASSERT_TRUE(Gi().m_CDlgHeroBag.IsWindowVisible());
    QueryDefaultBattle()->SetActive(true);

    // At most twice a second.
    m_clock.Advance(400);
    // 400 ms lie within the half second between checks, so the battle goes unnoticed; the next 200
    // make 600 and let the check run.
    Gi().Process();
    EXPECT_FALSE(bag.IsWindowVisible());
    m_clock.Advance(200);
    Gi().Process();
    EXPECT_TRUE(bag.IsWindowVisible());
    // The battle's bag takes the place of the hero's bag, which was open until now.
    EXPECT_FALSE(Gi().m_CDlgHeroBag.IsWindowVisible());
    EXPECT_FALSE(Gi().m_CDlgPhantlingHost.IsWindowVisible());
    RECT rc{};
    bag.GetWindowRect(rc);
    EXPECT_EQ(rc.left, 120);
    EXPECT_EQ(rc.top, 60);

    // Once a showing: put away, it stays away.
    bag.ShowDialog(0);
    // 600 ms is past the interval, so the bag stays hidden because it was shown once, not because
    // the check was skipped.
    m_clock.Advance(600);
    Gi().Process();
    EXPECT_FALSE(bag.IsWindowVisible());

    // A trade that ended under the window closes it.
    g_objHero.GetTrade().Clear();
    m_clock.Advance(600);
    Gi().Process();
    EXPECT_FALSE(Trade().IsWindowVisible());
    // The pointer must not keep naming a window that has closed.
    EXPECT_EQ(g_pActiveTradeDlg, nullptr);
}

constexpr std::uint32_t kNpcShop = 2301;
constexpr std::uint32_t kShopGood = 1000001;

// The NPC shop beside the bag, from the same in-game fixture.
class NpcShopWindow : public PlayerTradeWindow {
protected:
    NpcShopWindow() {
        // The shop record lists item types by id, so the type gets its own record with the name
        // and the price.
        CRoleRecord type;
        type.PutText(ItemTypeLayout::NAME, "Herb", ItemTypeLayout::NAME_SIZE);
        type.PutU32(ItemTypeLayout::PRICE, 30);
        RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_TYPE_INFO, kShopGood, type);
        // Sized for the fixed part plus 21 type ids of four bytes each; 21 goods are one more than
        // a page holds.
        CRoleRecord shop(ShopLayout::TYPES + 4 * 21);
        shop.PutU32(ShopLayout::AMOUNT, 21);
        for (std::size_t i = 0; i < 21; ++i)
            shop.PutU32(ShopLayout::TYPES + 4 * i, kShopGood);
        RoleDataExQuery()->SetRecord(ROLETABLE_SHOP, kNpcShop, shop);
        GameDataSetQuery()->SetStr(100083, "text 100083");
    }
    // Runs before the base destructor, so the shop closes while the role data for its goods is
    // still loaded.
    ~NpcShopWindow() override {
        Shop().ShowDialog(0);
        Gi().m_CDlgAmountInput.ShowDialog(0);
        g_objHero.GetShop().Close();
    }
    CDlgShopSell& Shop() { return Gi().m_CDlgShopSell; }
    void ClickShop(unsigned nCtrl) {
        CYvCtrl* p = Shop().GetCtrl(nCtrl);
        ASSERT_NE(p, nullptr) << nCtrl;
        PressAt(CtrlCentre(*p));
    }
    // The goods the grid shows, by their goods index.
    std::vector<int> ShownGoods() {
        // All goods share one type, so the cell's id tells just whether it is filled, and the slot
        // tells which good it is. On the second page cell 0 gives 20.
        std::vector<int> out;
        for (int i = 0; i < CDlgShopSell::PAGE_GOODS; ++i)
            if (Shop().Goods().GetIdAt(i) != 0)
                out.push_back(Shop().Goods().GetSlotAt(i));
        return out;
    }
};

TEST_F(NpcShopWindow, TwentyGoodsAPageARightClickBuysAndABagDropSells) {
    auto pBlade = std::make_unique<CItem>(7100, kTradeItemType);
    pBlade->m_dwPrice = 48;
    pBlade->m_usDurability = pBlade->m_usMaxDurability = 100;
    g_objHero.AddBagItem(std::move(pBlade));
    // The command carries the NPC's id, which is also the key of the shop record. It opens the bag
    // along with the shop.
    m_pDlg->DispatchCommand(1155, static_cast<int>(kNpcShop));
    Pump();
    ASSERT_TRUE(Shop().IsWindowVisible());
    EXPECT_TRUE(Gi().m_CDlgHeroBag.IsWindowVisible());
    EXPECT_EQ(g_pActiveTradeDlg, &Shop());
    std::vector<int> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(i);
    EXPECT_EQ(ShownGoods(), first);
    EXPECT_EQ(Shop().Goods().GetIdAt(0), static_cast<int>(kShopGood));

    // The twenty-first good stands alone on the second page.
    ClickShop(SHOPSELL_IDC_DOWN);
    EXPECT_EQ(ShownGoods(), std::vector<int>{20});
    ClickShop(SHOPSELL_IDC_DOWN);
    EXPECT_EQ(ShownGoods(), std::vector<int>{20}) << "no third page";
    ClickShop(SHOPSELL_IDC_UP);
    EXPECT_EQ(ShownGoods(), first);

    // A right-click on a good asks how many to buy.
    const POINT good = CellCentre(Shop().Goods(), 3);
    // PressAt sends the left button, so the right click is put together here.
    const LPARAM at =
        MAKELPARAM(static_cast<std::uint16_t>(good.x), static_cast<std::uint16_t>(good.y));
    YvGuiMgrQuery()->DispatchMessage(WM_RBUTTONDOWN, 0, at);
    YvGuiMgrQuery()->DispatchMessage(WM_RBUTTONUP, 0, at);
    Pump();
    EXPECT_TRUE(Gi().m_CDlgAmountInput.IsWindowVisible());
    // The amount window is put away and the two others are raised so that the next presses land on
    // their grids.
    Gi().m_CDlgAmountInput.ShowDialog(0);
    Shop().BringWindowToTop();
    Gi().m_CDlgHeroBag.BringWindowToTop();

    // The blade carried from the bag onto the goods is sold to this shop.
    Sent();
    PressAt(CellCentre(Gi().m_CDlgHeroBag.ItemGrid(), 0));
    ASSERT_TRUE(m_pDlg->GetDragManager()->IsDragging());
    PressAt(CellCentre(Shop().Goods(), 7));
    std::vector<peer::Record> sold;
    // Picks out the type that carries the sale, since other records may be sent meanwhile.
    for (const peer::Record& r : Sent())
        if (r.type == 1009)
            sold.push_back(r);
    ASSERT_EQ(sold.size(), 1u);
    EXPECT_EQ(sold[0].type, 1009);
    // The sale names the shop's NPC at offset 4, the item at 16 and the action, 2, at 24.
    EXPECT_EQ(sold[0].Get<std::uint32_t>(4), kNpcShop);
    EXPECT_EQ(sold[0].Get<std::uint32_t>(16), 7100u);
    EXPECT_EQ(sold[0].Get<std::uint16_t>(24), 2);
    EXPECT_FALSE(m_pDlg->GetDragManager()->IsDragging());

    // The repair button switches the repair mode on for this shop.
    ClickShop(SHOPSELL_IDC_REPAIR);
    // The repair button sets this flag, whatever its name suggests.
    EXPECT_TRUE(m_pDlg->m_bSellMode);
    EXPECT_EQ(m_pDlg->GetShopNpc(), kNpcShop);

    // A trade that opens takes the deal window's place.
    StartTrade();
    // Opening the trade hides the shop and also closes the hero's shop state; the active window
    // pointer then moves from the shop to the trade.
    EXPECT_FALSE(Shop().IsWindowVisible());
    EXPECT_FALSE(g_objHero.GetShop().IsOpen());
    EXPECT_FALSE(m_pDlg->m_bSellMode) << "closing the shop leaves the repair mode";
    EXPECT_EQ(g_pActiveTradeDlg, &Trade());
}

} // namespace tradewindow
