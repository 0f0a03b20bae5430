#include "ui/battle/DlgBattleCmdEscape.h"

#include "ui/battle/DlgBattleCmdHero.h"

void CDlgBattleCmdEscape::DoDataExchange() {
    DDX_Control(ESCBAR_IDC_ESCAPE, m_btnEscape);
}

void CDlgBattleCmdEscape::MessageMap() {
    PushMsgMap(WM_COMMAND, ESCBAR_IDC_ESCAPE, [] { AskBattleEscape(); });
}

int CDlgBattleCmdEscape::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddCtrl(&m_btnEscape, true);
    m_btnEscape.SetWindowTextA("\xcc\xd3\xc5\xdc"); // 逃跑
    SetIgnoreRClose(true);
    return 1;
}
