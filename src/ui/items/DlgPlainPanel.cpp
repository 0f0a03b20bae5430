#include "ui/items/DlgPlainPanel.h"

#include "foundation/uicmd/UiCommand.h"
#include "window/WinMsg.h"

namespace {
constexpr int PLAINPANEL_HELP_CMD = 36;
} // namespace

void CDlgPlainPanel::DoDataExchange() {
    DDX_Control(PLAINPANEL_IDC_HELP, m_btnHelp);
    DDX_Control(PLAINPANEL_IDC_CLOSE, m_btnClose);
}

void CDlgPlainPanel::MessageMap() {
    PushMsgMap(WM_COMMAND, PLAINPANEL_IDC_HELP,
               [] { PostCmdToMainWnd(PLAINPANEL_HELP_CMD, static_cast<int>(IDD)); });
    MapCloseButton(PLAINPANEL_IDC_CLOSE);
}

int CDlgPlainPanel::OnInitDialog() {
    SetUpOnce();
    AddCtrl(&m_btnHelp);
    AddCtrl(&m_btnClose);
    return 1;
}
