#pragma once
// Free functions many windows share: placing a group of windows from a
// layout table of the role data, moving up to four windows at once, testing
// the cursor against a window or a rectangle, the map the hero stands on,
// thousands separators in number texts, a title's picture or its caption,
// and a window region made from the pixels of a picture that are not its
// key colour. They hold no state.
#include "gui/YvGui.h"
#include "roledata/RoleData.h" // the layout tables

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

// Places every window of the layout the GUI manager knows; returns the
// layout's entry count (0 when it has none).
int ApplyWindowLayout(int nLayoutId);

struct SWindowPlace {
    int x = 0;
    int y = 0;
    CYvBaseWindow* pWnd = nullptr;
};
// Moves the windows of up to four places to their points keeping their
// sizes; the list ends at the first null place.
void MoveWindowsTo(const SWindowPlace* p1, const SWindowPlace* p2 = nullptr,
                   const SWindowPlace* p3 = nullptr, const SWindowPlace* p4 = nullptr);

// The place of the value in the table (a control-id table, a line-up's ids),
// or -1 where it is not in it.
template <class Table, class Value> int IndexIn(const Table& table, const Value& value) {
    const auto it = std::find(std::begin(table), std::end(table), value);
    return it == std::end(table) ? -1 : static_cast<int>(std::distance(std::begin(table), it));
}

// Sets a title control's picture; where the data set lacks it, the title
// says the caption instead (a window's mode or page, as its button names
// it), so that it never stands blank.
void SetTitlePicture(CYvCtrl& title, const char* pszPicture, const std::string& caption);

// Whether the cursor lies inside the window's rectangle (false for a window
// not created), or inside the rectangle.
bool IsCursorInWindow(const CYvBaseWindow* pWnd);
bool IsCursorInRect(const RECT& rc);
// For a created window: whether the cursor lies inside it, and whether it
// does with the left button down. A null window or one not created leaves
// both as the caller set them.
void GetCursorWindowState(const CYvBaseWindow* pWnd, bool* pLeftDownInside, bool* pInside);

// Whether a shown dialog the GUI manager knows covers the point (screen
// coordinates); the dialog whose id is nExceptId (one spanning the screen,
// say) does not count.
bool IsPointUnderShownDialog(POINT pt, unsigned nExceptId = ~0U);
// The topmost dialog on the screen under the point, the one a mouse message
// there reaches (the GUI manager keeps the top last); null where none lies.
CYvDialog* TopDialogAt(POINT pt);

// The id of the map the hero stands on; 0 while no map is loaded.
std::uint32_t CurrentMapId();

// Puts a non-empty text on the clipboard; a null or empty one leaves the
// clipboard as it was.
void CopyToClipboard(const char* pszText);

// A comma before every group of three characters counted from the end,
// never at the front: "1234567" becomes "1,234,567", "123" stays.
void AddThousandsSeparators(std::string& text);
void FormatThousands(std::string& text);

// A window region: the rectangles of the rows' runs of pixels that are not
// the key colour, one row high, top row first.
struct SWindowRegion {
    std::vector<RECT> rects;
    bool IsEmpty() const { return rects.empty(); }
};
// From a 32-bit picture whose rows lie bottom-up in memory, each pixel
// stored as the bytes B, G, R, unused; the key is a colour 0x00BBGGRR (red
// in the low byte). A pixel is transparent when its red, green and blue each
// equal the key's. Null pixels or a size not above 0 give an empty region.
SWindowRegion CreateRegionFromBitmap(const std::uint8_t* pPixels, int nWidth, int nHeight,
                                     std::uint32_t dwKey);
// An uncompressed 24- or 32-bit BMP file read into the pixels that
// CreateRegionFromBitmap takes (32-bit, rows bottom-up). The file is not
// trusted: anything but such a picture of at most 4096 pixels a side is
// refused (false, a debug-log line naming the file).
bool ReadBitmapPixels(const std::string& path, int& nWidth, int& nHeight,
                      std::vector<std::uint8_t>& pixels);
