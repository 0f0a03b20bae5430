// The long-term booth windows, played as a person does: the server's answers
// come over the loopback peer, clicks land on the windows' controls through
// the GUI's dispatch, and the booth requests reach the peer.
#include "BoothWindowsFixture.h"

#include "ui/trade/DlgBoothSettle.h"
#include "ui/trade/DlgBoothTextInput.h"
#include "ui/trade/DlgLongBooth.h"
#include "ui/trade/DlgLongBoothBuy.h"
#include "ui/trade/DlgLongBoothList.h"
#include "window/KeyFilter.h"

#include <algorithm>
#include <iterator>
#include <tuple>

namespace longboothwindows {

using testshell::CentreOf;

constexpr OBJID kLongBoothHero = 1000881;
constexpr OBJID kLongBoothStand = 31;
constexpr std::uint32_t kLongBoothNumber = 42;
constexpr int kRentedStandKind = 111;
constexpr std::uint32_t kLongBoothItemType = 1000010;

// A booth record as the server sends it for the stand's booth.
peer::Bytes LongBoothRecord(std::uint8_t ucAction, std::uint32_t idGoods, std::uint32_t dwKind,
                            std::uint64_t u64Price, std::uint32_t dwValue = 0) {
    return testshell::BoothRecord(kLongBoothStand, kLongBoothNumber, ucAction, idGoods, dwKind,
                                  u64Price, dwValue);
}

class LongBoothWindows : public testshell::BoothWindowsFixture {
protected:
    LongBoothWindows()
        : BoothWindowsFixture({kLongBoothHero,
                               700000,
                               kLongBoothStand,
                               kRentedStandKind,
                               kLongBoothNumber,
                               kLongBoothItemType,
                               60000,
                               {334u, 335u, 406u, 437u}}) {}
    CDlgLongBooth& Booth() { return Gi().m_CDlgLongBooth; }

    // The booth opened at the stand, its window brought to the top.
    void OpenAnswered() override {
        Sent();
        Serve(LongBoothRecord(1, 0, 0, 0), [] { return g_objHero.GetBooth().IsOpen(); });
        m_openSent = Sent();
        Booth().BringWindowToTop();
    }
    void Click(unsigned nCtrlId) { ClickOn(Booth(), nCtrlId); }
    std::string Text(unsigned nCtrlId) { return Booth().GetCtrl(nCtrlId)->GetWindowText(); }

    // What the client sent on the opening answer.
    std::vector<peer::Record> m_openSent;
};

TEST_F(LongBoothWindows, TheOpenAnswerShowsItBesideTheBagWithTheBoothNumber) {
    SizeDigits();
    Sent();
    OpenAnswered();
    ASSERT_TRUE(Booth().IsWindowVisible());
    EXPECT_TRUE(Gi().m_CDlgHeroBag.IsWindowVisible());
    EXPECT_EQ(Gi().GetNpcDlgMode(), NPCDLG_BOOTH);
    // The business record of the stand is asked for.
    const std::vector<peer::Record>& sent = m_openSent;
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 1154);
    EXPECT_EQ(sent[0].size, 24);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(4), kLongBoothStand);

    // An empty booth: page 1 of 1, no way to page, no goods.
    ExpectOneEmptyPage(Booth());
    // Number 42.
    ExpectNumberDrawn(Booth(), "4", "2");

    // The close button closes the booth windows and hides it.
    const auto posted = testshell::CatchPosted([&] { Click(CDlgLongBooth::IDC_CLOSE); });
    EXPECT_FALSE(Booth().IsWindowVisible());
    EXPECT_NE(std::find(posted.begin(), posted.end(), std::pair{43, 1}), posted.end());
}

TEST_F(LongBoothWindows, ADroppedGoodAsksItsPriceAndGoesUpWhenTheServerConfirms) {
    OpenWithTwoBagItems(60101);

    // A bag item dragged onto the third slot: the price question for the
    // item at that bag index.
    SDragInfo info{CDlgLongBooth::DRAG_SOURCE_BAG, 0, 0, 1, 60102, 0};
    m_pDlg->GetDragManager()->StartDrag(1, &info);
    Click(CDlgLongBooth::kPictureIds[2]);
    Pump();
    EXPECT_EQ(Booth().GetPendingGoods(), 1);
    EXPECT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(10));
    EXPECT_FALSE(m_pDlg->GetDragManager()->IsDragging()) << "the drag ends";
    // The price answer asks the server; nothing is up until it confirms.
    PriceAndConfirm(Booth(), 60102);

    // A Phantling dragged from the Phantling list is kept by its id; one
    // given to the totems or not tradable is refused before any question.
    DropPhantling(Booth(), 93000031);

    // A slot that already shows goods takes no drop.
    m_pDlg->GetDragManager()->StartDrag(1, &info);
    const auto posted = testshell::CatchPosted([&] { Click(CDlgLongBooth::kPictureIds[0]); });
    EXPECT_EQ(std::count_if(posted.begin(), posted.end(), [](auto p) { return p.first == 44; }), 0);
}

TEST_F(LongBoothWindows, PagesShowEachPriceInItsCurrencyAndTakeBackAsksTheServer) {
    OpenAnswered();
    // Six goods fill page 1 of 2; the second page is empty.
    PutUpSixAndPageDown(Booth());
    Click(CDlgLongBooth::IDC_PAGE_UP);

    struct Case {
        std::uint32_t dwKind;
        std::uint64_t u64Price;
        const char* text;
        const char* currency;
    } cases[] = {
        {2, 1234567, "1,234,567", "Booth_Money"},
        {3, 1234, "1,234", "Booth_EMoney"},
        {2, 0, "0", "Booth_Money"},
        {2, 1234567890, "1234,567,890", "Booth_Money"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::uint32_t id = 61000 + static_cast<std::uint32_t>(i);
        g_objHero.AddBagItem(std::make_unique<CItem>(id, kLongBoothItemType));
        const int n = g_objHero.GetBooth().GetEntryAmount();
        Serve(LongBoothRecord(3, id, cases[i].dwKind, cases[i].u64Price),
              [n] { return g_objHero.GetBooth().GetEntryAmount() > n; });
    }
    Click(CDlgLongBooth::IDC_PAGE_DOWN);
    YvGuiMgrQuery()->Show();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].text);
        EXPECT_EQ(Text(CDlgLongBooth::kPriceIds[i]), cases[i].text);
        EXPECT_EQ(Booth().GetCtrl(CDlgLongBooth::kCurrencyIds[i])->GetBackGroundAni(),
                  cases[i].currency);
    }
    EXPECT_FALSE(Booth().GetCtrl(CDlgLongBooth::kCurrencyIds[4])->IsWindowVisible());

    // The take-back of the page's second slot asks for that good.
    Sent();
    Click(CDlgLongBooth::kTakeBackIds[1]);
    const std::vector<peer::Record> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 4);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(12), 61001u);

    // 24 goods and more: four pages, no further.
    PutUpItems(14);
    EXPECT_EQ(g_objHero.GetBooth().GetEntryAmount(), 24);
    EXPECT_EQ(Text(CDlgLongBooth::IDC_PAGES), "4");
    Click(CDlgLongBooth::IDC_PAGE_DOWN);
    Click(CDlgLongBooth::IDC_PAGE_DOWN);
    EXPECT_EQ(Text(CDlgLongBooth::IDC_PAGE), "4");
    EXPECT_FALSE(Booth().GetCtrl(CDlgLongBooth::IDC_PAGE_DOWN)->IsWindowEnabled());
}

TEST_F(LongBoothWindows, RentedTimeShowsTheTimeLeftAndNeverWrapsPastItsEnd) {
    GameDataSetQuery()->SetStr(251092, "%d:%02d left");
    GameDataSetQuery()->SetStr(251330, "open a stall first");
    OpenAnswered();
    // Without a rented time the remote-browse button stands and only
    // explains.
    g_objChatMsgList.Clear();
    Click(CDlgLongBooth::IDC_REMOTE);
    EXPECT_EQ(LastLine(), (std::pair<std::string, int>{"open a stall first", 2005}));
    EXPECT_TRUE(Sent().empty());

    Serve(LongBoothRecord(12, 0, 0, 0, 2), [] { return g_objHero.GetBooth().HasTimer(); });
    EXPECT_FALSE(Booth().GetCtrl(CDlgLongBooth::IDC_REMOTE)->IsWindowVisible());
    EXPECT_TRUE(Booth().GetCtrl(CDlgLongBooth::IDC_TIME_LEFT)->IsWindowVisible());
    m_clock.Advance(61 * 60000 + 500);
    YvGuiMgrQuery()->Show();
    EXPECT_EQ(Text(CDlgLongBooth::IDC_TIME_LEFT), "0:59 left");
    // Past the end and until the server ends it: nothing left, not a wrap.
    m_clock.Advance(3 * 3600000);
    YvGuiMgrQuery()->Show();
    EXPECT_EQ(Text(CDlgLongBooth::IDC_TIME_LEFT), "0:00 left");
    Serve(LongBoothRecord(13, 0, 0, 0), [] { return !g_objHero.GetBooth().HasTimer(); });
    EXPECT_TRUE(Booth().GetCtrl(CDlgLongBooth::IDC_REMOTE)->IsWindowVisible());
    EXPECT_FALSE(Booth().GetCtrl(CDlgLongBooth::IDC_TIME_LEFT)->IsWindowVisible());

    // The business button needs a business; the settlement button toggles
    // the report.
    auto posted = testshell::CatchPosted([&] { Click(CDlgLongBooth::IDC_BUSINESS); });
    EXPECT_EQ(std::count(posted.begin(), posted.end(), std::pair{77, 0}), 0);
    g_objHero.SetBusinessInfo(5001, 0, 0, 0, 0, 0, 0, 1, "Inn");
    posted = testshell::CatchPosted([&] { Click(CDlgLongBooth::IDC_BUSINESS); });
    EXPECT_EQ(std::count(posted.begin(), posted.end(), std::pair{77, 0}), 1);
    Click(CDlgLongBooth::IDC_SETTLE);
    EXPECT_TRUE(Gi().GetWindow(406)->IsWindowVisible());
    Booth().BringWindowToTop();
    Click(CDlgLongBooth::IDC_SETTLE);
    EXPECT_FALSE(Gi().GetWindow(406)->IsWindowVisible());
    g_objHero.ClearBusinessInfo();
}

TEST_F(LongBoothWindows, AClickedStandShowsItsGoodsAndEachBuysInItsCurrency) {
    GameDataSetQuery()->SetStr(251415, "%I64d emoney for %s?");
    g_objHero.SetMoney(1000000);
    g_objHero.SetEmoney(1000000);
    CDlgLongBoothBuy& buy = Gi().m_CDlgLongBoothBuy;
    // An NPC shop shown before gives way: one deal window at a time.
    std::vector<peer::Record> sent = OpenBuyerView(buy);
    ASSERT_TRUE(buy.IsWindowVisible());
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].type, 1154);
    EXPECT_EQ(sent[1].type, 1132);
    EXPECT_EQ(sent[1].Get<std::uint8_t>(4), 10) << "the goods are asked";
    EXPECT_EQ(g_objHero.GetBoothView(0).GetId(), kLongBoothStand);

    // The server names the booth's number, then its goods come priced.
    StockSevenGoods(buy);

    // Money goods are bought at once; emoney goods ask first.
    BuyInEachCurrency(buy);

    // The last page emptied by a sale moves back a page.
    ClickOn(buy, CDlgLongBoothBuy::IDC_PAGE_DOWN);
    EXPECT_EQ(buy.GetPageStart(), 6);
    const std::uint32_t idLast = g_objHero.GetBoothView(0).GetEntry(6)->GetId();
    Serve(LongBoothRecord(11, idLast, 2, 100),
          [] { return g_objHero.GetBoothView(0).GetEntryAmount() == 6; });
    EXPECT_EQ(buy.GetPageStart(), 0);
    EXPECT_EQ(TextOf(buy, CDlgLongBoothBuy::IDC_PAGE), "1");
}

TEST_F(LongBoothWindows, BrowsingAsksBoothsByNumberAndPagesAtMostEveryFiveSeconds) {
    CDlgLongBoothList& list = Gi().m_CDlgLongBoothList;
    Sent();
    // The main buttons' remote-booth button opens it.
    // As the main buttons' remote-booth toggle shows it.
    list.ShowDialog(5);
    std::vector<peer::Record> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 15);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(36), 1);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(40), 0u);

    // The answer names the booth; five goods show 1/2.
    const auto answer = [&] {
        peer::Bytes opened = LongBoothRecord(5, 0, 0, 0);
        opened[36 - 4] = 1;
        // The booth owner's name in the string list at 44.
        opened.resize(40);
        opened.insert(opened.end(), {1, 3, 'A', 'n', 'n'});
        g_objHero.GetBoothView(1).Clear();
        ASSERT_TRUE(m_peer.SendRecord(1132, opened));
        ASSERT_TRUE(testsupport::WaitUntil([] {
            g_objNetwork.ProcessNetMsg();
            Pump();
            return g_objHero.GetBoothView(1).GetKey() == kLongBoothNumber;
        }));
        StockView(1, 5);
    };
    answer();
    EXPECT_EQ(TextOf(list, CDlgLongBoothList::IDC_PAGE), "1/2");

    // A page press asks the server, whose answer shows the page.
    Sent();
    ClickOn(list, CDlgLongBoothList::IDC_NEXT);
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 14);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(40), kLongBoothNumber);
    answer();
    EXPECT_EQ(TextOf(list, CDlgLongBoothList::IDC_PAGE), "2/2");
    EXPECT_TRUE(list.GetCtrl(CDlgLongBoothList::kBuyIds[0])->IsWindowVisible());
    EXPECT_FALSE(list.GetCtrl(CDlgLongBoothList::kBuyIds[1])->IsWindowVisible());
    // The slot buys the fifth good at once.
    g_objHero.SetMoney(1000);
    Sent();
    ClickOn(list, CDlgLongBoothList::kBuyIds[0]);
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 11);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(12), g_objHero.GetBoothView(1).GetEntry(4)->GetId());
    // Within five seconds a press only redraws; after them it asks again.
    m_clock.Advance(1000);
    ClickOn(list, CDlgLongBoothList::IDC_PREV);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(TextOf(list, CDlgLongBoothList::IDC_PAGE), "1/2");
    m_clock.Advance(5000);
    ClickOn(list, CDlgLongBoothList::IDC_NEXT);
    EXPECT_EQ(Sent().size(), 1u);

    // A typed number asks for that booth.
    list.GetCtrl(CDlgLongBoothList::IDC_NUMBER_EDIT)->SetWindowTextA("7");
    ClickOn(list, CDlgLongBoothList::IDC_VIEW);
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 14);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(40), 7u);

    // Browsing the hero's own open booth: the buttons take goods back.
    OpenAnswered();
    PutUpItems(1);
    list.ShowDialog(5);
    g_objHero.GetBoothView(1).Open(kLongBoothStand, kLongBoothNumber);
    list.Refresh();
    EXPECT_EQ(list.GetCtrl(CDlgLongBoothList::kBuyIds[0])->GetBackGroundAni(),
              "Booth_GetBacks_Btn");
    Sent();
    ClickOn(list, CDlgLongBoothList::kBuyIds[0]);
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 4);
}

TEST_F(LongBoothWindows, TheSettlementListsGoodsSalesAndTheClosingStatement) {
    GameDataSetQuery()->SetStr(200605, "open %s");
    GameDataSetQuery()->SetStr(200606, "emoney %s");
    GameDataSetQuery()->SetStr(200607, "money %s");
    CDlgBoothSettle& settle = Gi().m_CDlgBoothSettle;
    OpenAnswered();
    PutUpItems(10);
    Click(CDlgLongBooth::IDC_SETTLE);
    ASSERT_TRUE(settle.IsWindowVisible());
    EXPECT_EQ(settle.GetView(), CDlgBoothSettle::VIEW_SOLD);
    EXPECT_FALSE(settle.GetCtrl(CDlgBoothSettle::IDC_PAGE)->IsWindowVisible()) << "nothing sold";

    // Goods on sale: pages of nine, "next" on the first page only.
    ClickOn(settle, CDlgBoothSettle::IDC_ON_SALE_TAB);
    auto* pList = dynamic_cast<CYvList*>(settle.GetCtrl(CDlgBoothSettle::IDC_LIST));
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(pList->GetCount(), 9);
    std::string line;
    pList->GetText(0, line);
    EXPECT_EQ(line, CDlgBoothSettle::FormatLine(std::string(GetQualityText(kLongBoothItemType)) +
                                                    g_objHero.GetBooth().GetEntryName(0),
                                                "", "100"));
    EXPECT_TRUE(settle.GetCtrl(CDlgBoothSettle::IDC_NEXT)->IsWindowVisible());
    ClickOn(settle, CDlgBoothSettle::IDC_NEXT);
    EXPECT_EQ(pList->GetCount(), 1);
    EXPECT_FALSE(settle.GetCtrl(CDlgBoothSettle::IDC_NEXT)->IsWindowVisible());

    // Two sales: a quality-3 item for emoney, a plain one for money.
    const std::uint32_t idFine = m_idNextGoods++;
    g_objHero.AddBagItem(std::make_unique<CItem>(idFine, 1000013));
    Serve(LongBoothRecord(3, idFine, 3, 2500),
          [] { return g_objHero.GetBooth().GetEntryAmount() == 11; });
    for (auto [id, kind, price] : {std::tuple{idFine, 3u, 2500u}, {60000u, 2u, 1500000u}})
        Serve(LongBoothRecord(11, id, kind, price), [id = id] {
            for (int i = 0; i < g_objHero.GetBooth().GetEntryAmount(); ++i)
                if (g_objHero.GetBooth().GetEntry(i)->GetId() == id)
                    return false;
            return true;
        });
    ClickOn(settle, CDlgBoothSettle::IDC_SOLD_TAB);
    ASSERT_EQ(pList->GetCount(), 2);
    EXPECT_EQ(pList->GetItemColor(0), 0xe804fdu);
    EXPECT_EQ(pList->GetItemColor(1), 0xac4a38u);
    EXPECT_EQ(TextOf(settle, CDlgBoothSettle::IDC_MONEY_TOTAL), "money 1,500,000");
    EXPECT_EQ(TextOf(settle, CDlgBoothSettle::IDC_EMONEY_TOTAL), "emoney 2,500");

    // The booth closes after 1 h 2 min 3 s: the statement keeps its records.
    m_clock.Advance(3723000);
    g_objHero.GetBooth().Close();
    Pump();
    EXPECT_EQ(settle.GetView(), CDlgBoothSettle::VIEW_CLOSING);
    EXPECT_EQ(g_objHero.GetBooth().GetSaleRecordAmount(), 0);
    ASSERT_EQ(pList->GetCount(), 2);
    EXPECT_EQ(pList->GetItemColor(0), 0xe804fdu);
    EXPECT_EQ(pList->GetItemColor(1), 0xffffffu);
    EXPECT_EQ(TextOf(settle, CDlgBoothSettle::IDC_OPEN_TIME), "open 01:02");
    EXPECT_FALSE(settle.GetCtrl(CDlgBoothSettle::IDC_SOLD_TAB)->IsWindowVisible());
}

// Nothing is pasted into the browser's number edit: the right button and
// Ctrl+V aimed at it are swallowed; the window stays open.
TEST_F(LongBoothWindows, TheBoothsNumberEditsTakeNoPaste) {
    struct Case {
        CMyYvDialog* pWindow;
        unsigned idEdit;
    };
    for (const Case& c : {Case{&Gi().m_CDlgLongBoothList, CDlgLongBoothList::IDC_NUMBER_EDIT},
                          Case{&Gi().m_CDlgBoothTextInput, CDlgBoothTextInput::IDC_HOURS}}) {
        CMyYvDialog& wnd = *c.pWindow;
        SCOPED_TRACE(c.idEdit);
        wnd.ShowDialog(5);
        wnd.BringWindowToTop();
        CYvCtrl* pEdit = wnd.GetCtrl(c.idEdit);
        ASSERT_NE(pEdit, nullptr);
        const LPARAM atEdit = CentreOf(*pEdit);
        for (UINT msg : {WM_RBUTTONDOWN, WM_RBUTTONUP}) {
            MSG m{pEdit->GetSafeHwnd(), msg, 0, atEdit};
            EXPECT_EQ(wnd.PreTranslateMessage(&m), 1) << msg;
        }
        YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, atEdit);
        YvGuiMgrQuery()->DispatchMessage(WM_RBUTTONDOWN, 0, atEdit);
        YvGuiMgrQuery()->DispatchMessage(WM_RBUTTONUP, 0, atEdit);
        Pump();
        EXPECT_TRUE(wnd.IsWindowVisible());

        static_cast<CYvEdit*>(pEdit)->SetFocus();
        MSG paste{wnd.GetSafeHwnd(), WM_KEYDOWN, 'V', 0};
        EXPECT_EQ(wnd.PreTranslateMessage(&paste), 0) << "V alone types";
        plat::window::SetVirtualKeyDown(VK_CONTROL, true);
        EXPECT_EQ(wnd.PreTranslateMessage(&paste), 1);
        plat::window::SetVirtualKeyDown(VK_CONTROL, false);
        wnd.ShowDialog(0);
    }
}

} // namespace longboothwindows
