#pragma once
// The title window (dialog 317): the titles the hero has earned, six rows to
// a page, with the property title (the one the hero's nine property values
// make) as the first row of the first page when the hero has one. The
// player wears the chosen title or hides the worn one; the hero sheet opens
// and closes it and runs its minute count-down while it is shown.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvLists.h"
#include "ui/base/PressList.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>

enum : unsigned {
    TITLE_IDC_CURRENT = 1482,
    TITLE_IDC_DESCRIPTION = 1662,
    TITLE_IDC_LIST = 1660,
    TITLE_IDC_PREV = 1531,
    TITLE_IDC_NEXT = 1532,
    TITLE_IDC_WEAR = 1663,
    TITLE_IDC_HIDE = 1664,
    TITLE_IDC_DELETE = 1665,
    TITLE_IDC_CLOSE = 1692,
};

class CDlgTitle : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgTitle;
    static constexpr unsigned OWNER = IDD_CDlgHeroAttribute;
    static constexpr int kRowsPerPage = 6;
    // The titles' remaining counts drop by one each minute the window is
    // open.
    static constexpr std::uint32_t kCountDownMs = 60000;

    CDlgTitle() : CMyYvDialog(IDD) {}

    YV_DIALOG_HOOKS();
    // Refills the list first while a row still waits for its name.
    int Show() override;

    // Fills the page's rows, then the texts; nothing while hidden.
    void RefreshList();
    void Refresh() override {
        CMyYvDialog::Refresh();
        RefreshList();
    }
    // The worn title and the chosen row's description.
    void ShowDescription();
    // The minute count-down, one minute per call at most.
    void Process();

    void OnChange();
    void OnHide();
    void OnNextPage();
    void OnPrevPage();

    int GetPage() const { return m_nPage; }
    bool IsListComplete() const { return m_bListComplete != 0; }
    CMyYvList& GetList() { return m_lstTitle; }

private:
    void OnShown() override;
    void OnHidden() override;

    std::uint8_t m_bListComplete = 0;
    int m_nPage = 0;
    // When the count-down last stepped; 0 until the first frame.
    std::uint32_t m_dwCountDownTick = 0;
    CMyYvStatic m_staCurrent;
    CMyYvStatic m_staDescription;
    // A press on a row chooses it and tells the window.
    uibase::CPressList m_lstTitle;
    CMyYvButton m_btnPrev;
    CMyYvButton m_btnNext;
    CMyYvButton m_btnWear;
    CMyYvButton m_btnHide;
    CMyYvButton m_btnDelete;
    uibase::CWindowFrame m_frame;
};
