#pragma once
// The screen: a backend that shows the drawing calls in a window and turns
// the window's mouse and keys into the window messages the game handles.
//
// Drawing goes to a back buffer of the size the game opened the device with
// (its screen mode); Present shows it in the window, scaled into the window
// with its proportions kept should the window have another size, and mouse
// positions are mapped back into the back buffer. Drawing made outside a
// frame (the windows the shell draws between its scenes) is presented at the
// next pump, so it shows once per frame tick as well. Pictures have no files
// here: one draws as a framed tile in a colour of its section, with the
// section's name in small text. Texts are drawn in a CJK font, converted from
// the game's code page at this boundary only; a line is cut to what can show
// on the screen before it reaches the font.
//
// The window is the frame: a band above the game screen holds the title bar
// (SetFrameBand), the game's cursor is drawn over it at the mouse (a picture
// of its file, or an arrow with the cursor's name), the system's arrow
// hidden once the game set one; the game moves and minimises it.
//
// Input: mouse buttons, moves and the wheel, keys with their virtual-key
// codes, typed characters as WM_CHAR bytes in the game's code page (a
// two-byte character as two messages, lead byte first). All of it is posted
// to the window the device was opened on. Keys also set the polled keyboard
// state (keyboard/Keyboard.h); when the window loses the keyboard, every key
// held is released there. The window gaining or losing the keyboard is
// posted as WM_ACTIVATE (WA_ACTIVE, or WA_INACTIVE with the minimised flag
// in the high word), being minimised and restored as WM_SIZE
// (SIZE_MINIMIZED, SIZE_RESTORED). Closing the window, or losing the
// display, calls the quit hook: the program's own way out. A mouse press,
// and what follows it, waits while keys typed before it still wait for a
// reader that polls the keyboard state, so that they land where the
// keyboard was before the press.
//
// Every call also reaches the recording backend (backend/RecordingBackend.h),
// so the journals a test switches on stay whole while the screen shows the
// same frames; with them off, as in the program, that costs next to nothing.
//
// The drawing calls and the input run on the thread that called Start (the
// user-interface thread); window traffic from other threads only wakes that
// thread when it sleeps in WaitMessage.
#include "backend/Backend.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat::backend {

class SdlBackend final : public IBackend {
public:
    SdlBackend();
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Connects to the display and finds the font; false with the reason in
    // `why` when there is no display. The window itself opens with the device.
    bool Start(std::string& why);

    // Called once when the person closes the window or the display is lost.
    void SetQuitHook(std::function<void()> hook);
    // Called when the connection to the display breaks: the window library
    // cannot be gone back into, so the program ends right after it (exit
    // code 0). The hook runs the program's own quit steps (the settings are
    // saved); it must draw nothing. It runs only on the thread that started
    // the screen; elsewhere the program just ends. Empty: no steps.
    static void SetLostDisplayHook(std::function<void()> hook);

    bool OpenDevice(void* hWnd, int width, int height) override;
    bool CreateGameFont() override;
    void BeginFrame() override;
    void EndFrame() override;
    void Present() override;
    void Draw(const DrawOp& op) override;
    bool ScreenShot(const char* name, const char* utf8Path, int width, int height) override;
    void SetFrameOffset(int dx, int dy) override;
    void SetFrameBand(int top) override;
    void SetCursor(std::string_view file) override;
    bool GetScreenCursorPos(int& x, int& y) override;
    bool GetWindowPos(int& x, int& y) override;
    void MoveWindowTo(int x, int y) override;
    void MinimiseWindow() override;

    void WindowCreated(HWND hWnd) override;
    void WindowDestroyed(HWND hWnd) override;
    void MessagePosted(const WindowMessage& m) override;
    void MessageSent(const WindowMessage& m) override;
    void PollInput(IMessageSink& sink) override;
    InputWait WaitInput(unsigned timeoutMs) override;

    // The back buffer's game screen as it stands (0xAARRGGBB, row by row):
    // what the last frame drew. False before the device opened.
    bool ReadBackBuffer(std::vector<std::uint32_t>& pixels, int& width, int& height);
    // The band above the game screen; false while there is none.
    bool ReadBand(std::vector<std::uint32_t>& pixels, int& width, int& height);
    // The window as each present shows it (the cursor over the frame
    // included) is kept while asked for; false before one was kept.
    void KeepWindowFrames(bool bKeep);
    bool ReadWindowFrame(std::vector<std::uint32_t>& pixels, int& width, int& height) const;
    // Where a point of the back buffer lies in the window (for tests that
    // inject clicks by window position).
    void BackBufferToWindow(int x, int y, int& wx, int& wy) const;

    // Off, every frame is drawn the plain way, from scratch: the ground
    // painted whole, each body's box blended whole, each line of text
    // blended over its whole cells. The picture must be the very one the
    // shortcuts give (tests compare the two). On by default.
    void UseShortcuts(bool on);

    struct Counters {
        long frames = 0;            // finished frames (the still ones too)
        long textsRendered = 0;     // lines that went through the font (cache misses)
        long textsCached = 0;       // lines drawn from the cache
        long linesCut = 0;          // lines cut to the screen before the font
        long backdropsDrawn = 0;    // backdrops drawn shape by shape (cache misses)
        long backdropsReused = 0;   // backdrops shown again from the cache
        long backdropsScrolled = 0; // backdrops moved with the view, their new strips drawn
        long namesShown = 0;        // texts shown that were an effect's, action's or object's name
        long stillFrames = 0;       // frames that made the shown frame's calls: not drawn again
    };
    Counters GetCounters() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace plat::backend
