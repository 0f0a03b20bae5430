#pragma once
// The hero's own Phantlings registered with the legion's totems (dialog
// 407): name, star level and contribution, ten rows a page, each with a
// button that cancels its registration; and the ways to the contribution
// ranking, the legion's totem list and the registration window.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvLists.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>
#include <string>

class CDlgCorps;
class CDlgTotemRegister;
class CDlgCorpsContributeRank;

enum : unsigned {
    CORPSTOTEM_IDC_LIST = 3049,
    CORPSTOTEM_IDC_TITLE = 3044,
    CORPSTOTEM_IDC_NAME_HEAD = 3047,
    CORPSTOTEM_IDC_STAR_HEAD = 3048,
    CORPSTOTEM_IDC_VALUE_HEAD = 2855,
    CORPSTOTEM_IDC_PAGE = 3050,
    CORPSTOTEM_IDC_PREV = 3051,
    CORPSTOTEM_IDC_NEXT = 3052,
    CORPSTOTEM_IDC_RANKING = 2865,
    CORPSTOTEM_IDC_TOTEMS = 2866,
    CORPSTOTEM_IDC_REGISTER = 2867,
    CORPSTOTEM_IDC_OK = 2868,
    CORPSTOTEM_IDC_HELP = 3045,
    CORPSTOTEM_IDC_CLOSE = 3046,
};

class CDlgCorpsTotem : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgCorpsTotem;
    static constexpr unsigned OWNER = IDD_CDlgCorps;
    static constexpr int ROWS = 10;
    // The cancel buttons of rows 1 to 10, top to bottom.
    static constexpr unsigned CANCEL_BUTTONS[ROWS] = {2847, 2849, 2850, 2851, 2856,
                                                      2859, 2860, 2862, 2863, 2864};

    CDlgCorpsTotem() : CMyYvDialog(IDD) {}

    void SetWindows(CDlgCorps* pCorps, CDlgTotemRegister* pRegister,
                    CDlgCorpsContributeRank* pRank) {
        m_pCorps = pCorps;
        m_pRegister = pRegister;
        m_pRank = pRank;
    }

    YV_DIALOG_HOOKS();
    // UI 1309: the rows again.
    void Refresh() override { RefreshList(); }

    void RefreshList();
    // Asks the server for the page shown.
    void QueryPage();
    void OnPrevPage();
    void OnNextPage();
    // Row k (1 to 10) asks whether to cancel its Phantling's registration.
    void OnCancelRow(int nRow);
    void KeepCancel(std::uint32_t idPhantling) { m_idPending = idPhantling; }
    std::uint32_t GetPending() const { return m_idPending; }
    // UI 164: cancels the pending Phantling's registration once.
    void CancelRegister();
    void OnRanking();
    void OnTotems();
    void OnRegister();

    int GetPage() const { return m_nPage; }
    CMyYvList& GetList() { return m_lstRows; }
    const std::string& GetPageText() const { return m_staPage.GetWindowText(); }

private:
    void OnShown() override;
    void OnHidden() override;

    int PageCount() const;

    CDlgCorps* m_pCorps = nullptr;
    CDlgTotemRegister* m_pRegister = nullptr;
    CDlgCorpsContributeRank* m_pRank = nullptr;
    int m_nPage = 0;
    std::uint32_t m_idPending = 0;

    CMyYvList m_lstRows;
    uibase::CWindowFrame m_frame;
    CMyYvStatic m_staNameHead;
    CMyYvStatic m_staStarHead;
    CMyYvStatic m_staValueHead;
    CMyYvStatic m_staPage;
    CMyYvButton m_btnPrev;
    CMyYvButton m_btnNext;
    CMyYvButton m_btnCancel[ROWS];
    CMyYvButton m_btnRanking;
    CMyYvButton m_btnTotems;
    CMyYvButton m_btnRegister;
    CMyYvButton m_btnOk;
};
