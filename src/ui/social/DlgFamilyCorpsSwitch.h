#pragma once
// The chooser (dialog 390) the toolbar's legion and family button opens: one
// button toggles the family window, the other the legion window; either
// closes the chooser.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/main/MainWindowIds.h"

class CDlgCorps;
class CDlgFamily;

enum : unsigned {
    CORPSSWITCH_IDC_FAMILY = 2894,
    CORPSSWITCH_IDC_LEGION = 2895,
};

class CDlgFamilyCorpsSwitch : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgFamilyCorpsSwitch;
    static constexpr unsigned OWNER = 130;

    CDlgFamilyCorpsSwitch() : CMyYvDialog(IDD) {}

    void SetWindows(CDlgFamily* pFamily, CDlgCorps* pLegion) {
        m_pFamily = pFamily;
        m_pLegion = pLegion;
    }

    YV_DIALOG_HOOKS();

    void OnOpenFamily();
    void OnOpenLegion();

private:
    CDlgFamily* m_pFamily = nullptr;
    CDlgCorps* m_pLegion = nullptr;
    CMyYvButton m_btnFamily;
    CMyYvButton m_btnLegion;
};
