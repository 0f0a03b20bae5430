/*
 * Runs both warehouse windows from one template; the ids record picks the controls, the grid kind
 * and which of the hero's packages is meant. The hero object holds the items and money: buttons,
 * presses and drops only call it, and the Refresh methods copy its state back into the controls.
 * The page number is the main state kept here, and it is brought back into range at each item
 * refresh because the capacity can change. OpenPackageAt sets the NPC that Close later clears.
 */
#include "ui/items/DepotWindow.h"

#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/Package.h"
#include "foundation/GlobalFunc.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "ui/base/ItemTypes.h"
#include "ui/base/MainDlgLink.h"
#include "ui/items/BagItemDrop.h"
#include "ui/main/MainWindowIds.h"
#include "window/KeyFilter.h"
#include "window/WinMsg.h"

#include <cinttypes>
#include <cstdio>

namespace {

// Columns times rows must equal DEPOT_PAGE_CELLS (5 x 4 = 20), because RefreshItems fills one grid
// with one page of that size.
constexpr int DEPOT_COLUMNS = 5;
constexpr int DEPOT_ROWS = 4;
constexpr int DEPOT_CELL = 20;
constexpr int DEPOT_BAG_CELLS = 40;
constexpr std::uint32_t DEPOT_TEXT_BAG_FULL = 10106;
constexpr std::uint32_t DEPOT_TEXT_DEPOT_FULL = 10107;
constexpr std::uint32_t DEPOT_TEXT_FROM_BACKPACK = 160482;
// The first warehouse's cells stand apart by this much each way.
constexpr int DEPOT_CELL_GAP = 3;

} // namespace

std::string DepotMoneyText(std::uint64_t u64Money) {
    return GroupedNumber(u64Money);
}

template <unsigned Id> void CDepotWindow<Id>::PreSetParam() {
    this->ItemGrid().PreSetParam(DEPOT_COLUMNS, DEPOT_ROWS, m_ids.nGridKind);
}

template <unsigned Id> void CDepotWindow<Id>::DoDataExchange() {
    this->DDX_Control(m_ids.nAmount, m_edtAmount);
    this->DDX_Control(m_ids.nMoney, m_staMoney);
    this->DDX_Control(m_ids.nGrid, this->ItemGrid());
    this->DDX_Control(m_ids.nMoneyOut, m_btnMoneyOut);
    this->DDX_Control(m_ids.nMoneyIn, m_btnMoneyIn);
    this->DDX_Control(m_ids.nClose, m_btnClose);
    this->BindFrame(m_frame, 0, m_ids.nHelp, 0);
    this->DDX_Control(m_ids.nPageUp, m_btnPageUp);
    this->DDX_Control(m_ids.nPageDown, m_btnPageDown);
    this->DDX_Control(m_ids.nPageNumber, m_staPageNumber);
    this->DDX_Control(m_ids.nPageCount, m_staPageCount);
    this->DDX_Control(m_ids.nHiddenClose, m_btnHiddenClose);
}

template <unsigned Id> void CDepotWindow<Id>::MessageMap() {
    this->PushMsgMap(WM_COMMAND, m_ids.nMoneyOut, [this] { OnMoney(false); });
    this->PushMsgMap(WM_COMMAND, m_ids.nMoneyIn, [this] { OnMoney(true); });
    this->PushMsgMap(WM_COMMAND, m_ids.nClose, [this] { Close(); });
    this->PushMsgMap(WM_COMMAND, m_ids.nPageUp, [this] { TurnPage(-1); });
    this->PushMsgMap(WM_COMMAND, m_ids.nPageDown, [this] { TurnPage(1); });
}

template <unsigned Id> int CDepotWindow<Id>::OnInitDialog() {
    this->SetUpOnce();
    m_edtAmount.SetMoneyType(true);
    // The upper bound is the largest value that fits the signed 64-bit number OnMoney reads back.
    m_edtAmount.SetNumberRange(0, INT64_MAX);
    this->AddShown(m_edtAmount, m_staMoney);
    CMyYvItemGrid& grid = this->ItemGrid();
    grid.SetGridSize(DEPOT_CELL, DEPOT_CELL);
    if (m_ids.nDepot == 0)
        grid.SetGap(DEPOT_CELL_GAP, DEPOT_CELL_GAP);
    grid.InitData();
    this->AddCtrl(&grid);
    this->AddShown(m_btnMoneyOut, m_btnMoneyIn, m_btnClose, m_frame, m_btnPageUp, m_btnPageDown);
    this->AddCtrl(&m_btnHiddenClose, false);
    this->AddShown(m_staPageNumber, m_staPageCount);
    m_staMoney.SetWindowTextA("");
    m_staPageNumber.SetWindowTextA("");
    m_staPageCount.SetWindowTextA("");
    if (CDragManager* pMgr = MainDragManager())
        pMgr->RegisterTarget(m_ids.nGridKind, this);
    if (m_ids.nDepot == 0)
        m_edtAmount.SetFocus();
    return 1;
}

template <unsigned Id>
LRESULT CDepotWindow<Id>::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Esc closes the warehouse as its close button does; Enter does nothing.
    if (msg == WM_KEYDOWN && wParam == VK_ESCAPE) {
        Close();
        return 0;
    }
    if (msg == WM_KEYDOWN && wParam == VK_RETURN)
        return 0;
    return CItemWindow<Id, 130>::WindowProc(msg, wParam, lParam);
}

template <unsigned Id> void CDepotWindow<Id>::OnHidden() {
    // The page goes back to the first, so a later showing does not start on the page last viewed.
    m_nPage = 0;
    this->ItemGrid().RemoveAllItems();
}

template <unsigned Id> void CDepotWindow<Id>::OpenPackageAt(std::uint32_t idNpc) {
    g_objHero.SetDepotNpc(idNpc);
    if (m_ids.nDepot == 1)
        g_objHero.OpenDepot2(idNpc, PACKAGE_KIND_WAREHOUSE_NPC);
    else
        g_objHero.OpenDepot(idNpc, PACKAGE_KIND_WAREHOUSE_NPC);
    m_edtAmount.SetWindowTextA("");
    // Nothing is redrawn here: the page text and the cells follow at the next RefreshItems.
    m_nPage = 0;
}

template <unsigned Id> int CDepotWindow<Id>::GetPageCount() const {
    const int nCapacity = g_objHero.GetDepotCapacity(m_ids.nDepot);
    // Rounds up, so a part-filled last page counts: 41 places give (41 + 19) / 20 = 3 pages, 40
    // give 2. A capacity of 0 gives 0, which the next line raises to 1 so that page 0 is always
    // valid.
    const int nPages = (nCapacity + DEPOT_PAGE_CELLS - 1) / DEPOT_PAGE_CELLS;
    return nPages > 0 ? nPages : 1;
}

template <unsigned Id> void CDepotWindow<Id>::RefreshItems() {
    if (!this->IsWindowVisible())
        return;
    const int nPages = GetPageCount();
    // The capacity may have shrunk since the page was turned: on page index 2 with 40 places left
    // there are 2 pages, so the index becomes 1.
    if (m_nPage >= nPages)
        m_nPage = nPages - 1;
    char sz[16];
    std::snprintf(sz, sizeof sz, "%d", nPages);
    m_staPageCount.SetWindowTextA(sz);
    // The index counts from 0, the text from 1.
    std::snprintf(sz, sizeof sz, "%d", m_nPage + 1);
    m_staPageNumber.SetWindowTextA(sz);
    m_btnPageUp.EnableWindow(m_nPage > 0);
    m_btnPageDown.EnableWindow(m_nPage + 1 < nPages);
    CMyYvItemGrid& grid = this->ItemGrid();
    // The grid is emptied first, since the loop only adds cells and the last page's items would
    // otherwise stay.
    grid.RemoveAllItems();
    const int nAmount = g_objHero.GetDepotAmount(m_ids.nDepot);
    // i runs over the whole package, not the page: page index 1 covers 20 to 39, and with 25 items
    // it stops after 24.
    for (int i = m_nPage * DEPOT_PAGE_CELLS; i < (m_nPage + 1) * DEPOT_PAGE_CELLS && i < nAmount;
         ++i) {
        const CItem* pItem = g_objHero.GetDepotItemByIndex(m_ids.nDepot, i);
        if (pItem == nullptr)
            continue;
        grid.AddGridItemAuto(static_cast<int>(pItem->GetType()), i, GRIDCONTENT_ITEM,
                             GetItemGrade(*pItem));
        // The slot number used here is the package index, and BeginDrag passes the pressed cell's
        // slot to GetDepotItemByIndex. Both must keep the same numbering, or a press would take
        // out another item.
        grid.SetSlotData(i, static_cast<int>(pItem->GetID()));
    }
}

template <unsigned Id> void CDepotWindow<Id>::RefreshMoney() {
    if (this->IsWindowVisible())
        m_staMoney.SetWindowTextA(MoneyTextOf(g_objHero.GetDepotMoney()).c_str());
}

template <unsigned Id> void CDepotWindow<Id>::Refresh() {
    CItemWindow<Id, 130>::Refresh();
    RefreshItems();
    RefreshMoney();
}

template <unsigned Id> void CDepotWindow<Id>::Close() {
    PostMainDlgCmd(static_cast<int>(UICMD_CLOSE_BAG), 0);
    // The NPC is kept once for both warehouses, while ClearDepot takes the number of this window's
    // package.
    g_objHero.ClearDepotNpc();
    g_objHero.ClearDepot(m_ids.nDepot);
    this->ShowDialog(0);
}

template <unsigned Id> void CDepotWindow<Id>::TurnPage(int nStep) {
    const int nPage = m_nPage + nStep;
    // A step past either end does nothing. The test asks for the page count afresh, as the
    // buttons' enabled state dates from the last refresh.
    if (nPage < 0 || nPage >= GetPageCount())
        return;
    m_nPage = nPage;
    RefreshItems();
}

template <unsigned Id> void CDepotWindow<Id>::OnMoney(bool bIn) {
    const std::int64_t i64 = m_edtAmount.GetNumber();
    // An empty or zero amount moves nothing, and the test also makes the cast to unsigned below
    // keep its value.
    if (i64 > 0) {
        const auto u64 = static_cast<std::uint64_t>(i64);
        if (!bIn)
            g_objHero.WithdrawDepotMoney(u64);
        else if (g_objHero.GetMoney() >= u64)
            g_objHero.DepositDepotMoney(u64);
    }
    m_edtAmount.SetWindowTextA("");
    m_edtAmount.SetFocus();
}

template <unsigned Id> int CDepotWindow<Id>::BeginDrag() {
    // Nothing is dragged out of a warehouse: a press takes the item out.
    if (g_objHero.GetItemAmount() >= DEPOT_BAG_CELLS) {
        ItemRedLine(DEPOT_TEXT_BAG_FULL);
        return 0;
    }
    if (!CanTakeOut())
        return 0;
    SDragInfo cell{};
    if (!this->ItemGrid().GetCellInfo(&cell))
        return 0;
    // The item is looked up again at the press, and a null result means that the index no longer
    // holds one. Only its id is passed on, and 0 is returned whether or not an item was taken.
    if (const CItem* pItem = g_objHero.GetDepotItemByIndex(m_ids.nDepot, cell.nSlot))
        g_objHero.WithdrawItem(m_ids.nDepot, pItem->GetID());
    return 0;
}

template <unsigned Id> void CDepotWindow<Id>::OnDropDialog() {
    CDragManager* pMgr = MainDragManager();
    if (pMgr == nullptr || !pMgr->IsDragging())
        return;
    // This refusal and the one for other sources return before EndMainDrag, so this method leaves
    // those drags running.
    if (pMgr->GetDragSrcKind() == GRIDKIND_GATHER_BAG) {
        ItemRedLine(DEPOT_TEXT_FROM_BACKPACK);
        return;
    }
    if (pMgr->GetDragSrcKind() != GRIDKIND_HERO_BAG)
        return;
    // Room is counted in items against places: 20 items in 20 places is full and gives the red
    // line.
    if (g_objHero.GetDepotAmount(m_ids.nDepot) < g_objHero.GetDepotCapacity(m_ids.nDepot)) {
        // The bag may have changed under the drag: only the dragged item goes.
        const CItem* pItem = g_objHero.GetItemByIndex(pMgr->GetDragIndex());
        // The index alone is not enough: if the bag's order changed during the drag, it may name
        // another item, so its id must match the one the drag carries.
        if (pItem != nullptr && pItem->GetID() == static_cast<std::uint32_t>(pMgr->GetDragData()))
            g_objHero.DepositItem(m_ids.nDepot, pItem->GetID());
    } else {
        ItemRedLine(DEPOT_TEXT_DEPOT_FULL);
    }
    // Reached for each drag from the hero bag, whether the item went in, had changed or found no
    // room.
    EndMainDrag();
}

// The template's bodies stand in this source file, so each window id needs its own line here;
// another id without one would fail to link.
template class CDepotWindow<IDD_CDlgDepot>;
template class CDepotWindow<IDD_CDlgDepot2>;
