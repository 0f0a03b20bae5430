/*
 * Checks a countdown timer that works on clock ticks and a heap that counts its live blocks. The
 * timer tests set and advance the tick through ManualClock, so they never sleep and can start
 * right before the 32-bit tick wraps. The heap tests read the live count and the peak while the
 * heap exists, then let it go out of scope, because its summary is written to the trace output on
 * destruction.
 */
#include "foundation/BaseFunc.h"
#include "foundation/CountdownTimer.h"
#include "foundation/MyHeap.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

using testsupport::DebugLogLines;
using testsupport::ManualClock;

TEST(CountdownTimer, ExpiresRestartsAndStops) {
    ManualClock clock(50000);
    CCountdownTimer timer;
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_FALSE(timer.IsExpired());

    timer.Start(1000);
    EXPECT_TRUE(timer.IsRunning());
    // 999 of 1000 ticks are not enough and 1000 are: the timer expires once the elapsed time
    // reaches the interval.
    clock.Advance(999);
    EXPECT_FALSE(timer.IsExpired());
    clock.Advance(1);
    EXPECT_TRUE(timer.IsExpired());

    EXPECT_TRUE(timer.RestartIfExpired());
    // The restart took the current tick as its new start, so the full 1000 must pass again.
    EXPECT_FALSE(timer.RestartIfExpired());
    clock.Advance(999);
    EXPECT_FALSE(timer.RestartIfExpired());
    clock.Advance(1);
    EXPECT_TRUE(timer.StopIfExpired());
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_FALSE(timer.StopIfExpired());
    EXPECT_FALSE(timer.IsExpired());

    timer.SetInterval(10); // sets the interval only
    EXPECT_FALSE(timer.IsRunning());
}

// Tick 0 doubles as the mark for a timer that is not running, so one started at that tick counts
// as stopped even after 500 ticks of a 100-tick interval.
TEST(CountdownTimer, StartTickZeroCountsAsStopped) {
    ManualClock clock(0);
    CCountdownTimer timer;
    timer.Start(100);
    clock.Advance(500);
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_FALSE(timer.IsExpired());
}

namespace {

struct WrapCase {
    std::uint32_t start;
    int interval;
};

// googletest finds this function by its name and prints the values instead of raw bytes when a
// case fails.
void PrintTo(const WrapCase& c, std::ostream* os) {
    *os << "start " << c.start << " interval " << c.interval;
}

class CountdownTimerWrap : public testing::TestWithParam<WrapCase> {};

TEST_P(CountdownTimerWrap, ExpiresAfterTheIntervalAcrossTheTickWrap) {
    const WrapCase& c = GetParam();
    ManualClock clock(c.start);
    CCountdownTimer timer;
    timer.Start(c.interval);
    if (c.interval > 0) {
        clock.Advance(static_cast<unsigned>(c.interval - 1));
        EXPECT_FALSE(timer.IsExpired()) << "start " << c.start;
        clock.Advance(1);
    }
    EXPECT_TRUE(timer.IsExpired()) << "start " << c.start;
}

// The first case starts 256 ticks before the wrap and ends at 744; the third starts exactly 1000
// before it. Comparing the tick with a stored end would fail here, while the unsigned difference
// of now and start stays right.
INSTANTIATE_TEST_SUITE_P(Cases, CountdownTimerWrap,
                         testing::Values(WrapCase{0xFFFFFF00u, 1000},  // end tick wraps
                                         WrapCase{0xFFFFFFFFu, 1},     // wraps to 0
                                         WrapCase{0xFFFFFC18u, 1000},  // ends exactly at 0
                                         WrapCase{0x7FFFFFFFu, 60000}, // signed midpoint
                                         WrapCase{12345u, 0},          // no interval
                                         WrapCase{12345u, -5}));       // negative: at once

TEST(CountdownTimer, OperationsGoThroughTheVirtualSlots) {
    // a timer that never expires makes the derived operations refuse too
    struct NeverTimer : CCountdownTimer {
        bool IsExpired() override { return false; }
    };
    ManualClock clock(1000);
    NeverTimer timer;
    timer.Start(10);
    // Ten times the interval has passed, so the refusals can come only from the overridden
    // IsExpired.
    clock.Advance(100);
    EXPECT_FALSE(timer.RestartIfExpired());
    EXPECT_FALSE(timer.StopIfExpired());
    EXPECT_TRUE(timer.IsRunning());
}

TEST(MyHeap, CountsLiveBlocksAndReportsTheLargestCountAtDestruction) {
    testsupport::TraceCapture trace;
    {
        CMyHeap heap("CFighter");
        void* a = heap.Alloc(64);
        void* b = heap.Alloc(64);
        void* c = heap.Alloc(64);
        ASSERT_TRUE(a && b && c);
        for (int i = 0; i < 64; ++i)
            ASSERT_EQ(static_cast<unsigned char*>(b)[i], 0) << "zero-filled";
        heap.Free(b);
        EXPECT_EQ(heap.GetAllocCount(), 2);
        EXPECT_EQ(heap.GetMaxAlloc(), 3);
        // The fourth allocation brings the live count back to 3 after a free, so the peak stays 3:
        // it measures blocks alive at once, not allocations made.
        void* d = heap.Alloc(8);
        EXPECT_EQ(heap.GetAllocCount(), 3);
        EXPECT_EQ(heap.GetMaxAlloc(), 3);
        (void)d;
        EXPECT_EQ(trace.Text(), "");
        // a, c and d are released with the heap
    }
    EXPECT_EQ(trace.Text(), "heap of class CFighter destroied, with max alloc(3).\n");
}

TEST(MyHeap, RefusesBadBlocksWithoutCounting) {
    testsupport::TempCwd cwd;
    testsupport::TraceCapture trace;
    CMyHeap heap("CTest");
    EXPECT_EQ(heap.Alloc(0), nullptr);
    EXPECT_EQ(heap.GetAllocCount(), 0);

    heap.Free(nullptr);
    auto lines = DebugLogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind(BRISEL_LOG_STAR "IF_NOT(p)" BRISEL_LOG_STAR " in ", 0), 0u);
    EXPECT_NE(lines[0].find("MyHeap"), std::string::npos);

    void* p = heap.Alloc(16);
    heap.Free(p);
    heap.Free(p); // a second free is refused, not counted twice
    int local = 0;
    heap.Free(&local); // not a block of this heap
    EXPECT_EQ(heap.GetAllocCount(), 0);
    EXPECT_EQ(heap.GetMaxAlloc(), 1);
}

class CHeapRole {
    // The macro supplies GetClassHeap and the class's own new and delete, and it leaves public
    // access behind, as the constructor after it is used from outside.
    MYHEAP_DECLARATION()
    CHeapRole() = default;
    virtual ~CHeapRole() = default;
    int m_nLife = 0;
};

MYHEAP_IMPLEMENTATION(CHeapRole)

TEST(MyHeap, ClassOperatorsRouteThroughTheClassHeap) {
    CMyHeap& heap = CHeapRole::GetClassHeap();
    // The class heap is shared by the whole class and not made by this test, so the counts are
    // compared with this starting value rather than with 0.
    int before = heap.GetAllocCount();
    std::vector<CHeapRole*> roles;
    for (int i = 0; i < 3; ++i)
        roles.push_back(new CHeapRole);
    EXPECT_EQ(heap.GetAllocCount(), before + 3);
    EXPECT_GE(heap.GetMaxAlloc(), before + 3);
    delete roles.back();
    roles.pop_back();
    EXPECT_EQ(heap.GetAllocCount(), before + 2);
    for (CHeapRole* r : roles)
        delete r;
    EXPECT_EQ(heap.GetAllocCount(), before);
}

TEST(MyHeap, CountersHoldUnderConcurrentUse) {
    testsupport::TraceCapture trace;
    {
        CMyHeap heap("CWorker");
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&heap] {
                std::vector<void*> blocks;
                for (int round = 0; round < 200; ++round) {
                    for (int i = 0; i < 10; ++i)
                        blocks.push_back(heap.Alloc(24));
                    for (void* p : blocks)
                        heap.Free(p);
                    blocks.clear();
                }
            });
        }
        for (auto& th : threads)
            th.join();
        EXPECT_EQ(heap.GetAllocCount(), 0);
        // One thread alone holds 10 blocks at the end of its first inner loop; four at their
        // fullest together hold 40. The peak lies between these, depending on scheduling, so the
        // message below is checked only up to the number.
        EXPECT_GE(heap.GetMaxAlloc(), 10);
        EXPECT_LE(heap.GetMaxAlloc(), 40);
    }
    EXPECT_EQ(trace.Text().rfind("heap of class CWorker destroied, with max alloc(", 0), 0u);
}

} // namespace
