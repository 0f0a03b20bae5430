#pragma once
// A test of one 3D effect set: the drawing journal and the effect stand-in
// start empty, the set is made by its type's `EffectCreate`, and the test ends
// with the set released and no set of any kind left alive.
#include "effect3d/IMy3DEffect.h"
#include "gfx/GfxRecorder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace testsupport {

template <class Effect> class EffectSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::gfx::Reset();
        plat::effect3d::Reset();
        m_set = Effect::EffectCreate();
        ASSERT_NE(m_set, nullptr);
    }
    void TearDown() override {
        if (m_set)
            m_set->Release();
        EXPECT_EQ(plat::effect3d::LiveSets(), 0);
        plat::effect3d::Reset();
        plat::gfx::Reset();
    }

    ManualClock m_clock;
    Effect* m_set = nullptr;
};

} // namespace testsupport
