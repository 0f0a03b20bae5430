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

// Picture type of an entry of the viewed stall; its tips are kind 18.
constexpr int STALLBUY_PICTYPE_VIEWED = 8;
constexpr int STALLBUY_TIPKIND_VIEWED = 18;
constexpr int STALLBUY_MAX_PAGES = 4;
// The stall request's goods kinds of a purchase.

CBoothView& ViewedStall() {
    return g_objHero.GetBoothView(0);
}

} // namespace

void CDlgBoothBuy::PreSetParam() {
    for (CMyYvImage& picture : m_imgGoods)
        picture.InitPicture(nullptr, STALLBUY_PICTYPE_VIEWED, 0, STALLBUY_TIPKIND_VIEWED);
}

void CDlgBoothBuy::DoDataExchange() {
    DDX_Control(IDC_PAGE, m_staPage);
    DDX_Control(IDC_PAGES, m_staPages);
    DDX_Control(IDC_NUMBER, m_staNumber);
    DDX_Control(IDC_PAGE_UP, m_btnPageUp);
    DDX_Control(IDC_PAGE_DOWN, m_btnPageDown);
    DDX_Control(IDC_CLOSE, m_btnClose);
    DDX_Control(IDC_CLOSE2, m_btnClose2);
    DDX_Control(IDC_HELP, m_btnHelp);
    for (std::size_t i = 0; i < SLOTS; ++i) {
        DDX_Control(kPictureIds[i], m_imgGoods[i]);
        DDX_Control(kPriceIds[i], m_staPrice[i]);
        DDX_Control(kCurrencyIds[i], m_staCurrency[i]);
        DDX_Control(kBuyIds[i], m_btnBuy[i]);
    }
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
    for (CYvCtrl* p : {static_cast<CYvCtrl*>(&m_staPage), static_cast<CYvCtrl*>(&m_staPages),
                       static_cast<CYvCtrl*>(&m_staNumber), static_cast<CYvCtrl*>(&m_btnPageUp),
                       static_cast<CYvCtrl*>(&m_btnPageDown), static_cast<CYvCtrl*>(&m_btnClose),
                       static_cast<CYvCtrl*>(&m_btnClose2), static_cast<CYvCtrl*>(&m_btnHelp)})
        AddCtrl(p);
    for (std::size_t i = 0; i < SLOTS; ++i) {
        AddCtrl(&m_imgGoods[i]);
        AddCtrl(&m_staPrice[i]);
        AddCtrl(&m_staCurrency[i], false);
        AddCtrl(&m_btnBuy[i]);
    }
    m_nPageStart = 0;
    m_staNumber.ShowWindow(0);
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
            boothslots::WriteNumber(m_staNumber, ViewedStall().GetKey());
            const LRESULT r = CMainWindow<234, 130>::WindowProc(msg, wParam, lParam);
            Refresh();
            return r;
        }
        LeaveActiveTradeDlg(this);
    }
    return CMainWindow<234, 130>::WindowProc(msg, wParam, lParam);
}

void CDlgBoothBuy::ClearPage() {
    boothslots::ClearGoods(m_imgGoods, m_staPrice);
}

void CDlgBoothBuy::FillPage() {
    const CBoothView& view = ViewedStall();
    const int n = view.GetEntryAmount();
    const int nPages = (n + SLOTS - 1) / SLOTS;
    const int nPage = m_nPageStart / SLOTS + 1;
    char sz[16];
    std::snprintf(sz, sizeof sz, "%d", nPage);
    m_staPage.SetWindowTextA(sz);
    std::snprintf(sz, sizeof sz, "%d", std::clamp(nPages, 1, STALLBUY_MAX_PAGES));
    m_staPages.SetWindowTextA(sz);
    m_btnPageUp.EnableWindow(m_nPageStart != 0);
    // An empty stall has no page to go down to either.
    m_btnPageDown.EnableWindow(nPage < nPages && nPage < STALLBUY_MAX_PAGES);
    for (int k = 0; k < SLOTS; ++k) {
        const auto slot = static_cast<std::size_t>(k);
        const int i = m_nPageStart + k;
        if (i >= n) {
            m_staCurrency[slot].SetBackGroundAni(boothslots::CURRENCY_MONEY);
            continue;
        }
        if (const BoothEntry* pEntry = view.GetEntry(i))
            boothslots::FillGoodsSlot(m_imgGoods[slot], m_staPrice[slot], m_staCurrency[slot],
                                      *pEntry, i, STALLBUY_PICTYPE_VIEWED);
    }
}

void CDlgBoothBuy::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    const CBoothView& view = ViewedStall();
    boothslots::WriteNumber(m_staNumber, view.GetKey());
    // Goods taken away from the last page move the page back.
    while (m_nPageStart >= view.GetEntryAmount() && m_nPageStart > 0)
        m_nPageStart -= SLOTS;
    ClearPage();
    FillPage();
}

void CDlgBoothBuy::OnPageUp() {
    if (m_nPageStart < 1)
        return;
    ClearPage();
    m_nPageStart -= SLOTS;
    FillPage();
}

void CDlgBoothBuy::OnPageDown() {
    if (m_nPageStart + SLOTS >= ViewedStall().GetEntryAmount())
        return;
    ClearPage();
    m_nPageStart += SLOTS;
    FillPage();
}

void CDlgBoothBuy::OnBuy(int k) {
    if (k < 1 || k > SLOTS)
        return;
    boothslots::BuyEntry(ViewedStall(), m_nPageStart + k - 1);
}

void CDlgBoothBuy::OnClose() {
    PostCmdToMainWnd(UICMD_CLOSE_VIEWED_BOOTH, 0);
    ShowDialog(0);
}

int CDlgBoothBuy::GetHoverEntry() const {
    return boothslots::HoverEntry(*this, m_imgGoods, m_nPageStart);
}

int CDlgBoothBuy::Show() {
    if (!IsWindowVisible())
        return 0;
    boothslots::ShowCurrencies(ViewedStall(), m_staCurrency, m_nPageStart);
    const int r = CMainWindow<234, 130>::Show();
    boothslots::DrawNumber(m_staNumber);
    return r;
}
