// Moving the borderless game: a press on the title bar (UI 40) starts a
// 100 ms timer whose ticks move the title bar with the cursor and the frame
// below it; the next UI 40 stops it. A moved main window takes the title
// bar along.
#include "foundation/uicmd/UiCommandIds.h"
#include "shell/MainDlg.h"
#include "shell/ShellShared.h"

#include "gfx/CMyBitmap.h"
#include "gui/YvGui.h"
#include "window/Window.h"

using namespace shellshared;

namespace {

constexpr int kTitleBarHeight = 20;

} // namespace

void COrlentDlg::SetTitleDragCommands() {
    SetCommand(UICMD_TITLE_DRAG, [this](int) { ToggleTitleDrag(); });
}

void COrlentDlg::ToggleTitleDrag() {
    m_bTitleDrag = !m_bTitleDrag;
    // The press on the title bar kept where the bar was grabbed.
    if (m_bTitleDrag && m_pTitleBar == &m_titleBar && m_titleBar.IsDragging())
        m_ptTitleGrab = m_titleBar.GetPressPoint();
    if (m_bTitleDrag)
        SetTimer(m_hWnd, TIMER_TITLE_DRAG, TITLE_DRAG_MS);
    else
        KillTimer(m_hWnd, TIMER_TITLE_DRAG);
    m_rcDragFrame = m_rcFrame;
}

void COrlentDlg::SetTitleGrab(POINT ptGrab) {
    m_ptTitleGrab = ptGrab;
}

void COrlentDlg::DragTick() {
    if (m_pTitleBar == nullptr)
        return;
    RECT rcBar{};
    m_pTitleBar->GetWindowRect(rcBar);
    const POINT cursor = GetGuiMgr()->GetCursorPos();
    m_pTitleBar->MoveWindow(cursor.x - m_ptTitleGrab.x, cursor.y - m_ptTitleGrab.y,
                            rcBar.right - rcBar.left, rcBar.bottom - rcBar.top, true);
    m_pTitleBar->GetWindowRect(rcBar);
    // The frame keeps the size it had when the drag began.
    const int w = m_rcDragFrame.right - m_rcDragFrame.left;
    const int h = m_rcDragFrame.bottom - m_rcDragFrame.top;
    m_rcFrame = RECT{rcBar.left, rcBar.bottom, rcBar.left + w, rcBar.bottom + h};
    // The frame window moves there, and hears of it as a moved window does.
    if (FrameWnd() != m_hWnd)
        SendMessageA(FrameWnd(), WM_MOVE, 0,
                     MAKELPARAM(static_cast<std::uint16_t>(m_rcFrame.left),
                                static_cast<std::uint16_t>(m_rcFrame.top)));
    KeepChatWindowBeside();
}

void COrlentDlg::OnMove(int x, int y) {
    if (m_pTitleBar == nullptr)
        return;
    m_pTitleBar->MoveWindow(x, y - TITLE_BAR_HEIGHT, CMyBitmap::GetScreenWidth(), TITLE_BAR_HEIGHT,
                            true);
    m_pTitleBar->ShowWindow(kShow);
}
