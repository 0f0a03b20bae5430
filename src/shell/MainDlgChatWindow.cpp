// The chat manager can show the chat in a window of its own next to the
// game. The main dialog starts and ends the manager, keeps its window beside
// the game while the game is dragged, and draws that window through the
// game's device before each game frame, presenting it into the chat window.
#include "shell/MainDlg.h"

#include "chatext/ChatExt.h"
#include "feature/ChatMsgList.h"
#include "gfx/CMyBitmap.h"
#include "window/Window.h"

namespace {

constexpr int kChatDeviceLostWaiting = 1;
constexpr int kChatDeviceResettable = 2;
constexpr DWORD kChatWindowClear = 0xFF000000;

} // namespace

void COrlentDlg::StartChatManager() {
    if (m_bChatManagerStarted)
        return;
    QueryCorvelManager()->Start(m_hWnd);
    m_bChatManagerStarted = true;
}

void COrlentDlg::EndChatManager() {
    if (!m_bChatManagerStarted)
        return;
    QueryCorvelManager()->End();
    m_bChatManagerStarted = false;
}

void COrlentDlg::KeepChatWindowBeside() {
    ICorvelManager* pMgr = QueryCorvelManager();
    if (pMgr->IsWindowActive())
        pMgr->PlaceBesideGame();
}

void COrlentDlg::RenderChatWindow() {
    ICorvelManager* pMgr = QueryCorvelManager();
    if (!pMgr->IsWindowActive())
        return;
    HWND hChat = static_cast<HWND>(pMgr->GetWindow());
    if (!IsWindow(hChat))
        return; // closed under us: skip this frame only
    const int nLost = CMyBitmap::IfDeviceLost();
    if (nLost == kChatDeviceResettable && !CMyBitmap::ResetDevice())
        return;
    if (!CMyBitmap::Begin3D())
        return;
    CMyBitmap::ClearBuffer(1, 1, kChatWindowClear);
    // A device that cannot be reset yet still clears and presents the
    // window, so it shows no stale picture, but nothing is drawn into it.
    if (nLost != kChatDeviceLostWaiting) {
        pMgr->BeginDraw();
        // The chat lines are what the window shows.
        g_objChatMsgList.Show(true, 0);
        pMgr->EndDraw();
    }
    CMyBitmap::End3D();
    int nWidth = 0;
    int nHeight = 0;
    plat::window::GetClientSize(hChat, nWidth, nHeight);
    const RECT rc{0, 0, nWidth, nHeight};
    CMyBitmap::Flip(&rc, &rc, hChat);
}
