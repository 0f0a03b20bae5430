#include "ui/main/DlgTip.h"

#include "network/msg/MsgTip.h"
#include "window/WinMsg.h"

void CDlgTip::DoDataExchange() {
    DDX_Control(TIP_IDC_PICTURE, m_imgTip);
    DDX_Control(TIP_IDC_OK, m_btnOk);
    DDX_Control(TIP_IDC_CLOSE, m_btnClose);
}

int CDlgTip::OnInitDialog() {
    SetUpOnce();
    AddShown(m_imgTip, m_btnOk, m_btnClose);
    PushMsgMap(WM_COMMAND, TIP_IDC_OK, [this] { OnOk(); });
    MapCloseButton(TIP_IDC_CLOSE);
    return 1;
}

void CDlgTip::OnOk() {
    CMsgTip msg;
    if (msg.Create(TIP_CONFIRMED))
        msg.Send();
    ShowDialog(0);
}
