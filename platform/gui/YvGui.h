#pragma once
// The GUI library the game windows stand on: dialogs and their controls, and
// the manager that owns the layouts and hands input to the dialogs.
//
// Every window (dialog or control) holds its state here (rectangle, text,
// checks, visibility, rows) and has a handle of the window stand-in, so that
// messages posted to it (PostMessageA) arrive through the window queue and
// its WindowProc. Input comes in as window messages (window/WinMsg.h): the
// manager finds the dialog and control under the cursor, lets the dialog's
// PreTranslateMessage swallow it, and hands it to the control; a click on a
// button or check reaches the control's dialog as WM_COMMAND with the control
// id in the low word. Drawing goes through CMyBitmap and the data set's
// pictures, and so through the installed backend.
//
// Rectangles are in the main window's client coordinates (the one screen);
// a control moves with its dialog. User-interface thread only.
#include "gamemap/GamemapTypes.h" // POINT, BOOL
#include "gfx/CMyBitmap.h"
#include "window/WinMsg.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct RECT {
    int left;
    int top;
    int right;
    int bottom;
};

// The client point a mouse message carries.
inline POINT PointFromLParam(LPARAM lParam) {
    return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Notification of a button click in the high word of WM_COMMAND's wParam.
constexpr std::uint16_t BN_CLICKED = 0;
// An edit's text was changed by typing (the parent hears it after the edit
// has taken the key).
constexpr std::uint16_t EN_CHANGE = 0x0300;
// A click picked a row of a list (the parent hears it after the list has
// taken the click, also when the row was picked already).
constexpr std::uint16_t LBN_SELCHANGE = 1;

// Window kinds reported by GetWindowType.
enum YvWindowType : int {
    YVWND_DIALOG = 0,
    YVWND_BUTTON = 1,
    YVWND_CHECK = 2,
    YVWND_STATIC = 3,
    YVWND_EDIT = 4,
    YVWND_LIST = 6,
    YVWND_IMAGE = 7,
    YVWND_PROGRESS = 8,
    YVWND_SLIDER = 9,
    YVWND_TREE = 10,
};

class CMyPicture;
class CYvDialog;

// One layout entry: the settings a layout file gives a window, found by
// (owner dialog id, window id); a dialog's own entry is (0, dialog id).
// A layout's "Rect": "x,y,width,height" in decimal, x and y within
// -kLayoutCoordMax..kLayoutCoordMax, width and height within
// 0..kLayoutCoordMax, so that a rectangle placed anywhere a layout can put
// it still has edges that fit an int. Anything else is no rectangle (false;
// the outputs stay as they were).
constexpr int kLayoutCoordMax = 65535;
struct SLayoutRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
bool ParseLayoutRect(const char* text, SLayoutRect& out);

class CYvLayoutEntry {
public:
    // The setting's text, or null when the entry does not have it.
    const char* GetSetting(const char* name) const;
    // True when the setting exists and starts with a decimal number (after
    // blanks, with an optional sign); the number goes to `out`.
    bool GetNumber(const char* name, long long& out) const;
    void SetSetting(const std::string& name, const std::string& value) { m_settings[name] = value; }
    const std::map<std::string, std::string>& Settings() const { return m_settings; }

private:
    std::map<std::string, std::string> m_settings;
};

// ---------------------------------------------------------------------------
// The base of dialogs and controls.
class CYvBaseWindow {
public:
    explicit CYvBaseWindow(unsigned nId = 0);
    virtual ~CYvBaseWindow();
    CYvBaseWindow(const CYvBaseWindow&) = delete;
    CYvBaseWindow& operator=(const CYvBaseWindow&) = delete;

    HWND GetSafeHwnd() const { return m_hWnd; }
    // The dialog id of a dialog, the control id of a control.
    unsigned GetDlgCtrlID() const { return m_nId; }
    void SetDlgCtrlID(unsigned nId) { m_nId = nId; }

    virtual int GetWindowType() { return YVWND_DIALOG; }

    // Sets the visibility; a change sends WM_SHOWWINDOW (wParam 1 shown, 0
    // hidden) to the window's procedure. Returns the previous visibility.
    virtual int ShowWindow(int nCmdShow);
    bool IsWindowVisible() const { return m_bVisible; }
    virtual void EnableWindow(bool bEnable) { m_bEnabled = bEnable; }
    bool IsWindowEnabled() const { return m_bEnabled; }

    // Moves the window; a new position sends WM_MOVE (lParam: left, top), a
    // new size WM_SIZE (lParam: width, height).
    virtual void MoveWindow(int x, int y, int width, int height, bool bRepaint = true);
    void MoveWindow(const RECT& rc, bool bRepaint = true) {
        MoveWindow(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, bRepaint);
    }
    void GetWindowRect(RECT& rc) const { rc = m_rect; }
    // The same rectangle as the GUI keeps it.
    void GetWindowRectGUI(RECT& rc) const { rc = m_rect; }
    // Inside the window's rectangle and, for a shaped window, inside one of
    // its region's rectangles.
    bool PtInWindow(POINT pt) const {
        if (!(pt.x >= m_rect.left && pt.x < m_rect.right && pt.y >= m_rect.top &&
              pt.y < m_rect.bottom))
            return false;
        if (m_vecRegion.empty())
            return true;
        const int x = pt.x - m_rect.left;
        const int y = pt.y - m_rect.top;
        for (const RECT& rc : m_vecRegion)
            if (x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom)
                return true;
        return false;
    }
    // A shaped window: only these rectangles (relative to its top-left
    // corner) take the mouse; none gives the whole rectangle back.
    void SetWindowRegion(std::vector<RECT> rects) { m_vecRegion = std::move(rects); }
    const std::vector<RECT>& GetWindowRegion() const { return m_vecRegion; }

    virtual void SetWindowTextA(const char* text) { m_strText = text ? text : ""; }
    // Copies the text into buf (at most n - 1 bytes and a terminator);
    // returns the bytes copied.
    int GetWindowTextA(char* buf, int n) const;
    const std::string& GetWindowText() const { return m_strText; }

    // Queues a message for this window (through the window stand-in).
    virtual int PostMessageA(UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT SendMessageA(UINT msg, WPARAM wParam, LPARAM lParam);

    // The dialog that holds this window (a control's dialog, a child dialog's
    // parent), and the window that owns it (closes travel to the owner).
    CYvDialog* GetParentDlg() const { return m_pParentDlg; }
    void SetParentDlg(CYvDialog* p) { m_pParentDlg = p; }
    CYvBaseWindow* GetOwner() const { return m_pOwner; }
    void SetOwner(CYvBaseWindow* p) { m_pOwner = p; }

    // Font: a face name (null for the game font) and the character cell;
    // the game font's cell until set.
    void SetFont(const char* face, int cx, int cy);
    void GetFontSize(CMySize& size) const { size = m_fontSize; }
    const char* GetFontName() const { return m_strFont.empty() ? nullptr : m_strFont.c_str(); }
    void SetFontName(const char* name) { m_strFont = name != nullptr ? name : ""; }
    void SetFontColor(DWORD c) { m_dwFontColor = c; }
    DWORD GetFontColor() const { return m_dwFontColor; }
    // 0 left, 1 centred, 2 right.
    void SetFontFormat(int n) { m_nFontFormat = n; }
    int GetFontFormat() const { return m_nFontFormat; }

    // Background: a section of "ani/Control.Ani" drawn at the window's corner.
    void SetBackGroundAni(const char* section) { m_strBgAni = section ? section : ""; }
    const std::string& GetBackGroundAni() const { return m_strBgAni; }
    void SetFrame(int n) { m_nFrame = n; }
    int GetFrame() const { return m_nFrame; }
    // Draws the background's picture; one the data set lacks shows as its
    // placeholder at the window's size (the backend's tile of its name).
    virtual void ShowBackGround();
    // Whether the data set has the background's picture.
    bool HasBackGroundPicture() const;
    // Whether the last ShowBackGround drew anything, and whether that was
    // the placeholder of a missing picture.
    bool IsBackGroundShown() const { return m_bBgShown; }
    bool IsBackGroundPlaceholder() const { return m_bBgPlaceholder; }

    void SetCursorTitle(const char* title) { m_strCursorTitle = title ? title : ""; }
    const std::string& GetCursorTitle() const { return m_strCursorTitle; }

    // Foreground effects by name. An effect plays for its playing time
    // (plat::gui::GetFgEffectTime) on the game clock and then ends by itself;
    // one without a playing time runs until deleted. Adding a running effect
    // again changes nothing; adding one that has ended starts it anew.
    void AddFgEffect(const char* name);
    void DeleteFgEffect(const char* name);
    // True while the effect runs.
    bool TestFgEffect(const char* name) const;
    // The names of the running effects, in the order they were added.
    std::vector<std::string> GetFgEffects() const;
    // Draws the running effects at a point (screen), all but `pszExcept`
    // when one is named.
    void ShowFgEffects(int x, int y, const char* pszExcept = nullptr) const;
    // Draws that one effect at a point while it runs.
    void ShowFgEffect(const char* name, int x, int y) const;
    // What a dialog draws over a control it has drawn: the control's running
    // foreground effects at its top-left corner.
    virtual void ShowOwnFgEffects() { ShowFgEffects(m_rect.left, m_rect.top); }

    // Drawing, once per frame; nonzero when drawn.
    virtual int Show();

    // The procedure; the library's handling runs the virtual handlers below.
    virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    // Whether an input message for this window (or one of its controls) is
    // swallowed before it is handled: nonzero swallows.
    virtual int PreTranslateMessage(MSG* pMsg);

    virtual void OnShowWindow(bool bShow, unsigned nStatus);
    virtual void OnMove(int x, int y);
    virtual void OnSize(unsigned nType, int cx, int cy);
    virtual void OnLButtonDown(unsigned nFlags, POINT pt);
    virtual void OnLButtonUp(unsigned nFlags, POINT pt);
    virtual void OnLButtonDblClk(unsigned nFlags, POINT pt);
    virtual void OnRButtonDown(unsigned nFlags, POINT pt);
    virtual void OnRButtonUp(unsigned nFlags, POINT pt);
    virtual void OnMouseMove(unsigned nFlags, POINT pt);
    virtual void OnMouseMoveIn() {}
    virtual void OnMouseMoveOut() {}
    // The mouse was let go elsewhere: the window is no longer pressed.
    void CancelPress() { m_bPressed = false; }

protected:
    // Clears the shown marks and draws the placeholder of a missing picture;
    // the background's frame when there is one to draw, else null.
    CMyPicture* BackGroundFrame();
    // Moves the rectangle without messages (controls following their dialog).
    void OffsetRect(int dx, int dy);

    HWND m_hWnd = nullptr;
    unsigned m_nId = 0;
    RECT m_rect{0, 0, 0, 0};
    std::vector<RECT> m_vecRegion;
    bool m_bVisible = false;
    bool m_bEnabled = true;
    std::string m_strText;
    CYvDialog* m_pParentDlg = nullptr;
    CYvBaseWindow* m_pOwner = nullptr;
    std::string m_strFont;
    CMySize m_fontSize{};
    DWORD m_dwFontColor = 0xffffffff;
    int m_nFontFormat = 0;
    std::string m_strBgAni;
    int m_nFrame = 0;
    std::string m_strCursorTitle;
    struct SFgEffect {
        std::string name;
        DWORD dwStart = 0;
        DWORD dwTime = 0; // 0: until deleted
        bool Running(DWORD dwNow) const { return dwTime == 0 || dwNow - dwStart < dwTime; }
    };
    std::vector<SFgEffect> m_vecFgEffects;
    bool m_bPressed = false;
    bool m_bBgShown = false;
    // The background shown was the placeholder of a missing picture.
    bool m_bBgPlaceholder = false;

    friend class CYvDialog;
};

// ---------------------------------------------------------------------------
// Controls.
class CYvCtrl : public CYvBaseWindow {
public:
    CYvCtrl() = default;
    int GetWindowType() override { return YVWND_STATIC; }
    // Draws the background, then the text.
    int Show() override;
    virtual void ShowWindowText();
    // Applies the control's layout entry (rectangle relative to the dialog,
    // text, font colour, format, background, label); called when it is added.
    virtual void ApplyLayout(const CYvLayoutEntry& entry, POINT dialogOrigin);
    // Called before the control is added; 0 refuses it.
    virtual int PreInitData() { return 1; }
    // The tool-tip hook while the mouse rests on the control: true when the
    // control drew a tip of its own, false for the hover text's.
    virtual bool ShowTip() const { return false; }
    // The window class the control reports while it has the keyboard, as
    // its native counterpart would (the keyboard hook reads it); null for a
    // control that leaves the keyboard with the main window.
    virtual const char* GetFocusClass() const { return nullptr; }

    // The hover text the interface draws beside the cursor while the mouse
    // rests on the control, in its colour; the extra value is the caller's,
    // kept with it. An empty text shows nothing.
    void SetTipShow(const char* text, DWORD dwColor = 0xffffffff, int nExtra = 0) {
        m_strTip = text != nullptr ? text : "";
        m_dwTipColor = dwColor;
        m_nTipExtra = nExtra;
    }
    const std::string& GetTip() const { return m_strTip; }
    DWORD GetTipColor() const { return m_dwTipColor; }
    int GetTipExtra() const { return m_nTipExtra; }

private:
    std::string m_strTip;
    DWORD m_dwTipColor = 0xffffffff;
    int m_nTipExtra = 0;
    std::string m_strLabel;
};

class CYvButton : public CYvCtrl {
public:
    int GetWindowType() override { return YVWND_BUTTON; }
    bool IsChecked() const { return m_bChecked; }
    virtual void SetChecked(bool b) { m_bChecked = b; }
    // The frame the button shows for its state (0 normal, 1 checked, 2
    // disabled); the effect buttons choose their own.
    virtual void AdjustFrame();
    // Whether the button is the one the mouse pressed.
    bool IsActive() const { return m_bPressed; }
    // The background picture where the data set has it; a missing one
    // shows no placeholder of its name: the button draws its face instead.
    void ShowBackGround() override;
    // The background picture of the frame its state chooses, then its
    // text; without a picture, a face in the colour of its state (normal,
    // pressed, checked, disabled) under its text: a button always shows its
    // label, never a picture's name.
    int Show() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    bool m_bChecked = false;
};

class CYvCheck : public CYvButton {
public:
    int GetWindowType() override { return YVWND_CHECK; }
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};

class CYvStatic : public CYvCtrl {
public:
    void SetMutiLine(int n) { m_bMultiLine = n != 0; }
    bool IsMultiLine() const { return m_bMultiLine; }
    // Turns the written escapes "\n", "\b" and "/b" into line breaks.
    void SetLineBreakConvert(bool b) { m_bConvertBreaks = b; }
    bool IsLineBreakConvert() const { return m_bConvertBreaks; }
    void ApplyLayout(const CYvLayoutEntry& entry, POINT dialogOrigin) override;

protected:
    bool m_bMultiLine = false;
    bool m_bConvertBreaks = false;
};

class CYvEdit : public CYvCtrl {
public:
    int GetWindowType() override { return YVWND_EDIT; }
    void SetMoneyType(bool b) { m_bMoney = b; }
    bool IsMoneyType() const { return m_bMoney; }
    void SetSel(int start, int end) {
        m_nSelStart = start;
        m_nSelEnd = end;
    }
    void GetSel(int& start, int& end) const {
        start = m_nSelStart;
        end = m_nSelEnd;
    }
    // The user's typing: the text changes, then the edit reformats itself.
    void OnTextChanged(const char* text) {
        CYvCtrl::SetWindowTextA(text);
        ReformatNumber();
    }
    virtual void ReformatNumber() {}
    // Takes the keyboard: typed characters (WM_CHAR, game text bytes) go in
    // at the caret, Backspace and Delete take a whole character out, the
    // arrow keys, Home and End move the caret. A click on the edit does the
    // same.
    void SetFocus();
    bool HasFocus() const;
    // An edit with the keyboard reports the class "Edit", so that the keys
    // stay in it; the game's own typing line, which the keyboard hook keeps
    // focused whenever no field has the keys, reports none (null).
    const char* GetFocusClass() const override { return m_pszFocusClass; }
    void SetFocusClass(const char* pszClass) { m_pszFocusClass = pszClass; }
    void SetLimitText(int n) { m_nLimit = n > 0 ? n : 0; }
    int GetLimitText() const { return m_nLimit; }
    // A secret entry: each character shows as `ch` (0: the text as it is).
    // Its text keeps one buffer for its life, and every copy the typing
    // makes is wiped, so that no freed memory holds what was typed.
    void SetPasswordChar(char ch);
    char GetPasswordChar() const { return m_chPassword; }
    // Overwrites the text's bytes, then empties it.
    void WipeText();
    // A field on a dark face with its text, and the caret while it has the
    // keyboard.
    int Show() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    int m_nLimit = 255;
    const char* m_pszFocusClass = "Edit";
    char m_chPassword = 0;
    // A two-byte character typed as two messages, lead byte first.
    bool m_bTrailExpected = false;
    bool m_bDropTrail = false;
    bool m_bMoney = false;
    int m_nSelStart = 0;
    int m_nSelEnd = 0;
};

class CYvProgress : public CYvCtrl {
public:
    int GetWindowType() override { return YVWND_PROGRESS; }
    void SetPos(int n) { m_nPos = n; }
    int GetPos() const { return m_nPos; }
    void SetAlpha(int a) { m_nAlpha = a; }
    // The value of a full bar (100 until set; 0 or less keeps it).
    void SetRange(int n) {
        if (n > 0)
            m_nRange = n;
    }
    int GetRange() const { return m_nRange; }
    // The bar filled to its value's share, over a dark track.
    int Show() override;
    // A bar's effects ride on its fill, whose end only its window knows: the
    // window draws them (ShowFgEffects), the dialog does not.
    void ShowOwnFgEffects() override {}

private:
    int m_nPos = 0;
    int m_nAlpha = 255;
    int m_nRange = 100;
};

class CYvSlider : public CYvCtrl {
public:
    int GetWindowType() override { return YVWND_SLIDER; }
    void SetPos(int n) { m_nPos = n; }
    int GetPos() const { return m_nPos; }
    void SetRange(int n) {
        if (n > 0)
            m_nRange = n;
    }
    int GetRange() const { return m_nRange; }
    // A track with its thumb at the value's share.
    int Show() override;
    // Pressing on the track, or moving while pressed, puts the value under
    // the pointer and reports WM_HSCROLL (lParam: this slider's handle) to
    // the owner, else to the dialog.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // Sets the value and reports it as a move would.
    void SetPosNotify(int n);
    // A bar taller than wide runs from top to bottom, else from left to
    // right; its thumb is this many pixels long.
    bool IsVertical() const { return m_rect.bottom - m_rect.top > m_rect.right - m_rect.left; }
    static constexpr int kThumb = 8;

private:
    void Notify();
    int m_nPos = 0;
    int m_nRange = 100;
};

// A tree of text rows, every item expanded: top items with their children
// below them, indented. Items are named by handles (0: none) that stay valid
// until the tree is emptied; each carries a 32-bit value.
class CYvTree : public CYvCtrl {
public:
    using HTREEITEM = int;

    int GetWindowType() override { return YVWND_TREE; }

    // A top item (parent 0) or a child of an item; 0 for a bad parent.
    HTREEITEM InsertItem(const char* text, HTREEITEM hParent = 0);
    void DeleteAllItems();
    int GetCount() const { return static_cast<int>(m_items.size()); }
    bool SetItemData(HTREEITEM h, DWORD dwData);
    DWORD GetItemData(HTREEITEM h) const;
    std::string GetItemText(HTREEITEM h) const;
    HTREEITEM GetParentItem(HTREEITEM h) const;
    // The items as the rows show them, top to bottom.
    const std::vector<HTREEITEM>& GetRows() const { return m_rows; }
    HTREEITEM GetSelectedItem() const { return m_hSelected; }
    // 0 clears the selection; a bad handle is refused.
    void SelectItem(HTREEITEM h);

    void SetItemHeight(int h) { m_nItemHeight = h > 0 ? h : 1; }
    int GetItemHeight() const { return m_nItemHeight; }
    // Rows that fit in the control's height (at least 1).
    int GetShowCount() const;
    int GetTopIndex() const { return m_nTop; }
    // Kept within the rows that can come to the top.
    void SetTopIndex(int n);
    int GetMaxTopIndex() const;
    // The item under a point (screen coordinates), or 0.
    HTREEITEM ItemFromPoint(POINT pt) const;
    void SetHighlightColor(DWORD c) { m_dwHighlight = c; }

    int Show() override;
    // A press on a row selects its item before the click handlers run.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    static constexpr int INDENT = 16;

private:
    struct Item {
        std::string text;
        DWORD data = 0;
        HTREEITEM parent = 0;
    };
    bool Valid(HTREEITEM h) const { return h > 0 && h <= GetCount(); }
    std::vector<Item> m_items;
    std::vector<HTREEITEM> m_rows;
    HTREEITEM m_hSelected = 0;
    int m_nTop = 0;
    int m_nItemHeight = 16;
    DWORD m_dwHighlight = 0xffffff00;
};

class CYvImage : public CYvCtrl {
public:
    int GetWindowType() override { return YVWND_IMAGE; }
    // The background (stretched to the control in show mode 2), then the
    // drawing hook.
    int Show() override;
    void ShowBackGround() override;
    // What an image draws over its background; nothing here.
    virtual void ShowImage() {}
    // Background show mode: 2 stretches the background to the control.
    void SetShowMode(int n) { m_nShowMode = n; }
    int GetShowMode() const { return m_nShowMode; }
    // Whether the control is the one the mouse pressed.
    bool IsActive() const { return m_bPressed; }
    // Background effects by name, each at most once.
    void AddBgEffect(const char* name);
    void DeleteBgEffect(const char* name);
    bool TestBgEffect(const char* name) const;
    const std::vector<std::string>& GetBgEffects() const { return m_vecBgEffects; }

private:
    int m_nShowMode = 0;
    std::vector<std::string> m_vecBgEffects;
};

// A single-column list: text rows with colours, a selection, a top row and
// rows of one height.
class CYvList : public CYvCtrl {
public:
    int GetWindowType() override { return YVWND_LIST; }

    int AddString(const char* text);
    int InsertString(int index, const char* text);
    void ResetContent();
    int GetCount() const { return static_cast<int>(m_rows.size()); }
    // Copies row text; -1 for a bad row.
    int GetText(int index, std::string& out) const;
    void SetItemColor(int index, DWORD c);
    DWORD GetItemColor(int index) const;
    int GetCurSel() const { return m_nCurSel; }
    // -1 or a row; other values are refused.
    void SetCurSel(int n);
    int GetTopIndex() const { return m_nTop; }
    void SetTopIndex(int n);
    void SetItemHeight(int h) { m_nItemHeight = h > 0 ? h : 1; }
    int GetItemHeight(int = 0) const { return m_nItemHeight; }
    // Rows that fit in the control's height (at least 1).
    int GetShowCount() const;
    // The row's rectangle as shown (relative to the control); false for a bad
    // row.
    bool GetItemRect(int index, RECT& rc) const;
    // The row under a point (screen coordinates), or -1.
    int ItemFromPoint(POINT pt) const;
    void SetHighlightColor(DWORD c) { m_dwHighlight = c; }
    DWORD GetHighlightColor() const { return m_dwHighlight; }
    // 1 while the list takes clicks.
    int GetState() const { return m_nState; }
    void SetState(int n) { m_nState = n; }
    // The text limit of a row in bytes.
    int GetTextLimit() const { return m_nTextLimit; }
    // Whether the list draws a frame block, and its rectangle (relative to
    // the control).
    bool HasFrameBlock(RECT& rc) const;
    void SetFrameBlock(bool b) { m_bFrameBlock = b; }

    int Show() override;
    // Draws the visible rows.
    virtual void ShowChar();
    virtual void ShowToolTip() {}
    void ProcessMouseMove() {}
    // A press on a row selects it (while the list takes clicks), before the
    // click handlers run.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    struct Row {
        std::string text;
        DWORD colour;
    };
    std::vector<Row> m_rows;
    int m_nCurSel = -1;
    int m_nTop = 0;
    int m_nItemHeight = 16;
    DWORD m_dwHighlight = 0xffffff00;
    int m_nState = 1;
    int m_nTextLimit = 255;
    bool m_bFrameBlock = false;
};

// The three set-up hooks every window of the interface defines (binding its
// controls, mapping their commands, filling it), declared in one line in
// each window class as the message map is.
#define YV_DIALOG_HOOKS()                                                                          \
    void DoDataExchange() override;                                                                \
    void MessageMap() override;                                                                    \
    int OnInitDialog() override

// ---------------------------------------------------------------------------
// A dialog: a window that holds controls bound to ids of its layout.
class CYvDialog : public CYvBaseWindow {
public:
    explicit CYvDialog(unsigned nDialogId = 0, CYvBaseWindow* pParent = nullptr);
    ~CYvDialog() override;

    unsigned GetDialogID() const { return m_nId; }

    // Creates the dialog: PreSetParam, DoDataExchange, MessageMap, the
    // layout's rectangle, then OnInitDialog. Hidden afterwards.
    bool Create(int nOwnerId = 0);

    virtual void PreSetParam() {}
    virtual void DoDataExchange() {}
    virtual void MessageMap() {}
    virtual int OnInitDialog() { return 1; }

    // Binds a member control to its control id.
    void DDX_Control(unsigned nCtrlId, CYvCtrl& ctrl);
    // Adds a bound control: its layout entry (this dialog's id, control id)
    // places it; PreInitData may refuse it.
    bool AddCtrl(CYvCtrl* pCtrl, bool bShow = true);
    // Takes a control out of the dialog: no longer drawn nor given input.
    void RemoveCtrl(CYvCtrl* pCtrl);
    // The control with that handle, or null.
    CYvCtrl* GetCtrlWnd(HWND hWnd) const;
    CYvCtrl* GetCtrl(unsigned nCtrlId) const;
    // The visible, enabled control under a point, topmost first, or null.
    CYvCtrl* CtrlFromPoint(POINT pt) const;
    const std::vector<CYvCtrl*>& GetCtrls() const { return m_vecCtrls; }

    // Registers a handler for a message and control id (273 WM_COMMAND: a
    // click, notification BN_CLICKED).
    void PushMsgMap(UINT msg, unsigned nCtrlId, std::function<void()> handler);

    void MoveWindow(int x, int y, int width, int height, bool bRepaint = true) override;
    // Brings the dialog above the others (see IYvGuiMgr::BringToTop).
    void BringWindowToTop();
    // A dialog that comes to be shown comes to the top after its show
    // notice: above the windows it opened beside itself, its own pages
    // (and what lies inside it) still in front of it.
    int ShowWindow(int nCmdShow) override;

    // A dialog that stays above every other (the security prompt): the manager
    // keeps it, and its like, over the others whatever comes to the top.
    void SetTopMost(bool b);
    bool IsTopMost() const { return m_bTopMost; }
    // The name a window without a picture of its own carries in a band
    // along its top, over its panel (its picture would show it); no band
    // while empty. The layout keeps the band's height clear of controls.
    void SetCaption(std::string caption) { m_strCaption = std::move(caption); }
    const std::string& GetCaption() const { return m_strCaption; }
    static constexpr int kCaptionHeight = 20;
    // A window of the game world: the manager puts it away while the world
    // is not shown (a battle field stands there): it is neither drawn nor
    // given input then, and keeps its shown state for when the world is back.
    void SetWorldWindow(bool b) { m_bWorldWindow = b; }
    bool IsWorldWindow() const { return m_bWorldWindow; }

    // The background picture where the data set has it; a window without
    // one shows no named placeholder: its face is the panel the manager
    // fills under it.
    void ShowBackGround() override;
    // The background, or without one a framed panel (none for a see-through
    // dialog); then the controls, each with its foreground effects, and the
    // dialog's own foreground effects over them.
    int Show() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // Whether the dialog shows a panel where it has no background.
    virtual bool HasPanel() const { return true; }
    // Why the library closes a window (1, 2 in bulk); nonzero lets it close.
    virtual int OnCloseWindow(int nReason) {
        (void)nReason;
        return 1;
    }
    // A dialog that fills itself in its initialisation step asks the library
    // to run OnInitDialog again each time it is shown, after the dialog has
    // handled its show notice.
    void SetInitOnShow(bool b) { m_bInitOnShow = b; }
    bool IsInitOnShow() const { return m_bInitOnShow; }

private:
    std::string m_strCaption;
    bool m_bInitOnShow = false;
    bool m_bTopMost = false;
    bool m_bWorldWindow = false;
    std::vector<CYvCtrl*> m_vecCtrls;
    std::map<unsigned, CYvCtrl*> m_bound;
    std::map<std::pair<UINT, unsigned>, std::function<void()>> m_handlers;
};

class CYvDialogTrans : public CYvDialog {
public:
    using CYvDialog::CYvDialog;
    bool HasPanel() const override { return false; }
};

// ---------------------------------------------------------------------------
// The GUI's own game cursor: a named picture that the GUI draws itself
// while it is shown (then the window cursor stays as it is).
class CYvGameCursor {
public:
    // A name shows it; null or an empty name resets and hides it.
    void SetCursor(const char* pszName) {
        m_strName = pszName != nullptr ? pszName : "";
        m_bShow = !m_strName.empty();
    }
    bool IsCursorShow() const { return m_bShow; }
    const std::string& GetName() const { return m_strName; }

private:
    std::string m_strName;
    bool m_bShow = false;
};

// The GUI manager: the dialogs in drawing order, the layouts, the cursor.
class IYvGuiMgr {
public:
    virtual ~IYvGuiMgr() = default;

    // One stacking order, bottom first: the order drawn, and the reverse of
    // the order a point is looked up in. A dialog added goes on top of the
    // dialogs of its layer; the top-most dialogs (CYvDialog::SetTopMost)
    // always stand above the others. Removing forgets it; a dialog removes
    // itself when destroyed.
    virtual void AddDialog(CYvDialog* pDlg) = 0;
    virtual void RemoveDialog(CYvDialog* pDlg) = 0;
    // Brings the dialog to the top of its layer together with what stands
    // in it: the dialogs it owns or parents (its pages), and the shown
    // dialogs above it that lie wholly inside it (a window wholly covered
    // could never be clicked back); they keep their order among themselves.
    // A dialog with an owner or parent dialog brings that one up as well,
    // itself staying above its siblings.
    virtual void BringToTop(CYvDialog* pDlg) = 0;
    virtual const std::vector<CYvDialog*>& GetDialogs() const = 0;
    // Whether the dialog is on the screen now: shown, and not a world window
    // put away while the world is hidden.
    virtual bool IsOnScreen(const CYvDialog* pDlg) const = 0;

    // Hands an input message to the dialogs. Mouse messages carry the point
    // (x low word, y high word, screen coordinates) in lParam: they go to the
    // topmost dialog on the screen under the point and to its control there,
    // after the dialog's PreTranslateMessage; moves also send
    // OnMouseMoveIn/Out. A button pressed on a dialog brings it to the top
    // first. Keys go to the topmost dialog on the screen. Nonzero when a
    // dialog took it.
    virtual int DispatchMessage(UINT msg, WPARAM wParam, LPARAM lParam) = 0;

    // Whether the game carries something on the pointer (an item dragged
    // from a grid): while it does, a left button let go on a window away
    // from where it was pressed counts as a click there (a press, then the
    // release), so that dragging onto a window drops as clicking on it does.
    virtual void SetCarrying(bool bCarrying) = 0;
    virtual bool IsCarrying() const = 0;

    // Whether the game world is shown (true until set): while it is not, the
    // world windows (CYvDialog::SetWorldWindow) are put away.
    virtual void SetWorldShown(bool bShown) = 0;
    virtual bool IsWorldShown() const = 0;

    // The layout entry of a window by (owner dialog id, window id); null
    // when the layout has none (logged once per pair).
    virtual const CYvLayoutEntry* GetLayoutEntry(int nOwnerId, int nWindowId) = 0;
    virtual void SetLayoutEntry(int nOwnerId, int nWindowId, const CYvLayoutEntry& entry) = 0;
    // Reads a layout file of ours (see YvGuiMgr.cpp); each malformed line is
    // refused alone with a trace line, the rest is kept. False when the file
    // is missing or too large to read.
    virtual bool LoadLayoutFile(const std::string& path) = 0;
    virtual void ClearLayouts() = 0;

    virtual POINT GetCursorPos() const = 0;
    virtual void SetCursorPos(POINT pt) = 0;
    // The control that has the keyboard (an edit), by handle; null: none.
    // Keys go to it before its dialog while it and its dialog are shown; a
    // click elsewhere takes the keyboard from it.
    virtual HWND GetFocusWnd() const = 0;
    virtual void SetFocusWnd(HWND hWnd) = 0;
    // The left button as the last mouse message handed in left it.
    virtual bool IsLeftButtonDown() const = 0;
    virtual void SetLeftButtonDown(bool bDown) = 0;
    virtual const char* GetCursorName(int nIndex) const = 0;
    virtual void SetCursorName(int nIndex, const std::string& name) = 0;
    // Non-zero when a cursor of that name is set (SetCursorName).
    virtual int QueryCursor(const char* pszName) const = 0;
    // The game cursor the GUI draws, once one is set (null: none; not owned).
    virtual CYvGameCursor* GetGameCursor() = 0;
    virtual void SetGameCursor(CYvGameCursor* pCursor) = 0;
    // Plays a UI sound by file name at a volume (0-100).
    virtual void PlaySound(const char* name, int nVolume) = 0;
    // The sounds every enabled button plays: the normal one when the mouse
    // comes onto it, the click one when it is clicked (null or empty: none).
    virtual void SetButtonSounds(const char* pszNormal, const char* pszClick) = 0;
    // The normal (false) or click (true) button sound; empty when none.
    virtual const std::string& GetButtonSound(bool bClick) const = 0;

    // A change of the windows' layout that the player made and that waits to
    // be saved: false when none is pending; the point it was made at, when it
    // has one (TakeLayoutChange forgets it). SetLayoutChange records one.
    virtual bool TakeLayoutChange(bool& bHasPos, POINT& pt) = 0;
    virtual void SetLayoutChange(bool bHasPos, POINT pt) = 0;

    // The control the mouse rests on while it and its dialog are shown and
    // no button is held, or null (the dialog's body, or nothing).
    virtual CYvCtrl* GetHoverCtrl() const = 0;

    // Closes the windows in bulk: every visible dialog whose OnCloseWindow
    // agrees to the reason is hidden (the topmost first).
    virtual void CloseWindows(int nReason) = 0;

    // The interface mode the game sets (a battle 1, the officials board 2;
    // the main dialog back to 0 or 3); the GUI keeps it for its callers.
    virtual void SetInterfaceMode(int nMode) = 0;
    virtual int GetInterfaceMode() const = 0;

    // Draws every dialog on the screen, bottom first: each on an opaque
    // panel over its whole area (unless it is see-through, HasPanel), so
    // that no window shows through another, then the dialog's own drawing.
    virtual void Show() = 0;
    // Forgets dialogs, layouts, cursor and names (tests).
    virtual void Reset() = 0;
};

IYvGuiMgr* YvGuiMgrQuery();

// The picture file of the controls' backgrounds and marks.
constexpr const char* kControlAni = "ani/Control.Ani";

namespace plat::gui {

// How long one play of a foreground effect lasts, in milliseconds of the
// game clock; 0 (and any name the effect data does not describe) runs until
// deleted. The effects the windows play once come with their playing times;
// SetFgEffectTime changes one (tests), ResetFgEffectTimes restores them.
DWORD GetFgEffectTime(const char* name);
void SetFgEffectTime(const char* name, DWORD dwMs);
void ResetFgEffectTimes();

} // namespace plat::gui
