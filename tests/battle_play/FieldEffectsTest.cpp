// Moving effects on the manual clock, the magic-effect list's clear, and the
// battle's small settings.
#include "BattleFixture.h"

#include "battle/MagicEffect.h"
#include "roledata/RoleData.h"
#include "tessary/ITessary.h"

#include <cstring>

namespace {

using namespace playtest;

class FieldEffectsTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // Moving effects are stepped only while the battle is active; an inactive one drops them,
        // so the set-up switches it on.
        battle->SetActive(true);
    }
    void TearDown() override {
        battle->SetActive(false);
        BattleFixture::TearDown();
    }
};

TEST_F(FieldEffectsTest, SpeedZeroTravels500UnitsASecondAndEndsAfterOneSecond) {
    const POINT from{0, 0}, to{250, 0};
    ASSERT_TRUE(battle->AddMovingEffect(&from, &to, "arrow_soul", 0, nullptr));
    // The reference stays bound to the battle's own list, so its size and entries can be read
    // again after each step.
    const auto& v = battle->GetMovingEffects();
    battle->ProcessMovingEffects(); // the first step starts the clock
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].nSpeed, 500);
    struct Step {
        DWORD dwAdvance;
        int x;
        std::size_t nLeft;
    };
    // The clock adds up over the steps: 250 ms at 500 units a second give x 125, 500 ms give the
    // target's 250. At exactly 1000 ms the effect still rests there, and one millisecond later it
    // is gone.
    for (const Step s : {Step{250, 125, 1}, Step{250, 250, 1}, Step{500, 250, 1}, Step{1, 0, 0}}) {
        clock.Advance(s.dwAdvance);
        battle->ProcessMovingEffects();
        ASSERT_EQ(v.size(), s.nLeft);
        // The last step leaves the list empty, so there is no v[0] to read.
        if (s.nLeft != 0) {
            EXPECT_EQ(v[0].current.x, s.x);
            EXPECT_EQ(v[0].current.y, 0);
        }
    }
}

TEST_F(FieldEffectsTest, AStillEffectAndItsLinkEndAfterOneSecond) {
    CFighter* move = Fighter(2, 601, 1);
    CFighter* hide = Fighter(2, 602, 1);
    Fighter(2, 603, 1);
    // Switched on first, so the check at the end sees a real change to inactive.
    hide->SetActive(1);
    CBattle::MovingLink link;
    link.idMove = 601;
    link.idHide = 602;
    link.idRemove = 603;
    // When the effect ends, the link moves 601 to this point, deactivates 602 and takes 603 out of
    // the battle.
    link.pos = POINT{70, 80};
    const POINT at{40, 40};
    // Start and target are the same, so the speed of 600 has no way to cover and only the time
    // limit can end it.
    ASSERT_TRUE(battle->AddMovingEffect(&at, &at, "arrow_soul", 600, &link));
    battle->ProcessMovingEffects();
    clock.Advance(1000);
    battle->ProcessMovingEffects();
    ASSERT_EQ(battle->GetMovingEffects().size(), 1u);
    EXPECT_EQ(battle->GetMovingEffects()[0].current, at);
    clock.Advance(1);
    battle->ProcessMovingEffects();
    EXPECT_TRUE(battle->GetMovingEffects().empty());
    EXPECT_EQ(move->GetPos().x, 70);
    EXPECT_EQ(move->GetPos().y, 80);
    EXPECT_FALSE(hide->IsActive());
    EXPECT_EQ(battle->GetFighter(2, 603), nullptr);
}

TEST_F(FieldEffectsTest, AnInactiveBattleDropsItsMovingEffects) {
    const POINT from{0, 0}, to{1000, 0};
    ASSERT_TRUE(battle->AddMovingEffect(&from, &to, "arrow", 100, nullptr));
    EXPECT_FALSE(battle->AddMovingEffect(nullptr, &to, "arrow", 100, nullptr));
    battle->SetActive(false);
    // The list is checked after a step, which is where an inactive battle lets go of its effects.
    battle->ProcessMovingEffects();
    EXPECT_TRUE(battle->GetMovingEffects().empty());
}

TEST_F(FieldEffectsTest, ClearingTheMagicEffectsFreesTheirCasters) {
    CFighter* caster = Fighter(1, 11, 1);
    Fighter(4, 21, 2);
    BattleCommandInfo info;
    info.nCommand = 50;
    info.idTarget = 21;
    info.nTargetType = 4;
    info.strName = "arrow";
    info.bFlag = 1; // a hit: the caster waits for it
    battle->StartMagicEffect(info, caster);
    ASSERT_EQ(battle->GetMagicEffects().size(), 1u);
    EXPECT_TRUE(caster->GetFlagD());
    battle->ClearMagicEffects();
    EXPECT_TRUE(battle->GetMagicEffects().empty());
    EXPECT_FALSE(caster->GetFlagD());
}

TEST_F(FieldEffectsTest, SettingsAsTheyAreStored) {
    // The time scale ignores 0 and negative values.
    battle->SetTimeScale(2.5);
    battle->SetTimeScale(0.0);
    battle->SetTimeScale(-1.0);
    EXPECT_EQ(battle->GetTimeScale(), 2.5);
    // Dimming: off dims nothing; on dims all but the focus ids, which a new
    // switch forgets.
    battle->AddFocusId(21);
    // 22 was never a focus id, so this answer comes from the dimming being off.
    EXPECT_FALSE(battle->IsDimmed(22));
    battle->SetFocusDim(true);
    battle->AddFocusId(21);
    battle->AddFocusId(0);
    EXPECT_FALSE(battle->IsDimmed(21));
    EXPECT_TRUE(battle->IsDimmed(22));
    battle->SetFocusDim(false);
    battle->SetFocusDim(true);
    EXPECT_TRUE(battle->IsDimmed(21));
    battle->SetFocusDim(false);
    // The camera hold waits for its point, takes it once, and keeps the time
    // it was switched off.
    battle->SetCameraHold(true);
    EXPECT_EQ(battle->GetCameraHoldTime(), static_cast<DWORD>(-1));
    const int first[3] = {1, 2, 3};
    battle->SetCameraHoldPoint(first);
    EXPECT_EQ(battle->GetCameraHoldTime(), timeGetTime());
    clock.Advance(50);
    battle->SetCameraHoldPoint(first);
    // The second point is ignored: the stored time stays 50 ms behind the manual clock.
    EXPECT_NE(battle->GetCameraHoldTime(), timeGetTime());
    battle->SetCameraHold(false);
    EXPECT_EQ(battle->GetCameraHoldTime(), timeGetTime());
}

TEST_F(FieldEffectsTest, CameraReloadOnlyForCommandOne) {
    EXPECT_EQ(battle->ReloadCamera(3), 2);
    EXPECT_EQ(battle->ReloadCamera(0), -1);
    CRoleRecord rec;
    // The first 18 fields are the floats 1 to 18, four bytes apart. PutU32 takes integers, so
    // memcpy passes on their bit patterns unchanged.
    for (std::uint32_t i = 0; i < 18; ++i) {
        const float f = static_cast<float>(i + 1);
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        rec.PutU32(i * 4, bits);
    }
    rec.PutU32(18 * 4, 7).PutU32(19 * 4, 300).PutU32(20 * 4, 500);
    RoleDataQuery()->SetRecord(ROLETABLE_BATTLE_CAMERA, 0, rec);
    battle->SetActive(false);
    // The result is 0 in an inactive battle as well as in an active one; the hero's queue, one
    // command longer, is what shows that a reload reached him.
    EXPECT_EQ(battle->ReloadCamera(1), 0);
    battle->SetActive(true);
    CFighter* hero = Fighter(1, kHeroId, 1);
    const std::size_t nBefore = hero->GetQueuedCommands();
    EXPECT_EQ(battle->ReloadCamera(1), 0);
    EXPECT_EQ(hero->GetQueuedCommands(), nBefore + 1);
}

} // namespace
