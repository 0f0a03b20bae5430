#pragma once
// The recipe list of the brewing window (dialog 439): the recipes the
// brewing Phantling knows, by group, green where the materials at hand
// suffice and red where they do not. OK hands a brewable product to the
// brewing window; a recipe that lacks materials shows what is missing.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvLists.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>
#include <vector>

class CDlgBrew;
class CDlgMissingMaterial;

// The control ids of layout 439.
enum : unsigned {
    LISTSELECT_IDC_TITLE = 3223,
    LISTSELECT_IDC_LIST = 3231,
    LISTSELECT_IDC_UP = 3226,
    LISTSELECT_IDC_DOWN = 3227,
    LISTSELECT_IDC_BAR = 3228,
    LISTSELECT_IDC_OK = 3229,
    LISTSELECT_IDC_CANCEL = 3230,
    LISTSELECT_IDC_CLOSE = 3225,
    LISTSELECT_IDC_HELP = 3224,
};

class CDlgListSelect : public CMainWindow<IDD_CDlgListSelect, IDD_CDlgBrew> {
public:
    static constexpr std::uint32_t COLOUR_BREWABLE = 0x00ff00;
    static constexpr std::uint32_t COLOUR_MISSING = 0xff0000;

    void SetWindows(CDlgBrew* pBrew, CDlgMissingMaterial* pMissing) {
        m_pBrew = pBrew;
        m_pMissing = pMissing;
    }

    // The choose button: a second press for the shown Phantling closes.
    void Open(std::uint32_t idPhantling);
    // The known recipes or the store lists arrived (UI 1337, 1338).
    void Refresh() override;
    void RefreshList();
    // The group numbers of the recipe table, ascending, each once.
    static std::vector<std::uint32_t> CollectGroups();
    void OnOK();
    void OnSelChange();

    std::uint32_t GetPhantling() const { return m_idPhantling; }
    CMyYvNewsList& List() { return m_list; }
    const CMyYvNewsList& List() const { return m_list; }

    void PreSetParam() override;
    YV_DIALOG_HOOKS();
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void OnShown() override;
    void OnHidden() override;

    // The product of the selected row: 0 for none or a group row; false
    // when nothing or a group row is selected.
    bool SelectedChild(std::uint32_t& idProduct) const;

    std::uint32_t m_idPhantling = 0;
    uibase::CWindowFrame m_frame;
    CMyYvNewsList m_list;
    CMyYvButton m_btnUp;
    CMyYvButton m_btnDown;
    CMyYvButton m_btnBar;
    CMyYvButton m_btnOk;
    CMyYvButton m_btnCancel;
    CDlgBrew* m_pBrew = nullptr;
    CDlgMissingMaterial* m_pMissing = nullptr;
};
