#include "BattleFixture.h"
#include "PlayTestSupport.h"

#include "battle/BattleCommandSequence.h"
#include "battle/CameraFollow.h"
#include "foundation/BaseFunc.h"
#include "roledata/RoleData.h"
#include "sound/Sound.h"

namespace {

using namespace playtest;

class CommandCodeTest : public BattleFixture {
protected:
    // Plays one command as the stream would at the current tick.
    BOOL Run(BattleCommandInfo& info) { return battle->ExecuteCommand(info, &seq); }
    BattleCommandInfo For(int nCommand, CFighter* p) {
        BattleCommandInfo info =
            Cmd(nCommand, 0, p != nullptr ? p->GetID() : 0, p != nullptr ? p->GetType() : 0);
        return info;
    }
    CBattleCommandSequence seq;
};

TEST_F(CommandCodeTest, BlinkKeepsItsCommandForTwelveHundredMilliseconds) {
    CFighter* p = Fighter(4, 31, 2);
    BattleCommandInfo info = For(24, p);
    info.nParam2 = 3;
    struct Step {
        unsigned at;
        bool active;
    };
    // Hidden, shown, hidden in 400 ms steps; shown at 1200; then hidden for good.
    const Step steps[] = {{0, false},   {399, false},  {400, true}, {799, true},
                          {800, false}, {1199, false}, {1200, true}};
    unsigned now = 0;
    for (const Step& s : steps) {
        clock.Advance(s.at - now);
        now = s.at;
        EXPECT_FALSE(Run(info)) << s.at;
        EXPECT_EQ(p->IsActive(), s.active) << s.at;
    }
    clock.Advance(1);
    EXPECT_TRUE(Run(info));
    EXPECT_FALSE(p->IsActive());
    // Another value does nothing.
    BattleCommandInfo other = For(24, p);
    other.nParam2 = 4;
    p->SetActive(TRUE);
    EXPECT_TRUE(Run(other));
    EXPECT_TRUE(p->IsActive());
}

TEST_F(CommandCodeTest, LookTransformAndPlacement) {
    CFighter* p = Fighter(2, 32, 1);
    CRoleRecord transform;
    transform.PutU32(RoleDataLayout::TRANSFORM_SCALE, 100);
    RoleDataQuery()->SetRecord(ROLETABLE_TRANSFORM, 2, transform);
    BattleCommandInfo look = For(31, p);
    look.nParam1 = 20000123;
    EXPECT_TRUE(Run(look));
    EXPECT_EQ(p->GetLook(), 123);
    EXPECT_EQ(p->GetTransform(), 2);

    BattleCommandInfo place = For(33, p);
    place.posTarget = {240, -160};
    place.dValue = 1.25;
    EXPECT_TRUE(Run(place));
    EXPECT_EQ(p->GetPos().x, 240);
    EXPECT_EQ(p->GetPos().y, -160);
    EXPECT_FLOAT_EQ(p->GetDirAngle(), 1.25f);
    place.dwDueTime = BattleCommandInfo::kNotScheduled;
    place.nDir = 3;
    place.dValue = 2.5;
    EXPECT_TRUE(Run(place));
    EXPECT_EQ(p->GetDir(), 3);
    EXPECT_NE(p->GetDirAngle(), 2.5f);
}

TEST_F(CommandCodeTest, MagicEffectNeedsItsSecondFighter) {
    CFighter* caster = Fighter(1, 33, 1);
    BattleCommandInfo magic = For(50, caster);
    magic.idTarget = 34;
    magic.nTargetType = 4;
    magic.strName = "fireball";
    magic.nLifeChange = -40;
    EXPECT_TRUE(Run(magic));
    EXPECT_TRUE(battle->GetMagicEffects().empty());

    Fighter(4, 34, 2);
    magic.dwDueTime = BattleCommandInfo::kNotScheduled;
    EXPECT_TRUE(Run(magic));
    ASSERT_EQ(battle->GetMagicEffects().size(), 1u);
    const CMagicEffect& e = *battle->GetMagicEffects().front();
    EXPECT_EQ(e.GetSpeed(), 20);
    EXPECT_EQ(e.GetName(), "fireball");
    EXPECT_FALSE(e.HasTargetPoint());
    ASSERT_EQ(e.GetHitTargets().size(), 1u);
    EXPECT_EQ(e.GetHitTargets()[0].nValue, -40);
}

TEST_F(CommandCodeTest, BattleLevelCodesActWithoutAFighter) {
    BattleCommandInfo end = Cmd(0);
    EXPECT_TRUE(Run(end));
    EXPECT_EQ(TakeSent(), (std::vector<std::pair<int, int>>{{1100, 0}, {1500, 0}}));

    // A command for a fighter that has left is finished without effect.
    BattleCommandInfo gone = Cmd(31, 0, 999, 4);
    gone.nParam1 = 5;
    EXPECT_TRUE(Run(gone));

    // A release without a link does nothing; with one it sets the hold word.
    BattleCommandInfo release = Cmd(113);
    release.nParam2 = 0;
    EXPECT_TRUE(Run(release));
    CBattleCommandSequence held;
    seq.Link(&held, 1, 0, TRUE);
    release.dwDueTime = BattleCommandInfo::kNotScheduled;
    EXPECT_TRUE(Run(release));
    EXPECT_EQ(held.m_nHold, 0);

    // Code 116 empties the fighter links.
    CFighter* a = Fighter(1, 35, 1);
    battle->AddFighterLink(a, a, nullptr, a, 1, 2, 3);
    BattleCommandInfo unlink = Cmd(116);
    EXPECT_TRUE(Run(unlink));
    EXPECT_TRUE(battle->GetFighterLinks().empty());
}

TEST_F(CommandCodeTest, ASoundNamePlaysOnlyInsideTheSoundFolder) {
    testsupport::TempCwd cwd;
    ResetLogRing();
    plat::sound::Reset();
    CFighter* p = Fighter(1, 36, 1);
    for (const char* pszName : {"Avoid", "../../etc/passwd", "a/b", ".."}) {
        BattleCommandInfo sound = For(35, p);
        sound.strName = pszName;
        EXPECT_TRUE(Run(sound));
    }
    const auto calls = plat::sound::Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].file, "sound/Avoid");
    EXPECT_EQ(CountLogLines("battle sound refused"), 3);
}

TEST_F(CommandCodeTest, TheCameraFollowsTheLastFighterAndTheOriginOnceItLeft) {
    CFighter* a = Fighter(1, 37, 1);
    CFighter* b = Fighter(4, 38, 2);
    BattlePoint pos;
    pos.x = 160;
    pos.y = -80;
    b->SetPos(pos);
    BattleCommandInfo onA = For(109, a);
    onA.strName = "path";
    BattleCommandInfo onB = For(109, b);
    onB.strName = "path";
    EXPECT_TRUE(Run(onA));
    EXPECT_TRUE(Run(onB));
    CCameraFollow* follow = GetCameraFollow();
    EXPECT_EQ(follow->idFighter, 38u);
    int xyz[3] = {1, 1, 1};
    follow->GetFollowPos(xyz);
    EXPECT_EQ(xyz[0], 160);
    EXPECT_EQ(xyz[1], 0);
    EXPECT_EQ(xyz[2], -80);
    if (ITessary* pMap = battle->GetBattleMap())
        pMap->DelMapObj(b);
    battle->DelFighter(4, 38);
    follow->GetFollowPos(xyz);
    EXPECT_EQ(xyz[0], 0);
    EXPECT_EQ(xyz[2], 0);
}

TEST_F(CommandCodeTest, StreamsPlayCommandsOnTheBattleAndWaitForBusyFighters) {
    CFighter* p = Fighter(4, 39, 2);
    CSequenceStreamManager* mgr = battle->GetStreamManager();
    CBattleCommandSequence* first = battle->NewCommandSequence();
    BattleCommandInfo look = For(31, p);
    look.nParam1 = 7;
    first->Append(look);
    const POINT to{80, 0};
    first->AddWalk(p, &to, -1, 0, 0, 128);
    battle->AddCommandSequence(&first, nullptr, FALSE);
    CBattleCommandSequence* second = battle->NewCommandSequence();
    BattleCommandInfo look2 = For(31, p);
    look2.nParam1 = 9;
    second->Append(look2);
    battle->AddCommandSequence(&second, nullptr, FALSE);
    EXPECT_EQ(first, nullptr);
    EXPECT_FALSE(mgr->Process());
    EXPECT_EQ(p->GetLook(), 7);
    // The walk is queued on the fighter: it is busy, the second sequence waits.
    EXPECT_FALSE(p->IsIdle(FALSE));
    EXPECT_FALSE(mgr->Process());
    EXPECT_EQ(p->GetLook(), 7);
    p->ClearCommands();
    p->ResetMotion();
    for (int i = 0; i < 3 && p->GetLook() != 9; ++i)
        mgr->Process();
    EXPECT_EQ(p->GetLook(), 9);
}

} // namespace

namespace {

using namespace playtest;

class PlaybackStepTest : public BattleFixture {};

TEST_F(PlaybackStepTest, TheWarpEndsWhenItsFighterLeavesAndEffectsFinish) {
    CFighter* p = Fighter(4, 90, 2);
    CBattleClockWarp* pWarp = battle->CreateClockWarp();
    ASSERT_NE(pWarp, nullptr);
    EXPECT_EQ(battle->CreateClockWarp(), nullptr);
    pWarp->SetFighter(p->GetID(), p->GetType());
    pWarp->SetAction(320); // the fighter never plays it: the warp waits
    battle->StepPlayback();
    EXPECT_EQ(battle->GetClockWarp(), pWarp);
    if (ITessary* pMap = battle->GetBattleMap())
        pMap->DelMapObj(p);
    battle->DelFighter(4, 90);
    battle->StepPlayback();
    EXPECT_EQ(battle->GetClockWarp(), nullptr);

    const POINT at{0, 0};
    battle->GetEffectList().Add(&at, "waiting", 1);
    EXPECT_TRUE(battle->GetEffectList().IsPlaying("waiting", nullptr));
    clock.Advance(5000);
    battle->Process();
    EXPECT_FALSE(battle->GetEffectList().IsPlaying("waiting", nullptr));
}

} // namespace

namespace {

using namespace playtest;

class TimedEffectTest : public BattleFixture {
protected:
    BOOL Run(BattleCommandInfo info) { return battle->ExecuteCommand(info, nullptr); }
};

TEST_F(TimedEffectTest, TimedEffectsGoByNameOrByNameAndPlace) {
    for (POINT at : {POINT{0, 0}, POINT{80, 0}, POINT{0, 0}}) {
        BattleCommandInfo add = Cmd(42);
        add.strName = "fog";
        add.posTarget = at;
        EXPECT_TRUE(Run(add));
    }
    BattleCommandInfo other = Cmd(42);
    other.strName = "rain";
    EXPECT_TRUE(Run(other));
    ASSERT_EQ(battle->GetTimedEffects().size(), 4u);
    BattleCommandInfo delAt = Cmd(43);
    delAt.strName = "fog";
    delAt.posTarget = {0, 0};
    delAt.bFlag = 1;
    EXPECT_TRUE(Run(delAt));
    ASSERT_EQ(battle->GetTimedEffects().size(), 2u);
    EXPECT_EQ(battle->GetTimedEffects()[0].pos, (POINT{80, 0}));
    BattleCommandInfo delAll = Cmd(43);
    delAll.strName = "fog";
    EXPECT_TRUE(Run(delAll));
    ASSERT_EQ(battle->GetTimedEffects().size(), 1u);
    EXPECT_EQ(battle->GetTimedEffects()[0].strName, "rain");
}

TEST_F(TimedEffectTest, ShakeStartsWithTenPixelsByDefaultAndStops) {
    EXPECT_TRUE(Run(Cmd(9)));
    EXPECT_TRUE(battle->IsShaking());
    EXPECT_EQ(battle->GetShakeAmplitude(), 10);
    EXPECT_TRUE(Run(Cmd(10)));
    EXPECT_FALSE(battle->IsShaking());
}

} // namespace
