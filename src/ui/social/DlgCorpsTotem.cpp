/*
 * Pages through the hero's registered Phantlings, read from the hero's totem data, and lets single
 * registrations be cancelled. Showing the window goes back to the first page, draws what is
 * already held and then queries the server; the page buttons only move the page and query, and
 * RefreshList draws the rows. Cancelling takes two steps: OnCancelRow keeps the Phantling's id and
 * asks, and CancelRegister later acts on the kept id. The ranking, totem and register buttons hide
 * this window before opening theirs.
 */
#include "ui/social/DlgCorpsTotem.h"

#include "feature/PhantlingTotem.h"
#include "foundation/GlobalFunc.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/PagedRows.h"
#include "ui/social/DlgCorps.h"
#include "ui/social/DlgCorpsContributeRank.h"
#include "ui/social/DlgTotemRegister.h"
#include "ui/social/SocialShared.h"

#include <cstdio>
#include <initializer_list>

namespace {

constexpr std::uint32_t DETAIL_TEXT_TITLE = 200663;
constexpr std::uint32_t DETAIL_TEXT_NAME_HEAD = 200664;
constexpr std::uint32_t DETAIL_TEXT_STAR_HEAD = 200665;
constexpr std::uint32_t DETAIL_TEXT_VALUE_HEAD = 200666;
constexpr std::uint32_t DETAIL_TEXT_CANCEL_ASK = 200732;
// One kind number both opens the question in OnCancelRow and closes it in OnHidden, so the two
// must agree.
constexpr int MSGBOX_DETAIL_CANCEL = 113;
constexpr DWORD kTotemDetailRow = 0xAC4A38;

} // namespace

void CDlgCorpsTotem::DoDataExchange() {
    DDX_Control(CORPSTOTEM_IDC_LIST, m_lstRows);
    BindFrame(m_frame, CORPSTOTEM_IDC_TITLE, CORPSTOTEM_IDC_HELP, CORPSTOTEM_IDC_CLOSE);
    DDX_Control(CORPSTOTEM_IDC_NAME_HEAD, m_staNameHead);
    DDX_Control(CORPSTOTEM_IDC_STAR_HEAD, m_staStarHead);
    DDX_Control(CORPSTOTEM_IDC_VALUE_HEAD, m_staValueHead);
    DDX_Control(CORPSTOTEM_IDC_PAGE, m_staPage);
    DDX_Control(CORPSTOTEM_IDC_PREV, m_btnPrev);
    DDX_Control(CORPSTOTEM_IDC_NEXT, m_btnNext);
    BindEach(m_btnCancel, CANCEL_BUTTONS);
    DDX_Control(CORPSTOTEM_IDC_RANKING, m_btnRanking);
    DDX_Control(CORPSTOTEM_IDC_TOTEMS, m_btnTotems);
    DDX_Control(CORPSTOTEM_IDC_REGISTER, m_btnRegister);
    DDX_Control(CORPSTOTEM_IDC_OK, m_btnOk);
}

void CDlgCorpsTotem::MessageMap() {
    PushMsgMap(WM_COMMAND, CORPSTOTEM_IDC_PREV, [this] { OnPrevPage(); });
    PushMsgMap(WM_COMMAND, CORPSTOTEM_IDC_NEXT, [this] { OnNextPage(); });
    // The index is captured by value, so each button keeps its own row. OnCancelRow counts from 1,
    // hence i + 1.
    for (int i = 0; i < ROWS; ++i)
        PushMsgMap(WM_COMMAND, CANCEL_BUTTONS[i], [this, i] { OnCancelRow(i + 1); });
    PushMsgMap(WM_COMMAND, CORPSTOTEM_IDC_RANKING, [this] { OnRanking(); });
    PushMsgMap(WM_COMMAND, CORPSTOTEM_IDC_TOTEMS, [this] { OnTotems(); });
    PushMsgMap(WM_COMMAND, CORPSTOTEM_IDC_REGISTER, [this] { OnRegister(); });
    MapCloseButton(CORPSTOTEM_IDC_OK);
}

int CDlgCorpsTotem::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    m_lstRows.SetFontColor(0xFFFFFF);
    m_lstRows.SetHighlightColor(0x0000FF);
    AddShown(m_lstRows, m_frame, m_staNameHead, m_staStarHead, m_staValueHead, m_staPage, m_btnPrev,
             m_btnNext, m_btnRanking, m_btnTotems, m_btnRegister, m_btnOk);
    // Hidden until RefreshList knows which rows are filled.
    for (CMyYvButton& btn : m_btnCancel) {
        AddCtrl(&btn, true);
        btn.ShowWindow(0);
    }
    m_frame.Title().SetWindowTextA(CHero::DataSetText(DETAIL_TEXT_TITLE));
    m_staNameHead.SetWindowTextA(CHero::DataSetText(DETAIL_TEXT_NAME_HEAD));
    m_staStarHead.SetWindowTextA(CHero::DataSetText(DETAIL_TEXT_STAR_HEAD));
    m_staValueHead.SetWindowTextA(CHero::DataSetText(DETAIL_TEXT_VALUE_HEAD));
    for (CYvCtrl* pCtrl : std::initializer_list<CYvCtrl*>{&m_staPage, &m_btnPrev, &m_btnNext})
        pCtrl->ShowWindow(0);
    return 1;
}

// The page is reset first because both calls after it read it.
void CDlgCorpsTotem::OnShown() {
    m_nPage = 0;
    RefreshList();
    QueryPage();
}

void CDlgCorpsTotem::OnHidden() {
    // The question is about a row no longer shown.
    if (CDlgMessageBox* pBox = MainMsgBox())
        pBox->CloseKind(MSGBOX_DETAIL_CANCEL);
}

// Rounds up: 20 entries make 2 pages, 25 make 3, and none make 0.
int CDlgCorpsTotem::PageCount() const {
    const int n = g_objHero.GetPhantlingTotem().GetDetailAmount();
    return n / ROWS + (n % ROWS != 0 ? 1 : 0);
}

// The server answers with all the hero's registrations; the page picks its
// ten of them.
void CDlgCorpsTotem::RefreshList() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    const CPhantlingTotem& totem = g_objHero.GetPhantlingTotem();
    const int nPages = PageCount();
    // The list may have shrunk since the page was chosen. On page index 2 with 21 entries, losing
    // one leaves 2 pages and the index drops to 1. With no pages it becomes 0, never -1.
    if (m_nPage >= nPages)
        m_nPage = nPages > 0 ? nPages - 1 : 0;
    m_lstRows.ResetContent();
    char sz[96];
    int nShown = 0;
    // Stops at the first missing entry, so nShown ends as the number of rows filled. Page index 2,
    // row 3 reads entry 23.
    for (; nShown < ROWS; ++nShown) {
        const STotemDetail* pDetail = totem.GetDetail(m_nPage * ROWS + nShown);
        if (pDetail == nullptr)
            break;
        // The columns are made by padding: 15 characters for the name, 5 for the stars. A longer
        // name pushes the rest to the right, and snprintf cuts the line at 95 characters.
        std::snprintf(sz, sizeof sz, "%-15s %-5d %s", pDetail->szName,
                      static_cast<int>(pDetail->dwStars),
                      GroupedSignedNumber(static_cast<int>(pDetail->dwContribution)).c_str());
        m_lstRows.SetItemColor(m_lstRows.AddString(sz), kTotemDetailRow);
    }
    // Keeps the buttons in step with the rows: with 4 rows filled, the first 4 show and the other
    // 6 are hidden.
    for (int i = 0; i < ROWS; ++i)
        m_btnCancel[i].ShowWindow(i < nShown ? 5 : 0);
    socialui::ShowPageCounter(m_staPage, m_btnPrev, m_btnNext, m_nPage, nPages);
}

void CDlgCorpsTotem::QueryPage() {
    g_objHero.QuerySynTotemDetail(m_nPage);
}

// Queries only when Step returns true. The rows are not redrawn here; that is left to RefreshList.
void CDlgCorpsTotem::OnPrevPage() {
    if (CPagedRows::Step(m_nPage, -1, PageCount()))
        QueryPage();
}

void CDlgCorpsTotem::OnNextPage() {
    if (CPagedRows::Step(m_nPage, 1, PageCount()))
        QueryPage();
}

// Turns the row counted from 1 into an entry index: row 3 on page index 1 is 10 + 3 - 1 = 12. An
// entry that is gone asks nothing and leaves the pending id as it was.
void CDlgCorpsTotem::OnCancelRow(int nRow) {
    const STotemDetail* pDetail =
        g_objHero.GetPhantlingTotem().GetDetail(m_nPage * ROWS + nRow - 1);
    if (pDetail == nullptr)
        return;
    // The id is kept rather than the row, since a refresh while the question is open can put
    // another Phantling on that row.
    m_idPending = pDetail->idPhantling;
    ShowMainMsgBox(MSGBOX_DETAIL_CANCEL, CHero::DataSetText(DETAIL_TEXT_CANCEL_ASK));
}

// An id of 0 means nothing is pending. Clearing it after the request makes a repeated call do
// nothing.
void CDlgCorpsTotem::CancelRegister() {
    if (m_idPending == 0)
        return;
    g_objHero.GetPhantlingTotem().CancelRegister(m_idPending);
    m_idPending = 0;
}

// Hiding this window also runs OnHidden, which closes an open cancel question. It hides even if
// SetWindows gave no ranking window.
void CDlgCorpsTotem::OnRanking() {
    ShowDialog(0);
    if (m_pRank != nullptr) {
        m_pRank->ShowDialog(5);
        m_pRank->Refresh();
    }
}

void CDlgCorpsTotem::OnTotems() {
    ShowDialog(0);
    if (m_pCorps != nullptr) {
        m_pCorps->ShowDialog(5);
        m_pCorps->OpenBasePage();
        m_pCorps->OpenTotemListPage();
    }
}

// The register window is shown first and given its mode afterwards.
void CDlgCorpsTotem::OnRegister() {
    ShowDialog(0);
    if (m_pRegister != nullptr) {
        m_pRegister->ShowDialog(5);
        m_pRegister->SetMode(1);
    }
}
