/*
 * Exercises the window layer's message queue: posted messages and due timers wait until
 * PumpMessages hands them to the callback given to CreateWnd and returns how many it delivered.
 * The fixture's callback records each delivery in one list, so the tests can check pump counts
 * against order and contents. Messages are delivered on the thread that created the window, and
 * timers follow a clock the test moves by hand.
 */
#include "window/Window.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using testsupport::ManualClock;

namespace {

struct Seen {
    HWND hWnd;
    UINT msg;
    WPARAM w;
    LPARAM l;
};

class WindowQueue : public ::testing::Test {
protected:
    HWND Create() {
        HWND h = plat::window::CreateWnd([this](HWND hWnd, UINT msg, WPARAM w, LPARAM l) {
            seen.push_back(Seen{hWnd, msg, w, l});
            if (msg == WM_USER + 1) // a handler that posts while being pumped
                PostMessageA(hWnd, WM_USER + 2, 0, 0);
            return LRESULT{0};
        });
        windows.push_back(h);
        return h;
    }
    // Runs before the fixture's members are destroyed, so no window outlives the list its callback
    // reaches through this. A window the test has already destroyed is harmless here:
    // DestroyWindow returns 0 for it.
    void TearDown() override {
        for (HWND h : windows)
            DestroyWindow(h);
    }
    std::vector<HWND> windows;
    std::vector<Seen> seen;
};

TEST_F(WindowQueue, PumpHandlesWhatWasQueuedBeforeIt) {
    // Two windows show that delivery follows posting order across windows (a, b, a) and is not
    // grouped by window.
    HWND a = Create(), b = Create();
    EXPECT_NE(a, b);
    EXPECT_TRUE(IsWindow(a));
    PostMessageA(a, WM_COMMAND, MAKEWPARAM(1959, 0), 0);
    PostMessageA(b, WM_USER + 1, 0, 0);
    PostMessageA(a, WM_SHOWWINDOW, 1, 0);
    EXPECT_EQ(plat::window::PumpMessages(), 3);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].hWnd, a);
    EXPECT_EQ(LOWORD(seen[0].w), 1959);
    EXPECT_EQ(seen[1].hWnd, b);
    EXPECT_EQ(seen[2].msg, WM_SHOWWINDOW);
    // The message posted by a handler waits for the next pump.
    EXPECT_EQ(plat::window::PumpMessages(), 1);
    EXPECT_EQ(seen.back().msg, WM_USER + 2);
    EXPECT_EQ(plat::window::PumpMessages(), 0);
}

TEST_F(WindowQueue, DestroyedWindowsTakeNoMessages) {
    HWND a = Create();
    PostMessageA(a, WM_USER, 1, 2);
    EXPECT_EQ(DestroyWindow(a), 1);
    EXPECT_EQ(DestroyWindow(a), 0);
    EXPECT_FALSE(IsWindow(a));
    EXPECT_EQ(PostMessageA(a, WM_USER, 1, 2), 0);
    EXPECT_EQ(SendMessageA(a, WM_USER, 1, 2), 0);
    EXPECT_EQ(PostMessageA(nullptr, WM_USER, 1, 2), 0);
    EXPECT_EQ(plat::window::PumpMessages(), 0); // the queued message went with it
    EXPECT_TRUE(seen.empty());
}

TEST_F(WindowQueue, FullQueueRefusesPosts) {
    HWND a = Create();
    for (std::size_t i = 0; i < plat::window::kMaxQueuedMessages; ++i)
        ASSERT_NE(PostMessageA(a, WM_USER, i, 0), 0);
    // The refused post adds nothing, so the pump delivers exactly the limit, and draining the
    // queue makes room again.
    EXPECT_EQ(PostMessageA(a, WM_USER, 0, 0), 0);
    EXPECT_EQ(plat::window::PumpMessages(), static_cast<int>(plat::window::kMaxQueuedMessages));
    EXPECT_NE(PostMessageA(a, WM_USER, 0, 0), 0);
}

TEST_F(WindowQueue, MessagesGoToTheOwnerThread) {
    HWND a = Create();
    std::thread other([&] {
        PostMessageA(a, WM_USER, 5, 0);
        EXPECT_EQ(plat::window::PumpMessages(), 0); // not this thread's window
    });
    // Joining first guarantees the post is queued before the owner pumps; otherwise the count
    // could be 0.
    other.join();
    EXPECT_EQ(plat::window::PumpMessages(), 1);
}

TEST_F(WindowQueue, TimersFireOnTheProgramClock) {
    ManualClock clock(1000);
    HWND a = Create();
    EXPECT_EQ(SetTimer(a, 7, 500), 7u);
    EXPECT_EQ(SetTimer(a, 0, 500), 0u);
    EXPECT_EQ(SetTimer(nullptr, 3, 500), 0u);
    // Set at 1000 with a period of 500, the timer is silent at 1499 and fires at 1500.
    clock.Advance(499);
    EXPECT_EQ(plat::window::PumpMessages(), 0);
    clock.Advance(1);
    EXPECT_EQ(plat::window::PumpMessages(), 1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].msg, WM_TIMER);
    EXPECT_EQ(seen[0].w, 7u);
    clock.Advance(5000); // a late pump fires once
    EXPECT_EQ(plat::window::PumpMessages(), 1);
    EXPECT_EQ(KillTimer(a, 7), 1);
    EXPECT_EQ(KillTimer(a, 7), 0);
    clock.Advance(5000);
    EXPECT_EQ(plat::window::PumpMessages(), 0);
}

} // namespace
