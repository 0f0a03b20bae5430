#pragma once
// A map, a clean drawing journal and effect library, and the manual clock for
// the tests of the world scene's small display classes.
#include "effect3d/IMy3DEffect.h"
#include "gamemap/IGamemap.h"
#include "gfx/GfxRecorder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace worldtest {

class DisplayFixture : public ::testing::Test {
protected:
    DisplayFixture() {
        plat::gfx::Reset();
        plat::effect3d::Reset();
        // Pictures stay until their string changes; the timing under test is
        // the program's own.
        plat::effect3d::SetDefaultEffectDuration(0);
        m_pMap = CreateNewGamemap();
    }
    ~DisplayFixture() override {
        if (m_pMap)
            m_pMap->Release();
        EXPECT_EQ(plat::effect3d::LiveSets(), m_nHeldSets) << "every effect set was released";
        plat::effect3d::Reset();
        plat::gfx::Reset();
    }

    // Where a picture row drawn at a screen point lands.
    POINT EffectPos(int x, int y) {
        POINT p{};
        m_pMap->ScreenToEffectPos(x, y, &p.x, &p.y);
        return p;
    }

    static std::vector<std::string> DrawnNames() {
        std::vector<std::string> names;
        for (const auto& d : plat::effect3d::Draws())
            names.push_back(d.name);
        return names;
    }

    testsupport::ManualClock m_clock{200000};
    IGamemap* m_pMap = nullptr;
    // Effect sets held outside the test: the hero, a static role, holds its
    // own for the whole run.
    int m_nHeldSets = plat::effect3d::LiveSets();
};

} // namespace worldtest
