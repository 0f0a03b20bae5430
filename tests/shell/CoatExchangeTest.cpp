// The coat trade-in played through the GUI's dispatch: the server's window
// request opens it beside the bag with the coats of the table by price, the
// player picks the new coat with the right button, carries an old coat from
// the bag onto the box, reads the price and confirms; the answer reaches the
// loopback peer.
#include "PeerWindowsFixture.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/ItemTypeLayout.h"
#include "gui/YvGui.h"
#include "network/Network.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/DragManager.h"
#include "ui/items/DlgHeroBag.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/trade/DlgCoatExchange.h"

#include "peer/GamePeer.h"
#include "support/PlaceholderTexts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace coatexchange {

constexpr OBJID kCoatHero = 1000971;
constexpr std::uint32_t kNpc = 9000123;

class CoatExchange : public testshell::PeerLinkedDlg {
protected:
    CoatExchange() : PeerLinkedDlg(kCoatHero, 900000, true) {
        testsupport::PlaceholderTexts({200544u, 200545u, 200547u});
        GameDataSetQuery()->SetStr(200541, "price %s");
        GameDataSetQuery()->SetStr(200543, "trade-in %s");
        GameDataSetQuery()->SetStr(200546, "%s for %s gives %s?");
    }
    ~CoatExchange() override {
        if (m_pDlg->GetDragManager()->IsDragging())
            m_pDlg->DropOnTarget(DROP_END_DRAG);
        Coats().ShowDialog(0);
        Gi().m_CDlgHeroBag.ShowDialog(0);
        m_pDlg->m_dlgMsgBox.ShowDialog(0);
        RoleDataExQuery()->Clear();
    }
    CDlgGameInterface& Gi() { return m_pDlg->m_dlgGameInterface; }
    CDlgCoatExchange& Coats() { return Gi().m_CDlgCoatExchange; }
    static void Pump() { testshell::PumpAll(); }
    // Coats of the table: {type, emoney price}.
    static void Table(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& coats) {
        for (const auto& [idType, dwPrice] : coats) {
            CRoleRecord type;
            type.PutText(ItemTypeLayout::NAME, "Coat" + std::to_string(idType),
                         ItemTypeLayout::NAME_SIZE);
            type.PutU32(ItemTypeLayout::PRICE2, dwPrice);
            RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_TYPE_INFO, idType, type);
            CRoleRecord entry(4);
            entry.PutU32(0, idType);
            RoleDataExQuery()->SetRecord(
                ROLETABLE_COAT_EXCHANGE,
                static_cast<std::uint64_t>(
                    RoleDataExQuery()->GetRecordAmount(ROLETABLE_COAT_EXCHANGE)),
                entry);
        }
    }
    void Open() {
        m_pDlg->DispatchCommand(1302, 0);
        Pump();
    }
    static POINT Centre(const CYvBaseWindow& w) { return testshell::CentrePoint(w); }
    static POINT CellCentre(const CYvGrid& grid, int nCell) {
        return testshell::GridCellCentre(grid, nCell);
    }
    static void Press(POINT pt, bool bRight = false) { testshell::PressAt(pt, bRight); }
    void Click(unsigned nCtrl, bool bRight = false) {
        CYvCtrl* p = Coats().GetCtrl(nCtrl);
        ASSERT_NE(p, nullptr) << nCtrl;
        Coats().BringWindowToTop();
        Press(Centre(*p), bRight);
    }
    std::string Text(unsigned nCtrl) { return Coats().GetCtrl(nCtrl)->GetWindowText(); }
    bool Shown(unsigned nCtrl) { return Coats().GetCtrl(nCtrl)->IsWindowVisible(); }
    bool Enabled(unsigned nCtrl) { return Coats().GetCtrl(nCtrl)->IsWindowEnabled(); }
    // The old coat carried from a cell of the bag onto the box.
    void PutOldCoat(int nCell = 0) {
        Gi().m_CDlgHeroBag.BringWindowToTop();
        Press(CellCentre(Gi().m_CDlgHeroBag.ItemGrid(), nCell));
        ASSERT_TRUE(m_pDlg->GetDragManager()->IsDragging());
        Click(COAT_IDC_OLD);
        if (m_pDlg->GetDragManager()->IsDragging())
            m_pDlg->DropOnTarget(DROP_END_DRAG);
    }
    static std::string LastLine() { return testshell::LastChatText(); }
};

TEST_F(CoatExchange, ThirteenCoatsMakeTwoPagesByPriceHighestFirst) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> coats;
    for (std::uint32_t i = 0; i < 13; ++i)
        coats.emplace_back(200100 + i, 100 + 10 * i);
    Table(coats);
    Open();
    ASSERT_TRUE(Coats().IsWindowVisible());
    EXPECT_TRUE(Gi().m_CDlgHeroBag.IsWindowVisible());
    ASSERT_EQ(Coats().GetCoats().size(), 13u);
    EXPECT_EQ(Coats().GetCoats().front().idType, 200112u) << "the dearest first";
    EXPECT_EQ(Coats().GetCoats().back().idType, 200100u);
    EXPECT_EQ(Text(COAT_IDC_PAGE), "1/2");
    EXPECT_FALSE(Enabled(COAT_IDC_PREV));
    EXPECT_TRUE(Enabled(COAT_IDC_NEXT));
    Click(COAT_IDC_NEXT);
    EXPECT_EQ(Text(COAT_IDC_PAGE), "2/2");
    EXPECT_TRUE(Shown(COAT_IDC_SLOT0));
    EXPECT_FALSE(Shown(COAT_IDC_SLOT0 + 1));
    EXPECT_FALSE(Enabled(COAT_IDC_NEXT));
    // The first slot of page 2 is the thirteenth coat.
    Click(COAT_IDC_SLOT0, true);
    EXPECT_EQ(Coats().GetNewType(), 200100u);
    EXPECT_TRUE(Coats().IsWindowVisible()) << "a right-click on a coat keeps the window";
    EXPECT_EQ(Text(COAT_IDC_NEW_PRICE), "price 100");
    Click(COAT_IDC_PREV);
    EXPECT_EQ(Text(COAT_IDC_PAGE), "1/2");
    // Opened again: the same list, nothing picked, page 1.
    Coats().ShowDialog(0);
    Open();
    EXPECT_EQ(Coats().GetCoats().size(), 13u);
    EXPECT_EQ(Coats().GetNewType(), 0u);
    EXPECT_TRUE(Shown(COAT_IDC_NEW_HINT));
}

// The right button picks a coat where it is let go: its press alone picks
// nothing, and a press on one coat let go over another picks the other.
TEST_F(CoatExchange, TheNewCoatIsPickedWhereTheRightButtonIsLetGo) {
    Table({{200101, 500}, {200205, 5000}});
    Open();
    auto send = [](UINT msg, POINT pt) {
        const LPARAM at =
            MAKELPARAM(static_cast<std::uint16_t>(pt.x), static_cast<std::uint16_t>(pt.y));
        YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, at);
        YvGuiMgrQuery()->DispatchMessage(msg, 0, at);
        Pump();
    };
    const POINT first = Centre(*Coats().GetCtrl(COAT_IDC_SLOT0));
    const POINT second = Centre(*Coats().GetCtrl(COAT_IDC_SLOT0 + 1));
    send(WM_RBUTTONDOWN, first);
    EXPECT_EQ(Coats().GetNewType(), 0u) << "the press picks nothing";
    EXPECT_TRUE(Shown(COAT_IDC_NEW_HINT));
    send(WM_RBUTTONUP, second);
    EXPECT_EQ(Coats().GetNewType(), 200101u) << "the coat under the release";
    EXPECT_TRUE(Coats().IsWindowVisible());
    EXPECT_FALSE(Shown(COAT_IDC_NEW_HINT));
}

TEST_F(CoatExchange, AnEmptyTableHasNoPages) {
    Open();
    EXPECT_EQ(Text(COAT_IDC_PAGE), "1/0");
    EXPECT_FALSE(Enabled(COAT_IDC_PREV));
    EXPECT_FALSE(Enabled(COAT_IDC_NEXT));
    Click(COAT_IDC_EXCHANGE);
    EXPECT_EQ(LastLine(), "text 200544");
}

TEST_F(CoatExchange, TheTradeInPriceKeepsItsSignAndTheAnswerGoesToTheNpc) {
    Table({{200101, 500}, {200205, 5000}});
    g_objHero.AddBagItem(std::make_unique<CItem>(7700, 200205));
    g_objHero.SetEmoney(10);
    Open();
    Click(COAT_IDC_EXCHANGE);
    EXPECT_EQ(LastLine(), "text 200544");
    // The cheap coat as the new one: the second slot.
    Click(COAT_IDC_SLOT0 + 1, true);
    ASSERT_EQ(Coats().GetNewType(), 200101u);
    Click(COAT_IDC_EXCHANGE);
    EXPECT_EQ(LastLine(), "text 200545");
    PutOldCoat();
    EXPECT_EQ(Coats().GetOldItem(), 7700u);
    EXPECT_EQ(Coats().GetOldType(), 200205u);
    // 500 - 0.8 x 5000: the sign goes in front of the grouped digits.
    EXPECT_TRUE(Shown(COAT_IDC_TRADE_PRICE));
    EXPECT_EQ(Text(COAT_IDC_TRADE_PRICE), "trade-in -3,500");
    EXPECT_EQ(Text(COAT_IDC_OLD_PRICE), "price 5,000");
    // The question asks for nothing below 0.
    Click(COAT_IDC_EXCHANGE);
    ASSERT_TRUE(m_pDlg->m_dlgMsgBox.IsWindowVisible());
    EXPECT_EQ(m_pDlg->m_dlgMsgBox.GetKind(), 109);
    // Without an NPC talked to, its OK sends nothing.
    g_objNetwork.ProcessNetMsg();
    m_peer.ReadSentRecords();
    m_pDlg->DispatchCommand(163, 0);
    g_objNetwork.ProcessNetMsg();
    for (const peer::Record& r : m_peer.ReadSentRecords())
        EXPECT_NE(r.type, 1009);
    m_pDlg->SetCurrentNpc(kNpc);
    m_pDlg->DispatchCommand(163, 0);
    g_objNetwork.ProcessNetMsg();
    std::vector<peer::Record> sent;
    for (const peer::Record& r : m_peer.ReadSentRecords())
        if (r.type == 1009)
            sent.push_back(r);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(4), kNpc);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 200101u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(12), 0u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(16), 7700u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(24), 57);
    EXPECT_FALSE(Coats().IsWindowVisible());
}

TEST_F(CoatExchange, OnlyOldCoatsGoInAndEmoneyMustCoverThePrice) {
    Table({{200205, 5000}, {200101, 500}});
    g_objHero.AddBagItem(std::make_unique<CItem>(7801, 199999));
    g_objHero.AddBagItem(std::make_unique<CItem>(7802, 200101));
    g_objHero.SetEmoney(3999);
    Open();
    Click(COAT_IDC_SLOT0, true);
    ASSERT_EQ(Coats().GetNewType(), 200205u);
    // Not a coat of the trade-in's range: the box stays empty.
    PutOldCoat();
    EXPECT_EQ(Coats().GetOldType(), 0u);
    EXPECT_TRUE(Shown(COAT_IDC_OLD_HINT));
    PutOldCoat(1);
    ASSERT_EQ(Coats().GetOldType(), 200101u);
    // 5000 - 400 = 4600 emoney, the hero has 3999.
    EXPECT_EQ(Text(COAT_IDC_TRADE_PRICE), "trade-in 4,600");
    Click(COAT_IDC_EXCHANGE);
    EXPECT_EQ(LastLine(), "text 200547");
    EXPECT_FALSE(m_pDlg->m_dlgMsgBox.IsWindowVisible());
    // The coat has left the hero: the box forgets it.
    g_objHero.TakeBagItem(7802);
    g_objHero.SetEmoney(10000);
    Click(COAT_IDC_EXCHANGE);
    EXPECT_EQ(Coats().GetOldItem(), 0u);
    EXPECT_TRUE(Shown(COAT_IDC_OLD_HINT));
    EXPECT_FALSE(m_pDlg->m_dlgMsgBox.IsWindowVisible());
}

} // namespace coatexchange
