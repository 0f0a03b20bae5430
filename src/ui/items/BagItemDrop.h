#pragma once
// What the windows that work on one bag item share: the bag drag under way
// (the item and its type), ending or cancelling it, and their red lines.
#include "feature/ChatMsgList.h"
#include "foundation/SafeFormat.h"
#include "role/Hero.h"
#include "ui/base/SystemTextById.h"

#include <cstdint>
#include <string>

class CDragManager;
class CItem;
class CItemDropTarget;
class CMyYvItemGrid;

// A drag from the hero bag's grid (source kind 4): the item id is the cell's
// slot data, the type the cell's id.
struct SBagDrag {
    bool bDragging = false;     // any drag under way
    bool bFromBag = false;      // its source is the hero bag
    bool bGridDragging = false; // the bag grid itself holds the drag
    std::uint32_t idItem = 0;
    std::uint32_t idType = 0;
};
SBagDrag CurrentBagDrag();
// The running drag when it started in the window's own grid (kind
// nOwnKind); a running drag from elsewhere goes to the window's drop on an
// empty cell instead, and gives null as no drag does.
CDragManager* OwnGridDrag(CItemDropTarget& target, int nOwnKind);
// The dropped item taken: the drag ends (UI 11 with 37), posted or sent.
void AcceptBagDrop(bool bSync = false);
// The hero bag's grid, where windows put their put-in marks (null before
// the interface exists).
CMyYvItemGrid* HeroBagGrid();
// The interface names its bag's grid once it exists.
void SetHeroBagGrid(CMyYvItemGrid* pGrid);
void MarkInBag(std::uint32_t idItem);
void UnmarkInBag(std::uint32_t idItem);
// One of the main dialog's effect sounds.
void PlayItemSound(int idSound);

// A data-set text formatted with the arguments (never used as a format
// themselves).
template <class... A> std::string ItemText(std::uint32_t idText, const A&... args) {
    char sz[512];
    SafeFormat(sz, CHero::DataSetText(idText), args...);
    return sz;
}
// A red line on the system hint channel.
inline void ItemRedLine(const std::string& text) {
    ShowSystemLine(text.c_str());
}
// A data-set text as it stands (never a format) as that red line.
inline void ItemRedLine(std::uint32_t idText) {
    ShowSystemTextById(idText);
}
template <class... A> void ItemRedText(std::uint32_t idText, const A&... args) {
    ItemRedLine(ItemText(idText, args...));
}
// A name cut to at most nMax bytes without splitting a character.
std::string CutName(const char* pszName, std::size_t nMax);
