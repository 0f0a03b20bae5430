/*
 * Browses long-term booths one at a time through the server. A typed number or a request for the
 * next booth goes out by SendBrowse, the window is blanked, and a later Refresh draws what the
 * hero's booth view 1 holds. Paging is worked out here: the buttons move m_nRequestedPage, and
 * Refresh turns it into the m_nShownPage that slot presses and hover lookups count from. When the
 * browsed booth is the hero's own open one, goods and actions come from that booth instead of the
 * view.
 */
#include "ui/trade/DlgLongBoothList.h"

#include "feature/Booth.h"
#include "feature/BoothView.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgBooth.h"
#include "role/Hero.h"
#include "time/TimeSource.h"
#include "ui/base/PageText.h"
#include "ui/base/WindowUtils.h"
#include "ui/main/MainWindowIds.h"
#include "ui/trade/BoothSlots.h"
#include "window/KeyFilter.h"
#include "window/WinMsg.h"

#include <cstdio>
#include <string>

namespace {

constexpr std::uint8_t LONGLIST_BROWSE_NUMBER = 14;
constexpr std::uint8_t LONGLIST_BROWSE_NEXT = 15;
constexpr std::uint8_t LONGLIST_FLAG = 1;
constexpr std::uint32_t TEXT_BROWSE_NOTE = 251096;
constexpr int PICTYPE_BROWSED_BOOTH = 19;
constexpr int PICTYPE_BROWSE_FACE = 14;
constexpr int TIPKIND_BROWSED_BOOTH = 19;
constexpr DWORD BROWSE_EDIT_COLOUR = 0xffffffff;
constexpr std::int64_t BROWSE_NUMBER_MAX = 99;
constexpr const char* BROWSE_BTN_BUY = "Booth_Buy_Btn";
constexpr const char* BROWSE_BTN_TAKE_BACK = "Booth_GetBacks_Btn";
// The booth message's goods kinds of a purchase.
constexpr int BROWSE_ITEM_MONEY = 2;
constexpr int BROWSE_ITEM_EMONEY = 3;
constexpr int BROWSE_PHANTLING_MONEY = 5;
constexpr int BROWSE_PHANTLING_EMONEY = 6;

CBoothView& BrowsedBooth() {
    return g_objHero.GetBoothView(1);
}

bool SendBrowse(std::uint8_t ucAction, std::uint32_t nNumber) {
    // False means the message could not be built and nothing was sent; OnShown then leaves the
    // requested page as it was.
    CMsgBooth msg;
    if (!msg.Create(ucAction, 0, 0, 0, 0, 0, 0, LONGLIST_FLAG, nNumber))
        return false;
    msg.Send();
    return true;
}

} // namespace

void CDlgLongBoothList::PreSetParam() {
    m_edtNumber.SetFontColor(BROWSE_EDIT_COLOUR);
    for (CMyYvImage& picture : m_imgGoods)
        picture.InitPicture(nullptr, PICTYPE_BROWSED_BOOTH, 0, TIPKIND_BROWSED_BOOTH);
}

void CDlgLongBoothList::DoDataExchange() {
    DDX_Control(IDC_TITLE, m_staTitle);
    DDX_Control(IDC_NUMBER_EDIT, m_edtNumber);
    DDX_Control(IDC_VIEW, m_btnView);
    DDX_Control(IDC_VIEW_NEXT, m_btnViewNext);
    DDX_Control(IDC_NOTE, m_staNote);
    DDX_Control(IDC_PREV, m_btnPrev);
    DDX_Control(IDC_NEXT, m_btnNext);
    DDX_Control(IDC_PAGE, m_staPage);
    DDX_Control(IDC_NUMBER, m_staNumber);
    for (std::size_t i = 0; i < SLOTS; ++i) {
        DDX_Control(kPictureIds[i], m_imgGoods[i]);
        DDX_Control(kPriceIds[i], m_staPrice[i]);
        DDX_Control(kCurrencyIds[i], m_staCurrency[i]);
        DDX_Control(kBuyIds[i], m_btnBuy[i]);
    }
}

void CDlgLongBoothList::MessageMap() {
    PushMsgMap(WM_COMMAND, IDC_VIEW, [this] { OnView(); });
    PushMsgMap(WM_COMMAND, IDC_VIEW_NEXT, [this] { OnViewNext(); });
    PushMsgMap(WM_COMMAND, IDC_PREV, [this] { OnPrevPage(); });
    PushMsgMap(WM_COMMAND, IDC_NEXT, [this] { OnNextPage(); });
}

int CDlgLongBoothList::OnInitDialog() {
    SetUpOnce();
    AddShown(m_staTitle, m_edtNumber, m_btnView, m_btnViewNext, m_staNote, m_btnPrev, m_btnNext,
             m_staPage, m_staNumber);
    for (std::size_t i = 0; i < SLOTS; ++i) {
        AddCtrl(&m_imgGoods[i], false);
        AddCtrl(&m_staPrice[i], false);
        AddCtrl(&m_staCurrency[i], false);
        AddCtrl(&m_btnBuy[i], false);
    }
    m_staNote.SetWindowTextA(CHero::DataSetText(TEXT_BROWSE_NOTE));
    // With the starting values of page 0 and a count of 1, both page buttons come up disabled.
    m_btnPrev.EnableWindow(m_nShownPage != 0);
    m_btnNext.EnableWindow(m_nShownPage + 1 != m_nPageCount);
    // The control stays hidden and just carries the number; Show hands it to
    // boothslots::DrawNumber for drawing.
    m_staNumber.ShowWindow(0);
    m_edtNumber.SetNumberRange(0, BROWSE_NUMBER_MAX);
    return 1;
}

void CDlgLongBoothList::OnShown() {
    // Key 0 names no booth to go on from, unlike OnViewNext, which passes the browsed booth's key.
    if (SendBrowse(LONGLIST_BROWSE_NEXT, 0))
        m_nRequestedPage = 0;
    ClearWindow();
}

LRESULT CDlgLongBoothList::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // A high word of 0 is a button click. The match is passed on counted from 1, as OnSlot
    // expects, and does not reach the base class.
    if (msg == WM_COMMAND && HIWORD(wParam) == 0) {
        // The slot buttons have no handlers of their own.
        for (int k = 0; k < SLOTS; ++k)
            if (LOWORD(wParam) == kBuyIds[static_cast<std::size_t>(k)]) {
                OnSlot(k + 1);
                return 0;
            }
    }
    return CMainWindow<IDD_CDlgLongBoothList, 130>::WindowProc(msg, wParam, lParam);
}

void CDlgLongBoothList::HideSlot(std::size_t slot) {
    m_btnBuy[slot].ShowWindow(0);
    m_staCurrency[slot].ShowWindow(0);
    m_staPrice[slot].ShowWindow(0);
    m_imgGoods[slot].ShowWindow(0);
}

// Blanks what is drawn but leaves m_nShownPage and m_nPageCount alone; the next visible Refresh
// that finds a booth sets them again.
void CDlgLongBoothList::ClearWindow() {
    m_btnPrev.EnableWindow(false);
    m_btnNext.EnableWindow(false);
    m_staPage.SetWindowTextA("");
    m_staNumber.SetWindowTextA("");
    m_staTitle.SetWindowTextA("");
    for (std::size_t i = 0; i < SLOTS; ++i)
        HideSlot(i);
}

// Refresh uses this test to choose which goods and buttons to draw, and OnSlot to choose between
// buying and taking back. Both must go on using the same one, or a press would do something other
// than its button shows.
bool CDlgLongBoothList::IsOwnBooth() const {
    const CBooth& own = g_objHero.GetBooth();
    return own.IsOpen() && own.GetKey() == BrowsedBooth().GetKey();
}

void CDlgLongBoothList::OnView() {
    const std::string& text = m_edtNumber.GetWindowText();
    if (text.empty())
        return;
    const auto nNumber = static_cast<std::uint32_t>(m_edtNumber.GetNumber());
    SendBrowse(LONGLIST_BROWSE_NUMBER, nNumber);
    // The page wanted before belonged to another booth, so the new one starts at its first page.
    m_nRequestedPage = 0;
    ClearWindow();
}

void CDlgLongBoothList::OnViewNext() {
    SendBrowse(LONGLIST_BROWSE_NEXT, BrowsedBooth().GetKey());
    m_nRequestedPage = 0;
    ClearWindow();
}

void CDlgLongBoothList::RequestPage() {
    const std::uint32_t dwNow = timeGetTime();
    // The difference is unsigned, so it survives the wrap of the millisecond clock: from
    // 0xFFFFFFF0 to 0x10 is 32 ms. m_bPageRequested lets the first press through even while the
    // clock itself is still below the gap.
    if (m_bPageRequested && dwNow - m_dwLastPageRequest < PAGE_REQUEST_GAP_MS) {
        Refresh();
        return;
    }
    // The message carries the booth's key but no page. The turn is held in m_nRequestedPage alone
    // and shows once Refresh runs again.
    SendBrowse(LONGLIST_BROWSE_NUMBER, BrowsedBooth().GetKey());
    m_dwLastPageRequest = dwNow;
    m_bPageRequested = true;
}

void CDlgLongBoothList::OnPrevPage() {
    --m_nRequestedPage;
    RequestPage();
}

void CDlgLongBoothList::OnNextPage() {
    ++m_nRequestedPage;
    RequestPage();
}

void CDlgLongBoothList::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    const CBoothView& view = BrowsedBooth();
    if (view.GetKey() == 0) {
        ClearWindow();
        return;
    }
    const bool bOwn = IsOwnBooth();
    const CBooth& own = g_objHero.GetBooth();
    const int n = bOwn ? own.GetEntryAmount() : view.GetEntryAmount();
    m_staTitle.SetWindowTextA(bOwn ? g_objHero.GetName() : view.GetTitle());
    // Rounds up and gives at least one page: 0 or 4 entries make one page, 5 make two.
    m_nPageCount = n == 0 ? 1 : (n - 1) / SLOTS + 1;
    // The goods may have become fewer since the page was asked for; a page the booth does not have
    // falls back to the first.
    m_nShownPage =
        m_nRequestedPage >= 0 && m_nRequestedPage + 1 <= m_nPageCount ? m_nRequestedPage : 0;
    uibase::EnablePageButtons(m_btnPrev, m_btnNext, m_nShownPage, m_nPageCount);
    uibase::WritePageText(m_staPage, m_nShownPage, m_nPageCount);
    boothslots::WriteNumber(m_staNumber, view.GetKey());
    char sz[32];
    int nFilled = 0;
    // Counts the slots in use on this page: with 6 goods, page 0 fills 4 and page 1 fills 6 - 4 =
    // 2. The loop hides the rest.
    if (n > 0)
        nFilled = n >= m_nShownPage * SLOTS + SLOTS ? SLOTS : n - m_nShownPage * SLOTS;
    for (int k = 0; k < SLOTS; ++k) {
        const auto slot = static_cast<std::size_t>(k);
        const int i = m_nShownPage * SLOTS + k;
        const BoothEntry* pEntry =
            k < nFilled ? (bOwn ? own.GetEntry(i) : view.GetEntry(i)) : nullptr;
        if (pEntry == nullptr) {
            HideSlot(slot);
            continue;
        }
        m_btnBuy[slot].SetBackGroundAni(bOwn ? BROWSE_BTN_TAKE_BACK : BROWSE_BTN_BUY);
        boothslots::WritePrice(m_staPrice[slot], m_staCurrency[slot], *pEntry);
        // A Phantling is drawn by its face number. An entry marked as one but holding none takes
        // the index path below.
        if (pEntry->kind == BOOTHENTRY_PHANTLING && pEntry->pPhantling != nullptr) {
            std::snprintf(sz, sizeof sz, "%u",
                          static_cast<unsigned>(pEntry->pPhantling->GetFace()));
            m_imgGoods[slot].SetPicture(sz, 0, false, PICTYPE_BROWSE_FACE);
        } else {
            // The own booth's goods are drawn from the own booth.
            std::snprintf(sz, sizeof sz, "%i", i);
            m_imgGoods[slot].SetPicture(sz, 0, false, bOwn ? 7 : PICTYPE_BROWSED_BOOTH);
            if (pEntry->pItem != nullptr)
                m_imgGoods[slot].SetItemQuality(GetItemGrade(*pEntry->pItem));
        }
        for (CYvCtrl* p :
             {static_cast<CYvCtrl*>(&m_btnBuy[slot]), static_cast<CYvCtrl*>(&m_staCurrency[slot]),
              static_cast<CYvCtrl*>(&m_staPrice[slot]), static_cast<CYvCtrl*>(&m_imgGoods[slot])})
            p->ShowWindow(5);
    }
}

void CDlgLongBoothList::OnSlot(int k) {
    if (k < 1 || k > SLOTS)
        return;
    // k counts from 1 and pages from 0, so the third button on page 1 gives 1 * 4 + 3 - 1 = 6.
    const int i = m_nShownPage * SLOTS + k - 1;
    if (IsOwnBooth()) {
        boothslots::TakeBack(i);
        return;
    }
    CBoothView& view = BrowsedBooth();
    const BoothEntry* pEntry = view.GetEntry(i);
    if (pEntry == nullptr)
        return;
    const std::uint64_t u64Price = pEntry->GetPrice();
    // The price is passed as two 32-bit halves: 0x100000002 goes as low 2 and high 1.
    const auto dwLow = static_cast<std::uint32_t>(u64Price);
    const auto dwHigh = static_cast<std::uint32_t>(u64Price >> 32);
    const std::uint32_t id = pEntry->GetId();
    if (pEntry->kind == BOOTHENTRY_PHANTLING)
        view.BuyPhantling(id, pEntry->IsEmoney() ? BROWSE_PHANTLING_EMONEY : BROWSE_PHANTLING_MONEY,
                          dwLow, dwHigh);
    else
        view.BuyItem(id, pEntry->IsEmoney() ? BROWSE_ITEM_EMONEY : BROWSE_ITEM_MONEY, dwLow,
                     dwHigh);
}

int CDlgLongBoothList::GetHoverEntry() const {
    if (!IsWindowVisible())
        return -1;
    // Hidden pictures are passed over, so an emptied slot yields no entry. The first slot of page
    // 2 gives 2 * 4 + 0 = 8, an index into the whole booth.
    for (std::size_t i = 0; i < SLOTS; ++i)
        if (m_imgGoods[i].IsWindowVisible() && IsCursorInWindow(&m_imgGoods[i]))
            return m_nShownPage * SLOTS + static_cast<int>(i);
    return -1;
}

int CDlgLongBoothList::Show() {
    if (!IsWindowVisible())
        return 0;
    boothslots::DrawNumber(m_staNumber);
    return CMainWindow<IDD_CDlgLongBoothList, 130>::Show();
}

int CDlgLongBoothList::PreTranslateMessage(MSG* pMsg) {
    if (boothslots::IsPasteIntoEdit(pMsg, m_edtNumber))
        return 1;
    return CMainWindow<IDD_CDlgLongBoothList, 130>::PreTranslateMessage(pMsg);
}
