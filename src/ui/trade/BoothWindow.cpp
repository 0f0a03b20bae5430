/*
 * Runs the goods pages of the hero's two booth windows and of the two windows on another player's
 * booth. CBoothPart turns a page start and a booth's entry count into six filled slots, page
 * counters and page buttons; COwnBoothWindow and CViewedBoothWindow add their own buttons and
 * requests around it. Controls are bound, mapped and initialised first. Showing a window then
 * writes the booth number and refreshes the page, and each frame Show updates the slot controls
 * before the base draws and the digits after it. Filling, hovering and buying all count from the
 * part's page start.
 */
#include "ui/trade/BoothWindow.h"

#include "feature/Booth.h"
#include "feature/BoothView.h"
#include "feature/ChatMsgList.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gui/YvGui.h"
#include "role/Hero.h"
#include "ui/base/ActiveTradeDlg.h"
#include "ui/base/WindowUtils.h"
#include "ui/main/MainWindowIds.h"
#include "ui/trade/BoothBusiness.h"
#include "ui/trade/BoothSlots.h"
#include "window/WinMsg.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

namespace {
constexpr std::uint32_t OWNBOOTH_TEXT_IDLE = 251090;
constexpr std::uint32_t OWNBOOTH_TEXT_TIMED = 251091;
constexpr std::uint32_t OWNBOOTH_TEXT_REMOTE_TIP = 251097;
constexpr std::uint32_t OWNBOOTH_TEXT_REMOTE_BROWSE = 251330;
constexpr std::uint32_t OWNBOOTH_TIP_COLOUR = 0xffffffff;

// Both viewed windows read view 0 of the hero, so they work on the same goods.
// CBoothPart::ViewedBooth is something else: it returns the control layout.
CBoothView& ViewedBooth() {
    return g_objHero.GetBoothView(0);
}

} // namespace

void CBoothPart::InitPictures() {
    for (CMyYvImage& picture : m_imgGoods)
        picture.InitPicture(nullptr, m_layout.nPicType, 0, m_layout.nTipKind);
}

void CBoothPart::Bind(CYvDialog& dlg) {
    dlg.DDX_Control(IDC_PAGE, m_staPage);
    dlg.DDX_Control(IDC_PAGES, m_staPages);
    dlg.DDX_Control(IDC_NUMBER, m_staNumber);
    dlg.DDX_Control(m_layout.nPageUp, m_btnPageUp);
    dlg.DDX_Control(m_layout.nPageDown, m_btnPageDown);
    for (std::size_t i = 0; i < SLOTS; ++i) {
        dlg.DDX_Control(m_layout.picture[i], m_imgGoods[i]);
        dlg.DDX_Control(m_layout.price[i], m_staPrice[i]);
        dlg.DDX_Control(m_layout.currency[i], m_staCurrency[i]);
        dlg.DDX_Control(m_layout.action[i], m_btnAction[i]);
    }
}

// The flag given to AddCtrl depends on the kind of booth: the currency pictures get true on the
// hero's booths, the action buttons on viewed ones. Afterwards ShowOwnGoods or ShowCurrencies
// adjusts them each frame.
void CBoothPart::AddSlots(CYvDialog& dlg) {
    for (std::size_t i = 0; i < SLOTS; ++i) {
        dlg.AddCtrl(&m_imgGoods[i]);
        dlg.AddCtrl(&m_staPrice[i]);
        dlg.AddCtrl(&m_staCurrency[i], m_layout.bOwnBooth);
        dlg.AddCtrl(&m_btnAction[i], !m_layout.bOwnBooth);
    }
}

// The currency pictures are left alone here; FillSlot resets them for slots past the last entry.
void CBoothPart::Clear() {
    for (std::size_t i = 0; i < SLOTS; ++i) {
        m_imgGoods[i].ClearPicture();
        m_staPrice[i].SetWindowTextA("");
    }
}

// The own booth counts one page beyond its full ones: 12 entries give 12 / 6 + 1 = 3 pages, the
// third empty, while a viewed booth gives (12 + 5) / 6 = 2.
void CBoothPart::WritePages(int nEntries) {
    const int nPages = m_layout.bOwnBooth ? nEntries / SLOTS + 1 : (nEntries + SLOTS - 1) / SLOTS;
    const int nPage = m_nPageStart / SLOTS + 1;
    char sz[16];
    std::snprintf(sz, sizeof sz, "%d", nPage);
    m_staPage.SetWindowTextA(sz);
    // A viewed booth without entries gives 0 pages, written as 1; an own booth with 24 entries
    // gives 5, written as 4.
    std::snprintf(sz, sizeof sz, "%d", std::clamp(nPages, 1, MAX_PAGES));
    m_staPages.SetWindowTextA(sz);
    m_btnPageUp.EnableWindow(m_nPageStart != 0);
    // An empty viewed booth has no page to go down to either; the own
    // booth's page past its goods still offers its empty page.
    const bool bMore = m_layout.bOwnBooth ? nPage != nPages : nPage < nPages;
    // The comparison above uses the unclamped count, so MAX_PAGES needs its own test: on page 4 of
    // 5 the button still goes off.
    m_btnPageDown.EnableWindow(bMore && nPage < MAX_PAGES);
}

void CBoothPart::FillSlot(int k, const BoothEntry* pEntry, int i, bool bPastEnd) {
    const auto slot = static_cast<std::size_t>(k);
    // Past the end only the currency picture is reset. Picture and price stay as they are, so
    // Clear has to run before Fill or the former page's goods would remain.
    if (bPastEnd) {
        m_staCurrency[slot].SetBackGroundAni(boothslots::CURRENCY_MONEY);
        return;
    }
    // A null entry, or one whose object is missing, leaves the slot as Clear made it.
    if (pEntry != nullptr)
        boothslots::FillGoodsSlot(m_imgGoods[slot], m_staPrice[slot], m_staCurrency[slot], *pEntry,
                                  i, m_layout.nPicType, m_layout.bPlusLevel);
}

void CBoothPart::WriteNumber(std::uint32_t nNumber) {
    boothslots::WriteNumber(m_staNumber, nNumber);
}

void CBoothPart::DrawNumber() const {
    boothslots::DrawNumber(m_staNumber);
}

// With the page starting at entry 6, the mouse over the third picture gives 6 + 2 = 8. A slot
// without a picture is passed over, so an empty one gives -1.
int CBoothPart::HoverEntry(const CYvBaseWindow& window) const {
    if (!window.IsWindowVisible())
        return -1;
    for (std::size_t i = 0; i < SLOTS; ++i)
        if (m_imgGoods[i].HasPicture() && IsCursorInWindow(&m_imgGoods[i]))
            return m_nPageStart + static_cast<int>(i);
    return -1;
}

// The base class depends on the template parameters, so its members are found only through this->,
// here and in the methods below.
template <unsigned Idd, bool bPlusLevel> void COwnBoothWindow<Idd, bPlusLevel>::PreSetParam() {
    this->m_goods.InitPictures();
}

// Unlike BindViewedControls, this leaves the goods part to the caller, which binds it through
// m_goods.Bind.
template <unsigned Idd, bool bPlusLevel>
void COwnBoothWindow<Idd, bPlusLevel>::BindOwnControls(unsigned nSettleId) {
    this->DDX_Control(IDC_IDLE_TEXT, m_staIdleText);
    this->DDX_Control(IDC_TIMED_TEXT, m_staTimedText);
    this->DDX_Control(IDC_TIME_LEFT, m_staTimeLeft);
    this->DDX_Control(IDC_HAWK, m_btnHawk);
    this->DDX_Control(nSettleId, m_btnSettle);
    this->DDX_Control(IDC_REMOTE, m_btnRemote);
    this->DDX_Control(IDC_CLOSE, m_btnClose);
    this->DDX_Control(IDC_HELP, m_btnHelp);
}

template <unsigned Idd, bool bPlusLevel>
void COwnBoothWindow<Idd, bPlusLevel>::MapOwnControls(unsigned nSettleId) {
    this->PushMsgMap(WM_COMMAND, IDC_CLOSE, [this] { OnClose(); });
    this->MapHelpButton(IDC_HELP);
    this->PushMsgMap(WM_COMMAND, IDC_HAWK, [] { PostCmdToMainWnd(UICMD_SHOW_INPUT_LINE, 0); });
    this->PushMsgMap(WM_COMMAND, nSettleId, [this] { OnSettle(); });
    this->PushMsgMap(WM_COMMAND, IDC_REMOTE, [this] { OnRemoteBrowse(); });
    // Slots are handed on counted from 1. Capturing i by value matters, since the loop variable is
    // gone when a click arrives.
    for (int i = 0; i < this->SLOTS; ++i)
        this->PushMsgMap(WM_COMMAND, this->kPictureIds[static_cast<std::size_t>(i)],
                         [this, i] { OnGoodsSlot(i + 1); });
}

template <unsigned Idd, bool bPlusLevel> void COwnBoothWindow<Idd, bPlusLevel>::InitOwnControls() {
    m_btnRemote.SetTipShow(boothbusiness::Text(OWNBOOTH_TEXT_REMOTE_TIP).c_str(),
                           OWNBOOTH_TIP_COLOUR);
    this->m_goods.SetPageStart(0);
    for (auto [pStatic, idText] :
         {std::pair{&m_staIdleText, OWNBOOTH_TEXT_IDLE}, {&m_staTimedText, OWNBOOTH_TEXT_TIMED}}) {
        pStatic->SetMutiLine(1);
        boothslots::SetEscapedText(*pStatic, boothbusiness::Text(idText));
    }
    ShowTimerControls();
    // The static only holds the number's text and marks its place; DrawNumber paints the digits
    // there.
    this->m_goods.m_staNumber.ShowWindow(0);
}

template <unsigned Idd, bool bPlusLevel> void COwnBoothWindow<Idd, bPlusLevel>::OnShown() {
    // The bag keeps its goods while the booth window is up.
    PostCmdToMainWnd(UICMD_BAG_LOCK, 1);
    this->m_goods.WriteNumber(g_objHero.GetBooth().GetKey());
    this->Refresh();
}

// Undoes the bag lock posted by OnShown, so the two must stay paired.
template <unsigned Idd, bool bPlusLevel> void COwnBoothWindow<Idd, bPlusLevel>::OnHidden() {
    PostCmdToMainWnd(UICMD_BAG_LOCK, 0);
}

template <unsigned Idd, bool bPlusLevel>
void COwnBoothWindow<Idd, bPlusLevel>::ShowTimerControls() {
    boothslots::ShowTimerControls(g_objHero.GetBooth().HasTimer(), m_btnRemote, m_staIdleText,
                                  m_staTimedText, m_staTimeLeft);
}

template <unsigned Idd, bool bPlusLevel> void COwnBoothWindow<Idd, bPlusLevel>::OnGoodsSlot(int k) {
    // The range test comes first because k - 1 indexes the array. The slot number serves only this
    // check: PutDraggedGoods is not told which empty slot was hit.
    if (k < 1 || k > this->SLOTS ||
        this->m_goods.m_imgGoods[static_cast<std::size_t>(k - 1)].HasPicture())
        return;
    boothslots::PutDraggedGoods(m_nPendingGoods);
}

template <unsigned Idd, bool bPlusLevel> void COwnBoothWindow<Idd, bPlusLevel>::OnSettle() {
    boothslots::ToggleSettle(m_pSettle);
}

template <unsigned Idd, bool bPlusLevel> void COwnBoothWindow<Idd, bPlusLevel>::OnRemoteBrowse() {
    boothbusiness::RedLine(OWNBOOTH_TEXT_REMOTE_BROWSE, CHAT_CHANNEL_SYSTEM);
}

template <unsigned Idd, bool bPlusLevel> void COwnBoothWindow<Idd, bPlusLevel>::OnClose() {
    PostCmdToMainWnd(UICMD_CLOSE_BOOTH_WINDOWS, 1);
    this->ShowDialog(0);
}

template <unsigned Idd, bool bPlusLevel> int COwnBoothWindow<Idd, bPlusLevel>::Show() {
    if (!this->IsWindowVisible())
        return 0;
    // Buttons, currency pictures and time left are set before the base class draws, so this frame
    // already shows them.
    boothslots::ShowOwnGoods(this->m_goods.m_btnAction, this->m_goods.m_staCurrency,
                             this->m_goods.m_imgGoods, this->m_goods.GetPageStart(), m_staTimeLeft);
    const int r = CMainWindow<Idd, 130>::Show();
    // The digits come after the base class has drawn the window; drawn earlier, they would end up
    // beneath it.
    this->m_goods.DrawNumber();
    return r;
}

// The hero's stall and long-term booth.
template class COwnBoothWindow<IDD_CDlgBooth, true>;
// The members are defined in this source file, so a further pair of dialog id and plus-level flag
// needs its own explicit instantiation here, or its users fail to link.
template class COwnBoothWindow<IDD_CDlgLongBooth, false>;

// Repeats the step from OnHidden, so that a window destroyed while still up does not stay behind
// as the active deal window.
template <unsigned Idd> CViewedBoothWindow<Idd>::~CViewedBoothWindow() {
    LeaveActiveTradeDlg(this);
}

template <unsigned Idd> void CViewedBoothWindow<Idd>::PreSetParam() {
    this->m_goods.InitPictures();
}

template <unsigned Idd> void CViewedBoothWindow<Idd>::BindViewedControls() {
    this->m_goods.Bind(*this);
    this->DDX_Control(IDC_CLOSE, m_btnClose);
    this->DDX_Control(IDC_CLOSE2, m_btnClose2);
    this->DDX_Control(IDC_HELP, m_btnHelp);
}

template <unsigned Idd> void CViewedBoothWindow<Idd>::MapViewedControls() {
    this->PushMsgMap(WM_COMMAND, IDC_CLOSE, [this] { OnClose(); });
    this->PushMsgMap(WM_COMMAND, IDC_CLOSE2, [this] { OnClose(); });
    this->MapHelpButton(IDC_HELP);
    this->PushMsgMap(WM_COMMAND, this->IDC_PAGE_UP, [this] { OnPageUp(); });
    this->PushMsgMap(WM_COMMAND, this->IDC_PAGE_DOWN, [this] { OnPageDown(); });
    for (int i = 0; i < this->SLOTS; ++i)
        this->PushMsgMap(WM_COMMAND, kBuyIds[static_cast<std::size_t>(i)],
                         [this, i] { OnBuy(i + 1); });
}

template <unsigned Idd> void CViewedBoothWindow<Idd>::InitViewedControls() {
    this->m_goods.SetPageStart(0);
    this->m_goods.m_staNumber.ShowWindow(0);
    m_btnClose2.ShowWindow(0);
}

template <unsigned Idd> void CViewedBoothWindow<Idd>::OnShown() {
    // One deal window at a time: the one shown before goes.
    TakeActiveTradeDlg(this);
    this->m_goods.WriteNumber(ViewedBooth().GetKey());
    this->Refresh();
}

template <unsigned Idd> void CViewedBoothWindow<Idd>::OnHidden() {
    LeaveActiveTradeDlg(this);
}

// The base refresh runs even while hidden, the rest only while shown. The page start is corrected
// before the fill: at start 12 with 12 entries left it drops to 6, and with none left to 0.
template <unsigned Idd> void CViewedBoothWindow<Idd>::Refresh() {
    CMyYvDialog::Refresh();
    if (!this->IsWindowVisible())
        return;
    const CBoothView& view = ViewedBooth();
    this->m_goods.WriteNumber(view.GetKey());
    // Goods bought away from the last page move the page back.
    this->m_goods.BackToLastPage(view.GetEntryAmount());
    // Fill does not blank slots that have no entry, so bought goods would stay visible without
    // this.
    this->m_goods.Clear();
    this->m_goods.Fill(view);
}

template <unsigned Idd> void CViewedBoothWindow<Idd>::OnPageUp() {
    this->m_goods.PageUp(ViewedBooth());
}

// PageDown clears and refills the slots itself, so no Refresh follows. With 6 entries at start 0
// it changes nothing, as 0 + 6 already reaches the count.
template <unsigned Idd> void CViewedBoothWindow<Idd>::OnPageDown() {
    this->m_goods.PageDown(ViewedBooth());
}

template <unsigned Idd> void CViewedBoothWindow<Idd>::OnBuy(int k) {
    if (k < 1 || k > this->SLOTS)
        return;
    // On the page starting at entry 6, slot 3 buys entry 6 + 3 - 1 = 8.
    boothslots::BuyEntry(ViewedBooth(), this->m_goods.GetPageStart() + k - 1);
}

template <unsigned Idd> void CViewedBoothWindow<Idd>::OnClose() {
    PostCmdToMainWnd(UICMD_CLOSE_VIEWED_BOOTH, 0);
    this->ShowDialog(0);
}

template <unsigned Idd> int CViewedBoothWindow<Idd>::Show() {
    if (!this->IsWindowVisible())
        return 0;
    this->m_goods.ShowCurrencies(ViewedBooth());
    const int r = CMainWindow<Idd, 130>::Show();
    this->m_goods.DrawNumber();
    return r;
}

// Another's stall and long-term booth.
template class CViewedBoothWindow<IDD_CDlgBoothBuy>;
template class CViewedBoothWindow<IDD_CDlgLongBoothBuy>;
