// The point reset's request records and the figures its windows show.
#include "feature/PointReset.h"
#include "network/msg/MsgPointReset.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Reads two bytes at a byte offset of the built record. The copy avoids an unaligned read, but
// nothing checks the offset, so it must leave two bytes before the record's end.
std::uint16_t PointResetField(const CMsgPointReset& msg, int nOffset) {
    std::uint16_t v = 0;
    std::memcpy(&v, msg.GetBuf() + nOffset, sizeof v);
    return v;
}

TEST(PointReset, TheRequestCarriesTheSevenValuesAtTheirOffsets) {
    const std::uint16_t points[POINTRESET_POINTS] = {1, 2, 3, 4, 5, 6, 7};
    CMsgPointReset msg;
    ASSERT_TRUE(msg.Create(1000001, POINTRESET_HERO_ALLOC, 0, points));
    EXPECT_EQ(msg.GetSize(), 32);
    EXPECT_EQ(PointResetField(msg, 2), 1127);
    EXPECT_EQ(PointResetField(msg, 8), POINTRESET_HERO_ALLOC);
    // The values do not lie in order: the seventh sits at 14, between the first at 12 and the
    // second at 16. Since the points are 1 to 7, all different, a swapped pair would show.
    const int offsets[POINTRESET_POINTS] = {12, 16, 18, 20, 22, 24, 14};
    for (int i = 0; i < POINTRESET_POINTS; ++i)
        EXPECT_EQ(PointResetField(msg, offsets[i]), points[i]) << "value " << i + 1;
    // The mode request carries its flag; no role or an unknown action
    // makes no record.
    ASSERT_TRUE(msg.Create(601, POINTRESET_PHANTLING_MODE, 1, nullptr));
    EXPECT_EQ(PointResetField(msg, 10), 1);
    EXPECT_EQ(PointResetField(msg, 12), 0);
    EXPECT_FALSE(msg.Create(0, POINTRESET_HERO_INFO, 0, nullptr));
    EXPECT_FALSE(msg.Create(601, 9, 0, nullptr));
}

TEST(PointReset, CostsGrowWithTheCountUpToTen) {
    // Each count adds 14 for a Phantling and 28 for the hero: 3 gives 42 and 84, while 12 costs
    // the same as 10, 140 and 280.
    for (auto [count, phantling, hero] :
         {std::tuple{0u, 0, 0}, {3u, 42, 84}, {9u, 126, 252}, {10u, 140, 280}, {12u, 140, 280}}) {
        EXPECT_EQ(CPointReset::PhantlingCost(count), phantling) << count;
        EXPECT_EQ(CPointReset::HeroCost(count), hero) << count;
    }
}

TEST(PointReset, ANegativeValueMeansNotAskedYet) {
    CPointReset reset;
    EXPECT_EQ(reset.GetHeroValue(), -1);
    const int points[POINTRESET_POINTS] = {30, 31, 32, 33, 34, 35, 36};
    SPointResetInfo info;
    // The hero value is still -1, so the call is refused and the cost stays 0 despite a count of
    // 3.
    EXPECT_FALSE(CPointReset::MakeInfo(3, reset.GetHeroValue(), true, points, 30, info));
    EXPECT_EQ(info.usCost, 0);
    reset.SetHeroReset(9, 0);
    ASSERT_TRUE(
        CPointReset::MakeInfo(reset.GetHeroCount(), reset.GetHeroValue(), true, points, 30, info));
    // Nine resets at 28 each make 252. The points come out less the 30 passed in: 30 gives 0 and
    // 36 gives 6.
    EXPECT_EQ(info.usCost, 252);
    EXPECT_EQ(info.usPoint[0], 0);
    EXPECT_EQ(info.usPoint[6], 6);
    // Without a hero id nothing goes out.
    const std::uint16_t none[POINTRESET_POINTS] = {};
    EXPECT_FALSE(reset.AllocHeroPoints(none));
}

} // namespace
