#include "ui/trade/DlgLongBoothBuy.h"

#include "feature/Booth.h"
#include "feature/BoothView.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "ui/base/ActiveTradeDlg.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/WindowUtils.h"
#include "ui/trade/BoothBusiness.h"
#include "ui/trade/BoothSlots.h"
#include "window/WinMsg.h"

#include <cstdio>
#include <initializer_list>
#include <string>

namespace {

constexpr std::uint32_t TEXT_LONGBUY_PERSONAL = 250148;
constexpr std::uint32_t TEXT_LONGBUY_LEGION = 250149;
constexpr std::uint32_t TEXT_LONGBUY_EXPEL_FUNDS = 250173;
constexpr std::uint16_t LONGBUY_KIND_PERSONAL = 1;
constexpr std::uint16_t LONGBUY_KIND_LEGION = 2;

CBoothView& LongBuyViewedBooth() {
    return g_objHero.GetBoothView(0);
}

} // namespace

void CDlgLongBoothBuy::PreSetParam() {
    m_goods.InitPictures();
}

void CDlgLongBoothBuy::DoDataExchange() {
    m_goods.Bind(*this);
    DDX_Control(IDC_TITLE, m_staTitle);
    DDX_Control(IDC_EXPEL, m_btnExpel);
    DDX_Control(IDC_BUSINESS, m_btnBusiness);
    DDX_Control(IDC_CLOSE, m_btnClose);
    DDX_Control(IDC_CLOSE2, m_btnClose2);
    DDX_Control(IDC_HELP, m_btnHelp);
}

void CDlgLongBoothBuy::MessageMap() {
    PushMsgMap(WM_COMMAND, IDC_CLOSE, [this] { OnClose(); });
    PushMsgMap(WM_COMMAND, IDC_CLOSE2, [this] { OnClose(); });
    PushMsgMap(WM_COMMAND, IDC_HELP, [] { PostCmdToMainWnd(UICMD_HELP, static_cast<int>(IDD)); });
    PushMsgMap(WM_COMMAND, IDC_PAGE_UP, [this] { OnPageUp(); });
    PushMsgMap(WM_COMMAND, IDC_PAGE_DOWN, [this] { OnPageDown(); });
    PushMsgMap(WM_COMMAND, IDC_EXPEL, [this] { OnExpel(); });
    PushMsgMap(WM_COMMAND, IDC_BUSINESS, [] {
        if (g_objHero.GetBusinessId() != 0)
            PostCmdToMainWnd(UICMD_SHOW_BOOTH_INVESTMENT, 0);
    });
    for (int i = 0; i < SLOTS; ++i)
        PushMsgMap(WM_COMMAND, kBuyIds[static_cast<std::size_t>(i)], [this, i] { OnBuy(i + 1); });
}

int CDlgLongBoothBuy::OnInitDialog() {
    SetUpOnce();
    for (CYvCtrl* p :
         {static_cast<CYvCtrl*>(&m_staTitle), static_cast<CYvCtrl*>(&m_goods.m_staPage),
          static_cast<CYvCtrl*>(&m_goods.m_staPages), static_cast<CYvCtrl*>(&m_goods.m_staNumber),
          static_cast<CYvCtrl*>(&m_goods.m_btnPageUp),
          static_cast<CYvCtrl*>(&m_goods.m_btnPageDown), static_cast<CYvCtrl*>(&m_btnExpel),
          static_cast<CYvCtrl*>(&m_btnBusiness), static_cast<CYvCtrl*>(&m_btnClose),
          static_cast<CYvCtrl*>(&m_btnClose2), static_cast<CYvCtrl*>(&m_btnHelp)})
        AddCtrl(p);
    m_goods.AddSlots(*this);
    m_btnExpel.EnableWindow(false);
    m_goods.SetPageStart(0);
    m_goods.m_staNumber.ShowWindow(0);
    m_btnClose2.ShowWindow(0);
    return 1;
}

CDlgLongBoothBuy::~CDlgLongBoothBuy() {
    LeaveActiveTradeDlg(this);
}

LRESULT CDlgLongBoothBuy::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SHOWWINDOW) {
        if (wParam != 0) {
            // One deal window at a time: the one shown before goes.
            TakeActiveTradeDlg(this);
            m_goods.WriteNumber(LongBuyViewedBooth().GetKey());
            const LRESULT r = CMainWindow<335, 130>::WindowProc(msg, wParam, lParam);
            Refresh();
            return r;
        }
        m_btnExpel.EnableWindow(false);
        LeaveActiveTradeDlg(this);
    }
    return CMainWindow<335, 130>::WindowProc(msg, wParam, lParam);
}

void CDlgLongBoothBuy::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    const CBoothView& view = LongBuyViewedBooth();
    m_goods.WriteNumber(view.GetKey());
    std::string title = g_objHero.GetBusinessName();
    title += CHero::DataSetText(g_objHero.GetBusinessKind() == LONGBUY_KIND_LEGION
                                    ? TEXT_LONGBUY_LEGION
                                    : TEXT_LONGBUY_PERSONAL);
    m_staTitle.SetWindowTextA(title.c_str());
    // Goods bought away from the last page move the page back.
    m_goods.BackToLastPage(view.GetEntryAmount());
    m_goods.Clear();
    m_goods.Fill(view);
    m_btnExpel.EnableWindow(boothbusiness::HeroOwns());
}

void CDlgLongBoothBuy::OnPageUp() {
    m_goods.PageUp(LongBuyViewedBooth());
}

void CDlgLongBoothBuy::OnPageDown() {
    m_goods.PageDown(LongBuyViewedBooth());
}

void CDlgLongBoothBuy::OnBuy(int k) {
    if (k < 1 || k > SLOTS)
        return;
    boothslots::BuyEntry(LongBuyViewedBooth(), m_goods.GetPageStart() + k - 1);
}

void CDlgLongBoothBuy::OnExpel() {
    const auto i64Value = static_cast<std::int64_t>(g_objHero.GetBusinessValue());
    bool bShort = false;
    if (g_objHero.GetBusinessKind() == LONGBUY_KIND_PERSONAL)
        bShort = static_cast<std::int64_t>(g_objHero.GetMoney()) < i64Value;
    else if (g_objHero.GetBusinessKind() == LONGBUY_KIND_LEGION)
        bShort = g_objHero.GetSyndicateFunds() < i64Value;
    if (bShort) {
        g_objChatMsgList.AddMsg(CHero::DataSetText(TEXT_LONGBUY_EXPEL_FUNDS), CHAT_CHANNEL_SYSTEM,
                                CHAT_COLOUR_RED);
        return;
    }
    PostCmdToMainWnd(UICMD_ASK_BOOTH_47, 0);
}

void CDlgLongBoothBuy::OnClose() {
    PostCmdToMainWnd(UICMD_CLOSE_VIEWED_BOOTH, 0);
    ShowDialog(0);
}

int CDlgLongBoothBuy::Show() {
    if (!IsWindowVisible())
        return 0;
    m_goods.ShowCurrencies(LongBuyViewedBooth());
    const int r = CMainWindow<335, 130>::Show();
    m_goods.DrawNumber();
    return r;
}
