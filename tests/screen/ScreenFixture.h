#pragma once
// A screen for one test: a virtual X display and the screen backend on it,
// installed for the test. Skipped, with the reason, where no Xvfb exists.
#include "XvfbDisplay.h"
#include "backend/sdl/SdlBackend.h"
#include "gfx/CMyBitmap.h"
#include "shell/GameHooks.h"
#include "window/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace screentest {

// Starts the virtual display; the test is skipped, with the reason, where no
// Xvfb exists (the caller checks IsSkipped()).
inline void StartDisplayOrSkip(XvfbDisplay& display) {
    if (XvfbDisplay::FindServer().empty())
        GTEST_SKIP() << "no Xvfb program: install the xvfb package (scripts/install-deps.sh) "
                        "to run the screen tests";
    std::string why;
    ASSERT_TRUE(display.Start(why)) << why;
}

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartDisplayOrSkip(m_display);
        if (IsSkipped() || HasFatalFailure())
            return;
        std::string why;
        ASSERT_TRUE(m_screen.Start(why)) << why;
        m_installed.emplace(m_screen);
    }
    void TearDown() override { m_installed.reset(); }
    // The screen's start, then the game's hooks installed (the test removes
    // them); false where the test is skipped or the start failed.
    bool StartWithGameHooks() {
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return false;
        InstallGameHooks();
        return true;
    }

    // The back buffer as it stands, read once for many pixels.
    struct Shot {
        std::vector<std::uint32_t> pixels;
        int w = 0;
        int h = 0;
        // The pixel (0xRRGGBB); white-and-more outside the buffer.
        std::uint32_t operator()(int x, int y) const {
            if (x < 0 || y < 0 || x >= w || y >= h)
                return 0xFFFFFFFF;
            return pixels[static_cast<std::size_t>(y) * w + x] & 0xFFFFFF;
        }
    };
    Shot TakeShot() {
        Shot s;
        if (!m_screen.ReadBackBuffer(s.pixels, s.w, s.h))
            s = Shot{};
        return s;
    }

    // The back buffer's pixel (0xRRGGBB).
    std::uint32_t Pixel(int x, int y) {
        std::vector<std::uint32_t> pixels;
        int w = 0, h = 0;
        if (!m_screen.ReadBackBuffer(pixels, w, h) || x < 0 || y < 0 || x >= w || y >= h)
            return 0xFFFFFFFF;
        return pixels[static_cast<std::size_t>(y) * w + x] & 0xFFFFFF;
    }

    // An event for the window, as the system would queue it.
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // A key's event, pressed or let go.
    static SDL_Event KeyEvent(SDL_Scancode scancode, SDL_Keycode key, bool bDown) {
        SDL_Event e{};
        e.type = bDown ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = bDown ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = scancode;
        e.key.keysym.sym = key;
        return e;
    }
    // A key pressed and let go at once.
    void Tap(SDL_Keycode key) {
        const SDL_Scancode scancode = SDL_GetScancodeFromKey(key);
        Push(KeyEvent(scancode, key, true));
        Push(KeyEvent(scancode, key, false));
    }
    // A left click at a point of the back buffer.
    void ClickAt(int x, int y) {
        int wx = 0, wy = 0;
        m_screen.BackBufferToWindow(x, y, wx, wy);
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.clicks = 1;
        e.button.x = wx;
        e.button.y = wy;
        Push(e);
        e.type = SDL_MOUSEBUTTONUP;
        e.button.state = SDL_RELEASED;
        Push(e);
    }

    // Destroyed in reverse: the backend leaves before the screen, the
    // screen before its display.
    XvfbDisplay m_display;
    plat::backend::SdlBackend m_screen;
    std::optional<plat::backend::ScopedBackend> m_installed;
};

// A screen with one game window, whose messages go to the test's procedure,
// drawn on at a size of its own with the game's fonts. The window goes
// before the screen.
class WindowScreenTest : public ScreenTest {
protected:
    // The screen's start, then the window and its drawing; a fatal failure
    // or a skip where either fails.
    void StartWindow(WndProcFn proc, int w, int h) {
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_wnd = plat::window::CreateWnd(std::move(proc));
        ASSERT_EQ(CMyBitmap::Init3DEx(m_wnd, w, h, 1, 1), 1);
        ASSERT_EQ(CMyBitmap::GameFontCreate(), 1);
    }
    // The window goes before the screen's reset; a fixture that resets more
    // of the screen itself calls this first.
    void DestroyTestWindow() {
        if (m_wnd)
            DestroyWindow(m_wnd);
        m_wnd = nullptr;
    }
    void TearDown() override {
        DestroyTestWindow();
        ScreenTest::TearDown();
    }
    HWND m_wnd = nullptr;
};

} // namespace screentest
