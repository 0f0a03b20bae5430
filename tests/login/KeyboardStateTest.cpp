#include "keyboard/Keyboard.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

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
    kb::SetKeyDown(30, true);
    kb::SetKeyDown(255, true);
    kb::SetKeyDown(30, false);
    unsigned char state[300] = {};
    ASSERT_EQ(kb::GetState(state, sizeof state), 256u); // never past the table
    EXPECT_EQ(state[0], kb::KEY_HELD);
    EXPECT_EQ(state[30], 0);
    EXPECT_EQ(state[255], kb::KEY_HELD);
    unsigned char small[4] = {1, 1, 1, 1};
    EXPECT_EQ(kb::GetState(small, 2), 2u);
    EXPECT_EQ(small[2], 1); // nothing written past the size asked for
    kb::Reset();
    EXPECT_FALSE(kb::IsKeyDown(0));
    EXPECT_FALSE(kb::IsKeyDown(255));
    EXPECT_EQ(kb::GetState(nullptr, 10), 0u);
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
