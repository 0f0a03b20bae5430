/*
 * Checks the calls that pass a command number and an argument to the main window, either queued
 * (Post) or handled before the call returns (Send). The calls find their target through
 * g_hMainDlgWnd and give 0 when it is null or stale. The fixture creates a window that records
 * each command, and the test thread plays the UI thread by pumping messages. Tests with a worker
 * must pump, or destroy the window, before joining it, since a waiting Send would never return
 * otherwise.
 */
#include "foundation/uicmd/UiCommand.h"
#include "support/TestSupport.h"
#include "window/Window.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

// The thread id is that of the thread running the window procedure, not of the sender.
struct Command {
    int cmd;
    int arg;
    std::thread::id thread;
};

// The main dialog as the bus sees it: a window whose procedure hands
// WM_MAINCMD to a dispatcher that records what arrived.
class MainDialog : public ::testing::Test {
protected:
    void SetUp() override {
        m_hWnd = plat::window::CreateWnd([this](HWND, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
            if (msg != WM_MAINCMD)
                return 0;
            // Needs no lock: the procedure runs on the thread that pumps, which is also the one
            // that reads the vector.
            received.push_back(
                Command{static_cast<int>(w), static_cast<int>(l), std::this_thread::get_id()});
            // Ten times the command number, so a sender can tell the procedure's own answer from a
            // default: 1116 gives 11160.
            return static_cast<int>(w) * 10;
        });
        // From here on the bus has a target; before this its calls return 0.
        g_hMainDlgWnd = m_hWnd;
    }
    void TearDown() override {
        // Cleared before the window goes, so the bus isn't left with a dead handle and the test
        // that expects no main window holds in whatever order the tests run.
        g_hMainDlgWnd = nullptr;
        DestroyWindow(m_hWnd);
        plat::window::PumpMessages(); // drop leftovers
    }
    // Pumps until `count` commands arrived (within the wait guard).
    void PumpUntil(std::size_t count) {
        // Waits in short slices of 20 so the count is checked again even if no message comes.
        testsupport::WaitUntil([&] {
            plat::window::WaitMessage(20);
            plat::window::PumpMessages();
            return received.size() >= count;
        });
    }

    HWND m_hWnd = nullptr;
    std::vector<Command> received;
};

TEST(UiCommandBus, ReturnsZeroBeforeTheMainWindowExists) {
    ASSERT_EQ(g_hMainDlgWnd.load(), nullptr);
    const unsigned nPostedBefore = UiCommandsPosted();
    EXPECT_EQ(PostCmdToMainWnd(1123, 1), 0);
    EXPECT_EQ(SendCmdToMainWnd(1123, 1), 0);
    EXPECT_EQ(PostMainDlgCmd(36, 452), 0);
    EXPECT_EQ(SendMainDlgCmd(36, 452), 0);
    int fromWorker = -1;
    // A worker's post without a window must return 0 at once; a call that waited would hang this
    // join.
    std::thread([&] { fromWorker = PostCmdToMainWnd(1123, 1); }).join();
    EXPECT_EQ(fromWorker, 0);
    EXPECT_EQ(plat::window::PumpMessages(), 0); // nothing was queued
    EXPECT_EQ(UiCommandsPosted(), nPostedBefore);
}

TEST_F(MainDialog, PostedCommandsArriveInOrderWhenPumped) {
    // The count of queued commands tells a caller that something waits.
    const unsigned nPostedBefore = UiCommandsPosted();
    EXPECT_NE(PostCmdToMainWnd(1027, 0), 0);
    EXPECT_NE(PostMainDlgCmd(11, 37), 0);
    // Arguments are 32-bit values: a negative number and a role id above
    // INT_MAX both come back as the same 32 bits.
    EXPECT_NE(PostCmdToMainWnd(1122, -5), 0);
    EXPECT_NE(PostCmdToMainWnd(1122, static_cast<int>(4000000002u)), 0);
    EXPECT_TRUE(received.empty()); // posting never calls the dispatcher
    EXPECT_EQ(UiCommandsPosted() - nPostedBefore, 4u);
    // One pump delivers the four queued commands and returns their number.
    EXPECT_EQ(plat::window::PumpMessages(), 4);
    ASSERT_EQ(received.size(), 4u);
    EXPECT_EQ(received[0].cmd, 1027);
    EXPECT_EQ(received[1].cmd, 11);
    EXPECT_EQ(received[1].arg, 37);
    EXPECT_EQ(received[2].arg, -5);
    EXPECT_EQ(static_cast<std::uint32_t>(received[3].arg), 4000000002u);
}

TEST_F(MainDialog, SendIsHandledBeforeItReturns) {
    EXPECT_EQ(SendCmdToMainWnd(1116, 0), 11160);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(SendMainDlgCmd(4045, 0), 40450);
    EXPECT_EQ(received.size(), 2u);
}

TEST_F(MainDialog, WorkerThreadCommandsArriveInOrderOnTheUiThread) {
    constexpr int kCount = 500;
    // Counted in the worker and checked after the join.
    std::atomic<int> refused{0};
    std::thread worker([&] {
        for (int i = 0; i < kCount; ++i)
            if (!PostCmdToMainWnd(1123, i))
                ++refused;
    });
    PumpUntil(kCount);
    worker.join();
    EXPECT_EQ(refused.load(), 0);
    ASSERT_EQ(received.size(), static_cast<std::size_t>(kCount));
    for (int i = 0; i < kCount; ++i) {
        EXPECT_EQ(received[i].arg, i);
        EXPECT_EQ(received[i].thread, std::this_thread::get_id());
    }
}

TEST_F(MainDialog, SendFromAWorkerWaitsForTheUiThread) {
    std::atomic<int> result{-1};
    std::thread worker([&] { result = SendCmdToMainWnd(1850, 7); });
    // Send blocks the worker until this thread pumps, so joining first would deadlock.
    PumpUntil(1);
    worker.join();
    EXPECT_EQ(result.load(), 18500);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].arg, 7);
    EXPECT_EQ(received[0].thread, std::this_thread::get_id());
}

TEST_F(MainDialog, ClosingTheWindowReleasesAWaitingSender) {
    std::atomic<int> result{-1};
    std::thread worker([&] { result = SendCmdToMainWnd(1850, 7); });
    // The send is queued.
    EXPECT_TRUE(plat::window::WaitMessage(
        std::chrono::duration_cast<std::chrono::milliseconds>(testsupport::kWaitGuard).count()));
    // Nothing has been pumped, so the command is still waiting. Destroying the window must wake
    // the sender with 0, or the join below would never end.
    DestroyWindow(m_hWnd);
    worker.join();
    EXPECT_EQ(result.load(), 0);
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(PostCmdToMainWnd(1, 0), 0); // a stale handle posts nothing
}

} // namespace
