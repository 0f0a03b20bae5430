/*
 * Switches an auction frame between its page dialogs and gives the pages a common row of tabs,
 * help and close buttons. Each page binds the row, then adds it with its own tab checked. Presses
 * that hit none of a page's controls are handed to the frame in the frame's coordinates.
 */
#include "ui/trade/DlgAuction.h"

#include "gui/YvGui.h"
#include "ui/main/MainWindowIds.h"
#include "window/WinMsg.h"

#include <cstdint>

// A null pPage hides every visible page and leaves the frame alone. bShowing is true only during
// the frame's own ShowDialog, so code run by that call can tell this opening apart.
void ShowFramePage(CMyYvDialog& frame, std::span<CMyYvDialog* const> pages, CMyYvDialog* pPage,
                   bool& bShowing) {
    if (!frame.IsWindowVisible() && pPage != nullptr) {
        bShowing = true;
        frame.ShowDialog(5);
        bShowing = false;
    }
    for (CMyYvDialog* p : pages)
        if (p != nullptr && p != pPage && p->IsWindowVisible())
            p->ShowDialog(0);
    if (pPage != nullptr) {
        pPage->ShowDialog(5);
        pPage->BringWindowToTop();
    }
}

namespace auctiontabs {

void ExchangeRow(CMyYvDialog& page, std::span<CMyYvButton> tabs, std::span<const unsigned> ids,
                 unsigned nHelp, CMyYvButton& help, unsigned nClose, CMyYvButton& close) {
    for (std::size_t i = 0; i < tabs.size() && i < ids.size(); ++i)
        page.DDX_Control(ids[i], tabs[i]);
    page.DDX_Control(nHelp, help);
    page.DDX_Control(nClose, close);
}

void AddRow(CMyYvDialog& page, std::span<CMyYvButton> tabs, CMyYvButton& help, CMyYvButton& close,
            int nOwnPage) {
    for (CMyYvButton& tab : tabs)
        page.AddCtrl(&tab);
    page.AddCtrl(&help);
    page.AddCtrl(&close);
    // nOwnPage must be a valid index into tabs; it is not checked.
    tabs[static_cast<std::size_t>(nOwnPage)].SetChecked(true);
}

// With the frame at (100, 50), a point at (130, 40) becomes (30, -10). The cast keeps -10 as the
// 16-bit 65526, which reads back as -10 when taken as signed.
LPARAM ToFrameClient(const RECT& rcFrame, LPARAM lParam) {
    const POINT pt = PointFromLParam(lParam);
    return MAKELPARAM(static_cast<std::uint16_t>(pt.x - rcFrame.left),
                      static_cast<std::uint16_t>(pt.y - rcFrame.top));
}

void PassPressToFrame(const CMyYvDialog& page, CDlgAuction* pFrame, UINT msg, WPARAM wParam,
                      LPARAM lParam) {
    if ((msg != WM_LBUTTONDOWN && msg != WM_LBUTTONUP) || pFrame == nullptr ||
        page.CtrlFromPoint(PointFromLParam(lParam)) != nullptr)
        return;
    RECT rc{};
    pFrame->GetWindowRect(rc);
    pFrame->WindowProc(msg, wParam, ToFrameClient(rc, lParam));
}

} // namespace auctiontabs
