#include "ui/main/FloatWnd.h"

#include "ui/base/MainDlgLink.h"
#include "window/WinMsg.h"

#include <cstdint>

void CFloatWnd::DragTo(POINT pt) {
    RECT rc{};
    GetWindowRect(rc);
    MoveWindow(pt.x - m_ptGrab.x, pt.y - m_ptGrab.y, rc.right - rc.left, rc.bottom - rc.top);
}

void CFloatWnd::OnHidden() {
    m_bDragging = false;
    if (IUiMainDlg* main = UiMainDlg())
        main->UnlinkClient();
}

LRESULT CFloatWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_LBUTTONDOWN:
        // Pressed anywhere, the window moves as if by its caption.
        PostMessageA(WM_NCLBUTTONDOWN, HTCAPTION, lParam);
        break;
    case WM_NCLBUTTONDOWN:
        if (wParam == HTCAPTION && YvGuiMgrQuery()->IsLeftButtonDown()) {
            RECT rc{};
            GetWindowRect(rc);
            const POINT pt = PointFromLParam(lParam);
            m_ptGrab = POINT{pt.x - rc.left, pt.y - rc.top};
            m_bDragging = true;
        }
        return 0;
    case WM_MOUSEMOVE:
        if (m_bDragging) {
            // A button let go outside the window ends the drag as well.
            if (YvGuiMgrQuery()->IsLeftButtonDown())
                DragTo(PointFromLParam(lParam));
            else
                m_bDragging = false;
        }
        break;
    case WM_LBUTTONUP:
        m_bDragging = false;
        break;
    case WM_LBUTTONDBLCLK:
        m_bDragging = false;
        if (IUiMainDlg* main = UiMainDlg())
            main->HandOverClientLink();
        break;
    case WM_RBUTTONDOWN:
        if (IUiMainDlg* main = UiMainDlg())
            main->UnlinkClient();
        // The link's end hides the window; without a link it goes alone.
        if (IsWindowVisible())
            ShowDialog(0);
        return 0;
    default:
        break;
    }
    return CMyYvDialog::WindowProc(msg, wParam, lParam);
}
