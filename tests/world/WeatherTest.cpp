#include "world/Weather.h"

#include "effect3d/IMy3DEffect.h"
#include "gamemap/IGamemap.h"
#include "gfx/GfxRecorder.h"
#include "network/Network.h"
#include "network/msg/MsgWeather.h"
#include "peer/GamePeer.h"
#include "peer/PeerConnect.h"
#include "role/Hero.h"
#include "shell/GameState.h"
#include "support/TestSupport.h"
#include "world/WorldScene.h"

#include <chrono>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kW = 800;
constexpr int kH = 600;

const char* const kKinds[] = {"rainy",     "snowy",  "sands", "leaf",   "bamboo",
                              "dandelion", "flying", "worm",  "cloudy", "flower"};

class WeatherTest : public ::testing::Test {
protected:
    WeatherTest() {
        plat::gfx::Reset();
        plat::effect3d::Reset();
        // The kinds play until removed, so the set's contents show the mask.
        for (const char* name : kKinds)
            plat::effect3d::SetEffectDuration(name, 0);
        plat::effect3d::SetEffectDuration(WEATHER_SEA_SCENE, 0);
        SetView(0, 0);
        LoadMap(0);
    }
    ~WeatherTest() override {
        SetView(0, 0);
        LoadMap(0);
        g_objWorldScene.DelWeather(-1);
        plat::effect3d::Reset();
        plat::gfx::Reset();
    }

    static void SetView(int x, int y) {
        const POINT pos{x, y};
        QueryDefaultGamemap()->SetViewOrigin(&pos);
    }
    // Loads a small map with those type flags.
    void LoadMap(int nType) {
        m_cwd.Write("sea.map", "BRISEL-MAP 1\nsize 4 4\ntype " + std::to_string(nType) +
                                   "\nrows\n....\n....\n....\n....\n");
        ASSERT_TRUE(QueryDefaultGamemap()->LoadDataMap("sea.map"));
    }
    // The effect position of world point (0, 0).
    static POINT EffectOrigin() {
        POINT o{0, 0};
        QueryDefaultGamemap()->WorldToEffectPos(0, 0, &o.x, &o.y);
        return o;
    }
    // The names of the parts the set draws at the first anchor.
    std::multiset<std::string> Shown(CWeather& weather) {
        plat::gfx::Reset();
        weather.Show();
        std::multiset<std::string> names;
        const POINT a0 = weather.GetAnchor(0);
        for (const auto& d : plat::effect3d::Draws())
            if (d.x == a0.x && d.y == a0.y)
                names.insert(d.name);
        return names;
    }

    testsupport::TempCwd m_cwd;
    testsupport::ManualClock m_clock{100000};
};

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

// ---- The weather message through the network. ----

class WeatherMessageTest : public WeatherTest {
protected:
    WeatherMessageTest() {
        plat::clock::SetWallTime(1700000000);
        g_objNetwork.Destroy();
        g_nGameState = GAMESTATE_IN_GAME;
        g_objHero.SetNetworkGuard(true);
    }
    ~WeatherMessageTest() override {
        g_objNetwork.Destroy();
        g_objHero.SetNetworkGuard(false);
        plat::clock::ClearWallTime();
    }

    void Connect() { peer::ConnectNetwork(m_peer); }

    // Sends a weather record of that size and runs frames until it is done.
    void Receive(std::int32_t nMask, std::uint16_t nSize = sizeof(SMsgWeather)) {
        peer::Bytes rec = peer::MakeRecord(_MSG_WEATHER, peer::Bytes(nSize - 4, 0));
        peer::Put<std::int32_t>(rec, 4, nMask);
        ASSERT_TRUE(m_peer.SendPlain(rec));
        testsupport::WaitUntil([&] {
            g_objNetwork.ProcessNetMsg();
            return g_objWorldScene.GetWeather()->GetWeather() == nMask;
        });
    }

    peer::GamePeer m_peer;
};

TEST_F(WeatherMessageTest, MaskReplacesTheSceneWeatherAndShowsRainAndFlower) {
    // Registration lives with the class.
    CMsgWeather probe;
    EXPECT_TRUE(IsNetMsgTypeRegistered(_MSG_WEATHER));
    Connect();
    g_objWorldScene.AddWeather(0x004);
    Receive(0x201, 12);
    CWeather* pWeather = g_objWorldScene.GetWeather();
    ASSERT_NE(pWeather, nullptr);
    EXPECT_EQ(pWeather->GetWeather(), 0x201) << "sands was cleared first";
    g_objWorldScene.Process();
    EXPECT_EQ(Shown(*pWeather), (std::multiset<std::string>{"rainy", "flower"}));

    Receive(0);
    EXPECT_EQ(pWeather->GetWeather(), 0);
    g_objWorldScene.Process();
    EXPECT_TRUE(Shown(*pWeather).empty());
}

} // namespace
