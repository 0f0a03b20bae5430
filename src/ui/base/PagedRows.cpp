/*
 * Ties two page buttons and an optional text to a dialog and keeps the page they act on. Presses
 * go out through the callback as a step; Step and ShowPages then hold the page to the list's end.
 */
#include "ui/base/PagedRows.h"

#include "gui/YvGui.h"
#include "ui/base/PageText.h"
#include "window/WinMsg.h"

void CPagedRows::DoDataExchange(CYvDialog& dlg) {
    dlg.DDX_Control(m_ids.prev, m_btnPrev);
    dlg.DDX_Control(m_ids.next, m_btnNext);
    if (m_ids.pageText != 0)
        dlg.DDX_Control(m_ids.pageText, m_staPage);
}

void CPagedRows::AddTo(CYvDialog& dlg) {
    dlg.AddCtrl(&m_btnPrev, true);
    dlg.AddCtrl(&m_btnNext, true);
    if (m_ids.pageText != 0)
        dlg.AddCtrl(&m_staPage, true);
}

void CPagedRows::MessageMap(CYvDialog& dlg, std::function<void(int nStep)> onStep) {
    dlg.PushMsgMap(WM_COMMAND, m_ids.prev, [onStep] { onStep(-1); });
    dlg.PushMsgMap(WM_COMMAND, m_ids.next, [onStep] { onStep(1); });
}

void CPagedRows::ShowPages(int nPages) {
    // The last page's index: 5 pages give 4, while 1 or 0 pages give 0.
    const int nLast = nPages > 1 ? nPages - 1 : 0;
    if (m_nPage > nLast)
        m_nPage = nLast;
    const bool bPaged = nLast > 0;
    m_btnPrev.ShowWindow(bPaged ? 5 : 0);
    m_btnNext.ShowWindow(bPaged ? 5 : 0);
    if (m_ids.pageText != 0)
        m_staPage.ShowWindow(bPaged ? 5 : 0);
    // Hidden controls keep their old text and enabled state until the list is paged again.
    if (!bPaged)
        return;
    uibase::EnablePageButtons(m_btnPrev, m_btnNext, m_nPage, nLast + 1);
    if (m_ids.pageText != 0)
        uibase::WritePageText(m_staPage, m_nPage, nLast + 1);
}

bool CPagedRows::Step(int& nPage, int nStep, int nPages) {
    if (nStep < 0) {
        if (nPage <= 0)
            return false;
        --nPage;
        return true;
    }
    // With nPages 0 the bound is -1, so page 0 is refused too.
    if (nPage >= nPages - 1)
        return false;
    ++nPage;
    return true;
}
