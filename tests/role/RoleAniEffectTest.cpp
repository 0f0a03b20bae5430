/*
 * Checks an animation that plays a series of pictures at a role: its loops and pauses over time,
 * and where its current picture is drawn. Set or SetByType starts it at the present clock time,
 * Process derives frame and hidden state from the time passed and returns 0 once it is over, and
 * Show draws the picture. Process therefore comes before GetFrame, IsHidden and Show in each
 * round.
 */
#include "RoleActTestSupport.h"

#include "dataset/GameDataSet.h"
#include "role/RoleAniEffect.h"
#include "support/TestRoleData.h"

namespace {

using namespace roletest;

class AniEffectTest : public RoleActTest {
protected:
    AniEffectTest() {
        // Four pictures of 20 by 40 stand behind the name, and the timings below rest on that
        // count of four. The data set is shared, so the destructor clears it.
        GameDataSetQuery()->SetAni("ani/effect.ani", "glow",
                                   {{20, 40}, {20, 40}, {20, 40}, {20, 40}});
    }
    ~AniEffectTest() override { GameDataSetQuery()->Clear(); }
};

// One round is 4 x 100 + 600 = 1000 ms. The pause after the last run counts too: from 1400 ms the
// effect is hidden but still active, and it ends only at 2000 ms.
TEST_F(AniEffectTest, RunsItsLoopsWithPausesAndFinishes) {
    CRoleAniEffect ani;
    ASSERT_EQ(ani.Set("glow", 2, 100, 0, 600, 0, 0, 0, 0), 1);
    // Frames 0 to 3 over 400 ms, hidden for 600 ms, again, over at 2000 ms.
    struct Step {
        DWORD at;
        int result;
        int frame;
        bool hidden;
    } steps[] = {
        {0, 1, 0, false},   {99, 1, 0, false},  {100, 1, 1, false},  {399, 1, 3, false},
        {400, 1, 3, true},  {999, 1, 3, true},  {1000, 1, 0, false}, {1350, 1, 3, false},
        {1400, 1, 3, true}, {1999, 1, 3, true}, {2000, 0, 3, true},
    };
    DWORD now = 0;
    for (const auto& s : steps) {
        m_clock.Advance(s.at - now);
        now = s.at;
        EXPECT_EQ(ani.Process(), s.result) << s.at;
        if (s.result) {
            EXPECT_EQ(ani.GetFrame(), s.frame) << s.at;
            EXPECT_EQ(ani.IsHidden(), s.hidden) << s.at;
        }
    }
}

TEST_F(AniEffectTest, RefusesBadParametersAndSurvivesAFrameTimeOfZero) {
    CRoleAniEffect ani;
    EXPECT_EQ(ani.Set(nullptr, 1, 100, 0, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(ani.Set("glow", 0, 100, 0, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(ani.Process(), 0) << "never set: inactive";

    ASSERT_EQ(ani.Set("glow", 3, 0, 0, 0, 0, 0, 0, 0), 1);
    EXPECT_EQ(ani.Process(), 0) << "nothing to play: over, no division by zero";
    ASSERT_EQ(ani.Set("glow", 3, 0, 0, 500, 0, 0, 0, 0), 1);
    // A pause of 500 ms does not keep it alive when the frame time is 0.
    EXPECT_EQ(ani.Process(), 0);

    ASSERT_EQ(ani.Set("missing", 1, 100, 0, 0, 0, 0, 0, 0), 1);
    m_clock.Advance(100000);
    EXPECT_EQ(ani.Process(), 1) << "waits for its pictures";

    ASSERT_EQ(ani.Set("glow", 1, 100, 0, 0, 0, 0, 0, 300), 1);
    m_clock.Advance(299);
    EXPECT_EQ(ani.Process(), 1);
    plat::gfx::Reset();
    ani.Reset();
    EXPECT_EQ(ani.Process(), 0) << "reset: inactive";
    ani.Show(100, 100);
    EXPECT_TRUE(plat::gfx::Calls(plat::gfx::DrawKind::Picture).empty());
}

TEST_F(AniEffectTest, ShowsTheFrameAboveThePointScaledWithTheView) {
    CRoleAniEffect ani;
    ASSERT_EQ(ani.Set("glow", 1, 100, 7, 0, 10, -5, 0, 200), 1);
    plat::gfx::Reset();
    ani.Process();
    ani.Show(300, 200);
    EXPECT_TRUE(plat::gfx::Calls(plat::gfx::DrawKind::Picture).empty()) << "still delayed";

    // Frame 3 is 300 / 100 counted from Set; counted from the end of the 200 ms delay it would be
    // frame 1.
    m_clock.Advance(300); // the delay counts into the run: frame 3
    ani.Process();
    const POINT origin{100, 50};
    Map()->SetViewOrigin(&origin);
    ani.Show(300, 200);
    Map()->SetViewScale(200);
    ani.Show(300, 200);
    auto pictures = plat::gfx::Calls(plat::gfx::DrawKind::Picture);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].text, "ani/effect.ani:glow:3");
    // (300 + 10 - 10, 200 - 5 - 30) on the map, less the view origin.
    EXPECT_EQ(pictures[0].x1, 200);
    EXPECT_EQ(pictures[0].y1, 115);
    EXPECT_EQ(pictures[0].x2, 20);
    EXPECT_EQ(pictures[0].y2, 40);
    EXPECT_EQ(pictures[0].b, 7);
    // Zoomed around the screen centre (400, 300), twice the size.
    EXPECT_EQ(pictures[1].x1, 0);
    EXPECT_EQ(pictures[1].y1, -70);
    EXPECT_EQ(pictures[1].x2, 40);
    EXPECT_EQ(pictures[1].y2, 80);
}

TEST_F(AniEffectTest, SetByTypeReadsTheEffectRecord) {
    // Effect type 12's line, through the role data file's reader.
    ASSERT_EQ(testsupport::LoadTestRoleData("roleshow.txt"), 8);
    CRoleAniEffect ani;
    EXPECT_EQ(ani.SetByType(0), 0);
    EXPECT_EQ(ani.SetByType(13), 0);
    EXPECT_EQ(ani.SetByType(12), 1);
    EXPECT_STREQ(ani.GetName(), "glow");
    EXPECT_EQ(ani.GetLoops(), 4);
    m_clock.Advance(799);
    EXPECT_EQ(ani.Process(), 1);
    m_clock.Advance(1);
    EXPECT_EQ(ani.Process(), 0) << "4 runs of 4 frames at 50 ms";
}

} // namespace
