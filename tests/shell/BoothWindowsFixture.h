#pragma once
// What the stall and long-term booth window tests share: the hero in game
// over the loopback peer with a booth stand under the mouse, the server's
// booth records (type 1132) taken in until they have acted, clicks through
// the GUI's dispatch and the booth number's digit pictures as drawn.
#include "PeerWindowsFixture.h"

#include "dataset/GameDataSet.h"
#include "feature/Booth.h"
#include "feature/BoothView.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "gamemap/IGamemap.h"
#include "gfx/GfxRecorder.h"
#include "gui/YvGui.h"
#include "handling/MessageHandlers.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "role/Hero.h"
#include "ui/base/ActiveTradeDlg.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/DragManager.h"
#include "ui/main/DlgGameInterface.h"
#include "world/GamePlayerSet.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testshell {

// A booth record as the server sends it (47 bytes; offsets of the record)
// for the booth nNumber at stand idStand.
inline peer::Bytes BoothRecord(OBJID idStand, std::uint32_t nNumber, std::uint8_t ucAction,
                               std::uint32_t idGoods, std::uint32_t dwKind, std::uint64_t u64Price,
                               std::uint32_t dwValue = 0) {
    peer::Bytes payload(43, 0);
    const auto put = [&](std::size_t offset, auto value) { peer::Put(payload, offset - 4, value); };
    put(4, ucAction);
    put(8, static_cast<std::uint32_t>(idStand));
    put(12, idGoods);
    put(16, dwKind);
    put(24, u64Price);
    put(32, dwValue);
    put(40, nNumber);
    return payload;
}

class BoothWindowsFixture : public PeerLinkedDlg {
protected:
    // The hero with its money, the stand under the mouse (its role kind),
    // the booth's number, the type of the items put up, the first goods id,
    // and the windows hidden after each test.
    struct SStand {
        OBJID idHero;
        std::uint32_t dwMoney;
        OBJID idStand;
        int nStandKind;
        std::uint32_t nNumber;
        std::uint32_t idItemType;
        std::uint32_t idFirstGoods;
        std::vector<unsigned> windows;
    };
    explicit BoothWindowsFixture(SStand stand)
        : PeerLinkedDlg(stand.idHero, stand.dwMoney, true), m_stand(std::move(stand)),
          m_idNextGoods(m_stand.idFirstGoods) {
        RegisterMessageHandlers();
        HoverRole(m_stand.idStand, m_stand.nStandKind);
    }
    ~BoothWindowsFixture() override {
        if (m_pDlg->GetDragManager()->IsDragging())
            m_pDlg->DropOnTarget(DROP_END_DRAG);
        for (unsigned id : m_stand.windows)
            Gi().GetWindow(id)->ShowDialog(0);
        g_objHero.ClearPhantlings();
    }
    CDlgGameInterface& Gi() { return m_pDlg->m_dlgGameInterface; }

    // This stand's booth record.
    peer::Bytes Record(std::uint8_t ucAction, std::uint32_t idGoods, std::uint32_t dwKind,
                       std::uint64_t u64Price, std::uint32_t dwValue = 0) const {
        return BoothRecord(m_stand.idStand, m_stand.nNumber, ucAction, idGoods, dwKind, u64Price,
                           dwValue);
    }
    // The server's record, taken in until done() holds, and the commands
    // it posted run.
    template <class Pred> void Serve(const peer::Bytes& payload, Pred done) {
        testshell::ServeRecord(m_peer, 1132, payload, done);
    }
    static void Pump() { PumpAll(); }
    void ClickOn(CYvDialog& dlg, unsigned nCtrlId) {
        ClickCtrl(dlg, nCtrlId);
        Pump();
    }
    static std::string TextOf(CYvDialog& dlg, unsigned nCtrlId) {
        return dlg.GetCtrl(nCtrlId)->GetWindowText();
    }
    static std::pair<std::string, int> LastLine() {
        const SChatReport* line = g_objChatMsgList.GetLast();
        return line != nullptr ? std::pair{line->text, line->channel} : std::pair{"", 0};
    }
    // Bag items the server put up on the hero's booth.
    void PutUpItems(int nAmount, std::uint32_t dwKind = 2, std::uint64_t u64Price = 100) {
        for (int i = 0; i < nAmount; ++i) {
            const std::uint32_t id = m_idNextGoods++;
            g_objHero.AddBagItem(std::make_unique<CItem>(id, m_stand.idItemType));
            const int n = g_objHero.GetBooth().GetEntryAmount();
            Serve(Record(3, id, dwKind, u64Price),
                  [n] { return g_objHero.GetBooth().GetEntryAmount() > n; });
        }
    }
    // Goods of looked-at booth nView with the server's prices.
    void StockView(int nView, int nAmount, std::uint32_t dwKind = 2, std::uint64_t u64Price = 100) {
        for (int i = 0; i < nAmount; ++i) {
            const std::uint32_t id = m_idNextGoods++;
            g_objHero.GetBoothView(nView).AddItem(std::make_unique<CItem>(id, m_stand.idItemType));
            Serve(Record(10, id, dwKind, u64Price), [nView, id] {
                const BoothEntry* p = g_objHero.GetBoothView(nView).Find(id, BOOTHENTRY_ITEM);
                return p != nullptr && p->GetPrice() != 0;
            });
        }
    }
    // The number's digit pictures as drawn: name and left edge.
    static std::vector<std::pair<std::string, int>> DrawnDigits() {
        plat::gfx::Reset();
        YvGuiMgrQuery()->Show();
        std::vector<std::pair<std::string, int>> digits;
        for (const auto& c : plat::gfx::Calls(plat::gfx::DrawKind::Picture))
            if (const std::size_t a = c.text.find(":LongBooth_Num"); a != std::string::npos)
                digits.emplace_back(c.text.substr(a + 1, c.text.rfind(':') - a - 1), c.x1);
        return digits;
    }

    // The booth opened by the server's answer, its window on top.
    virtual void OpenAnswered() = 0;
    // The booth opened with two bag items, idFirst and the next, to put up,
    // and the lines a refused Phantling gets.
    void OpenWithTwoBagItems(std::uint32_t idFirst) {
        GameDataSetQuery()->SetStr(200621, "given to the totems");
        GameDataSetQuery()->SetStr(160448, "may not be traded");
        OpenAnswered();
        g_objHero.AddBagItem(std::make_unique<CItem>(idFirst, m_stand.idItemType));
        g_objHero.AddBagItem(std::make_unique<CItem>(idFirst + 1, m_stand.idItemType));
    }
    // Six goods fill page 1 of 2; the second, empty, is paged to.
    template <class Dlg> void PutUpSixAndPageDown(Dlg& dlg) {
        PutUpItems(6);
        EXPECT_EQ(TextOf(dlg, Dlg::IDC_PAGES), "2");
        ClickOn(dlg, Dlg::IDC_PAGE_DOWN);
        EXPECT_EQ(TextOf(dlg, Dlg::IDC_PAGE), "2");
        for (unsigned id : Dlg::kPriceIds)
            EXPECT_EQ(TextOf(dlg, id), "") << id;
    }
    // The number's digit pictures get their size.
    static void SizeDigits() {
        for (int d = 0; d < 10; ++d)
            GameDataSetQuery()->SetAni("ani/Control.Ani", "LongBooth_Num" + std::to_string(d),
                                       {CMySize{16, 20}});
    }
    // The stand's cell on the screen.
    static POINT StandPoint() { return CellScreenPoint(4, 4); }
    // An empty booth's page counters: page 1 of 1, no way to page.
    template <class Dlg> static void ExpectOneEmptyPage(Dlg& dlg) {
        EXPECT_EQ(TextOf(dlg, Dlg::IDC_PAGE), "1");
        EXPECT_EQ(TextOf(dlg, Dlg::IDC_PAGES), "1");
        EXPECT_FALSE(dlg.GetCtrl(Dlg::IDC_PAGE_UP)->IsWindowEnabled());
        EXPECT_FALSE(dlg.GetCtrl(Dlg::IDC_PAGE_DOWN)->IsWindowEnabled());
    }
    // The two digits of the number drawn: the first at the hidden number's
    // left, the second 20 pixels right; no take-back button shows.
    template <class Dlg>
    static void ExpectNumberDrawn(Dlg& dlg, const char* pszFirst, const char* pszSecond) {
        RECT rc{};
        dlg.GetCtrl(Dlg::IDC_NUMBER)->GetWindowRect(rc);
        const std::vector<std::pair<std::string, int>> expected = {
            {std::string("LongBooth_Num") + pszFirst, rc.left},
            {std::string("LongBooth_Num") + pszSecond, rc.left + 20}};
        EXPECT_EQ(DrawnDigits(), expected);
        for (unsigned id : Dlg::kTakeBackIds)
            EXPECT_FALSE(dlg.GetCtrl(id)->IsWindowVisible()) << id;
    }
    // The price question for the bag item idItem answered 1,234,567: the
    // server is asked, and the goods show in the first slot only once it
    // confirms.
    template <class Dlg> void PriceAndConfirm(Dlg& dlg, std::uint32_t idItem) {
        m_pDlg->m_dlgMsgBox.ShowDialog(0);
        m_pDlg->DispatchCommand(46, 1234567);
        const std::vector<peer::Record> sent = Sent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].type, 1132);
        EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 3);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(12), idItem);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(16), 2u);
        EXPECT_EQ(sent[0].Get<std::uint64_t>(24), 1234567u);
        EXPECT_FALSE(dlg.GetCtrl(Dlg::kTakeBackIds[0])->IsWindowVisible());
        Serve(Record(3, idItem, 2, 1234567),
              [] { return g_objHero.GetBooth().GetEntryAmount() == 1; });
        YvGuiMgrQuery()->Show();
        EXPECT_EQ(TextOf(dlg, Dlg::kPriceIds[0]), "1,234,567") << "confirmed goods go to the end";
        EXPECT_EQ(dlg.GetCtrl(Dlg::kCurrencyIds[0])->GetBackGroundAni(), "Booth_Money");
        EXPECT_TRUE(dlg.GetCtrl(Dlg::kTakeBackIds[0])->IsWindowVisible());
    }
    // A Phantling dragged from the Phantling list onto the second slot: one
    // given to the totems is refused with its line before any question, a
    // plain one is asked its price and kept by its id. Returns what the
    // price 20 sent.
    template <class Dlg> std::vector<peer::Record> DropPhantling(Dlg& dlg, OBJID idPhantling) {
        auto p = std::make_unique<CPhantling>();
        p->m_id = idPhantling;
        CPhantling& phantling = *p;
        g_objHero.AddPhantling(std::move(p));
        struct Case {
            const char* what;
            std::uint32_t dwTotem;
            const char* line; // null: asked
        } cases[] = {
            {"totem", 1, "given to the totems"},
            {"plain", 0, nullptr},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            g_objChatMsgList.Clear();
            dlg.SetPendingGoods(0);
            phantling.m_bTotemMark = c.dwTotem;
            SDragInfo drag{Dlg::DRAG_SOURCE_PHANTLINGS, static_cast<int>(idPhantling), 4, 0, 0, 0};
            m_pDlg->GetDragManager()->StartDrag(1, &drag);
            ClickOn(dlg, Dlg::kPictureIds[1]);
            Pump();
            if (c.line != nullptr) {
                EXPECT_EQ(LastLine(), (std::pair<std::string, int>{c.line, 2017}));
                EXPECT_EQ(dlg.GetPendingGoods(), 0);
                EXPECT_FALSE(m_pDlg->m_dlgMsgBox.IsShowingKind(37));
                m_pDlg->DropOnTarget(DROP_END_DRAG);
            } else {
                EXPECT_EQ(dlg.GetPendingGoods(), static_cast<int>(idPhantling));
                EXPECT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(37));
            }
        }
        m_pDlg->m_dlgMsgBox.ShowDialog(0);
        m_pDlg->DispatchCommand(49, 20);
        std::vector<peer::Record> sent = Sent();
        EXPECT_EQ(sent.size(), 1u);
        if (!sent.empty()) {
            EXPECT_EQ(sent[0].Get<std::uint32_t>(12), idPhantling);
            EXPECT_EQ(sent[0].Get<std::uint32_t>(16), 6u);
        }
        return sent;
    }
    // The stand clicked with an NPC shop shown: the buyer's view buy takes
    // its place (one deal window at a time). Returns what the click sent.
    template <class Dlg> std::vector<peer::Record> OpenBuyerView(Dlg& buy) {
        Gi().m_CDlgShopSell.ShowDialog(5);
        EXPECT_EQ(g_pActiveTradeDlg, &Gi().m_CDlgShopSell);
        Sent();
        m_pDlg->ClickWorld(0, StandPoint(), g_objPlayerSet.GetPlayer(m_stand.idStand, 0));
        Pump();
        EXPECT_TRUE(buy.IsWindowVisible());
        EXPECT_FALSE(Gi().m_CDlgShopSell.IsWindowVisible());
        EXPECT_EQ(g_pActiveTradeDlg, &buy);
        EXPECT_EQ(Gi().GetNpcDlgMode(), NPCDLG_BOOTH_BUY);
        return Sent();
    }
    // The server names the booth's number, then its goods come priced: 700
    // in money, 1,234 in emoney and four more are one page, a seventh makes
    // two.
    template <class Dlg> void StockSevenGoods(Dlg& buy) {
        const std::uint32_t nNumber = m_stand.nNumber;
        Serve(Record(5, 0, 0, 0),
              [nNumber] { return g_objHero.GetBoothView(0).GetKey() == nNumber; });
        StockView(0, 1, 2, 700);
        StockView(0, 1, 3, 1234);
        StockView(0, 4);
        EXPECT_EQ(TextOf(buy, Dlg::IDC_PAGES), "1");
        EXPECT_FALSE(buy.GetCtrl(Dlg::IDC_PAGE_DOWN)->IsWindowEnabled());
        StockView(0, 1);
        EXPECT_EQ(TextOf(buy, Dlg::IDC_PAGES), "2");
        EXPECT_EQ(TextOf(buy, Dlg::kPriceIds[1]), "1,234");
    }
    // Money goods are bought at once; emoney goods ask first. Returns what
    // the money buy sent.
    template <class Dlg> std::vector<peer::Record> BuyInEachCurrency(Dlg& buy) {
        Sent();
        ClickOn(buy, Dlg::kBuyIds[0]);
        const std::vector<peer::Record> first = Sent();
        EXPECT_EQ(first.size(), 1u);
        if (!first.empty()) {
            EXPECT_EQ(first[0].Get<std::uint8_t>(4), 11);
            EXPECT_EQ(first[0].Get<std::uint32_t>(16), 2u);
            EXPECT_EQ(first[0].Get<std::uint64_t>(24), 700u);
        }
        ClickOn(buy, Dlg::kBuyIds[1]);
        EXPECT_TRUE(Sent().empty());
        EXPECT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(235));
        m_pDlg->m_dlgMsgBox.OnOK();
        const std::vector<peer::Record> sent = Sent();
        EXPECT_EQ(sent.size(), 1u);
        if (!sent.empty()) {
            EXPECT_EQ(sent[0].Get<std::uint32_t>(16), 3u);
            EXPECT_EQ(sent[0].Get<std::uint64_t>(24), 1234u);
        }
        return first;
    }

    SStand m_stand;
    std::uint32_t m_idNextGoods;
};

} // namespace testshell
