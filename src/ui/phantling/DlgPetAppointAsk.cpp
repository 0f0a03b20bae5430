#include "ui/phantling/DlgPetAppointAsk.h"

#include "feature/PhantlingAppoint.h"
#include "window/WinMsg.h"

void CDlgPetAppointAsk::DoDataExchange() {
    DDX_Control(IDC_TEXT, m_staText);
    DDX_Control(IDC_OK, m_btnOk);
    DDX_Control(IDC_CANCEL, m_btnCancel);
}

void CDlgPetAppointAsk::MessageMap() {
    // The answer (UI 4030 or 4031) hides the question.
    PushMsgMap(WM_COMMAND, IDC_OK, [this] { OnOK(); });
    MapCloseButton(IDC_CANCEL);
}

int CDlgPetAppointAsk::OnInitDialog() {
    SetUpOnce();
    AddShown(m_staText, m_btnOk, m_btnCancel);
    m_staText.SetMutiLine(true);
    return 1;
}

void CDlgPetAppointAsk::SetText(const char* pszText) {
    if (pszText == nullptr)
        return;
    m_strText = pszText;
    if (IsWindowVisible())
        Refresh();
}

void CDlgPetAppointAsk::Refresh() {
    CMyYvDialog::Refresh();
    if (m_nKind == KIND_DISMISS) {
        m_btnOk.SetBackGroundAni("PetAppoint_UnchainJobBtn");
        m_btnCancel.SetBackGroundAni("PetAppoint_KeepPositBtn");
    } else if (m_nKind >= KIND_MOVE && m_nKind <= KIND_OFFER) {
        m_btnOk.SetBackGroundAni("PetAppoint_AppoNewJobBtn");
        m_btnCancel.SetBackGroundAni("PetAppoint_KeepPositBtn");
    }
    m_staText.SetWindowTextA(m_strText.c_str());
}

void CDlgPetAppointAsk::OnOK() {
    CPhantlingAppoint::AppointRaw(m_nPosition, m_idPhantling);
}

void CDlgPetAppointAsk::OnShown() {
    Refresh();
}
