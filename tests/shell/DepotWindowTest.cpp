// The two warehouse windows in the running main dialog: opening at an NPC,
// pages that reach every place, taking out by a press, putting in by a drag,
// moving money with the amount field, and the money texts.
#include "CommandRowFixtures.h"

#include "feature/Package.h"
#include "support/PlaceholderTexts.h"
#include "ui/base/DragManager.h"
#include "ui/items/DlgDepot.h"
#include "ui/items/DlgDepot2.h"
#include "ui/items/DlgVipService.h"
#include "window/KeyFilter.h"

#include <gtest/gtest.h>

namespace {

using namespace testshell;

constexpr std::uint32_t kDepotNpc = 1000801;
constexpr std::uint32_t kStone = 1000030;

class DepotWindow : private testshell::ShippedLayouts, public FeatureAnswerRows {
protected:
    DepotWindow() {
        CRoleRecord r(80);
        r.PutText(ItemTypeLayout::NAME, "Stone", ItemTypeLayout::NAME_SIZE);
        RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_TYPE_INFO, kStone, r);
        testsupport::PlaceholderTexts({10106u, 10107u, 201123u});
        Sent();
    }
    ~DepotWindow() override {
        m_pDlg->m_dragMgr.Reset();
        Gi().m_CDlgDepot.ShowDialog(0);
        Gi().m_CDlgDepot2.ShowDialog(0);
        Gi().m_CDlgHeroBag.ShowDialog(0);
    }
    static std::unique_ptr<CItem> Stone(std::uint32_t id) {
        auto p = std::make_unique<CItem>();
        EXPECT_TRUE(p->Create(id, kStone));
        return p;
    }
    static void FillBag(int n) {
        for (int i = 0; i < n; ++i)
            g_objHero.AddBagItem(Stone(9000u + static_cast<std::uint32_t>(i)));
    }
    static void FillDepot(int nDepot, int n) {
        for (int i = 0; i < n; ++i)
            g_objHero.AddDepotItem(nDepot, Stone(5000u + static_cast<std::uint32_t>(i)));
    }
    // Opens the first warehouse at the NPC as the interface does.
    void OpenFirst() {
        Gi().OpenDepot(1, static_cast<int>(kDepotNpc));
        Sent();
    }
    void OpenSecond() {
        m_pDlg->SetCurrentNpc(kDepotNpc);
        m_pDlg->DispatchCommand(UICMD_DEPOT2_OPEN, 0);
        Sent();
    }
    void Click(UINT msg, POINT pt) {
        YvGuiMgrQuery()->DispatchMessage(msg, 0, MAKELPARAM(pt.x, pt.y));
        while (plat::window::PumpMessages() > 0) {
        }
    }
    void Press(CMyYvDialog& dlg, unsigned id) {
        RECT rc{};
        dlg.GetCtrl(id)->GetWindowRect(rc);
        Click(WM_LBUTTONDOWN, POINT{rc.left + 2, rc.top + 2});
        Click(WM_LBUTTONUP, POINT{rc.left + 2, rc.top + 2});
    }
    static POINT CellOf(CMyYvItemGrid& grid, int nIndex, int nColumns) {
        RECT rc{};
        grid.GetWindowRect(rc);
        const int w = grid.GetGridWidth();
        return POINT{rc.left + (nIndex % nColumns) * (w + grid.GetGapX()) + w / 2,
                     rc.top + (nIndex / nColumns) * (w + grid.GetGapY()) + w / 2};
    }
    static std::string LastText() { return AnswerRowsLastLine().first; }
};

TEST_F(DepotWindow, OpeningAsksAtTheNpcAndPagesReachEveryPlace) {
    Gi().OpenDepot(1, static_cast<int>(kDepotNpc));
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].type, 1009); // the money
    EXPECT_EQ(sent[0].Get<std::uint32_t>(4), kDepotNpc);
    EXPECT_EQ(sent[1].type, 1102); // the items
    EXPECT_EQ(sent[1].Get<std::uint32_t>(4), kDepotNpc);
    EXPECT_TRUE(Gi().m_CDlgHeroBag.IsWindowVisible());

    // The small field doubles the places: 80, four pages of 20.
    CDlgDepot& depot = Gi().m_CDlgDepot;
    ASSERT_EQ(g_objHero.GetDepotCapacity(0), 80);
    FillDepot(0, 45);
    m_pDlg->DispatchCommand(UICMD_DEPOT_ITEMS_CHANGED, 0);
    EXPECT_EQ(depot.PageCountText().GetWindowText(), "4");
    EXPECT_EQ(depot.PageNumberText().GetWindowText(), "1");
    EXPECT_FALSE(depot.GetCtrl(1387)->IsWindowEnabled());
    for (int i = 0; i < 3; ++i)
        Press(depot, 1388);
    EXPECT_EQ(depot.GetPage(), 3);
    EXPECT_EQ(depot.PageNumberText().GetWindowText(), "4");
    EXPECT_FALSE(depot.GetCtrl(1388)->IsWindowEnabled());
    // Items 60 to 79 would be there; the 45 items end on page 3 with 40-44.
    Press(depot, 1387);
    EXPECT_EQ(depot.ItemGrid().GetSlotData(44), 5044);
    EXPECT_EQ(depot.ItemGrid().GetIdAt(4), static_cast<int>(kStone));
    EXPECT_EQ(depot.ItemGrid().GetIdAt(5), 0);

    // Taking out by a press on a cell.
    Click(WM_LBUTTONDOWN, CellOf(depot.ItemGrid(), 1, 5));
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(8), 2);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(12), 5041u);

    // Closing forgets the NPC and the items and closes the bag.
    Press(depot, 1622);
    EXPECT_FALSE(depot.IsWindowVisible());
    EXPECT_EQ(g_objHero.GetDepotAmount(0), 0);
    EXPECT_EQ(g_objHero.GetDepotNpc(), 0u);
    EXPECT_FALSE(Gi().m_CDlgHeroBag.IsWindowVisible());
}

TEST_F(DepotWindow, AFullBagTakesNothingOut) {
    FillBag(40);
    OpenFirst();
    FillDepot(0, 3);
    m_pDlg->DispatchCommand(UICMD_DEPOT_ITEMS_CHANGED, 0);
    Click(WM_LBUTTONDOWN, CellOf(Gi().m_CDlgDepot.ItemGrid(), 0, 5));
    EXPECT_EQ(LastText(), "text 10106");
    EXPECT_TRUE(Sent().empty());
}

TEST_F(DepotWindow, TheMembersWarehouseTakesOutAboveVipThree) {
    FillBag(2);
    OpenSecond();
    CDlgDepot2& depot = Gi().m_CDlgDepot2;
    ASSERT_TRUE(depot.IsWindowVisible());
    FillDepot(1, 2);
    m_pDlg->DispatchCommand(UICMD_DEPOT_CHANGED, 0);
    struct VipCase {
        int nVip;
        bool bTakesOut;
    };
    for (const VipCase& c : {VipCase{3, false}, VipCase{4, true}}) {
        SCOPED_TRACE(c.nVip);
        g_objHero.SetVipLevel(c.nVip);
        g_objChatMsgList.Clear();
        Click(WM_LBUTTONDOWN, CellOf(depot.ItemGrid(), 0, 5));
        auto sent = Sent();
        if (c.bTakesOut) {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].Get<std::uint8_t>(8), 5);
        } else {
            EXPECT_TRUE(sent.empty());
            EXPECT_EQ(LastText(), "text 201123");
        }
        // Putting in is open at either level: a bag item dragged onto it.
        Gi().m_CDlgHeroBag.ShowDialog(5);
        RECT rc{};
        Gi().m_CDlgHeroBag.ItemGrid().GetWindowRect(rc);
        Click(WM_LBUTTONDOWN, POINT{rc.left + 5, rc.top + 5});
        ASSERT_TRUE(m_pDlg->m_dragMgr.IsDragging());
        Click(WM_LBUTTONDOWN, CellOf(depot.ItemGrid(), 7, 5));
        sent = Sent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].Get<std::uint8_t>(8), 4);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(12), 9000u);
        EXPECT_FALSE(m_pDlg->m_dragMgr.IsDragging());
    }
}

// The VIP window's warehouse button shows the members' warehouse, which
// opens the keeper's warehouse (NPC 11101) wherever the hero stands: his
// money is asked (1009 action 9), then the items (1102).
TEST_F(DepotWindow, ShowingTheMembersWarehouseOpensTheKeepersWarehouse) {
    g_objHero.SetVipLevel(4);
    m_pDlg->SetCurrentNpc(kDepotNpc);
    CMyYvDialog& vip = *Gi().GetWindow(394);
    vip.ShowDialog(5);
    Sent();
    vip.SendMessageA(WM_COMMAND, MAKEWPARAM(VIPSERVICE_IDC_VIP_DEPOT, 0), 0);
    ASSERT_TRUE(Gi().m_CDlgDepot2.IsWindowVisible());
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].type, 1009);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(4), CDlgDepot2::KEEPER_NPC);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(24), 9);
    EXPECT_EQ(sent[1].type, 1102);
    EXPECT_EQ(sent[1].Get<std::uint32_t>(4), CDlgDepot2::KEEPER_NPC);
    EXPECT_EQ(g_objHero.GetDepotNpc(), CDlgDepot2::KEEPER_NPC);
    vip.ShowDialog(0);
}

TEST_F(DepotWindow, MoneyTextsAndTheAmountField) {
    OpenFirst();
    OpenSecond();
    struct MoneyCase {
        std::uint64_t money;
        const char* first;
        const char* second;
    };
    for (const MoneyCase& c : {
             MoneyCase{0, "0", ""},
             MoneyCase{999, "999", "999"},
             MoneyCase{1000, "1,000", "1,000"},
             // The shared conversion puts two commas at most.
             MoneyCase{1234567890, "1234,567,890", "1,234,567,890"},
         }) {
        SCOPED_TRACE(c.money);
        g_objHero.SetDepotMoney(static_cast<std::uint32_t>(c.money),
                                static_cast<std::uint32_t>(c.money >> 32));
        m_pDlg->DispatchCommand(UICMD_DEPOT_MONEY_CHANGED, 0);
        EXPECT_EQ(Gi().m_CDlgDepot.MoneyText().GetWindowText(), c.first);
        EXPECT_EQ(Gi().m_CDlgDepot2.MoneyText().GetWindowText(), c.second);
    }
    // Putting in what the hero has; the field empties either way.
    CDlgDepot& depot = Gi().m_CDlgDepot;
    g_objHero.SetMoney(600);
    for (const char* typed : {"700", "500"}) {
        depot.AmountEdit().SetWindowTextA(typed);
        Press(depot, 1621);
        EXPECT_EQ(depot.AmountEdit().GetWindowText(), "");
    }
    // The emptied field has the keys for the next amount.
    EXPECT_TRUE(depot.AmountEdit().HasFocus());
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(24), 10);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(16), 500u);
    EXPECT_EQ(sent[1].Get<std::uint16_t>(24), 9);
}

// The first warehouse's cells stand 3 pixels apart; Esc closes either
// warehouse as its close button does, Enter leaves it open.
TEST_F(DepotWindow, TheFirstGridIsSpacedAndEscClosesEither) {
    CDlgDepot& depot = Gi().m_CDlgDepot;
    EXPECT_EQ(depot.ItemGrid().GetGapX(), 3);
    EXPECT_EQ(depot.ItemGrid().GetGapY(), 3);
    EXPECT_EQ(Gi().m_CDlgDepot2.ItemGrid().GetGapX(), 0);
    OpenFirst();
    ASSERT_TRUE(depot.IsWindowVisible());
    depot.BringWindowToTop();
    YvGuiMgrQuery()->DispatchMessage(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_TRUE(depot.IsWindowVisible());
    YvGuiMgrQuery()->DispatchMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(depot.IsWindowVisible());
    OpenSecond();
    CDlgDepot2& second = Gi().m_CDlgDepot2;
    ASSERT_TRUE(second.IsWindowVisible());
    second.BringWindowToTop();
    YvGuiMgrQuery()->DispatchMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(second.IsWindowVisible());
}

} // namespace
