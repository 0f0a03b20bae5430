#pragma once
// Rows shown a page at a time, with the previous and next buttons and the
// "page/pages" text that go with them, and the row chosen among all pages.
// A window owns one per list and binds it; the rows' own controls, what
// they show and what a press on them does stay the window's.
//
// One page rule for every such list: the page is kept 0-based and shown
// 1-based; with one page or none the page controls are hidden, otherwise
// previous is usable off the first page and next off the last.
#include "ui/base/MyYvControls.h"

#include <functional>

class CYvDialog;

class CPagedRows {
public:
    // The page controls' ids; a list without a page text passes 0.
    struct SIds {
        unsigned prev = 0;
        unsigned next = 0;
        unsigned pageText = 0;
    };

    CPagedRows(int nRowsPerPage, const SIds& ids) : m_nRowsPerPage(nRowsPerPage), m_ids(ids) {}

    // The pages that nRows rows fill; an empty list still has its one page.
    static int PagesOf(int nRows, int nRowsPerPage) {
        return (nRows > 1 ? nRows - 1 : 0) / nRowsPerPage + 1;
    }
    int PagesOf(int nRows) const { return PagesOf(nRows, m_nRowsPerPage); }

    // The dialog's three steps: binding, adding, and the buttons' presses,
    // which report the step (-1 previous, +1 next).
    void DoDataExchange(CYvDialog& dlg);
    void AddTo(CYvDialog& dlg);
    void MessageMap(CYvDialog& dlg, std::function<void(int nStep)> onStep);

    int GetRowsPerPage() const { return m_nRowsPerPage; }
    int GetPage() const { return m_nPage; }
    // Any page: the window that asks for a page past the end decides where
    // that leads when it shows the pages.
    void SetPage(int nPage) { m_nPage = nPage; }
    bool IsPageWithin(int nPages) const { return m_nPage >= 0 && m_nPage < nPages; }
    // The list index of a row of the page.
    int IndexOf(int nRow) const { return m_nPage * m_nRowsPerPage + nRow; }

    // A page past the last becomes the last; then the page controls show
    // where the list stands.
    void ShowPages(int nPages);
    // The page before or after, within the pages; false at either end.
    bool Step(int nStep, int nPages) { return Step(m_nPage, nStep, nPages); }
    // The same rule for a list that keeps its own 0-based page: back (-1)
    // not before the first, on (+1) not past the last of nPages; false, the
    // page kept, where there is no page to go to.
    static bool Step(int& nPage, int nStep, int nPages);

    // The chosen row as a list index, -1 for none.
    int GetSelection() const { return m_nSelection; }
    void SetSelection(int nIndex) { m_nSelection = nIndex; }
    // Chooses a row of this page; its list index.
    int Select(int nRow) { return m_nSelection = IndexOf(nRow); }
    void ClearSelection() { m_nSelection = -1; }
    bool IsSelectedRow(int nRow) const {
        return m_nSelection >= 0 && IndexOf(nRow) == m_nSelection;
    }

    CMyYvButton& Prev() { return m_btnPrev; }
    CMyYvButton& Next() { return m_btnNext; }
    CMyYvStatic& PageText() { return m_staPage; }

private:
    const int m_nRowsPerPage;
    const SIds m_ids;
    int m_nPage = 0;
    int m_nSelection = -1;
    CMyYvButton m_btnPrev;
    CMyYvButton m_btnNext;
    CMyYvStatic m_staPage;
};
