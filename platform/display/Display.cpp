/*
 * Answers the display-settings query from one process-wide desktop size, which the setter replaces
 * whole.
 */
#include "display/Display.h"

#include <atomic>

namespace {

// One word keeps both halves together for a reader on another thread.
std::atomic<unsigned long long> g_desktop{
    (static_cast<unsigned long long>(plat::display::DEFAULT_DESKTOP_WIDTH) << 32) |
    static_cast<unsigned>(plat::display::DEFAULT_DESKTOP_HEIGHT)};

} // namespace

int EnumDisplaySettingsA(const char* /*pszDevice*/, unsigned nModeNum, DEVMODEA* pMode) {
    // A refused call leaves the record untouched.
    if (pMode == nullptr || nModeNum != ENUM_CURRENT_SETTINGS)
        return 0;
    int w = 0;
    int h = 0;
    plat::display::GetDesktopSize(w, h);
    pMode->dmPelsWidth = static_cast<unsigned>(w);
    pMode->dmPelsHeight = static_cast<unsigned>(h);
    return 1;
}

namespace plat::display {

void SetDesktopSize(int nWidth, int nHeight) {
    if (nWidth < 1 || nHeight < 1)
        return;
    // Width goes into the high 32 bits, height into the low 32: 800 x 600 is stored as 800 * 2^32
    // + 600.
    g_desktop = (static_cast<unsigned long long>(nWidth) << 32) | static_cast<unsigned>(nHeight);
}

void GetDesktopSize(int& nWidth, int& nHeight) {
    // Both halves come from this single load; two loads could pair an old width with a new height.
    const unsigned long long v = g_desktop.load();
    nWidth = static_cast<int>(v >> 32);
    nHeight = static_cast<int>(v & 0xFFFFFFFFu);
}

void ResetDesktopSize() {
    SetDesktopSize(DEFAULT_DESKTOP_WIDTH, DEFAULT_DESKTOP_HEIGHT);
}

} // namespace plat::display
