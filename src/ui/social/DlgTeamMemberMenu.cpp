/*
 * Binds the shorter member menu for a hero who does not lead and routes its three buttons to
 * handlers that this class does not define in its own source.
 */
#include "ui/social/DlgTeamMemberMenu.h"

void CDlgTeamMemberMenu::DoDataExchange() {
    DDX_Control(TEAMMENU_IDC_FRIEND, m_btnFriend);
    DDX_Control(TEAMMENU_IDC_WHISPER, m_btnWhisper);
    DDX_Control(TEAMMENU_IDC_VIEW, m_btnView);
}

void CDlgTeamMemberMenu::MessageMap() {
    PushMsgMap(WM_COMMAND, TEAMMENU_IDC_FRIEND, [this] { OnMakeFriend(); });
    PushMsgMap(WM_COMMAND, TEAMMENU_IDC_WHISPER, [this] { OnWhisper(); });
    PushMsgMap(WM_COMMAND, TEAMMENU_IDC_VIEW, [this] { OnViewInfo(); });
}

int CDlgTeamMemberMenu::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_btnFriend, m_btnWhisper, m_btnView);
    return 1;
}
