#include "ui/items/DlgPlainPanel.h"

#include "window/WinMsg.h"

void CDlgPlainPanel::DoDataExchange() {
    DDX_Control(PLAINPANEL_IDC_HELP, m_btnHelp);
    DDX_Control(PLAINPANEL_IDC_CLOSE, m_btnClose);
}

void CDlgPlainPanel::MessageMap() {
    MapHelpButton(PLAINPANEL_IDC_HELP);
    MapCloseButton(PLAINPANEL_IDC_CLOSE);
}

int CDlgPlainPanel::OnInitDialog() {
    SetUpOnce();
    AddShown(m_btnHelp, m_btnClose);
    return 1;
}
