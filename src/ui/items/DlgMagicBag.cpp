/*
 * Shows the hero's depot 0 in a grid of three columns. SetSlotCount sizes the window and the grid
 * for the number of rows, Refresh fills the grid from the depot while the window is visible, and
 * Close hides the window and clears the depot.
 */
#include "ui/items/DlgMagicBag.h"

#include "feature/Item.h"
#include "role/Hero.h"
#include "ui/base/ItemTypes.h"
#include "ui/main/MainWindowIds.h"
#include "window/WinMsg.h"

namespace {
constexpr unsigned MAGICBAG_IDC_GRID = 1723;
constexpr unsigned MAGICBAG_IDC_CLOSE = 1724;
constexpr int MAGICBAG_COLUMNS = 3;
constexpr int MAGICBAG_GRID_KIND = 23;
constexpr int MAGICBAG_WIDTH = 164;
} // namespace

void CDlgMagicBag::DoDataExchange() {
    DDX_Control(MAGICBAG_IDC_GRID, ItemGrid());
    DDX_Control(MAGICBAG_IDC_CLOSE, m_btnClose);
}

void CDlgMagicBag::MessageMap() {
    PushMsgMap(WM_COMMAND, MAGICBAG_IDC_CLOSE, [this] { Close(); });
}

int CDlgMagicBag::OnInitDialog() {
    SetUpOnce();
    ItemGrid().PreSetParam(MAGICBAG_COLUMNS, 1, MAGICBAG_GRID_KIND);
    ItemGrid().InitData();
    AddCtrl(&ItemGrid());
    AddCtrl(&m_btnClose);
    return 1;
}

void CDlgMagicBag::SetSlotCount(int n) {
    // The byte keeps n - 1, so n must lie between 1 and 256.
    m_ucRowsMinusOne = static_cast<std::uint8_t>(n - 1);
    RECT rc{};
    GetWindowRect(rc);
    // For n = 2 the window becomes 42 + 98 = 140 high and the grid 2 * 43 - 1 = 85.
    MoveWindow(rc.left, rc.top, MAGICBAG_WIDTH, m_ucRowsMinusOne * 42 + 98);
    CMyYvItemGrid& grid = ItemGrid();
    grid.MoveWindow(rc.left + 16, rc.top + 38, 128, n * 43 - 1);
    grid.PreSetParam(MAGICBAG_COLUMNS, n, MAGICBAG_GRID_KIND);
    grid.SetGridSize(128 / MAGICBAG_COLUMNS, 43);
    grid.InitData();
}

void CDlgMagicBag::Refresh() {
    CItemWindow<IDD_CDlgMagicBag, 130>::Refresh();
    if (!IsWindowVisible())
        return;
    CMyYvItemGrid& grid = ItemGrid();
    // The grid is refilled from empty, or items already there would appear twice. Each entry
    // carries its depot index.
    grid.RemoveAllItems();
    for (int i = 0; i < g_objHero.GetDepotAmount(0); ++i)
        if (const CItem* pItem = g_objHero.GetDepotItemByIndex(0, i))
            grid.AddGridItemAuto(static_cast<int>(pItem->GetType()), i, GRIDCONTENT_ITEM,
                                 GetItemGrade(*pItem));
}

void CDlgMagicBag::Close() {
    ShowDialog(0);
    g_objHero.ClearDepot(0);
}
