#include "DisplayTestSupport.h"
#include "crt/CrtRand.h"
#include "foundation/ListBound.h"
#include "role/ImgNumCounter.h"

#include <algorithm>
#include <set>

namespace {

using worldtest::DisplayFixture;

class FloatingNum : public DisplayFixture {
protected:
    // The first draw of the frame (the echo of a rising number comes second).
    plat::effect3d::EffectDraw FirstDraw() {
        auto draws = plat::effect3d::Draws();
        EXPECT_FALSE(draws.empty());
        return draws.empty() ? plat::effect3d::EffectDraw{} : draws.front();
    }
    // Draws of one frame at time t after the number was added.
    void FrameAt(CFloatingNum& nums, DWORD start, int t, POINT pos) {
        plat::gfx::Reset();
        m_clock.Set(start + static_cast<DWORD>(t));
        nums.Show(pos);
    }
};

TEST_F(FloatingNum, TextAndPicturesFollowTheTypeAndTheHitCount) {
    struct Case {
        int number;
        unsigned count;
        int type;
        const char* text;
        std::vector<std::string> names;
    } cases[] = {
        {0, 5, 1, "0", {"CommonDamageNum0"}},
        {1234,
         4,
         1,
         "308X4",
         {"CommonDamageNum3", "CommonDamageNum0", "CommonDamageNum8", "CountKX", "CountK4"}},
        {300, 3, 3, "100X3", {"greenNum1", "greenNum0", "greenNum0", "CountKX", "CountK3"}},
        {50, 1, 3, "+50", {"AddgreenNum", "greenNum5", "greenNum0"}},
        {7, 1, 5, "+7", {"AddblueNum", "blueNum7"}},
        {42, 1, 6, "-42", {"MinusblueNum", "blueNum4", "blueNum2"}},
        {99, 1, 2, "99", {"SmiteDamageNum9", "SmiteDamageNum9"}},
        // A count of 0 means a single value (it must not divide by zero).
        {10, 0, 1, "10", {"CommonDamageNum1", "CommonDamageNum0"}},
        // A signed number in a family without a sign picture is never drawn.
        {-5, 1, 1, "", {}},
    };
    const POINT pos{400, 300};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        SCOPED_TRACE(c.type);
        plat::gfx::Reset();
        CFloatingNum nums;
        CImgString* img = nums.AddNumber(m_pMap, c.number, c.count, 0xff0000, 0, 0, c.type);
        ASSERT_NE(img, nullptr);
        EXPECT_STREQ(img->szText, c.text);
        EXPECT_EQ(img->nAdvance, 64);
        nums.Show(pos);
        auto names = DrawnNames();
        names.resize(std::min(names.size(), c.names.size())); // a rising number is drawn twice
        EXPECT_EQ(names, c.names);
        ASSERT_EQ(nums.GetCount(), 1);
        EXPECT_EQ(nums.GetNumbers().front().nNumber, c.number);
    }
}

TEST_F(FloatingNum, RisingNumberZoomsInWithAnEchoThenRisesAndFades) {
    CFloatingNum nums;
    const DWORD start = timeGetTime();
    nums.AddNumber(m_pMap, 50, 1, 0x00ff00, 0, 0, 3); // "+50", three pictures
    const POINT pos{400, 300};
    struct Mark {
        int t;
        float scale;
        int x, y; // screen point of the row
        int alpha;
    } marks[] = {
        {0, 1.0f, 304, 300, 32},
        {250, 0.3f, 371, 300, 255},
        {850, 0.3f, 371, 260, 127},
        {1450, 0.3f, 371, 220, 0},
    };
    for (const auto& m : marks) {
        SCOPED_TRACE(m.t);
        FrameAt(nums, start, m.t, pos);
        auto d = FirstDraw();
        EXPECT_NEAR(d.scale.x, m.scale, 1e-5);
        EXPECT_NEAR(d.scale.z, m.scale, 1e-5);
        const POINT at = EffectPos(m.x, m.y);
        EXPECT_EQ(d.x, at.x);
        EXPECT_EQ(d.y, at.y);
        EXPECT_EQ(d.colour, (static_cast<DWORD>(m.alpha) << 24) | 0x00ff00u);
        EXPECT_EQ(plat::effect3d::Draws().size(), m.t <= 250 ? 6u : 3u);
    }

    // The echo of the first frame: 1.3 times larger, 6.4 pixels higher, 0.3 of the alpha.
    FrameAt(nums, start, 0, pos);
    auto echo = plat::effect3d::Draws().at(3);
    EXPECT_NEAR(echo.scale.x, 1.3f, 1e-5);
    const POINT echoAt = EffectPos(275, 293); // 400 - 64 * 3 * 1.3 / 2 = 275.2
    EXPECT_EQ(echo.x, echoAt.x);
    EXPECT_EQ(echo.y, echoAt.y);
    EXPECT_EQ(echo.colour >> 24, 9u);

    // Past its end it is marked finished in Show, and the next Process drops it.
    FrameAt(nums, start, 1451, pos);
    EXPECT_TRUE(plat::effect3d::Draws().empty());
    EXPECT_EQ(nums.GetNumbers().front().bFinished, 1);
    nums.Process();
    EXPECT_EQ(nums.GetCount(), 0);
}

TEST_F(FloatingNum, SmiteNumberShrinksFastThenFades) {
    CFloatingNum nums;
    const DWORD start = timeGetTime();
    nums.AddNumber(m_pMap, 77, 1, 0xabcdef, 0, 0, 2); // two pictures
    const POINT pos{200, 100};
    struct Mark {
        int t;
        float scale;
        int x;
        int alpha;
    } marks[] = {
        {0, 1.2f, 123, 255},    // 200 - 64 * 2 * 1.2 / 2 = 123.2
        {50, 0.825f, 147, 255}, // 200 - 52.8
        {100, 0.45f, 171, 255}, // 200 - 28.8
        {600, 0.45f, 171, 127}, {1100, 0.45f, 171, 0},
    };
    for (const auto& m : marks) {
        SCOPED_TRACE(m.t);
        FrameAt(nums, start, m.t, pos);
        ASSERT_EQ(plat::effect3d::Draws().size(), 2u) << "drawn once, no echo";
        auto d = FirstDraw();
        EXPECT_NEAR(d.scale.x, m.scale, 1e-5);
        const POINT at = EffectPos(m.x, 100);
        EXPECT_EQ(d.x, at.x);
        EXPECT_EQ(d.y, at.y);
        EXPECT_EQ(d.colour, (static_cast<DWORD>(m.alpha) << 24) | 0xabcdefu);
    }
    FrameAt(nums, start, 1101, pos);
    EXPECT_TRUE(plat::effect3d::Draws().empty());
    nums.Process();
    EXPECT_EQ(nums.GetCount(), 0);
}

TEST_F(FloatingNum, DelaysKeepNumbersApartAndUnshownNumbersStay) {
    CFloatingNum nums;
    const DWORD start = timeGetTime();
    nums.AddNumber(m_pMap, 1, 1, 0xffffff, 0, 0, 1);
    nums.AddNumber(m_pMap, 2, 1, 0xffffff, 300, 0, 1);
    const POINT pos{100, 100};

    FrameAt(nums, start, 299, pos);
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"CommonDamageNum1"}));
    FrameAt(nums, start, 300, pos);
    // Newest first: the delayed number is drawn (twice, zooming) before the older one.
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"CommonDamageNum2", "CommonDamageNum2",
                                                      "CommonDamageNum1"}));

    FrameAt(nums, start, 1451, pos);
    nums.Process();
    ASSERT_EQ(nums.GetCount(), 1);
    EXPECT_EQ(nums.GetNumbers().front().nNumber, 2);

    // A number that is never shown is never finished.
    FrameAt(nums, start, 100000, pos);
    nums.Process();
    EXPECT_EQ(nums.GetCount(), 0) << "the first Show after its end marks it";
    nums.AddNumber(m_pMap, 3, 1, 0xffffff, 0, 0, 1);
    m_clock.Advance(100000);
    nums.Process();
    EXPECT_EQ(nums.GetCount(), 1);
}

TEST_F(FloatingNum, SpreadDrawsOffsetsBelowTheSpreadAndNoSpreadStacks) {
    CrtSrand(12345);
    std::set<int> offsets;
    // One number a role at a time: a role keeps only so many at once.
    for (int k = 0; k < 400; ++k) {
        CFloatingNum nums;
        nums.AddNumber(m_pMap, 5, 1, 0, 0, 30, 1);
        for (const auto& n : nums.GetNumbers())
            offsets.insert(n.nOffsetX);
    }
    EXPECT_EQ(*offsets.begin(), -30);
    EXPECT_EQ(*offsets.rbegin(), 29);

    // A flood of numbers on one role keeps the first ROLE_SHOW_CAP.
    CFloatingNum flood;
    for (int k = 0; k < 100; ++k)
        flood.AddNumber(m_pMap, k, 1, 0, 0, 0, 1);
    EXPECT_EQ(flood.GetNumbers().size(), ROLE_SHOW_CAP);

    CFloatingNum stacked;
    stacked.AddNumber(m_pMap, 5, 1, 0, 0, 0, 1);
    stacked.AddNumber(m_pMap, 5, 1, 0, 100, -4, 1);
    for (const auto& n : stacked.GetNumbers())
        EXPECT_EQ(n.nOffsetX, 0);
}

TEST_F(FloatingNum, PictureNumberStringCentresItsFirstPictureOnThePosition) {
    CImgNumString num(m_pMap);
    num.SetString(nullptr);
    num.SetString("12");
    num.SetScale(100);
    num.SetPos(POINT{100, 50});
    num.SetColor(0x123456, 0x180); // only the low byte of the alpha counts
    num.Show();
    auto draws = plat::effect3d::Draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].name, "CountB1");
    EXPECT_EQ(draws[1].name, "CountB2");
    EXPECT_EQ(draws[0].colour, 0x80123456u);
    EXPECT_NEAR(draws[0].scale.x, 0.32f, 1e-6);
    EXPECT_NEAR(draws[1].translate.x, 64 * 0.32f, 1e-4);
    const POINT at = EffectPos(89, 39); // 100 - 10.24, 50 - 10.24
    EXPECT_EQ(draws[0].x, at.x);
    EXPECT_EQ(draws[0].y, at.y);

    const std::vector<int> handles = num.GetImgString().GetHandles();
    num.SetString("12");
    EXPECT_EQ(num.GetImgString().GetHandles(), handles);
    num.SetString("7");
    EXPECT_STREQ(num.GetImgString().szText, "7");
}

} // namespace
