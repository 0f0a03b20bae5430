#include "ui/social/DlgTeamMember.h"

void CDlgTeamMember::DoDataExchange() {
    DDX_Control(TEAMMEMBER_IDC_LEAVE, m_btnLeave);
    DDX_Control(TEAMMEMBER_IDC_CLOSE, m_btnClose);
}

void CDlgTeamMember::MessageMap() {
    PushMsgMap(WM_COMMAND, TEAMMEMBER_IDC_LEAVE, [] { AskLeaveTeam(); });
    MapCloseButton(TEAMMEMBER_IDC_CLOSE);
}

int CDlgTeamMember::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_btnLeave, m_btnClose);
    SetLockedButtons({&m_btnLeave, &m_btnClose});
    return 1;
}
