#pragma once
// The merit ranking (dialog 412): the donors by merit, ten a page, the
// hero's own line above them and, from level 70 on, the same donation
// controls as the donation window.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/MyYvLists.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

#include <array>

class CDlgMeritRank : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgMeritRank;
    static constexpr unsigned OWNER = IDD_CDlgCorps;
    static constexpr int ROWS = 10;
    static constexpr int HEIGHT_SMALL = 378;
    static constexpr int HEIGHT_LARGE = 461;
    static constexpr DWORD kCellColour = 0xFFAB4908;
    // Index 0 rank 1 (3882) to index 5 rank 6 (3877).
    static constexpr std::array<unsigned, 6> kRankButtonIds = {3882, 3881, 3880, 3879, 3878, 3877};
    enum : unsigned {
        IDC_LIST = 3087,
        IDC_PAGE = 3088,
        IDC_PREV = 3089,
        IDC_NEXT = 3090,
        IDC_PLACE = 3092,
        IDC_RANK = 3093,
        IDC_NAME = 3094,
        IDC_MERIT = 3095,
        IDC_HELP = 3096,
        IDC_CLOSE = 3097,
        IDC_TITLE = 3098,
        IDC_CLOSE_SMALL = 3099,
        IDC_AMOUNT = 3874,
        IDC_DONATE = 3875,
        IDC_CLAIM = 3876,
        IDC_HINT = 3883,
        IDC_CLOSE_LARGE = 3884,
    };

    CDlgMeritRank() : CMyYvDialog(IDD) {}

    YV_DIALOG_HOOKS();
    int Show() override;
    void Refresh() override { RefreshList(); }
    void OnMsgBoxAnswer(int nKind, bool bOk, int nParam) override;

    // The hero's line, the page's records and the paging; nothing while
    // hidden (UI 1315).
    void RefreshList();
    // The requirement hint of the rank last asked; nothing while hidden
    // (UI 1368).
    void RefreshHint();
    unsigned GetHintRefreshes() const { return m_nHintRefreshes; }
    // Asks the server for the page shown.
    void QueryCurrentPage();

    void OnDonate();
    void OnClaim();
    void OnRank(int nIndex);
    void OnPrevPage();
    void OnNextPage();

    int GetPage() const { return m_nPage; }
    int GetKey() const { return m_nKey; }
    // The server's page count (the ranking header's first value).
    int PageCount() const;
    CMyYvMultiList& GetList() { return m_lstRanks; }
    CMyYvEdit& GetAmountEdit() { return m_edtAmount; }

private:
    void OnShown() override;
    void OnHidden() override;

    uibase::CWindowFrame m_frame;
    CMyYvStatic m_staPlace;
    CMyYvImage m_imgRank;
    CMyYvStatic m_staName;
    CMyYvStatic m_staMerit;
    CMyYvMultiList m_lstRanks;
    CMyYvStatic m_staPage;
    CMyYvButton m_btnPrev;
    CMyYvButton m_btnNext;
    CMyYvEdit m_edtAmount;
    CMyYvButton m_btnDonate;
    CMyYvButton m_btnClaim;
    std::array<CMyYvButton, 6> m_btnRanks;
    CMyYvStatic m_staHint;
    CMyYvButton m_btnCloseSmall;
    CMyYvButton m_btnCloseLarge;
    int m_nPage = 0;
    int m_nKey = 0;
    unsigned m_nHintRefreshes = 0;
};
