/*
 * Binds one button that raises the shared escape question through AskBattleEscape; the click
 * itself neither leaves the battle nor hides the bar.
 */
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
    m_btnEscape.SetWindowTextA("Escape");
    SetIgnoreRClose(true);
    return 1;
}
