#include "tessary/Named3DEffect.h"

#include "gfx/GfxRecorder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

class Named3DEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::gfx::Reset();
        plat::effect3d::Reset();
        m_effect = CNamed3DEffect::EffectCreate();
        ASSERT_NE(m_effect, nullptr);
    }
    void TearDown() override {
        if (m_effect)
            m_effect->Release();
        EXPECT_EQ(plat::effect3d::LiveSets(), 0);
        plat::effect3d::Reset();
        plat::gfx::Reset();
    }

    testsupport::ManualClock m_clock;
    CNamed3DEffect* m_effect = nullptr;
};

TEST_F(Named3DEffectTest, ProcessTellsWhenTheLoadedEffectHasFinished) {
    plat::effect3d::SetEffectDuration("burst", 300);
    EXPECT_NE(m_effect->Process(), 0) << "nothing loaded: nothing left to play";
    m_effect->Load("burst", 1);
    EXPECT_TRUE(m_effect->HasName("burst"));
    EXPECT_FALSE(m_effect->HasName("torch"));
    EXPECT_FALSE(m_effect->HasName(nullptr));
    EXPECT_EQ(m_effect->Process(), 0);
    m_clock.Advance(299);
    EXPECT_EQ(m_effect->Process(), 0);
    m_clock.Advance(1);
    EXPECT_NE(m_effect->Process(), 0);
    EXPECT_FALSE(m_effect->HasName("burst"));

    m_effect->Clear();
    m_effect->Load("torch", 0);
    m_clock.Advance(100000);
    EXPECT_EQ(m_effect->Process(), 0) << "a looping effect plays until cleared";
    m_effect->Clear();
    EXPECT_NE(m_effect->Process(), 0);
}

TEST_F(Named3DEffectTest, PlacementReachesTheDrawnEffect) {
    m_effect->Load("aura", 1);
    m_effect->SetPos(160.0f, -80.0f, 0.0f, -1, 0);
    m_effect->SetHeight(30.0f);
    m_effect->SetAngles(0.5f, 1.0f, 1.5f, -1, 0);
    m_effect->SetOffset(0, -20, 0, -1);
    m_effect->Show(0, 0, -1);
    m_effect->SetHeight(0.0f);
    m_effect->Show(0, 0, -1);

    auto draws = plat::effect3d::Draws();
    ASSERT_EQ(draws.size(), 2u);
    const auto& d = draws[0];
    EXPECT_EQ(d.name, "aura");
    EXPECT_EQ(d.x, 0);
    EXPECT_EQ(d.y, 0);
    EXPECT_EQ(d.dir, -1);
    EXPECT_FLOAT_EQ(d.setTranslate.x, 160.0f);
    EXPECT_FLOAT_EQ(d.setTranslate.y, -80.0f);
    EXPECT_FLOAT_EQ(d.setTranslate.z, 30.0f) << "the height lifts the whole effect";
    EXPECT_FLOAT_EQ(d.setRotate.x, 0.5f);
    EXPECT_FLOAT_EQ(d.setRotate.y, 1.0f);
    EXPECT_FLOAT_EQ(d.setRotate.z, 1.5f);
    EXPECT_FLOAT_EQ(d.setOffset.y, -20.0f);
    EXPECT_FLOAT_EQ(draws[1].setTranslate.z, 0.0f);
    EXPECT_FLOAT_EQ(draws[1].setTranslate.x, 160.0f) << "the position stays";
}

TEST_F(Named3DEffectTest, CreationFailsWithoutTheLibrary) {
    plat::effect3d::SetCreateAvailable(false);
    EXPECT_EQ(CNamed3DEffect::EffectCreate(), nullptr);
    EXPECT_EQ(plat::effect3d::LiveSets(), 1) << "only the fixture's effect";
}

} // namespace
