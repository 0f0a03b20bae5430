/*
 * Gives the windows shared help with placing, hit tests, number texts and picture regions. The
 * window functions ask the GUI manager for its dialogs, cursor and buttons at the time of the
 * call, so their answers hold only for that moment. ApplyWindowLayout reads places from the role
 * data and moves each window it finds through MoveWindowsTo. ReadBitmapPixels turns a BMP file
 * into the 32-bit, bottom-up pixels that CreateRegionFromBitmap cuts into rectangles.
 */
#include "ui/base/WindowUtils.h"

#include "foundation/BaseFunc.h"
#include "foundation/GlobalFunc.h"
#include "gamemap/IGamemap.h"

#include "roledata/RoleData.h"
#include "window/Clipboard.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

CYvBaseWindow* FindGuiWindow(unsigned nId) {
    for (CYvDialog* pDlg : YvGuiMgrQuery()->GetDialogs())
        if (pDlg != nullptr && pDlg->GetDialogID() == nId)
            return pDlg;
    return nullptr;
}

bool IsCreated(const CYvBaseWindow* pWnd) {
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr;
}

// The left and top edges belong to the rectangle, the right and bottom ones do not, so a point on
// the border of two adjoining rectangles lies in just one of them.
bool Inside(const RECT& rc, POINT pt) {
    return pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom;
}

} // namespace

bool IsPointUnderShownDialog(POINT pt, unsigned nExceptId) {
    const IYvGuiMgr* pGui = YvGuiMgrQuery();
    for (const CYvDialog* pDlg : pGui->GetDialogs()) {
        // A world window put away while a battle shows keeps its shown
        // state but is not on the screen: it covers nothing then.
        if (pDlg == nullptr || !pGui->IsOnScreen(pDlg) || pDlg->GetDialogID() == nExceptId)
            continue;
        RECT rc{};
        pDlg->GetWindowRect(rc);
        if (Inside(rc, pt))
            return true;
    }
    return false;
}

CYvDialog* TopDialogAt(POINT pt) {
    const IYvGuiMgr* pGui = YvGuiMgrQuery();
    const std::vector<CYvDialog*>& dialogs = pGui->GetDialogs();
    // Walked from the back of the list, so the first hit is the topmost dialog.
    for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it)
        if (*it != nullptr && pGui->IsOnScreen(*it) && (*it)->PtInWindow(pt))
            return *it;
    return nullptr;
}

// Reads the layout's entry count first, then the entries under the keys (layout, 0) to (layout,
// count - 1). An entry holds the window's id at offset 0, x at 4 and y at 8. Missing entries and
// ids without a dialog are skipped but still counted in the result.
int ApplyWindowLayout(int nLayoutId) {
    IRoleData* pData = RoleDataExQuery();
    const CRoleRecord* pCount =
        pData->NeedRecord(ROLETABLE_WINDOW_LAYOUT_COUNT, static_cast<std::uint64_t>(nLayoutId),
                          "windowlayout", "ApplyWindowLayout");
    const int nCount = pCount ? pCount->I32(0) : 0;
    if (nCount <= 0)
        return 0;
    for (int i = 0; i < nCount; ++i) {
        const CRoleRecord* pEntry =
            pData->GetRecord(ROLETABLE_WINDOW_LAYOUT, RoleKey(static_cast<std::uint32_t>(nLayoutId),
                                                              static_cast<std::uint32_t>(i)));
        if (pEntry == nullptr)
            continue;
        if (CYvBaseWindow* pWnd = FindGuiWindow(pEntry->U32(0))) {
            const SWindowPlace place{pEntry->I32(4), pEntry->I32(8), pWnd};
            MoveWindowsTo(&place);
        }
    }
    return nCount;
}

void MoveWindowsTo(const SWindowPlace* p1, const SWindowPlace* p2, const SWindowPlace* p3,
                   const SWindowPlace* p4) {
    // A null place ends the list, while a place whose window is null or not yet created is only
    // passed over, so the places after it are still served.
    for (const SWindowPlace* p : {p1, p2, p3, p4}) {
        if (p == nullptr)
            return;
        if (!IsCreated(p->pWnd))
            continue;
        RECT rc{};
        p->pWnd->GetWindowRect(rc);
        p->pWnd->MoveWindow(p->x, p->y, rc.right - rc.left, rc.bottom - rc.top, true);
    }
}

void SetTitlePicture(CYvCtrl& title, const char* pszPicture, const std::string& caption) {
    // The picture must be set before the title is asked whether it has one; the answer decides
    // between an empty text and the caption.
    title.SetBackGroundAni(pszPicture);
    title.SetWindowTextA(title.HasBackGroundPicture() ? "" : caption.c_str());
}

bool IsCursorInWindow(const CYvBaseWindow* pWnd) {
    if (!IsCreated(pWnd))
        return false;
    RECT rc{};
    pWnd->GetWindowRect(rc);
    return Inside(rc, YvGuiMgrQuery()->GetCursorPos());
}

bool IsCursorInRect(const RECT& rc) {
    return Inside(rc, YvGuiMgrQuery()->GetCursorPos());
}

void GetCursorWindowState(const CYvBaseWindow* pWnd, bool* pLeftDownInside, bool* pInside) {
    if (!IsCreated(pWnd))
        return;
    const bool bInside = IsCursorInWindow(pWnd);
    if (pInside != nullptr)
        *pInside = bInside;
    // Holding the button counts even when it was pressed elsewhere and the cursor was then moved
    // in. Either result pointer may be null.
    if (pLeftDownInside != nullptr)
        *pLeftDownInside = bInside && YvGuiMgrQuery()->IsLeftButtonDown();
}

std::uint32_t CurrentMapId() {
    IGamemap* pMap = QueryDefaultGamemap();
    return pMap != nullptr ? static_cast<std::uint32_t>(pMap->GetMapId()) : 0;
}

void CopyToClipboard(const char* pszText) {
    if (pszText == nullptr || *pszText == '\0')
        return;
    plat::window::SetClipboardText(pszText);
}

void AddThousandsSeparators(std::string& text) {
    // The foundation's rule, on a buffer with room for every comma.
    const std::size_t n = text.size();
    if (n < 4)
        return;
    std::string buf(text);
    // Room for the commas and the closing zero: "1234567" has 7 characters and gets 7 + 2 + 1 =
    // 10, just enough for "1,234,567" and its zero. Shorter results leave spare zeros, which the
    // resize to strlen cuts off again.
    buf.resize(n + n / 3 + 1, '\0');
    InsertThousandsCommas(buf.data(), static_cast<int>(buf.size()));
    buf.resize(std::strlen(buf.c_str()));
    text = std::move(buf);
}

void FormatThousands(std::string& text) {
    if (text.empty())
        return;
    std::string copy = text;
    AddThousandsSeparators(copy);
    text = copy;
}

SWindowRegion CreateRegionFromBitmap(const std::uint8_t* pPixels, int nWidth, int nHeight,
                                     std::uint32_t dwKey) {
    SWindowRegion region;
    if (pPixels == nullptr || nWidth <= 0 || nHeight <= 0)
        return region;
    const std::uint8_t keyR = dwKey & 0xFF;
    const std::uint8_t keyG = (dwKey >> 8) & 0xFF;
    const std::uint8_t keyB = (dwKey >> 16) & 0xFF;
    const std::size_t stride = static_cast<std::size_t>(nWidth) * 4;
    for (int y = 0; y < nHeight; ++y) {
        // The image's top row is the last in memory.
        const std::uint8_t* row = pPixels + static_cast<std::size_t>(nHeight - 1 - y) * stride;
        auto transparent = [&](int x) {
            const std::uint8_t* px = row + static_cast<std::size_t>(x) * 4;
            return px[0] == keyB && px[1] == keyG && px[2] == keyR;
        };
        // Each run of opaque pixels becomes one rectangle with an excluded right edge. In a row of
        // five pixels where 0 and 3 have the key colour, the runs give x 1 to 3 and x 4 to 5.
        for (int x = 0; x < nWidth;) {
            if (transparent(x)) {
                ++x;
                continue;
            }
            const int x0 = x;
            while (x < nWidth && !transparent(x))
                ++x;
            region.rects.push_back(RECT{x0, y, x, y + 1});
        }
    }
    return region;
}

namespace {

std::uint32_t BmpLe32(const unsigned char* p) {
    // Put together byte by byte, so neither the alignment of p nor the byte order of the machine
    // matters.
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

} // namespace

// The three results are written only after every check has passed, so a refused file leaves the
// caller's values as they were.
bool ReadBitmapPixels(const std::string& path, int& nWidth, int& nHeight,
                      std::vector<std::uint8_t>& pixels) {
    constexpr std::int32_t kMaxSide = 4096;
    constexpr std::size_t kHeaders = 14 + 40;
    auto refuse = [&path](const char* pszWhy) {
        LogMsg("Bitmap %s refused: %s", path.c_str(), pszWhy);
        return false;
    };
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return refuse("it cannot be opened");
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < kHeaders || data[0] != 'B' || data[1] != 'M')
        return refuse("no bitmap header");
    const std::uint32_t offset = BmpLe32(data + 10);
    const auto width = static_cast<std::int32_t>(BmpLe32(data + 18));
    const auto height = static_cast<std::int32_t>(BmpLe32(data + 22));
    const unsigned bits = static_cast<unsigned>(data[28]) | static_cast<unsigned>(data[29]) << 8;
    const std::uint32_t compression = BmpLe32(data + 30);
    if ((bits != 24 && bits != 32) || compression != 0)
        return refuse("not an uncompressed 24- or 32-bit picture");
    // The lower bound on a negative height also keeps the negation below from overflowing.
    if (width <= 0 || width > kMaxSide || height == 0 || height > kMaxSide || height < -kMaxSide)
        return refuse("its size is out of range");
    const int rows = height < 0 ? -height : height;
    // BMP rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits take 9 bytes and occupy
    // 12.
    const std::size_t stride = ((static_cast<std::size_t>(width) * bits / 8) + 3) & ~std::size_t{3};
    // The offset is compared first, so the subtraction cannot wrap below zero. Dividing by the
    // stride, which is at least 4 here, counts the whole rows that are present without a product
    // that could overflow.
    if (offset > bytes.size() || (bytes.size() - offset) / stride < static_cast<std::size_t>(rows))
        return refuse("the file is shorter than its pixels");
    nWidth = width;
    nHeight = rows;
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(rows) * 4, 0);
    for (int y = 0; y < rows; ++y) {
        // Out: bottom-up, as the file stores rows unless its height is
        // negative.
        const int fileRow = height > 0 ? y : rows - 1 - y;
        const unsigned char* src = data + offset + static_cast<std::size_t>(fileRow) * stride;
        std::uint8_t* dst = pixels.data() + static_cast<std::size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            const unsigned char* px = src + static_cast<std::size_t>(x) * (bits / 8);
            // Only blue, green and red are copied; the fourth byte keeps the 0 from assign, also
            // for a 32-bit file.
            dst[x * 4] = px[0];
            dst[x * 4 + 1] = px[1];
            dst[x * 4 + 2] = px[2];
        }
    }
    return true;
}
