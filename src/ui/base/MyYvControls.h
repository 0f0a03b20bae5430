#pragma once
// The game's control wrappers. Game windows never use the GUI library's
// controls directly: every control is one of these, so behaviour the game
// adds lives in one place. Most add nothing; the number edit, the static text
// with colour markup, the flashing text, the effect button and the image group
// add behaviour of their own.
#include "gui/YvGui.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CMyYvButton : public CYvButton {};
class CMyYvCheck : public CYvCheck {};
class CMyYvDialogTrans : public CYvDialogTrans {
public:
    using CYvDialogTrans::CYvDialogTrans;
};
class CMyYvProgress : public CYvProgress {};
class CMyYvSlider : public CYvSlider {};
// The tree with its scroll buttons and bar: the bar's value follows the top
// row over the rows that can scroll (range 100).
class CMyYvTree : public CYvTree {
public:
    HTREEITEM AddItem(const char* text, DWORD dwData);
    HTREEITEM AddChildItem(HTREEITEM hParent, const char* text, DWORD dwData);
    bool IsItemSelected(HTREEITEM h) const { return h != 0 && GetSelectedItem() == h; }
    void Reset() { DeleteAllItems(); }
    // The controls that scroll the tree; any may be null.
    void PreSetParam(CYvButton* pUp, CYvButton* pDown, CYvSlider* pSlider);
    void ScrollUp() { ScrollBy(-1); }
    void ScrollDown() { ScrollBy(1); }
    // The buttons enabled where the rows can move, the bar shown only when
    // there is something to scroll, at the top row's share.
    void UpdateSlider();

    static constexpr int SLIDER_RANGE = 100;

private:
    void ScrollBy(int n);
    CYvButton* m_pUp = nullptr;
    CYvButton* m_pDown = nullptr;
    CYvSlider* m_pSlider = nullptr;
};

// An edit whose text is a number within a range, shown with thousands
// separators in money mode.
class CMyYvEdit : public CYvEdit {
public:
    std::string& GetText(std::string& out) const {
        out = GetWindowText();
        return out;
    }
    int GetTextBuf(char* buf, int n) const { return GetWindowTextA(buf, n); }
    // The text without commas as a signed decimal, kept within the range; a
    // number too long for 64 bits reads as the end of the range on its side.
    std::int64_t GetNumber() const;
    // GetNumber with a comma before every group of three digits.
    std::string& FormatNumber(std::string& out) const;
    // In money mode: the text becomes FormatNumber ("0" becomes empty) with
    // the caret at its end.
    void ReformatNumber() override;
    // Taken only when min < max.
    void SetNumberRange(std::int64_t min, std::int64_t max);
    std::int64_t GetMin() const { return m_i64Min; }
    std::int64_t GetMax() const { return m_i64Max; }
    // Enter pressed in the field while it has the keys: what the field
    // belongs to is submitted (a prompt's confirm). None: Enter does nothing.
    void SetOnEnter(std::function<void()> fn) { m_fnEnter = std::move(fn); }
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    std::function<void()> m_fnEnter;
    std::int64_t m_i64Min = 0;
    std::int64_t m_i64Max = 4000000000LL;
};

// One piece of a multi-line text: its colour and style and where it starts,
// in pixels from the text's origin.
struct STextSegment {
    DWORD dwColor;
    int nStyle; // 0 plain, 1 set by the tag F, 2 a u run
    int x;
    int y;
    std::string strText;
};

// Cuts a text with colour tags ("</#R>", "</#ff00>", "</D>", "</F>", "</u>")
// into segments, wrapping at `lineWidth` character cells (a double-byte
// character is never split; in English a line is cut at its last space).
std::vector<STextSegment> SegmentText(const std::string& text, int lineWidth, DWORD defColor,
                                      int charWidth, int lineHeight, bool english);

// A static text; in multi-line mode its colour markup and line breaks are
// drawn segment by segment.
class CMyYvStatic : public CYvStatic {
public:
    void SetWindowTextA(const char* text) override;
    void ShowWindowText() override;
    // A multi-line text the layout gives is cut into its lines like any other.
    void ApplyLayout(const CYvLayoutEntry& entry, POINT dialogOrigin) override;
    std::string& GetText(std::string& out) const {
        out = GetWindowText();
        return out;
    }
    const std::vector<STextSegment>& GetSegments() const { return m_vecSegments; }

private:
    std::vector<STextSegment> m_vecSegments;
};

// A static text that flashes a text through a cycle of colours for a second,
// holds the first colour for five more, then shows its old text again.
class CMyYvFlashStatic : public CMyYvStatic {
public:
    CMyYvFlashStatic();
    void StartFlash(const char* text);
    void StopFlash();
    void AddColor(DWORD color) { m_vecColors.push_back(color); }
    bool IsFlashing() const { return m_bFlashing; }
    int Show() override;

private:
    DWORD m_dwStartTime = 0;
    DWORD m_dwCycleTime = 1000;
    DWORD m_dwHoldTime = 5000;
    DWORD m_dwColorPeriod = 200;
    std::vector<DWORD> m_vecColors;
    bool m_bFlashing = false;
    std::string m_strSavedText;
    DWORD m_dwSavedColor = 0;
};

// A button that animates on hover and check, plays click effects from its
// layout, and can cycle through frames of its own.
class CMyYvEffectButton : public CMyYvButton {
public:
    CMyYvEffectButton();
    int PreInitData() override;
    void SetPlayMode(int n);
    void AddFrame(int nFrame) {
        m_vecFrames.push_back(nFrame);
        ++m_nFrameCount;
    }
    void ClearFrames() {
        m_vecFrames.clear();
        m_nFrameCount = 0;
    }
    void SetFrameInterval(int ms) { m_nFrameInterval = ms; }
    int GetPlayMode() const { return m_nPlayMode; }
    void OnMouseMoveIn() override;
    void OnMouseMoveOut() override;
    void EnableWindow(bool b) override;
    int Show() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void AdjustFrame() override;
    void SetChecked(bool b) override;
    virtual void PlayClickSound(int, int);
    virtual void ResetHover(int, int);

    void SetHoverLatch(bool b) { m_bHoverLatch = b; }
    bool IsPlayFlash() const { return m_bPlayFlash; }
    int GetAnimState() const { return m_nAnimState; }
    bool WasDoubleClicked() const { return m_bDblClicked; }

private:
    const CYvLayoutEntry* LayoutEntry() const;
    void Animate();

    bool m_bPlayFlash = false;
    int m_nAnimState = 0;
    DWORD m_dwLastTick = 0;
    bool m_bAnimRunning = false;
    bool m_bHoverLatch = false;
    bool m_bDblClicked = false;
    int m_nPlayMode = 0;
    std::vector<int> m_vecFrames;
    int m_nFrameCount = 0;
    int m_nFrameInterval = 500;
    std::string m_strClickDownEffect;
    std::string m_strClickUpEffect;
};

// An image that shows, hides and moves other windows together with itself.
class CMyYvImageGroup : public CYvImage {
public:
    int AddWindow(CYvBaseWindow* p);
    void ShowGroup(int nCmdShow);
    void MoveGroup(const POINT* pos);
    const std::vector<CYvBaseWindow*>& GetWindows() const { return m_vecWindows; }

private:
    bool OwnerVisible() const;
    std::vector<CYvBaseWindow*> m_vecWindows;
};
