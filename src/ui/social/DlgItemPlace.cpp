/*
 * Wires up a small bar whose delete button posts a command to the main dialog; the bar keeps no
 * item state of its own.
 */
#include "ui/social/DlgItemPlace.h"

#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"

void CDlgItemPlace::DoDataExchange() {
    DDX_Control(IDC_PLACE, m_btnPlace);
    DDX_Control(IDC_DELETE, m_btnDelete);
    DDX_Control(IDC_CLOSE_C, m_btnCloseC);
    BindFrame(m_frame, 0, IDC_HELP, IDC_CLOSE);
}

void CDlgItemPlace::MessageMap() {
    // Placing an item has no server request behind it: the button stays
    // without effect.
    PushMsgMap(WM_COMMAND, IDC_PLACE, [] {});
    PushMsgMap(WM_COMMAND, IDC_DELETE, [this] { OnDelete(); });
    // A second way to close, beside the close button bound to the frame.
    MapCloseButton(IDC_CLOSE_C);
}

int CDlgItemPlace::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_btnPlace, m_btnDelete, m_frame, m_btnCloseC);
    return 1;
}

// Only posts the command, and does not hide the bar itself.
void CDlgItemPlace::OnDelete() {
    PostMainDlgCmd(UICMD_PICK_ITEM_PLACE, 0);
}
