#pragma once
// The title bar (dialog 195): the thin bar above the borderless frame
// window, with a minimise and a close button. A press on it starts the
// window drag: it keeps where it was grabbed and asks the main dialog (UI 40)
// to move it, and the frame below it, with the cursor.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"

#include <string>

constexpr unsigned DLG_TITLE_BAR = 195;
constexpr int TITLE_BAR_HEIGHT = 20;

class CTitleBarWnd : public CMyYvDialog {
public:
    static constexpr unsigned IDD = DLG_TITLE_BAR;
    static constexpr unsigned BTN_MINIMISE = 1196;
    static constexpr unsigned BTN_CLOSE = 1180;

    CTitleBarWnd();
    CTitleBarWnd(const CTitleBarWnd&) = delete;
    CTitleBarWnd& operator=(const CTitleBarWnd&) = delete;

    YV_DIALOG_HOOKS();
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnLButtonDown(unsigned nFlags, POINT pt) override;
    // A running battle is told the frame window again after the drag.
    void OnLButtonUp(unsigned nFlags, POINT pt) override;
    // The frame window below the bar (the main dialog sets it).
    void SetFrameWnd(HWND hFrame) { m_hFrame = hFrame; }
    // Not a game window: the GUI library's bulk closes leave it.
    int OnCloseWindow(int /*nReason*/) override { return 0; }

    // The skin's background: "Data2/Main%d/TitleBarBk.bmp" for a skin, the
    // plain one by the screen's width for skin 0.
    void SetSkin(int nSkin);
    const std::string& GetSkinFile() const { return m_strSkinFile; }

    // One tick of the drag: the bar moves so that the grabbed point stays
    // under the cursor; returns how far the cursor went since the press.
    POINT DragStep(POINT cursor);
    bool IsDragging() const { return m_bDrag; }
    // Where the bar was grabbed, in its own coordinates.
    POINT GetPressPoint() const { return m_ptPress; }

private:
    CMyYvButton m_btnMinimise;
    CMyYvButton m_btnClose;
    bool m_bDrag = false;
    RECT m_rcAtPress{};
    POINT m_ptCursorAtPress{};
    POINT m_ptPress{};
    std::string m_strSkinFile;
    HWND m_hFrame = nullptr;
};
