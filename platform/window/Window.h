#pragma once
// Windows and their message queues. Each window belongs to the thread that
// created it (the user-interface thread for every window of the game); its
// procedure runs only on that thread. Any thread may post to a window; a send
// from another thread waits until the owner thread handles it. Messages carry
// values only (a message number and two integers): nothing that arrives
// through the queue is ever taken as a pointer. The installed backend
// (backend/Backend.h) is told of every window created and destroyed and every
// message posted or sent.
#include "window/WinMsg.h"

#include <cstddef>
#include <functional>

// The procedure of a window: called with the window, the message number and
// its two parameters, on the window's owner thread.
using WndProcFn = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

// Queues a message for the window's owner thread. Returns nonzero when it was
// queued, 0 for an unknown window or a full queue.
int PostMessageA(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Calls the window's procedure and returns its result. On the owner thread the
// call is direct; from another thread the caller waits until the owner thread
// handles it while pumping. 0 for an unknown window, or when the window is
// destroyed before its owner got to the message.
LRESULT SendMessageA(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
int IsWindow(HWND hWnd);
// Forgets the window: its queued messages are dropped and senders still
// waiting on it get 0. Returns nonzero when the window existed.
int DestroyWindow(HWND hWnd);

// Timers: WM_TIMER (wParam = the timer id) is handed to the window by the
// message pump once `elapse` milliseconds of the program clock (timeGetTime)
// have passed since the timer was set or last fired; a late pump fires it once,
// not once per missed period. Setting an existing id restarts it. Returns the
// id, or 0 for an unknown window or id 0.
std::uintptr_t SetTimer(HWND hWnd, std::uintptr_t id, UINT elapse);
int KillTimer(HWND hWnd, std::uintptr_t id);

namespace plat::window {

// Creates a window owned by the calling thread.
HWND CreateWnd(WndProcFn proc);
// Sets the size of a window's client area (what its owner made it).
void SetClientSize(HWND hWnd, int nWidth, int nHeight);
// The size of the window's client area (0 x 0 until set); 0 for an unknown
// window.
int GetClientSize(HWND hWnd, int& nWidth, int& nHeight);

// The window the screen shows (the frame, title bar band included): the
// band's height above the game screen, the mouse and the window's place on
// the desktop (false when the screen cannot tell; a screen without a
// desktop keeps the place the last move gave), a move and minimising.
void SetScreenBand(int nTop);
bool GetScreenCursorPos(int& x, int& y);
bool GetScreenWindowPos(int& x, int& y);
void MoveScreenWindow(int x, int y);
void MinimiseScreenWindow();

// Hands the calling thread's queued messages to their windows. First the
// installed backend posts the input it received (backend/Backend.h); then
// messages sent from other threads, then the messages posted before this call
// (that input included) in the order they were posted, then the due timers. Messages posted while
// pumping wait for the next call. Returns the number of messages handled.
int PumpMessages();

// The calling thread's message filter: the pump asks it for every posted
// message (after the key filter) before the message reaches its window, as
// an application's message loop translates before it dispatches; true takes
// the message. An empty one removes it.
using MessageFilterFn = std::function<bool(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)>;
void SetMessageFilter(MessageFilterFn fn);

// Blocks the calling thread until a message is queued for it or `timeoutMs`
// real milliseconds have passed; true when one is queued. With a screen
// installed (backend/Backend.h, WaitInput) the thread sleeps on the screen's
// input as well, and true also means input waits for the next pump.
bool WaitMessage(unsigned timeoutMs);

// The most messages that wait in one thread's queue; posting beyond it fails.
constexpr std::size_t kMaxQueuedMessages = 10000;

} // namespace plat::window
