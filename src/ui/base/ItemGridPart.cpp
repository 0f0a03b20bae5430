/*
 * Fills a grid control from the hero's bag and passes the drag events of a drop target on to that
 * grid. A drag takes two steps: the grid picks up or swaps first, then the drag manager gets the
 * info the grid reports.
 */
#include "ui/base/ItemGridPart.h"

#include "feature/Item.h"
#include "foundation/GlobalFunc.h"
#include "gui/YvGui.h"
#include "role/Hero.h"
#include "ui/base/MyYvItemGrid.h"

#include <cinttypes>
#include <cstdio>

namespace uibase {

void AmountText(CYvCtrl& text, std::uint64_t u64Amount) {
    text.SetWindowTextA(GroupedNumber(u64Amount).c_str());
}

int FillBagGrid(CMyYvItemGrid& grid, int nCells) {
    grid.RemoveAllItems();
    int n = 0;
    for (; n < g_objHero.GetItemAmount() && n < nCells; ++n) {
        const CItem* pItem = g_objHero.GetItemByIndex(n);
        // A null item ends the fill, so filled cells are contiguous and n is both the count and
        // the first unfilled index.
        if (pItem == nullptr)
            break;
        grid.AddGridItemAuto(static_cast<int>(pItem->GetType()), n, GRIDCONTENT_ITEM,
                             GetItemGrade(*pItem));
        grid.SetSlotData(n, static_cast<int>(pItem->GetID()));
    }
    return n;
}

} // namespace uibase

void CGridDropTarget::OnDragEnd() {
    if (ShowsDragPage())
        m_pDropGrid->RestoreDrag();
    else
        m_pDropGrid->EndDrag();
}

void CGridDropTarget::OnDragRelease() {
    m_pDropGrid->EndDrag();
}

int CGridDropTarget::StartGridDrag(CDragManager& mgr) {
    m_pDropGrid->BeginDrag(true);
    SDragInfo info{};
    // The info is only valid after BeginDrag; without it the manager is not called.
    if (!m_pDropGrid->GetDragInfo(&info))
        return 0;
    return mgr.StartDrag(1, &info);
}

void CGridDropTarget::SwapGridDrag(CDragManager& mgr) {
    m_pDropGrid->SwapDrag();
    SDragInfo info{};
    if (m_pDropGrid->GetDragInfo(&info))
        mgr.StartDrag(1, &info);
}
