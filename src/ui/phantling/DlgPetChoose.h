#pragma once
// The Phantling give chooser (dialog 347): the server opens it when the hero
// is to hand a Phantling to a role. It lists the hero's Phantlings six a
// page, shows the chosen one's name, level, loyalty, life and mana, and its
// give button hands the chosen Phantling to the role the server named.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvLists.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>

class CDlgPetChoose : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgPetChoose;
    static constexpr unsigned OWNER = 130;
    static constexpr int PAGE_SIZE = 6;
    enum : unsigned {
        IDC_LIST = 1962,
        IDC_UP = 1963,
        IDC_DOWN = 1964,
        IDC_CLOSE = 1180,
        IDC_GIVE = 1181,
        IDC_NAME = 1965,
        IDC_LEVEL = 1966,
        IDC_LOYALTY = 1967,
        IDC_LIFE = 1968,
        IDC_MANA = 1969,
    };

    CDlgPetChoose() : CMyYvDialog(IDD) {}

    // Refills the page's names (UI command 1095); nothing while hidden.
    void RefreshList();
    void OnPrevPage();
    void OnNextPage();
    void OnGive();
    int GetPage() const { return m_nPage; }
    std::uint32_t GetChosen() const { return m_idChosen; }
    const CMyYvList& GetList() const { return m_lstNames; }
    const CMyYvStatic& GetDetail(unsigned nCtrlId) const;

    void PreSetParam() override;
    YV_DIALOG_HOOKS();
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void OnShown() override;

    void ClearDetails();
    void ShowSelected();
    void TurnPage(int nStep);

    int m_nPage = 0;
    std::uint32_t m_idChosen = 0;
    // The list row whose details are shown: a press that changed the list's
    // row shows the new one.
    int m_nShownSel = -1;
    CMyYvList m_lstNames;
    CMyYvButton m_btnUp, m_btnDown;
    uibase::CWindowFrame m_frame;
    CMyYvButton m_btnGive;
    CMyYvStatic m_staName, m_staLevel, m_staLoyalty, m_staLife, m_staMana;
};
