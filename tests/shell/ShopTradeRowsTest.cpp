// The NPC shop's purchase and sale as they reach the server, the amount
// window's limits, the refreshes of the bag, trade and warehouse windows,
// the trade that ends when the partner walks off, and the traded item that
// leaves the bag.
#include "battle/Battle.h"
#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/ItemTypeLayout.h"
#include "feature/Shop.h"
#include "feature/Trade.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "roledata/RoleData.h"
#include "shell/GameHooks.h"
#include "shell/GameState.h"
#include "shell/MainDlg.h"
#include "support/SmallFieldStage.h"
#include "support/TestSupport.h"
#include "ui/main/DlgGameInterface.h"
#include "world/GamePlayerSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr OBJID kShopHeroId = 1000777;
constexpr OBJID kShopNpcId = 300;
// The bag fillers in FillBag use another type, 2000001, so they give these goods no stack to join
// unless a test retypes one of them.
constexpr std::uint32_t kShopGoods = 1000001;
// The record type expected for purchases and sales alike; the 16-bit value at offset 24 tells them
// apart. The command 1009 in the refresh test is a window command and has nothing to do with it.
constexpr std::uint16_t kShopTypeItem = 1009;
constexpr std::uint16_t kShopTypeTrade = 1056;

// Runs a whole main dialog against a peer in the same process. A test drives it through
// DispatchCommand or a window's own methods and then reads what reached the other end of the
// connection with Sent(). The hero, chat list, player set and data sets are globals shared by the
// tests, so the constructor resets what the tests depend on and the destructor undoes what they
// leave behind.
class ShopTradeRows : public ::testing::Test {
protected:
    ShopTradeRows() {
        InstallGameHooks();
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        QueryDefaultBattle()->SetActive(false);
        m_pDlg = std::make_unique<COrlentDlg>();
        // The set-up is checked with EXPECT because ASSERT returns from the function and cannot be
        // used in a constructor. After a failure here the test body still runs, so the first
        // failure reported is the one to look at.
        EXPECT_TRUE(m_pDlg->Create(nullptr));
        m_pDlg->EnterGame();
        GameStateMachine().SetGameState(GAMESTATE_IN_GAME);
        testsupport::EnterSmallFieldStage();
        g_objHero.Reset();
        g_objHero.SetID(kShopHeroId);
        g_objHero.SetPos(1, 1);
        g_objHero.SetSyncPos(1, 1);
        g_objChatMsgList.Clear();
        // Each text carries its own id, so a chat line such as "text 100039" shows which message
        // the code picked.
        for (std::uint32_t id : {100039u, 100045u, 100083u, 250174u})
            GameDataSetQuery()->SetStr(id, "text " + std::to_string(id));
        GameDataSetQuery()->SetStr(250178, "at most %u of %s");
        // The connection is opened first and accepted second; both must succeed before Sent() can
        // see anything.
        EXPECT_TRUE(g_objNetwork.Open(peer::GamePeer::kAddress, m_peer.Port()));
        EXPECT_TRUE(m_peer.Accept());
    }
    ~ShopTradeRows() override {
        g_objPlayerSet.DelAllPlayer(0);
        // Destroyed by hand because members go only after this body has run. Otherwise the dialog
        // would be torn down after the network, hero, data sets and hooks it works with had been
        // cleared.
        m_pDlg.reset();
        g_objNetwork.Destroy();
        g_objHero.GetShop().Close();
        g_objHero.GetTrade().Reset();
        g_objHero.Reset();
        g_objHero.SetID(0);
        g_objChatMsgList.Clear();
        RoleDataExQuery()->Clear();
        GameDataSetQuery()->Clear();
        testsupport::LeaveSmallFieldStage();
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        RemoveGameHooks();
    }
    // Lets the client process its network work, then takes the records the peer has received.
    // Records come out once, so a bare Sent() call discards what the set-up produced and the next
    // call counts from there.
    std::vector<peer::Record> Sent() {
        g_objNetwork.ProcessNetMsg();
        return m_peer.ReadSentRecords();
    }
    // Joins text and channel, as in "text 100039 @2017", so that one comparison checks both. An
    // empty list gives "(none)".
    static std::string LastLine() {
        const SChatLine* p = g_objChatMsgList.GetLast();
        return p ? p->text + " @" + std::to_string(p->channel) : "(none)";
    }
    // The goods' type record: its price in money and in the second currency,
    // and its stack limit.
    static void GoodsType(std::uint32_t dwPrice, std::uint32_t dwPrice2, std::uint8_t ucStack = 0) {
        CRoleRecord record;
        record.PutText(ItemTypeLayout::NAME, "Herb", ItemTypeLayout::NAME_SIZE);
        record.PutU8(ItemTypeLayout::COUNT, ucStack);
        record.PutU32(ItemTypeLayout::PRICE, dwPrice);
        record.PutU32(ItemTypeLayout::PRICE2, dwPrice2);
        record.PutU8(ItemTypeLayout::POSITION, 0);
        // The amount window test calls this once per case without clearing the table, so the new
        // record has to take the place of the previous one under the same key.
        RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_TYPE_INFO, kShopGoods, record);
    }
    // A bag of n items, ids 55001 on, of another type than the goods.
    static void FillBag(int n) {
        // Takes the item at index 0 until none is left, so a test may call this repeatedly and end
        // up with exactly n items. It relies on TakeBagItem really removing the item; otherwise
        // the loop would not end.
        while (g_objHero.GetItemAmount() > 0)
            g_objHero.TakeBagItem(g_objHero.GetItemByIndex(0)->GetID());
        for (int i = 0; i < n; ++i) {
            // Index and id run in step: index 0 is 55001 and index 1 is 55002. The sale test
            // depends on this to know which id it should find in the record.
            auto pItem = std::make_shared<CItem>(55001 + i, 2000001);
            pItem->m_usDurability = 100;
            pItem->m_usMaxDurability = 100;
            pItem->m_dwPrice = 48; // sells for 100 x 48 / 100 / 3 = 16
            g_objHero.AddBagItem(std::move(pItem));
        }
    }
    // The window and the hero's shop are opened separately. The BuyItem test opens just the hero's
    // shop, as it calls the hero without going through a window.
    void OpenShop() {
        m_pDlg->m_dlgGameInterface.m_CDlgShopSell.ShowDialog(5);
        g_objHero.GetShop().Open(kShopNpcId);
    }
    // Starts a drag as if from the bag, with nIndex as the slot. A sale needs this slot to agree
    // with the index given to SetSellIndex.
    void DragBagItem(int nIndex) {
        SDragInfo info{};
        info.nSrcKind = 3;
        info.nKind = 4;
        info.nSlot = nIndex;
        m_pDlg->m_dragMgr.StartDrag(1, &info);
    }

    // Members are built in this order and destroyed in reverse, so the temporary folder, the clock
    // and the peer exist before the dialog is created and outlast it.
    testsupport::TempCwd m_cwd;
    testsupport::ManualClock m_clock{500000};
    peer::GamePeer m_peer;
    std::unique_ptr<COrlentDlg> m_pDlg;
};

TEST_F(ShopTradeRows, APurchaseThroughTheAmountWindowAndTheBoxReachesTheServer) {
    GoodsType(50, 10);
    FillBag(37);
    g_objHero.SetMoney(100);
    g_objHero.SetEmoney(25); // two pieces' worth; the bag has room for three
    OpenShop();
    // Drops whatever opening the shop may have sent, so that the counts below belong to the
    // purchases alone.
    Sent();

    // Goods of the open shop ask for the amount first.
    m_pDlg->DispatchCommand(15, static_cast<int>(kShopGoods));
    CDlgAmountInput& amount = m_pDlg->m_dlgGameInterface.m_CDlgAmountInput;
    ASSERT_TRUE(amount.IsWindowVisible());
    // The currency pays for 25 / 10 = 2 pieces and the bag has room for 40 - 37 = 3, so the
    // currency sets the maximum. The limit text 250179 goes with that case; 250177 is the one for
    // the bag's room.
    EXPECT_EQ(amount.GetMaxAmount(), 2u);
    EXPECT_EQ(amount.GetLimitText(), 250179u);
    EXPECT_EQ(amount.GetMaxLine(), "at most 2 of Herb");
    EXPECT_EQ(amount.GetAmountText(), "1");

    // Past the maximum nothing is bought and the edit starts over.
    amount.AddToAmount(10);
    EXPECT_EQ(amount.GetAmountText(), "11");
    amount.OnOk();
    EXPECT_TRUE(Sent().empty());
    // A refused amount leaves the window open with "1" in the edit, so the player can try again.
    EXPECT_EQ(amount.GetAmountText(), "1");
    EXPECT_TRUE(amount.IsWindowVisible());
    // Nothing, a minus sign or a number that wraps past 32 bits buys nothing.
    for (const char* typed : {"0", "", "-1", "4294967297", "x2"}) {
        SCOPED_TRACE(typed);
        // 4294967297 is 2^32 + 1: cut to 32 bits it would become 1, a valid amount, so the
        // overflow has to be noticed while the text is being read.
        amount.SetAmountText(typed);
        amount.OnOk();
        EXPECT_TRUE(Sent().empty());
        EXPECT_EQ(amount.GetAmountText(), "1");
    }
    // A leading blank is accepted, so " 2" counts as 2 and adding 5 gives 7, whereas the leading
    // letter in "x2" above was refused.
    amount.SetAmountText(" 2");
    amount.AddToAmount(5);
    EXPECT_EQ(amount.GetAmountText(), "7");

    // Replaces the 7, which is past the maximum, with 2, so OK now goes through.
    amount.SetMaxAmount();
    amount.OnOk();
    std::vector<peer::Record> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, kShopTypeItem);
    EXPECT_EQ(sent[0].size, 32);
    // In this record the goods stand at offset 8 and the amount at 16. The box's purchase below
    // has them the other way round, with the amount at 8 and the goods at 16, and names the NPC at
    // offset 4. The value at 24, 53 here and 1 there, tells the two layouts apart.
    EXPECT_EQ(sent[0].Get<std::uint32_t>(4), 10u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), kShopGoods);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(12), kShopHeroId);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(16), 2u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(24), 53);
    EXPECT_FALSE(amount.IsWindowVisible());

    // The box's OK (kind 24) buys one piece with money from the shop's NPC.
    m_pDlg->DispatchCommand(64, static_cast<int>(kShopGoods));
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, kShopTypeItem);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(4), kShopNpcId);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 1u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(12), kShopHeroId);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(16), kShopGoods);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(24), 1);
}

// Calls BuyItem directly, without the amount window or the box, so the refusals checked are the
// hero's own. Each refused case differs from a successful one in the single condition it names.
TEST_F(ShopTradeRows, ABuyIsRefusedWithoutMoneyRoomTypeOrShop) {
    struct Case {
        const char* what;
        bool bRecord;
        int nBag;
        std::uint8_t ucStack;
        int nStackAmount; // of a bag item of the goods' type; 0: none there
        std::uint64_t u64Money;
        bool bShop;
        const char* line;
        bool bSent;
    };
    // The price is 50, so 50 buys and 49 does not, and 40 items fill the bag. With a stack limit
    // of 5, a stack of 4 takes one more piece even in a full bag, while a stack of 5 does not. A
    // missing type record is refused without a chat line.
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
        // Removes the record left by the case before, without which "no type record" would still
        // find one.
        RoleDataExQuery()->Clear();
        if (c.bRecord)
            GoodsType(50, 0, c.ucStack);
        FillBag(c.nBag);
        if (c.nStackAmount != 0) {
            // Takes out the first filler and puts it back as goods, so the bag's count stays at 40
            // and the bag remains full. This needs nBag to be at least 1.
            auto pStack = g_objHero.TakeBagItem(55001);
            pStack->m_idType = kShopGoods;
            pStack->m_nAmount = c.nStackAmount;
            g_objHero.AddBagItem(std::move(pStack));
        }
        g_objHero.SetMoney(c.u64Money);
        if (c.bShop)
            g_objHero.GetShop().Open(kShopNpcId);
        else
            g_objHero.GetShop().Close();
        // Cleared per case, as "(none)" must mean that this purchase wrote nothing.
        g_objChatMsgList.Clear();
        EXPECT_EQ(g_objHero.BuyItem(kShopGoods), c.bSent ? 1 : 0);
        EXPECT_EQ(LastLine(), c.line);
        EXPECT_EQ(Sent().size(), c.bSent ? 1u : 0u);
    }
}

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
    // The limits are worked out as 100 / 10 = 10 against 40 - 37 = 3, then 29 / 10 = 2 rounded
    // down against 3. A price of 0 leaves the room alone to decide, 40 - 30 = 10, even with no
    // currency at all. With a full bag the window stays closed and a chat line gives the reason.
    const Case cases[] = {
        {"currency for ten, room for three", 37, 10, 100, true, 3, 250177},
        {"currency for two", 37, 10, 29, true, 2, 250179},
        {"no price: the room", 30, 0, 0, true, 10, 250177},
        {"a full bag", 40, 10, 100, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh dialog per case keeps the last maximum and limit text from showing through,
        // which matters for the full bag, where both are expected to be 0. The old one is released
        // first so that two main dialogs do not exist at once.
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
    // The last case left 100 of the currency and a price of 10, so the maximum becomes 10.
    // Starting from a value other than 0 shows that the next Open really resets it.
    amount.Open(kShopGoods);
    ASSERT_EQ(amount.GetMaxAmount(), 10u);
    Sent();
    amount.Open(kShopGoods + 1);
    EXPECT_TRUE(amount.IsWindowVisible());
    EXPECT_EQ(amount.GetMaxAmount(), 0u);
    // Even one piece is past a maximum of 0, so OK sends nothing.
    amount.SetAmountText("1");
    amount.OnOk();
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ShopTradeRows, ASaleGoesOutForTheDraggedItemUnderTheMoneyLimit) {
    FillBag(3);
    OpenShop();
    // Command 20 remembers the NPC and, with no drag running, turns the sale mode on.
    m_pDlg->DispatchCommand(20, static_cast<int>(kShopNpcId));
    EXPECT_TRUE(m_pDlg->m_bSellMode);
    EXPECT_EQ(m_pDlg->GetShopNpc(), kShopNpcId);
    Sent();

    struct Case {
        const char* what;
        int nDragIndex; // -1: no drag
        int nBag;
        std::uint64_t u64Money;
        bool bSent;
    };
    // The item sells for 16 and the limit is 4000000000. Holding 16 less, the hero lands exactly
    // on the limit and may sell; holding 15 less, the sum would be one too many and nothing is
    // sent.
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
        // Ends the drag of the previous case, or "the drag ended" would still find it running.
        m_pDlg->m_dragMgr.EndDrag();
        if (c.nDragIndex >= 0)
            DragBagItem(c.nDragIndex);
        g_objHero.SetMoney(c.u64Money);
        // The sell index stays at 1 while the dragged slot varies, so dragging slot 2 is a
        // mismatch and is refused.
        m_pDlg->SetSellIndex(1);
        m_pDlg->DispatchCommand(59, c.nBag);
        const std::vector<peer::Record> sent = Sent();
        ASSERT_EQ(sent.size(), c.bSent ? 1u : 0u);
        if (c.bSent) {
            EXPECT_EQ(sent[0].type, kShopTypeItem);
            EXPECT_EQ(sent[0].Get<std::uint32_t>(4), kShopNpcId);
            EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 1u);
            EXPECT_EQ(sent[0].Get<std::uint32_t>(12), kShopHeroId);
            // The bag was filled once, before the loop. Sending the request leaves the item where
            // it is, so the later successful case finds 55002 at index 1 again.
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

TEST_F(ShopTradeRows, RefreshRowsReachTheirWindows) {
    CDlgGameInterface& gi = m_pDlg->m_dlgGameInterface;
    CDlgTrade& trade = gi.m_CDlgTrade;
    // ShowDialog(5) shows a window and ShowDialog(0) hides it. The magic bag starts hidden, so the
    // table expects no refresh of it; the part after the table shows it and repeats two of the
    // commands.
    gi.m_CDlgHeroBag.ShowDialog(5);
    gi.m_CDlgItemBar.ShowDialog(0);
    gi.m_CDlgMagicBag.ShowDialog(0);
    // The order of these nine counters must match the columns of delta, because they are compared
    // by position.
    const auto counts = [&] {
        return std::vector<unsigned>{
            gi.m_CDlgHeroBag.GetRefreshCount(),  gi.m_CDlgItemBar.GetRefreshCount(),
            trade.GetMyItemsRefreshes(),         trade.GetMyMoneyRefreshes(),
            trade.GetOtherItemsRefreshes(),      trade.GetOtherMoneyRefreshes(),
            gi.m_CDlgMagicBag.GetRefreshCount(), gi.m_CDlgDepot.GetRefreshCount(),
            gi.m_CDlgDepot2.GetRefreshCount()};
    };
    struct Case {
        std::uint32_t nCmd;
        std::vector<unsigned> delta; // bag, item bar, trade x4, magic bag, depot, depot2
    };
    const Case cases[] = {
        {1003, {1, 0, 0, 0, 0, 0, 0, 0, 0}}, {1004, {0, 0, 0, 1, 0, 1, 0, 0, 0}},
        {1009, {0, 0, 0, 1, 0, 1, 0, 0, 0}}, {1008, {0, 0, 0, 1, 0, 1, 0, 0, 0}},
        {1010, {0, 0, 0, 0, 1, 0, 0, 0, 0}}, {1012, {0, 0, 1, 0, 0, 0, 0, 0, 0}},
        {1015, {0, 0, 0, 0, 0, 0, 0, 1, 0}}, {1016, {0, 0, 0, 0, 0, 0, 0, 1, 1}},
        {1350, {0, 0, 0, 0, 0, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nCmd);
        // The counters keep growing from case to case, so the difference across one command is
        // compared and not the totals.
        const std::vector<unsigned> before = counts();
        m_pDlg->DispatchCommand(c.nCmd, 0);
        const std::vector<unsigned> after = counts();
        for (std::size_t i = 0; i < after.size(); ++i)
            EXPECT_EQ(after[i] - before[i], c.delta[i]) << "window " << i;
    }
    EXPECT_TRUE(trade.IsAmountConfirmShown()) << "1008 shows the amount confirmation";

    // The magic bag bar only while it is shown.
    gi.m_CDlgMagicBag.ShowDialog(5);
    for (std::uint32_t nCmd : {1015u, 1350u}) {
        const unsigned n = gi.m_CDlgMagicBag.GetRefreshCount();
        m_pDlg->DispatchCommand(nCmd, 0);
        EXPECT_EQ(gi.m_CDlgMagicBag.GetRefreshCount(), n + 1) << nCmd;
    }

    // 1349 opens the second warehouse once.
    m_pDlg->DispatchCommand(1349, 0);
    EXPECT_TRUE(gi.m_CDlgDepot2.IsWindowVisible());
}

// Sends command 4019 three times and changes just the surroundings in between: partner present,
// partner gone, then no trade but the fusion windows open.
TEST_F(ShopTradeRows, ATradePartnerOutOfReachEndsTheTrade) {
    constexpr OBJID kPartner = 1000888;
    g_objHero.OnTradeStart(kPartner);
    g_objHero.OpenTrade(true);
    CDlgGameInterface& gi = m_pDlg->m_dlgGameInterface;
    gi.m_CDlgTrade.ShowDialog(5);
    // The test does not delete the player itself. Once added, it is removed through the player
    // set, so the pointer must not be used after DelAllPlayer.
    auto* partner = new CPlayer;
    partner->m_Info.id = kPartner;
    partner->SetRoleKind(11);
    // Two cells from the hero at (1, 1) in both directions, which counts as nearby.
    partner->SetPos(3, 3);
    partner->SetSyncPos(3, 3);
    ASSERT_TRUE(g_objPlayerSet.AddPlayer(partner));
    Sent();

    // Nearby: the trade goes on.
    m_pDlg->DispatchCommand(4019, 0);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(gi.m_CDlgTrade.IsWindowVisible());

    // Gone from view: the window closes and the trade is called off.
    g_objPlayerSet.DelAllPlayer(0);
    m_pDlg->DispatchCommand(4019, 0);
    const std::vector<peer::Record> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, kShopTypeTrade);
    // The record that calls the trade off names the partner at offset 8 and carries the action 2
    // at offset 16.
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), kPartner);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(16), 2);
    EXPECT_FALSE(gi.m_CDlgTrade.IsWindowVisible());

    // The fusion windows close once their NPC is out of view.
    g_objHero.OpenTrade(false);
    // The trade was closed on the line before, so this last check concerns the fusion windows
    // alone and has no trade to call off. The test puts no NPC in view, which is why both windows
    // must close.
    gi.m_CDlgPetFusion.ShowDialog(5);
    gi.m_CDlgPetGrowthDice.ShowDialog(5);
    m_pDlg->DispatchCommand(4019, 0);
    EXPECT_FALSE(gi.m_CDlgPetFusion.IsWindowVisible());
    EXPECT_FALSE(gi.m_CDlgPetGrowthDice.IsWindowVisible());
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ShopTradeRows, TheExchangeWindowHoldsOneBagItemMarkedOnTheBag) {
    FillBag(2);
    GameDataSetQuery()->SetStr(100031, "not in the bag");
    CDlgExchangeAsk& exchange = m_pDlg->m_dlgGameInterface.m_CDlgExchangeAsk;
    // The placed item is kept in two places, its id in the exchange window and its mark on the
    // bag's grid, so both are checked after each step.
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

    // An id of 0 empties the window.
    exchange.PutInItem(0);
    EXPECT_EQ(exchange.GetPlacedItem(), 0u);
}

TEST_F(ShopTradeRows, ATradedItemLeavesItsBagMarksAndItsDrag) {
    CMyYvItemGrid& grid = m_pDlg->m_dlgGameInterface.m_CDlgHeroBag.ItemGrid();
    // Marks are kept by id: these two are set without filling the bag, so the test does not depend
    // on the items being there.
    grid.AddPutInItem(55001);
    grid.AddPutInItem(55002);
    SDragInfo info{};
    info.nKind = 0;
    // This drag is identified by the item's id, which is what the traded item is matched against,
    // and not by a bag slot as in DragBagItem.
    info.nId = 55001;
    m_pDlg->m_dragMgr.StartDrag(1, &info);

    m_pDlg->DispatchCommand(4049, 55002);
    EXPECT_FALSE(grid.IsPutIn(55002));
    EXPECT_TRUE(grid.IsPutIn(55001));
    EXPECT_TRUE(m_pDlg->m_dragMgr.IsDragging()) << "another item's drag goes on";

    // Now the traded item is the dragged one, so its mark and the drag both end.
    m_pDlg->DispatchCommand(4049, 55001);
    EXPECT_FALSE(grid.IsPutIn(55001));
    EXPECT_FALSE(m_pDlg->m_dragMgr.IsDragging());
}

} // namespace
