/*
 * Turns the two buttons of the dialog into commands for the main dialog, and changes no security
 * state itself. DoDataExchange ties the controls to their ids, and MessageMap routes their clicks
 * to the two handlers.
 */
#include "ui/login/DlgSecuritySwitch.h"

#include "dataset/GameDataSet.h"
#include "feature/AccountGuard.h"
#include "feature/ChatMsgList.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"

void CDlgSecuritySwitch::DoDataExchange() {
    DDX_Control(SECURITY_IDC_ON, m_btnOn);
    DDX_Control(SECURITY_IDC_OFF, m_btnOff);
    BindFrame(m_frame, 0, 0, SECURITY_IDC_CLOSE);
}

void CDlgSecuritySwitch::MessageMap() {
    PushMsgMap(WM_COMMAND, SECURITY_IDC_ON, [this] { OnSwitchOn(); });
    PushMsgMap(WM_COMMAND, SECURITY_IDC_OFF, [this] { OnSwitchOff(); });
}

int CDlgSecuritySwitch::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_btnOn, m_btnOff, m_frame);
    return 1;
}

void CDlgSecuritySwitch::OnSwitchOn() {
    PostMainDlgCmd(UICMD_SECURITY_QUERY, 0);
}

// Reads g_bSecurityCodeSet at the moment of the click. While it is false no command is posted, and
// the player gets only a red system line in the chat.
void CDlgSecuritySwitch::OnSwitchOff() {
    if (g_bSecurityCodeSet)
        PostMainDlgCmd(UICMD_SECURITY_ASK_71, 0);
    else
        g_objChatMsgList.AddMsg(GameDataSetQuery()->GetStr(TEXT_SECURITY_NOT_ON),
                                CHAT_CHANNEL_SYSTEM, CHAT_COLOUR_RED, 0, 0);
}
