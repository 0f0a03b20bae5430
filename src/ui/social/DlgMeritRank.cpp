/*
 * Runs a paged ranking whose rows come from the CNobility data of the hero. Showing the window or
 * turning a page only sends a query for m_nPage; the rows are drawn when RefreshList is called.
 * Donations go through the nobilityui helpers and, once made, query the page again. m_nPage and
 * m_nKey are shared by these paths and return to zero on hiding, so each opening starts at the
 * first page.
 */
#include "ui/social/DlgMeritRank.h"

#include "feature/Nobility.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "ui/base/PagedRows.h"
#include "ui/social/DlgNobleDonate.h"
#include "ui/social/SocialShared.h"

#include <cstdio>
#include <iterator>
#include <limits>

namespace {

constexpr int kMeritColumnWidths[] = {40, 60, 120, 100};
constexpr int kMeritRowHeight = 21;
constexpr DWORD kMeritListFont = 0xAC4A38;
constexpr char kMeritControlAni[] = "ani/Control.Ani";
constexpr char kMeritBackSmall[] = "TitleContri_ExploitTaxisSmallBG";
constexpr char kMeritBackLarge[] = "TitleContri_ExploitTaxisBG";

// Decides the whole layout in OnShown: at or above the level the donation controls appear, below
// it they are hidden.
bool MeritHeroDonates() {
    return g_objHero.GetLevel() >= nobilityui::DONATE_LEVEL;
}

} // namespace

void CDlgMeritRank::DoDataExchange() {
    BindFrame(m_frame, IDC_TITLE, IDC_HELP, IDC_CLOSE);
    DDX_Control(IDC_PLACE, m_staPlace);
    DDX_Control(IDC_RANK, m_imgRank);
    DDX_Control(IDC_NAME, m_staName);
    DDX_Control(IDC_MERIT, m_staMerit);
    DDX_Control(IDC_LIST, m_lstRanks);
    DDX_Control(IDC_PAGE, m_staPage);
    DDX_Control(IDC_PREV, m_btnPrev);
    DDX_Control(IDC_NEXT, m_btnNext);
    DDX_Control(IDC_AMOUNT, m_edtAmount);
    DDX_Control(IDC_DONATE, m_btnDonate);
    DDX_Control(IDC_CLAIM, m_btnClaim);
    // Buttons and ids are paired by index, and MessageMap hands the same index to OnRank, so the
    // order of kRankButtonIds decides which rank a click asks for.
    BindEach(m_btnRanks, kRankButtonIds);
    DDX_Control(IDC_HINT, m_staHint);
    DDX_Control(IDC_CLOSE_SMALL, m_btnCloseSmall);
    DDX_Control(IDC_CLOSE_LARGE, m_btnCloseLarge);
}

void CDlgMeritRank::MessageMap() {
    PushMsgMap(WM_COMMAND, IDC_DONATE, [this] { OnDonate(); });
    PushMsgMap(WM_COMMAND, IDC_CLAIM, [this] { OnClaim(); });
    PushMsgMap(WM_COMMAND, IDC_PREV, [this] { OnPrevPage(); });
    PushMsgMap(WM_COMMAND, IDC_NEXT, [this] { OnNextPage(); });
    for (unsigned id : {IDC_CLOSE_SMALL, IDC_CLOSE_LARGE})
        MapCloseButton(id);
    // The index is captured by value because the handler runs long after this loop has ended.
    for (std::size_t i = 0; i < m_btnRanks.size(); ++i)
        PushMsgMap(WM_COMMAND, kRankButtonIds[i], [this, i] { OnRank(static_cast<int>(i)); });
}

int CDlgMeritRank::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_frame, m_staPlace, m_imgRank, m_staName, m_staMerit, m_lstRanks, m_staPage,
             m_btnPrev, m_btnNext, m_edtAmount, m_btnDonate, m_btnClaim, m_staHint, m_btnCloseSmall,
             m_btnCloseLarge, m_btnRanks);
    nobilityui::SetUpDonation(m_edtAmount, m_staHint);
    m_lstRanks.SetFontColor(kMeritListFont);
    m_lstRanks.SetColumnCount(static_cast<int>(std::size(kMeritColumnWidths)));
    for (int i = 0; i < static_cast<int>(std::size(kMeritColumnWidths)); ++i)
        m_lstRanks.SetColumnWidth(i, kMeritColumnWidths[i]);
    m_lstRanks.SetItemHeight(kMeritRowHeight);
    // The paging controls start hidden, after AddShown has taken them in; ShowPageCounter in
    // RefreshList handles them once a page count is at hand.
    m_staPage.ShowWindow(0);
    m_btnPrev.ShowWindow(0);
    m_btnNext.ShowWindow(0);
    return 1;
}

// The level is read again at every showing, so a hero who has levelled up since gets the larger
// layout without the dialog being rebuilt.
void CDlgMeritRank::OnShown() {
    QueryCurrentPage();
    // Below the donation level the window is the list alone, shorter.
    const bool bDonates = MeritHeroDonates();
    RECT rc{};
    GetWindowRect(rc);
    // Only the height changes; position and width are taken from the current rectangle, so the
    // window stays where it was.
    MoveWindow(rc.left, rc.top, rc.right - rc.left, bDonates ? HEIGHT_LARGE : HEIGHT_SMALL);
    SetBackGroundAni(bDonates ? kMeritBackLarge : kMeritBackSmall);
    // Each background has its own close button, and just one of the two is visible at a time.
    m_btnCloseSmall.ShowWindow(bDonates ? 0 : 5);
    m_btnCloseLarge.ShowWindow(bDonates ? 5 : 0);
    const int nShow = bDonates ? 5 : 0;
    for (CYvBaseWindow* p :
         {static_cast<CYvBaseWindow*>(&m_edtAmount), static_cast<CYvBaseWindow*>(&m_btnDonate),
          static_cast<CYvBaseWindow*>(&m_btnClaim), static_cast<CYvBaseWindow*>(&m_staHint)})
        p->ShowWindow(nShow);
    for (CMyYvButton& b : m_btnRanks)
        b.ShowWindow(nShow);
    nobilityui::UpdateRankButtons(m_btnRanks, m_nKey, true);
    m_btnDonate.EnableWindow(bDonates);
    m_staHint.SetWindowTextA("");
    if (bDonates)
        m_edtAmount.SetFocus();
}

void CDlgMeritRank::OnHidden() {
    m_nPage = 0;
    m_nKey = 0;
    m_staHint.SetWindowTextA("");
    m_edtAmount.SetWindowTextA("");
}

int CDlgMeritRank::Show() {
    nobilityui::CheckRankButtons(m_btnRanks, m_nKey);
    return CMyYvDialog::Show();
}

// The total at index 0 is already a number of pages, not of records, so it isn't divided by ROWS.
int CDlgMeritRank::PageCount() const {
    return static_cast<int>(g_objHero.GetNobility().GetListTotal(0));
}

void CDlgMeritRank::QueryCurrentPage() {
    g_objHero.GetNobility().QueryPage(m_nPage);
}

// The base class sees every answer first. A donation is sent only for the donation question
// answered with OK, and the page is then asked for again because the new amount can change the
// order.
void CDlgMeritRank::OnMsgBoxAnswer(int nKind, bool bOk, int nParam) {
    CMyYvDialog::OnMsgBoxAnswer(nKind, bOk, nParam);
    if (nKind != nobilityui::MSGBOX_DONATE || !bOk)
        return;
    g_objHero.GetNobility().DonateConfirmed(g_objHero.GetID());
    QueryCurrentPage();
}

void CDlgMeritRank::RefreshHint() {
    // Counted before the visibility test, so GetHintRefreshes also includes calls made while the
    // window is hidden.
    ++m_nHintRefreshes;
    if (!IsWindowVisible())
        return;
    nobilityui::RefreshRankHint(m_btnRanks, m_nKey, m_staHint);
}

void CDlgMeritRank::RefreshList() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    const CNobility& nobility = g_objHero.GetNobility();
    nobilityui::UpdateRankButtons(m_btnRanks, m_nKey, false);
    const SNobilityInfo& hero = nobility.GetHeroInfo();
    // A hero without a rank gets an empty line, picture included, so that nothing from an earlier
    // refresh stays behind.
    if (hero.nRank == 0) {
        m_staPlace.SetWindowTextA("");
        m_staName.SetWindowTextA("");
        m_staMerit.SetWindowTextA("");
        m_imgRank.ClearPicture();
    } else {
        char sz[32];
        // The place is held from zero: a dwValue of 0 is shown as "1".
        std::snprintf(sz, sizeof sz, "%u", hero.dwValue + 1);
        m_staPlace.SetWindowTextA(sz);
        m_imgRank.SetPicture(CNobility::GetRankPicture(hero.nRank, g_objHero.GetSex()), 0, false);
        m_staName.SetWindowTextA(g_objHero.GetName());
        m_staMerit.SetWindowTextA(nobilityui::AmountText(hero.u64Donation).c_str());
    }
    m_lstRanks.ClearRows();
    const auto& records = nobility.GetRankRecords();
    // Takes the smaller of the two counts, so a short last page gets fewer rows and a longer
    // record list never goes past ROWS.
    const int nRows = std::min(static_cast<int>(records.size()), ROWS);
    m_lstRanks.AddRows(nRows);
    for (int row = 0; row < nRows; ++row) {
        const SNobilityRankRecord& r = records[static_cast<std::size_t>(row)];
        char sz[16];
        // Places run on across pages: on page 2 (the third), row 3 shows 2 * 10 + 3 + 1 = 24.
        std::snprintf(sz, sizeof sz, "%d", m_nPage * ROWS + row + 1);
        m_lstRanks.SetCellText(row, 0, sz);
        // A record carries a look rather than a sex, so the sex for the rank picture is derived
        // from it. Here dwValue is the rank, whereas in the hero's own info it is the place.
        const int nSex = CNobility::SexOfLook(static_cast<std::uint32_t>(r.nLook));
        m_lstRanks.SetCellPicture(
            row, 1, CNobility::GetRankPicture(static_cast<int>(r.dwValue), nSex), kMeritControlAni);
        m_lstRanks.SetCellText(row, 2, r.szName);
        m_lstRanks.SetCellText(row, 3, nobilityui::AmountText(r.u64Merit).c_str());
        for (int col = 0; col < 4; ++col)
            m_lstRanks.SetCellColor(row, col, kCellColour);
    }
    socialui::ShowPageCounter(m_staPage, m_btnPrev, m_btnNext, m_nPage, PageCount());
}

// Only a direct donation asks for the page here; one that goes through the question box does so in
// OnMsgBoxAnswer.
void CDlgMeritRank::OnDonate() {
    if (nobilityui::Donate(m_edtAmount, true) == nobilityui::DonateStep::Direct)
        QueryCurrentPage();
}

void CDlgMeritRank::OnClaim() {
    g_objHero.GetNobility().ClaimReward();
}

void CDlgMeritRank::OnRank(int nIndex) {
    nobilityui::AskRank(nIndex, m_nKey, m_staHint);
}

// The page is asked for only when Step reports a move, so clicks at either end send nothing.
void CDlgMeritRank::OnPrevPage() {
    if (CPagedRows::Step(m_nPage, -1, PageCount()))
        QueryCurrentPage();
}

void CDlgMeritRank::OnNextPage() {
    if (CPagedRows::Step(m_nPage, 1, PageCount()))
        QueryCurrentPage();
}
