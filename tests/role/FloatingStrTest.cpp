/*
 * These tests drive a stack of short texts that climb by a fixed step per Process and vanish at
 * their height. Each test adds strings, steps the stack by hand and reads back the rise of each
 * entry, or the draw calls that Show leaves in the graphics recorder. The recorder is shared by
 * the whole process, so the fixture resets it before and after each test.
 */
#include "role/FloatingStr.h"
#include "gfx/GfxRecorder.h"

#include <gtest/gtest.h>
#include <string>

namespace {

class FloatingStr : public ::testing::Test {
protected:
    FloatingStr() { plat::gfx::Reset(); }
    ~FloatingStr() override { plat::gfx::Reset(); }
};

TEST_F(FloatingStr, TwoTextsOfOneFrameStandALineApartAndRiseTogether) {
    CFloatingStr strs;
    strs.AddString("$ 100", 64, 0xffffff, 3);
    strs.AddString("$ 2500", 64, 0xffff00, 3);
    ASSERT_EQ(strs.GetCount(), 2);
    // The new text starts at 0, less than a line of 12 below the older one, so the older one is
    // pushed up to 12.
    EXPECT_EQ(strs.GetString(0).nRise, 12) << "the older one moved a line up";
    EXPECT_EQ(strs.GetString(1).nRise, 0);

    strs.Process();
    strs.Show(POINT{100, 200});
    auto calls = plat::gfx::Calls(plat::gfx::DrawKind::String);
    ASSERT_EQ(calls.size(), 2u);
    // Oldest first, centred: 5 bytes x 6 pixels / 2 = 15.
    EXPECT_EQ(calls[0].text, "$ 100");
    EXPECT_EQ(calls[0].x1, 85);
    EXPECT_EQ(calls[0].y1, 200 - 15);
    EXPECT_EQ(calls[0].colour, 0xffffffu);
    EXPECT_EQ(calls[0].colour2, 0xff000000u);
    EXPECT_EQ(calls[1].text, "$ 2500");
    EXPECT_EQ(calls[1].x1, 82);
    // One Process adds the step of 3 to both: 12 + 3 = 15 above, 0 + 3 = 3 here.
    EXPECT_EQ(calls[1].y1, 200 - 3);

    // A newest string already a line up leaves the others where they are.
    for (int k = 0; k < 3; ++k)
        strs.Process(); // the newest is at 12 now
    // Four Process calls have brought the newest to 4 x 3 = 12, exactly one line. The gap is
    // already free, so nothing is pushed and the older one stays at 12 + 12 = 24.
    strs.AddString("x", 64, 0, 3);
    EXPECT_EQ(strs.GetString(1).nRise, 12);
    EXPECT_EQ(strs.GetString(0).nRise, 24);
}

TEST_F(FloatingStr, AStringGoesWithTheProcessThatLiftsItToItsHeight) {
    CFloatingStr strs;
    strs.AddString("$ 5", 64, 0xffffff, 3);
    // 21 x 3 = 63 is still below the height of 64, so the text survives.
    for (int k = 1; k <= 21; ++k)
        strs.Process();
    ASSERT_EQ(strs.GetCount(), 1);
    EXPECT_EQ(strs.GetString(0).nRise, 63);
    strs.Process(); // the 22nd: rise 66
    EXPECT_EQ(strs.GetCount(), 0);
}

TEST_F(FloatingStr, TextsOf32BytesOrNoneAreRefused) {
    CFloatingStr strs;
    strs.AddString(nullptr, 64, 0, 3);
    strs.AddString(std::string(32, 'a').c_str(), 64, 0, 3);
    EXPECT_EQ(strs.GetCount(), 0);
    // 31 bytes and the terminator are the longest text accepted, and it is kept whole.
    strs.AddString(std::string(31, 'a').c_str(), 64, 0, 3);
    ASSERT_EQ(strs.GetCount(), 1);
    EXPECT_EQ(std::string(strs.GetString(0).szText), std::string(31, 'a'));
    strs.Clear();
    EXPECT_EQ(strs.GetCount(), 0);
}

} // namespace
