#pragma once
// The summon list (dialog 308): the hero's Phantlings that do not fight in
// the current battle, six a page, with the chosen one's name, level,
// loyalty and life, and a summon button that hands it to the battle UI,
// whose hand-over does nothing. No click of the game opens it (the hero
// bar's summon button has no action): the line-up calls Phantlings out.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvLists.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>
#include <vector>

class CDlgPetSummon : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgPetSummon;
    static constexpr unsigned OWNER = 130;
    static constexpr int PAGE_SIZE = 6;
    enum : unsigned {
        IDC_LIST = 1584,
        IDC_NAME = 1481,
        IDC_LEVEL = 1480,
        IDC_LOYALTY = 1526,
        IDC_LIFE = 1488,
        IDC_MANA = 1498,
        IDC_SUMMON = 1585,
        IDC_PAGE_UP = 1623,
        IDC_PAGE_DOWN = 1626,
        IDC_CLOSE = 1659,
    };

    CDlgPetSummon() : CMyYvDialog(IDD) {}

    void FillList();
    void ShowDetails();
    void OnSummon();
    void OnPage(int nStep);

    int GetPage() const { return m_nPage; }
    // The Phantling ids of the list's rows, in order.
    const std::vector<std::uint32_t>& GetRowIds() const { return m_vecIds; }
    CMyYvList& GetList() { return m_lstPhantlings; }

    YV_DIALOG_HOOKS();
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void OnShown() override;
    void OnHidden() override;

    std::uint32_t SelectedId() const;

    int m_nPage = 0;
    int m_nShownSel = -1;
    std::vector<std::uint32_t> m_vecIds;
    CMyYvList m_lstPhantlings;
    CMyYvStatic m_staName, m_staLevel, m_staLoyalty, m_staLife, m_staMana;
    CMyYvButton m_btnSummon, m_btnPageUp, m_btnPageDown, m_btnClose;
};
