/*
 * Shows the paged ranking of one contribution kind, together with the hero's own amount, the
 * position thresholds and a hint about what the hero may reach. The kind and page held by the
 * window drive everything: Query sends them, and Refresh draws only when the hero's ranking data
 * carries the same pair. A small companion window explains how the kind is earned and is hidden
 * along with the ranking. The remaining buttons hide this window and move to the legion window,
 * the totem register or the hero's details.
 */
#include "ui/social/DlgCorpsContributeRank.h"

#include "feature/SynContribution.h"
#include "feature/SynData.h"
#include "foundation/GlobalFunc.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "ui/base/PagedRows.h"
#include "ui/base/UiBaseShared.h"
#include "ui/social/ContributionMenu.h"
#include "ui/social/DlgCorps.h"
#include "ui/social/DlgCorpsContributeList.h"
#include "ui/social/DlgCorpsTotem.h"
#include "ui/social/DlgTotemRegister.h"
#include "ui/social/SocialShared.h"
#include "ui/social/SynRank.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

namespace {

// What each contribution kind shows: its name, its picture and how it is
// earned; kind 0 is the total of the other four.
struct SContributionKind {
    // Names the kind in the menu and heads the value column of the list.
    std::uint32_t idName;
    const char* pszPicture;
    // Format text for the hero's own amount, which is passed in already grouped into digits.
    std::uint32_t idValueLine;
    // Body text of the companion window, CDlgContribution.
    std::uint32_t idInfo;
};
constexpr SContributionKind kContributionKinds[CDlgCorpsContributeRank::KINDS] = {
    {200647, "Contribute_AllRankWord", 200654, 200784},
    {200648, "Contribute_FinancialRankWord", 200655, 200670},
    {200649, "Contribute_ExploitRankWord", 200656, 200668},
    {200650, "Contribute_PetRankWord", 200657, 200667},
    {200651, "Contribute_EducationRankWord", 200658, 200669},
};
// The rose colours of the menu after the five kinds.
constexpr std::uint32_t kRoseMenuTexts[] = {200500, 200501, 200509};
// Must equal the number of contribution kinds added to the menu before the roses, or OnMenuEntry
// would pick the wrong colour.
constexpr int CONTRIB_MENU_ROSE_FIRST = 5;

constexpr unsigned kRankHeads[3] = {3070, 3071, 3072};
constexpr std::uint32_t RANK_TEXT_HEAD_FIRST = 200471;
constexpr unsigned kRankHidden[5] = {3062, 3065, 3067, 3047, 3056};
constexpr std::uint32_t RANK_TEXT_HERO_NAME = 200652;
constexpr std::uint32_t RANK_TEXT_HERO_RANK = 200653;
constexpr std::uint32_t RANK_TEXT_THRESHOLD_HEAD = 200633;
constexpr std::uint32_t kPositionTexts[4] = {200634, 200635, 200636, 200637};
// Phantling (T13), exploit (T11), education (T12), financial (T10).
constexpr std::uint32_t kThresholdTexts[4] = {200638, 200639, 200640, 200641};
// Threshold slots in the order of the texts above, which is neither slot order nor kind order. The
// two tables must be changed together.
constexpr int kThresholdOf[4] = {13, 11, 12, 10};
// The flag and lowest contribution of each position line.
constexpr int kPositionFlag[4] = {1, 3, 4, 5};
constexpr int kPositionLeast[4] = {6, 7, 8, 9};

constexpr std::uint32_t RANK_TEXT_HINT_HEAD = 200642;
constexpr std::uint32_t RANK_TEXT_HINT_AIDE = 200643;
constexpr std::uint32_t RANK_TEXT_HINT_POSITION = 200644;
constexpr std::uint32_t RANK_TEXT_HINT_KIND = 200645;
// Covers kinds 1 to 4 only, so it is indexed with the kind minus one; the total has no entry.
constexpr std::uint32_t kKindReachTexts[4] = {200780, 200781, 200782, 200783};
// First of four consecutive texts, one for each row of the position table in HintText.
constexpr std::uint32_t RANK_TEXT_TITLE_HINT_FIRST = 200659;

constexpr std::uint32_t CONTRIB_RANK_LEADER = 1000;
constexpr std::uint32_t CONTRIB_RANK_VICE = 990;
// The highest rank that still gets a hint on a single kind; from 850 up there is none.
constexpr std::uint32_t CONTRIB_RANK_KIND_HINT_MAX = 849;
constexpr DWORD kContributionRow = 0xAC4A38;

// The hero's four contributions in the 1106 order (financial, exploit,
// education, Phantling) and the one of a ranking kind.
std::uint32_t HeroContribution(int nSummary) {
    return g_objHero.GetSynData().GetSummaryValue(nSummary);
}
// Adds in 64 bits because four 32-bit amounts can exceed 32 bits: four times 2,000,000,000 is
// 8,000,000,000.
std::uint64_t HeroContributionSum() {
    std::uint64_t u = 0;
    for (int i = 0; i < 4; ++i)
        u += HeroContribution(i);
    return u;
}
// Kinds 1-4 (financial, exploit, Phantling, education) in the summary.
constexpr int kKindSummary[CDlgCorpsContributeRank::KINDS] = {-1, 0, 1, 3, 2};
// Their thresholds: financial T10, exploit T11, Phantling T13, education T12.
constexpr int kKindThreshold[CDlgCorpsContributeRank::KINDS] = {0, 10, 11, 13, 12};

bool ValidKind(int nKind) {
    return nKind >= 0 && nKind < CDlgCorpsContributeRank::KINDS;
}

} // namespace

// ---- How a kind is earned ----

void CDlgContribution::SetKind(int nKind) {
    // The text changes only if the window is already visible, since Refresh does nothing while
    // hidden. Callers therefore show it first.
    m_nKind = nKind;
    Refresh();
}

void CDlgContribution::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    m_body.SetWindowTextA(
        ValidKind(m_nKind) ? CHero::DataSetText(kContributionKinds[m_nKind].idInfo) : "");
}

// ---- The ranking ----

void CDlgCorpsContributeRank::DoDataExchange() {
    DDX_Control(CONTRIBRANK_IDC_LIST, m_lstRows);
    DDX_Control(CONTRIBRANK_IDC_MENU, m_lstMenu);
    DDX_Control(CONTRIBRANK_IDC_MENU_BTN, m_btnMenu);
    DDX_Control(CONTRIBRANK_IDC_KIND_PIC, m_staKindPic);
    BindEach(m_staHead, kRankHeads);
    DDX_Control(CONTRIBRANK_IDC_VALUE_HEAD, m_staValueHead);
    DDX_Control(CONTRIBRANK_IDC_PAGE, m_staPage);
    DDX_Control(CONTRIBRANK_IDC_PREV, m_btnPrev);
    DDX_Control(CONTRIBRANK_IDC_NEXT, m_btnNext);
    DDX_Control(CONTRIBRANK_IDC_NAME, m_staName);
    DDX_Control(CONTRIBRANK_IDC_RANK, m_staRank);
    DDX_Control(CONTRIBRANK_IDC_VALUE, m_staValue);
    DDX_Control(CONTRIBRANK_IDC_HINT, m_staHint);
    BindEach(m_staPosition, POSITION_IDS);
    DDX_Control(CONTRIBRANK_IDC_THRESHOLD_HEAD, m_staThresholdHead);
    BindEach(m_staThreshold, THRESHOLD_IDS);
    DDX_Control(CONTRIBRANK_IDC_HOW, m_btnHow);
    DDX_Control(CONTRIBRANK_IDC_BASE, m_btnBase);
    DDX_Control(CONTRIBRANK_IDC_TOTEMS, m_btnTotems);
    DDX_Control(CONTRIBRANK_IDC_REGISTER, m_btnRegister);
    DDX_Control(CONTRIBRANK_IDC_MINE, m_btnMine);
    // Only the help and close controls go to the frame; the title id is 0.
    BindFrame(m_frame, 0, CONTRIBRANK_IDC_HELP, CONTRIBRANK_IDC_CLOSE);
    BindEach(m_staHidden, kRankHidden);
}

void CDlgCorpsContributeRank::MessageMap() {
    PushMsgMap(WM_COMMAND, CONTRIBRANK_IDC_PREV, [this] { OnPrevPage(); });
    PushMsgMap(WM_COMMAND, CONTRIBRANK_IDC_NEXT, [this] { OnNextPage(); });
    PushMsgMap(WM_COMMAND, CONTRIBRANK_IDC_MENU_BTN, [this] { OnMenuButton(); });
    PushMsgMap(WM_COMMAND, CONTRIBRANK_IDC_HOW, [this] { OnHowToEarn(); });
    PushMsgMap(WM_COMMAND, CONTRIBRANK_IDC_BASE, [this] { OnBase(); });
    PushMsgMap(WM_COMMAND, CONTRIBRANK_IDC_TOTEMS, [this] { OnTotems(); });
    PushMsgMap(WM_COMMAND, CONTRIBRANK_IDC_REGISTER, [this] { OnRegister(); });
    PushMsgMap(WM_COMMAND, CONTRIBRANK_IDC_MINE, [this] { OnMine(); });
}

int CDlgCorpsContributeRank::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    m_lstRows.SetFontColor(0xFFFFFF);
    m_lstRows.SetHighlightColor(0x0000FF);
    m_lstMenu.SetFontColor(0xFFFFFF);
    AddShown(m_lstRows, m_lstMenu, m_btnMenu, m_staKindPic, m_staValueHead, m_staPage, m_btnPrev,
             m_btnNext, m_staName, m_staRank, m_staValue, m_staHint, m_staThresholdHead, m_btnHow,
             m_btnBase, m_btnTotems, m_btnRegister, m_btnMine, m_frame);
    for (int i = 0; i < 3; ++i) {
        AddCtrl(&m_staHead[i], true);
        m_staHead[i].SetWindowTextA(
            CHero::DataSetText(RANK_TEXT_HEAD_FIRST + static_cast<unsigned>(i)));
    }
    AddShown(m_staPosition, m_staThreshold);
    // These controls are registered with the dialog but hidden straight away.
    for (CMyYvStatic& sta : m_staHidden) {
        AddCtrl(&sta, true);
        sta.ShowWindow(0);
    }
    m_staHint.SetMutiLine(1);
    // Entry numbers follow from this order: kinds 0 to 4, then the roses as 5 to 7. OnMenuEntry
    // relies on it.
    for (const SContributionKind& kind : kContributionKinds)
        m_lstMenu.AddString(CHero::DataSetText(kind.idName));
    for (std::uint32_t idText : kRoseMenuTexts)
        m_lstMenu.AddString(CHero::DataSetText(idText));
    contribmenu::Shut(m_lstMenu);
    // The threshold heading stays hidden until FillInformation finds thresholds to show.
    m_staThresholdHead.ShowWindow(0);
    return 1;
}

// The explanation belongs to this window, so it must not stay on screen alone.
void CDlgCorpsContributeRank::OnHidden() {
    if (m_windows.pInfo != nullptr)
        m_windows.pInfo->ShowDialog(0);
}

LRESULT CDlgCorpsContributeRank::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    const LRESULT r = CMyYvDialog::WindowProc(msg, wParam, lParam);
    // An entry chosen acts at once.
    const int nEntry = contribmenu::AfterMessage(m_lstMenu, msg, wParam);
    if (nEntry >= 0)
        OnMenuEntry(nEntry);
    return r;
}

void CDlgCorpsContributeRank::Query() {
    g_objHero.QuerySynContributionRank(m_nKind, m_nPage);
}

// The window is shown first because Refresh returns at once while hidden. Refresh then draws
// whatever matching data is already held, and Query asks for the current state. The legion window
// is hidden last.
void CDlgCorpsContributeRank::OpenKind(int nKind) {
    ShowDialog(5);
    Reset();
    SetKind(nKind);
    Refresh();
    Query();
    if (m_windows.pCorps != nullptr)
        m_windows.pCorps->ShowDialog(0);
}

void CDlgCorpsContributeRank::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    // A hero who has left the legion has no ranking to see, so the window closes itself.
    if (g_objHero.GetSyndicateId() == 0) {
        ShowDialog(0);
        return;
    }
    const CSynContribution& ranks = g_objHero.GetSynContribution();
    // Data for another kind or page, such as a late answer to an earlier request, is ignored and
    // the window keeps what it shows. The ValidKind test also protects the table lookups below and
    // in FillInformation.
    if (static_cast<std::int64_t>(ranks.GetRankKind()) != m_nKind ||
        ranks.GetRankPage() != m_nPage || !ValidKind(m_nKind))
        return;
    FillInformation();
    const SContributionKind& kind = kContributionKinds[m_nKind];
    m_staValueHead.SetWindowTextA(CHero::DataSetText(kind.idName));
    m_staKindPic.SetBackGroundAni(kind.pszPicture);
    m_lstRows.ResetContent();
    char sz[128];
    int nRow = 0;
    for (const SSynContributionRow& row : ranks.GetRankRows()) {
        // The place continues across pages, which count from 0: the first row of page 0 is 1, and
        // the first row of page 1 is ROWS + 1.
        std::snprintf(sz, sizeof sz, "%-2d %-15s %-12s %d", nRow + m_nPage * ROWS + 1, row.szName,
                      GetSynRankTitle(row.nRank).c_str(), static_cast<int>(row.dwValue));
        m_lstRows.SetItemColor(m_lstRows.AddString(sz), kContributionRow);
        ++nRow;
    }
    const int nPages = ranks.GetRankPageCount();
    socialui::ShowPageCounter(m_staPage, m_btnPrev, m_btnNext, m_nPage, nPages);
}

// Expects a valid m_nKind, which Refresh has checked, because the kind indexes several tables
// here.
void CDlgCorpsContributeRank::FillInformation() {
    const CSynContribution& ranks = g_objHero.GetSynContribution();
    m_staName.SetWindowTextA(uibase::Formatted(RANK_TEXT_HERO_NAME, g_objHero.GetName()).c_str());
    m_staRank.SetWindowTextA(
        uibase::Formatted(RANK_TEXT_HERO_RANK,
                          GetSynRankTitle(g_objHero.GetSyndicateRank()).c_str())
            .c_str());
    // The total has to be handled apart: kind 0 has -1 in kKindSummary, which is no summary index.
    const std::uint64_t uValue =
        m_nKind == 0 ? HeroContributionSum() : HeroContribution(kKindSummary[m_nKind]);
    m_staValue.SetWindowTextA(
        uibase::Formatted(kContributionKinds[m_nKind].idValueLine, GroupedNumber(uValue).c_str())
            .c_str());
    m_staHint.SetWindowTextA(HintText().c_str());

    // Lines are packed without gaps, so nLine counts the statics used while i walks the positions.
    // If only the flag for i = 1 is 0, positions 0, 2 and 3 fill statics 0, 1 and 2.
    int nLine = 0;
    for (int i = 0; i < POSITION_LINES; ++i) {
        if (ranks.GetThreshold(kPositionFlag[i]) == 0)
            continue;
        m_staPosition[nLine].SetWindowTextA(
            uibase::Formatted(kPositionTexts[i],
                              GroupedNumber(ranks.GetThreshold(kPositionLeast[i])).c_str())
                .c_str());
        m_staPosition[nLine].ShowWindow(5);
        ++nLine;
    }
    // Hides the statics left over, which may still show a line from an earlier refresh.
    for (; nLine < POSITION_LINES; ++nLine)
        m_staPosition[nLine].ShowWindow(0);

    // Slot 2 switches the whole threshold block. When it is 0 the texts are blanked, so no earlier
    // numbers remain visible.
    if (ranks.GetThreshold(2) == 0) {
        m_staThresholdHead.SetWindowTextA("");
        for (CMyYvStatic& sta : m_staThreshold)
            sta.SetWindowTextA("");
        return;
    }
    m_staThresholdHead.SetWindowTextA(CHero::DataSetText(RANK_TEXT_THRESHOLD_HEAD));
    m_staThresholdHead.ShowWindow(5);
    // Fills the lines in table order: slots 13, 11, 12 and 10.
    for (int i = 0; i < 4; ++i)
        m_staThreshold[i].SetWindowTextA(
            uibase::Formatted(kThresholdTexts[i],
                              GroupedNumber(ranks.GetThreshold(kThresholdOf[i])).c_str())
                .c_str());
}

// Picks at most one hint, and the order of the tests matters: the high ranks get a fixed text,
// then the total is compared with the positions, and last a single kind with its own threshold. An
// empty string means there is nothing to suggest.
std::string CDlgCorpsContributeRank::HintText() const {
    const CSynContribution& ranks = g_objHero.GetSynContribution();
    const std::uint32_t nRank = g_objHero.GetSyndicateRank();
    const std::uint64_t uSum = HeroContributionSum();
    if (nRank == CONTRIB_RANK_LEADER || nRank == CONTRIB_RANK_VICE)
        return CHero::DataSetText(RANK_TEXT_HINT_HEAD);
    if (IsSynAideRank(nRank))
        return CHero::DataSetText(RANK_TEXT_HINT_AIDE);
    // Widens each threshold so that it compares with the 64-bit sum without conversion.
    const auto T = [&ranks](int n) { return static_cast<std::uint64_t>(ranks.GetThreshold(n)); };
    if (m_nKind == 0) {
        std::uint64_t uLeastKind = 0;
        // Finds the lowest threshold above zero among the four kinds; zero means unset and is
        // skipped. With 500, 0, 300 and 800 the value goes 500, stays, becomes 300 and stays 300.
        // It remains 0 when none is set.
        for (int n = 10; n <= 13; ++n)
            if (T(n) != 0 && (uLeastKind == 0 || T(n) < uLeastKind))
                uLeastKind = T(n);
        // The first position the hero's total passes, from the highest.
        const struct {
            // True when the hero ranks below the position, its flag slot is set and the total is
            // strictly above the required amount. The second row compares with uLeastKind, which
            // must itself be set.
            bool bHolds;
            std::uint32_t idText;
        } positions[] = {
            {nRank < 890 && T(1) != 0 && T(6) < uSum, RANK_TEXT_TITLE_HINT_FIRST},
            {nRank < 850 && T(2) != 0 && uLeastKind != 0 && uLeastKind < uSum,
             RANK_TEXT_TITLE_HINT_FIRST + 1},
            {nRank < 690 && T(3) != 0 && T(7) < uSum, RANK_TEXT_TITLE_HINT_FIRST + 2},
            {nRank < 490 && T(5) != 0 && T(9) < uSum, RANK_TEXT_TITLE_HINT_FIRST + 3},
        };
        // The first match wins. A hero of rank 200 who meets only the third and fourth rows gets
        // the third, text 200661.
        for (const auto& position : positions)
            if (position.bHolds) {
                const char* pszPosition = CHero::DataSetText(position.idText);
                return uibase::Formatted(RANK_TEXT_HINT_POSITION, pszPosition, pszPosition);
            }
        return "";
    }
    // From here on the kind is 1 to 4. No hint is given when the kind thresholds are switched off,
    // when the hero has contributed nothing, or when the rank is already 850 or more.
    if (T(2) == 0 || uSum < 1 || nRank > CONTRIB_RANK_KIND_HINT_MAX)
        return "";
    // The amount must exceed the threshold; equal is not enough. For kind 3 this compares summary
    // entry 3 with slot 13, so 1200 against 1000 goes on to text 200782.
    if (HeroContribution(kKindSummary[m_nKind]) <= T(kKindThreshold[m_nKind]))
        return "";
    const char* pszKind = CHero::DataSetText(kKindReachTexts[m_nKind - 1]);
    return uibase::Formatted(RANK_TEXT_HINT_KIND, pszKind, pszKind, pszKind);
}

// A request goes out only when Step reports a move. The old rows stay until the ranking data
// carries the new page, because Refresh compares the page numbers.
void CDlgCorpsContributeRank::OnPrevPage() {
    if (CPagedRows::Step(m_nPage, -1, g_objHero.GetSynContribution().GetRankPageCount()))
        Query();
}

void CDlgCorpsContributeRank::OnNextPage() {
    if (CPagedRows::Step(m_nPage, 1, g_objHero.GetSynContribution().GetRankPageCount()))
        Query();
}

void CDlgCorpsContributeRank::OnMenuButton() {
    contribmenu::Toggle(m_lstMenu);
}

// Entries 0 to 4 switch the kind within this window. Entries 5 to 7 lead to the rose page: entry 6
// gives 6 - 5 = 1, the white roses.
void CDlgCorpsContributeRank::OnMenuEntry(int nEntry) {
    if (ValidKind(nEntry)) {
        m_nKind = nEntry;
        Query();
        m_lstMenu.ShowWindow(0);
        return;
    }
    const int nRose = nEntry - CONTRIB_MENU_ROSE_FIRST;
    if (nRose < 0 || nRose > 2)
        return;
    // This window is hidden by now, whether or not a legion window exists. Without one there is no
    // page to select.
    CDlgCorps* pCorps = LeaveForLegionBase();
    if (pCorps == nullptr)
        return;
    // SetKind only stores the colour, so it is set before the rose page is selected.
    if (m_windows.pRoses != nullptr)
        m_windows.pRoses->SetKind(nRose);
    pCorps->SelectContributeListPage();
}

void CDlgCorpsContributeRank::OnHowToEarn() {
    CDlgContribution* pInfo = m_windows.pInfo;
    if (pInfo == nullptr)
        return;
    // Shown before SetKind, whose refresh would otherwise be skipped and leave the previous kind's
    // text.
    pInfo->ShowDialog(5);
    pInfo->SetKind(m_nKind);
    RECT rcMe{};
    RECT rcInfo{};
    GetWindowRect(rcMe);
    pInfo->GetWindowRect(rcInfo);
    const int nWidth = rcInfo.right - rcInfo.left;
    // Places the explanation against the left edge with the tops aligned and its size unchanged.
    // With this window at x = 400 and an explanation 150 wide, it goes to x = 250.
    pInfo->MoveWindow(rcMe.left - nWidth, rcMe.top, nWidth, rcInfo.bottom - rcInfo.top, true);
}

// The common way back: this window is hidden, then the legion window is shown and put on its base
// page. The result may be null, so callers test it before selecting a further page.
CDlgCorps* CDlgCorpsContributeRank::LeaveForLegionBase() {
    ShowDialog(0);
    if (m_windows.pCorps != nullptr) {
        m_windows.pCorps->ShowDialog(5);
        m_windows.pCorps->OpenBasePage();
    }
    return m_windows.pCorps;
}

void CDlgCorpsContributeRank::OnBase() {
    LeaveForLegionBase();
}

void CDlgCorpsContributeRank::OnTotems() {
    // The totem page is selected after the base page, so it is the one left open.
    if (CDlgCorps* pCorps = LeaveForLegionBase())
        pCorps->OpenTotemListPage();
}

// Goes straight to the register without reopening the legion window. The register is shown first
// and then put in mode 1.
void CDlgCorpsContributeRank::OnRegister() {
    ShowDialog(0);
    if (m_windows.pRegister != nullptr) {
        m_windows.pRegister->ShowDialog(5);
        m_windows.pRegister->SetMode(1);
    }
}

// Hides the ranking even when no detail window was set.
void CDlgCorpsContributeRank::OnMine() {
    ShowDialog(0);
    if (m_windows.pDetail != nullptr)
        m_windows.pDetail->ShowDialog(5);
}
