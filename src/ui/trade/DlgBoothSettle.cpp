/*
 * Reports a booth's trade in one dialog with three views: goods on sale, goods sold, and a closing
 * statement. The view and page members drive all drawing: each entry point sets both, then
 * ShowViewControls switches the controls that differ and Refresh refills the list. The first two
 * views read the hero's booth afresh at each refill. The closing statement lists copies that
 * LoadRecords takes just before it clears the booth's records, so the two sources must not be
 * mixed up.
 */
#include "ui/trade/DlgBoothSettle.h"

#include "feature/Item.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "time/TimeSource.h"
#include "ui/base/PageText.h"
#include "ui/base/PagedRows.h"
#include "ui/trade/BoothSlots.h"
#include "window/WinMsg.h"

#include <cstdio>

namespace {

constexpr std::uint32_t TEXT_SETTLE_TITLE = 200600;
constexpr std::uint32_t TEXT_SETTLE_SOLD = 200601;
constexpr std::uint32_t TEXT_SETTLE_NAME = 200602;
constexpr std::uint32_t TEXT_SETTLE_EMONEY = 200603;
constexpr std::uint32_t TEXT_SETTLE_MONEY = 200604;
constexpr std::uint32_t TEXT_SETTLE_OPEN_TIME = 200605;
constexpr std::uint32_t TEXT_SETTLE_EMONEY_TOTAL = 200606;
constexpr std::uint32_t TEXT_SETTLE_MONEY_TOTAL = 200607;
constexpr DWORD SETTLE_FONT_COLOUR = 0xac4a38;
constexpr DWORD SETTLE_FONT_COLOUR2 = 0xff;
// The closing statement's lines of items without a quality colour.
constexpr std::uint32_t SETTLE_KEPT_COLOUR = 0xffffff;
constexpr std::uint32_t MS_PER_HOUR = 3600000;
constexpr std::uint32_t MS_PER_MINUTE = 60000;

// Quality and name are joined without a separator. Either pointer may be null and then counts as
// empty, since a std::string must not be built from null.
std::string SettleName(const char* pszQuality, const char* pszName) {
    std::string name = pszQuality != nullptr ? pszQuality : "";
    name += pszName != nullptr ? pszName : "";
    return name;
}

// Rounds up so that a part-filled last page counts: 13 records at 6 lines give 2 + 1 = 3 pages, 12
// give 2. No records give 0, which Refresh takes as the sign to hide the paging controls. nLines
// must not be 0.
int SettlePagesOf(int n, int nLines) {
    return n / nLines + (n % nLines != 0 ? 1 : 0);
}

} // namespace

std::string CDlgBoothSettle::FormatLine(const std::string& name, const std::string& emoney,
                                        const std::string& money) {
    char sz[256];
    // The widths are minimums: a name longer than 18 characters is not cut but pushes the later
    // columns right. The buffer limits the whole line to 255 characters.
    std::snprintf(sz, sizeof sz, "%-18s %-14s %s", name.c_str(), emoney.c_str(), money.c_str());
    return sz;
}

void CDlgBoothSettle::PreSetParam() {
    m_lstLines.SetState(0);
}

void CDlgBoothSettle::DoDataExchange() {
    BindFrame(m_frame, IDC_TITLE, IDC_HELP, IDC_CLOSE);
    DDX_Control(IDC_SOLD_TAB, m_btnSoldTab);
    DDX_Control(IDC_ON_SALE_TAB, m_btnOnSaleTab);
    DDX_Control(IDC_SOLD_LABEL, m_staSoldLabel);
    DDX_Control(IDC_NAME_HEADER, m_staNameHeader);
    DDX_Control(IDC_EMONEY_HEADER, m_staEmoneyHeader);
    DDX_Control(IDC_MONEY_HEADER, m_staMoneyHeader);
    DDX_Control(IDC_LIST, m_lstLines);
    DDX_Control(IDC_PAGE, m_staPage);
    DDX_Control(IDC_PREV, m_btnPrev);
    DDX_Control(IDC_NEXT, m_btnNext);
    DDX_Control(IDC_OPEN_TIME, m_staOpenTime);
    DDX_Control(IDC_EMONEY_TOTAL, m_staEmoneyTotal);
    DDX_Control(IDC_MONEY_TOTAL, m_staMoneyTotal);
    DDX_Control(IDC_OK, m_btnOk);
}

void CDlgBoothSettle::MessageMap() {
    PushMsgMap(WM_COMMAND, IDC_SOLD_TAB, [this] { OnSoldView(); });
    PushMsgMap(WM_COMMAND, IDC_ON_SALE_TAB, [this] { OnOnSaleView(); });
    PushMsgMap(WM_COMMAND, IDC_PREV, [this] { OnPrevPage(); });
    PushMsgMap(WM_COMMAND, IDC_NEXT, [this] { OnNextPage(); });
    MapCloseButton(IDC_OK);
}

int CDlgBoothSettle::OnInitDialog() {
    SetUpOnce();
    AddShown(m_frame, m_btnSoldTab, m_btnOnSaleTab, m_staSoldLabel, m_staNameHeader,
             m_staEmoneyHeader, m_staMoneyHeader, m_lstLines, m_staPage, m_btnPrev, m_btnNext,
             m_staOpenTime, m_staEmoneyTotal, m_staMoneyTotal, m_btnOk);
    m_lstLines.SetFontColor(SETTLE_FONT_COLOUR);
    m_lstLines.SetHighlightColor(SETTLE_FONT_COLOUR2);
    m_frame.Title().SetWindowTextA(CHero::DataSetText(TEXT_SETTLE_TITLE));
    m_staSoldLabel.SetWindowTextA(CHero::DataSetText(TEXT_SETTLE_SOLD));
    m_staNameHeader.SetWindowTextA(CHero::DataSetText(TEXT_SETTLE_NAME));
    m_staEmoneyHeader.SetWindowTextA(CHero::DataSetText(TEXT_SETTLE_EMONEY));
    m_staMoneyHeader.SetWindowTextA(CHero::DataSetText(TEXT_SETTLE_MONEY));
    return 1;
}

// ShowDialog has to come before Refresh, which fills nothing while the window is hidden.
void CDlgBoothSettle::Open() {
    m_nView = VIEW_SOLD;
    m_nPage = 0;
    ShowDialog(5);
    ShowViewControls();
    Refresh();
}

void CDlgBoothSettle::LoadRecords() {
    CBooth& booth = g_objHero.GetBooth();
    m_nView = VIEW_CLOSING;
    m_nPage = 0;
    m_dwKeptOpenTime = booth.GetOpenTime();
    // An earlier statement's lines are dropped first; without this the sales of two booths would
    // add up in one statement.
    m_vecKept.clear();
    for (int i = 0; i < booth.GetSaleRecordAmount(); ++i)
        if (const BoothSaleRecord* pRec = booth.GetSaleRecord(i))
            m_vecKept.push_back(*pRec);
    // Clearing must follow the copy loop. From here on m_vecKept is what the closing view pages
    // through and sums up.
    booth.ClearSaleRecords();
    ShowDialog(5);
    ShowViewControls();
    Refresh();
}

// The count follows the current view's own source and page size. Sold and closing differ in both:
// 7 sales make 2 pages in the sold view (6 lines each) but 1 in the closing statement (7 lines).
int CDlgBoothSettle::GetPageCount() const {
    const CBooth& booth = g_objHero.GetBooth();
    switch (m_nView) {
    case VIEW_ON_SALE:
        return SettlePagesOf(booth.GetEntryAmount(), LINES_ON_SALE);
    case VIEW_SOLD:
        return SettlePagesOf(booth.GetSaleRecordAmount(), LINES_SOLD);
    default:
        return SettlePagesOf(static_cast<int>(m_vecKept.size()), LINES_CLOSING);
    }
}

// Has to run after each change of m_nView, as Refresh does not touch these controls. The 5 and 0
// given to ShowWindow are SW_SHOW and SW_HIDE.
void CDlgBoothSettle::ShowViewControls() {
    m_btnSoldTab.SetChecked(false);
    m_btnOnSaleTab.SetChecked(false);
    // The closing statement offers no way to the other views, and the goods on sale have no totals
    // or opening time. Only the sold view therefore shows both groups.
    const bool bTabs = m_nView != VIEW_CLOSING;
    const bool bTotals = m_nView != VIEW_ON_SALE;
    m_btnSoldTab.ShowWindow(bTabs ? 5 : 0);
    m_btnOnSaleTab.ShowWindow(bTabs ? 5 : 0);
    for (CYvCtrl* p :
         {static_cast<CYvCtrl*>(&m_staSoldLabel), static_cast<CYvCtrl*>(&m_staOpenTime),
          static_cast<CYvCtrl*>(&m_staMoneyTotal), static_cast<CYvCtrl*>(&m_staEmoneyTotal)})
        p->ShowWindow(bTotals ? 5 : 0);
    if (m_nView == VIEW_ON_SALE)
        m_btnOnSaleTab.SetChecked(true);
    else
        m_btnSoldTab.SetChecked(true);
}

void CDlgBoothSettle::FillOnSale() {
    const CBooth& booth = g_objHero.GetBooth();
    for (int i = 0; i < LINES_ON_SALE; ++i) {
        // Rows count on across pages: row 2 of page 1 is entry 1 * 9 + 2 = 11. The first index
        // without an entry ends the page.
        const int nIndex = m_nPage * LINES_ON_SALE + i;
        const BoothEntry* pEntry = booth.GetEntry(nIndex);
        if (pEntry == nullptr)
            break;
        std::string name;
        // Only an entry that is an item and has its item object gets a quality prefix; others show
        // the bare entry name.
        if (pEntry->kind == BOOTHENTRY_ITEM && pEntry->pItem != nullptr)
            name = SettleName(pEntry->pItem->GetQualityText(), booth.GetEntryName(nIndex));
        else
            name = SettleName(nullptr, booth.GetEntryName(nIndex));
        std::string emoney;
        std::string money;
        // A positive price goes to the money column and price2 is then ignored. If neither is
        // positive, both columns stay empty.
        if (pEntry->price > 0)
            money = boothslots::PriceText(pEntry->price);
        else if (pEntry->price2 > 0)
            emoney = boothslots::PriceText(pEntry->price2);
        const int nRow = m_lstLines.AddString(FormatLine(name, emoney, money).c_str());
        m_lstLines.SetItemColor(nRow, booth.GetEntryColor(nIndex));
    }
}

// Serves both the sold view and the closing statement; bKept picks the source, the page size and
// the colours. The list shows one page, but the totals below it cover all records.
void CDlgBoothSettle::FillSold() {
    const CBooth& booth = g_objHero.GetBooth();
    const bool bKept = m_nView == VIEW_CLOSING;
    const int nLines = bKept ? LINES_CLOSING : LINES_SOLD;
    const int nRecords = bKept ? static_cast<int>(m_vecKept.size()) : booth.GetSaleRecordAmount();
    for (int i = 0; i < nLines; ++i) {
        const int nIndex = m_nPage * nLines + i;
        if (nIndex >= nRecords)
            break;
        // The bound check above makes the vector access valid; the booth's own lookup may still
        // return null.
        const BoothSaleRecord* pRec =
            bKept ? &m_vecKept[static_cast<std::size_t>(nIndex)] : booth.GetSaleRecord(nIndex);
        if (pRec == nullptr)
            break;
        // The name field is kept terminated by the booth.
        const std::string name =
            SettleName(pRec->bItem != 0 ? GetQualityText(pRec->idType) : nullptr, pRec->szName);
        const std::string price = boothslots::PriceText(pRec->price);
        const bool bMoney = pRec->bMoney >= 1;
        const int nRow = m_lstLines.AddString(
            FormatLine(name, bMoney ? "" : price, bMoney ? price : "").c_str());
        // The booth's colour lookup works on its live records, which the closing statement no
        // longer has. There an item's colour comes from its type, and other goods keep the
        // default.
        std::uint32_t dwColour = SETTLE_KEPT_COLOUR;
        if (!bKept)
            dwColour = booth.GetSaleRecordColor(nIndex);
        else if (pRec->bItem != 0)
            dwColour = BoothItemColour(pRec->idType, SETTLE_KEPT_COLOUR);
        m_lstLines.SetItemColor(nRow, dwColour);
    }
    std::uint64_t u64Money = 0;
    std::uint64_t u64Emoney = 0;
    if (bKept) {
        // The conditional selects which of the two sums receives the price. The sums have 64 bits
        // so that many 32-bit prices cannot overflow them.
        for (const BoothSaleRecord& rec : m_vecKept)
            (rec.bMoney != 0 ? u64Money : u64Emoney) += rec.price;
    } else {
        u64Money = booth.GetSaleTotal(true);
        u64Emoney = booth.GetSaleTotal(false);
    }
    char sz[256];
    SafeFormat(sz, CHero::DataSetText(TEXT_SETTLE_EMONEY_TOTAL),
               boothslots::PriceText(u64Emoney).c_str());
    m_staEmoneyTotal.SetWindowTextA(sz);
    SafeFormat(sz, CHero::DataSetText(TEXT_SETTLE_MONEY_TOTAL),
               boothslots::PriceText(u64Money).c_str());
    m_staMoneyTotal.SetWindowTextA(sz);
    const std::uint32_t dwOpened = bKept ? m_dwKeptOpenTime : booth.GetOpenTime();
    // Unsigned subtraction stays right when the millisecond tick wraps once: opened at 0xFFFFFFF0
    // and read at 0x10 gives 0x20, so 32 ms.
    const std::uint32_t dwElapsed = timeGetTime() - dwOpened;
    char szTime[16];
    // 5,430,000 ms give 1 hour with 1,830,000 ms left, thus 30 minutes and "01:30". Hours do not
    // roll over at 24.
    std::snprintf(szTime, sizeof szTime, "%02u:%02u",
                  static_cast<unsigned>(dwElapsed / MS_PER_HOUR),
                  static_cast<unsigned>(dwElapsed % MS_PER_HOUR / MS_PER_MINUTE));
    SafeFormat(sz, CHero::DataSetText(TEXT_SETTLE_OPEN_TIME), szTime);
    m_staOpenTime.SetWindowTextA(sz);
}

void CDlgBoothSettle::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    // The fill methods only append rows, so the old ones must go first.
    m_lstLines.ResetContent();
    if (m_nView == VIEW_ON_SALE)
        FillOnSale();
    else
        FillSold();
    const int nPages = GetPageCount();
    // An empty view hides the page text and both buttons. Otherwise each button shows only if
    // there is a page in its direction: on page 2 of 3 (counted from 0), 2 + 1 < 3 fails and Next
    // is hidden.
    if (nPages != 0)
        uibase::WritePageText(m_staPage, m_nPage, nPages);
    m_staPage.ShowWindow(nPages != 0 ? 5 : 0);
    m_btnPrev.ShowWindow(nPages != 0 && m_nPage > 0 ? 5 : 0);
    m_btnNext.ShowWindow(nPages != 0 && m_nPage + 1 < nPages ? 5 : 0);
}

void CDlgBoothSettle::OnSoldView() {
    m_nView = VIEW_SOLD;
    // A page number means nothing in another view, whose rows and page size differ, so each switch
    // starts at the first page.
    m_nPage = 0;
    ShowViewControls();
    Refresh();
}

void CDlgBoothSettle::OnOnSaleView() {
    m_nView = VIEW_ON_SALE;
    m_nPage = 0;
    ShowViewControls();
    Refresh();
}

// The list is refilled only if Step returns true. The page count is taken anew, as the booth's
// records can change between clicks.
void CDlgBoothSettle::OnPrevPage() {
    if (CPagedRows::Step(m_nPage, -1, GetPageCount()))
        Refresh();
}

void CDlgBoothSettle::OnNextPage() {
    if (CPagedRows::Step(m_nPage, 1, GetPageCount()))
        Refresh();
}
