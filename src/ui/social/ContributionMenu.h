#pragma once
// The drop-down menu of the two contribution windows (the corps' rose list
// and the contribution ranking), each listing its own kinds and then the
// other window's: the menu button shows or hides it, a press in the window
// while it is up takes the entry it marks, and it hides with the window.
// What an entry does stays with each window.
#include "ui/base/MyYvLists.h"
#include "window/WinMsg.h"

namespace contribmenu {

// Up or down from the menu button, nothing marked.
inline void Toggle(CMyYvList& menu) {
    menu.SetCurSel(-1);
    menu.ShowWindow(menu.IsWindowVisible() ? 0 : 5);
}

// Down, nothing marked.
inline void Shut(CMyYvList& menu) {
    menu.SetCurSel(-1);
    menu.ShowWindow(0);
}

// After the window handled msg: the entry a press took (the menu takes the
// press first), or -1.
inline int AfterMessage(CMyYvList& menu, UINT msg, WPARAM wParam) {
    if (msg == WM_SHOWWINDOW && wParam == 0) {
        menu.ShowWindow(0);
    } else if (msg == WM_LBUTTONDOWN && menu.IsWindowVisible()) {
        const int nEntry = menu.GetCurSel();
        menu.SetCurSel(-1);
        return nEntry;
    }
    return -1;
}

} // namespace contribmenu
