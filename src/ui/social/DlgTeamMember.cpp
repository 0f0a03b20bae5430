/*
 * Binds the member's team panel: a press on leave goes to AskLeaveTeam, while the close control is
 * handed to the window frame.
 */
#include "ui/social/DlgTeamMember.h"

void CDlgTeamMember::DoDataExchange() {
    DDX_Control(TEAMMEMBER_IDC_LEAVE, m_btnLeave);
    BindFrame(m_frame, 0, 0, TEAMMEMBER_IDC_CLOSE);
}

void CDlgTeamMember::MessageMap() {
    PushMsgMap(WM_COMMAND, TEAMMEMBER_IDC_LEAVE, [] { AskLeaveTeam(); });
}

int CDlgTeamMember::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_btnLeave, m_frame);
    SetLockedButtons({&m_btnLeave, &m_frame.Close()});
    return 1;
}
