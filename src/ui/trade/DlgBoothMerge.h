#pragma once
// The merger of a booth business (dialog 337): acquiring it for the hero's
// legion (its leader, with enough legion funds) or personally (through the
// payment choice).
#include "ui/base/MyYvControls.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

class CDlgBoothMerge : public CMainWindow<IDD_CDlgBoothMerge, 130> {
public:
    enum : unsigned {
        IDC_TEXT = 1849,
        IDC_LEGION = 1857,
        IDC_PERSONAL = 1858,
        IDC_HELP = 1621,
        IDC_CLOSE = 1692,
    };

    void OnLegionMerge();
    void OnPersonalMerge();

    YV_DIALOG_HOOKS();

private:
    void OnShown() override;

    void Fill();

    CMyYvStatic m_staText;
    CMyYvButton m_btnLegion;
    CMyYvButton m_btnPersonal;
    CMyYvButton m_btnHelp;
    uibase::CWindowFrame m_frame;
};
