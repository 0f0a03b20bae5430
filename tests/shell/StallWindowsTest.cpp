// The stall windows, played as a person does: the server's stall answers
// come over the loopback peer, clicks land on the windows' controls through
// the GUI's dispatch, and the stall requests reach the peer.
#include "BoothWindowsFixture.h"

#include "ui/trade/DlgBooth.h"
#include "ui/trade/DlgBoothBuy.h"

#include <algorithm>
#include <iterator>

namespace stallwindows {

using testshell::CentreOf;

constexpr OBJID kStallHero = 1000891;
constexpr OBJID kStallRole = 41;
constexpr int kStallRoleKind = 14;
constexpr std::uint32_t kStallNumber = 23;
constexpr std::uint32_t kStallItemType = 1000010;

// A stall record as the server sends it, for the stall nNumber.
peer::Bytes StallRecord(std::uint8_t ucAction, std::uint32_t idGoods, std::uint32_t dwKind,
                        std::uint64_t u64Price, std::uint32_t dwValue = 0,
                        std::uint32_t nNumber = kStallNumber) {
    return testshell::BoothRecord(kStallRole, nNumber, ucAction, idGoods, dwKind, u64Price,
                                  dwValue);
}

class StallWindows : public testshell::BoothWindowsFixture {
protected:
    StallWindows()
        : BoothWindowsFixture({kStallHero,
                               900000,
                               kStallRole,
                               kStallRoleKind,
                               kStallNumber,
                               kStallItemType,
                               62000,
                               {233u, 234u, 137u, 152u, 406u}}) {}
    CDlgBooth& Stall() { return Gi().m_CDlgBooth; }
    CDlgBoothBuy& Buy() { return Gi().m_CDlgBoothBuy; }

    // The stall opened by the server's answer; its window on top.
    void OpenAnswered() override {
        Sent();
        Serve(StallRecord(1, 0, 0, 0), [] { return g_objHero.GetBooth().IsOpen(); });
        Stall().BringWindowToTop();
    }
    void Click(unsigned nCtrlId) { ClickOn(Stall(), nCtrlId); }
    std::string Text(unsigned nCtrlId) { return TextOf(Stall(), nCtrlId); }
};

TEST_F(StallWindows, TheOpenAnswerShowsTheOwnStallBesideTheBagAndItsButtonsAct) {
    SizeDigits();
    GameDataSetQuery()->SetStr(251330, "remote browsing is not here");
    OpenAnswered();
    ASSERT_TRUE(Stall().IsWindowVisible());
    EXPECT_TRUE(Gi().m_CDlgHeroBag.IsWindowVisible());
    EXPECT_EQ(Gi().GetNpcDlgMode(), NPCDLG_BOOTH);
    EXPECT_TRUE(Sent().empty()) << "an ordinary stall asks no business record";

    // An empty stall: page 1 of 1, no paging; the remote button without a
    // timer.
    ExpectOneEmptyPage(Stall());
    EXPECT_TRUE(Stall().GetCtrl(CDlgBooth::IDC_IDLE_TEXT)->IsWindowVisible());
    EXPECT_FALSE(Stall().GetCtrl(CDlgBooth::IDC_TIME_LEFT)->IsWindowVisible());

    // Number 23.
    ExpectNumberDrawn(Stall(), "2", "3");
    for (unsigned id : CDlgBooth::kChangeIds)
        EXPECT_FALSE(Stall().GetCtrl(id)->IsWindowVisible()) << id;

    Click(CDlgBooth::IDC_REMOTE);
    EXPECT_EQ(LastLine(), (std::pair<std::string, int>{"remote browsing is not here", 2005}));
    auto posted = testshell::CatchPosted([&] {
        Click(CDlgBooth::IDC_HAWK);
        Click(CDlgBooth::IDC_HELP);
    });
    EXPECT_EQ(posted, (std::vector<std::pair<int, int>>{{51, 0}, {36, 233}}));
    Click(CDlgBooth::IDC_SETTLE);
    EXPECT_TRUE(Gi().GetWindow(406)->IsWindowVisible());

    // Closing the window keeps the stall; a click on the hero's own stall
    // brings the window back.
    Click(CDlgBooth::IDC_CLOSE);
    EXPECT_FALSE(Stall().IsWindowVisible());
    EXPECT_TRUE(g_objHero.GetBooth().IsOpen());
    EXPECT_TRUE(Sent().empty());
    m_pDlg->ClickWorld(0, StandPoint(), g_objPlayerSet.GetPlayer(kStallRole, 0));
    Pump();
    EXPECT_TRUE(Stall().IsWindowVisible());
    EXPECT_FALSE(Buy().IsWindowVisible());

    // The server's closing answer takes the window away.
    Serve(StallRecord(2, 0, 0, 0), [this] { return !Stall().IsWindowVisible(); });
}

TEST_F(StallWindows, GoodsGoUpFromTheBagAndThePhantlingListAndComeBack) {
    OpenWithTwoBagItems(62101);
    CDragManager& drag = *m_pDlg->GetDragManager();

    // Without a drag a click on an empty slot does nothing.
    auto posted = testshell::CatchPosted([&] { Click(CDlgBooth::kPictureIds[0]); });
    EXPECT_TRUE(posted.empty());

    // A bag item dragged onto the third slot: the price question for the
    // item at that bag index, and the drag ends.
    SDragInfo info{CDlgBooth::DRAG_SOURCE_BAG, 0, 0, 1, 62102, 0};
    drag.StartDrag(1, &info);
    Click(CDlgBooth::kPictureIds[2]);
    EXPECT_EQ(Stall().GetPendingGoods(), 1);
    EXPECT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(10));
    EXPECT_FALSE(drag.IsDragging());
    // The price answer asks the server; nothing is up until it confirms.
    PriceAndConfirm(Stall(), 62102);

    // A filled slot takes no drop.
    drag.StartDrag(1, &info);
    posted = testshell::CatchPosted([&] { Click(CDlgBooth::kPictureIds[0]); });
    EXPECT_EQ(std::count_if(posted.begin(), posted.end(), [](auto p) { return p.first == 44; }), 0);
    m_pDlg->DropOnTarget(DROP_END_DRAG);

    // A Phantling from the Phantling list is kept by its id; one given to
    // the totems or not tradable is refused before any question.
    std::vector<peer::Record> sent = DropPhantling(Stall(), 93000041);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint64_t>(24), 20u);

    // Take-back asks the server for the slot's goods.
    Click(CDlgBooth::kTakeBackIds[0]);
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 4);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(12), 62102u);
}

TEST_F(StallWindows, PagesFollowTheGoodsPricesTheirCurrencyAndTheTimerItsTimeLeft) {
    GameDataSetQuery()->SetStr(251092, "%d h %d min");
    OpenAnswered();
    // Six goods: page 1 of 2, the second empty but reachable.
    PutUpSixAndPageDown(Stall());
    EXPECT_FALSE(Stall().GetCtrl(CDlgBooth::IDC_PAGE_DOWN)->IsWindowEnabled());

    // Goods priced in emoney show that price with its picture.
    PutUpItems(1, 3, 1234);
    YvGuiMgrQuery()->Show();
    EXPECT_EQ(Text(CDlgBooth::kPriceIds[0]), "1,234");
    EXPECT_EQ(Stall().GetCtrl(CDlgBooth::kCurrencyIds[0])->GetBackGroundAni(), "Booth_EMoney");
    EXPECT_FALSE(Stall().GetCtrl(CDlgBooth::kCurrencyIds[1])->IsWindowVisible());

    // 24 goods and more show four pages; page 4 goes no further.
    PutUpItems(20);
    EXPECT_EQ(Text(CDlgBooth::IDC_PAGES), "4");
    Click(CDlgBooth::IDC_PAGE_DOWN);
    Click(CDlgBooth::IDC_PAGE_DOWN);
    EXPECT_EQ(Text(CDlgBooth::IDC_PAGE), "4");
    EXPECT_FALSE(Stall().GetCtrl(CDlgBooth::IDC_PAGE_DOWN)->IsWindowEnabled());
    Click(CDlgBooth::IDC_PAGE_UP);
    EXPECT_EQ(Stall().GetPageStart(), 12);

    // A timer of 3 hours with 55 minutes gone: 2 h 5 min left, the remote
    // button gives way to the timer texts; never below 0.
    Serve(StallRecord(12, 0, 0, 0, 3), [] { return g_objHero.GetBooth().HasTimer(); });
    m_clock.Advance(55 * 60 * 1000);
    YvGuiMgrQuery()->Show();
    EXPECT_EQ(Text(CDlgBooth::IDC_TIME_LEFT), "2 h 5 min");
    EXPECT_TRUE(Stall().GetCtrl(CDlgBooth::IDC_TIMED_TEXT)->IsWindowVisible());
    EXPECT_FALSE(Stall().GetCtrl(CDlgBooth::IDC_REMOTE)->IsWindowVisible());
    m_clock.Advance(4 * 60 * 60 * 1000);
    YvGuiMgrQuery()->Show();
    EXPECT_EQ(Text(CDlgBooth::IDC_TIME_LEFT), "0 h 0 min");
}

TEST_F(StallWindows, TheBuyersViewPagesBuysInEachCurrencyAndIsOneOfTheDealWindows) {
    GameDataSetQuery()->SetStr(251415, "%I64d emoney for %s?");
    GameDataSetQuery()->SetStr(10398, "already looking");
    g_objHero.SetMoney(1000000);
    g_objHero.SetEmoney(1000000);
    const POINT pt = StandPoint();
    // An NPC shop shown before gives way: one deal window at a time.
    std::vector<peer::Record> sent = OpenBuyerView(Buy());
    ASSERT_TRUE(Buy().IsWindowVisible());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 10) << "the goods are asked";
    // An empty stall: one page, no paging.
    EXPECT_EQ(TextOf(Buy(), CDlgBoothBuy::IDC_PAGES), "1");
    EXPECT_FALSE(Buy().GetCtrl(CDlgBoothBuy::IDC_PAGE_DOWN)->IsWindowEnabled());

    // The server names the stall's number; its goods come priced. Six
    // goods are one page, seven two.
    StockSevenGoods(Buy());
    EXPECT_EQ(Buy().GetCtrl(CDlgBoothBuy::kCurrencyIds[1])->GetBackGroundAni(), "Booth_EMoney");

    // Money goods are bought at once; emoney goods ask first.
    sent = BuyInEachCurrency(Buy());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), kStallRole);

    // The same stall clicked again only says so.
    m_pDlg->ClickWorld(0, pt, g_objPlayerSet.GetPlayer(kStallRole, 0));
    EXPECT_EQ(LastLine(), (std::pair<std::string, int>{"already looking", 2005}));
    EXPECT_TRUE(Sent().empty());

    // The last page emptied by a sale moves back a page.
    ClickOn(Buy(), CDlgBoothBuy::IDC_PAGE_DOWN);
    EXPECT_EQ(Buy().GetPageStart(), 6);
    const std::uint32_t idLast = g_objHero.GetBoothView(0).GetEntry(6)->GetId();
    Serve(StallRecord(11, idLast, 2, 100),
          [] { return g_objHero.GetBoothView(0).GetEntryAmount() == 6; });
    EXPECT_EQ(Buy().GetPageStart(), 0);
    EXPECT_EQ(TextOf(Buy(), CDlgBoothBuy::IDC_PAGE), "1");

    // Closing leaves the stall and gives the deal-window place up.
    auto posted = testshell::CatchPosted([&] { ClickOn(Buy(), CDlgBoothBuy::IDC_CLOSE); });
    EXPECT_FALSE(Buy().IsWindowVisible());
    EXPECT_EQ(g_pActiveTradeDlg, nullptr);
    EXPECT_NE(std::find(posted.begin(), posted.end(), std::pair{52, 0}), posted.end());
    m_pDlg->DispatchCommand(52, 0);
    EXPECT_EQ(g_objHero.GetBoothView(0).GetId(), 0u);

    // While trading a stall click only says so.
    g_objChatMsgList.Clear();
    Gi().m_CDlgTrade.ShowDialog(5);
    m_pDlg->ClickWorld(0, pt, g_objPlayerSet.GetPlayer(kStallRole, 0));
    EXPECT_EQ(LastLine(), (std::pair<std::string, int>{"already looking", 2005}));
    EXPECT_FALSE(Buy().IsWindowVisible());
    EXPECT_EQ(g_objHero.GetBoothView(0).GetId(), 0u);
}

} // namespace stallwindows
