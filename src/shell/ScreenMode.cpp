// The game screen's size from the stored screen mode, checked against the
// desktop, and the graphics quality handed to the graphics library; both at
// start-up, before the game layer makes the 3D device.
#include "dataset/GameDataSet.h"
#include "display/Display.h"
#include "foundation/GlobalFunc.h"
#include "foundation/SettingRange.h"
#include "gfx/CMyBitmap.h"
#include "profile/Profile.h"
#include "shell/MainDlg.h"
#include "shell/ShellShared.h"
#include "shell/ShellTrace.h"
#include "world/GameMain.h"

#include <cstdio>
#include <cstring>

using shellshared::SETUP_INI;

namespace {

// The quality reader's spelling of the same file (found without regard to
// letter case).
constexpr const char* QUALITY_INI = "ini/GameSetUp.ini";
constexpr std::uint32_t TEXT_DESKTOP_TOO_SMALL = 10113;
constexpr int SMALL_SCREEN_WIDTH = 800;
constexpr int SMALL_SCREEN_HEIGHT = 600;

} // namespace

void COrlentDlg::ChooseScreenMode() {
    m_nScreenMode = GetPrivateProfileIntA("ScreenMode", "ScreenModeRecord", -1, SETUP_INI);
    if (m_nScreenMode != SCREEN_MODE_WIDE)
        m_nScreenMode = SCREEN_MODE_NORMAL;
    g_nScreenWidth = m_nScreenMode == SCREEN_MODE_WIDE ? SCREEN_WIDTH_WIDE : SCREEN_WIDTH_NORMAL;
    g_nScreenHeight = SCREEN_HEIGHT;
    SetScreenMode(m_nScreenMode);
}

void COrlentDlg::SetScreenMode(int nMode) {
    DEVMODEA desktop;
    EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &desktop);
    if (desktop.dmPelsWidth < static_cast<unsigned>(g_nScreenWidth) ||
        desktop.dmPelsHeight < static_cast<unsigned>(g_nScreenHeight)) {
        // The game still starts, on the small screen; the stored mode stays
        // for a larger desktop.
        char szText[512] = {};
        std::snprintf(szText, sizeof szText, "%s",
                      GameDataSetQuery()->GetStr(TEXT_DESKTOP_TOO_SMALL));
        ConvertText(szText, 0);
        ShellErrorBox(TEXT_DESKTOP_TOO_SMALL, szText, "Error");
        g_nScreenWidth = SMALL_SCREEN_WIDTH;
        g_nScreenHeight = SMALL_SCREEN_HEIGHT;
        return;
    }
    m_nScreenMode = nMode & 0xFF;
    m_rcFrame = RECT{0, 0, g_nScreenWidth, g_nScreenHeight};
    // The main dialog fills the frame window from its top-left corner; the
    // title bar sits right above it.
    if (m_pTitleBar != nullptr)
        m_pTitleBar->MoveWindow(0, -TITLE_BAR_HEIGHT, g_nScreenWidth, TITLE_BAR_HEIGHT, true);
    m_ptScreenCentre = POINT{g_nScreenWidth / 2, g_nScreenHeight / 2};
    char szMode[16];
    std::snprintf(szMode, sizeof szMode, "%d", nMode);
    if (!WritePrivateProfileStringA("ScreenMode", "ScreenModeRecord", szMode, SETUP_INI))
        LogMsg("The screen mode could not be written to %s.", SETUP_INI);
}

void COrlentDlg::FitRoleCreateScreen() {
    m_roleCreate.MoveWindow(0, 0, CMyBitmap::GetScreenWidth(), CMyBitmap::GetScreenHeight(), true);
}

int ReadGraphicQuality() {
    const int n = GetPrivateProfileIntA("Quality", "Quality", 0, QUALITY_INI);
    return SettingOrDefault(QUALITY_INI, "Quality", "Quality", n, 0, 0, 2);
}

void COrlentDlg::ApplyGraphicQuality() {
    m_nQuality = ReadGraphicQuality();
    CMyBitmap::HintGraphicDetail(m_nQuality);
}
