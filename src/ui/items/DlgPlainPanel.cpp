/*
 * Sets up a panel that has only a frame, with help and close controls.
 */
#include "ui/items/DlgPlainPanel.h"

#include "window/WinMsg.h"

void CDlgPlainPanel::DoDataExchange() {
    BindFrame(m_frame, 0, PLAINPANEL_IDC_HELP, PLAINPANEL_IDC_CLOSE);
}

void CDlgPlainPanel::MessageMap() {}

int CDlgPlainPanel::OnInitDialog() {
    SetUpOnce();
    AddShown(m_frame);
    return 1;
}
