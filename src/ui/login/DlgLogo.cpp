#include "ui/login/DlgLogo.h"

#include "time/TimeSource.h"

#include <cstdio>

int CDlgLogo::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    char szFile[32];
    std::snprintf(szFile, sizeof szFile, "Data2/Main/Logo%u.bmp", 1u + (timeGetTime() & 1u));
    m_strPicture = szFile;
    return 1;
}
