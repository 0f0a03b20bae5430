#pragma once
// The text metrics of the desktop's display: how many dots per inch the
// desktop draws its fonts with (96 for normal fonts, more for the large-font
// setting). There is no desktop to ask here, so it is a setting of this
// stand-in: 96 until a test sets another. Any thread may read it.

// What a display context's text metrics report; only the font resolution
// is filled.
struct TEXTMETRICA {
    int tmDigitizedAspectX = 0;
    int tmDigitizedAspectY = 0;
};

// Fills the desktop's font resolution; nonzero on success, 0 for a null
// record.
int GetDesktopTextMetricsA(TEXTMETRICA* pMetrics);

namespace plat::display {

constexpr int NORMAL_FONT_DPI = 96;

// Sets the desktop's font resolution; values below 1 are refused.
void SetFontDpi(int nDpi);
void ResetFontDpi();

} // namespace plat::display
