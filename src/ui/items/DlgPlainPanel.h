#pragma once
// The furnaces' secret panel (dialog 533): a picture with help and close.
#include "ui/base/MyYvControls.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

enum : unsigned {
    PLAINPANEL_IDC_HELP = 4139,
    PLAINPANEL_IDC_CLOSE = 4138,
};

class CDlgPlainPanel : public CMainWindow<IDD_CDlgPlainPanel, 130> {
public:
    YV_DIALOG_HOOKS();

private:
    uibase::CWindowFrame m_frame;
};
