/*
 * Implements windows, controls and dialogs on top of a small Win32-style message layer. Each
 * window registers a callback that forwards its messages to its virtual WindowProc, where the base
 * class turns them into On... handlers and derived classes add their own behaviour around that
 * call. A control that is clicked or dragged sends a message to its dialog or owner, and the
 * dialog runs the handler mapped to the control's id. Drawing is a separate path: a dialog's Show
 * paints its background and caption, then its controls in list order. Positions come from layout
 * entries, with controls placed relative to their dialog, so a dialog's own rectangle has to be
 * known before controls are added.
 */
#include "gui/YvGui.h"

#include "backend/Backend.h"
#include "dataset/GameDataSet.h"
#include "gui/YvFaces.h"
#include "time/TimeSource.h"
#include "window/Window.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string_view>

namespace {
// A control's label, dimmer than the value beside it.
constexpr DWORD kLabelColour = 0xFFA8B4C4;
} // namespace

// ---- layout entry ----

const char* CYvLayoutEntry::GetSetting(const char* name) const {
    if (!name)
        return nullptr;
    // The returned pointer refers to text held by the entry, so it must not outlive that entry or
    // a change to the setting. Null means the setting is absent; a setting present but empty gives
    // an empty string.
    auto it = m_settings.find(name);
    return it == m_settings.end() ? nullptr : it->second.c_str();
}

// Reads a decimal prefix, so "12px" yields 12, while text with no leading number or a value beyond
// long long fails. On failure out is untouched, which lets callers keep a default.
bool CYvLayoutEntry::GetNumber(const char* name, long long& out) const {
    const char* text = GetSetting(name);
    if (!text)
        return false;
    char* end = nullptr;
    // strtoll reports overflow through errno but does not clear it on success, so a stale ERANGE
    // would reject a good number.
    errno = 0;
    const long long v = std::strtoll(text, &end, 10);
    if (end == text || errno == ERANGE)
        return false;
    out = v;
    return true;
}

// Accepts exactly four comma-separated numbers with optional blanks, as x, y, width, height. "10,
// 20, 300, 40" passes; "10,20,300" fails at the comma check after the third number, and
// "1,2,3,4,5" fails on the text left after the fourth. out is written only on success.
bool ParseLayoutRect(const char* text, SLayoutRect& out) {
    if (text == nullptr)
        return false;
    long long v[4] = {};
    const char* p = text;
    for (int i = 0; i < 4; ++i) {
        while (*p == ' ' || *p == '\t')
            ++p;
        char* end = nullptr;
        errno = 0;
        v[i] = std::strtoll(p, &end, 10);
        if (end == p || errno == ERANGE)
            return false;
        p = end;
        while (*p == ' ' || *p == '\t')
            ++p;
        // The short circuit matters: p steps over a comma only between numbers, so after the
        // fourth it still points at whatever follows, which the check below requires to be the
        // end.
        if (i < 3 && *p++ != ',')
            return false;
    }
    if (*p != '\0')
        return false;
    // The range test runs on the long long values, before they are narrowed to int. Positions may
    // be negative, but width and height may not.
    const auto within = [](long long n, long long lo) { return n >= lo && n <= kLayoutCoordMax; };
    if (!within(v[0], -kLayoutCoordMax) || !within(v[1], -kLayoutCoordMax) || !within(v[2], 0) ||
        !within(v[3], 0))
        return false;
    out = SLayoutRect{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                      static_cast<int>(v[3])};
    return true;
}

// ---- base window ----

CYvBaseWindow::CYvBaseWindow(unsigned nId) : m_nId(nId) {
    CMyBitmap::GetFontSize(m_fontSize);
    // The callback captures this, so the object must stay at the same address for as long as its
    // handle exists. Calling WindowProc through it reaches the most derived override once
    // construction is complete.
    m_hWnd = plat::window::CreateWnd([this](HWND, UINT msg, WPARAM wParam, LPARAM lParam) {
        return WindowProc(msg, wParam, lParam);
    });
}

CYvBaseWindow::~CYvBaseWindow() {
    // The keys leave with the window: a later window given the same handle
    // must not find them. Each window gives them up itself, for a dialog's
    // controls are gone by the time the dialog is.
    if (m_hWnd != nullptr && YvGuiMgrQuery()->GetFocusWnd() == m_hWnd)
        YvGuiMgrQuery()->SetFocusWnd(nullptr);
    ::DestroyWindow(m_hWnd);
}

// Returns the previous visibility, not success. The message goes out only on a real change, and
// after m_bVisible is updated, so handlers already see the new state.
int CYvBaseWindow::ShowWindow(int nCmdShow) {
    const bool was = m_bVisible;
    const bool now = nCmdShow != 0;
    if (was != now) {
        m_bVisible = now;
        SendMessageA(WM_SHOWWINDOW, now ? 1 : 0, 0);
    }
    return was ? 1 : 0;
}

// Sends WM_MOVE and WM_SIZE only for what changed: widening a window in place sends just WM_SIZE.
// Both comparisons must be made before m_rect is overwritten, and the new rectangle is stored
// before sending so that handlers read it.
void CYvBaseWindow::MoveWindow(int x, int y, int width, int height, bool) {
    const bool moved = x != m_rect.left || y != m_rect.top;
    const bool sized = width != m_rect.right - m_rect.left || height != m_rect.bottom - m_rect.top;
    m_rect = RECT{x, y, x + width, y + height};
    if (moved)
        SendMessageA(WM_MOVE, 0,
                     MAKELPARAM(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)));
    if (sized)
        SendMessageA(
            WM_SIZE, 0,
            MAKELPARAM(static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height)));
}

// Shifts the rectangle without sending WM_MOVE. CYvDialog::MoveWindow uses it to carry its
// controls along.
void CYvBaseWindow::OffsetRect(int dx, int dy) {
    m_rect.left += dx;
    m_rect.right += dx;
    m_rect.top += dy;
    m_rect.bottom += dy;
}

// Copies at most n - 1 bytes and always terminates a usable buffer. With the text "Hello" and n =
// 4 the buffer holds "Hel" and the result is 3.
int CYvBaseWindow::GetWindowTextA(char* buf, int n) const {
    if (!buf || n <= 0)
        return 0;
    const std::size_t len = std::min(m_strText.size(), static_cast<std::size_t>(n - 1));
    std::memcpy(buf, m_strText.data(), len);
    buf[len] = '\0';
    return static_cast<int>(len);
}

int CYvBaseWindow::PostMessageA(UINT msg, WPARAM wParam, LPARAM lParam) {
    return ::PostMessageA(m_hWnd, msg, wParam, lParam);
}

LRESULT CYvBaseWindow::SendMessageA(UINT msg, WPARAM wParam, LPARAM lParam) {
    return ::SendMessageA(m_hWnd, msg, wParam, lParam);
}

// A null face clears the font name. The text drawing code then passes a height of 0 in place of
// cy, though cx still counts when CYvCtrl aligns text.
void CYvBaseWindow::SetFont(const char* face, int cx, int cy) {
    m_strFont = face ? face : "";
    m_fontSize = CMySize{cx, cy};
}

// Looks up the current frame but does not draw it; the caller draws it and then sets m_bBgShown.
// If a name is set but its animation is not found, a placeholder is tried here instead and null is
// returned, so both flags may already be set.
CMyPicture* CYvBaseWindow::BackGroundFrame() {
    m_bBgShown = false;
    m_bBgPlaceholder = false;
    if (m_strBgAni.empty())
        return nullptr;
    CAni* ani = GameDataSetQuery()->GetDataAni(kControlAni, m_strBgAni.c_str(), 1);
    if (!ani) {
        m_bBgShown = m_bBgPlaceholder =
            yvgui::ShowPlaceholder(kControlAni, m_strBgAni, m_nFrame, m_rect);
        return nullptr;
    }
    return ani->GetFrame(m_nFrame);
}

void CYvBaseWindow::ShowBackGround() {
    if (CMyPicture* pic = BackGroundFrame()) {
        pic->Show(m_rect.left, m_rect.top);
        m_bBgShown = true;
    }
}

// Asks for the animation without drawing a placeholder, so classes with a drawn face of their own
// can choose that face instead.
bool CYvBaseWindow::HasBackGroundPicture() const {
    return !m_strBgAni.empty() &&
           GameDataSetQuery()->GetDataAni(kControlAni, m_strBgAni.c_str(), 1) != nullptr;
}

// An effect that is still running keeps its original start time. One that has run out is removed
// and added afresh, so a name has at most one entry.
void CYvBaseWindow::AddFgEffect(const char* name) {
    if (name == nullptr || *name == '\0' || TestFgEffect(name))
        return;
    DeleteFgEffect(name);
    m_vecFgEffects.push_back(SFgEffect{name, timeGetTime(), plat::gui::GetFgEffectTime(name)});
}

void CYvBaseWindow::DeleteFgEffect(const char* name) {
    if (name != nullptr)
        std::erase_if(m_vecFgEffects, [name](const SFgEffect& fx) { return fx.name == name; });
}

// Entries that have run out can remain in the list, so presence alone does not count: the effect
// must also be running now.
bool CYvBaseWindow::TestFgEffect(const char* name) const {
    if (name == nullptr)
        return false;
    const DWORD dwNow = timeGetTime();
    return std::any_of(
        m_vecFgEffects.begin(), m_vecFgEffects.end(),
        [name, dwNow](const SFgEffect& fx) { return fx.name == name && fx.Running(dwNow); });
}

namespace {

// A foreground effect drawn at a screen point: the effect library's mark.
void DrawFgEffect(const std::string& name, int x, int y) {
    plat::backend::DrawOp op;
    op.kind = plat::backend::DrawKind::Effect;
    op.x1 = op.x2 = x;
    op.y1 = op.y2 = y;
    op.a = -1;
    op.colour = op.colour2 = 0xFFFFFFFF;
    op.text = name;
    plat::backend::Current().Draw(op);
}

} // namespace

// Draws the running effects in the order they were added, leaving out the one named by pszExcept;
// null leaves out none.
void CYvBaseWindow::ShowFgEffects(int x, int y, const char* pszExcept) const {
    if (m_vecFgEffects.empty())
        return;
    const DWORD dwNow = timeGetTime();
    for (const SFgEffect& fx : m_vecFgEffects)
        if (fx.Running(dwNow) && (pszExcept == nullptr || fx.name != pszExcept))
            DrawFgEffect(fx.name, x, y);
}

void CYvBaseWindow::ShowFgEffect(const char* name, int x, int y) const {
    if (TestFgEffect(name))
        DrawFgEffect(name, x, y);
}

std::vector<std::string> CYvBaseWindow::GetFgEffects() const {
    const DWORD dwNow = timeGetTime();
    std::vector<std::string> names;
    for (const SFgEffect& fx : m_vecFgEffects)
        if (fx.Running(dwNow))
            names.push_back(fx.name);
    return names;
}

namespace {

// The playing times of the foreground effects that play once: the effect
// data of the library. Marks and highlights run until their window deletes
// them.
const std::pair<const char*, DWORD> kFgEffectTimes[] = {
    {"compose01", 1500},       // the Phantling fusion
    {"itemaddition001", 1500}, // weapon composition
    {"StartSynthesize", 1000}, // the herb furnace starting
    {"Bless_HP03", 1000},      // a refill's flash over the hero's portrait
    {"Bless_HP04", 1000},      // and over a Phantling's
};

// An editable copy of the table above, guarded by its mutex. Fill does not lock by itself:
// ResetFgEffectTimes calls it with the mutex held, and locking a std::mutex twice from one thread
// is not allowed.
struct SFgEffectTimes {
    SFgEffectTimes() { Fill(); }
    void Fill() {
        times.clear();
        for (const auto& [name, ms] : kFgEffectTimes)
            times.emplace(name, ms);
    }
    std::mutex mutex;
    // The transparent comparator lets GetFgEffectTime search by string_view without building a
    // std::string.
    std::map<std::string, DWORD, std::less<>> times;
};

// The function-local static is built on first use, so the table is ready even for a caller running
// during static initialisation.
SFgEffectTimes& FgEffectTimes() {
    static SFgEffectTimes s;
    return s;
}

} // namespace

namespace plat::gui {

// Gives 0 for a null or unlisted name. AddFgEffect reads the time once, when it adds the effect,
// so later changes to the table do not affect effects already in a window.
DWORD GetFgEffectTime(const char* name) {
    if (name == nullptr)
        return 0;
    SFgEffectTimes& s = FgEffectTimes();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.times.find(std::string_view(name));
    return it != s.times.end() ? it->second : 0;
}

void SetFgEffectTime(const char* name, DWORD dwMs) {
    if (name == nullptr)
        return;
    SFgEffectTimes& s = FgEffectTimes();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.times[name] = dwMs;
}

// Fill clears the map first, so names added through SetFgEffectTime disappear as well as changed
// times going back.
void ResetFgEffectTimes() {
    SFgEffectTimes& s = FgEffectTimes();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.Fill();
}

} // namespace plat::gui

// The result says whether the window was drawn: 1 if so, 0 if it is hidden. A dialog relies on it
// to decide whether a control's foreground effects are drawn.
int CYvBaseWindow::Show() {
    if (!m_bVisible)
        return 0;
    ShowBackGround();
    return 1;
}

namespace {

struct SMouseHandler {
    UINT nMsg;
    void (CYvBaseWindow::*pHandler)(unsigned, POINT);
};
constexpr SMouseHandler kMouseHandlers[] = {
    {WM_LBUTTONDOWN, &CYvBaseWindow::OnLButtonDown},
    {WM_LBUTTONUP, &CYvBaseWindow::OnLButtonUp},
    {WM_LBUTTONDBLCLK, &CYvBaseWindow::OnLButtonDblClk},
    {WM_RBUTTONDOWN, &CYvBaseWindow::OnRButtonDown},
    {WM_RBUTTONUP, &CYvBaseWindow::OnRButtonUp},
    {WM_MOUSEMOVE, &CYvBaseWindow::OnMouseMove},
};

} // namespace

// Returns 0 for handled and unknown messages alike, so the result does not tell a caller whether
// anything was done. Overrides that need the default handling, such as the tracking of m_bPressed,
// must call this version.
LRESULT CYvBaseWindow::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SHOWWINDOW:
        OnShowWindow(wParam != 0, static_cast<unsigned>(lParam));
        break;
    case WM_MOVE: {
        const POINT p = PointFromLParam(lParam);
        OnMove(p.x, p.y);
        break;
    }
    case WM_SIZE: {
        const POINT p = PointFromLParam(lParam);
        OnSize(static_cast<unsigned>(wParam), p.x, p.y);
        break;
    }
    default:
        // The mouse messages carry the key flags and the point alike.
        for (const auto& [nMsg, pHandler] : kMouseHandlers) {
            if (nMsg == msg) {
                (this->*pHandler)(static_cast<unsigned>(wParam), PointFromLParam(lParam));
                break;
            }
        }
        break;
    }
    return 0;
}

int CYvBaseWindow::PreTranslateMessage(MSG*) {
    return 0;
}

void CYvBaseWindow::OnShowWindow(bool, unsigned) {}
void CYvBaseWindow::OnMove(int, int) {}
void CYvBaseWindow::OnSize(unsigned, int, int) {}
// The press is remembered until the button comes up. Buttons, checks and sliders read the flag in
// their WindowProc, so an override that skips this step stops them responding.
void CYvBaseWindow::OnLButtonDown(unsigned, POINT) {
    m_bPressed = true;
}
void CYvBaseWindow::OnLButtonUp(unsigned, POINT) {
    m_bPressed = false;
}
void CYvBaseWindow::OnLButtonDblClk(unsigned, POINT) {}
void CYvBaseWindow::OnRButtonDown(unsigned, POINT) {}
void CYvBaseWindow::OnRButtonUp(unsigned, POINT) {}
void CYvBaseWindow::OnMouseMove(unsigned, POINT) {}

// ---- controls ----

int CYvCtrl::Show() {
    if (!m_bVisible)
        return 0;
    ShowBackGround();
    ShowWindowText();
    return 1;
}

// Draws the label at the left edge, then the text by m_nFontFormat: 1 centres, 2 aligns right,
// anything else aligns left.
void CYvCtrl::ShowWindowText() {
    if (!m_strLabel.empty())
        CMyBitmap::ShowString(m_rect.left, m_rect.top, kLabelColour, m_strLabel.c_str(),
                              GetFontName(), m_strFont.empty() ? 0 : m_fontSize.cy);
    if (m_strText.empty())
        return;
    // The width is estimated as bytes times cx. Ten bytes at cx = 8 make 80, so in a control from
    // 100 to 300 centred text starts at 160 and right-aligned text at 220.
    const int width = static_cast<int>(m_strText.size()) * m_fontSize.cx;
    int x = m_rect.left;
    if (m_nFontFormat == 1)
        x = m_rect.left + (m_rect.right - m_rect.left) / 2 - width / 2;
    else if (m_nFontFormat == 2)
        x = m_rect.right - width;
    CMyBitmap::ShowString(x, m_rect.top, m_dwFontColor, m_strText.c_str(), GetFontName(),
                          m_strFont.empty() ? 0 : m_fontSize.cy);
}

// Changes only what the entry specifies; an absent setting or a malformed Rect keeps the current
// value. Rect is relative to origin: with origin (100, 50), "10,20,80,16" becomes left 110, top
// 70, right 190, bottom 86.
void CYvCtrl::ApplyLayout(const CYvLayoutEntry& entry, POINT origin) {
    SLayoutRect rc;
    if (ParseLayoutRect(entry.GetSetting("Rect"), rc))
        m_rect = RECT{origin.x + rc.x, origin.y + rc.y, origin.x + rc.x + rc.width,
                      origin.y + rc.y + rc.height};
    if (const char* text = entry.GetSetting("Text"))
        m_strText = text;
    long long v = 0;
    if (entry.GetNumber("FontFormat", v))
        m_nFontFormat = static_cast<int>(v);
    // Read as hexadecimal, with or without a 0x prefix; text that is not a number gives 0.
    if (const char* c = entry.GetSetting("FontColor"))
        m_dwFontColor = static_cast<DWORD>(std::strtoul(c, nullptr, 16));
    if (const char* bg = entry.GetSetting("BackGround"))
        m_strBgAni = bg;
    if (const char* label = entry.GetSetting("Label"))
        m_strLabel = label;
}

// Frame 2 is disabled, 1 checked, 0 normal. Disabled wins, so a checked button that is disabled
// shows frame 2.
void CYvButton::AdjustFrame() {
    m_nFrame = !m_bEnabled ? 2 : (m_bChecked ? 1 : 0);
}

// The flags are cleared here because the base version, which normally resets them, is skipped when
// there is no picture. Show then sees m_bBgShown as false and draws a button face.
void CYvButton::ShowBackGround() {
    m_bBgShown = m_bBgPlaceholder = false;
    if (HasBackGroundPicture())
        CYvCtrl::ShowBackGround();
}

int CYvButton::Show() {
    if (!m_bVisible)
        return 0;
    // The frame must be chosen before the background is drawn, since BackGroundFrame picks the
    // picture by m_nFrame.
    AdjustFrame();
    ShowBackGround();
    if (m_bBgShown)
        ShowWindowText();
    else
        yvgui::ShowButtonFace(*this);
    return 1;
}

LRESULT CYvButton::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The base handling of WM_LBUTTONUP clears m_bPressed, so the flag is saved first. Without the
    // copy a click would never be recognised.
    const bool wasPressed = m_bPressed;
    const LRESULT r = CYvCtrl::WindowProc(msg, wParam, lParam);
    if (msg == WM_LBUTTONUP && wasPressed && m_bEnabled && m_pParentDlg) {
        YvGuiMgrQuery()->PlaySound(YvGuiMgrQuery()->GetButtonSound(true).c_str(), 100);
        // The low word carries the control's id, which CYvDialog::WindowProc uses to find the
        // handler, and the high word marks a click.
        m_pParentDlg->SendMessageA(WM_COMMAND,
                                   MAKEWPARAM(static_cast<std::uint16_t>(m_nId), BN_CLICKED),
                                   reinterpret_cast<LPARAM>(m_hWnd));
    }
    return r;
}

// Flips the state before the button code sends its command, so the dialog's click handler reads
// the new value. m_bPressed is still set here because the base has not yet seen the release.
LRESULT CYvCheck::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_LBUTTONUP && m_bPressed && m_bEnabled)
        SetChecked(!m_bChecked);
    return CYvButton::WindowProc(msg, wParam, lParam);
}

LRESULT CYvSlider::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The base runs first so that m_bPressed already reflects this message when dragging is
    // tested.
    const LRESULT r = CYvCtrl::WindowProc(msg, wParam, lParam);
    const bool bDrag = msg == WM_LBUTTONDOWN || (msg == WM_MOUSEMOVE && m_bPressed);
    // A bar taller than wide runs from top to bottom (a list's scroll bar).
    const bool bVertical = IsVertical();
    // The distance the thumb can travel: the long side of the bar less the thumb. If nothing is
    // left, dragging is ignored, which also keeps the division below away from zero.
    const int length =
        (bVertical ? m_rect.bottom - m_rect.top : m_rect.right - m_rect.left) - kThumb;
    if (bDrag && m_bEnabled && length > 0) {
        const POINT pt = PointFromLParam(lParam);
        // Half the thumb is subtracted so that its centre follows the pointer, and the clamp holds
        // it at the ends when the pointer goes past them.
        const long long along = std::clamp<long long>(bVertical ? pt.y - m_rect.top - kThumb / 2
                                                                : pt.x - m_rect.left - kThumb / 2,
                                                      0, length);
        // Multiplied in long long before dividing, rounding down. With length 100 and range 50, 31
        // pixels along gives position 15, and the full range is reached only at the very end.
        const int pos = static_cast<int>(along * m_nRange / length);
        // A press notifies even if the position is unchanged, while a drag notifies only when it
        // changes.
        if (pos != m_nPos || msg == WM_LBUTTONDOWN) {
            m_nPos = pos;
            Notify();
        }
    }
    return r;
}

// Stores n unchecked and notifies even if it equals the old position, so the caller must keep it
// in range.
void CYvSlider::SetPosNotify(int n) {
    m_nPos = n;
    Notify();
}

// An owner that has been set takes precedence over the parent dialog. WM_HSCROLL is used for
// vertical bars too, and it carries no position: the receiver identifies the slider by its handle
// and asks it.
void CYvSlider::Notify() {
    CYvBaseWindow* pTo = m_pOwner != nullptr ? m_pOwner : m_pParentDlg;
    if (pTo != nullptr)
        pTo->SendMessageA(WM_HSCROLL, 0, reinterpret_cast<LPARAM>(m_hWnd));
}

void CYvStatic::ApplyLayout(const CYvLayoutEntry& entry, POINT origin) {
    CYvCtrl::ApplyLayout(entry, origin);
    long long v = 0;
    if (entry.GetNumber("MultiLine", v))
        m_bMultiLine = v != 0;
    if (entry.GetNumber("LineBreak", v))
        m_bConvertBreaks = v != 0;
}

// Show mode 2 stretches the picture to the control's rectangle; other modes draw it at the top
// left through the base version. m_bBgShown has to be set here, as BackGroundFrame leaves it false
// when it returns a picture.
void CYvImage::ShowBackGround() {
    if (m_nShowMode != 2) {
        CYvCtrl::ShowBackGround();
        return;
    }
    if (CMyPicture* pic = BackGroundFrame()) {
        pic->ShowEx(m_rect.left, m_rect.top, nullptr, m_rect.right - m_rect.left,
                    m_rect.bottom - m_rect.top);
        m_bBgShown = true;
    }
}

void CYvImage::AddBgEffect(const char* name) {
    if (name && *name && !TestBgEffect(name))
        m_vecBgEffects.emplace_back(name);
}

void CYvImage::DeleteBgEffect(const char* name) {
    if (name)
        std::erase(m_vecBgEffects, std::string(name));
}

bool CYvImage::TestBgEffect(const char* name) const {
    return name &&
           std::find(m_vecBgEffects.begin(), m_vecBgEffects.end(), name) != m_vecBgEffects.end();
}

int CYvImage::Show() {
    if (!m_bVisible)
        return 0;
    ShowBackGround();
    ShowImage();
    return 1;
}

// ---- list ----

int CYvList::AddString(const char* text) {
    return InsertString(GetCount(), text);
}

// An index out of range appends instead of failing, so callers should use the returned index. The
// row takes the list's font colour at this moment; changing that colour later does not recolour
// it.
int CYvList::InsertString(int index, const char* text) {
    if (index < 0 || index > GetCount())
        index = GetCount();
    m_rows.insert(m_rows.begin() + index, Row{text ? text : "", m_dwFontColor});
    return index;
}

void CYvList::ResetContent() {
    m_rows.clear();
    m_nCurSel = -1;
    m_nTop = 0;
}

// Returns the length in bytes, so 0 is a valid empty row and only -1 means a bad index, in which
// case out is unchanged.
int CYvList::GetText(int index, std::string& out) const {
    if (index < 0 || index >= GetCount())
        return -1;
    out = m_rows[static_cast<std::size_t>(index)].text;
    return static_cast<int>(out.size());
}

void CYvList::SetItemColor(int index, DWORD c) {
    if (index >= 0 && index < GetCount())
        m_rows[static_cast<std::size_t>(index)].colour = c;
}

DWORD CYvList::GetItemColor(int index) const {
    return index >= 0 && index < GetCount() ? m_rows[static_cast<std::size_t>(index)].colour
                                            : m_dwFontColor;
}

// -1 clears the selection; other values outside the list are ignored. No message is sent, unlike a
// selection made by clicking.
void CYvList::SetCurSel(int n) {
    if (n >= -1 && n < GetCount())
        m_nCurSel = n;
}

// Zero is accepted even for an empty list. Any existing row may be on top, so the last page can be
// partly empty, whereas the tree clamps to a full page.
void CYvList::SetTopIndex(int n) {
    if (n >= 0 && (n < GetCount() || n == 0))
        m_nTop = n;
}

// Counts whole rows only, but at least one: a height of 100 with rows of 18 gives 5. m_nItemHeight
// is a divisor and must not be zero.
int CYvList::GetShowCount() const {
    return std::max(1, (m_rect.bottom - m_rect.top) / m_nItemHeight);
}

// The rectangle is relative to the list's top-left corner. With m_nTop = 3 and rows of 20, row 5
// spans 40 to 60; rows scrolled off above get a negative top.
bool CYvList::GetItemRect(int index, RECT& rc) const {
    if (index < 0 || index >= GetCount())
        return false;
    const int top = (index - m_nTop) * m_nItemHeight;
    rc = RECT{0, top, m_rect.right - m_rect.left, top + m_nItemHeight};
    return true;
}

int CYvList::ItemFromPoint(POINT pt) const {
    if (!PtInWindow(pt))
        return -1;
    // The second test rejects the strip below the last whole row. With a height of 100 and rows of
    // 18, five rows show, and a point 95 down computes as the sixth and gives -1.
    const int row = m_nTop + (pt.y - m_rect.top) / m_nItemHeight;
    return row < GetCount() && row < m_nTop + GetShowCount() ? row : -1;
}

bool CYvList::HasFrameBlock(RECT& rc) const {
    if (!m_bFrameBlock)
        return false;
    rc = RECT{0, 0, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top};
    return true;
}

int CYvList::Show() {
    if (!m_bVisible)
        return 0;
    ProcessMouseMove();
    ShowBackGround();
    RECT frame{};
    // A frame is drawn if no picture was shown or if the list asks for a frame block. Only the
    // result of HasFrameBlock matters here; the rectangle is not used.
    if (!m_bBgShown || HasFrameBlock(frame))
        yvgui::ShowListFrame(*this);
    ShowChar();
    ShowToolTip();
    return 1;
}

void CYvList::ShowChar() {
    const int end = std::min(GetCount(), m_nTop + GetShowCount());
    for (int i = m_nTop; i < end; ++i) {
        const Row& row = m_rows[static_cast<std::size_t>(i)];
        const DWORD c = i == m_nCurSel ? m_dwHighlight : row.colour;
        // The selection bar goes down before the text, which would otherwise be covered.
        if (i == m_nCurSel)
            yvgui::ShowSelectedRow(*this, (i - m_nTop) * m_nItemHeight);
        CMyBitmap::ShowString(m_rect.left, m_rect.top + (i - m_nTop) * m_nItemHeight, c,
                              row.text.c_str(), GetFontName(),
                              m_strFont.empty() ? 0 : m_fontSize.cy);
    }
}

// Picks a row only while m_nState is 1. The selection is set before the dialog is told, so the
// dialog reads the new row, and clicking the selected row again notifies again.
// CYvDialog::WindowProc drops codes other than BN_CLICKED, so a dialog interested in LBN_SELCHANGE
// must catch it in its own override.
LRESULT CYvList::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    int picked = -1;
    if (msg == WM_LBUTTONDOWN && m_nState == 1) {
        picked = ItemFromPoint(PointFromLParam(lParam));
        if (picked >= 0)
            m_nCurSel = picked;
    }
    const LRESULT r = CYvCtrl::WindowProc(msg, wParam, lParam);
    if (picked >= 0 && m_pParentDlg != nullptr)
        m_pParentDlg->SendMessageA(WM_COMMAND,
                                   MAKEWPARAM(static_cast<std::uint16_t>(m_nId), LBN_SELCHANGE),
                                   reinterpret_cast<LPARAM>(m_hWnd));
    return r;
}

// ---- tree ----

CYvTree::HTREEITEM CYvTree::InsertItem(const char* text, HTREEITEM hParent) {
    // Handles are positions in m_items counted from 1, with 0 meaning no item, no parent or
    // failure. Items are only appended, so a handle stays good until DeleteAllItems. m_rows holds
    // the same handles in display order.
    if (hParent != 0 && !Valid(hParent))
        return 0;
    m_items.push_back(Item{text ? text : "", 0, hParent});
    const HTREEITEM h = GetCount();
    // A child goes after its parent's last descendant.
    auto at = m_rows.end();
    if (hParent != 0) {
        // Starts just below the parent and passes every row that descends from it. With rows 1, 2,
        // 3, where 2 is a child of 1 and 3 is a root, a new item 4 under 1 passes 2, stops at 3
        // and gives 1, 2, 4, 3.
        at = std::find(m_rows.begin(), m_rows.end(), hParent) + 1;
        while (at != m_rows.end()) {
            HTREEITEM up = *at;
            // Climbs the parent links until it meets hParent or the root. A parent always exists
            // before its child, so handles shrink at each step and the climb ends.
            while (up != 0 && up != hParent)
                up = m_items[static_cast<std::size_t>(up - 1)].parent;
            if (up != hParent)
                break;
            ++at;
        }
    }
    m_rows.insert(at, h);
    return h;
}

// Invalidates all handles. Numbering starts again from 1, so an old handle kept by a caller could
// later name a different item.
void CYvTree::DeleteAllItems() {
    m_items.clear();
    m_rows.clear();
    m_hSelected = 0;
    m_nTop = 0;
}

bool CYvTree::SetItemData(HTREEITEM h, DWORD dwData) {
    if (!Valid(h))
        return false;
    m_items[static_cast<std::size_t>(h - 1)].data = dwData;
    return true;
}

DWORD CYvTree::GetItemData(HTREEITEM h) const {
    return Valid(h) ? m_items[static_cast<std::size_t>(h - 1)].data : 0;
}

std::string CYvTree::GetItemText(HTREEITEM h) const {
    return Valid(h) ? m_items[static_cast<std::size_t>(h - 1)].text : std::string();
}

CYvTree::HTREEITEM CYvTree::GetParentItem(HTREEITEM h) const {
    return Valid(h) ? m_items[static_cast<std::size_t>(h - 1)].parent : 0;
}

// Zero clears the selection; an invalid handle leaves it as it was.
void CYvTree::SelectItem(HTREEITEM h) {
    if (h == 0 || Valid(h))
        m_hSelected = h;
}

int CYvTree::GetShowCount() const {
    return std::max(1, (m_rect.bottom - m_rect.top) / m_nItemHeight);
}

// The highest top row that still fills the window: 30 items with 10 showing give 20, and a tree
// that fits entirely gives 0.
int CYvTree::GetMaxTopIndex() const {
    return std::max(0, GetCount() - GetShowCount());
}

void CYvTree::SetTopIndex(int n) {
    m_nTop = std::clamp(n, 0, GetMaxTopIndex());
}

CYvTree::HTREEITEM CYvTree::ItemFromPoint(POINT pt) const {
    if (!PtInWindow(pt))
        return 0;
    const int row = m_nTop + (pt.y - m_rect.top) / m_nItemHeight;
    // A row number is a display position, so it goes through m_rows to become a handle.
    return row < GetCount() && row < m_nTop + GetShowCount() ? m_rows[static_cast<std::size_t>(row)]
                                                             : 0;
}

int CYvTree::Show() {
    if (!m_bVisible)
        return 0;
    ShowBackGround();
    const int end = std::min(GetCount(), m_nTop + GetShowCount());
    for (int i = m_nTop; i < end; ++i) {
        const HTREEITEM h = m_rows[static_cast<std::size_t>(i)];
        const int y = m_rect.top + (i - m_nTop) * m_nItemHeight;
        if (h == m_hSelected)
            yvgui::ShowSelectedRow(RECT{m_rect.left, y, m_rect.right, y + m_nItemHeight});
        // Any item with a parent is indented by one step, so deeper levels line up with the first.
        const int x = m_rect.left + (GetParentItem(h) != 0 ? INDENT : 0);
        CMyBitmap::ShowString(x, y, h == m_hSelected ? m_dwHighlight : m_dwFontColor,
                              GetItemText(h).c_str(), GetFontName(),
                              m_strFont.empty() ? 0 : m_fontSize.cy);
    }
    return 1;
}

// Unlike the list, the tree sends its dialog no command on a click. A click on empty space keeps
// the selection.
LRESULT CYvTree::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_LBUTTONDOWN)
        if (const HTREEITEM h = ItemFromPoint(PointFromLParam(lParam)); h != 0)
            m_hSelected = h;
    return CYvCtrl::WindowProc(msg, wParam, lParam);
}

// ---- dialog ----

CYvDialog::CYvDialog(unsigned nDialogId, CYvBaseWindow* pParent) : CYvBaseWindow(nDialogId) {
    m_pOwner = pParent;
    // The cast gives null when the parent is a plain window or null, so m_pParentDlg is set only
    // for a real dialog, while m_pOwner keeps any parent.
    m_pParentDlg = dynamic_cast<CYvDialog*>(pParent);
}

CYvDialog::~CYvDialog() {
    YvGuiMgrQuery()->RemoveDialog(this);
}

// The three hooks run before the layout is read, so they must not depend on m_rect. The rectangle
// and background are in place before OnInitDialog, because AddCtrl uses m_rect as the origin for
// controls added there. The dialog's Rect is taken as it stands, with no parent offset.
bool CYvDialog::Create(int nOwnerId) {
    PreSetParam();
    DoDataExchange();
    MessageMap();
    if (const CYvLayoutEntry* entry =
            YvGuiMgrQuery()->GetLayoutEntry(nOwnerId, static_cast<int>(m_nId))) {
        SLayoutRect rc;
        if (ParseLayoutRect(entry->GetSetting("Rect"), rc))
            m_rect = RECT{rc.x, rc.y, rc.x + rc.width, rc.y + rc.height};
        if (const char* bg = entry->GetSetting("BackGround"))
            m_strBgAni = bg;
    }
    YvGuiMgrQuery()->AddDialog(this);
    return OnInitDialog() != 0;
}

// Binding gives the control its id and links but does not put it in m_vecCtrls, so it is neither
// drawn nor found by point until AddCtrl. The id has to be set first, since AddCtrl looks up the
// layout by it.
void CYvDialog::DDX_Control(unsigned nCtrlId, CYvCtrl& ctrl) {
    ctrl.SetDlgCtrlID(nCtrlId);
    ctrl.SetParentDlg(this);
    ctrl.SetOwner(this);
    m_bound[nCtrlId] = &ctrl;
}

bool CYvDialog::AddCtrl(CYvCtrl* pCtrl, bool bShow) {
    if (!pCtrl || std::find(m_vecCtrls.begin(), m_vecCtrls.end(), pCtrl) != m_vecCtrls.end())
        return false;
    pCtrl->SetParentDlg(this);
    // An owner chosen beforehand is kept; only a control without one is given this dialog.
    if (!pCtrl->GetOwner())
        pCtrl->SetOwner(this);
    if (const CYvLayoutEntry* entry = YvGuiMgrQuery()->GetLayoutEntry(
            static_cast<int>(m_nId), static_cast<int>(pCtrl->GetDlgCtrlID())))
        pCtrl->ApplyLayout(*entry, POINT{m_rect.left, m_rect.top});
    // Runs after the layout is applied, so the control can use its final rectangle. If it refuses,
    // the control stays out of the list, though its parent and layout are already set.
    if (!pCtrl->PreInitData())
        return false;
    m_vecCtrls.push_back(pCtrl);
    pCtrl->ShowWindow(bShow ? 1 : 0);
    return true;
}

// Only takes the control off the list; it is not destroyed.
void CYvDialog::RemoveCtrl(CYvCtrl* pCtrl) {
    std::erase(m_vecCtrls, pCtrl);
}

CYvCtrl* CYvDialog::GetCtrlWnd(HWND hWnd) const {
    for (CYvCtrl* c : m_vecCtrls)
        if (c->GetSafeHwnd() == hWnd)
            return c;
    return nullptr;
}

CYvCtrl* CYvDialog::GetCtrl(unsigned nCtrlId) const {
    for (CYvCtrl* c : m_vecCtrls)
        if (c->GetDlgCtrlID() == nCtrlId)
            return c;
    return nullptr;
}

// Searches backwards because later controls are drawn over earlier ones, so the topmost one under
// the point wins. Hidden and disabled controls let the point through to those beneath.
CYvCtrl* CYvDialog::CtrlFromPoint(POINT pt) const {
    for (auto it = m_vecCtrls.rbegin(); it != m_vecCtrls.rend(); ++it)
        if ((*it)->IsWindowVisible() && (*it)->IsWindowEnabled() && (*it)->PtInWindow(pt))
            return *it;
    return nullptr;
}

// One handler per message and id: a second call for the same pair replaces the first.
void CYvDialog::PushMsgMap(UINT msg, unsigned nCtrlId, std::function<void()> handler) {
    m_handlers[{msg, nCtrlId}] = std::move(handler);
}

void CYvDialog::MoveWindow(int x, int y, int width, int height, bool bRepaint) {
    // The shift must be worked out before the base call overwrites m_rect. Moving from (100, 50)
    // to (130, 40) shifts each listed control by (30, -10).
    const int dx = x - m_rect.left;
    const int dy = y - m_rect.top;
    if (dx != 0 || dy != 0)
        for (CYvCtrl* c : m_vecCtrls)
            c->OffsetRect(dx, dy);
    CYvBaseWindow::MoveWindow(x, y, width, height, bRepaint);
}

void CYvDialog::BringWindowToTop() {
    YvGuiMgrQuery()->BringToTop(this);
}

int CYvDialog::ShowWindow(int nCmdShow) {
    const bool bComing = nCmdShow != 0 && !m_bVisible;
    const int r = CYvBaseWindow::ShowWindow(nCmdShow);
    // Raises the dialog only when it goes from hidden to visible. m_bVisible is tested again
    // because a handler of WM_SHOWWINDOW may have hidden it meanwhile.
    if (bComing && m_bVisible)
        YvGuiMgrQuery()->BringToTop(this);
    return r;
}

void CYvDialog::SetTopMost(bool b) {
    // The flag is set before BringToTop so that the manager can see the new value when it places
    // the dialog.
    m_bTopMost = b;
    YvGuiMgrQuery()->BringToTop(this);
}

void CYvDialog::ShowBackGround() {
    m_bBgShown = m_bBgPlaceholder = false;
    if (HasBackGroundPicture())
        CYvBaseWindow::ShowBackGround();
}

int CYvDialog::Show() {
    if (!m_bVisible)
        return 0;
    ShowBackGround();
    if (!m_bBgShown && HasPanel())
        yvgui::ShowPanel(m_rect);
    if (!m_strCaption.empty())
        yvgui::ShowCaption(m_rect, kCaptionHeight, m_strCaption);
    // A control's effects are drawn right after it, so later controls can cover them, whereas the
    // dialog's own effects come last and lie over everything.
    for (CYvCtrl* c : m_vecCtrls)
        if (c->Show() != 0)
            c->ShowOwnFgEffects();
    ShowOwnFgEffects();
    return 1;
}

LRESULT CYvDialog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND) {
        // The map holds click handlers: other notifications of a control (an
        // image's press or double click) do not run them.
        if (HIWORD(wParam) != BN_CLICKED)
            return 0;
        auto it = m_handlers.find({WM_COMMAND, LOWORD(wParam)});
        if (it != m_handlers.end() && it->second) {
            auto handler = it->second; // the handler may replace the map entry
            handler();
        }
        return 0;
    }
    // The base call comes first, so OnShowWindow has run before OnInitDialog. With m_bInitOnShow
    // set, OnInitDialog runs at each such showing as well as in Create, so it must tolerate being
    // repeated.
    if (msg == WM_SHOWWINDOW && wParam != 0 && m_bInitOnShow) {
        const LRESULT r = CYvBaseWindow::WindowProc(msg, wParam, lParam);
        OnInitDialog();
        return r;
    }
    return CYvBaseWindow::WindowProc(msg, wParam, lParam);
}
