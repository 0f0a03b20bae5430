#include "ui/trade/DlgLongBooth.h"

#include "dataset/GameDataSet.h"
#include "feature/Booth.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "foundation/GlobalFunc.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gfx/MyPicture.h"
#include "role/Hero.h"
#include "ui/base/DragManager.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/WindowUtils.h"
#include "ui/trade/BoothSlots.h"
#include "ui/trade/DlgBoothSettle.h"
#include "window/WinMsg.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>

namespace {

constexpr std::uint32_t LONGBOOTH_TEXT_BUSINESS_PERSONAL = 250148;
constexpr std::uint32_t LONGBOOTH_TEXT_BUSINESS_LEGION = 250149;
constexpr std::uint32_t LONGBOOTH_TEXT_IDLE = 251090;
constexpr std::uint32_t LONGBOOTH_TEXT_RENTED = 251091;
constexpr std::uint32_t LONGBOOTH_TEXT_REMOTE_TIP = 251097;
constexpr std::uint32_t LONGBOOTH_TEXT_REMOTE_BROWSE = 251330;
constexpr std::uint32_t LONGBOOTH_TIP_COLOUR = 0xffffffff;
constexpr int LONGBOOTH_BUSINESS_KIND_LEGION = 2;

std::string LongBoothText(std::uint32_t id) {
    const char* psz = CHero::DataSetText(id);
    return psz != nullptr ? psz : "";
}

} // namespace

void CDlgLongBooth::PreSetParam() {
    m_goods.InitPictures();
}

void CDlgLongBooth::DoDataExchange() {
    m_goods.Bind(*this);
    DDX_Control(IDC_TITLE, m_staTitle);
    DDX_Control(IDC_IDLE_TEXT, m_staIdleText);
    DDX_Control(IDC_RENTED_TEXT, m_staRentedText);
    DDX_Control(IDC_TIME_LEFT, m_staTimeLeft);
    DDX_Control(IDC_HAWK, m_btnHawk);
    DDX_Control(IDC_SETTLE, m_btnSettle);
    DDX_Control(IDC_BUSINESS, m_btnBusiness);
    DDX_Control(IDC_REMOTE, m_btnRemote);
    DDX_Control(IDC_CLOSE, m_btnClose);
    DDX_Control(IDC_CLOSE2, m_btnClose2);
    DDX_Control(IDC_HELP, m_btnHelp);
}

void CDlgLongBooth::MessageMap() {
    PushMsgMap(WM_COMMAND, IDC_CLOSE, [this] { OnClose(); });
    PushMsgMap(WM_COMMAND, IDC_CLOSE2, [this] { OnClose(); });
    PushMsgMap(WM_COMMAND, IDC_HELP, [] { PostCmdToMainWnd(UICMD_HELP, static_cast<int>(IDD)); });
    PushMsgMap(WM_COMMAND, IDC_PAGE_UP, [this] { OnPageUp(); });
    PushMsgMap(WM_COMMAND, IDC_PAGE_DOWN, [this] { OnPageDown(); });
    PushMsgMap(WM_COMMAND, IDC_HAWK, [] { PostCmdToMainWnd(UICMD_SHOW_INPUT_LINE, 0); });
    PushMsgMap(WM_COMMAND, IDC_BUSINESS, [this] { OnBusiness(); });
    PushMsgMap(WM_COMMAND, IDC_SETTLE, [this] { OnSettle(); });
    PushMsgMap(WM_COMMAND, IDC_REMOTE, [this] { OnRemoteBrowse(); });
    for (int i = 0; i < SLOTS; ++i) {
        PushMsgMap(WM_COMMAND, kTakeBackIds[static_cast<std::size_t>(i)],
                   [this, i] { OnTakeBack(i + 1); });
        PushMsgMap(WM_COMMAND, kPictureIds[static_cast<std::size_t>(i)],
                   [this, i] { OnSlotClick(i + 1); });
    }
}

int CDlgLongBooth::OnInitDialog() {
    SetUpOnce();
    for (CYvCtrl* p :
         {static_cast<CYvCtrl*>(&m_staTitle), static_cast<CYvCtrl*>(&m_goods.m_staPage),
          static_cast<CYvCtrl*>(&m_goods.m_staPages), static_cast<CYvCtrl*>(&m_staIdleText),
          static_cast<CYvCtrl*>(&m_staRentedText), static_cast<CYvCtrl*>(&m_staTimeLeft),
          static_cast<CYvCtrl*>(&m_goods.m_staNumber), static_cast<CYvCtrl*>(&m_goods.m_btnPageUp),
          static_cast<CYvCtrl*>(&m_goods.m_btnPageDown), static_cast<CYvCtrl*>(&m_btnHawk),
          static_cast<CYvCtrl*>(&m_btnSettle), static_cast<CYvCtrl*>(&m_btnBusiness),
          static_cast<CYvCtrl*>(&m_btnRemote), static_cast<CYvCtrl*>(&m_btnClose),
          static_cast<CYvCtrl*>(&m_btnClose2), static_cast<CYvCtrl*>(&m_btnHelp)})
        AddCtrl(p);
    m_goods.AddSlots(*this);
    m_btnRemote.SetTipShow(LongBoothText(LONGBOOTH_TEXT_REMOTE_TIP).c_str(), LONGBOOTH_TIP_COLOUR);
    m_goods.SetPageStart(0);
    m_goods.WriteNumber(g_objHero.GetBooth().GetKey());
    for (auto [pStatic, idText] : {std::pair{&m_staIdleText, LONGBOOTH_TEXT_IDLE},
                                   {&m_staRentedText, LONGBOOTH_TEXT_RENTED}}) {
        pStatic->SetMutiLine(1);
        boothslots::SetEscapedText(*pStatic, LongBoothText(idText));
    }
    ShowRentedControls();
    m_goods.m_staNumber.ShowWindow(0);
    m_btnClose2.ShowWindow(0);
    return 1;
}

LRESULT CDlgLongBooth::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SHOWWINDOW) {
        if (wParam != 0) {
            PostCmdToMainWnd(UICMD_BAG_LOCK, 1);
            m_goods.WriteNumber(g_objHero.GetBooth().GetKey());
            // The window procedure runs before the base marks the window
            // shown: fill it as a shown window does.
            const LRESULT r = CMainWindow<334, 130>::WindowProc(msg, wParam, lParam);
            Refresh();
            return r;
        }
        PostCmdToMainWnd(UICMD_BAG_LOCK, 0);
    }
    return CMainWindow<334, 130>::WindowProc(msg, wParam, lParam);
}

void CDlgLongBooth::ShowRentedControls() {
    boothslots::ShowTimerControls(g_objHero.GetBooth().HasTimer(), m_btnRemote, m_staIdleText,
                                  m_staRentedText, m_staTimeLeft);
}

void CDlgLongBooth::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    std::string title = g_objHero.GetBusinessName();
    title += LongBoothText(g_objHero.GetBusinessKind() == LONGBOOTH_BUSINESS_KIND_LEGION
                               ? LONGBOOTH_TEXT_BUSINESS_LEGION
                               : LONGBOOTH_TEXT_BUSINESS_PERSONAL);
    m_staTitle.SetWindowTextA(title.c_str());
    m_goods.Clear();
    m_goods.Fill(g_objHero.GetBooth());
    ShowRentedControls();
}

void CDlgLongBooth::OnPageUp() {
    m_goods.PageUp(g_objHero.GetBooth());
}

void CDlgLongBooth::OnPageDown() {
    m_goods.PageDown(g_objHero.GetBooth());
}

void CDlgLongBooth::OnSlotClick(int k) {
    if (k < 1 || k > SLOTS || m_goods.m_imgGoods[static_cast<std::size_t>(k - 1)].HasPicture())
        return;
    boothslots::PutDraggedGoods(m_nPendingGoods);
}

void CDlgLongBooth::OnTakeBack(int k) {
    // The long-term booth asks only whether its first slot has goods.
    if (k < 1 || k > SLOTS || !m_goods.m_imgGoods[0].HasPicture())
        return;
    boothslots::TakeBack(m_goods.GetPageStart() + k - 1);
}

void CDlgLongBooth::OnBusiness() {
    if (g_objHero.GetBusinessId() != 0)
        PostCmdToMainWnd(UICMD_SHOW_BOOTH_INVESTMENT, 0);
}

void CDlgLongBooth::OnSettle() {
    boothslots::ToggleSettle(m_pSettle);
}

void CDlgLongBooth::OnRemoteBrowse() {
    g_objChatMsgList.AddMsg(CHero::DataSetText(LONGBOOTH_TEXT_REMOTE_BROWSE), CHAT_CHANNEL_SYSTEM,
                            CHAT_COLOUR_RED);
}

void CDlgLongBooth::OnClose() {
    PostCmdToMainWnd(UICMD_CLOSE_BOOTH_WINDOWS, 1);
    ShowDialog(0);
}

int CDlgLongBooth::Show() {
    if (!IsWindowVisible())
        return 0;
    boothslots::ShowOwnGoods(m_goods.m_btnAction, m_goods.m_staCurrency, m_goods.m_imgGoods,
                             m_goods.GetPageStart(), m_staTimeLeft);
    const int r = CMainWindow<334, 130>::Show();
    m_goods.DrawNumber();
    return r;
}
