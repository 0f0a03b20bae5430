/*
 * Wires up the tip's picture, OK button and frame, and turns OK into one confirmation message
 * before hiding.
 */
#include "ui/main/DlgTip.h"

#include "network/msg/MsgTip.h"
#include "window/WinMsg.h"

void CDlgTip::DoDataExchange() {
    DDX_Control(TIP_IDC_PICTURE, m_imgTip);
    DDX_Control(TIP_IDC_OK, m_btnOk);
    BindFrame(m_frame, 0, 0, TIP_IDC_CLOSE);
}

int CDlgTip::OnInitDialog() {
    SetUpOnce();
    AddShown(m_imgTip, m_btnOk, m_frame);
    m_imgTip.SetCaptionInPlace(true);
    PushMsgMap(WM_COMMAND, TIP_IDC_OK, [this] { OnOk(); });
    return 1;
}

void CDlgTip::OnOk() {
    CMsgTip msg;
    if (msg.Create(TIP_CONFIRMED))
        msg.Send();
    // Hides even when the message could not be built.
    ShowDialog(0);
}
