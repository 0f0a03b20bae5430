#pragma once
// The world scene's weather over a small map with every kind playing until it
// is removed, and the parts the weather draws.
#include "world/Weather.h"

#include "effect3d/IMy3DEffect.h"
#include "gamemap/IGamemap.h"
#include "gfx/GfxRecorder.h"
#include "support/TestSupport.h"
#include "world/WorldScene.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace worldtest {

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

} // namespace worldtest
