#pragma once
// What the hero bag and the Phantling bag show alike: the hero's bag items
// in an item grid and the money amounts beside it.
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
