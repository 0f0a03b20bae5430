/*
 * Reports one process-wide font resolution, the same for both axes, through the text metrics call.
 */
#include "display/TextMetrics.h"

#include <atomic>

namespace {

std::atomic<int> g_nFontDpi{plat::display::NORMAL_FONT_DPI};

} // namespace

int GetDesktopTextMetricsA(TEXTMETRICA* pMetrics) {
    if (pMetrics == nullptr)
        return 0;
    pMetrics->tmDigitizedAspectX = g_nFontDpi.load();
    pMetrics->tmDigitizedAspectY = g_nFontDpi.load();
    return 1;
}

namespace plat::display {

void SetFontDpi(int nDpi) {
    // A refused value leaves the earlier one in force.
    if (nDpi >= 1)
        g_nFontDpi = nDpi;
}

void ResetFontDpi() {
    g_nFontDpi = NORMAL_FONT_DPI;
}

} // namespace plat::display
