/*
 * Keeps the last non-modifier key pressed and the modifiers held with it, then passes each message
 * on to the base class.
 */
#include "gui/HotKeyCtrl.h"

#include "window/KeyFilter.h"

void CHotKeyCtrl::SetFocus() {
    YvGuiMgrQuery()->SetFocusWnd(m_hWnd);
}

LRESULT CHotKeyCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Windows reports keys pressed with Alt as WM_SYSKEYDOWN, so Alt combinations need the second
    // test.
    if (msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN) {
        const int vk = static_cast<int>(wParam & 0xFF);
        if (vk != VK_SHIFT && vk != VK_CONTROL && vk != VK_MENU) {
            m_wKey = static_cast<std::uint16_t>(vk);
            m_wModifiers = static_cast<std::uint16_t>(
                (plat::window::IsVirtualKeyDown(VK_SHIFT) ? HOTKEYF_SHIFT : 0) |
                (plat::window::IsVirtualKeyDown(VK_CONTROL) ? HOTKEYF_CONTROL : 0) |
                (plat::window::IsVirtualKeyDown(VK_MENU) ? HOTKEYF_ALT : 0));
        }
    }
    return CYvCtrl::WindowProc(msg, wParam, lParam);
}
