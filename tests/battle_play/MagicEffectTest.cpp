/*
 * Tests the magic effects that fly from a caster to a target: their speed, their flight path,
 * where they start, what they do on arrival and how long they keep the caster busy. Most tests
 * build an effect on its own and step it by hand with Process, which returns true once it has
 * ended. The last test also starts one through the battle, whose list steps and removes it. All
 * effects of a caster share its flag D, which may clear only when the last of them has let go, so
 * a test that steps an effect itself calls ReleaseCaster before it expects the flag to be clear.
 */
#include "BattleFixture.h"

#include "battle/BattleCommandSequence.h"
#include "battle/MagicEffect.h"
#include "roledata/BattleTables.h"
#include "roledata/RoleData.h"
#include "support/TestSupport.h"
#include "world/RoleDataFile.h"

#include <memory>

namespace {

using namespace playtest;

// The caster stands at x 0 and the target at x 300 on the same line, so the expected flight
// targets can be read straight from these positions.
class MagicEffectTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        caster = Fighter(1, 80, 1);
        target = Fighter(4, 81, 2);
        caster->SetPos(BattlePoint{0, 0, 0});
        target->SetPos(BattlePoint{300, 0, 0});
    }
    // The caller owns the effect that CreateNew returns, hence the unique_ptr. The ids and types
    // are those of the two fighters made in SetUp. A speed of 0 asks for the default of the kind.
    std::unique_ptr<CMagicEffect> Make(int nKind, int nSpeed = 300, BOOL bHit = TRUE) {
        return std::unique_ptr<CMagicEffect>(
            CMagicEffect::CreateNew("fireball", 80, 1, 81, 4, nKind, nSpeed, bHit));
    }
    // Steps the effect every 50 ms until it ends; the number of steps.
    int Fly(CMagicEffect& e) {
        // The limit of 1000 steps, 50 seconds of the test's clock, ends the loop for an effect
        // that would never finish, so it cannot hang the test.
        int n = 0;
        while (!e.Process() && n < 1000) {
            clock.Advance(50);
            ++n;
        }
        return n;
    }
    CFighter* caster = nullptr;
    CFighter* target = nullptr;
};

TEST_F(MagicEffectTest, UnknownKindsEndAtOnceWithoutAFieldEffect) {
    // The kinds just below and just above 1000 to 1004, the ones that have a shipped default
    // speed.
    for (int nKind : {999, 1005}) {
        auto e = Make(nKind);
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(e->Process()) << nKind;
        EXPECT_FALSE(e->HasFieldEffect());
        e->ReleaseCaster();
    }
    EXPECT_FALSE(caster->GetFlagD());
    // Without an effect name nothing is created, even for the known kind 1001.
    EXPECT_EQ(CMagicEffect::CreateNew(nullptr, 80, 1, 81, 4, 1001, 0, TRUE), nullptr);
}

TEST_F(MagicEffectTest, AZeroSpeedTakesTheDefaultOfItsKind) {
    // Has to come before the file is loaded: without the table kind 1003 falls back to 100, with
    // it the speed is 90.
    EXPECT_EQ(Make(1003, 0, FALSE)->GetSpeed(), 100);
    // The defaults the program ships, by the kind's index.
    ASSERT_GT(LoadRoleDataFile(testsupport::ShippedRoleData("battleplay.txt").string()), 0);
    const struct {
        int nKind;
        int nSpeed;
    } cases[] = {{1000, 120}, {1001, 160}, {1002, 160}, {1003, 90}, {1004, 90}};
    for (const auto& c : cases)
        EXPECT_EQ(Make(c.nKind, 0, FALSE)->GetSpeed(), c.nSpeed) << c.nKind;
    // A speed given stays.
    EXPECT_EQ(Make(1003, 20, FALSE)->GetSpeed(), 20);
}

TEST_F(MagicEffectTest, OnlyArcKindsHonourAFixedPoint) {
    for (int nKind : {1001, 1003}) {
        auto e = Make(nKind);
        // Set before the first Process, which starts the flight. Kind 1001 then heads for the
        // fixed point, while 1003 ignores it and heads for the target at {300, 0}.
        e->SetTargetPoint(POINT{50, 70});
        EXPECT_FALSE(e->Process());
        ASSERT_TRUE(e->HasFieldEffect());
        const POINT want = nKind == 1001 ? POINT{50, 70} : POINT{300, 0};
        EXPECT_EQ(e->GetFlightTarget().x, want.x) << nKind;
        EXPECT_EQ(e->GetFlightTarget().y, want.y) << nKind;
    }
}

TEST_F(MagicEffectTest, TheArcPeaksOverTheMiddle) {
    const POINT start{0, 0};
    const POINT end{300, 0};
    BOOL bUp = TRUE;
    // The height is 60 halfway along a path of 300 and 0 at both ends. The middle itself already
    // counts as coming down, so bUp turns false there.
    EXPECT_EQ(CMagicEffect::GetArcHeight(start, end, POINT{150, 0}, &bUp), 60);
    EXPECT_FALSE(bUp);
    EXPECT_EQ(CMagicEffect::GetArcHeight(start, end, start, &bUp), 0);
    EXPECT_TRUE(bUp);
    EXPECT_EQ(CMagicEffect::GetArcHeight(start, end, end, &bUp), 0);
    // The lob: pulled back before half a second, at its peak at pace 0.
    EXPECT_EQ(CMagicEffect::GetLobHeight(start, end, start, &bUp, 0, 150), 120);
    EXPECT_TRUE(bUp);
    // At the same point, a pace of -75 instead of 0 brings the height from 120 down to 30.
    EXPECT_EQ(CMagicEffect::GetLobHeight(start, end, start, &bUp, -75, 150), 30);
    // The tilt is simply added: a full turn gives about 7.068 and is not wrapped back to a small
    // angle.
    EXPECT_FLOAT_EQ(CMagicEffect::TiltYaw(6.2831853f, TRUE), 6.2831853f + 0.785f);
}

TEST_F(MagicEffectTest, TheLaunchOffsetIsThatOfTheCastersSideLookAndWeapon) {
    // The record of (side 1, look 7, weapon kind 3012): 43012345 % 10^7 / 1000.
    caster->SetLook(7);
    caster->SetRWeapon(43012345);
    ASSERT_EQ(caster->GetSide(), 1);
    // Planted: the demo's fighters carry no weapon with a launch record.
    const auto Record = [](int a, int b, int c) {
        // The four numbers are the x offset, the y offset, the height and the hit delay, which is
        // 250 in every record.
        return CRoleRecord(16).PutU32(0, a).PutU32(4, b).PutU32(8, c).PutU32(12, 250);
    };
    // The first key is the side times 65536 plus the look, here 65543; the second is the weapon
    // kind.
    RoleDataExQuery()->SetRecord(BattleTableLayout::TABLE_WEAPON_RECORD,
                                 RoleKey(1 * 65536 + 7, 3012), Record(10, 20, 30));
    // Other sides, looks and kinds are other weapons.
    RoleDataExQuery()->SetRecord(BattleTableLayout::TABLE_WEAPON_RECORD,
                                 RoleKey(2 * 65536 + 7, 3012), Record(90, 90, 90));
    // 4301 is what the leading digits of 43012345 would give, so a kind cut from the wrong end of
    // the number shows up as 80.
    RoleDataExQuery()->SetRecord(BattleTableLayout::TABLE_WEAPON_RECORD,
                                 RoleKey(1 * 65536 + 7, 4301), Record(80, 80, 80));
    RoleDataExQuery()->SetRecord(BattleTableLayout::TABLE_WEAPON_RECORD,
                                 RoleKey(1 * 65536 + 8, 3012), Record(70, 70, 70));
    auto e = Make(1001, 300, FALSE);
    // 10 and 20 come from the record, 32 and 16 are added to them, and the sum is negated: -42 and
    // -36.
    EXPECT_EQ(e->GetOffsetX(), -(10 + 32));
    EXPECT_EQ(e->GetOffsetY(), -(20 + 16));
    EXPECT_EQ(e->GetHeight(), 30 + caster->GetShowHeight());
    // The same record times a ranged blow.
    EXPECT_EQ(battle->GetHitDelay(caster), 250);
    // 43099000 gives kind 3099, for which nothing is planted, so the delay falls back to 100.
    caster->SetRWeapon(43099000);
    EXPECT_EQ(battle->GetHitDelay(caster), 100) << "no record";
    EXPECT_EQ(battle->GetHitDelay(nullptr), 1);
}

TEST_F(MagicEffectTest, ResultsGiveDodgeHurtAndDeath) {
    struct Case {
        int nResult;
        std::size_t nCommands; // fighter commands on the target
        int nLife;
    };
    // Result 101 is the dodge: no command and the life stays at 100. Results 2 and 10 both take 40
    // and leave 60, but queue two commands and one.
    for (const Case c : {Case{101, 0, 100}, Case{2, 2, 60}, Case{10, 1, 60}}) {
        // The cases share one target, so its commands, life and state and the battle's streams are
        // put back before each of them.
        battle->GetStreamManager()->Clear();
        target->ClearCommands();
        target->SetLife(100);
        target->SetState(0);
        auto e = Make(1002);
        e->AddTarget(81, 4, -40, c.nResult, 0);
        EXPECT_TRUE(caster->GetFlagD());
        Fly(*e);
        EXPECT_FALSE(e->HasFieldEffect());
        EXPECT_EQ(target->GetQueuedCommands(), c.nCommands) << c.nResult;
        EXPECT_EQ(target->GetLife(), c.nLife) << c.nResult;
        if (c.nResult == 101) {
            EXPECT_EQ(battle->GetStreamManager()->GetDefaultStream()->m_setSequence.size(), 2u);
        }
        e->ReleaseCaster();
        EXPECT_FALSE(caster->GetFlagD()) << "the caster is free after " << c.nResult;
    }
}

TEST_F(MagicEffectTest, TheCasterStaysBusyUntilItsLastEffectEnds) {
    // This effect goes into the battle's own list, so the battle steps it and releases the caster;
    // the test never does so itself.
    battle->StartMagicEffect(
        [] {
            BattleCommandInfo info;
            info.nCommand = 50;
            info.strName = "arrow";
            info.idTarget = 81;
            info.nTargetType = 4;
            info.nParam1 = 1002;
            info.nParam2 = 300;
            info.bFlag = 1;
            info.nState = 101; // a dodge: the path that used to leave it busy
            return info;
        }(),
        caster);
    // Made outside the battle, so the list still holds one effect while two of them keep the
    // caster busy.
    auto second = Make(1005);
    ASSERT_EQ(battle->GetMagicEffects().size(), 1u);
    EXPECT_TRUE(caster->GetFlagD());
    // The unknown kind ends first: the flying arrow still holds the caster.
    EXPECT_TRUE(second->Process());
    second->ReleaseCaster();
    EXPECT_TRUE(caster->GetFlagD());
    // At most 100 steps of 50 ms, so an arrow that never lands fails the checks below instead of
    // looping forever.
    for (int i = 0; i < 100 && !battle->GetMagicEffects().empty(); ++i) {
        battle->ProcessMagicEffects();
        clock.Advance(50);
    }
    EXPECT_TRUE(battle->GetMagicEffects().empty());
    EXPECT_FALSE(caster->GetFlagD());
}

} // namespace
