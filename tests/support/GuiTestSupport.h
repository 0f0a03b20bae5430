#pragma once
// What the window tests hand the GUI: a point as the mouse messages carry it,
// and a window's or control's place (and text) in the layout the windows read
// when they are made.
#include "gui/YvGui.h"
#include "window/WinMsg.h"

#include <cstdint>

namespace testsupport {

// (x, y) as a mouse message's LPARAM: x in the low word, y in the high one.
inline LPARAM MouseAt(int x, int y) {
    return MAKELPARAM(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
}

// The layout entry of window `id` of `idParent` (0: a dialog of its own): its
// rectangle "left,top,width,height", and its text where one is given.
inline void Lay(unsigned idParent, unsigned id, const char* pszRect,
                const char* pszText = nullptr) {
    CYvLayoutEntry entry;
    entry.SetSetting("Rect", pszRect);
    if (pszText != nullptr)
        entry.SetSetting("Text", pszText);
    YvGuiMgrQuery()->SetLayoutEntry(static_cast<int>(idParent), static_cast<int>(id), entry);
}

} // namespace testsupport
