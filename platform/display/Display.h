#pragma once
// The desktop the game screen is shown on, as the system reports its current
// display settings. There is no desktop to ask here, so its size is a
// setting of this stand-in: 1920 x 1080 until a test or the screen backend
// sets another. Any thread may read it; set it before the main dialog starts.

// What the display settings report; only the size is filled.
struct DEVMODEA {
    unsigned dmPelsWidth = 0;
    unsigned dmPelsHeight = 0;
};
// The mode number that asks for the settings in force.
constexpr unsigned ENUM_CURRENT_SETTINGS = 0xFFFFFFFFu;

// Fills the desktop's size for ENUM_CURRENT_SETTINGS (any device name);
// nonzero on success, 0 for another mode number or a null record.
int EnumDisplaySettingsA(const char* pszDevice, unsigned nModeNum, DEVMODEA* pMode);

namespace plat::display {

constexpr int DEFAULT_DESKTOP_WIDTH = 1920;
constexpr int DEFAULT_DESKTOP_HEIGHT = 1080;

// Sets the desktop's size; sizes below 1 are refused (the old size stays).
void SetDesktopSize(int nWidth, int nHeight);
void GetDesktopSize(int& nWidth, int& nHeight);
// Back to the default size.
void ResetDesktopSize();

} // namespace plat::display
