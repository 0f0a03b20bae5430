/*
 * Checks the small shared helpers for rounding, random numbers, text bytes, the local clock and
 * the mouse pick, mostly at their limits. The random generator and the mouse pick are state of the
 * whole process, so those tests depend on the order of their calls: a seed is set before each
 * expected draw, and the pick is put back at the end. Time comes from clocks the tests set
 * themselves.
 */
#include "foundation/BaseFunc.h"
#include "crt/CrtRand.h"
#include "support/LocalTime.h"
#include "support/TestSupport.h"
#include "time/TimeSource.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

TEST(BaseFunc, RoundToIntRoundsHalfUp) {
    // Halves go up, towards the larger number: -1.5 gives -1 and only -1.51 reaches -2. Values
    // beyond int stop at its limits, and NaN gives 0.
    const struct {
        double in;
        int out;
    } cases[] = {
        {2.5, 3},
        {2.4, 2},
        {-1.2, -1},
        {-1.5, -1},
        {-1.51, -2},
        {0.0, 0},
        {-0.4, 0},
        {1e12, INT_MAX},
        {-1e12, INT_MIN},
        {NAN, 0},
        {2147483646.6, INT_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundToInt(c.in), c.out) << c.in;
}

TEST(BaseFunc, RandomBelowUsesTheProgramGenerator) {
    testsupport::ManualClock clock(1234);
    CrtSrand(77);
    int next = CrtRand();

    CrtSrand(77);
    EXPECT_EQ(RandomBelow(0, true), 0u);
    EXPECT_EQ(CrtRand(), next); // range 0 neither reseeds nor draws

    // The seed equals the manual clock's tick, so a and b are the draws that a reseeding call must
    // lead to. Seeding with 99 afterwards makes sure that they cannot come from the old state.
    CrtSrand(1234);
    int a = CrtRand();
    int b = CrtRand();
    CrtSrand(99);
    EXPECT_EQ(RandomBelow(100, true), static_cast<unsigned>(a) % 100); // seeded with the tick
    EXPECT_EQ(RandomBelow(7, false), static_cast<unsigned>(b) % 7);
    EXPECT_EQ(RandomBelow(1, false), 0u);
    // The result is one draw taken modulo the range, so even a wide range gives nothing above the
    // generator's own maximum.
    for (int i = 0; i < 50; ++i)
        EXPECT_LE(RandomBelow(100000, false), static_cast<unsigned>(CRT_RAND_MAX));
}

TEST(BaseFunc, HashString33) {
    EXPECT_EQ(HashString33(""), 0);
    EXPECT_EQ(HashString33(nullptr), 0);
    EXPECT_EQ(HashString33("a"), 97);
    EXPECT_EQ(HashString33("ab"), 97 * 33 + 98);
    // 0xB0 is 176 unsigned and 176 - 256 = -80 signed; unsigned bytes would give another hash for
    // such texts.
    EXPECT_EQ(HashString33("\xb0"), -80); // bytes count as signed chars
    // Long texts wrap at 32 bits.
    std::string text = "a much longer text \xb0\xa1\xc4\xe3 that wraps around";
    // Worked out unsigned, where wrapping is defined; overflow of a signed int would not be.
    std::uint32_t h = 0;
    for (char c : text)
        h = h * 33u + static_cast<std::uint32_t>(static_cast<signed char>(c));
    EXPECT_EQ(HashString33(text.c_str()), static_cast<int>(h));
}

TEST(BaseFunc, IsDbcsLeadAtScansFromTheStart) {
    // Bytes 1 to 3 are all alike, so only pairing from the start tells them apart: 1 leads, 2 is
    // its second half and 3 leads again.
    const char* text = "a\xb0\xb0\xb0z"; // 'a', one character, then a lone lead byte
    EXPECT_FALSE(IsDbcsLeadAt(text, 0));
    EXPECT_TRUE(IsDbcsLeadAt(text, 1));
    EXPECT_FALSE(IsDbcsLeadAt(text, 2)); // second byte, though 0xB0 is a lead value
    EXPECT_TRUE(IsDbcsLeadAt(text, 3));
    EXPECT_FALSE(IsDbcsLeadAt(text, 4));
    EXPECT_FALSE(IsDbcsLeadAt(text, 5)); // at the end
    EXPECT_FALSE(IsDbcsLeadAt(text, 50));
    EXPECT_FALSE(IsDbcsLeadAt(text, -1));
    EXPECT_FALSE(IsDbcsLeadAt(nullptr, 0));
}

TEST(BaseFunc, ReplaceCharUpTo1024Bytes) {
    std::string text = "a.b.c";
    // The result is the length of the text, not the number of replacements: 5, though only two
    // dots change.
    EXPECT_EQ(ReplaceChar(text.data(), '.', '_'), 5);
    EXPECT_EQ(text, "a_b_c");

    std::string limit(1024, '.');
    EXPECT_EQ(ReplaceChar(limit.data(), '.', '-'), 1024);
    EXPECT_EQ(limit, std::string(1024, '-'));

    std::string over(1025, '.');
    // One byte over the limit gives 0 and leaves the whole text as it was, rather than changing
    // the first 1024 bytes.
    EXPECT_EQ(ReplaceChar(over.data(), '.', '-'), 0);
    EXPECT_EQ(over, std::string(1025, '.'));

    EXPECT_EQ(ReplaceChar(nullptr, '.', '-'), 0);
}

TEST(BaseFunc, LocalClockReadsTheWallClock) {
    const testsupport::UtcWallClock clock(1236384000 + 9 * 3600 + 5 * 60); // 2009-03-07 09:05 UTC
    // Hours times 100 plus minutes: 9 * 100 + 5 = 905.
    EXPECT_EQ(GetClockHhmm(), 905);
    EXPECT_EQ(GetDayOfMonth(), 7);
}

TEST(BaseFunc, MousePick) {
    int x = -1, y = -1;
    // Holds only while nothing in the process has set a pick before; the -1 put into x and y shows
    // that both are written even without a point.
    EXPECT_EQ(GetMousePick(&x, &y), -1); // starts with no point
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(SetMousePick(120, -30, 1), 1);
    EXPECT_EQ(GetMousePick(&x, &y), 1);
    EXPECT_EQ(x, 120);
    EXPECT_EQ(y, -30);
    EXPECT_EQ(SetMousePick(5, 6, -1), -1);
    EXPECT_EQ(GetMousePick(nullptr, nullptr), -1);
    SetMousePick(0, 0, -1); // the pick is the process's: back as it started
}

} // namespace
