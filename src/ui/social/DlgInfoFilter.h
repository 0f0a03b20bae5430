#pragma once
// The information display settings (dialog 396): a two-level check list of
// the information categories and items of the role data's news
// configuration, and the switch that turns the information display off.
// Ticks become lasting through OK (and the per-character settings); cancel
// and close bring back the last confirmed ones.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvLists.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

#include <vector>

class CDlgInfoFilter : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgInfoFilter;
    enum : unsigned {
        IDC_LIST = 3185,
        IDC_UP = 3023,
        IDC_DOWN = 3024,
        IDC_SLIDER = 3025,
        IDC_ALL = 3020,
        IDC_ALL_LABEL = 3021,
        IDC_HIDE = 3019,
        IDC_HIDE_LABEL = 3022,
        IDC_OK = 2986,
        IDC_CANCEL = 2987,
        IDC_CLOSE = 3018,
        IDC_HELP = 3002,
    };

    CDlgInfoFilter() : CMyYvDialog(IDD) {}

    void PreSetParam() override;
    YV_DIALOG_HOOKS();
    // Showing rebuilds the rows and notes the ticks as they stand.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // The list from the news configuration with the items' default ticks;
    // the nodes are saved.
    void RefreshTree();
    // The per-character settings load: the information is shown.
    void SetShowFlag() { m_bShowFlag = true; }
    bool GetShowFlag() const { return m_bShowFlag; }
    // The settings' stored switch.
    void SetShowFlagValue(bool bShow) { m_bShowFlag = bShow; }

    // The last confirmed nodes; setting them shows them in the list too.
    const std::vector<SNewsNode>& GetSavedNodes() const { return m_vecSaved; }
    void SetSavedNodes(const std::vector<SNewsNode>& nodes);
    // The ticks of the item rows when the window was last shown.
    const std::vector<int>& GetShownStates() const { return m_vecShownStates; }

    void OnSelectAll();
    void OnOK();
    void OnCancel();

    CMyYvNewsList& GetList() { return m_list; }

private:
    void OnShown() override;

    CMyYvNewsList m_list;
    CMyYvButton m_btnUp;
    CMyYvButton m_btnDown;
    CMyYvSlider m_slider;
    CMyYvCheck m_chkAll;
    CMyYvStatic m_staAll;
    CMyYvCheck m_chkHide;
    CMyYvStatic m_staHide;
    CMyYvButton m_btnOk;
    CMyYvButton m_btnCancel;
    CMyYvButton m_btnClose;
    uibase::CWindowFrame m_frame;
    std::vector<SNewsNode> m_vecSaved;
    std::vector<int> m_vecShownStates;
    bool m_bShowFlag = true;
};
