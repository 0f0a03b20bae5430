/*
 * Tests a single 3D effect that is loaded by name, placed and shown. Loading starts its playing
 * time, Process reports when nothing is left to play, and the recorded draws show which placement
 * each Show used.
 */
#include "tessary/Named3DEffect.h"

#include "gfx/GfxRecorder.h"
#include "support/EffectSetFixture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

class Named3DEffectTest : public testsupport::EffectSetTest<CNamed3DEffect> {};

TEST_F(Named3DEffectTest, ProcessTellsWhenTheLoadedEffectHasFinished) {
    plat::effect3d::SetEffectDuration("burst", 300);
    EXPECT_NE(m_set->Process(), 0) << "nothing loaded: nothing left to play";
    // A second argument of 1 plays the effect once, while the 0 used for the torch below makes it
    // loop.
    m_set->Load("burst", 1);
    EXPECT_TRUE(m_set->HasName("burst"));
    EXPECT_FALSE(m_set->HasName("torch"));
    EXPECT_FALSE(m_set->HasName(nullptr));
    EXPECT_EQ(m_set->Process(), 0);
    // At 299 of 300 ms the effect still plays; one more millisecond ends it, and its name is gone
    // without a call to Clear.
    m_clock.Advance(299);
    EXPECT_EQ(m_set->Process(), 0);
    m_clock.Advance(1);
    EXPECT_NE(m_set->Process(), 0);
    EXPECT_FALSE(m_set->HasName("burst"));

    m_set->Clear();
    m_set->Load("torch", 0);
    m_clock.Advance(100000);
    EXPECT_EQ(m_set->Process(), 0) << "a looping effect plays until cleared";
    m_set->Clear();
    EXPECT_NE(m_set->Process(), 0);
}

TEST_F(Named3DEffectTest, PlacementReachesTheDrawnEffect) {
    m_set->Load("aura", 1);
    m_set->SetPos(160.0f, -80.0f, 0.0f, -1, 0);
    // The height is kept apart from the position and added to its z: 0 + 30 = 30. Setting it back
    // to 0 therefore restores the old z.
    m_set->SetHeight(30.0f);
    m_set->SetAngles(0.5f, 1.0f, 1.5f, -1, 0);
    m_set->SetOffset(0, -20, 0, -1);
    m_set->Show(0, 0, -1);
    m_set->SetHeight(0.0f);
    m_set->Show(0, 0, -1);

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
    // The failed creation must not leave a set behind.
    EXPECT_EQ(plat::effect3d::LiveSets(), 1) << "only the fixture's effect";
}

} // namespace
