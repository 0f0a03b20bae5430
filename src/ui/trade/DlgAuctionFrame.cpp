#include "ui/trade/DlgAuctionFrame.h"

#include "ui/trade/DlgAuction.h"

#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "window/WinMsg.h"

void CDlgAuctionFrame::DoDataExchange() {
    DDX_Control(IDC_TITLE, m_staTitle);
    DDX_Control(IDC_HELP, m_btnHelp);
    DDX_Control(IDC_CLOSE, m_btnClose);
}

void CDlgAuctionFrame::MessageMap() {
    PushMsgMap(WM_COMMAND, IDC_HELP, [] { PostCmdToMainWnd(UICMD_HELP, IDD); });
    PushMsgMap(WM_COMMAND, IDC_CLOSE, [this] { ShowDialog(0); });
}

int CDlgAuctionFrame::OnInitDialog() {
    SetUpOnce();
    AddCtrl(&m_staTitle);
    AddCtrl(&m_btnHelp);
    AddCtrl(&m_btnClose);
    return 1;
}

void CDlgAuctionFrame::ShowPage(CMyYvDialog* pPage) {
    ShowFramePage(*this, m_pages, pPage, m_bShowing);
}

LRESULT CDlgAuctionFrame::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    const LRESULT r = CMainWindow<541, 130>::WindowProc(msg, wParam, lParam);
    if (msg == WM_SHOWWINDOW) {
        if (wParam == 0)
            ShowPage(nullptr);
        else if (!m_bShowing)
            ShowPage(m_pages[PAGE_CURRENT]);
    }
    return r;
}

namespace newauctiontabs {

void MapTabs(CMyYvDialog& page, CDlgAuctionFrame*& pFrame, const STabRow& row, int nOwnPage) {
    for (int i = 0; i < CDlgAuctionFrame::PAGES; ++i) {
        if (i == nOwnPage)
            continue;
        page.PushMsgMap(WM_COMMAND, row.nTab[i], [&pFrame, i] {
            if (pFrame != nullptr)
                pFrame->ShowPageAt(i);
        });
    }
    page.PushMsgMap(WM_COMMAND, row.nClose, [&pFrame] {
        if (pFrame != nullptr)
            pFrame->ShowDialog(0);
    });
}

} // namespace newauctiontabs
