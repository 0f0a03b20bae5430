#pragma once
// The card viewer (dialog 449): the hero's collected cards by name, nine to a
// page, with the selected card drawn large in its frame and its text below.
// Showing or hiding it outside a battle drops the old cards: they were seen.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/MyYvLists.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>

constexpr unsigned CARDVIEW_IDC_NEXT = 1603;
constexpr unsigned CARDVIEW_IDC_PREV = 1602;
constexpr unsigned CARDVIEW_IDC_PAGE = 1831;
constexpr unsigned CARDVIEW_IDC_LIST = 3300;
constexpr unsigned CARDVIEW_IDC_TEXT = 1849;
constexpr unsigned CARDVIEW_IDC_CARD = 3301;
constexpr unsigned CARDVIEW_IDC_HELP = 1621;
constexpr unsigned CARDVIEW_IDC_CLOSE = 1692;
constexpr int CARDVIEW_ROWS = 9;
// The list's notice that its selection changed.
constexpr unsigned CARDVIEW_SELCHANGE = 1;

class CDlgCardBook;

class CDlgCardView : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgCardView;
    static constexpr unsigned OWNER = 130;

    CDlgCardView() : CMyYvDialog(IDD) {}

    // The collection a click on the large card toggles.
    void SetBook(CDlgCardBook* pBook) { m_pBook = pBook; }

    // The page of names, the counter and the buttons; only while shown.
    void Refresh() override;
    void ShowDescription();
    void OnPrevPage();
    void OnNextPage();
    std::uint32_t GetPage() const { return m_nPage; }

    YV_DIALOG_HOOKS();
    int Show() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void OnShown() override;
    void OnHidden() override;

    CMyYvButton m_btnNext;
    CMyYvButton m_btnPrev;
    CMyYvStatic m_staPage;
    CMyYvList m_lstNames;
    CMyYvStatic m_staText;
    CMyYvImage m_imgCard;
    CMyYvButton m_btnHelp;
    uibase::CWindowFrame m_frame;
    std::uint32_t m_nPage = 0;
    int m_nShownRow = -1;
    CDlgCardBook* m_pBook = nullptr;
};
