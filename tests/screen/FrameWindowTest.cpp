// The window as the frame on a virtual display: the band above the game
// screen that the title bar stands in (drawn there, its mouse given as
// negative y), and the game's cursor drawn over the window at the mouse.
#include "ScreenFixture.h"
#include "gfx/CMyBitmap.h"
#include "support/TestSupport.h"
#include "window/Cursor.h"
#include "window/Window.h"

#include <SDL.h>

#include <vector>

namespace {

using screentest::WindowScreenTest;

class FrameWindow : public WindowScreenTest {
protected:
    void SetUp() override {
        StartWindow(
            [this](HWND, UINT msg, WPARAM, LPARAM l) -> LRESULT {
                if (msg == WM_MOUSEMOVE)
                    m_moves.push_back(l);
                return 0;
            },
            320, 200);
        if (IsSkipped() || HasFatalFailure())
            return;
        plat::window::SetScreenBand(20);
    }
    // A frame: the band red, the game screen blue.
    static void DrawFrame() {
        CMyBitmap::Begin3D();
        CMyBitmap::ClearBuffer(1, 1, 0xFF000000);
        CMyBitmap::ShowBlock(0, 0, 320, 200, 0xFF102060);
        CMyBitmap::ShowBlock(0, -20, 320, 0, 0xFFC02020);
        CMyBitmap::End3D();
        CMyBitmap::Flip(nullptr, nullptr, nullptr);
    }
    std::vector<LPARAM> m_moves;
};

TEST_F(FrameWindow, TheBandAboveTheGameScreenIsDrawnAndItsMouseIsNegative) {
    DrawFrame();
    std::vector<std::uint32_t> band;
    int w = 0, h = 0;
    ASSERT_TRUE(m_screen.ReadBand(band, w, h));
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 20);
    EXPECT_EQ(band[5 * 320 + 5] & 0xFFFFFF, 0xC02020u);
    // The game screen keeps its size and its own top-left corner.
    const Shot shot = TakeShot();
    EXPECT_EQ(shot.w, 320);
    EXPECT_EQ(shot.h, 200);
    EXPECT_EQ(shot(5, 0), 0x102060u);
    EXPECT_EQ(shot(5, 199), 0x102060u);

    // The mouse over the band: above the game screen's top.
    int wx = 0, wy = 0;
    m_screen.BackBufferToWindow(10, -15, wx, wy);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = wx;
    move.motion.y = wy;
    ASSERT_EQ(SDL_PushEvent(&move), 1);
    m_screen.BackBufferToWindow(10, 30, wx, wy);
    move.motion.x = wx;
    move.motion.y = wy;
    ASSERT_EQ(SDL_PushEvent(&move), 1);
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        plat::window::PumpMessages();
        return m_moves.size() >= 2;
    }));
    EXPECT_EQ(GET_X_LPARAM(m_moves[0]), 10);
    EXPECT_EQ(GET_Y_LPARAM(m_moves[0]), -15);
    EXPECT_EQ(GET_Y_LPARAM(m_moves[1]), 30);
}

TEST_F(FrameWindow, TheGamesCursorIsDrawnAtTheMouseWithItsName) {
    SDL_Window* pWindow = SDL_GetWindowFromID(1);
    ASSERT_NE(pWindow, nullptr);
    m_screen.KeepWindowFrames(true);
    ::SetCursor(LoadCursorFromFileA("Data2/Cursor/Attack.ani"));
    SDL_WarpMouseInWindow(pWindow, 60, 80);
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        plat::window::PumpMessages();
        return SDL_GetMouseFocus() == pWindow;
    }));
    int mx = 0, my = 0;
    SDL_GetMouseState(&mx, &my);
    DrawFrame();
    std::vector<std::uint32_t> frame;
    int w = 0, h = 0;
    ASSERT_TRUE(m_screen.ReadWindowFrame(frame, w, h));
    auto at = [&](int x, int y) { return frame[static_cast<std::size_t>(y) * w + x] & 0xFFFFFF; };
    // The arrow: its outline at the hot spot, its body inside.
    EXPECT_EQ(at(mx, my), 0x000000u);
    EXPECT_EQ(at(mx + 1, my + 3), 0xFFFFFFu);
    // Its name on a dark box right of the arrow: something other than the
    // game screen's blue is drawn there.
    bool named = false;
    for (int y = my + 8; y < my + 20 && !named; ++y)
        for (int x = mx + 13; x < mx + 40 && !named; ++x)
            named = at(x, y) != 0x102060u;
    EXPECT_TRUE(named);

    // No cursor (the game draws its own): nothing over the frame.
    ::SetCursor(nullptr);
    DrawFrame();
    ASSERT_TRUE(m_screen.ReadWindowFrame(frame, w, h));
    EXPECT_EQ(at(mx + 1, my + 3), 0x102060u);
}

// The window shows the back buffer's pixels as they were drawn (see-through
// blocks and texts included), and black only where a shaking view leaves
// the window uncovered, whatever the frame before showed there.
TEST_F(FrameWindow, TheWindowShowsTheDrawnPixelsAndBlackWhereAShakeUncoversIt) {
    m_screen.KeepWindowFrames(true);
    ::SetCursor(nullptr);
    auto draw = [] {
        CMyBitmap::Begin3D();
        CMyBitmap::ClearBuffer(1, 1, 0xFF000000);
        CMyBitmap::ShowBlock(0, 0, 320, 200, 0xFF102060);
        CMyBitmap::ShowBlock(0, -20, 320, 0, 0xFFC02020);
        CMyBitmap::ShowBlock(30, 30, 90, 90, 0x80FFFFFF);
        CMyBitmap::ShowBlock(60, 60, 150, 120, 0x40FF8000);
        CMyBitmap::ShowString(20, 140, 0xFFFF00, "shown as drawn");
        CMyBitmap::End3D();
        CMyBitmap::Flip(nullptr, nullptr, nullptr);
    };
    draw();
    std::vector<std::uint32_t> frame, band;
    int w = 0, h = 0, bw = 0, bh = 0;
    ASSERT_TRUE(m_screen.ReadWindowFrame(frame, w, h));
    ASSERT_TRUE(m_screen.ReadBand(band, bw, bh));
    const Shot shot = TakeShot();
    ASSERT_EQ(w, shot.w);
    ASSERT_EQ(h, bh + shot.h);
    auto at = [&](int x, int y) { return frame[static_cast<std::size_t>(y) * w + x] & 0xFFFFFF; };
    int differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            differing += at(x, y) != (y < bh ? band[static_cast<std::size_t>(y) * bw + x] & 0xFFFFFF
                                             : shot(x, y - bh));
    EXPECT_EQ(differing, 0);
    EXPECT_NE(shot(40, 40), 0x102060u); // the see-through block shows

    // Shaken right and down: the strips it uncovers are black, the rest
    // is the frame moved.
    m_screen.SetFrameOffset(6, 4);
    draw();
    ASSERT_TRUE(m_screen.ReadWindowFrame(frame, w, h));
    EXPECT_EQ(at(2, 100), 0u);
    EXPECT_EQ(at(100, 1), 0u);
    EXPECT_EQ(at(40 + 6, bh + 40 + 4), shot(40, 40));
    EXPECT_EQ(at(300, bh + 190), 0x102060u);
    m_screen.SetFrameOffset(0, 0);
    draw();
    ASSERT_TRUE(m_screen.ReadWindowFrame(frame, w, h));
    EXPECT_EQ(at(2, bh + 100), 0x102060u);
}

} // namespace
