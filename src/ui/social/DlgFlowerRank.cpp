/*
 * Runs a paged flower window whose five modes are four rankings and a list of givers. OnMode and
 * the page buttons set m_nMode and m_nPage and then call AskPage, which queries a ranking or, for
 * the givers, redraws at once. Refresh does the drawing: it reads the hero's CFlowerRank, ignores
 * data of another ranking and fills the counts, rows, page text and hint. Mode and page must be
 * set before AskPage, since both the query and the drawing depend on them.
 */
#include "ui/social/DlgFlowerRank.h"

#include "feature/FlowerRank.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "window/WinMsg.h"

#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

constexpr std::uint32_t TXT_FLOWERRANK_ROW = 190001;   // place, name, value A, value B
constexpr std::uint32_t TXT_FLOWERRANK_GIVER = 190000; // name and the four counts
// The count lines: today's and all of red roses, white roses, perfume
// lilies and tulips.
constexpr std::uint32_t TXT_FLOWERRANK_COUNTS[8] = {201301, 201302, 201303, 201304,
                                                    200810, 200811, 200812, 200813};
// The hint of a ranking that does not hold the hero, by mode 1-4.
constexpr std::uint32_t TXT_FLOWERRANK_HINTS[4] = {201313, 201314, 200814, 200815};
// Indexed by mode minus 1, as are the count titles and hints, so the order must follow the modes:
// MODE_LILY, 3, takes entry 2. The givers' mode 5 has no entry, which is why IsRankingMode is
// tested before each lookup.
constexpr const char* kFlowerRankBacks[4] = {"flower_RRoseListBG", "flower_WRoseListBG",
                                             "flower_PerfumeLilyListBG", "flower_TulipListBG"};
constexpr const char* kFlowerRankCountTitles[4] = {
    "Flower_AmountOfRedRoseTitle", "Flower_AmountOfWhiteRoseTitle",
    "Flower_AmountOfPerfumeLilyTitle", "Flower_AmountOfTulipTitle"};
constexpr DWORD kFlowerRankHighlight = 0xFF;
constexpr int FLOWERRANK_RANKINGS = 4;

bool IsRankingMode(int nMode) {
    return nMode >= CDlgFlowerRank::MODE_RED && nMode <= CDlgFlowerRank::MODE_TULIP;
}

} // namespace

void CDlgFlowerRank::DoDataExchange() {
    BindFrame(m_frame, IDC_TITLE, IDC_HELP, IDC_CLOSE);
    // The ids are named one by one because their numbers do not follow this order: 4002 is today's
    // tulips, 4003 all lilies. The order must match TXT_FLOWERRANK_COUNTS, as Refresh pairs the
    // two by index.
    BindEach(m_staCounts, {IDC_RED_TODAY, IDC_RED_ALL, IDC_WHITE_TODAY, IDC_WHITE_ALL,
                           IDC_LILY_TODAY, IDC_LILY_ALL, IDC_TULIP_TODAY, IDC_TULIP_ALL});
    BindEach(m_btnModes, MODE_IDS);
    BindEach(m_staRankHeads, {IDC_HEAD_PLACE, IDC_HEAD_NAME, IDC_HEAD_LEVEL, IDC_HEAD_COUNT});
    BindEach(m_staGiverHeads, {IDC_HEAD_GIVER, IDC_HEAD_GIVER_RED, IDC_HEAD_GIVER_WHITE,
                               IDC_HEAD_GIVER_LILY, IDC_HEAD_GIVER_TULIP});
    DDX_Control(IDC_LIST, m_lstRows);
    DDX_Control(IDC_PREV, m_btnPrev);
    DDX_Control(IDC_NEXT, m_btnNext);
    DDX_Control(IDC_PAGE, m_staPage);
    DDX_Control(IDC_HINT, m_staHint);
    DDX_Control(IDC_OK, m_btnOk);
}

void CDlgFlowerRank::MessageMap() {
    // Each handler captures its own mode by value: index 0 gives mode 1, and index 4, the givers,
    // mode 5. Reordering MODE_IDS would change what the buttons select.
    for (int i = 0; i < static_cast<int>(std::size(MODE_IDS)); ++i)
        PushMsgMap(WM_COMMAND, MODE_IDS[i], [this, nMode = i + 1] { OnMode(nMode); });
    PushMsgMap(WM_COMMAND, IDC_PREV, [this] { OnPrevPage(); });
    PushMsgMap(WM_COMMAND, IDC_NEXT, [this] { OnNextPage(); });
    MapCloseButton(IDC_OK);
}

int CDlgFlowerRank::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    m_lstRows.SetFontColor(kRowColour);
    m_lstRows.SetHighlightColor(kFlowerRankHighlight);
    AddShown(m_frame, m_lstRows, m_btnPrev, m_btnNext, m_staPage, m_staHint, m_btnOk, m_staCounts,
             m_btnModes, m_staRankHeads, m_staGiverHeads);
    return 1;
}

void CDlgFlowerRank::OnShown() {
    OnMode(MODE_RED);
}

void CDlgFlowerRank::OnHidden() {
    m_nPage = 0;
    m_nMode = MODE_RED;
    g_objHero.GetFlowerRank().ClearList();
    for (CMyYvStatic& s : m_staCounts)
        s.SetWindowTextA("");
    m_staPage.SetWindowTextA("");
    m_staHint.SetWindowTextA("");
    m_lstRows.ResetContent();
}

void CDlgFlowerRank::ShowColumnTitles() {
    const bool bRanking = IsRankingMode(m_nMode);
    for (CMyYvStatic& s : m_staRankHeads)
        s.ShowWindow(bRanking ? 5 : 0);
    for (CMyYvStatic& s : m_staGiverHeads)
        s.ShowWindow(bRanking ? 0 : 5);
    // Among the ranking headings the fourth alone depends on the flower, so it gets a new picture
    // with the mode.
    if (bRanking)
        m_staRankHeads[3].SetBackGroundAni(kFlowerRankCountTitles[m_nMode - 1]);
}

// The state getters 0 to 3 stand for modes 1 to 4. Just the value 1 counts as ranked, and the
// givers' mode gives false.
bool CDlgFlowerRank::HeroRanked() const {
    const CFlowerRank& rank = g_objHero.GetFlowerRank();
    switch (m_nMode) {
    case MODE_RED:
        return rank.GetState0() == 1;
    case MODE_WHITE:
        return rank.GetState1() == 1;
    case MODE_LILY:
        return rank.GetState2() == 1;
    case MODE_TULIP:
        return rank.GetState3() == 1;
    default:
        return false;
    }
}

int CDlgFlowerRank::PageCount() const {
    const CFlowerRank& rank = g_objHero.GetFlowerRank();
    if (IsRankingMode(m_nMode))
        return static_cast<int>(rank.GetPageInfo(0));
    const int nGivers = rank.GetReceiverAmount();
    // Rounds up: 23 givers make 2 full pages and 1 more, 20 make exactly 2, and none make 0.
    return nGivers / PAGE_ROWS + (nGivers % PAGE_ROWS != 0 ? 1 : 0);
}

void CDlgFlowerRank::AskPage() {
    CFlowerRank& rank = g_objHero.GetFlowerRank();
    switch (m_nMode) {
    case MODE_RED:
        rank.QueryRank0(m_nPage);
        break;
    case MODE_WHITE:
        rank.QueryRank1(m_nPage);
        break;
    case MODE_LILY:
        rank.QueryRank2(m_nPage);
        break;
    case MODE_TULIP:
        rank.QueryRank3(m_nPage);
        break;
    default:
        // The givers need no page query, since their rows are read from the CFlowerRank data at
        // hand.
        Refresh();
        break;
    }
}

void CDlgFlowerRank::OnMode(int nMode) {
    if (nMode < MODE_RED || nMode > MODE_GIVERS)
        return;
    CFlowerRank& rank = g_objHero.GetFlowerRank();
    int nPage = 0;
    if (nMode == MODE_RED) {
        // The page that holds the hero's own place (a place still asked or
        // none gives the first page).
        nPage = rank.GetPlace(0) / PAGE_ROWS;
        // Place 23 gives page 2. Integer division truncates towards zero, so -1 still gives page
        // 0, while -10 or less returns here with mode, page and rows unchanged.
        if (nPage < 0)
            return;
    }
    // The rows are numbered from the page asked, so the page is the one
    // the request names.
    m_nPage = nPage;
    // Must precede the calls below, because ShowColumnTitles and AskPage choose by m_nMode.
    m_nMode = nMode;
    ShowColumnTitles();
    m_staHint.SetWindowTextA("");
    // The old rows go at once, so they do not stand under the new headings until the answer comes.
    m_lstRows.ResetContent();
    rank.ClearList();
    if (nMode == MODE_TULIP)
        rank.QueryAll();
    AskPage();
    // The givers' mode keeps the background of the mode before it.
    if (IsRankingMode(nMode))
        SetBackGroundAni(kFlowerRankBacks[nMode - 1]);
}

void CDlgFlowerRank::OnPrevPage() {
    const int nPages = PageCount();
    if (nPages <= 0)
        return;
    // Wraps at the start: with 3 pages, page 0 goes to page 2.
    m_nPage = m_nPage > 0 ? m_nPage - 1 : nPages - 1;
    AskPage();
}

void CDlgFlowerRank::OnNextPage() {
    const int nPages = PageCount();
    if (nPages <= 0)
        return;
    // Wraps at the end: with 3 pages, page 2 goes to page 0.
    m_nPage = m_nPage + 1 < nPages ? m_nPage + 1 : 0;
    AskPage();
}

void CDlgFlowerRank::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    CFlowerRank& rank = g_objHero.GetFlowerRank();
    if (rank.GetState() == 0xFF)
        return;
    ShowColumnTitles();
    const bool bRanking = IsRankingMode(m_nMode);
    // An answer for a ranking the user has left is dropped here; otherwise red-rose records could
    // appear under the tulip headings.
    if (bRanking && rank.GetCurrentRanking() != m_nMode)
        return;

    char szLine[256];
    for (int i = 0; i < 8; ++i) {
        // Two lines belong to each flower: i = 4 is today's count of kind 2 and i = 5 its sum.
        const int nKind = i / 2;
        const int nCount =
            i % 2 == 0 ? g_objHero.GetFlowerCount(nKind) : g_objHero.GetFlowerSum(nKind);
        SafeFormat(szLine, CHero::DataSetText(TXT_FLOWERRANK_COUNTS[i]),
                   static_cast<unsigned>(nCount));
        m_staCounts[i].SetWindowTextA(szLine);
    }

    m_lstRows.ResetContent();
    const bool bRanked = HeroRanked();
    if (bRanking) {
        if (!bRanked)
            rank.ClearList();
        const char* pszHero = g_objHero.GetName();
        const auto& records = rank.GetRecords();
        // Both bounds are needed: a last page may hold fewer than ten records, and a longer list
        // must not overrun the page.
        for (int row = 0; row < PAGE_ROWS && row < static_cast<int>(records.size()); ++row) {
            const SFlowerRankRecord& r = records[static_cast<std::size_t>(row)];
            // The place is computed, not read from the record: page 2, row 0 shows 21.
            SafeFormat(szLine, CHero::DataSetText(TXT_FLOWERRANK_ROW),
                       m_nPage * PAGE_ROWS + row + 1, r.szName, r.dwValue, r.dwAmount);
            const int nAt = m_lstRows.AddString(szLine);
            // The hero's row is found by an exact match of names; with a null hero name no row is
            // highlighted.
            const bool bHero = pszHero != nullptr && std::strcmp(pszHero, r.szName) == 0;
            m_lstRows.SetItemColor(nAt, bHero ? kHeroRowColour : kRowColour);
        }
    } else {
        for (int row = 0; row < PAGE_ROWS; ++row) {
            // Givers are indexed across all pages: page 1, row 3 is entry 13. A null entry ends
            // the list, so the last page can be short.
            const SFlowerReceiver* p = rank.GetReceiver(m_nPage * PAGE_ROWS + row);
            if (p == nullptr)
                break;
            SafeFormat(szLine, CHero::DataSetText(TXT_FLOWERRANK_GIVER), p->szName,
                       static_cast<unsigned>(p->nCount[0]), static_cast<unsigned>(p->nCount[1]),
                       static_cast<unsigned>(p->nCount[2]), static_cast<unsigned>(p->nCount[3]));
            m_lstRows.SetItemColor(m_lstRows.AddString(szLine), kRowColour);
        }
    }

    const int nPages = PageCount();
    if (nPages > 0) {
        char szPage[32];
        // Pages count from 0 in the code and from 1 on screen, so page 0 of 3 reads 1/3.
        std::snprintf(szPage, sizeof szPage, "%d/%d", m_nPage + 1, nPages);
        m_staPage.SetWindowTextA(szPage);
    }
    m_staPage.ShowWindow(nPages > 0 ? 5 : 0);

    if (bRanking) {
        m_staHint.SetWindowTextA(bRanked ? ""
                                         : CHero::DataSetText(TXT_FLOWERRANK_HINTS[m_nMode - 1]));
        m_staHint.ShowWindow(bRanked ? 0 : 5);
    } else {
        m_staHint.SetWindowTextA("");
        m_staHint.ShowWindow(0);
    }
    // Protects the hint lookup by m_nMode - 1: each of the four rankings needs its own text.
    static_assert(std::size(TXT_FLOWERRANK_HINTS) == FLOWERRANK_RANKINGS);
}
