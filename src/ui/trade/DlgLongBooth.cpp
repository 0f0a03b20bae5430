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
// Picture type of an entry of the hero's own booth, and of a Phantling face.
constexpr int LONGBOOTH_PICTYPE_OWN_BOOTH = 7;
constexpr int LONGBOOTH_PICTYPE_FACE = 14;
// The goods pictures ask tip kind 17 (the own booth's goods).
constexpr int LONGBOOTH_TIPKIND_OWN_BOOTH = 17;
// Only four pages of goods can be reached.
constexpr int LONGBOOTH_MAX_PAGES = 4;
constexpr int LONGBOOTH_BUSINESS_KIND_LEGION = 2;

std::string LongBoothText(std::uint32_t id) {
    const char* psz = CHero::DataSetText(id);
    return psz != nullptr ? psz : "";
}

} // namespace

void CDlgLongBooth::PreSetParam() {
    for (CMyYvImage& picture : m_imgGoods)
        picture.InitPicture(nullptr, LONGBOOTH_PICTYPE_OWN_BOOTH, 0, LONGBOOTH_TIPKIND_OWN_BOOTH);
}

void CDlgLongBooth::DoDataExchange() {
    DDX_Control(IDC_TITLE, m_staTitle);
    DDX_Control(IDC_PAGE, m_staPage);
    DDX_Control(IDC_PAGES, m_staPages);
    DDX_Control(IDC_IDLE_TEXT, m_staIdleText);
    DDX_Control(IDC_RENTED_TEXT, m_staRentedText);
    DDX_Control(IDC_TIME_LEFT, m_staTimeLeft);
    DDX_Control(IDC_NUMBER, m_staNumber);
    DDX_Control(IDC_PAGE_UP, m_btnPageUp);
    DDX_Control(IDC_PAGE_DOWN, m_btnPageDown);
    DDX_Control(IDC_HAWK, m_btnHawk);
    DDX_Control(IDC_SETTLE, m_btnSettle);
    DDX_Control(IDC_BUSINESS, m_btnBusiness);
    DDX_Control(IDC_REMOTE, m_btnRemote);
    DDX_Control(IDC_CLOSE, m_btnClose);
    DDX_Control(IDC_CLOSE2, m_btnClose2);
    DDX_Control(IDC_HELP, m_btnHelp);
    for (std::size_t i = 0; i < SLOTS; ++i) {
        DDX_Control(kPictureIds[i], m_imgGoods[i]);
        DDX_Control(kPriceIds[i], m_staPrice[i]);
        DDX_Control(kCurrencyIds[i], m_staCurrency[i]);
        DDX_Control(kTakeBackIds[i], m_btnTakeBack[i]);
    }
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
         {static_cast<CYvCtrl*>(&m_staTitle), static_cast<CYvCtrl*>(&m_staPage),
          static_cast<CYvCtrl*>(&m_staPages), static_cast<CYvCtrl*>(&m_staIdleText),
          static_cast<CYvCtrl*>(&m_staRentedText), static_cast<CYvCtrl*>(&m_staTimeLeft),
          static_cast<CYvCtrl*>(&m_staNumber), static_cast<CYvCtrl*>(&m_btnPageUp),
          static_cast<CYvCtrl*>(&m_btnPageDown), static_cast<CYvCtrl*>(&m_btnHawk),
          static_cast<CYvCtrl*>(&m_btnSettle), static_cast<CYvCtrl*>(&m_btnBusiness),
          static_cast<CYvCtrl*>(&m_btnRemote), static_cast<CYvCtrl*>(&m_btnClose),
          static_cast<CYvCtrl*>(&m_btnClose2), static_cast<CYvCtrl*>(&m_btnHelp)})
        AddCtrl(p);
    for (std::size_t i = 0; i < SLOTS; ++i) {
        AddCtrl(&m_imgGoods[i]);
        AddCtrl(&m_staPrice[i]);
        AddCtrl(&m_staCurrency[i]);
        AddCtrl(&m_btnTakeBack[i], false);
    }
    m_btnRemote.SetTipShow(LongBoothText(LONGBOOTH_TEXT_REMOTE_TIP).c_str(), LONGBOOTH_TIP_COLOUR);
    m_nPageStart = 0;
    boothslots::WriteNumber(m_staNumber, g_objHero.GetBooth().GetKey());
    for (auto [pStatic, idText] : {std::pair{&m_staIdleText, LONGBOOTH_TEXT_IDLE},
                                   {&m_staRentedText, LONGBOOTH_TEXT_RENTED}}) {
        pStatic->SetMutiLine(1);
        boothslots::SetEscapedText(*pStatic, LongBoothText(idText));
    }
    ShowRentedControls();
    m_staNumber.ShowWindow(0);
    m_btnClose2.ShowWindow(0);
    return 1;
}

LRESULT CDlgLongBooth::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SHOWWINDOW) {
        if (wParam != 0) {
            PostCmdToMainWnd(UICMD_BAG_LOCK, 1);
            boothslots::WriteNumber(m_staNumber, g_objHero.GetBooth().GetKey());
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

void CDlgLongBooth::ClearPage() {
    boothslots::ClearGoods(m_imgGoods, m_staPrice);
}

void CDlgLongBooth::FillPageCounters() {
    boothslots::WriteOwnPages(m_staPage, m_staPages, m_btnPageUp, m_btnPageDown,
                              g_objHero.GetBooth().GetEntryAmount(), m_nPageStart, SLOTS,
                              LONGBOOTH_MAX_PAGES);
}

void CDlgLongBooth::FillSlots() {
    const CBooth& booth = g_objHero.GetBooth();
    const int n = booth.GetEntryAmount();
    for (int k = 0; k < SLOTS; ++k) {
        const auto slot = static_cast<std::size_t>(k);
        const int i = m_nPageStart + k;
        if (i >= n) {
            m_staCurrency[slot].SetBackGroundAni(boothslots::CURRENCY_MONEY);
            continue;
        }
        const BoothEntry* pEntry = booth.GetEntry(i);
        if (pEntry == nullptr || (pEntry->pItem == nullptr && pEntry->pPhantling == nullptr))
            continue;
        char sz[32];
        if (pEntry->kind == BOOTHENTRY_PHANTLING && pEntry->pPhantling != nullptr) {
            std::snprintf(sz, sizeof sz, "%u",
                          static_cast<unsigned>(pEntry->pPhantling->GetFace()));
            m_imgGoods[slot].SetPicture(sz, 0, false, LONGBOOTH_PICTYPE_FACE);
        } else if (pEntry->pItem != nullptr) {
            std::snprintf(sz, sizeof sz, "%i", i);
            m_imgGoods[slot].SetPicture(sz, 0, false, LONGBOOTH_PICTYPE_OWN_BOOTH);
            m_imgGoods[slot].SetItemQuality(GetItemGrade(*pEntry->pItem));
        } else {
            continue;
        }
        boothslots::WritePrice(m_staPrice[slot], m_staCurrency[slot], *pEntry);
    }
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
    ClearPage();
    FillPageCounters();
    ShowRentedControls();
    FillSlots();
}

void CDlgLongBooth::OnPageUp() {
    if (m_nPageStart < 1)
        return;
    ClearPage();
    m_nPageStart -= SLOTS;
    FillPageCounters();
    FillSlots();
}

void CDlgLongBooth::OnPageDown() {
    if (g_objHero.GetBooth().GetEntryAmount() < m_nPageStart + SLOTS)
        return;
    ClearPage();
    m_nPageStart += SLOTS;
    FillPageCounters();
    FillSlots();
}

void CDlgLongBooth::OnSlotClick(int k) {
    if (k < 1 || k > SLOTS || m_imgGoods[static_cast<std::size_t>(k - 1)].HasPicture())
        return;
    boothslots::PutDraggedGoods(m_nPendingGoods);
}

void CDlgLongBooth::OnTakeBack(int k) {
    if (k < 1 || k > SLOTS || !m_imgGoods[0].HasPicture())
        return;
    boothslots::TakeBack(m_nPageStart + k - 1);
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

int CDlgLongBooth::GetHoverEntry() const {
    return boothslots::HoverEntry(*this, m_imgGoods, m_nPageStart);
}

int CDlgLongBooth::Show() {
    if (!IsWindowVisible())
        return 0;
    boothslots::ShowOwnGoods(m_btnTakeBack, m_staCurrency, m_imgGoods, m_nPageStart, m_staTimeLeft);
    const int r = CMainWindow<334, 130>::Show();
    boothslots::DrawNumber(m_staNumber);
    return r;
}
