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
// Picture type of an entry of the hero's own stall; its tips are kind 17.
constexpr int STALL_PICTYPE_OWN = 7;
constexpr int STALL_TIPKIND_OWN = 17;
// Only four pages of goods can be reached.
constexpr int STALL_MAX_PAGES = 4;

std::string StallText(std::uint32_t id) {
    const char* psz = CHero::DataSetText(id);
    return psz != nullptr ? psz : "";
}

} // namespace

void CDlgBooth::PreSetParam() {
    for (CMyYvImage& picture : m_imgGoods)
        picture.InitPicture(nullptr, STALL_PICTYPE_OWN, 0, STALL_TIPKIND_OWN);
}

void CDlgBooth::DoDataExchange() {
    DDX_Control(IDC_PAGE, m_staPage);
    DDX_Control(IDC_PAGES, m_staPages);
    DDX_Control(IDC_IDLE_TEXT, m_staIdleText);
    DDX_Control(IDC_TIMED_TEXT, m_staTimedText);
    DDX_Control(IDC_TIME_LEFT, m_staTimeLeft);
    DDX_Control(IDC_NUMBER, m_staNumber);
    DDX_Control(IDC_PAGE_UP, m_btnPageUp);
    DDX_Control(IDC_PAGE_DOWN, m_btnPageDown);
    DDX_Control(IDC_HAWK, m_btnHawk);
    DDX_Control(IDC_SETTLE, m_btnSettle);
    DDX_Control(IDC_REMOTE, m_btnRemote);
    DDX_Control(IDC_CLOSE, m_btnClose);
    DDX_Control(IDC_HELP, m_btnHelp);
    for (std::size_t i = 0; i < SLOTS; ++i) {
        DDX_Control(kPictureIds[i], m_imgGoods[i]);
        DDX_Control(kPriceIds[i], m_staPrice[i]);
        DDX_Control(kCurrencyIds[i], m_staCurrency[i]);
        DDX_Control(kTakeBackIds[i], m_btnTakeBack[i]);
        DDX_Control(kChangeIds[i], m_btnChange[i]);
    }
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
         {static_cast<CYvCtrl*>(&m_staPage), static_cast<CYvCtrl*>(&m_staPages),
          static_cast<CYvCtrl*>(&m_staIdleText), static_cast<CYvCtrl*>(&m_staTimedText),
          static_cast<CYvCtrl*>(&m_staTimeLeft), static_cast<CYvCtrl*>(&m_staNumber),
          static_cast<CYvCtrl*>(&m_btnPageUp), static_cast<CYvCtrl*>(&m_btnPageDown),
          static_cast<CYvCtrl*>(&m_btnHawk), static_cast<CYvCtrl*>(&m_btnSettle),
          static_cast<CYvCtrl*>(&m_btnRemote), static_cast<CYvCtrl*>(&m_btnClose),
          static_cast<CYvCtrl*>(&m_btnHelp)})
        AddCtrl(p);
    for (std::size_t i = 0; i < SLOTS; ++i) {
        AddCtrl(&m_imgGoods[i]);
        AddCtrl(&m_staPrice[i]);
        AddCtrl(&m_staCurrency[i]);
        AddCtrl(&m_btnTakeBack[i], false);
        AddCtrl(&m_btnChange[i], false);
        m_btnChange[i].EnableWindow(false);
    }
    m_btnRemote.SetTipShow(StallText(STALL_TEXT_REMOTE_TIP).c_str(), STALL_TIP_COLOUR);
    m_nPageStart = 0;
    for (auto [pStatic, idText] :
         {std::pair{&m_staIdleText, STALL_TEXT_IDLE}, {&m_staTimedText, STALL_TEXT_TIMED}}) {
        pStatic->SetMutiLine(1);
        boothslots::SetEscapedText(*pStatic, StallText(idText));
    }
    ShowTimerControls();
    m_staNumber.ShowWindow(0);
    return 1;
}

LRESULT CDlgBooth::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SHOWWINDOW) {
        if (wParam != 0) {
            // The bag keeps its goods while the stall window is up.
            PostCmdToMainWnd(UICMD_BAG_LOCK, 1);
            boothslots::WriteNumber(m_staNumber, g_objHero.GetBooth().GetKey());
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

void CDlgBooth::ClearPage() {
    boothslots::ClearGoods(m_imgGoods, m_staPrice);
}

void CDlgBooth::FillPage() {
    const CBooth& booth = g_objHero.GetBooth();
    const int n = booth.GetEntryAmount();
    boothslots::WriteOwnPages(m_staPage, m_staPages, m_btnPageUp, m_btnPageDown, n, m_nPageStart,
                              SLOTS, STALL_MAX_PAGES);
    ShowTimerControls();
    for (int k = 0; k < SLOTS; ++k) {
        const auto slot = static_cast<std::size_t>(k);
        const int i = m_nPageStart + k;
        if (i >= n) {
            m_staCurrency[slot].SetBackGroundAni(boothslots::CURRENCY_MONEY);
            continue;
        }
        if (const BoothEntry* pEntry = booth.GetEntry(i))
            boothslots::FillGoodsSlot(m_imgGoods[slot], m_staPrice[slot], m_staCurrency[slot],
                                      *pEntry, i, STALL_PICTYPE_OWN);
    }
}

void CDlgBooth::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    boothslots::WriteNumber(m_staNumber, g_objHero.GetBooth().GetKey());
    ClearPage();
    FillPage();
}

void CDlgBooth::OnPageUp() {
    if (m_nPageStart < 1)
        return;
    ClearPage();
    m_nPageStart -= SLOTS;
    FillPage();
}

void CDlgBooth::OnPageDown() {
    if (g_objHero.GetBooth().GetEntryAmount() < m_nPageStart + SLOTS)
        return;
    ClearPage();
    m_nPageStart += SLOTS;
    FillPage();
}

void CDlgBooth::OnGoodsSlot(int k) {
    if (k < 1 || k > SLOTS || m_imgGoods[static_cast<std::size_t>(k - 1)].HasPicture())
        return;
    boothslots::PutDraggedGoods(m_nPendingGoods);
}

void CDlgBooth::OnTakeBack(int k) {
    if (k < 1 || k > SLOTS || !m_imgGoods[static_cast<std::size_t>(k - 1)].HasPicture())
        return;
    boothslots::TakeBack(m_nPageStart + k - 1);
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

int CDlgBooth::GetHoverEntry() const {
    return boothslots::HoverEntry(*this, m_imgGoods, m_nPageStart);
}

int CDlgBooth::Show() {
    if (!IsWindowVisible())
        return 0;
    boothslots::ShowOwnGoods(m_btnTakeBack, m_staCurrency, m_imgGoods, m_nPageStart, m_staTimeLeft);
    const int r = CMainWindow<233, 130>::Show();
    boothslots::DrawNumber(m_staNumber);
    return r;
}
