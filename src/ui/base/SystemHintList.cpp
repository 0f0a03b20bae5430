/*
 * Keeps a short list of timed messages in one vector, in the order they were added, and draws and
 * hit-tests them as boxes. Adding stamps the tick and fixes a position, where zero coordinates
 * mean centred. Each drawing first drops and recolours hints by age, then stores in every centred
 * hint how far it was moved off open windows. A press is tested against the list with that stored
 * shift, so it depends on the last drawing.
 */
#include "ui/base/SystemHintList.h"
#include "gui/YvFaces.h"
#include "gui/YvGui.h"
#include "ui/base/UiBaseShared.h"

#include "dataset/GameDataSet.h"
#include "foundation/gametext/GameText.h"
#include "gfx/CMyBitmap.h"
#include "gfx/MyPicture.h"
#include "role/ChatBubble.h"
#include "time/TimeSource.h"

#include <cstring>
#include <vector>

using namespace uibase;

namespace {

constexpr int kBoxTextWidth = 306;

// Null when the section or its first frame is missing; both callers then go on without the
// picture's size.
CMyPicture* Frame0(const char* section) {
    CAni* ani = GameDataSetQuery()->GetDataAni(kControlAni, section, 1);
    return ani ? ani->GetFrame(0) : nullptr;
}

int FontWidth() {
    CMySize size{};
    CMyBitmap::GetFontSize(size);
    return size.cx;
}

int HintFontHeight() {
    CMySize size{};
    CMyBitmap::GetFontSize(size);
    return size.cy;
}

// How far a centred hint box moves so that it covers no window a person
// is using (the trade's Agree, the quit question's sentence): up above
// the windows in its way, else down below them, else it stays. Layers
// as large as half the screen do not count.
int ShiftOffWindows(const RECT& box, int sw, int sh) {
    IYvGuiMgr* gui = GuiMgr();
    if (gui == nullptr)
        return 0;
    std::vector<RECT> shown;
    for (const CYvDialog* d : gui->GetDialogs()) {
        if (d == nullptr || !d->IsWindowVisible() || !gui->IsOnScreen(d))
            continue;
        RECT rc{};
        d->GetWindowRect(rc);
        const long area = static_cast<long>(rc.right - rc.left) * (rc.bottom - rc.top);
        // On a 1024 by 768 screen the limit is 393216 pixels: a 600 by 400 window (240000) counts,
        // an 800 by 600 one (480000) does not. Empty rectangles are dropped too.
        if (area > 0 && area < static_cast<long>(sw) * sh / 2)
            shown.push_back(rc);
    }
    const auto hit = [&](int dy) -> const RECT* {
        for (const RECT& rc : shown)
            if (box.left < rc.right && box.right > rc.left && box.top + dy < rc.bottom &&
                box.bottom + dy > rc.top)
                return &rc;
        return nullptr;
    };
    if (hit(0) == nullptr)
        return 0;
    const int h = static_cast<int>(box.bottom - box.top);
    for (const bool up : {true, false}) {
        int dy = 0;
        // Each pass jumps 4 pixels past the window in the way and keeps moving in one direction,
        // so no window is met twice and size() + 1 passes suffice. A box 42 high at top 350 over a
        // window with top 340 gets dy = 340 - 4 - 42 - 350 = -56 and ends at 336.
        for (std::size_t i = 0; i <= shown.size(); ++i) {
            const RECT* rc = hit(dy);
            if (rc == nullptr)
                break;
            dy = up ? static_cast<int>(rc->top) - 4 - h - static_cast<int>(box.top)
                    : static_cast<int>(rc->bottom) + 4 - static_cast<int>(box.top);
        }
        if (hit(dy) == nullptr && box.top + dy >= 0 && box.bottom + dy <= sh)
            return dy;
    }
    return 0;
}

} // namespace

void CSystemHintList::Add(const char* pszText, DWORD dwColor, std::uint8_t byFlag) {
    if (!pszText || !*pszText || std::strlen(pszText) > kMaxText)
        return;
    if (dwColor == 0)
        dwColor = 0x0000ff;
    const DWORD now = GetTickCount();
    // A repeated text keeps its place, position and first colour; only its lifetime and blinking
    // start again.
    for (SSystemHint& h : m_vecHints) {
        if (h.strText == pszText) {
            h.bBlink = true;
            h.dwTime = now;
            return;
        }
    }
    if (m_vecHints.size() >= kMaxHints)
        m_vecHints.erase(m_vecHints.begin());
    int x0 = 0;
    int y0 = 0;
    const int sw = CMyBitmap::GetScreenWidth();
    const int sh = CMyBitmap::GetScreenHeight();
    // Without the picture both coordinates stay 0, which the drawing and the click test take as a
    // request to centre the box.
    if (CMyPicture* pic = Frame0("Public_SystemHint")) {
        x0 = (sw - 40 * FontWidth()) / 2;
        y0 = (sh - pic->GetHeight()) / 2;
    }
    SSystemHint hint;
    hint.strText = pszText;
    hint.byFlag = byFlag;
    hint.dwColor = hint.dwShowColor = dwColor;
    hint.dwTime = now;
    hint.nX = x0;
    hint.nY = y0;
    if (!m_vecHints.empty()) {
        const SSystemHint& last = m_vecHints.back();
        // Cascades from the newest hint: after one at (352, 379) the next goes to (368, 387). When
        // that corner would leave the screen, the starting position is used again.
        if (last.nX != 0 && last.nY != 0 && last.nX + 16 <= sw && last.nY + 8 <= sh) {
            hint.nX = last.nX + 16;
            hint.nY = last.nY + 8;
        }
    }
    m_vecHints.push_back(std::move(hint));
}

void CSystemHintList::Update() {
    const DWORD now = GetTickCount();
    // Runs backwards so that an erase does not shift the entries still to be visited.
    for (std::size_t i = m_vecHints.size(); i-- > 0;) {
        SSystemHint& h = m_vecHints[i];
        // Unsigned subtraction keeps the age right when the tick counter wraps to zero.
        const DWORD age = now - h.dwTime;
        if (age >= kLifeMs) {
            m_vecHints.erase(m_vecHints.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (!h.bBlink)
            continue;
        if (age <= kBlinkMs) {
            // Even steps show the inverse colour, odd ones the hint's own: at age 700, 700 / 300 =
            // 2, so 0x0000ff shows as 0xffff00.
            h.dwShowColor = (age / kBlinkStepMs) % 2 == 1 ? h.dwColor : 0xffffff - h.dwColor;
        } else {
            h.bBlink = false;
            h.dwShowColor = h.dwColor;
        }
    }
}

void CSystemHintList::ShowCentered() {
    Update();
    if (m_vecHints.empty())
        return;
    // Without its picture a hint keeps a plain panel, as a tip keeps its
    // box: the refusals and answers of every window are still read, and the
    // box that takes a press on it is seen.
    CAni* ani = GameDataSetQuery()->GetDataAni(kControlAni, "Pack_OrdinaryItemTipsBG", 1);
    CMyPicture* first = ani ? ani->GetFrame(0) : nullptr;
    const int lineWidth = 40 * FontWidth();
    const int sw = CMyBitmap::GetScreenWidth();
    const int sh = CMyBitmap::GetScreenHeight();
    for (SSystemHint& h : m_vecHints) {
        if (h.strText.empty())
            continue;
        int H = CountTextLines(lineWidth, h.strText.c_str()) * HintFontHeight() + 16;
        int x = (sw - kBoxTextWidth) / 2;
        int y = (sh - H) / 2;
        if (h.nX != 0 && h.nY != 0) {
            x = h.nX;
            y = h.nY;
        }
        if (first && H < first->GetHeight())
            H = first->GetHeight();
        if (H <= 42)
            H = 42;
        const int bx = x - 4;
        int by = m_vecHints.size() == 1 ? y - 8 : y;
        const int w = kBoxTextWidth + 8;
        // Recomputed on every drawing, because windows may open, close or move while the hint is
        // up; hints with a position of their own are never shifted.
        h.nShownDy =
            h.nX != 0 && h.nY != 0 ? 0 : ShiftOffWindows(RECT{bx, by, bx + w, by + H}, sw, sh);
        by += h.nShownDy;
        if (first) {
            ShowNinePatch(ani, bx, by, w, H, first->GetWidth() - 12, first->GetHeight() - 12);
        } else {
            const RECT rcBox{bx, by, bx + w, by + H};
            yvgui::FillPanel(rcBox);
            yvgui::ShowPanel(rcBox);
        }
        const int ty = h.strText.size() < 40 ? by + 11 : by + 5;
        ShowTextBlock(bx + 8, ty, kBoxTextWidth, H - 8, h.strText.c_str(), h.dwShowColor, false,
                      0x80000000);
    }
}

int CSystemHintList::FindAt(int x, int y) const {
    if (m_vecHints.empty())
        return -1;
    const int lineWidth = 40 * FontWidth();
    const int sw = CMyBitmap::GetScreenWidth();
    const int sh = CMyBitmap::GetScreenHeight();
    CMyPicture* pic = Frame0("Public_SystemHint");
    // Newest first, since later hints are drawn over earlier ones and the topmost should take the
    // press.
    for (std::size_t i = m_vecHints.size(); i-- > 0;) {
        const SSystemHint& h = m_vecHints[i];
        int H = CountTextLines(lineWidth, h.strText.c_str()) * HintFontHeight() + 16;
        if (pic && H < pic->GetHeight())
            H = pic->GetHeight();
        int x0 = (sw - kBoxTextWidth) / 2;
        int y0 = (sh - H) / 2;
        if (h.nX != 0 && h.nY != 0) {
            x0 = h.nX;
            y0 = h.nY;
        }
        y0 += h.nShownDy;
        if (x >= x0 && x < x0 + kBoxTextWidth && y >= y0 && y < y0 + H)
            return static_cast<int>(i);
    }
    return -1;
}

bool CSystemHintList::OnClick(int /*nIgnored*/, int x, int y) {
    const int nAt = FindAt(x, y);
    if (nAt < 0)
        return false;
    // Removes just this one; overlapping hints beneath it need further presses.
    m_vecHints.erase(m_vecHints.begin() + nAt);
    return true;
}
