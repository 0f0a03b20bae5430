#include "ui/trade/DlgBooth.h"

#include "feature/Booth.h"
#include "feature/ChatMsgList.h"
#include "feature/Phantling.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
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

constexpr std::uint32_t STALL_TEXT_IDLE = 251090;
constexpr std::uint32_t STALL_TEXT_TIMED = 251091;
constexpr std::uint32_t STALL_TEXT_REMOTE_TIP = 251097;
constexpr std::uint32_t STALL_TEXT_REMOTE_BROWSE = 251330;
constexpr std::uint32_t STALL_TIP_COLOUR = 0xffffffff;

std::string StallText(std::uint32_t id) {
    const char* psz = CHero::DataSetText(id);
    return psz != nullptr ? psz : "";
}

} // namespace

void CDlgBooth::PreSetParam() {
    m_goods.InitPictures();
}

void CDlgBooth::DoDataExchange() {
    m_goods.Bind(*this);
    DDX_Control(IDC_IDLE_TEXT, m_staIdleText);
    DDX_Control(IDC_TIMED_TEXT, m_staTimedText);
    DDX_Control(IDC_TIME_LEFT, m_staTimeLeft);
    DDX_Control(IDC_HAWK, m_btnHawk);
    DDX_Control(IDC_SETTLE, m_btnSettle);
    DDX_Control(IDC_REMOTE, m_btnRemote);
    DDX_Control(IDC_CLOSE, m_btnClose);
    DDX_Control(IDC_HELP, m_btnHelp);
    for (std::size_t i = 0; i < SLOTS; ++i)
        DDX_Control(kChangeIds[i], m_btnChange[i]);
}

void CDlgBooth::MessageMap() {
    PushMsgMap(WM_COMMAND, IDC_CLOSE, [this] { OnClose(); });
    PushMsgMap(WM_COMMAND, IDC_HELP, [] { PostCmdToMainWnd(UICMD_HELP, static_cast<int>(IDD)); });
    PushMsgMap(WM_COMMAND, IDC_PAGE_UP, [this] { OnPageUp(); });
    PushMsgMap(WM_COMMAND, IDC_PAGE_DOWN, [this] { OnPageDown(); });
    PushMsgMap(WM_COMMAND, IDC_HAWK, [] { PostCmdToMainWnd(UICMD_SHOW_INPUT_LINE, 0); });
    PushMsgMap(WM_COMMAND, IDC_SETTLE, [this] { OnSettlement(); });
    PushMsgMap(WM_COMMAND, IDC_REMOTE, [this] { OnRemoteBrowse(); });
    for (int i = 0; i < SLOTS; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        PushMsgMap(WM_COMMAND, kTakeBackIds[slot], [this, i] { OnTakeBack(i + 1); });
        PushMsgMap(WM_COMMAND, kPictureIds[slot], [this, i] { OnGoodsSlot(i + 1); });
        PushMsgMap(WM_COMMAND, kChangeIds[slot], [] {});
    }
}

int CDlgBooth::OnInitDialog() {
    SetUpOnce();
    for (CYvCtrl* p :
         {static_cast<CYvCtrl*>(&m_goods.m_staPage), static_cast<CYvCtrl*>(&m_goods.m_staPages),
          static_cast<CYvCtrl*>(&m_staIdleText), static_cast<CYvCtrl*>(&m_staTimedText),
          static_cast<CYvCtrl*>(&m_staTimeLeft), static_cast<CYvCtrl*>(&m_goods.m_staNumber),
          static_cast<CYvCtrl*>(&m_goods.m_btnPageUp),
          static_cast<CYvCtrl*>(&m_goods.m_btnPageDown), static_cast<CYvCtrl*>(&m_btnHawk),
          static_cast<CYvCtrl*>(&m_btnSettle), static_cast<CYvCtrl*>(&m_btnRemote),
          static_cast<CYvCtrl*>(&m_btnClose), static_cast<CYvCtrl*>(&m_btnHelp)})
        AddCtrl(p);
    m_goods.AddSlots(*this);
    for (CMyYvButton& change : m_btnChange) {
        AddCtrl(&change, false);
        change.EnableWindow(false);
    }
    m_btnRemote.SetTipShow(StallText(STALL_TEXT_REMOTE_TIP).c_str(), STALL_TIP_COLOUR);
    m_goods.SetPageStart(0);
    for (auto [pStatic, idText] :
         {std::pair{&m_staIdleText, STALL_TEXT_IDLE}, {&m_staTimedText, STALL_TEXT_TIMED}}) {
        pStatic->SetMutiLine(1);
        boothslots::SetEscapedText(*pStatic, StallText(idText));
    }
    ShowTimerControls();
    m_goods.m_staNumber.ShowWindow(0);
    return 1;
}

LRESULT CDlgBooth::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SHOWWINDOW) {
        if (wParam != 0) {
            // The bag keeps its goods while the stall window is up.
            PostCmdToMainWnd(UICMD_BAG_LOCK, 1);
            m_goods.WriteNumber(g_objHero.GetBooth().GetKey());
            // The window procedure runs before the base marks the window
            // shown: fill it as a shown window does.
            const LRESULT r = CMainWindow<233, 130>::WindowProc(msg, wParam, lParam);
            Refresh();
            return r;
        }
        PostCmdToMainWnd(UICMD_BAG_LOCK, 0);
    }
    return CMainWindow<233, 130>::WindowProc(msg, wParam, lParam);
}

void CDlgBooth::ShowTimerControls() {
    boothslots::ShowTimerControls(g_objHero.GetBooth().HasTimer(), m_btnRemote, m_staIdleText,
                                  m_staTimedText, m_staTimeLeft);
}

void CDlgBooth::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    m_goods.WriteNumber(g_objHero.GetBooth().GetKey());
    m_goods.Clear();
    m_goods.Fill(g_objHero.GetBooth());
    ShowTimerControls();
}

void CDlgBooth::OnPageUp() {
    if (m_goods.PageUp(g_objHero.GetBooth()))
        ShowTimerControls();
}

void CDlgBooth::OnPageDown() {
    if (m_goods.PageDown(g_objHero.GetBooth()))
        ShowTimerControls();
}

void CDlgBooth::OnGoodsSlot(int k) {
    if (k < 1 || k > SLOTS || m_goods.m_imgGoods[static_cast<std::size_t>(k - 1)].HasPicture())
        return;
    boothslots::PutDraggedGoods(m_nPendingGoods);
}

void CDlgBooth::OnTakeBack(int k) {
    if (k < 1 || k > SLOTS || !m_goods.m_imgGoods[static_cast<std::size_t>(k - 1)].HasPicture())
        return;
    boothslots::TakeBack(m_goods.GetPageStart() + k - 1);
}

void CDlgBooth::OnSettlement() {
    boothslots::ToggleSettle(m_pSettle);
}

void CDlgBooth::OnRemoteBrowse() {
    g_objChatMsgList.AddMsg(CHero::DataSetText(STALL_TEXT_REMOTE_BROWSE), CHAT_CHANNEL_SYSTEM,
                            CHAT_COLOUR_RED);
}

void CDlgBooth::OnClose() {
    PostCmdToMainWnd(UICMD_CLOSE_BOOTH_WINDOWS, 1);
    ShowDialog(0);
}

int CDlgBooth::Show() {
    if (!IsWindowVisible())
        return 0;
    boothslots::ShowOwnGoods(m_goods.m_btnAction, m_goods.m_staCurrency, m_goods.m_imgGoods,
                             m_goods.GetPageStart(), m_staTimeLeft);
    const int r = CMainWindow<233, 130>::Show();
    m_goods.DrawNumber();
    return r;
}
