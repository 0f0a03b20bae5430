#pragma once
// The item placement bar (dialog 255): place item and delete item. Only the
// delete command acts: the main dialog hides the bar and arms the mouse for
// picking what to delete (UI command 57).
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

class CDlgItemPlace : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgItemPlace;
    enum : unsigned {
        IDC_PLACE = 1373,
        IDC_DELETE = 1694,
        IDC_CLOSE = 1374,
        IDC_CLOSE_C = 1180,
        IDC_HELP = 1667,
    };

    CDlgItemPlace() : CMyYvDialog(IDD) {}

    YV_DIALOG_HOOKS();

    // Posts UI command 57; the bar goes when the main dialog takes it.
    void OnDelete();

private:
    CMyYvButton m_btnPlace;
    CMyYvButton m_btnDelete;
    CMyYvButton m_btnCloseC;
    uibase::CWindowFrame m_frame;
};
