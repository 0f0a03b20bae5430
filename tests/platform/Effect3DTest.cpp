/*
 * Drives a set of named 3D effects through its interface and checks the drawing journal it leaves
 * behind. Parts get their handles when added, carry their own transforms beside those of the whole
 * set, and reach the journal when the set is shown. Draws() reads the effect entries back from
 * that journal, which is global, so a test that shows twice resets it in between. A manual clock
 * decides when timed plays end.
 */
#include "effect3d/IMy3DEffect.h"
#include "gfx/GfxRecorder.h"
#include "support/EffectSetFixture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using plat::effect3d::Draws;

class Effect3DTest : public testsupport::EffectSetTest<IMy3DEffect> {};

TEST_F(Effect3DTest, PartsKeepTheirHandlesAndStateUntilRemovedOrCleared) {
    EXPECT_EQ(m_set->Add("a", 0), 0);
    EXPECT_EQ(m_set->Add("", 1), 1) << "an empty name holds its place";
    EXPECT_EQ(m_set->Add("b", 0), 2);
    EXPECT_EQ(m_set->Add(nullptr, 1), -1);
    EXPECT_EQ(m_set->Add("a", 0), 3) << "a name may run twice";

    m_set->SetScale(0.5f, 1.0f, 0.5f, 2);
    m_set->SetRotate(0.1f, 0.2f, 0.3f, 2);
    m_set->SetColor(0x80ff0000, 2);
    m_set->SetTranslate(64.0f, 0, 0, 2);
    m_set->SetOffset(3, 4, 5, 2);
    // Handle -1 addresses the set as a whole. Its values are kept apart from the part's own: the
    // draw below reports translate.x 64 and setTranslate.y -200 side by side.
    m_set->SetTranslate(0, -200.0f, 0, -1);
    m_set->SetScale(1.5f, 1.5f, 1.5f, -1);
    m_set->SetColor(0xff00ff00, 99); // unknown handle: nothing
    m_set->Setup(7);
    // Deletion goes by name and takes both plays called "a", handles 0 and 3; Has("a") would stay
    // true if one were left.
    m_set->Del("a");
    EXPECT_FALSE(m_set->Has("a"));
    EXPECT_TRUE(m_set->Has("b"));
    EXPECT_FALSE(m_set->Has(nullptr));

    m_set->Show(10, 20, -1);
    auto draws = Draws();
    ASSERT_EQ(draws.size(), 1u) << "only b is left with a name";
    const auto& d = draws[0];
    EXPECT_EQ(d.name, "b");
    EXPECT_EQ(d.handle, 2) << "removing earlier parts does not renumber";
    EXPECT_EQ(d.x, 10);
    EXPECT_EQ(d.y, 20);
    EXPECT_EQ(d.dir, -1);
    EXPECT_EQ(d.mode, 7);
    EXPECT_EQ(d.colour, 0x80ff0000u);
    EXPECT_FLOAT_EQ(d.scale.x, 0.5f);
    EXPECT_FLOAT_EQ(d.rotate.z, 0.3f);
    EXPECT_FLOAT_EQ(d.translate.x, 64.0f);
    EXPECT_FLOAT_EQ(d.offset.y, 4.0f);
    EXPECT_FLOAT_EQ(d.setTranslate.y, -200.0f);
    EXPECT_FLOAT_EQ(d.setScale.z, 1.5f);

    // The per-frame reset brings every transform back but keeps offsets.
    m_set->ResetTransform();
    // Empties the journal; otherwise the draw from the first Show would be counted again.
    plat::gfx::Reset();
    m_set->Show(0, 0, 3);
    draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].colour, 0xffffffffu);
    EXPECT_FLOAT_EQ(draws[0].scale.x, 1.0f);
    EXPECT_FLOAT_EQ(draws[0].setTranslate.y, 0.0f);
    EXPECT_FLOAT_EQ(draws[0].offset.z, 5.0f);
    EXPECT_EQ(draws[0].mode, 0);
    EXPECT_EQ(draws[0].dir, 3);

    // Unlike Del, which leaves handle 2 as it is, Clear restarts the numbering.
    m_set->Clear();
    EXPECT_EQ(m_set->Add("c", 1), 0) << "handles start again after Clear";
}

TEST_F(Effect3DTest, PlaysEndAfterTheirCountOfDurations) {
    plat::effect3d::SetEffectDuration("money", 400);
    plat::effect3d::SetEffectDuration("still", 0);
    EXPECT_EQ(plat::effect3d::GetEffectDuration("other"), 1000u);
    m_set->Add("money", 2); // 800 ms
    m_set->Add("other", 1); // 1000 ms by default
    m_set->Add("still", 1); // never ends by itself
    m_set->Add("loop", 0);  // until removed

    m_clock.Advance(799);
    m_set->Process();
    EXPECT_TRUE(m_set->Has("money"));
    m_clock.Advance(1);
    EXPECT_FALSE(m_set->Has("money")) << "over at once, even before Process";
    m_set->Show(0, 0, -1);
    EXPECT_EQ(Draws().size(), 3u) << "an ended play is not drawn";
    // The clock now stands at 800 + 200 = 1000 ms, exactly the default duration of "other".
    m_clock.Advance(200);
    m_set->Process();
    EXPECT_FALSE(m_set->Has("other"));
    m_clock.Advance(100000);
    m_set->Process();
    EXPECT_TRUE(m_set->Has("still"));
    EXPECT_TRUE(m_set->Has("loop"));
}

TEST_F(Effect3DTest, SetsShareTheDrawingJournalAndCreationCanFail) {
    IMy3DEffect* other = IMy3DEffect::EffectCreate();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(plat::effect3d::LiveSets(), 2);
    m_set->Add("x", 0);
    other->Add("y", 0);
    CMyBitmap::ShowString(1, 2, 0xffffffff, "between");
    m_set->Show(1, 1, -1);
    other->Show(2, 2, -1);
    // Adding draws nothing, so the string comes first although both effects were added before it;
    // the two shows follow.
    auto journal = plat::gfx::Journal();
    ASSERT_EQ(journal.size(), 3u);
    EXPECT_EQ(journal[0].kind, plat::gfx::DrawKind::String);
    auto draws = Draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_NE(draws[0].set, draws[1].set);
    other->Release();

    plat::effect3d::SetCreateAvailable(false);
    EXPECT_EQ(IMy3DEffect::EffectCreate(), nullptr);
}

} // namespace
