#pragma once
// The built-in chat window (dialog 312) in the lower left of the game screen:
// a narrow panel of buttons and a vertical scroll bar, beside which the chat
// line store draws the chat lines. It keeps no lines itself: it gives the
// store its area (through the chat panel switch), draws the background,
// posts its buttons as chat-panel messages (WM_CHATPANEL) to the main
// dialog, and follows the store with its scroll bar.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>

class CDlgMainButtons;

class CDlgChat : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgChat;
    static constexpr unsigned BTN_UP = 1001;
    static constexpr unsigned BTN_DOWN = 1002;
    static constexpr unsigned BTN_HISTORY = 1003;
    static constexpr unsigned BTN_CHANNELS = 1004;
    static constexpr unsigned BTN_NAME_FILTER = 1005;
    static constexpr unsigned BTN_BACKGROUND = 1006;
    static constexpr unsigned BTN_ROLL = 1007;
    static constexpr unsigned BTN_VIEW = 1011;
    static constexpr unsigned BTN_CLEAR = 1012;
    static constexpr unsigned BTN_SIZE = 1013;
    static constexpr unsigned SCROLL_BAR = 3426;
    // The scroll bar's range.
    static constexpr int SCROLL_RANGE = 100;
    // A held scroll button repeats this often.
    static constexpr std::uint32_t REPEAT_MS = 500;
    // The text area reaches this far to the right of the window.
    static constexpr int TEXT_WIDTH_EXTRA = 476;

    CDlgChat();
    CDlgChat(const CDlgChat&) = delete;
    CDlgChat& operator=(const CDlgChat&) = delete;

    YV_DIALOG_HOOKS();
    int Show() override;
    void ShowBackGround() override;
    int PreTranslateMessage(MSG* pMsg) override;
    // Closes of kinds 1 and 2 leave it.
    int OnCloseWindow(int nReason) override { return nReason == 1 || nReason == 2 ? 0 : 1; }

    // The area of the chat lines, in main-window client coordinates.
    void GetTextRect(int& x, int& y, int& width, int& height) const;
    void SetRollPicture(bool bFollow);
    // The window keeps its bottom edge and takes the height of its size
    // mode; the bottom buttons and the scroll bar follow; then the switch
    // places the lines again (chat-panel message 109). Nothing while hidden.
    void Layout();
    void UpdateScrollBar();
    // A position of the scroll bar (0 .. SCROLL_RANGE) sets the first line.
    void OnScroll(int nPos);

    int GetSizeMode() const { return m_nSizeMode; }
    int GetHeightOfMode() const;
    int GetScrollPos() const { return m_scrollBar.GetPos(); }
    const std::string& GetRollPicture() const { return m_btnRoll.GetBackGroundAni(); }
    // Whether the scroll bar is in use (the size handle's drag hides it in a
    // low window).
    void SetScrollBarShown(bool bShown) { m_bScrollBarShown = bShown; }
    bool IsScrollBarShown() const { return m_bScrollBarShown; }

private:
    void OnShown() override;

    // The floating layer's pigeon buttons and size handle follow the
    // window's top.
    void PlaceLayerButtons(int nTop);
    static CDlgMainButtons* FloatingLayer();
    void PostPanel(int nCode);
    void RepeatScroll();

    CMyYvButton m_btnUp;
    CMyYvButton m_btnDown;
    CMyYvButton m_btnHistory;
    CMyYvButton m_btnChannels;
    CMyYvButton m_btnNameFilter;
    CMyYvButton m_btnBackground;
    CMyYvButton m_btnRoll;
    CMyYvButton m_btnView;
    CMyYvButton m_btnClear;
    CMyYvButton m_btnSize;
    CMyYvSlider m_scrollBar;
    int m_nSizeMode = 0;
    std::uint32_t m_dwRepeatMark = 0;
    bool m_bHeld = false;
    bool m_bBound = false;
    bool m_bScrollBarShown = true;
};
