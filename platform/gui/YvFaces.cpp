/*
 * Draws the plain look of the GUI controls with blocks, outlines and text, and carries out typing
 * in the edit control. The yvgui functions paint one element into a given rectangle; the Show
 * methods of edit, progress bar and slider first call ShowBackGround and draw a face of their own
 * only while m_bBgShown is false. CYvEdit::WindowProc edits a copy of the text and commits it once
 * at the end. Caret positions are byte offsets, and CharBefore and CharAt find the boundaries
 * among one-byte and two-byte characters.
 */
#include "gui/YvFaces.h"

#include "backend/Backend.h"
#include "dataset/GameDataSet.h"
#include "text/CodePage.h"

#include <algorithm>
#include <charconv>
#include <string.h> // explicit_bzero

namespace {

// Opaque: no window shows what lies under it.
constexpr DWORD kPanelColour = 0xFF182430;
constexpr DWORD kPanelEdge = 0xFF8098B0;
constexpr DWORD kCellEdge = 0xA0708CA0; // as a grid's empty cell
constexpr DWORD kFaceColour = 0xFF2A3C50;
constexpr DWORD kFacePressed = 0xFF507090;
constexpr DWORD kFaceChecked = 0xFF3C6496;
constexpr DWORD kFaceDisabled = 0xFF3A3A3A;
constexpr DWORD kCheckedEdge = 0xFFF0D890;
constexpr DWORD kDisabledText = 0xFF808080;
constexpr DWORD kCaptionText = 0xFFF0D890;
constexpr DWORD kFieldColour = 0xFF0A1018;
constexpr DWORD kFieldEdge = 0xFF6080A0;
constexpr DWORD kFocusEdge = 0xFFF0D890;
constexpr DWORD kListEdge = 0xFF506878;
// Alpha 0x80 lets whatever was drawn beneath the row show through.
constexpr DWORD kSelectedRow = 0x803C6496;
constexpr DWORD kTrackColour = 0xFF0A1018;
constexpr DWORD kBarColour = 0xFF3C9650;
constexpr DWORD kThumbColour = 0xFFC0D0E0;

// An inverted rectangle counts as empty too.
bool Empty(const RECT& rc) {
    return rc.right <= rc.left || rc.bottom <= rc.top;
}

// The right and bottom of a RECT lie just outside it, while the outline is given its last pixels:
// (0, 0, 10, 10) is outlined from 0 to 9. The ShowBlock calls pass the edges unchanged.
void Frame(const RECT& rc, DWORD colour) {
    CMyBitmap::ShowRect(rc.left, rc.top, rc.right - 1, rc.bottom - 1, colour);
}

// Bytes from the start of a text to the character boundary before `at`.
int CharBefore(const std::string& text, int at) {
    // Walks from the start, because a byte seen on its own does not tell whether it is a trail
    // byte. For a two-byte character followed by "a", at = 3 gives 2 and at = 2 gives 0.
    int last = 0;
    for (int i = 0; i < at && i < static_cast<int>(text.size());) {
        last = i;
        i += ::IsDBCSLeadByte(text[static_cast<std::size_t>(i)]) ? 2 : 1;
    }
    return last;
}

// The length of the character at `at` (1 or 2, 0 at the end).
int CharAt(const std::string& text, int at) {
    if (at < 0 || at >= static_cast<int>(text.size()))
        return 0;
    const bool lead = ::IsDBCSLeadByte(text[static_cast<std::size_t>(at)]);
    // A lead byte with nothing after it counts as one byte, so a caller adding the result never
    // passes the end.
    return lead && at + 1 < static_cast<int>(text.size()) ? 2 : 1;
}

} // namespace

namespace yvgui {

bool ShowPlaceholder(const char* pszFile, const std::string& section, int nFrame, const RECT& rc,
                     std::string_view label) {
    if (Empty(rc) || !pszFile)
        return false;
    // The name lives in a buffer kept for the next call: a frame draws many.
    thread_local std::string name;
    name.assign(pszFile);
    name.push_back(':');
    name += section;
    name.push_back(':');
    char digits[16];
    // to_chars writes no terminator, so the append below takes the range up to r.ptr. Sixteen
    // bytes hold any 32-bit number with its sign.
    const auto r = std::to_chars(digits, digits + sizeof digits, nFrame);
    name.append(digits, r.ptr);
    plat::backend::DrawOp op;
    op.kind = plat::backend::DrawKind::Picture;
    op.x1 = rc.left;
    op.y1 = rc.top;
    // Width and height, as a picture operation expects, not the far corner.
    op.x2 = rc.right - rc.left;
    op.y2 = rc.bottom - rc.top;
    op.colour = 0xFFFFFFFF;
    op.a = 255;
    op.src = CMyRect{0, 0, op.x2, op.y2};
    op.text = name;
    op.c = plat::backend::kPictureOwnLabel;
    // The label travels in the face field, and the value in c marks the operation as carrying one.
    op.face = label;
    plat::backend::Current().Draw(op);
    return true;
}

void ShowPictureOrTile(const char* pszFile, const char* pszSection, int nFrame, const RECT& rc,
                       std::string_view label, const CMyRect* pSrc) {
    if (pszFile == nullptr || pszSection == nullptr || Empty(rc))
        return;
    // Either a missing animation or a missing frame leads to the placeholder. pSrc affects only
    // the real picture; the placeholder covers the whole box.
    if (CAni* ani = GameDataSetQuery()->GetDataAni(pszFile, pszSection, 1))
        if (CMyPicture* pic = ani->GetFrame(nFrame)) {
            pic->ShowEx(rc.left, rc.top, pSrc, rc.right - rc.left, rc.bottom - rc.top);
            return;
        }
    ShowPlaceholder(pszFile, pszSection, nFrame, rc, label);
}

void FillPanel(const RECT& rc) {
    if (!Empty(rc))
        CMyBitmap::ShowBlock(rc.left, rc.top, rc.right, rc.bottom, kPanelColour);
}

void ShowPanel(const RECT& rc) {
    if (!Empty(rc))
        Frame(rc, kPanelEdge);
}

void ShowCaption(const RECT& rc, int height, const std::string& caption) {
    if (Empty(rc) || height <= 0)
        return;
    // The band stops at the window's bottom: a height of 24 in a window 10 pixels high gives a
    // band of 10.
    const RECT band{rc.left, rc.top, rc.right, std::min(rc.bottom, rc.top + height)};
    CMyBitmap::ShowBlock(band.left, band.top, band.right, band.bottom, kFaceColour);
    Frame(band, kPanelEdge);
    CMyBitmap::ShowString(band.left + 6, band.top + 3, kCaptionText, caption.c_str());
}

void ShowSlotFrame(const RECT& rc) {
    if (!Empty(rc))
        Frame(rc, kCellEdge);
}

void ShowButtonFace(CYvButton& button) {
    RECT rc{};
    button.GetWindowRect(rc);
    if (Empty(rc))
        return;
    const bool enabled = button.IsWindowEnabled();
    // The order sets the priority: disabled hides checked, and checked hides pressed. A button
    // both disabled and checked gets the grey face and the ordinary edge.
    const DWORD face = !enabled             ? kFaceDisabled
                       : button.IsChecked() ? kFaceChecked
                       : button.IsActive()  ? kFacePressed
                                            : kFaceColour;
    CMyBitmap::ShowBlock(rc.left, rc.top, rc.right, rc.bottom, face);
    Frame(rc, enabled && button.IsChecked() ? kCheckedEdge : kPanelEdge);
    // The text where its layout puts it (its format), greyed while disabled.
    const DWORD colour = button.GetFontColor();
    // ShowWindowText draws in the button's own colour, so the grey is set just for that call and
    // the saved colour is put back afterwards.
    if (!enabled)
        button.SetFontColor(kDisabledText);
    button.ShowWindowText();
    if (!enabled)
        button.SetFontColor(colour);
}

void ShowListFrame(const CYvList& list) {
    RECT rc{};
    list.GetWindowRect(rc);
    if (Empty(rc))
        return;
    Frame(rc, kListEdge);
}

void ShowSelectedRow(const CYvList& list, int top) {
    RECT rc{};
    list.GetWindowRect(rc);
    // top is measured from the list's upper edge: a list at 100 with top 32 and items 16 high
    // marks 132 to 148.
    CMyBitmap::ShowBlock(rc.left, rc.top + top, rc.right, rc.top + top + list.GetItemHeight(),
                         kSelectedRow);
}

void ShowSelectedRow(const RECT& rcRow) {
    CMyBitmap::ShowBlock(rcRow.left, rcRow.top, rcRow.right, rcRow.bottom, kSelectedRow);
}

} // namespace yvgui

// ---- edit ----

void CYvEdit::SetFocus() {
    YvGuiMgrQuery()->SetFocusWnd(m_hWnd);
}

bool CYvEdit::HasFocus() const {
    // Without the null test, an edit that has no window would appear focused whenever the manager
    // reports no focus window.
    return m_hWnd != nullptr && YvGuiMgrQuery()->GetFocusWnd() == m_hWnd;
}

void CYvEdit::SetPasswordChar(char ch) {
    m_chPassword = ch;
    // Reserves the limit (at least 255) plus two bytes, so edits within it fit the buffer already
    // held. Growing later would move the text and leave the old copy of the password in freed
    // memory.
    if (ch != 0)
        m_strText.reserve(static_cast<std::size_t>(std::max(m_nLimit, 255)) + 2);
}

void CYvEdit::WipeText() {
    // clear() only resets the length, so the bytes are overwritten first. explicit_bzero is used
    // because a compiler may drop a plain memset whose result is not read.
    if (!m_strText.empty())
        explicit_bzero(m_strText.data(), m_strText.size());
    m_strText.clear();
    m_nSelStart = m_nSelEnd = 0;
    // Forgets a half-entered two-byte character; otherwise the next byte typed would be taken for
    // its trail.
    m_bTrailExpected = m_bDropTrail = false;
}

int CYvEdit::Show() {
    if (!m_bVisible)
        return 0;
    ShowBackGround();
    const bool focus = HasFocus();
    if (!m_bBgShown && m_rect.right > m_rect.left && m_rect.bottom > m_rect.top) {
        CMyBitmap::ShowBlock(m_rect.left, m_rect.top, m_rect.right, m_rect.bottom, kFieldColour);
        Frame(m_rect, focus ? kFocusEdge : kFieldEdge);
    }
    if (m_chPassword != 0 && !m_strText.empty()) {
        // One mark a character, a double-byte one too; drawn through the
        // text's own placement and buffer-free of the secret.
        int nChars = 0;
        // The count goes up in the loop header while i moves by one or two bytes in the body; the
        // minimum of 1 guarantees progress.
        for (std::size_t i = 0; i < m_strText.size(); ++nChars)
            i += static_cast<std::size_t>(std::max(1, CharAt(m_strText, static_cast<int>(i))));
        const std::string mask(static_cast<std::size_t>(nChars), m_chPassword);
        CMyBitmap::ShowString(m_rect.left, m_rect.top, GetFontColor(), mask.c_str());
    } else {
        ShowWindowText();
    }
    if (focus) {
        // The stored selection end may lie beyond a text that has since become shorter.
        const int caret = std::clamp(m_nSelEnd, 0, static_cast<int>(m_strText.size()));
        const int x = m_rect.left + caret * m_fontSize.cx;
        CMyBitmap::ShowLine(x, m_rect.top + 1, x, m_rect.top + std::max(m_fontSize.cy, 2),
                            kFocusEdge);
    }
    return 1;
}

// Each case changes only the copy text and the local caret, or the selection; changed then decides
// whether the copy is committed. After that the base class sees the message, and last of all the
// parent is told.
LRESULT CYvEdit::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    constexpr WPARAM kBackspace = 8;
    constexpr WPARAM kVkEnd = 0x23, kVkHome = 0x24, kVkLeft = 0x25, kVkRight = 0x27;
    constexpr WPARAM kVkDelete = 0x2E;
    const int length = static_cast<int>(m_strText.size());
    int caret = std::clamp(m_nSelEnd, 0, length);
    std::string text = m_strText;
    bool changed = false;
    switch (msg) {
    case WM_LBUTTONDOWN: {
        SetFocus();
        // The caret goes before the character clicked.
        const int x = static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lParam)));
        const int cell = std::max(1, static_cast<int>(m_fontSize.cx));
        // Adding half a cell rounds to the nearest boundary: with 6-pixel cells a click 8 pixels
        // in gives (8 + 3) / 6 = 1, and one 9 pixels in gives 2. Clicks outside the text clamp to
        // its ends.
        int at = std::clamp((x - m_rect.left + cell / 2) / cell, 0, length);
        // CharBefore(at + 1) returns at itself when a character starts there. Any other result
        // means at splits a two-byte character, and the caret moves back before it.
        if (at > 0 && at < length && CharBefore(m_strText, at + 1) != at)
            at = CharBefore(m_strText, at + 1);
        m_nSelStart = m_nSelEnd = at;
        break;
    }
    case WM_CHAR: {
        const auto ch = static_cast<unsigned char>(wParam & 0xFF);
        if (wParam == kBackspace) {
            if (caret > 0) {
                // Removes a whole character, both bytes of a two-byte one.
                const int from = CharBefore(text, caret);
                text.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(caret - from));
                caret = from;
                changed = true;
            }
        } else if (ch >= 0x20 && ch != 0x7F) {
            // A two-byte character comes as two messages: the trail byte of
            // one whose lead did not fit stays out as well.
            if (m_bDropTrail) {
                m_bDropTrail = false;
            } else if (m_bTrailExpected) {
                // The trail goes in without a limit check, since room for it was counted when its
                // lead was accepted.
                text.insert(static_cast<std::size_t>(caret), 1, static_cast<char>(ch));
                ++caret;
                changed = true;
                m_bTrailExpected = false;
            } else {
                const bool lead = ::IsDBCSLeadByte(static_cast<char>(ch));
                // A lead byte asks for room for both bytes: with a limit of 10 and 9 bytes present
                // it is refused, although it would fit alone, so no half character is stored.
                if (static_cast<int>(text.size()) + (lead ? 2 : 1) <= m_nLimit) {
                    text.insert(static_cast<std::size_t>(caret), 1, static_cast<char>(ch));
                    ++caret;
                    changed = true;
                    m_bTrailExpected = lead;
                } else {
                    m_bDropTrail = lead;
                }
            }
        }
        break;
    }
    case WM_KEYDOWN:
        // Left, Right and Delete move or erase by whole characters. At the end CharAt returns 0;
        // the step of 1 that replaces it is cut back to length, so Right stays put there.
        if (wParam == kVkLeft && caret > 0)
            caret = CharBefore(text, caret);
        else if (wParam == kVkRight)
            caret = std::min(length, caret + std::max(1, CharAt(text, caret)));
        else if (wParam == kVkHome)
            caret = 0;
        else if (wParam == kVkEnd)
            caret = length;
        else if (wParam == kVkDelete && caret < length) {
            text.erase(static_cast<std::size_t>(caret),
                       static_cast<std::size_t>(CharAt(text, caret)));
            changed = true;
        }
        // Both ends are set to the caret, so no key leaves a range selected.
        m_nSelStart = m_nSelEnd = caret;
        break;
    default:
        break;
    }
    if (changed) {
        // A password bypasses OnTextChanged and goes straight into the reserved buffer.
        if (m_chPassword != 0) {
            // Into the one buffer, then the working copy is wiped.
            m_strText.assign(text);
            explicit_bzero(text.data(), text.size());
        } else {
            // What ends up in m_strText may differ from the text passed, which is why the two are
            // compared below.
            OnTextChanged(text.c_str());
        }
        // A reformatted number keeps the caret at its end.
        if (m_chPassword == 0 && m_strText != text)
            caret = static_cast<int>(m_strText.size());
        // Clamped once more, because the stored text may be shorter than the edited copy.
        m_nSelStart = m_nSelEnd = std::clamp(caret, 0, static_cast<int>(m_strText.size()));
    } else if (m_chPassword != 0 && !text.empty()) {
        // The copy is made for every message, so it has to be wiped even when nothing was typed.
        explicit_bzero(text.data(), text.size());
    }
    // Runs after the commit and before the parent is told, so a handler of EN_CHANGE finds the new
    // text in place.
    const LRESULT r = CYvCtrl::WindowProc(msg, wParam, lParam);
    // A secret entry's changes stay with the edit.
    if (changed && m_chPassword == 0 && m_pParentDlg != nullptr)
        m_pParentDlg->SendMessageA(WM_COMMAND,
                                   MAKEWPARAM(static_cast<std::uint16_t>(m_nId), EN_CHANGE),
                                   reinterpret_cast<LPARAM>(m_hWnd));
    return r;
}

// ---- progress bar and slider ----

int CYvProgress::Show() {
    if (!m_bVisible)
        return 0;
    ShowBackGround();
    if (!m_bBgShown && m_rect.right > m_rect.left && m_rect.bottom > m_rect.top) {
        // Replaces the alpha of the track, bar and edge colours alike, so the whole control fades
        // together.
        const DWORD alpha = static_cast<DWORD>(std::clamp(m_nAlpha, 0, 255)) << 24;
        CMyBitmap::ShowBlock(m_rect.left, m_rect.top, m_rect.right, m_rect.bottom,
                             (kTrackColour & 0xFFFFFF) | alpha);
        const long long share = std::clamp<long long>(m_nPos, 0, m_nRange);
        // The product is computed in long long, so a large range does not overflow. Width 200 at
        // position 30 of 120 fills 200 * 30 / 120 = 50 pixels. The range must be above zero, as it
        // is the divisor.
        const int filled = static_cast<int>((m_rect.right - m_rect.left) * share / m_nRange);
        if (filled > 0)
            CMyBitmap::ShowBlock(m_rect.left, m_rect.top, m_rect.left + filled, m_rect.bottom,
                                 (kBarColour & 0xFFFFFF) | alpha);
        // Drawn after the bar so that the fill does not cover the edge; the text follows on top of
        // both.
        Frame(m_rect, (kFieldEdge & 0xFFFFFF) | alpha);
    }
    ShowWindowText();
    return 1;
}

int CYvSlider::Show() {
    if (!m_bVisible)
        return 0;
    ShowBackGround();
    if (!m_bBgShown && m_rect.right > m_rect.left && m_rect.bottom > m_rect.top) {
        const long long share = std::clamp<long long>(m_nPos, 0, m_nRange);
        if (IsVertical()) {
            const int mid = (m_rect.left + m_rect.right) / 2;
            // A strip four pixels wide down the middle, while the thumb takes the control's full
            // width.
            const RECT track{mid - 2, m_rect.top, mid + 2, m_rect.bottom};
            CMyBitmap::ShowBlock(track.left, track.top, track.right, track.bottom, kTrackColour);
            Frame(track, kFieldEdge);
            // The thumb's own length is taken off the travel, so at full range it ends exactly at
            // the bottom. With a height of 110 and a thumb of 10, position 5 of 20 puts it 100 * 5
            // / 20 = 25 below the top.
            const int y = m_rect.top + static_cast<int>((m_rect.bottom - m_rect.top - kThumb) *
                                                        share / m_nRange);
            CMyBitmap::ShowBlock(m_rect.left, y, m_rect.right, y + kThumb, kThumbColour);
        } else {
            const int mid = (m_rect.top + m_rect.bottom) / 2;
            CMyBitmap::ShowBlock(m_rect.left, mid - 2, m_rect.right, mid + 2, kTrackColour);
            Frame(RECT{m_rect.left, mid - 2, m_rect.right, mid + 2}, kFieldEdge);
            // The same calculation along the width: position 0 is at the left edge, and the full
            // range brings the thumb flush with the right.
            const int x = m_rect.left + static_cast<int>((m_rect.right - m_rect.left - kThumb) *
                                                         share / m_nRange);
            CMyBitmap::ShowBlock(x, m_rect.top, x + kThumb, m_rect.bottom, kThumbColour);
        }
    }
    return 1;
}
