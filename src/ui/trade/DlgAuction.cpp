#include "ui/trade/DlgAuction.h"

#include "gui/YvGui.h"
#include "ui/main/MainWindowIds.h"
#include "window/WinMsg.h"

#include <cstdint>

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

void STabButtons::Bind(CMyYvDialog& page) {
    page.DDX_Control(IDC_TAB_BID, tabBid);
    page.DDX_Control(IDC_TAB_QUEUE, tabQueue);
    page.DDX_Control(IDC_TAB_LIST, tabList);
    page.DDX_Control(IDC_HELP, help);
    page.DDX_Control(IDC_CLOSE, close);
}

void MapTabs(CMyYvDialog& page, CDlgAuction*& pFrame, int nOwnPage) {
    const struct {
        unsigned nCtrl;
        int nPage;
    } tabs[] = {{IDC_TAB_BID, CDlgAuction::PAGE_BID},
                {IDC_TAB_QUEUE, CDlgAuction::PAGE_QUEUE},
                {IDC_TAB_LIST, CDlgAuction::PAGE_LIST}};
    for (const auto& tab : tabs) {
        if (tab.nPage == nOwnPage)
            continue;
        const int nPage = tab.nPage;
        page.PushMsgMap(WM_COMMAND, tab.nCtrl, [&pFrame, nPage] {
            if (pFrame != nullptr)
                pFrame->ShowPageAt(nPage);
        });
    }
    page.PushMsgMap(WM_COMMAND, IDC_CLOSE, [&pFrame] {
        if (pFrame != nullptr)
            pFrame->ShowDialog(0);
    });
}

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
