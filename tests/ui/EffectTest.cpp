// Named one-shot effects, the teaching banners, flights along an arc and the
// soul that rises and flies.
#include "effect3d/IMy3DEffect.h"
#include "time/TimeSource.h"
#include "ui/base/EffectSet.h"
#include "ui/base/FlyEffect.h"

#include <gtest/gtest.h>

namespace {

// Each test starts with the effect platform reset and the clock held by hand at 50000, so time
// moves only through Advance and a limit can be checked to the millisecond. TearDown hands the
// clock back, or later tests would run on frozen time.
class Effects : public ::testing::Test {
protected:
    void SetUp() override {
        plat::effect3d::Reset();
        plat::clock::SetManual(true);
        plat::clock::Set(50000);
    }
    void TearDown() override {
        plat::effect3d::Reset();
        plat::clock::SetManual(false);
    }
};

TEST_F(Effects, UniqueNamesKeepOneAndRemovalTakesEveryEntryOfTheName) {
    // The live count is compared with this baseline, so the test does not depend on it being zero.
    const int live = plat::effect3d::LiveSets();
    const int at[2] = {100, 200};
    {
        CEffectSet set;
        EXPECT_TRUE(set.AddEffect(at, "autoseek", true));
        // With the unique flag set, a name already present still reports success but adds no
        // second entry.
        EXPECT_TRUE(set.AddEffect(at, "autoseek", true));
        EXPECT_EQ(set.GetAmount(), 1u);
        // Without the flag the name is stored again: two "autoseek" entries plus "danger_in" make
        // three, and one RemoveEffect call then leaves one.
        EXPECT_TRUE(set.AddEffect(at, "autoseek", false));
        EXPECT_TRUE(set.AddEffect(at, "danger_in", false));
        EXPECT_EQ(set.GetAmount(), 3u);
        EXPECT_FALSE(set.HasEffect(""));
        EXPECT_FALSE(set.HasEffect(nullptr));
        set.RemoveEffect("autoseek");
        EXPECT_EQ(set.GetAmount(), 1u);
        EXPECT_TRUE(set.HasEffect("danger_in"));
        EXPECT_EQ(plat::effect3d::LiveSets(), live + 1);
    }
    EXPECT_EQ(plat::effect3d::LiveSets(), live);
}

TEST_F(Effects, FinishedEffectsLeaveTogetherAndAFailedCreateIsReported) {
    plat::effect3d::SetEffectDuration("short", 100);
    plat::effect3d::SetEffectDuration("long", 1000);
    const int at[2] = {0, 0};
    CEffectSet set;
    set.AddEffect(at, "short", false);
    set.AddEffect(at, "short", false);
    set.AddEffect(at, "long", false);
    // 150 ms is past the 100 of both short effects and well below the 1000 of the long one, so a
    // single Process must drop two entries.
    plat::clock::Advance(150);
    set.Process();
    ASSERT_EQ(set.GetAmount(), 1u);
    EXPECT_TRUE(set.HasEffect("long"));
    plat::effect3d::SetCreateAvailable(false);
    EXPECT_FALSE(set.AddEffect(at, "long", false));
}

TEST_F(Effects, TeacherBannerSlidesInHoldsAndSlidesOut) {
    CImpartEffect impart;
    impart.SetShowTeacher(true);
    impart.SetTeacherLevel(6); // no picture of its own: the title only
    // The offset moves per call, not by the clock: seven calls bring it to rest at 0, and seven
    // more later carry it to 700.
    for (int i = 0; i < 7; ++i)
        impart.ShowTeacher();
    EXPECT_EQ(impart.GetTeacherOffset(), 0);
    plat::clock::Advance(2000);
    impart.ShowTeacher();
    EXPECT_EQ(impart.GetTeacherOffset(), 0);
    // The hold includes its 2000th millisecond, so the slide out needs one more.
    plat::clock::Advance(1);
    for (int i = 0; i < 7; ++i)
        impart.ShowTeacher();
    EXPECT_EQ(impart.GetTeacherOffset(), 700);
    EXPECT_TRUE(impart.IsShowingTeacher());
    // At 700 the banner still counts as showing; the following call ends it.
    impart.ShowTeacher();
    EXPECT_FALSE(impart.IsShowingTeacher());
}

TEST_F(Effects, FlightsArcByTheirStartAndAZeroLengthFlightEndsAtItsTarget) {
    CFlyEffect fly;
    const int near[2] = {30, 40};
    const int far[2] = {400, 600};
    const int to[2] = {10, 10};
    fly.SetRoute(near, to);
    EXPECT_EQ(fly.GetArc(), 300);
    EXPECT_EQ(fly.GetDuration(), 1500u);
    EXPECT_FALSE(fly.IsFlying());
    fly.SetRoute(far, to);
    EXPECT_EQ(fly.GetArc(), 500);

    // SetPath takes its arc from the end point.
    fly.SetPath(to, far, timeGetTime(), 0);
    EXPECT_EQ(fly.GetArc(), 500);
    int x = 0;
    int y = 0;
    // With a duration of 0 the flight is already at its end, so the point is the target itself.
    fly.PointAt(timeGetTime(), x, y);
    EXPECT_EQ(x, 400);
    EXPECT_EQ(y, 600);
    fly.Update();
    EXPECT_FALSE(fly.IsFlying());

    // Halfway the bulge is greatest.
    fly.SetPath(near, far, timeGetTime(), 1000);
    fly.PointAt(timeGetTime() + 500, x, y);
    // The midpoint of 30 and 400 is 215, and the full arc of 500 is added to x only; y stays at
    // the plain midpoint of 40 and 600.
    EXPECT_EQ(x, 215 + 500);
    EXPECT_EQ(y, 320);
}

// State 1 lasts until 1500 ms and state 2 until 2000, each checked one millisecond before and at
// the change. Once in state 3, a new target is refused.
TEST_F(Effects, SoulRisesWaitsAndStartsItsFlightAtTwoSeconds) {
    CSoulFlyEffect soul(100, 100);
    soul.Process();
    EXPECT_EQ(soul.GetState(), 1);
    plat::clock::Advance(1499);
    soul.Process();
    EXPECT_EQ(soul.GetState(), 1);
    plat::clock::Advance(1);
    soul.Process();
    EXPECT_EQ(soul.GetState(), 2);
    plat::clock::Advance(499);
    soul.Process();
    EXPECT_EQ(soul.GetState(), 2);
    plat::clock::Advance(1);
    soul.Process();
    EXPECT_EQ(soul.GetState(), 3);
    EXPECT_FALSE(soul.SetTarget(300, 300));
}

} // namespace
