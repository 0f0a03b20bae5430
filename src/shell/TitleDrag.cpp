// Moving the borderless game: the window the screen shows is the frame, with
// the title bar in a band along its top. A press on the bar (UI 40) starts a
// 100 ms timer whose ticks put the bar's grab point under the cursor and the
// frame right below the bar, at the size it had when the drag began; the
// next UI 40 stops it. The bar itself keeps its place in the band, just
// above the game screen, wherever the frame goes.
#include "foundation/uicmd/UiCommandIds.h"
#include "shell/MainDlg.h"
#include "shell/ShellShared.h"

#include "gfx/CMyBitmap.h"
#include "gui/YvGui.h"
#include "window/Window.h"

using namespace shellshared;

void COrlentDlg::SetTitleDragCommands() {
    SetCommand(UICMD_TITLE_DRAG, [this](int) { ToggleTitleDrag(); });
}

void COrlentDlg::ToggleTitleDrag() {
    m_bTitleDrag = !m_bTitleDrag;
    // The press on the title bar kept where the bar was grabbed.
    if (m_bTitleDrag && m_pTitleBar == &m_titleBar && m_titleBar.IsDragging())
        m_ptTitleGrab = m_titleBar.GetPressPoint();
    // The button was let go before the press's command came: a click on
    // the bar, which carries nothing.
    if (m_bTitleDrag && m_nLeftButton == 2) {
        m_bTitleDrag = false;
        return;
    }
    if (m_bTitleDrag)
        SetTimer(m_hWnd, TIMER_TITLE_DRAG, TITLE_DRAG_MS);
    else
        KillTimer(m_hWnd, TIMER_TITLE_DRAG);
    // The drag's end gives the keys back to the game: the title bar took
    // them with the press.
    if (!m_bTitleDrag)
        GetGuiMgr()->SetFocusWnd(m_hWnd);
    // The frame where the desktop has it now: the game screen right below
    // the band at the window's top.
    int x = 0;
    int y = 0;
    if (plat::window::GetScreenWindowPos(x, y)) {
        const int w = m_rcFrame.right - m_rcFrame.left;
        const int h = m_rcFrame.bottom - m_rcFrame.top;
        m_rcFrame = RECT{x, y + TITLE_BAR_HEIGHT, x + w, y + TITLE_BAR_HEIGHT + h};
    }
    m_rcDragFrame = m_rcFrame;
}

void COrlentDlg::OnLeftButton(bool bDown) {
    m_nLeftButton = bDown ? 1 : 2;
    // The bar carried while the button was held goes down where the button
    // is let go, as a person dragging a window expects: it does not stay on
    // the pointer until the next press.
    if (bDown || !m_bTitleDrag)
        return;
    DragTick();
    ToggleTitleDrag();
}

void COrlentDlg::SetTitleGrab(POINT ptGrab) {
    m_ptTitleGrab = ptGrab;
}

POINT COrlentDlg::DesktopCursor() {
    POINT cursor{};
    if (plat::window::GetScreenCursorPos(cursor.x, cursor.y))
        return cursor;
    // A screen without a desktop: the cursor over the game screen, taken
    // from where the frame stood when the drag began.
    const POINT over = GetGuiMgr()->GetCursorPos();
    return POINT{over.x + m_rcDragFrame.left, over.y + m_rcDragFrame.top};
}

void COrlentDlg::DragTick() {
    if (m_pTitleBar == nullptr)
        return;
    RECT rcBar{};
    m_pTitleBar->GetWindowRect(rcBar);
    // The bar on the desktop: its grab point under the cursor.
    const POINT cursor = DesktopCursor();
    const POINT bar{cursor.x - m_ptTitleGrab.x, cursor.y - m_ptTitleGrab.y};
    // The frame right below it keeps the size it had when the drag began.
    const int w = m_rcDragFrame.right - m_rcDragFrame.left;
    const int h = m_rcDragFrame.bottom - m_rcDragFrame.top;
    const int nBarHeight = rcBar.bottom - rcBar.top;
    m_rcFrame = RECT{bar.x, bar.y + nBarHeight, bar.x + w, bar.y + nBarHeight + h};
    // The window moves there, its band (the bar) on top, and the frame
    // window hears of it as a moved window does.
    plat::window::MoveScreenWindow(bar.x, bar.y);
    if (FrameWnd() != m_hWnd)
        SendMessageA(FrameWnd(), WM_MOVE, 0,
                     MAKELPARAM(static_cast<std::uint16_t>(m_rcFrame.left),
                                static_cast<std::uint16_t>(m_rcFrame.top)));
    KeepChatWindowBeside();
}

void COrlentDlg::OnMove(int /*x*/, int /*y*/) {
    if (m_pTitleBar == nullptr)
        return;
    // Wherever the frame is, the bar stands in its band: right above the
    // game screen, as wide as it.
    m_pTitleBar->MoveWindow(0, -TITLE_BAR_HEIGHT, CMyBitmap::GetScreenWidth(), TITLE_BAR_HEIGHT,
                            true);
    m_pTitleBar->ShowWindow(kShow);
}

void COrlentDlg::PlaceTitleBar() {
    // The frame window holds the title bar's band along its top; placed
    // as a move of the frame places it.
    plat::window::SetScreenBand(TITLE_BAR_HEIGHT);
    OnMove(m_rcFrame.left, m_rcFrame.top);
}
