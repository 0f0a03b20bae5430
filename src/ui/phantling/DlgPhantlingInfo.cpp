#include "ui/phantling/DlgPhantlingInfo.h"

#include "feature/Phantling.h"
#include "roledata/RoleData.h"
#include "window/WinMsg.h"

void CDlgPhantlingInfo::DoDataExchange() {
    DDX_Control(IDC_OK, m_btnOk);
    BindEach(m_statics, {IDC_NAME, IDC_DESCRIPTION});
}

void CDlgPhantlingInfo::MessageMap() {
    MapCloseButton(IDC_OK);
}

int CDlgPhantlingInfo::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    if (FirstInit()) {
        AddShown(m_btnOk, m_statics);
        m_statics[1].SetMutiLine(1);
    }
    return 1;
}

void CDlgPhantlingInfo::OnShown() {
    // A popup: over the attribute window it belongs to.
    BringWindowToTop();
}

void CDlgPhantlingInfo::SetPhantling(const CPhantling* p) {
    if (p == nullptr || !IsInitDone())
        return;
    GetCtrl(IDC_NAME)->SetWindowTextA(p->GetShownName());
    // The descriptions are kept by star level, as the buff advisor reads
    // them; the score in hundredths would find none.
    IRoleDataEx* pEx = RoleDataExQuery();
    const CRoleRecord* pText =
        pEx != nullptr ? pEx->NeedPair(ROLETABLE_ADVISOR_TEXT, p->GetType(), p->GetStars(),
                                       "advisortext", "CDlgPhantlingInfo")
                       : nullptr;
    GetCtrl(IDC_DESCRIPTION)
        ->SetWindowTextA(pText != nullptr ? pText->Text(0, ADVISOR_TEXT_SIZE).c_str() : "");
}
