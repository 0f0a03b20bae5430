/*
 * Exercises the list of named effects placed at map positions, and the small store of one
 * formation per camp. Entries keep the order in which they were added and leave by name, by
 * finishing, or all at once. The manual clock decides when an effect with a set duration has
 * finished.
 */
#include "battle/BattleEffectList.h"
#include "effect3d/IMy3DEffect.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

class EffectListTest : public ::testing::Test {
protected:
    // Durations and the creation switch are set in plat::effect3d, outside the fixture, so without
    // this reset they would carry over into the next test.
    void TearDown() override { plat::effect3d::Reset(); }
    testsupport::ManualClock clock{1000};
};

TEST_F(EffectListTest, WaitingMarksAreFoundAndRemovedByName) {
    const int nLive = plat::effect3d::LiveSets();
    {
        CBattleEffectList list;
        const POINT a{10, 20}, b{30, 40};
        list.Add(&a, "waiting", 0);
        list.Add(&b, "waiting", 0);
        list.Add(&a, "waiting", 0);
        list.Add(&a, "torch", 0);
        // A null name adds nothing, so five calls give four entries.
        list.Add(&a, nullptr, 0);
        EXPECT_EQ(list.GetAmount(), 4);
        EXPECT_TRUE(list.IsPlaying("waiting", nullptr));
        EXPECT_TRUE(list.IsPlaying("waiting", &b));
        EXPECT_FALSE(list.IsPlaying(nullptr, nullptr));
        // With a position only the first match goes.
        list.Remove("waiting", &a);
        ASSERT_EQ(list.GetAmount(), 3);
        // The first mark at a is gone and the later one has moved up: the list is now b, a, torch.
        EXPECT_EQ(list.GetAt(0)->GetPos(), b);
        EXPECT_EQ(list.GetAt(1)->GetPos(), a);
        list.Add(&b, "waiting", 0);
        // Without one every entry of the name goes, neighbours included.
        list.Remove("waiting", nullptr);
        ASSERT_EQ(list.GetAmount(), 1);
        EXPECT_EQ(list.GetAt(0)->GetName(), "torch");
        EXPECT_EQ(plat::effect3d::LiveSets(), nLive + 1);
    }
    EXPECT_EQ(plat::effect3d::LiveSets(), nLive);
}

TEST_F(EffectListTest, FinishedEffectsLeaveAtTheNextProcessInOrder) {
    plat::effect3d::SetEffectDuration("short", 100);
    // A duration of 0 does not run out: at 150 ticks "short" is past its 100 and leaves, while
    // both "long" entries stay.
    plat::effect3d::SetEffectDuration("long", 0);
    CBattleEffectList list;
    const POINT p{0, 0};
    list.Add(&p, "long", 1);
    list.Add(&p, "short", 1);
    list.Add(&p, "long", 1);
    EXPECT_TRUE(list.Process());
    EXPECT_EQ(list.GetAmount(), 3);
    clock.Advance(150);
    EXPECT_TRUE(list.Process());
    ASSERT_EQ(list.GetAmount(), 2);
    EXPECT_EQ(list.GetAt(1)->GetName(), "long");
    list.DeleteAll();
    EXPECT_EQ(list.GetAmount(), 0);
}

TEST_F(EffectListTest, NoEffectSetNoEntry) {
    plat::effect3d::SetCreateAvailable(false);
    CBattleEffectList list;
    const POINT p{0, 0};
    list.Add(&p, "waiting", 1);
    EXPECT_EQ(list.GetAmount(), 0);
}

TEST(CampFormation, OnlyTheTwoCampsKeepAFormation) {
    CCampFormation f;
    EXPECT_TRUE(f.SetFormation(1, 7));
    EXPECT_TRUE(f.SetFormation(2, 9));
    // A refused camp reads back as 0, the same value a camp has after Reset.
    EXPECT_FALSE(f.SetFormation(3, 5));
    EXPECT_EQ(f.GetFormation(1), 7);
    EXPECT_EQ(f.GetFormation(2), 9);
    EXPECT_EQ(f.GetFormation(3), 0);
    f.Reset();
    EXPECT_EQ(f.GetFormation(2), 0);
}

} // namespace
