// One battle step's window shake and focus dimming, and the fighter
// commands that switch them and the motion kind.
#include "BattleFixture.h"
#include "PlayTestSupport.h"

namespace {

using namespace playtest;

class BattleStepTest : public BattleFixture {};

TEST_F(BattleStepTest, AShakeLiftsTheWindowThreeTimesIn600Ms) {
    battle->SetShake(TRUE, 0);
    // Each lift is a 200 ms triangle, up for 100 ms and down for 100: at 50 ms the offset is -10 *
    // 50 / 100 = -5. At 599 ms the remaining 0.1 pixel comes out as 0.
    const struct {
        unsigned at;
        int y;
    } steps[] = {{0, 0}, {50, -5}, {100, -10}, {150, -5}, {200, 0}, {300, -10}, {599, 0}, {650, 0}};
    unsigned now = 0;
    for (const auto& s : steps) {
        // Advance takes a difference and both values are unsigned, so the steps must stay in
        // ascending order or the subtraction wraps.
        clock.Advance(s.at - now);
        now = s.at;
        battle->Process();
        EXPECT_EQ(battle->GetShakeOffset().y, s.y) << s.at;
        EXPECT_EQ(battle->GetShakeOffset().x, 0);
    }
    // A height of 0 gave lifts of 10 pixels; a nonzero one is the peak itself, reached after 100
    // ms.
    battle->SetShake(TRUE, 30);
    clock.Advance(100);
    battle->Process();
    EXPECT_EQ(battle->GetShakeOffset().y, -30);
    // Switched off at the peak, the offset drops to 0 with no time passing.
    battle->SetShake(FALSE, 0);
    battle->Process();
    EXPECT_EQ(battle->GetShakeOffset().y, 0);
}

TEST_F(BattleStepTest, FocusDimmingMovesTheBrightnessOver500Ms) {
    battle->SetFocusDim(true);
    const struct {
        unsigned at;
        int alpha;
    } on[] = {{0, 160}, {250, 207}, {500, 255}, {900, 255}};
    // Half way the value is 160 + 95 / 2 = 207.5, read as 207.
    unsigned now = 0;
    for (const auto& s : on) {
        clock.Advance(s.at - now);
        now = s.at;
        battle->Process();
        EXPECT_EQ(battle->GetParamA(), s.alpha) << "on " << s.at;
    }
    battle->SetFocusDim(false);
    battle->Process();
    EXPECT_EQ(battle->GetParamA(), 255);
    clock.Advance(250);
    battle->Process();
    EXPECT_EQ(battle->GetParamA(), 207);
    clock.Advance(250);
    battle->Process();
    EXPECT_EQ(battle->GetParamA(), 160);
}

TEST_F(BattleStepTest, FighterCommandsSwitchShakeDimmingAndTheMotionKind) {
    CFighter* p = Fighter(4, 51, 2);
    auto give = [&](int nType, float fValue = 0.0f) {
        SBattleCommand c;
        c.nType = nType;
        c.fValue = fValue;
        // A failed ASSERT leaves only this lambda, which must return void for it; the test itself
        // goes on.
        ASSERT_TRUE(p->AddCommand(c));
        for (int i = 0; i < 3; ++i)
            p->Process();
        EXPECT_EQ(p->GetCommandType(), BCMD_STAND) << nType;
    };
    give(6);
    EXPECT_TRUE(battle->IsShaking());
    give(7);
    EXPECT_FALSE(battle->IsShaking());

    battle->SetFocusDim(true);
    clock.Advance(500);
    // give runs the fighter without moving the clock, so the value read next is still 255.
    give(8);
    battle->Process();
    EXPECT_EQ(battle->GetParamA(), 255) << "the dimming starts to lift";

    give(4);
    p->SetMotionKind(3);
    EXPECT_EQ(p->GetMotionKind(), 5) << "a locked kind stays 5";
    give(5);
    p->SetMotionKind(3);
    EXPECT_EQ(p->GetMotionKind(), 3);
    // The kind is 3 by now, so reading 0 shows that command 27 resets it.
    give(27);
    EXPECT_EQ(p->GetMotionKind(), 0);
    give(35, 1.5f);
    EXPECT_FLOAT_EQ(p->GetDirAngle(), 1.5f);
}

} // namespace
