#pragma once
// The short list of titled players (dialog 507) beside the donation window:
// each name with its rank's picture; its more button opens the merit
// ranking.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvLists.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

class CDlgNobleMini : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgNobleMini;
    static constexpr unsigned OWNER = IDD_CDlgCorps;
    static constexpr DWORD kCellColour = 0xFFAB4908;

    CDlgNobleMini() : CMyYvDialog(IDD) {}

    YV_DIALOG_HOOKS();
    // The list from the titled players; nothing while hidden (UI 1369).
    void Refresh() override;

    // The windows its more button hides (the donation window) and shows
    // (the merit ranking).
    void SetMoreWindows(CMyYvDialog* pDonate, CMyYvDialog* pMerit) {
        m_pDonate = pDonate;
        m_pMerit = pMerit;
    }
    void OnMore();

    CMyYvMultiList& GetList() { return m_lstNames; }

private:
    void OnShown() override;

    uibase::CWindowFrame m_frame;
    CMyYvMultiList m_lstNames;
    CMyYvButton m_btnMore;
    CMyYvDialog* m_pDonate = nullptr;
    CMyYvDialog* m_pMerit = nullptr;
};
