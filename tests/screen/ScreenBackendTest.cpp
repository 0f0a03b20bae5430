// The screen backend itself on a virtual display: the wait of the message
// loop, and drawing that must not trust what it is given.
#include "ScreenFixture.h"
#include "gfx/CMyBitmap.h"
#include "support/TestSupport.h"
#include "window/Window.h"

#include <string>
#include <thread>

namespace {

using screentest::ScreenTest;

class ScreenBackend : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_wnd = plat::window::CreateWnd([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
        ASSERT_EQ(CMyBitmap::Init3DEx(m_wnd, 320, 200, 1, 1), 1);
        ASSERT_EQ(CMyBitmap::GameFontCreate(), 1);
    }
    void TearDown() override {
        if (m_wnd)
            DestroyWindow(m_wnd);
        ScreenTest::TearDown();
    }
    HWND m_wnd = nullptr;
};

TEST_F(ScreenBackend, TheLoopSleepsOnTheScreenAndAPostFromAnotherThreadWakesIt) {
    plat::window::PumpMessages(); // what the window's opening queued
    EXPECT_FALSE(plat::window::WaitMessage(30));
    std::thread poster([this] { EXPECT_NE(PostMessageA(m_wnd, WM_USER, 1, 2), 0); });
    // The guard is far longer than any run: a lost wake-up would hang here.
    const bool woken = plat::window::WaitMessage(
        static_cast<unsigned>(std::chrono::milliseconds(testsupport::kWaitGuard).count()));
    poster.join();
    EXPECT_TRUE(woken);
}

TEST_F(ScreenBackend, LinesAreCutToTheScreenAndBadBytesStillDraw) {
    const std::string wide(1 << 20, 'W');
    const std::string bad = "\x81\x20\xFF\x80ok\xD6";
    CMyBitmap::Begin3D();
    CMyBitmap::ClearBuffer(1, 0, 0xFF000000);
    CMyBitmap::ShowString(-(1 << 22), 10, 0xFFFFFF, wide.c_str());
    CMyBitmap::ShowString(10, 40, 0xFFFFFF, bad.c_str());
    CMyBitmap::ShowString(400, 80, 0xFFFFFF, "right of the screen");
    CMyBitmap::ShowBlock(-(1 << 30), -(1 << 30), 1 << 30, 5, 0xFF102030);
    CMyBitmap::ShowLine(-(1 << 30), 199, 1 << 30, 199, 0xFF405060);
    CMyBitmap::End3D();
    CMyBitmap::Flip(nullptr, nullptr, nullptr);

    const auto counters = m_screen.GetCounters();
    EXPECT_EQ(counters.textsRendered, 2); // nothing of the third line shows
    EXPECT_GE(counters.linesCut, 1);
    EXPECT_EQ(Pixel(0, 0), 0x102030u);
    EXPECT_EQ(Pixel(319, 4), 0x102030u);
    EXPECT_EQ(Pixel(160, 199), 0x405060u);
    bool textShown = false;
    for (int y = 10; y < 24 && !textShown; ++y)
        for (int x = 0; x < 320 && !textShown; ++x)
            textShown = Pixel(x, y) != 0;
    EXPECT_TRUE(textShown);

    // The same lines again come from the cache.
    CMyBitmap::Begin3D();
    CMyBitmap::ShowString(-(1 << 22), 10, 0xFFFFFF, wide.c_str());
    CMyBitmap::ShowString(10, 40, 0xFFFFFF, bad.c_str());
    CMyBitmap::End3D();
    CMyBitmap::Flip(nullptr, nullptr, nullptr);
    EXPECT_EQ(m_screen.GetCounters().textsRendered, 2);
    EXPECT_EQ(m_screen.GetCounters().textsCached, 2);
}

} // namespace
