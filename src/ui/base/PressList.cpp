/*
 * Passes each message to the base list first, then calls the window's callback for a row press or
 * a double click.
 */
#include "ui/base/PressList.h"

#include "window/WinMsg.h"

#include <cstdint>

namespace uibase {

namespace {

// The list's state while it takes presses on its rows.
constexpr int LIST_TAKES_PRESSES = 1;

} // namespace

LRESULT CPressList::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    const LRESULT r = CMyYvList::WindowProc(msg, wParam, lParam);
    // The casts keep the sign of coordinates that lie left of or above the window.
    if (msg == WM_LBUTTONDOWN && GetState() == LIST_TAKES_PRESSES && m_onPress &&
        ItemFromPoint(POINT{static_cast<std::int16_t>(LOWORD(lParam)),
                            static_cast<std::int16_t>(HIWORD(lParam))}) >= 0) {
        m_onPress();
    } else if (msg == WM_LBUTTONDBLCLK && m_onDoubleClick) {
        m_onDoubleClick();
    }
    return r;
}

} // namespace uibase
