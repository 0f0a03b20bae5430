#include "battle/BattleClockWarp.h"
#include "roledata/RoleData.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>

namespace {

class ClockWarpTest : public ::testing::Test {
protected:
    void SetUp() override { RoleDataExQuery()->Clear(); }
    void TearDown() override {
        RoleDataExQuery()->Clear();
        DestroyMotionClock();
    }
    // The intervals {start, end, duration} of the fighter's look and action.
    void SetIntervals(int nTableKey, const CBattleClockWarp& warp, const ClockWarpFighter& f,
                      std::initializer_list<std::array<int, 3>> intervals) {
        using namespace ClockWarpLayout;
        CRoleRecord r;
        r.PutU32(COUNT, static_cast<std::uint32_t>(intervals.size()));
        std::size_t off = INTERVALS;
        for (const auto& iv : intervals) {
            for (int v : iv) {
                r.PutU32(off, static_cast<std::uint32_t>(v));
                off += 4;
            }
        }
        RoleDataExQuery()->SetRecord(TABLE_BASE + nTableKey,
                                     static_cast<std::uint64_t>(warp.GetIntervalKey(f)), r);
    }
    testsupport::ManualClock clock{5000};
};

TEST_F(ClockWarpTest, OneIntervalSlowsTheClockThenItRunsBehind) {
    CBattleClockWarp warp;
    warp.SetAction(320);
    ClockWarpFighter f;
    f.nAction = 320;
    f.dwActionStart = 1000;
    f.nMount = 2;
    f.nLook = 0x10000 + 15; // only 16 bits of the look count
    f.nViewValue = 7;
    EXPECT_EQ(warp.GetIntervalKey(f), ((2LL * 1000 + 15) * 1000 + 7) * 1000 + 320);
    SetIntervals(1, warp, f, {{100, 300, 400}});
    struct Step {
        DWORD now, clock;
    };
    for (const Step s : {Step{1050, 1050}, Step{1300, 1200}, Step{1600, 1400}}) {
        EXPECT_FALSE(warp.Update(s.now, &f));
        EXPECT_EQ(warp.GetClock(), s.clock) << s.now;
    }
    EXPECT_EQ(warp.dwStart, 1000u);
    // The action ends: the clock keeps its lag as an offset on the tick.
    f.nAction = 0;
    EXPECT_TRUE(warp.Update(1700, &f));
    EXPECT_EQ(warp.nOffset, -300);
    EXPECT_EQ(warp.idFighter, 0u);
}

TEST_F(ClockWarpTest, ZeroAndBadDurationsNeverDivide) {
    CBattleClockWarp warp;
    warp.SetAction(330);
    warp.SetTableKey(2);
    ClockWarpFighter f;
    f.nAction = 330;
    f.dwActionStart = 1000;
    SetIntervals(2, warp, f, {{100, 300, 0}, {500, 500, -50}});
    for (DWORD now : {1000u, 1100u, 1101u, 1499u, 1500u, 1550u, 1700u}) {
        EXPECT_FALSE(warp.Update(now, &f));
        (void)warp.GetClock();
    }
    // Both intervals passed: s = (300 - 100 - 0) + (500 - 500 + 50).
    EXPECT_EQ(warp.GetClock(), 1700u + 250u);
}

// The server names the table key (command 115): a key beyond the warps'
// tables reads no other table's records as intervals.
TEST_F(ClockWarpTest, ATableKeyBeyondTheWarpsTablesWarpsNothing) {
    using namespace ClockWarpLayout;
    for (int nKey : {TABLE_KEY_LAST + 1, TABLE_KEY_LAST + 10, -1}) {
        CBattleClockWarp warp;
        warp.SetAction(320);
        warp.SetTableKey(nKey);
        ClockWarpFighter f;
        f.nAction = 320;
        f.dwActionStart = 1000;
        SetIntervals(nKey, warp, f, {{100, 300, 400}});
        EXPECT_FALSE(warp.Update(1300, &f));
        EXPECT_EQ(warp.GetClock(), 1300u) << nKey;
        RoleDataExQuery()->Clear();
    }
}

TEST_F(ClockWarpTest, WaitsForTheActionAndEndsWhenTheFighterLeaves) {
    CBattleClockWarp warp;
    warp.SetAction(310);
    ClockWarpFighter f;
    f.nAction = 1;
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(warp.Update(6000, &f));
    EXPECT_EQ(warp.GetClock(), 5000u); // the tick, no warp yet
    EXPECT_TRUE(warp.Update(6000, nullptr));
}

TEST_F(ClockWarpTest, OneWarpAtATime) {
    CBattleClockWarp* first = CreateMotionClock();
    ASSERT_NE(first, nullptr);
    first->SetAction(320);
    EXPECT_EQ(CreateMotionClock(), nullptr);
    EXPECT_EQ(GetMotionClock(), first);
    EXPECT_EQ(first->nAction, 320);
    first->dwClock = 4321;
    EXPECT_EQ(GetMotionTime(), 4321u);
    DestroyMotionClock();
    EXPECT_EQ(GetMotionClock(), nullptr);
    EXPECT_EQ(GetMotionTime(), 5000u);
}

} // namespace
