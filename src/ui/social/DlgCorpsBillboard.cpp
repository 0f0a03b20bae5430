#include "ui/social/DlgCorpsBillboard.h"

void CDlgCorpsBillboard::Refresh(const char* pszText) {
    m_strText = pszText != nullptr ? pszText : "";
    CMyYvDialog::Refresh();
}
