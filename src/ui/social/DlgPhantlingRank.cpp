/*
 * Shows one page of a ranking held in the hero's CPhantlingRank, with the queried entry's own
 * record fixed in row 0. The page buttons change m_nPage and send a request. Refresh then redraws
 * from the store and takes the page number from it, so the store has the last word on which page
 * is shown. PageAllowed spaces the requests out, and hiding the window resets the store.
 */
#include "ui/social/DlgPhantlingRank.h"

#include "feature/PhantlingRank.h"
#include "foundation/SafeFormat.h"
#include "network/msg/MsgRanking.h"
#include "role/Hero.h"
#include "time/TimeSource.h"
#include "ui/social/SocialShared.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr std::uint32_t TXT_PHANTLINGRANK_HEADS[] = {180086, 180087, 180080, 180088};
constexpr std::uint32_t TXT_PHANTLINGRANK_TITLE_TAIL = 180090;
constexpr DWORD kPhantlingRankFont = 0xAC4A38;
constexpr DWORD kPhantlingRankHighlight = 255;
constexpr int PHANTLINGRANK_ROW_HEIGHT = 21;
constexpr int PHANTLINGRANK_COLUMN_FORMAT = 1;

} // namespace

void CDlgPhantlingRank::DoDataExchange() {
    DDX_Control(IDC_LIST, m_lstRanks);
    BindFrame(m_frame, IDC_TITLE, 0, IDC_CLOSE);
    // The order must match TXT_PHANTLINGRANK_HEADS, as OnInitDialog pairs control and text by
    // index. The score head is bound apart because Refresh gives it a text that depends on the
    // ranking.
    const unsigned heads[] = {IDC_HEAD_PLACE, IDC_HEAD_NAME, IDC_HEAD_OWNER, IDC_HEAD_STARS};
    BindEach(m_staHeads, heads);
    DDX_Control(IDC_HEAD_SCORE, m_staScoreHead);
    DDX_Control(IDC_PAGE, m_staPage);
    DDX_Control(IDC_NEXT, m_btnNext);
    DDX_Control(IDC_PREV, m_btnPrev);
    DDX_Control(IDC_OK, m_btnOk);
    DDX_Control(IDC_HELP, m_btnHelp);
}

void CDlgPhantlingRank::MessageMap() {
    PushMsgMap(WM_COMMAND, IDC_NEXT, [this] { OnNextPage(); });
    PushMsgMap(WM_COMMAND, IDC_PREV, [this] { OnPrevPage(); });
    MapCloseButton(IDC_OK);
}

int CDlgPhantlingRank::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    m_lstRanks.SetFontColor(kPhantlingRankFont);
    m_lstRanks.SetHighlightColor(kPhantlingRankHighlight);
    for (int i = 0; i < 4; ++i)
        m_staHeads[i].SetWindowTextA(CHero::DataSetText(TXT_PHANTLINGRANK_HEADS[i]));
    AddShown(m_lstRanks, m_frame, m_staScoreHead, m_staPage, m_btnNext, m_btnPrev, m_btnOk,
             m_btnHelp, m_staHeads);
    return 1;
}

void CDlgPhantlingRank::OnShown() {
    Refresh();
}

void CDlgPhantlingRank::OnHidden() {
    // The queried Phantling and its own entry stay for the next query.
    g_objHero.GetPhantlingRank().Reset();
    m_lstRanks.ClearRows();
}

void CDlgPhantlingRank::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    const CPhantlingRank& store = g_objHero.GetPhantlingRank();
    // The server sends the page from its last place up.
    std::vector<SPhantlingRankRecord> records = store.GetRecords();
    std::reverse(records.begin(), records.end());
    const int nCount = static_cast<std::uint16_t>(records.size());
    const SPhantlingRankRecord own = store.GetHeroRecord();
    const std::uint32_t idQueried = store.GetQueried();

    m_lstRanks.ClearRows();
    m_lstRanks.SetColumnCount(COLUMNS);
    // One row more than the records, for the own entry in row 0; a full page takes 11 rows.
    m_lstRanks.AddRows(std::min(nCount + 1, PAGE_ROWS + 1));
    m_lstRanks.SetColumnsFormat(PHANTLINGRANK_COLUMN_FORMAT);
    m_lstRanks.SetItemHeight(PHANTLINGRANK_ROW_HEIGHT);
    const auto FillRow = [this](int row, long long nNumber, const SPhantlingRankRecord& r) {
        m_lstRanks.SetCellText(row, 0, socialui::DecimalText(nNumber).c_str());
        m_lstRanks.SetCellText(row, 1, r.szName);
        m_lstRanks.SetCellText(row, 2, r.szOwner);
        m_lstRanks.SetCellText(row, 3, socialui::DecimalText(static_cast<int>(r.dwValue4)).c_str());
        // The score column shows the low half of the line's 64-bit score.
        m_lstRanks.SetCellText(
            row, 4,
            socialui::DecimalText(static_cast<std::int32_t>(static_cast<std::uint32_t>(r.i64Score)))
                .c_str());
    };
    const auto Colour = [this](int row, DWORD c) {
        for (int col = 0; col < COLUMNS; ++col)
            m_lstRanks.SetCellColor(row, col, c);
    };
    // Places are stored from 0 and shown from 1. A place with all bits set reads as -1 and shows
    // as 0; kept unsigned in nOwnPlace, it is also so large that no row counts as beyond it.
    FillRow(0, static_cast<long long>(static_cast<int>(own.dwPlace)) + 1, own);
    Colour(0, kOwnColour);
    const std::uint32_t nOwnPlace = own.dwPlace;

    const std::uint32_t idTitle = store.GetTitleText();
    const char* pszTitle = idTitle != 0 ? CHero::DataSetText(idTitle) : "";
    m_staScoreHead.SetWindowTextA(pszTitle);
    char szTitle[256];
    SafeFormat(szTitle, "%s%s", pszTitle, CHero::DataSetText(TXT_PHANTLINGRANK_TITLE_TAIL));
    m_frame.Title().SetWindowTextA(szTitle);
    // Must be set before the row loop, whose numbers depend on the page.
    m_nPage = store.GetPage();

    for (int i = 1; i <= std::min(nCount, PAGE_ROWS); ++i) {
        const SPhantlingRankRecord& r = records[static_cast<std::size_t>(i - 1)];
        // The numbers count down along the rows: four records on page index 2 give 24, 23, 22 and
        // 21.
        const int nNumber = nCount + m_nPage * PAGE_ROWS - i + 1;
        const bool bQueried = r.dwValue == idQueried;
        if (bQueried)
            Colour(i, kOwnColour);
        FillRow(i, nNumber, r);
        // nNumber counts from 1 and nOwnPlace from 0, so an own place of 4, shown as 5, colours
        // the rows numbered 5 and up. The queried entry is left out so that it keeps its own
        // colour.
        if (static_cast<std::uint32_t>(nNumber) > nOwnPlace && !bQueried)
            Colour(i, kBelowColour);
    }

    const int nPages = store.GetPageCount();
    const int nShow = nPages != 0 ? 5 : 0;
    if (nPages != 0) {
        char szPage[32];
        // The total is capped at the last page that can be reached: 25 pages read as "1/10" on the
        // first one. With no pages at all the label and both buttons are hidden.
        std::snprintf(szPage, sizeof szPage, "%d/%d", m_nPage + 1, std::min(nPages, LAST_PAGE + 1));
        m_staPage.SetWindowTextA(szPage);
    }
    m_staPage.ShowWindow(nShow);
    m_btnPrev.ShowWindow(nShow);
    m_btnNext.ShowWindow(nShow);
}

// m_bAsked lets the first request through, as m_dwLastAsk holds no real time before it. The
// unsigned difference stays right when the millisecond clock wraps round to 0.
bool CDlgPhantlingRank::PageAllowed() const {
    return !m_bAsked || timeGetTime() - m_dwLastAsk >= PAGE_PAUSE_MS;
}

// Sends the page in m_nPage, so callers set it first. The pause starts here whether or not the
// message could be created.
void CDlgPhantlingRank::AskPage() {
    CMsgRanking msg;
    if (msg.Create(RANKACT_PAGE, g_objHero.GetPhantlingRank().GetRankingId(), m_nPage, 0))
        msg.Send();
    m_dwLastAsk = timeGetTime();
    m_bAsked = true;
}

void CDlgPhantlingRank::OnNextPage() {
    if (!PageAllowed())
        return;
    const int nPages = g_objHero.GetPhantlingRank().GetPageCount();
    // Wraps to the first page after the last: with 3 pages the order is 0, 1, 2, 0. Page index 9
    // also wraps, however many pages the store reports.
    m_nPage = m_nPage + 1 < nPages && m_nPage < LAST_PAGE ? m_nPage + 1 : 0;
    AskPage();
}

void CDlgPhantlingRank::OnPrevPage() {
    if (!PageAllowed())
        return;
    const int nPages = g_objHero.GetPhantlingRank().GetPageCount();
    // Going back from the first page leads to the last reachable one: index 2 of 3 pages, index 9
    // of 25. The outer max turns the -1 of an empty ranking into 0.
    m_nPage = m_nPage != 0 ? m_nPage - 1 : std::max(std::min(nPages, LAST_PAGE + 1) - 1, 0);
    AskPage();
}
