#pragma once
// What the attribute window's talent and skill tabs share: a Phantling
// type's characteristic (its record, its picture in "ani/Characteristic.ani"
// under the type id, its tip), the empty talent grid, and the data-set
// texts they format.
#include "foundation/SafeFormat.h"
#include "gamemap/GamemapTypes.h"
#include "gui/YvGui.h" // RECT

#include <cstdint>
#include <string>

class CMyPicture;
class CRoleRecord;
class CYvCtrl;
class CYvDialog;

namespace phantlingtabs {

// The type's characteristic; null when the type has none.
const CRoleRecord* Characteristic(std::uint32_t idType);
// Draws a section of "ani/Control.Ani" with its top-left at the point.
void DrawControlPicture(const char* pszSection, int x, int y);
// Draws a score's star level along the rectangle at height y: below 100 the
// star grade's picture, else its stars in digits and a star at the right,
// large or small, red for a Phantling in the battle grave.
void DrawStarLevel(std::uint32_t nScore, const RECT& rc, int y, bool bLarge, bool bGrave);
// Draws the type's characteristic stretched over the rectangle.
void DrawCharacteristic(std::uint32_t idType, const RECT& rc);
// While the cursor is on the anchor, the type's characteristic (name and
// description) in a box at the anchor's upper-right corner; false, and
// nothing shown, elsewhere or for a type without one.
bool ShowHoveredCharacteristicTip(std::uint32_t idType, const CYvCtrl* pAnchor);
// A data-set text ("" for none) and one formatted with its values (empty
// when the text does not take them).
const char* Text(std::uint32_t idText);
template <class... A> std::string Format(std::uint32_t idText, const A&... args) {
    char sz[256] = "";
    if (SafeFormat(sz, Text(idText), args...) < 0)
        sz[0] = '\0';
    return sz;
}
// A Phantling's quality as its lists write it: its stars from a score of
// 100 on, below that the name of its star grade; "" where it has neither.
std::string StarText(std::uint32_t nScore);
// The control's screen rectangle; empty for null. Every Phantling window
// that paints over its controls measures them with it.
RECT RectOf(const CYvCtrl* p);

// The control is shown and the cursor is on it (false for no control).
bool IsShownUnderCursor(const CYvCtrl* p);
// How far a preview turns this frame: fStep while the left button is held
// on its left turn button, -fStep on its right one, else nothing.
float HeldTurn(float fStep, const CYvCtrl* pLeft, const CYvCtrl* pRight);
// The control of the dialog that a left press lands on while a battle runs,
// for a window that lets only some of its controls take a press then; null
// for any other message, outside a battle and off the controls.
const CYvCtrl* PressedInBattle(const CYvDialog& dlg, const MSG* pMsg);

} // namespace phantlingtabs
