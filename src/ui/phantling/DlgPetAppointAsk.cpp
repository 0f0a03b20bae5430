/*
 * Puts one question about an appointment and sends the stored request on OK. The caller stores
 * request and text; Refresh then copies the text and the button pictures for the kind into the
 * controls.
 */
#include "ui/phantling/DlgPetAppointAsk.h"

#include "feature/PhantlingAppoint.h"
#include "window/WinMsg.h"

void CDlgPetAppointAsk::DoDataExchange() {
    m_ask.Bind(*this, {IDC_TEXT, IDC_OK, IDC_CANCEL});
}

void CDlgPetAppointAsk::MessageMap() {
    // The answer (UI 4030 or 4031) hides the question.
    m_ask.Map(*this, [this] { OnOK(); });
}

int CDlgPetAppointAsk::OnInitDialog() {
    SetUpOnce();
    m_ask.Add(*this);
    return 1;
}

void CDlgPetAppointAsk::SetText(const char* pszText) {
    if (pszText == nullptr)
        return;
    m_strText = pszText;
    // A hidden window can wait, since OnShown refreshes it from the stored text.
    if (IsWindowVisible())
        Refresh();
}

void CDlgPetAppointAsk::Refresh() {
    CMyYvDialog::Refresh();
    if (m_nKind == KIND_DISMISS) {
        m_ask.Ok().SetBackGroundAni("PetAppoint_UnchainJobBtn");
        m_ask.Cancel().SetBackGroundAni("PetAppoint_KeepPositBtn");
    } else if (m_nKind >= KIND_MOVE && m_nKind <= KIND_OFFER) {
        m_ask.Ok().SetBackGroundAni("PetAppoint_AppoNewJobBtn");
        m_ask.Cancel().SetBackGroundAni("PetAppoint_KeepPositBtn");
    }
    m_ask.Text().SetWindowTextA(m_strText.c_str());
}

void CDlgPetAppointAsk::OnOK() {
    CPhantlingAppoint::AppointRaw(m_nPosition, m_idPhantling);
}

void CDlgPetAppointAsk::OnShown() {
    Refresh();
}
