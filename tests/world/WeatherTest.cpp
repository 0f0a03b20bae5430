#include "WeatherTestSupport.h"

#include <set>
#include <string>
#include <vector>

namespace {

using namespace worldtest;

constexpr int kW = 800;
constexpr int kH = 600;

TEST_F(WeatherTest, EachMaskBitShowsItsKindOnceAndOnlyWhileSet) {
    CWeather weather;
    for (int bit = 0; bit < WEATHER_KIND_AMOUNT; ++bit) {
        SCOPED_TRACE(bit);
        weather.DelWeather(-1);
        weather.AddWeather(1 << bit);
        weather.Process();
        weather.AddWeather(1 << bit); // already set: nothing more is added
        weather.Process();
        EXPECT_EQ(Shown(weather), std::multiset<std::string>{kKinds[bit]});
        EXPECT_STREQ(GetWeatherEffectName(bit), kKinds[bit]);
    }
    // Bits above the table show nothing.
    weather.DelWeather(-1);
    weather.AddWeather(static_cast<int>(0xFFFFFC00u));
    weather.Process();
    EXPECT_TRUE(Shown(weather).empty());
    EXPECT_EQ(GetWeatherEffectName(10), nullptr);
}

TEST_F(WeatherTest, SeaMapShowsSeaSceneWithoutMessageAndLeavingRemovesIt) {
    CWeather weather;
    LoadMap(WEATHER_SEA_MAP_FLAG | 0x10);
    weather.Process();
    EXPECT_EQ(Shown(weather), std::multiset<std::string>{"SeaScene"});
    // A mask of 0 leaves the sea.
    weather.AddWeather(0x002);
    weather.Process();
    weather.DelWeather(-1);
    weather.Process();
    EXPECT_EQ(Shown(weather), std::multiset<std::string>{"SeaScene"});
    LoadMap(0x10);
    weather.Process();
    EXPECT_TRUE(Shown(weather).empty());
}

TEST_F(WeatherTest, ShowDrawsTheSetAtTheFourAnchorsInOrder) {
    CWeather weather;
    weather.AddWeather(0x001);
    weather.Process();
    ASSERT_TRUE(weather.IsPlaced());
    // The first placement spans the screen from 20 pixels outside each side
    // at the row 100 pixels above the bottom.
    const POINT o = EffectOrigin();
    const POINT expected[4] = {{o.x - 20, o.y + kH - 100},
                               {o.x + kW + 20, o.y + kH - 100},
                               {o.x - 20, o.y + 2 * kH - 100},
                               {o.x + kW + 20, o.y + 2 * kH - 100}};
    plat::gfx::Reset();
    weather.Show();
    const auto draws = plat::effect3d::Draws();
    ASSERT_EQ(draws.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(weather.GetAnchor(i), expected[i]);
        EXPECT_EQ(draws[static_cast<std::size_t>(i)].x, expected[i].x);
        EXPECT_EQ(draws[static_cast<std::size_t>(i)].y, expected[i].y);
        EXPECT_EQ(draws[static_cast<std::size_t>(i)].dir, -1);
    }
}

TEST_F(WeatherTest, TilesFollowTheView) {
    CWeather weather;
    weather.Process();
    const POINT a0 = weather.GetAnchor(0), a2 = weather.GetAnchor(2);
    // Slowly to the right past a screen width: the left column goes to the
    // right of the right column, the rows stay.
    for (int x = 10; x <= 900; x += 10) {
        SetView(x, 0);
        weather.Process();
    }
    const POINT a1 = weather.GetAnchor(1);
    EXPECT_EQ(weather.GetAnchor(0).x, a1.x + kW);
    EXPECT_EQ(weather.GetAnchor(2).x, weather.GetAnchor(0).x);
    EXPECT_EQ(weather.GetAnchor(3).x, a1.x);
    EXPECT_EQ(weather.GetAnchor(0).y, a0.y);
    EXPECT_EQ(weather.GetAnchor(2).y, a2.y);

    // Slowly down past a screen height: the top row goes below the bottom row.
    for (int y = 10; y <= 700; y += 10) {
        SetView(900, y);
        weather.Process();
    }
    EXPECT_EQ(weather.GetAnchor(0).y, weather.GetAnchor(2).y + kH);
    EXPECT_EQ(weather.GetAnchor(1).y, weather.GetAnchor(0).y);

    // A jump of more than a screen both ways places all four afresh.
    SetView(50000, 30000);
    weather.Process();
    const POINT o = EffectOrigin();
    const POINT expected[4] = {{o.x + 50000 - 20, o.y + 30000 + kH - 100},
                               {o.x + 50000 + kW + 20, o.y + 30000 + kH - 100},
                               {o.x + 50000 - 20, o.y + 30000 + 2 * kH - 100},
                               {o.x + 50000 + kW + 20, o.y + 30000 + 2 * kH - 100}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(weather.GetAnchor(i), expected[i]) << i;
}

TEST_F(WeatherTest, WithoutEffectSetTheMaskIsStillKept) {
    plat::effect3d::SetCreateAvailable(false);
    CWeather weather;
    EXPECT_EQ(weather.GetEffectSet(), nullptr);
    weather.AddWeather(0x201);
    weather.Process();
    weather.Show();
    EXPECT_EQ(weather.GetWeather(), 0x201);
    EXPECT_TRUE(plat::effect3d::Draws().empty());
}

TEST_F(WeatherTest, SetIsReleasedWithTheWeather) {
    const int nBefore = plat::effect3d::LiveSets();
    {
        CWeather weather;
        EXPECT_EQ(plat::effect3d::LiveSets(), nBefore + 1);
    }
    EXPECT_EQ(plat::effect3d::LiveSets(), nBefore);
}

} // namespace
