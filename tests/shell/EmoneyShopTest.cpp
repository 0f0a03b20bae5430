// The emoney shop beside the bag, played as a person does: the server's
// window request opens it with its side panel, the category checks and the
// page arrows are pressed through the GUI's dispatch, a right-click on a
// good asks the amount and the purchase reaches the loopback peer, and the
// side panel turns on the manual clock.
#include "PeerWindowsFixture.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/ItemTypeLayout.h"
#include "feature/Shop.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gui/YvGui.h"
#include "network/Network.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "ui/base/DragManager.h"
#include "ui/items/DlgAmountInput.h"
#include "ui/items/DlgHeroBag.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/trade/DlgEmoneyShop.h"
#include "ui/trade/DlgEmoneyShopPage.h"

#include "peer/GamePeer.h"
#include "support/PlaceholderTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace emoneyshop {

constexpr OBJID kShopHero = 1000951;
constexpr std::uint32_t kPotion = 1000001;
constexpr std::uint32_t kBlade = 410021;

struct SGood {
    std::uint32_t idType;
    std::uint32_t dwCategory;
    std::uint32_t dwHot;
    std::uint32_t dwNew;
    const char* pszText;
};

class EmoneyShop : public testshell::PeerLinkedDlg {
protected:
    EmoneyShop() : PeerLinkedDlg(kShopHero, 700000, true) {
        for (std::uint32_t idType : {kPotion, kBlade}) {
            CRoleRecord type;
            type.PutText(ItemTypeLayout::NAME, "Good", ItemTypeLayout::NAME_SIZE);
            type.PutU32(ItemTypeLayout::PRICE2, 10);
            RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_TYPE_INFO, idType, type);
        }
        testsupport::PlaceholderTexts({100083u, 160437u, 250177u, 250182u, 10446u});
        g_objHero.SetEmoney(1000);
    }
    ~EmoneyShop() override {
        if (m_pDlg->GetDragManager()->IsDragging())
            m_pDlg->DropOnTarget(DROP_END_DRAG);
        Shop().ShowDialog(0);
        Gi().m_CDlgAmountInput.ShowDialog(0);
        Gi().m_CDlgHeroBag.ShowDialog(0);
        m_pDlg->m_dlgMsgBox.ShowDialog(0);
        RoleDataExQuery()->Clear();
    }
    CDlgGameInterface& Gi() { return m_pDlg->m_dlgGameInterface; }
    CDlgEmoneyShop& Shop() { return Gi().m_CDlgEmoneyShop; }
    CDlgEmoneyShopPage& Panel() { return Gi().m_CDlgEmoneyShopPage; }
    static void Pump() { testshell::PumpAll(); }
    static void Goods(const std::vector<SGood>& goods) {
        for (const SGood& g : goods) {
            CRoleRecord r(EmoneyGoodsLayout::SIZE);
            r.PutU32(EmoneyGoodsLayout::TYPE, g.idType);
            r.PutU32(EmoneyGoodsLayout::CATEGORY, g.dwCategory);
            r.PutU32(EmoneyGoodsLayout::HOT_SALE, g.dwHot);
            r.PutU32(EmoneyGoodsLayout::NEW_SALE, g.dwNew);
            r.PutText(EmoneyGoodsLayout::TEXT, g.pszText, EmoneyGoodsLayout::TEXT_SIZE);
            RoleDataExQuery()->SetRecord(
                ROLETABLE_EMONEY_GOODS,
                static_cast<std::uint64_t>(
                    RoleDataExQuery()->GetRecordAmount(ROLETABLE_EMONEY_GOODS)),
                r);
        }
    }
    // The server's window request for the emoney shop.
    void OpenFromServer() {
        m_pDlg->DispatchCommand(1155, SHOP_ID_EMONEY);
        Pump();
    }
    static POINT Centre(const CYvBaseWindow& w) { return testshell::CentrePoint(w); }
    static POINT CellCentre(const CYvGrid& grid, int nCell) {
        return testshell::GridCellCentre(grid, nCell);
    }
    static void Press(POINT pt, bool bRight = false) { testshell::PressAt(pt, bRight); }
    void Click(CYvDialog& dlg, unsigned nCtrl, bool bRight = false) {
        CYvCtrl* p = dlg.GetCtrl(nCtrl);
        ASSERT_NE(p, nullptr) << nCtrl;
        Press(Centre(*p), bRight);
    }
    std::string Text(CYvDialog& dlg, unsigned nCtrl) { return dlg.GetCtrl(nCtrl)->GetWindowText(); }
    bool Checked(unsigned nCtrl) {
        return static_cast<CYvButton*>(Shop().GetCtrl(nCtrl))->IsChecked();
    }
    // The item types on the shown page, cell by cell.
    std::vector<int> Shown() {
        std::vector<int> out;
        for (int i = 0; i < CDlgEmoneyShop::PAGE_GOODS; ++i)
            if (const int id = Shop().Goods().GetIdAt(i); id != 0)
                out.push_back(id);
        return out;
    }
    static std::vector<std::string> RedLines(int nChannel) {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < g_objChatMsgList.GetAmount(); ++i)
            if (const auto* p = g_objChatMsgList.GetLine(i);
                p->channel == nChannel && p->colour == CHAT_COLOUR_RED)
                out.push_back(p->text);
        return out;
    }
};

TEST_F(EmoneyShop, CategoriesFilterTheGoodsFortyEightToAPage) {
    std::vector<SGood> goods(49, SGood{kPotion, EMONEY_GOODS_ITEMS, 0, 0, "potion"});
    goods[0].dwHot = 1;
    goods[1].dwNew = 1;
    goods.push_back(SGood{kBlade, EMONEY_GOODS_EQUIPMENT, 0, 0, "blade"});
    Goods(goods);
    OpenFromServer();
    ASSERT_TRUE(Shop().IsWindowVisible());
    EXPECT_TRUE(Gi().m_CDlgHeroBag.IsWindowVisible());
    EXPECT_TRUE(Panel().IsWindowVisible());
    EXPECT_EQ(Gi().GetNpcDlgMode(), NPCDLG_EMONEY_SHOP);
    EXPECT_TRUE(g_objHero.GetShop().IsOpen());
    // Everything: fifty goods on two pages, the marks on their cells.
    EXPECT_TRUE(Checked(EMONEYSHOP_IDC_ALL));
    EXPECT_EQ(Text(Shop(), EMONEYSHOP_IDC_PAGE), "1/2");
    EXPECT_EQ(Shown().size(), 48u);
    EXPECT_TRUE(Shop().Goods().TestGridEffect(POINT{0, 0}, "hotsale"));
    EXPECT_TRUE(Shop().Goods().TestGridEffect(POINT{1, 0}, "newsale"));
    EXPECT_FALSE(Shop().Goods().TestGridEffect(POINT{2, 0}, "hotsale"));

    struct {
        unsigned nCheck;
        const char* pszPages;
        std::vector<int> first;
    } const kCases[] = {
        {EMONEYSHOP_IDC_EQUIPMENT, "1/1", {static_cast<int>(kBlade)}},
        {EMONEYSHOP_IDC_PHANTLINGS, "1/1", {}},
        {EMONEYSHOP_IDC_ITEMS, "1/2", std::vector<int>(48, static_cast<int>(kPotion))},
    };
    for (const auto& c : kCases) {
        Click(Shop(), c.nCheck);
        EXPECT_TRUE(Checked(c.nCheck)) << c.nCheck;
        EXPECT_FALSE(Checked(EMONEYSHOP_IDC_ALL)) << c.nCheck;
        EXPECT_EQ(Text(Shop(), EMONEYSHOP_IDC_PAGE), c.pszPages) << c.nCheck;
        EXPECT_EQ(Shown(), c.first) << c.nCheck;
    }
    // Forty-nine items: the forty-ninth alone on page two, no third page.
    Click(Shop(), EMONEYSHOP_IDC_NEXT);
    EXPECT_EQ(Text(Shop(), EMONEYSHOP_IDC_PAGE), "2/2");
    EXPECT_EQ(Shown(), std::vector<int>{static_cast<int>(kPotion)});
    Click(Shop(), EMONEYSHOP_IDC_NEXT);
    EXPECT_EQ(Text(Shop(), EMONEYSHOP_IDC_PAGE), "2/2");
    // The selected category pressed again stays pressed and keeps its page.
    Click(Shop(), EMONEYSHOP_IDC_ITEMS);
    EXPECT_TRUE(Checked(EMONEYSHOP_IDC_ITEMS));
    EXPECT_EQ(Text(Shop(), EMONEYSHOP_IDC_PAGE), "2/2");
    Click(Shop(), EMONEYSHOP_IDC_PREV);
    EXPECT_EQ(Text(Shop(), EMONEYSHOP_IDC_PAGE), "1/2");
    Click(Shop(), EMONEYSHOP_IDC_PREV);
    EXPECT_EQ(Text(Shop(), EMONEYSHOP_IDC_PAGE), "1/2");

    // Closing puts the shop list away with the side panel; the request that
    // opened it opens it again on everything.
    Click(Shop(), EMONEYSHOP_IDC_CLOSE);
    EXPECT_FALSE(Shop().IsWindowVisible());
    EXPECT_FALSE(Panel().IsWindowVisible());
    EXPECT_FALSE(g_objHero.GetShop().IsOpen());
    OpenFromServer();
    EXPECT_TRUE(Checked(EMONEYSHOP_IDC_ALL));
    EXPECT_EQ(Text(Shop(), EMONEYSHOP_IDC_PAGE), "1/2");
    // A second request closes it with the bag.
    OpenFromServer();
    EXPECT_FALSE(Shop().IsWindowVisible());
    EXPECT_FALSE(Gi().m_CDlgHeroBag.IsWindowVisible());
}

TEST_F(EmoneyShop, ARightClickBuysAndAnEntryWithoutItsGoodsIsReported) {
    // The first entry holds only its type.
    CRoleRecord bare(4);
    bare.PutU32(0, kPotion);
    RoleDataExQuery()->SetRecord(ROLETABLE_EMONEY_GOODS, 0, bare);
    Goods({{kBlade, EMONEY_GOODS_EQUIPMENT, 0, 0, "blade"}});
    g_objChatMsgList.Clear();
    OpenFromServer();
    ASSERT_TRUE(Shop().IsWindowVisible());
    // The shop and its side panel both report it.
    EXPECT_EQ(RedLines(CHAT_CHANNEL_SYSTEM),
              std::vector<std::string>(2, "load item for emoney shop error\xA3\xACindex = 0!"));
    EXPECT_EQ(Shown(), std::vector<int>{static_cast<int>(kBlade)});
    EXPECT_EQ(Text(Shop(), EMONEYSHOP_IDC_PAGE), "1/1");

    // The hovered good's tip is the goods item.
    Press(CellCentre(Shop().Goods(), 0));
    if (m_pDlg->GetDragManager()->IsDragging())
        m_pDlg->DropOnTarget(DROP_END_DRAG);
    ASSERT_NE(Shop().GetHoverItem(0), nullptr);
    EXPECT_EQ(Shop().GetHoverItem(0)->GetType(), kBlade);
    EXPECT_EQ(Shop().GetHoverItem(1), nullptr);

    // A right-click asks the amount of the shop's good, and OK buys it.
    Sent();
    Press(CellCentre(Shop().Goods(), 0), true);
    ASSERT_TRUE(Gi().m_CDlgAmountInput.IsWindowVisible());
    EXPECT_TRUE(Shop().IsWindowVisible()) << "the right-click does not close the shop";
    Click(Gi().m_CDlgAmountInput, AMOUNTINPUT_IDC_OK);
    std::vector<peer::Record> bought;
    for (const peer::Record& r : Sent())
        if (r.type == 1009)
            bought.push_back(r);
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0].Get<std::uint16_t>(24), 53); // an emoney purchase
    EXPECT_EQ(bought[0].Get<std::uint32_t>(8), kBlade);
    EXPECT_EQ(bought[0].Get<std::uint32_t>(16), 1u);
}

TEST_F(EmoneyShop, TheSidePanelTurnsEveryFiveSecondsWithFourFeaturedGoods) {
    Goods({{kPotion, 9, 1, 0, "first"},
           {kBlade, 12, 0, 1, "second"},
           {kPotion, 9, 0, 0, "third"},
           {kBlade, 4, 0, 0, "not featured"},
           {kBlade, 12, 0, 0, "fourth"}});
    OpenFromServer();
    ASSERT_TRUE(Panel().IsWindowVisible());
    // Beside the shop, overlapping its left edge.
    RECT rcShop{}, rcPanel{};
    Shop().GetWindowRect(rcShop);
    Panel().GetWindowRect(rcPanel);
    EXPECT_EQ(rcPanel.right, rcShop.left + 23);
    EXPECT_EQ(rcPanel.top, rcShop.top + 32);
    EXPECT_EQ(Text(Panel(), EMONEYPAGE_IDC_PAGE), "1/2");
    EXPECT_EQ(Text(Panel(), EMONEYPAGE_IDC_TEXT0), "first");
    EXPECT_EQ(Text(Panel(), EMONEYPAGE_IDC_TEXT2), "third");
    EXPECT_TRUE(Panel().GetCtrl(EMONEYPAGE_IDC_PICTURE0)->TestFgEffect("hotsale2"));
    EXPECT_TRUE(Panel().GetCtrl(EMONEYPAGE_IDC_PICTURE1)->TestFgEffect("newsale2"));

    // The cursor away: five seconds turn the page, after the last the first.
    YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 760));
    m_clock.Advance(4999);
    Panel().Show();
    EXPECT_EQ(Text(Panel(), EMONEYPAGE_IDC_PAGE), "1/2");
    m_clock.Advance(1);
    Panel().Show();
    EXPECT_EQ(Text(Panel(), EMONEYPAGE_IDC_PAGE), "2/2");
    EXPECT_EQ(Text(Panel(), EMONEYPAGE_IDC_TEXT0), "fourth");
    EXPECT_EQ(Text(Panel(), EMONEYPAGE_IDC_TEXT1), "");
    EXPECT_FALSE(Panel().GetCtrl(EMONEYPAGE_IDC_PICTURE0)->TestFgEffect("hotsale2"));
    EXPECT_TRUE(Panel().TestFgEffect("changitem"));
    // Resting on the panel holds it.
    YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0,
                                     MAKELPARAM(rcPanel.left + 2, rcPanel.top + 2));
    m_clock.Advance(6000);
    Panel().Show();
    EXPECT_EQ(Text(Panel(), EMONEYPAGE_IDC_PAGE), "2/2");
    // The arrows wrap both ways.
    Click(Panel(), EMONEYPAGE_IDC_NEXT);
    EXPECT_EQ(Text(Panel(), EMONEYPAGE_IDC_PAGE), "1/2");
    Click(Panel(), EMONEYPAGE_IDC_PREV);
    EXPECT_EQ(Text(Panel(), EMONEYPAGE_IDC_PAGE), "2/2");

    // A picture's right-click buys its good; a press carries it to the bag,
    // which asks the amount.
    Sent();
    Click(Panel(), EMONEYPAGE_IDC_PICTURE0, true);
    EXPECT_TRUE(Gi().m_CDlgAmountInput.IsWindowVisible());
    EXPECT_TRUE(Panel().IsWindowVisible());
    Gi().m_CDlgAmountInput.ShowDialog(0);
    Click(Panel(), EMONEYPAGE_IDC_PICTURE0);
    ASSERT_TRUE(m_pDlg->GetDragManager()->IsDragging());
    EXPECT_EQ(m_pDlg->GetDragManager()->GetDragSrcKind(), GRIDKIND_EMONEY_SHOP_PAGE);
    EXPECT_EQ(m_pDlg->GetDragManager()->GetDragId(), static_cast<int>(kBlade));
    Gi().m_CDlgHeroBag.BringWindowToTop();
    Press(CellCentre(Gi().m_CDlgHeroBag.ItemGrid(), 5));
    EXPECT_FALSE(m_pDlg->GetDragManager()->IsDragging());
    EXPECT_TRUE(Gi().m_CDlgAmountInput.IsWindowVisible());
}

TEST_F(EmoneyShop, ThreeFeaturedGoodsStandStillAndABagItemIsRefused) {
    Goods({{kPotion, 9, 0, 0, "a"}, {kBlade, 12, 0, 0, "b"}, {kPotion, 9, 0, 0, "c"}});
    g_objHero.AddBagItem(std::make_unique<CItem>(7300, kPotion));
    OpenFromServer();
    ASSERT_TRUE(Panel().IsWindowVisible());
    EXPECT_EQ(Text(Panel(), EMONEYPAGE_IDC_PAGE), "1/1");
    YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 760));
    m_clock.Advance(5000);
    Panel().Show();
    EXPECT_FALSE(Panel().TestFgEffect("changitem"));
    Click(Panel(), EMONEYPAGE_IDC_NEXT);
    EXPECT_EQ(Text(Panel(), EMONEYPAGE_IDC_TEXT0), "a");

    // A bag item carried onto the shop is refused and goes back.
    g_objChatMsgList.Clear();
    Gi().m_CDlgHeroBag.BringWindowToTop();
    Press(CellCentre(Gi().m_CDlgHeroBag.ItemGrid(), 0));
    ASSERT_TRUE(m_pDlg->GetDragManager()->IsDragging());
    Shop().BringWindowToTop();
    Press(CellCentre(Shop().Goods(), 3));
    EXPECT_EQ(RedLines(CHAT_CHANNEL_HINT_SECOND), std::vector<std::string>{"text 250182"});
}

// Every way the shop goes away leaves nothing drawn or referenced of its
// list: the close button, a trade that takes the shop's place, and a list
// closed under the open windows (the panel turns and tips on its own).
// Under the sanitizers a window that kept the list's entries reads freed
// memory here.
TEST_F(EmoneyShop, TheShopClosesCleanlyByItsButtonByATradeAndUnderItsWindows) {
    std::vector<SGood> goods(50, SGood{kPotion, EMONEY_GOODS_ITEMS | 8, 1, 0, "potion"});
    goods.push_back(SGood{kBlade, EMONEY_GOODS_EQUIPMENT | 8, 0, 1, "blade"});
    Goods(goods);
    auto frames = [&](int n) {
        YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 760));
        for (int i = 0; i < n; ++i) {
            m_clock.Advance(CDlgEmoneyShopPage::TURN_MS);
            YvGuiMgrQuery()->Show();
            m_pDlg->RunGameFrame();
        }
    };
    // Open, page both windows, close by the button.
    OpenFromServer();
    ASSERT_TRUE(Panel().IsWindowVisible());
    Click(Shop(), EMONEYSHOP_IDC_NEXT);
    Click(Panel(), EMONEYPAGE_IDC_NEXT);
    frames(2);
    EXPECT_EQ(Text(Shop(), EMONEYSHOP_IDC_PAGE), "2/2");
    Click(Shop(), EMONEYSHOP_IDC_CLOSE);
    EXPECT_FALSE(Shop().IsWindowVisible());
    EXPECT_FALSE(Panel().IsWindowVisible());
    EXPECT_FALSE(g_objHero.GetShop().IsOpen());
    EXPECT_EQ(Panel().GetRowItem(0), nullptr);
    frames(2);

    // Open again; a trade opening takes the shop's place.
    OpenFromServer();
    ASSERT_TRUE(Shop().IsWindowVisible());
    Click(Panel(), EMONEYPAGE_IDC_PREV);
    m_pDlg->DispatchCommand(UICMD_TRADE_OPEN, 0);
    Pump();
    EXPECT_FALSE(Shop().IsWindowVisible());
    EXPECT_FALSE(Panel().IsWindowVisible());
    EXPECT_FALSE(g_objHero.GetShop().IsOpen());
    frames(2);
    // While the trade window stands, the shop's button opens nothing, and
    // the player reads why.
    Gi().m_CDlgTrade.ShowDialog(5);
    Gi().OpenShop(1, SHOP_ID_EMONEY);
    EXPECT_FALSE(Shop().IsWindowVisible());
    ASSERT_FALSE(RedLines(CHAT_CHANNEL_HINT_SECOND).empty());
    EXPECT_EQ(RedLines(CHAT_CHANNEL_HINT_SECOND).back(), "text 10446");
    Gi().m_CDlgTrade.ShowDialog(0);
    m_pDlg->DispatchCommand(UICMD_TRADE_CLOSED, 0);
    Pump();

    // Open again; the list goes under the open windows: they still turn,
    // page and hover, showing the goods they had but handing out no item.
    OpenFromServer();
    ASSERT_TRUE(Shop().IsWindowVisible());
    ASSERT_NE(Panel().GetRowItem(0), nullptr);
    ASSERT_NE(Shop().GetHoverItem(0), nullptr);
    g_objHero.GetShop().Close();
    EXPECT_EQ(Panel().GetRowItem(0), nullptr);
    EXPECT_EQ(Shop().GetHoverItem(0), nullptr);
    frames(3);
    Click(Panel(), EMONEYPAGE_IDC_NEXT);
    Click(Shop(), EMONEYSHOP_IDC_NEXT);
    YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, [&] {
        const POINT pt = Centre(*Panel().GetCtrl(EMONEYPAGE_IDC_PICTURE0));
        return MAKELPARAM(static_cast<std::uint16_t>(pt.x), static_cast<std::uint16_t>(pt.y));
    }());
    YvGuiMgrQuery()->Show();
    EXPECT_FALSE(Text(Panel(), EMONEYPAGE_IDC_TEXT0).empty());
    // A right-click on a good of a gone list buys nothing.
    Sent();
    Click(Panel(), EMONEYPAGE_IDC_PICTURE0, true);
    EXPECT_FALSE(Gi().m_CDlgAmountInput.IsWindowVisible());
    Click(Shop(), EMONEYSHOP_IDC_CLOSE);
    EXPECT_FALSE(Panel().IsWindowVisible());
    frames(1);
}

} // namespace emoneyshop
