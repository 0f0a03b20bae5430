/*
 * Carries UI commands to the main dialog's window as WM_MAINCMD messages, either queued or handled
 * before the call returns. Both ways read the stored window handle and return 0 while it is null.
 */
#include "foundation/uicmd/UiCommand.h"

#include "window/Window.h"

#include <cstdint>

std::atomic<HWND> g_hMainDlgWnd{nullptr};

namespace {

std::atomic<unsigned> g_nPosted{0};

// Going through uint32_t keeps a negative id from being sign-extended where WPARAM is wider than
// 32 bits.
WPARAM CmdParam(int nCmd) {
    return static_cast<WPARAM>(static_cast<std::uint32_t>(nCmd));
}
LPARAM ArgParam(int nParam) {
    return static_cast<LPARAM>(nParam);
}

} // namespace

int PostCmdToMainWnd(int nCmd, int nParam) {
    HWND hWnd = g_hMainDlgWnd.load();
    if (!hWnd)
        return 0;
    const int nQueued = PostMessageA(hWnd, WM_MAINCMD, CmdParam(nCmd), ArgParam(nParam));
    // Only commands the queue accepted count. Relaxed order is enough for a bare counter that
    // publishes no other data.
    if (nQueued != 0)
        g_nPosted.fetch_add(1, std::memory_order_relaxed);
    return nQueued;
}

unsigned UiCommandsPosted() {
    return g_nPosted.load(std::memory_order_relaxed);
}

int SendCmdToMainWnd(int nCmd, int nParam) {
    HWND hWnd = g_hMainDlgWnd.load();
    if (!hWnd)
        return 0;
    return static_cast<int>(SendMessageA(hWnd, WM_MAINCMD, CmdParam(nCmd), ArgParam(nParam)));
}

int PostMainDlgCmd(int nCmd, int nParam) {
    return PostCmdToMainWnd(nCmd, nParam);
}
int SendMainDlgCmd(int nCmd, int nParam) {
    return SendCmdToMainWnd(nCmd, nParam);
}
