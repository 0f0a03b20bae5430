#include "ui/trade/DlgBoothBuy.h"

#include "feature/Booth.h"
#include "feature/BoothView.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "ui/base/ActiveTradeDlg.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/WindowUtils.h"
#include "ui/trade/BoothSlots.h"
#include "window/WinMsg.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

namespace {

CBoothView& ViewedStall() {
    return g_objHero.GetBoothView(0);
}

} // namespace

void CDlgBoothBuy::PreSetParam() {
    m_goods.InitPictures();
}

void CDlgBoothBuy::DoDataExchange() {
    m_goods.Bind(*this);
    DDX_Control(IDC_CLOSE, m_btnClose);
    DDX_Control(IDC_CLOSE2, m_btnClose2);
    DDX_Control(IDC_HELP, m_btnHelp);
}

void CDlgBoothBuy::MessageMap() {
    PushMsgMap(WM_COMMAND, IDC_CLOSE, [this] { OnClose(); });
    PushMsgMap(WM_COMMAND, IDC_CLOSE2, [this] { OnClose(); });
    PushMsgMap(WM_COMMAND, IDC_HELP, [] { PostCmdToMainWnd(UICMD_HELP, static_cast<int>(IDD)); });
    PushMsgMap(WM_COMMAND, IDC_PAGE_UP, [this] { OnPageUp(); });
    PushMsgMap(WM_COMMAND, IDC_PAGE_DOWN, [this] { OnPageDown(); });
    for (int i = 0; i < SLOTS; ++i)
        PushMsgMap(WM_COMMAND, kBuyIds[static_cast<std::size_t>(i)], [this, i] { OnBuy(i + 1); });
}

int CDlgBoothBuy::OnInitDialog() {
    SetUpOnce();
    for (CYvCtrl* p :
         {static_cast<CYvCtrl*>(&m_goods.m_staPage), static_cast<CYvCtrl*>(&m_goods.m_staPages),
          static_cast<CYvCtrl*>(&m_goods.m_staNumber), static_cast<CYvCtrl*>(&m_goods.m_btnPageUp),
          static_cast<CYvCtrl*>(&m_goods.m_btnPageDown), static_cast<CYvCtrl*>(&m_btnClose),
          static_cast<CYvCtrl*>(&m_btnClose2), static_cast<CYvCtrl*>(&m_btnHelp)})
        AddCtrl(p);
    m_goods.AddSlots(*this);
    m_goods.SetPageStart(0);
    m_goods.m_staNumber.ShowWindow(0);
    m_btnClose2.ShowWindow(0);
    return 1;
}

CDlgBoothBuy::~CDlgBoothBuy() {
    LeaveActiveTradeDlg(this);
}

LRESULT CDlgBoothBuy::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SHOWWINDOW) {
        if (wParam != 0) {
            // One deal window at a time: the one shown before goes.
            TakeActiveTradeDlg(this);
            m_goods.WriteNumber(ViewedStall().GetKey());
            const LRESULT r = CMainWindow<234, 130>::WindowProc(msg, wParam, lParam);
            Refresh();
            return r;
        }
        LeaveActiveTradeDlg(this);
    }
    return CMainWindow<234, 130>::WindowProc(msg, wParam, lParam);
}

void CDlgBoothBuy::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    const CBoothView& view = ViewedStall();
    m_goods.WriteNumber(view.GetKey());
    // Goods taken away from the last page move the page back.
    m_goods.BackToLastPage(view.GetEntryAmount());
    m_goods.Clear();
    m_goods.Fill(view);
}

void CDlgBoothBuy::OnPageUp() {
    m_goods.PageUp(ViewedStall());
}

void CDlgBoothBuy::OnPageDown() {
    m_goods.PageDown(ViewedStall());
}

void CDlgBoothBuy::OnBuy(int k) {
    if (k < 1 || k > SLOTS)
        return;
    boothslots::BuyEntry(ViewedStall(), m_goods.GetPageStart() + k - 1);
}

void CDlgBoothBuy::OnClose() {
    PostCmdToMainWnd(UICMD_CLOSE_VIEWED_BOOTH, 0);
    ShowDialog(0);
}

int CDlgBoothBuy::Show() {
    if (!IsWindowVisible())
        return 0;
    m_goods.ShowCurrencies(ViewedStall());
    const int r = CMainWindow<234, 130>::Show();
    m_goods.DrawNumber();
    return r;
}
