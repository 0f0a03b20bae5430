#pragma once
// The UI command bus to the main dialog. It stands on the window queue, so it
// is a library of its own: code that only needs the foundation does not carry
// the window stand-in with it.
#include "window/WinMsg.h"

#include <atomic>

// The main dialog's window, stored by the main dialog when it exists (null
// before). Worker threads read it to post UI commands.
extern std::atomic<HWND> g_hMainDlgWnd;

// The UI command bus: WM_MAINCMD with the command id as wParam and the 32-bit
// argument as lParam, to the main dialog's window. Both forms return 0 and do
// nothing while no main window is stored. Post may be called from any thread
// and returns nonzero when the command was queued; Send returns the
// dispatcher's result (from a worker thread it waits until the user-interface
// thread has handled the command).
int PostCmdToMainWnd(int nCmd, int nParam);
int SendCmdToMainWnd(int nCmd, int nParam);
// The same bus as the windows call it.
int PostMainDlgCmd(int nCmd, int nParam);
int SendMainDlgCmd(int nCmd, int nParam);
// How many commands were queued to the main dialog since the start: a
// caller that runs the queue only when something waits (the whole-client
// fuzz target after each record) compares it with what it saw last.
unsigned UiCommandsPosted();
