#include "keyboard/Keyboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace kb = plat::keyboard;

namespace {

class KeyboardState : public ::testing::Test {
protected:
    void SetUp() override { kb::Reset(); }
    void TearDown() override { kb::Reset(); }
};

TEST_F(KeyboardState, KeysOutsideTheTableAreNeverDown) {
    for (int code : {-1, 256, 257, 1000}) {
        kb::SetKeyDown(code, true);
        EXPECT_FALSE(kb::IsKeyDown(code)) << code;
    }
    unsigned char state[kb::SCAN_CODE_COUNT];
    ASSERT_EQ(kb::GetState(state, sizeof state), sizeof state);
    for (unsigned char b : state)
        EXPECT_EQ(b, 0);
}

TEST_F(KeyboardState, PolledStateCarriesTheHeldBitAndResetReleasesAll) {
    kb::SetKeyDown(0, true);
    unsigned char state[300] = {};
    ASSERT_EQ(kb::GetState(state, sizeof state), 256u); // never past the table
    EXPECT_EQ(state[0], kb::KEY_HELD);
    EXPECT_EQ(state[30], 0);
    unsigned char small[4] = {1, 1, 1, 1};
    EXPECT_EQ(kb::GetState(small, 2), 2u);
    EXPECT_EQ(small[2], 1); // nothing written past the size asked for
    kb::SetKeyDown(255, true);
    kb::Reset();
    EXPECT_FALSE(kb::IsKeyDown(0));
    EXPECT_FALSE(kb::IsKeyDown(255));
    EXPECT_EQ(kb::GetState(state, sizeof state), 256u);
    EXPECT_EQ(state[0], 0); // nothing waits after a reset
    EXPECT_EQ(state[255], 0);
    EXPECT_EQ(kb::GetState(nullptr, 10), 0u);
}

// Keys come faster than the polls: each poll takes the changes only as far
// as it can show them, so every press is seen by one poll, in order, and a
// key pressed and let go between two polls is still seen held once.
TEST_F(KeyboardState, EveryPressIsSeenByOnePollInTheOrderItCame) {
    struct Change {
        int code;
        bool down;
    };
    struct Case {
        const char* what;
        std::vector<Change> changes;
        // The held keys each poll sees, in order.
        std::vector<std::vector<int>> polls;
    };
    constexpr int a = 30, b = 48, shift = 42;
    const Case cases[] = {
        {"a short press", {{a, true}, {a, false}}, {{a}, {}}},
        {"two keys typed between polls",
         {{a, true}, {a, false}, {b, true}, {b, false}},
         {{a}, {b}, {}}},
        {"one key twice", {{a, true}, {a, false}, {a, true}, {a, false}}, {{a}, {}, {a}, {}}},
        {"a shifted letter",
         {{shift, true}, {a, true}, {a, false}, {shift, false}},
         {{shift, a}, {}}},
        {"two keys held together", {{a, true}, {b, true}}, {{a}, {a, b}, {a, b}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kb::Reset();
        for (const Change& ch : c.changes)
            kb::SetKeyDown(ch.code, ch.down);
        for (const auto& expected : c.polls) {
            unsigned char state[kb::SCAN_CODE_COUNT] = {};
            kb::GetState(state, sizeof state);
            std::vector<int> held;
            for (int code = 0; code < kb::SCAN_CODE_COUNT; ++code)
                if (state[code] & kb::KEY_HELD)
                    held.push_back(code);
            std::vector<int> want = expected;
            std::sort(want.begin(), want.end());
            EXPECT_EQ(held, want);
        }
    }
    // The state now is the last change, whatever the polls took.
    kb::Reset();
    kb::SetKeyDown(a, true);
    kb::SetKeyDown(a, false);
    EXPECT_FALSE(kb::IsKeyDown(a));
    // A reader taken anew sees the keys as they are, nothing from before.
    kb::SetKeyDown(b, true);
    kb::DropPending();
    unsigned char state[kb::SCAN_CODE_COUNT] = {};
    kb::GetState(state, sizeof state);
    EXPECT_EQ(state[a], 0);
    EXPECT_EQ(state[b], kb::KEY_HELD);
}

// A backend thread feeds keys while the UI thread polls: every poll sees
// each key either held or not, and the last write stands afterwards.
TEST_F(KeyboardState, AFeedingThreadAndAPollingThreadShareTheState) {
    std::atomic<bool> stop{false};
    std::thread feeder([&] {
        for (int round = 0; round < 2000; ++round)
            for (int code = 0; code < kb::SCAN_CODE_COUNT; code += 17)
                kb::SetKeyDown(code, round % 2 == 0);
        stop = true;
    });
    unsigned char state[kb::SCAN_CODE_COUNT];
    while (!stop) {
        kb::GetState(state, sizeof state);
        for (unsigned char b : state)
            ASSERT_TRUE(b == 0 || b == kb::KEY_HELD);
    }
    feeder.join();
    for (int code = 0; code < kb::SCAN_CODE_COUNT; code += 17)
        EXPECT_FALSE(kb::IsKeyDown(code)); // round 1999 released them
}

} // namespace
