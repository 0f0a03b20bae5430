/*
 * Picks one of two logo bitmaps at initialisation, centres a window of fixed size for it, and
 * draws it either within a running frame or as a complete frame of its own.
 */
#include "ui/login/DlgLogo.h"

#include "gfx/CMyBitmap.h"
#include "time/TimeSource.h"
#include "ui/base/UiBaseShared.h"

#include <cstdio>

namespace {

// 250 x 188 dialog units.
constexpr int kLogoWidth = 500;
constexpr int kLogoHeight = 376;

} // namespace

int CDlgLogo::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    char szFile[32];
    // The clock's lowest bit chooses: an even millisecond count gives Logo1, an odd one Logo2.
    std::snprintf(szFile, sizeof szFile, "Data2/Main/Logo%u.bmp", 1u + (timeGetTime() & 1u));
    m_strPicture = szFile;
    // The splash comes before the layouts: it centres itself at its own size.
    const int x = (CMyBitmap::GetScreenWidth() - kLogoWidth) / 2;
    const int y = (CMyBitmap::GetScreenHeight() - kLogoHeight) / 2;
    MoveWindow(x, y, kLogoWidth, kLogoHeight);
    return 1;
}

int CDlgLogo::Show() {
    if (!IsWindowVisible())
        return 0;
    uibase::ShowFilePicture(m_strPicture, m_rect);
    return 1;
}

void CDlgLogo::PresentNow() {
    // Visibility is tested first, so a hidden window never begins a scene that would be left
    // without its End3D.
    if (!IsWindowVisible() || !CMyBitmap::Begin3D())
        return;
    CMyBitmap::ClearBuffer(1, 1, 0xFF000000);
    Show();
    CMyBitmap::End3D();
    CMyBitmap::Flip(nullptr, nullptr, nullptr);
}
