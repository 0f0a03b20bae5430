#pragma once
// The tab bar of the Phantling host (dialog 378): nine tabs one under the
// other that switch the host between its line-up window and its attribute
// window and toggle the large capture cage. Only the name, detail and cage
// tabs lead anywhere; the others are disabled in this game.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/main/MainWindowIds.h"

#include <array>

class CDlgPhantlingMain;

class CDlgPhantlingHouse : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgPhantlingHouse;
    static constexpr unsigned OWNER = IDD_CDlgPhantlingHost;
    static constexpr int TAB_AMOUNT = 9;
    enum : unsigned {
        IDC_NAME = 2664,
        IDC_STAR = 2665,
        IDC_LEVEL = 2666,
        IDC_DETAIL = 2667,
        IDC_HOUSE = 2668,
        IDC_FEED = 2669,
        IDC_BATH = 2670,
        IDC_TAME = 2671,
        IDC_CAGE = 2672,
    };

    CDlgPhantlingHouse() : CMyYvDialog(IDD) {}

    // The windows the tabs switch (the game interface owns them).
    void SetWindows(CDlgPhantlingMain* pMain, CMyYvDialog* pAttribute, CMyYvDialog* pCage) {
        m_pMain = pMain;
        m_pAttribute = pAttribute;
        m_pCage = pCage;
    }

    YV_DIALOG_HOOKS();
    int Show() override;

    // Clears the pressed mark of the previous tab and presses this one.
    void SelectTab(unsigned nCtrlId);
    unsigned GetSelectedTab() const { return m_nSelected; }
    // Shows the bar on its name tab.
    void OpenOnNameTab();
    // The large cage gives the tab back when it closes.
    void RestorePreviousTab();
    // While another player's Phantlings are looked at, only the name and
    // detail tabs stay.
    void ShowObserveTabs(bool bObserving);

    // The tab actions, also what the line-up window's double click uses.
    void ShowLineupTab(int nView, unsigned nTab);
    void ShowDetailTab();

private:
    void ToggleCage();
    CMyYvButton* Tab(unsigned nCtrlId);

    std::array<CMyYvButton, TAB_AMOUNT> m_tabs;
    unsigned m_nSelected = 0;
    unsigned m_nPrevious = 0;
    CDlgPhantlingMain* m_pMain = nullptr; // not owned
    CMyYvDialog* m_pAttribute = nullptr;  // not owned
    CMyYvDialog* m_pCage = nullptr;       // not owned
};
