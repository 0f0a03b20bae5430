#include "ui/social/DlgItemPlace.h"

#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"

void CDlgItemPlace::DoDataExchange() {
    DDX_Control(IDC_PLACE, m_btnPlace);
    DDX_Control(IDC_DELETE, m_btnDelete);
    DDX_Control(IDC_CLOSE, m_btnClose);
    DDX_Control(IDC_CLOSE_C, m_btnCloseC);
    DDX_Control(IDC_HELP, m_btnHelp);
}

void CDlgItemPlace::MessageMap() {
    // Placing an item has no server request behind it: the button stays
    // without effect.
    PushMsgMap(WM_COMMAND, IDC_PLACE, [] {});
    PushMsgMap(WM_COMMAND, IDC_DELETE, [this] { OnDelete(); });
    MapCloseButton(IDC_CLOSE);
    MapCloseButton(IDC_CLOSE_C);
    MapHelpButton(IDC_HELP);
}

int CDlgItemPlace::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_btnPlace, m_btnDelete, m_btnClose, m_btnCloseC, m_btnHelp);
    return 1;
}

void CDlgItemPlace::OnDelete() {
    PostMainDlgCmd(UICMD_PICK_ITEM_PLACE, 0);
}
