/*
 * Extends the plain gui controls with number entry, marked-up text, flashing, animated buttons,
 * window groups and a scrolled tree. The static text is cut into positioned segments when it is
 * set and only drawn from them later, so a change of rectangle or font needs the text set again.
 * Flashing text and effect buttons keep no timer: Show reads the clock and moves their state on.
 * The button's event handlers choose an animation state, which Animate turns into a frame before
 * the background is drawn. The image group and the tree pass changes on to windows they hold by
 * pointer.
 */
#include "ui/base/MyYvControls.h"

#include "gui/YvFaces.h"
#include "ui/base/UiBaseShared.h"

#include "dataset/GameDataSet.h"
#include "text/CodePage.h"
#include "time/TimeSource.h"
#include "ui/base/MainDlgLink.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace uibase;

namespace {} // namespace

// ---- number edit ----

LRESULT CMyYvEdit::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Enter goes to the handler only while the edit has the focus and a handler is set; the base
    // class then never sees the key. Otherwise Enter is handled like any other message.
    constexpr WPARAM kReturn = 0x0D;
    if (msg == WM_KEYDOWN && wParam == kReturn && m_fnEnter && HasFocus()) {
        // A copy: the submit may close the window and reset the handler.
        const std::function<void()> fn = m_fnEnter;
        fn();
        return 0;
    }
    return CYvEdit::WindowProc(msg, wParam, lParam);
}

std::int64_t CMyYvEdit::GetNumber() const {
    // Group commas are dropped because strtoll stops at the first character that is not part of a
    // number. An empty box reads as 0, which the range may still raise: with a minimum of 1 it
    // gives 1.
    std::string digits;
    for (char c : GetWindowText())
        if (c != ',')
            digits += c;
    // strtoll sets errno only on failure, so an old ERANGE left standing would be taken for an
    // overflow here.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(digits.c_str(), &end, 10);
    // Beyond 64 bits strtoll gives the limit on the number's side, which the
    // range then brings to its own end.
    if (errno == ERANGE)
        v = v < 0 ? LLONG_MIN : LLONG_MAX;
    if (v < m_i64Min)
        return m_i64Min;
    if (v > m_i64Max)
        return m_i64Max;
    return v;
}

std::string& CMyYvEdit::FormatNumber(std::string& out) const {
    const std::int64_t v = GetNumber();
    const std::string digits = std::to_string(v);
    // The sign is kept out of the grouping, and a comma goes in wherever a multiple of three
    // digits is left. For -1234567, n is 7, so commas fall before digits 1 and 4, giving
    // -1,234,567.
    const std::size_t sign = v < 0 ? 1 : 0;
    out = digits.substr(0, sign);
    const std::size_t n = digits.size() - sign;
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += ',';
        out += digits[sign + i];
    }
    return out;
}

void CMyYvEdit::ReformatNumber() {
    if (!IsMoneyType())
        return;
    // The text is rebuilt from the range-limited value, so with a maximum of 5000 a typed 12345
    // turns into 5,000. Zero leaves the box empty, and the caret goes to the end because the
    // commas shift every position.
    std::string text;
    FormatNumber(text);
    if (text == "0")
        text.clear();
    CYvEdit::SetWindowTextA(text.c_str());
    const int len = static_cast<int>(text.size());
    SetSel(len, len);
}

void CMyYvEdit::SetNumberRange(std::int64_t min, std::int64_t max) {
    // An empty or reversed range is ignored and the old one stays; min equal to max counts as
    // empty.
    if (min < max) {
        m_i64Min = min;
        m_i64Max = max;
    }
}

// ---- static text with colour markup ----

std::vector<STextSegment> SegmentText(const std::string& text, int lineWidth, DWORD defColor,
                                      int charWidth, int lineHeight, bool english) {
    // One pass over the bytes: i is the read position, col and line are the place on the grid, and
    // segStart is where the text not yet put out begins. A known tag or a line end closes the
    // current segment and opens the next, whose x and y are pixels worked out from col and line.
    // Tags take no columns.
    std::vector<STextSegment> out;
    const std::size_t len = text.size();
    DWORD colour = defColor;
    int style = 0;
    int line = 0;
    int col = 0;
    bool open = false;
    STextSegment seg{};
    std::size_t segStart = 0;
    std::size_t lineStart = 0;

    auto openAt = [&](std::size_t start, int x, int y) {
        seg = STextSegment{colour, style, x, y, {}};
        segStart = start;
        open = true;
    };
    auto closeTo = [&](std::size_t end) {
        // Nothing is open only before the first tag or line end, so this text starts at byte 0 and
        // gets the default colour at the origin.
        if (!open)
            seg = STextSegment{defColor, 0, 0, 0, {}};
        seg.strText = text.substr(segStart, end - segStart);
        out.push_back(seg);
        open = false;
    };

    std::size_t i = 0;
    while (i < len) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '<' && i + 3 < len && text[i + 1] == '/') {
            const std::size_t gt = text.find('>', i + 2);
            if (gt != std::string::npos) {
                const std::string tag = text.substr(i + 2, gt - i - 2);
                bool known = true;
                DWORD newColour = colour;
                int newStyle = style;
                if (!tag.empty() && tag[0] == '#') {
                    static const char kNames[] = "BGKRWY";
                    static const DWORD kColours[] = {0x0000FF, 0x00FF00, 0x000000,
                                                     0xFF0000, 0xFFFFFF, 0xFFFF00};
                    const char* name = tag.size() >= 2 ? std::strchr(kNames, tag[1]) : nullptr;
                    // strchr also finds the terminating zero of kNames, so a zero byte in the tag
                    // would index past kColours without the second test. A listed capital letter
                    // wins over hex: </#R> gives 0xFF0000, while </#80FF00> is scanned as a
                    // number.
                    if (name && tag[1] != '\0')
                        newColour = kColours[name - kNames];
                    else if (tag.size() >= 3) {
                        unsigned v = 0;
                        if (std::sscanf(tag.c_str() + 1, "%x", &v) == 1)
                            newColour = v;
                        else
                            known = false;
                    } else
                        known = false;
                } else if (!tag.empty() && tag[0] == 'D') {
                    // D restores both the default colour and style 0, whereas F and u change the
                    // style and keep the colour.
                    newStyle = 0;
                    newColour = defColor;
                } else if (!tag.empty() && tag[0] == 'F') {
                    newStyle = 1;
                } else if (!tag.empty() && tag[0] == 'u') {
                    newStyle = 2;
                } else {
                    known = false;
                }
                if (known) {
                    // These are taken over even when the tag then stays as text inside a u run, so
                    // they apply from the next segment opened, for instance after a line end.
                    colour = newColour;
                    style = newStyle;
                    if (open && seg.nStyle == 2 && style != 2) {
                        // Inside a u run the tag stays as text (its '<' is an
                        // ordinary character).
                        ++col;
                        ++i;
                        continue;
                    }
                    if (open) {
                        // A u run gets this far only if the style is still 2, as with a second
                        // </u>. That tag ends the run, and the text after it goes on in style 0.
                        const bool wasRun = seg.nStyle == 2;
                        closeTo(i);
                        if (wasRun)
                            style = 0;
                    } else if (i > 0) {
                        // Plain text ahead of the first tag becomes a segment of its own; a tag at
                        // byte 0 has none to put out.
                        closeTo(i);
                    }
                    openAt(gt + 1, charWidth * col, lineHeight * line);
                    i = gt + 1;
                    continue;
                }
            }
        }
        // An ordinary character (a tag that is not one counts as text).
        const std::size_t step = IsDBCSLeadByte(c) && i + 1 < len ? 2 : 1;
        // A double-byte character is stepped over whole and takes two columns, so a line may end
        // one column past lineWidth: at width 5 with 4 columns used, col becomes 6. A lead byte at
        // the very end counts as one.
        col += static_cast<int>(step);
        i += step;
        if (col >= lineWidth || c == '\n') {
            std::size_t cut = i;
            if (english && c != '\n') {
                // Back to the last space among the line's last characters.
                const std::size_t from =
                    std::max({lineStart, open ? segStart : std::size_t{0},
                              cut > static_cast<std::size_t>(lineWidth) ? cut - lineWidth : 0});
                // The search stops at the open segment's start, since earlier text is already put
                // out. With lineWidth 8, "hello big world" is full after "hello bi"; the space
                // puts the cut at 6, so "hello " ends the line and "big" is read again on the
                // next. Without a space the word is broken where the line filled up.
                for (std::size_t k = cut; k > from; --k)
                    if (text[k - 1] == ' ') {
                        cut = k;
                        break;
                    }
            }
            closeTo(cut);
            ++line;
            col = 0;
            lineStart = cut;
            openAt(cut, 0, lineHeight * line);
            i = cut;
        }
    }
    // A segment left empty at the end (the text ended on a cut or a tag)
    // has nothing to draw.
    if (open && (segStart < len || out.empty()))
        closeTo(len);
    else if (out.empty())
        out.push_back(STextSegment{defColor, 0, 0, 0, text});
    // The list holds at least one segment even for empty text or a lone tag.
    return out;
}

void CMyYvStatic::SetWindowTextA(const char* text) {
    std::string s = text ? text : "";
    if (IsLineBreakConvert()) {
        std::string conv;
        for (std::size_t i = 0; i < s.size(); ++i) {
            // The two-character sequences \n, \b and /b in the source text each become one
            // newline, and ++i skips their second character.
            if (i + 1 < s.size() && ((s[i] == '\\' && (s[i + 1] == 'n' || s[i + 1] == 'b')) ||
                                     (s[i] == '/' && s[i + 1] == 'b'))) {
                conv += '\n';
                ++i;
            } else {
                conv += s[i];
            }
        }
        s = std::move(conv);
    }
    CYvStatic::SetWindowTextA(s.c_str());
    if (!IsMultiLine())
        return;
    m_vecSegments.clear();
    if (s.empty())
        return;
    CMySize font{};
    GetFontSize(font);
    const int charW = font.cx > 0 ? font.cx : 1; // a font without width counts as 1
    const int width = (m_rect.right - m_rect.left) / charW;
    const char* lang = GameDataSetQuery()->GetLanguageName();
    // Width is in columns: a 200 pixel rectangle and a 7 pixel font give 28. The lower limit of 1
    // keeps a rectangle narrower than one character from yielding zero. Only English wraps at
    // spaces; other languages cut at the column.
    m_vecSegments = SegmentText(s, std::max(width, 1), GetFontColor(), font.cx, font.cy,
                                lang && std::strcmp(lang, "English") == 0);
}

void CMyYvStatic::ApplyLayout(const CYvLayoutEntry& entry, POINT dialogOrigin) {
    // The base call comes first because wrapping depends on the rectangle and font the layout may
    // change; setting the same text again then rebuilds the segments.
    CYvStatic::ApplyLayout(entry, dialogOrigin);
    if (IsMultiLine() && !GetWindowText().empty())
        SetWindowTextA(std::string(GetWindowText()).c_str());
}

void CMyYvStatic::ShowWindowText() {
    if (GetWindowText().empty())
        return;
    if (!IsMultiLine()) {
        CYvStatic::ShowWindowText();
        return;
    }
    if (m_vecSegments.empty())
        return;
    CMySize font{};
    GetFontSize(font);
    // All segments share one left edge, worked out from the byte length of the first. In a 100
    // pixel rectangle, 10 bytes at 6 pixels make lineW 60, so format 1 starts 20 pixels in and
    // format 2 starts 40 in.
    const int lineW = static_cast<int>(m_vecSegments.front().strText.size()) * font.cx;
    int left = m_rect.left;
    if (GetFontFormat() == 1)
        left = m_rect.left + ((m_rect.right - m_rect.left) / 2 - lineW / 2);
    else if (GetFontFormat() == 2)
        left = m_rect.right - lineW;
    for (const STextSegment& s : m_vecSegments)
        CMyBitmap::ShowString(left + s.x, m_rect.top + s.y, s.dwColor, s.strText.c_str(),
                              GetFontName(), font.cy, 0, RENDER_TEXT_SIMPLE, 0xff000000);
}

// ---- flashing text ----

CMyYvFlashStatic::CMyYvFlashStatic() {
    m_vecColors.push_back(GetFontColor());
    m_dwSavedColor = GetFontColor();
}

void CMyYvFlashStatic::StartFlash(const char* text) {
    // Starting again during a flash only restarts the time. The text and colour are saved just
    // once, or the flashing ones would be saved and later put back as the originals.
    m_dwStartTime = timeGetTime();
    if (m_bFlashing)
        return;
    m_strSavedText = GetWindowText();
    SetWindowTextA(text);
    m_dwSavedColor = GetFontColor();
    m_bFlashing = true;
}

void CMyYvFlashStatic::StopFlash() {
    m_bFlashing = false;
    SetWindowTextA(m_strSavedText.c_str());
    SetFontColor(m_dwSavedColor);
}

int CMyYvFlashStatic::Show() {
    if (m_bFlashing) {
        const DWORD t = timeGetTime();
        // Unsigned subtraction keeps the elapsed time right when the millisecond clock wraps to
        // zero. Colours cycle for m_dwCycleTime, the first colour holds for m_dwHoldTime, then the
        // flash ends.
        const DWORD since = t - m_dwStartTime;
        if (since <= m_dwCycleTime) {
            if (!m_vecColors.empty()) {
                const DWORD period = m_dwColorPeriod ? m_dwColorPeriod : 1;
                // The index comes from the clock itself, not from the flash's start: at t 1000
                // with period 200 and three colours, 5 % 3 picks the third.
                SetFontColor(m_vecColors[(t / period) % m_vecColors.size()]);
            }
        } else if (since <= m_dwCycleTime + m_dwHoldTime) {
            SetFontColor(m_vecColors.empty() ? m_dwSavedColor : m_vecColors.front());
        } else {
            StopFlash();
        }
    }
    return CMyYvStatic::Show();
}

// ---- effect button ----

CMyYvEffectButton::CMyYvEffectButton() : m_dwLastTick(GetTickCount()) {}

const CYvLayoutEntry* CMyYvEffectButton::LayoutEntry() const {
    // Layout entries are found by dialog and control id; a button without a parent dialog looks
    // under dialog 0.
    const CYvDialog* dlg = GetParentDlg();
    return GuiMgr()->GetLayoutEntry(dlg ? static_cast<int>(dlg->GetDialogID()) : 0,
                                    static_cast<int>(GetDlgCtrlID()));
}

int CMyYvEffectButton::PreInitData() {
    if (!CMyYvButton::PreInitData())
        return 0;
    if (const CYvLayoutEntry* e = LayoutEntry()) {
        long long v = 0;
        // A missing PlayFlash switches the flash off, while a missing effect setting leaves that
        // effect's name as it was.
        m_bPlayFlash = e->GetNumber("PlayFlash", v) && v != 0;
        if (const char* s = e->GetSetting("ClickDownEffect"))
            m_strClickDownEffect = s;
        if (const char* s = e->GetSetting("ClickUpEffect"))
            m_strClickUpEffect = s;
    }
    return 1;
}

void CMyYvEffectButton::SetPlayMode(int n) {
    // Mode 2 has to clear the flag because Show calls AdjustFrame, which steps the frame list,
    // only when flash is off. Values outside 0 to 2 leave the flag alone.
    if (n >= 0 && n <= 2)
        m_bPlayFlash = n < 2;
    m_nPlayMode = n;
}

void CMyYvEffectButton::OnMouseMoveIn() {
    if (m_bPlayFlash && !IsChecked())
        m_nAnimState = 4;
    SetCursorTitle(GuiMgr()->GetCursorName(0));
}

void CMyYvEffectButton::OnMouseMoveOut() {
    if (!m_bPlayFlash || IsChecked())
        return;
    // With the hover latch set, an inactive button keeps its hover look; ResetHover is what
    // releases it.
    if (!IsActive() && m_bHoverLatch)
        return;
    if (m_nAnimState != 0)
        m_nAnimState = 5;
    m_bAnimRunning = false;
}

void CMyYvEffectButton::EnableWindow(bool b) {
    // In flash mode Animate overwrites the frame at every Show, so the state has to carry the
    // disabled look; otherwise the frame is set directly.
    if (m_bPlayFlash)
        m_nAnimState = b ? 0 : 2;
    else
        SetFrame(b ? 0 : 2);
    CMyYvButton::EnableWindow(b);
}

LRESULT CMyYvEffectButton::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_LBUTTONDBLCLK)
        m_bDblClicked = true;
    return CMyYvButton::WindowProc(msg, wParam, lParam);
}

void CMyYvEffectButton::AdjustFrame() {
    if (m_nPlayMode == 0) {
        CMyYvButton::AdjustFrame();
    } else if (m_nPlayMode == 2 && m_nFrameCount > 0 && !m_vecFrames.empty()) {
        // An interval of 0 counts as 1 to avoid dividing by zero, and the smaller of list size and
        // m_nFrameCount keeps the index inside the list. At interval 100 with 4 frames, tick 1350
        // gives 13 % 4, the second frame.
        const DWORD interval = m_nFrameInterval > 0 ? static_cast<DWORD>(m_nFrameInterval) : 1;
        const std::size_t count =
            std::min(m_vecFrames.size(), static_cast<std::size_t>(m_nFrameCount));
        SetFrame(m_vecFrames[(GetTickCount() / interval) % count]);
    }
}

void CMyYvEffectButton::SetChecked(bool b) {
    // Setting the same state again must not restart the run or add the click effect a second time.
    if (IsChecked() == b)
        return;
    CMyYvButton::SetChecked(b);
    // An empty name becomes null, which skips that effect in both branches.
    const char* down = m_strClickDownEffect.empty() ? nullptr : m_strClickDownEffect.c_str();
    const char* up = m_strClickUpEffect.empty() ? nullptr : m_strClickUpEffect.c_str();
    if (b) {
        if (up && TestFgEffect(up))
            DeleteFgEffect(up);
        if (down)
            AddFgEffect(down);
    } else {
        if (down && TestFgEffect(down))
            DeleteFgEffect(down);
        if (up && !TestFgEffect(up))
            AddFgEffect(up);
    }
    if (m_bPlayFlash) {
        m_nAnimState = b ? 6 : 7;
        // Clearing the flag makes Animate begin the new run at its first frame instead of stepping
        // on from the current one.
        m_bAnimRunning = false;
    } else {
        SetFrame(b ? 1 : 0);
    }
}

void CMyYvEffectButton::PlayClickSound(int, int) {
    const CYvLayoutEntry* e = LayoutEntry();
    const char* sound = e ? e->GetSetting("Sound") : nullptr;
    if (sound && *sound)
        GuiMgr()->PlaySound(sound, 100);
}

void CMyYvEffectButton::ResetHover(int, int) {
    if (IsChecked())
        return;
    // Only a settled, latched hover is rolled back out; state 5 then returns the button to rest.
    if (m_nAnimState == 3 && m_bHoverLatch)
        m_nAnimState = 5;
    m_bAnimRunning = false;
}

void CMyYvEffectButton::Animate() {
    const DWORD now = GetTickCount();
    // Several draws within one clock tick move the run only once, and a long gap still advances it
    // by a single frame.
    const bool tick = now != m_dwLastTick;
    if (tick)
        m_dwLastTick = now;
    // Each animated state starts at its first frame, then steps one frame a
    // tick until it settles in its resting state.
    struct Run {
        int first, last, step, restState, restFrame;
    };
    auto run = [&](const Run& r) {
        if (!m_bAnimRunning) {
            m_nFrame = r.first;
            m_bAnimRunning = true;
            return;
        }
        if (!tick)
            return;
        if (m_nFrame == r.last) {
            m_nAnimState = r.restState;
            m_nFrame = r.restFrame;
            // Only the return to state 0 clears the flag here; after the other resting states, the
            // handler that starts the next run has to clear it.
            if (r.restState == 0)
                m_bAnimRunning = false;
        } else {
            m_nFrame += r.step;
        }
    };
    switch (m_nAnimState) {
    case 0:
        m_nFrame = 0;
        break;
    case 1:
        m_nFrame = 1;
        break;
    case 2:
        m_nFrame = 2;
        break;
    case 3:
        m_nFrame = 9;
        break;
    case 4:
        // The first call shows frame 4, five ticks bring it to 9, and a sixth moves on to state 3.
        // State 5 walks the same frames backwards to state 0; 6 and 7 do likewise for checking and
        // unchecking.
        run({4, 9, +1, 3, 3});
        break;
    case 5:
        run({9, 4, -1, 0, 0});
        break;
    case 6:
        run({10, 13, +1, 1, 1});
        break;
    case 7:
        run({13, 10, -1, 0, 0});
        break;
    default:
        break;
    }
}

int CMyYvEffectButton::Show() {
    if (!IsWindowVisible())
        return 0;
    // The frame must be settled before the background is drawn. A hidden button returns earlier,
    // so its run stands still meanwhile.
    if (m_bPlayFlash)
        Animate();
    else
        AdjustFrame();
    ShowBackGround();
    // Without its picture the button shows its face and label.
    if (IsBackGroundShown())
        ShowWindowText();
    else
        yvgui::ShowButtonFace(*this);
    return 1;
}

// ---- image group ----

bool CMyYvImageGroup::OwnerVisible() const {
    const CYvBaseWindow* owner = GetOwner();
    return owner && owner->IsWindowVisible();
}

int CMyYvImageGroup::AddWindow(CYvBaseWindow* p) {
    // Duplicates are refused because MoveGroup would shift a window listed twice by double the
    // offset. The pointers are not owned and must stay valid while listed.
    if (!p || std::find(m_vecWindows.begin(), m_vecWindows.end(), p) != m_vecWindows.end())
        return 0;
    m_vecWindows.push_back(p);
    return 1;
}

void CMyYvImageGroup::ShowGroup(int nCmdShow) {
    if (!OwnerVisible())
        return;
    for (CYvBaseWindow* w : m_vecWindows)
        w->ShowWindow(nCmdShow);
    ShowWindow(nCmdShow);
}

void CMyYvImageGroup::MoveGroup(const POINT* pos) {
    if (!pos || !OwnerVisible())
        return;
    RECT rc{};
    GetWindowRect(rc);
    // Members move by the same offset as the group's own corner and keep their size: going from
    // (10,10) to (30,15) takes a member at (50,40) to (70,45).
    const int dx = pos->x - rc.left, dy = pos->y - rc.top;
    for (CYvBaseWindow* w : m_vecWindows) {
        RECT r{};
        w->GetWindowRect(r);
        w->MoveWindow(r.left + dx, r.top + dy, r.right - r.left, r.bottom - r.top);
    }
    MoveWindow(pos->x, pos->y, rc.right - rc.left, rc.bottom - rc.top);
}

// ---- tree ----

CYvTree::HTREEITEM CMyYvTree::AddItem(const char* text, DWORD dwData) {
    const HTREEITEM h = InsertItem(text, 0);
    SetItemData(h, dwData);
    return h;
}

CYvTree::HTREEITEM CMyYvTree::AddChildItem(HTREEITEM hParent, const char* text, DWORD dwData) {
    const HTREEITEM h = InsertItem(text, hParent);
    SetItemData(h, dwData);
    return h;
}

void CMyYvTree::PreSetParam(CYvButton* pUp, CYvButton* pDown, CYvSlider* pSlider) {
    // Each of the three may be null and is then skipped. Nothing is refreshed here, so
    // UpdateSlider has to run before the controls match the tree.
    m_pUp = pUp;
    m_pDown = pDown;
    m_pSlider = pSlider;
    if (m_pSlider != nullptr)
        m_pSlider->SetRange(SLIDER_RANGE);
}

void CMyYvTree::ScrollBy(int n) {
    SetTopIndex(GetTopIndex() + n);
    UpdateSlider();
}

void CMyYvTree::UpdateSlider() {
    SetTopIndex(GetTopIndex());
    const int nMax = GetMaxTopIndex();
    if (m_pUp != nullptr)
        m_pUp->EnableWindow(GetTopIndex() > 0);
    if (m_pDown != nullptr)
        m_pDown->EnableWindow(GetTopIndex() < nMax);
    if (m_pSlider != nullptr) {
        // 5 and 0 are the Win32 show and hide commands; the slider disappears when there is
        // nothing to scroll.
        m_pSlider->ShowWindow(nMax > 0 ? 5 : 0);
        // Multiplying before dividing keeps the fraction: top index 3 of 12 gives a quarter of
        // SLIDER_RANGE, where 3 / 12 alone would be 0. The test on nMax also prevents a division
        // by zero.
        m_pSlider->SetPos(nMax > 0 ? GetTopIndex() * SLIDER_RANGE / nMax : 0);
    }
}
