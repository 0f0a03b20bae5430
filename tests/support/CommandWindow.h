#pragma once
// A stand-in for the main dialog: a window installed as the program's main
// window that keeps every UI command posted or sent to it. Header only: the
// programs that use it link the window layer themselves.
#include "foundation/uicmd/UiCommand.h"
#include "window/Window.h"

#include <utility>
#include <vector>

namespace testsupport {

using SentCommands = std::vector<std::pair<int, int>>;

// Opens the window, recording each command (id, parameter) into `into`, and
// makes it the main window.
inline HWND OpenCommandWindow(SentCommands& into) {
    HWND hWnd = plat::window::CreateWnd([&into](HWND, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
        if (msg == WM_MAINCMD)
            into.emplace_back(static_cast<int>(w), static_cast<int>(l));
        return 0;
    });
    g_hMainDlgWnd = hWnd;
    return hWnd;
}

// Takes the window down again: nothing reaches it from then on.
inline void CloseCommandWindow(HWND hWnd) {
    g_hMainDlgWnd = nullptr;
    DestroyWindow(hWnd);
}

} // namespace testsupport
