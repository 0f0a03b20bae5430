/*
 * Lists the goods of the hero's emoney shop in a grid, filtered by category and cut into pages.
 * Showing the window opens the shop, then SetCategory copies the matching entries into m_vecGoods
 * and GotoPage draws one page of them. The copies can outlive the shop's own list, so an item is
 * looked up again through EmoneyGoodItem at the moment it is wanted. Hiding the window closes the
 * shop and drops the copies. The free functions for collecting, looking up and dropping goods also
 * serve the side panel, which reads the same open shop.
 */
#include "ui/trade/DlgEmoneyShop.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/Shop.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "ui/base/CompanionPlace.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/PageText.h"
#include "ui/trade/DlgEmoneyShopPage.h"
#include "window/WinMsg.h"

#include <cstdio>

namespace {

// Columns times rows must stay equal to PAGE_GOODS (6 * 8 = 48): GotoPage works out cells from the
// column count alone and fills up to PAGE_GOODS of them.
constexpr int EMONEYSHOP_COLUMNS = 6;
constexpr int EMONEYSHOP_ROWS = 8;
constexpr int EMONEYSHOP_CELL = 34;
// The side panel overlaps the shop's left edge by this much, below its title.
constexpr int EMONEYSHOP_PANEL_OVERLAP = 23;
constexpr int EMONEYSHOP_PANEL_DROP = 32;
constexpr int EMONEYSHOP_MSGBOX_RECHARGE = 2011;
constexpr std::uint32_t EMONEYSHOP_TEXT_NO_BAG_DROP = 250182;
constexpr int EMONEYSHOP_FROM_BAG = 4;

} // namespace

std::vector<SEmoneyShopGood> CollectEmoneyGoods(std::uint32_t nCategory) {
    std::vector<SEmoneyShopGood> goods;
    CShop& shop = g_objHero.GetShop();
    const int nAmount = shop.GetItemAmount();
    for (int i = 0; i < nAmount; ++i) {
        const SEmoneyGoods* pGoods = shop.GetItemType(i);
        if (pGoods == nullptr || shop.GetItem(i) == nullptr) {
            char sz[96];
            // The comma is the full-width one of the game's code page.
            std::snprintf(sz, sizeof sz, "load item for emoney shop error\xA3\xACindex = %u!",
                          static_cast<unsigned>(i));
            g_objChatMsgList.AddMsg(sz, CHAT_CHANNEL_SYSTEM, CHAT_COLOUR_RED);
            continue;
        }
        // One shared bit is enough: a mask of 5 takes entries with bit 1 or bit 4 and passes over
        // a plain 2. The shop index i is stored with the copy because filtering makes positions in
        // the vector differ from those in the shop.
        if ((pGoods->dwCategory & nCategory) != 0)
            goods.push_back(SEmoneyShopGood{*pGoods, i});
    }
    return goods;
}

const CItem* EmoneyGoodItem(const SEmoneyShopGood& good) {
    const CShop& shop = g_objHero.GetShop();
    // The index means something only in the emoney list, so the shop must be open, under that id,
    // and long enough before the index is used.
    if (!shop.IsOpen() || shop.GetShopId() != static_cast<std::uint32_t>(SHOP_ID_EMONEY) ||
        good.nIndex < 0 || good.nIndex >= shop.GetItemAmount())
        return nullptr;
    const CItem* pItem = shop.GetItem(good.nIndex);
    // The type is compared as well, since a list opened anew may hold another good at the same
    // index.
    return pItem != nullptr && pItem->GetType() == good.goods.idType ? pItem : nullptr;
}

void EmoneyShopDrop() {
    CDragManager* pMgr = MainDragManager();
    if (pMgr == nullptr || !pMgr->IsDragging())
        return;
    const int nFrom = pMgr->GetDragSrcKind();
    // A refused bag item only brings up the message; the drag itself is not ended here, unlike
    // that of a shop good below.
    if (nFrom == EMONEYSHOP_FROM_BAG) {
        g_objChatMsgList.AddMsg(GameDataSetQuery()->GetStr(EMONEYSHOP_TEXT_NO_BAG_DROP),
                                CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED);
    } else if (nFrom == GRIDKIND_EMONEY_SHOP || nFrom == GRIDKIND_EMONEY_SHOP_PAGE) {
        pMgr->EndDrag();
    }
}

CDlgEmoneyShop::CDlgEmoneyShop() : CGridDropTarget(ItemGrid()) {}
CDlgEmoneyShop::~CDlgEmoneyShop() = default;

void CDlgEmoneyShop::PreSetParam() {
    ItemGrid().PreSetParam(EMONEYSHOP_COLUMNS, EMONEYSHOP_ROWS, GRIDKIND_EMONEY_SHOP);
}

void CDlgEmoneyShop::DoDataExchange() {
    DDX_Control(EMONEYSHOP_IDC_GRID, ItemGrid());
    DDX_Control(EMONEYSHOP_IDC_PAGE, m_staPage);
    DDX_Control(EMONEYSHOP_IDC_PREV, m_btnPrev);
    DDX_Control(EMONEYSHOP_IDC_NEXT, m_btnNext);
    DDX_Control(EMONEYSHOP_IDC_EQUIPMENT, m_chkEquipment);
    DDX_Control(EMONEYSHOP_IDC_PHANTLINGS, m_chkPhantlings);
    DDX_Control(EMONEYSHOP_IDC_ITEMS, m_chkItems);
    DDX_Control(EMONEYSHOP_IDC_ALL, m_chkAll);
    DDX_Control(EMONEYSHOP_IDC_RECHARGE, m_btnRecharge);
    BindFrame(m_frame, 0, 0, EMONEYSHOP_IDC_CLOSE);
    DDX_Control(EMONEYSHOP_IDC_HELP, m_btnHelp);
}

void CDlgEmoneyShop::MessageMap() {
    // At the ends these ask for a page out of range, such as -1 from page 0, and GotoPage ignores
    // it, so the pages do not wrap round.
    PushMsgMap(WM_COMMAND, EMONEYSHOP_IDC_PREV, [this] { GotoPage(m_nPage - 1); });
    PushMsgMap(WM_COMMAND, EMONEYSHOP_IDC_NEXT, [this] { GotoPage(m_nPage + 1); });
    // The numbers are category bits, used directly as the filter mask; EMONEYSHOP_CATEGORY_ALL is
    // 7, which is 4 + 2 + 1.
    PushMsgMap(WM_COMMAND, EMONEYSHOP_IDC_EQUIPMENT, [this] { OnCategoryButton(4); });
    PushMsgMap(WM_COMMAND, EMONEYSHOP_IDC_PHANTLINGS, [this] { OnCategoryButton(2); });
    PushMsgMap(WM_COMMAND, EMONEYSHOP_IDC_ITEMS, [this] { OnCategoryButton(1); });
    PushMsgMap(WM_COMMAND, EMONEYSHOP_IDC_ALL,
               [this] { OnCategoryButton(EMONEYSHOP_CATEGORY_ALL); });
    PushMsgMap(WM_COMMAND, EMONEYSHOP_IDC_RECHARGE,
               [] { ShowMainMsgBox(EMONEYSHOP_MSGBOX_RECHARGE); });
}

int CDlgEmoneyShop::OnInitDialog() {
    SetUpOnce();
    CMyYvItemGrid& grid = ItemGrid();
    grid.SetGridSize(EMONEYSHOP_CELL, EMONEYSHOP_CELL);
    grid.InitData();
    AddCtrl(&grid, true);
    AddShown(m_staPage, m_btnPrev, m_btnNext, m_chkEquipment, m_chkPhantlings, m_chkItems, m_chkAll,
             m_btnRecharge, m_frame, m_btnHelp);
    if (CDragManager* pMgr = MainDragManager())
        pMgr->RegisterTarget(GRIDKIND_EMONEY_SHOP, this);
    return 1;
}

void CDlgEmoneyShop::OnShown() {
    // A repeated show must not reopen the shop, which would also throw the player back to the
    // first page of the full list.
    if (m_bShown)
        return;
    m_bShown = true;
    // The shop has to be open before SetCategory collects from it, and before the panel is shown,
    // because the panel collects its own goods in its OnShown.
    g_objHero.GetShop().Open(static_cast<std::uint32_t>(SHOP_ID_EMONEY));
    SetCategory(EMONEYSHOP_CATEGORY_ALL);
    if (m_pPanel != nullptr) {
        m_pPanel->ShowDialog(5);
        PlacePanel();
    }
}

void CDlgEmoneyShop::OnHidden() {
    // Without this check a second hide would close the hero's shop again, even if another window
    // had opened it in the meantime.
    if (!m_bShown)
        return;
    m_bShown = false;
    g_objHero.GetShop().Close();
    m_vecGoods.clear();
    ItemGrid().RemoveAllItems();
    if (m_pPanel != nullptr)
        m_pPanel->ShowDialog(0);
}

LRESULT CDlgEmoneyShop::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The base class handles the message first; after a move the side panel is then placed again
    // so that it follows the window.
    const LRESULT r = CItemWindow<IDD_CDlgEmoneyShop, 130>::WindowProc(msg, wParam, lParam);
    if (msg == WM_MOVE)
        PlacePanel();
    return r;
}

void CDlgEmoneyShop::PlacePanel() {
    uibase::PlaceLeftOf(*this, m_pPanel, EMONEYSHOP_PANEL_OVERLAP, EMONEYSHOP_PANEL_DROP);
}

void CDlgEmoneyShop::OnCategoryButton(int nCategory) {
    if (nCategory == m_nCategory) {
        // A click releases a pressed check button; the selected category
        // stays pressed and its list stands.
        if (CYvCtrl* p = GetCtrl(nCategory == 1   ? EMONEYSHOP_IDC_ITEMS
                                 : nCategory == 2 ? EMONEYSHOP_IDC_PHANTLINGS
                                 : nCategory == 4 ? EMONEYSHOP_IDC_EQUIPMENT
                                                  : EMONEYSHOP_IDC_ALL))
            static_cast<CYvButton*>(p)->SetChecked(true);
        return;
    }
    SetCategory(nCategory);
}

void CDlgEmoneyShop::SetCategory(int nCategory) {
    m_nCategory = nCategory;
    const struct {
        int nCategory;
        CMyYvCheck* pCheck;
    } kChecks[] = {{1, &m_chkItems},
                   {2, &m_chkPhantlings},
                   {4, &m_chkEquipment},
                   {EMONEYSHOP_CATEGORY_ALL, &m_chkAll}};
    // A mask without a button of its own, such as 3, leaves the buttons as they were but still
    // filters the list, here to goods with bit 1 or bit 2.
    bool bKnown = false;
    for (const auto& c : kChecks)
        bKnown = bKnown || c.nCategory == nCategory;
    if (bKnown)
        for (const auto& c : kChecks)
            c.pCheck->SetChecked(c.nCategory == nCategory);
    m_vecGoods = CollectEmoneyGoods(static_cast<std::uint32_t>(nCategory));
    m_nPage = -1;
    // Page 0 is accepted even when nothing matched, so the old items are cleared from the grid and
    // the page text is rewritten.
    GotoPage(0);
}

// Gives the last page counted from 0: 48 goods give 47 / 48 = 0 and 49 give 48 / 48 = 1. An empty
// list still has page 0.
int CDlgEmoneyShop::LastPage() const {
    const int n = static_cast<int>(m_vecGoods.size());
    return n <= 1 ? 0 : (n - 1) / PAGE_GOODS;
}

void CDlgEmoneyShop::GotoPage(int nPage) {
    if (nPage < 0 || nPage > LastPage())
        return;
    m_nPage = nPage;
    CMyYvItemGrid& grid = ItemGrid();
    grid.RemoveAllItems();
    // The marks are deleted by name from all 48 cells, including those a short last page leaves
    // empty. Slot 13 is column 1, row 2.
    for (int i = 0; i < PAGE_GOODS; ++i) {
        const POINT cell{i % EMONEYSHOP_COLUMNS, i / EMONEYSHOP_COLUMNS};
        grid.DeleteGridEffect(cell, "hotsale");
        grid.DeleteGridEffect(cell, "newsale");
    }
    for (int i = 0; i < PAGE_GOODS; ++i) {
        // On page 2, slot 5 shows good 2 * 48 + 5 = 101; the first index past the end stops the
        // loop, so later cells stay empty.
        const std::size_t n = static_cast<std::size_t>(nPage * PAGE_GOODS + i);
        if (n >= m_vecGoods.size())
            break;
        const SEmoneyGoods& goods = m_vecGoods[n].goods;
        grid.AddGridItemAuto(static_cast<int>(goods.idType), i, GRIDCONTENT_ITEM,
                             GetItemColorGrade(goods.idType));
        const POINT cell{i % EMONEYSHOP_COLUMNS, i / EMONEYSHOP_COLUMNS};
        if (goods.dwHotSale != 0)
            grid.AddGridEffect(cell, "hotsale");
        if (goods.dwNewSale != 0)
            grid.AddGridEffect(cell, "newsale");
    }
    uibase::WritePageText(m_staPage, nPage, LastPage() + 1);
}

// Uses the same index sum as GotoPage. The result can be null for a cell that still shows a
// picture, once the shop's list has changed.
const CItem* CDlgEmoneyShop::GetHoverItem(int nCell) const {
    if (nCell < 0 || nCell >= PAGE_GOODS)
        return nullptr;
    const std::size_t n = static_cast<std::size_t>(m_nPage * PAGE_GOODS + nCell);
    return n < m_vecGoods.size() ? EmoneyGoodItem(m_vecGoods[n]) : nullptr;
}

int CDlgEmoneyShop::BeginDrag() {
    CDragManager* pMgr = MainDragManager();
    if (pMgr == nullptr || pMgr->GetTargetId() != GRIDKIND_EMONEY_SHOP)
        return 0;
    // Remembered before the drag starts, so that ShowsDragPage can tell whether the page now in
    // view is the one the good was taken from.
    m_nDragPage = m_nPage;
    return StartGridDrag(*pMgr);
}

void CDlgEmoneyShop::OnDrop() {
    EmoneyShopDrop();
}
