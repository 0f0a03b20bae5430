#pragma once
// What the item grids show alike: the hero's bag items in an item grid, the
// money amounts beside it, and the drags that start on a grid.
#include "ui/base/DragManager.h"

#include <cstdint>

class CMyYvItemGrid;
class CYvCtrl;

namespace uibase {

// An amount as the bags write it: the decimal number grouped as the data set
// groups numbers (ConvertText mode 2).
void AmountText(CYvCtrl& text, std::uint64_t u64Amount);
// The hero's bag items in bag order into the emptied grid, at most nCells:
// cell n shows bag item n with its grade and keeps the item's id as its slot
// data. The count of items shown.
int FillBagGrid(CMyYvItemGrid& grid, int nCells);

} // namespace uibase

// A drop target whose drags start on one item grid of its window: it picks
// the pressed cell up, swaps it with another cell of the same grid, and puts
// it back or lets it go when the drag ends. The window keeps what it takes
// from other sources.
class CGridDropTarget : public CItemDropTarget {
public:
    explicit CGridDropTarget(CMyYvItemGrid& grid) : m_pDropGrid(&grid) {}

    // The content goes back to its cell, or only leaves the grid when the
    // grid shows another page than the one it came from.
    void OnDragEnd() override;
    void OnDragRelease() override;

protected:
    // A paged grid: it still shows the page the drag came from.
    virtual bool ShowsDragPage() const { return true; }
    // The pressed cell picked up and the drag started; 0 when the grid gives
    // nothing to drag.
    int StartGridDrag(CDragManager& mgr);
    // A drop on another cell of the grid: the two swap and the drag goes on
    // with what that cell held.
    void SwapGridDrag(CDragManager& mgr);

private:
    CMyYvItemGrid* m_pDropGrid;
};
