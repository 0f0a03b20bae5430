#include "ui/login/DlgLogin.h"

CDlgLogin::CDlgLogin() : CMyYvDialog(DLG_LOGIN) {}

void CDlgLogin::SetLoginError(const char* pszText) {
    m_strError = pszText ? pszText : "";
}
