/*
 * Pages through the hero's cards by name and keeps the page number, the selected row and the
 * card's text and picture in step. Refresh rebuilds the list and ends in ShowDescription; Show
 * then catches a selection that moved without a rebuild and draws the picture. A card's index is
 * always the page times CARDVIEW_ROWS plus the row, so page and row have to change together.
 */
#include "ui/main/DlgCardView.h"

#include "battle/Battle.h"
#include "feature/CardManager.h"
#include "role/Hero.h"
#include "ui/main/CardPicture.h"
#include "ui/main/DlgCardBook.h"
#include "window/WinMsg.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// A battle object that exists but is not active counts as no battle.
bool BattleShown() {
    CBattle* pBattle = PeekDefaultBattle();
    return pBattle != nullptr && pBattle->IsActive();
}

} // namespace

void CDlgCardView::DoDataExchange() {
    DDX_Control(CARDVIEW_IDC_NEXT, m_btnNext);
    DDX_Control(CARDVIEW_IDC_PREV, m_btnPrev);
    DDX_Control(CARDVIEW_IDC_PAGE, m_staPage);
    DDX_Control(CARDVIEW_IDC_LIST, m_lstNames);
    DDX_Control(CARDVIEW_IDC_TEXT, m_staText);
    DDX_Control(CARDVIEW_IDC_CARD, m_imgCard);
    DDX_Control(CARDVIEW_IDC_HELP, m_btnHelp);
    BindFrame(m_frame, 0, 0, CARDVIEW_IDC_CLOSE);
}

void CDlgCardView::MessageMap() {
    PushMsgMap(WM_COMMAND, CARDVIEW_IDC_PREV, [this] { OnPrevPage(); });
    PushMsgMap(WM_COMMAND, CARDVIEW_IDC_NEXT, [this] { OnNextPage(); });
    PushMsgMap(WM_COMMAND, CARDVIEW_IDC_HELP, [] {});
    // The large card leads to the collection's pages of pictures.
    PushMsgMap(WM_COMMAND, CARDVIEW_IDC_CARD, [this] {
        if (m_pBook != nullptr)
            m_pBook->ShowDialog(m_pBook->IsWindowVisible() ? 0 : 5);
    });
}

int CDlgCardView::OnInitDialog() {
    SetUpOnce();
    AddShown(m_btnNext, m_btnPrev, m_staPage, m_lstNames, m_staText, m_imgCard, m_btnHelp, m_frame);
    m_lstNames.SetState(1);
    m_staText.SetMutiLine(1);
    return 1;
}

void CDlgCardView::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    const int nSelected = m_lstNames.GetCurSel();
    m_lstNames.ResetContent();
    const int nTotal = cardpicture::CardTotal();
    // Rounds up to whole pages: 18 cards give 17 / 9 + 1 = 2 pages, 19 give 3. No cards still
    // count as one page, so the counter reads 1/1 and both buttons are disabled.
    const std::uint32_t nPages =
        nTotal <= 0 ? 1u : static_cast<std::uint32_t>((nTotal - 1) / CARDVIEW_ROWS + 1);
    // A page past the end, after a step too far or when the collection shrank, falls back to the
    // first one. This must come before nFirst is computed, or the row count below could turn
    // negative.
    if (m_nPage >= nPages)
        m_nPage = 0;
    char text[32] = {};
    std::snprintf(text, sizeof text, "%u/%u", m_nPage + 1, nPages);
    m_staPage.SetWindowTextA(text);
    m_btnPrev.EnableWindow(m_nPage != 0);
    m_btnNext.EnableWindow(m_nPage + 1 != nPages);
    const int nFirst = static_cast<int>(m_nPage) * CARDVIEW_ROWS;
    // The last page may be short: with 12 cards, page index 1 starts at card 9 and lists min(3, 9)
    // = 3 names.
    const int n = std::min(nTotal - nFirst, CARDVIEW_ROWS);
    const CCardManager* pCards = g_objHero.GetCardManager();
    for (int i = 0; i < n; ++i) {
        const std::string strName =
            cardpicture::Name(pCards != nullptr ? pCards->GetCardRecord(nFirst + i) : nullptr);
        m_lstNames.AddString(strName.c_str());
    }
    // ResetContent dropped the selection, so the row read before it is put back if it still
    // exists. Row 7 on a page of three names becomes row 0; an empty list gets -1.
    m_lstNames.SetCurSel(nSelected >= 0 && nSelected < m_lstNames.GetCount() ? nSelected
                         : m_lstNames.GetCount() > 0                         ? 0
                                                                             : -1);
    ShowDescription();
}

void CDlgCardView::ShowDescription() {
    const int nRow = m_lstNames.GetCurSel();
    // Remembered even when no card is found, so that Show does not look the text up again until
    // the row changes.
    m_nShownRow = nRow;
    const CCardManager* pCards = g_objHero.GetCardManager();
    const CCard* pCard = nRow >= 0 && pCards != nullptr
                             ? pCards->GetCard(static_cast<int>(m_nPage) * CARDVIEW_ROWS + nRow)
                             : nullptr;
    const char* pszText = pCard != nullptr ? pCard->GetText() : nullptr;
    m_staText.SetWindowTextA(pszText != nullptr ? pszText : "");
}

void CDlgCardView::OnPrevPage() {
    if (m_nPage > 0)
        --m_nPage;
    // Set before Refresh, which carries over whatever row it finds selected.
    m_lstNames.SetCurSel(0);
    Refresh();
}

void CDlgCardView::OnNextPage() {
    // There is no upper check here; while the window is shown, Refresh sends a page past the end
    // back to the first.
    ++m_nPage;
    m_lstNames.SetCurSel(0);
    Refresh();
}

int CDlgCardView::Show() {
    CMyYvDialog::Show();
    const int nRow = m_lstNames.GetCurSel();
    // A row chosen with the mouse since the last frame shows its text.
    if (nRow != m_nShownRow)
        ShowDescription();
    if (nRow < 0) {
        m_staText.SetWindowTextA("");
        return 1;
    }
    const CCardManager* pCards = g_objHero.GetCardManager();
    const CRoleRecord* pRecord =
        pCards != nullptr ? pCards->GetCardRecord(nRow + static_cast<int>(m_nPage) * CARDVIEW_ROWS)
                          : nullptr;
    if (pRecord == nullptr)
        return 1;
    RECT rc{};
    m_imgCard.GetWindowRect(rc);
    cardpicture::Draw(*pRecord, rc);
    return 1;
}

void CDlgCardView::OnShown() {
    // Outside a battle the old cards have been seen.
    if (!BattleShown())
        if (CCardManager* pCards = g_objHero.GetCardManager())
            pCards->ClearOld();
    m_nPage = 0;
    Refresh();
}

void CDlgCardView::OnHidden() {
    // Outside a battle the old cards have been seen.
    if (!BattleShown())
        if (CCardManager* pCards = g_objHero.GetCardManager())
            pCards->ClearOld();
}

LRESULT CDlgCardView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND && LOWORD(wParam) == CARDVIEW_IDC_LIST &&
        HIWORD(wParam) == CARDVIEW_SELCHANGE) {
        ShowDescription();
        return 0;
    }
    return CMyYvDialog::WindowProc(msg, wParam, lParam);
}
