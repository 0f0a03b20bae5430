#include "BattleFixture.h"
#include "PlayTestSupport.h"

#include "battle/BattleCommandSequence.h"
#include "battle/CameraFollow.h"
#include "feature/CardManager.h"
#include "foundation/BaseFunc.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "roleview/IRoleView.h"
#include "sound/Sound.h"
#include "support/TestRoleData.h"

#include <cstring>
#include <functional>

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
    // Transformation 2's line, through the role data file's reader.
    ASSERT_EQ(testsupport::LoadTestRoleData("battleplay.txt"), 6);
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

// The fighters' motions run on the warped clock: with a warp of 2 the same
// motion of another fighter ends in half the battle steps.
TEST_F(PlaybackStepTest, AWarpOfTwoEndsAMotionInHalfTheSteps) {
    plat::roleview::SetFrameAmount(320, 100000);
    plat::roleview::SetFrameAmount(901, 60);
    // Steps of 20 ms until the fighter's motion 901 is over.
    auto stepsOf = [this](CFighter* p) {
        SBattleCommand act;
        act.nType = 15;
        act.nParam1 = 901;
        act.nDir = -1;
        p->AddCommand(act);
        p->Process(); // the motion starts
        int n = 0;
        for (; n < 1000 && p->GetMotion() == 901; ++n) {
            clock.Advance(20);
            battle->UpdateMotionClock();
            p->Process();
        }
        return n;
    };
    const int nPlain = stepsOf(Fighter(4, 91, 2));
    ASSERT_GT(nPlain, 20);

    // The followed fighter plays its action 320, whose role data doubles
    // the clock over its first 50 s.
    CFighter* pFollowed = Fighter(4, 92, 2);
    SBattleCommand act;
    act.nType = 15;
    act.nParam1 = 320;
    act.nDir = -1;
    pFollowed->AddCommand(act);
    pFollowed->Process();
    ASSERT_EQ(pFollowed->GetMotion(), 320);
    CBattleClockWarp* pWarp = battle->CreateClockWarp();
    ASSERT_NE(pWarp, nullptr);
    pWarp->SetFighter(92, 4);
    pWarp->SetAction(320);
    pWarp->SetTableKey(1);
    ClockWarpFighter f;
    f.nAction = 320;
    f.nLook = pFollowed->GetLook();
    f.nMount = pFollowed->GetMount();
    f.nViewValue = static_cast<int>(pFollowed->GetView()->GetVariable(19));
    CRoleRecord intervals;
    intervals.PutU32(ClockWarpLayout::COUNT, 1)
        .PutU32(ClockWarpLayout::INTERVALS, 0)
        .PutU32(ClockWarpLayout::INTERVALS + 4, 100000)
        .PutU32(ClockWarpLayout::INTERVALS + 8, 50000);
    RoleDataExQuery()->SetRecord(ClockWarpLayout::TABLE_BASE + 1,
                                 static_cast<std::uint64_t>(pWarp->GetIntervalKey(f)), intervals);
    battle->UpdateMotionClock();
    const int nWarped = stepsOf(Fighter(4, 93, 2));
    EXPECT_NEAR(nWarped, nPlain / 2, 1) << nPlain;
    plat::roleview::Reset();
}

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

namespace {

using namespace playtest;

// Each code of the executor that gives its fighter an action command: the
// command's kind and values, from one command with every field set apart.
class ActionCodeTest : public BattleFixture {
protected:
    BattleCommandInfo Full(int nCommand, const CFighter* p) {
        BattleCommandInfo info = Cmd(nCommand, 0, p->GetID(), p->GetType());
        info.idTarget = 77;
        info.nTargetType = 32;
        info.posTarget = {300, -40};
        info.nDir = 6;
        info.nParam1 = 31;
        info.nParam2 = 22;
        info.dValue = 1.5;
        info.strName = "fx";
        return info;
    }
};

TEST_F(ActionCodeTest, EachCodeQueuesItsKindWithItsValues) {
    struct Case {
        int nCode;
        int nKind;
        int nParam1;
        int nDir;
        int nParam2;
        bool bTarget; // the command's point is the action's target
        const char* pszEffect;
    };
    // clang-format off
    const Case cases[] = {
        {7, 4, 0, -1, 0, true, ""},
        {12, 9, 0, -1, 0, true, ""},
        {13, 10, 0, -1, 0, true, ""},
        {14, 11, 0, -1, 0, true, ""},
        {15, 14, 22, -1, 0, true, ""},       // slide: inactive at the end when 1
        {19, 15, 310, 6, 0, false, ""},      // a dodge in place
        {21, 26, 0, 6, 31, true, ""},        // recoil
        {53, 32, 32, -1, 77, true, ""},      // the second fighter stands too
        {62, 29, 0, -1, 31, true, ""},       // scale to 31 %
        {78, 38, 0, -1, 0, true, ""},        // weapon effect
        {88, 45, -1, 6, 31, true, "fx"},     // follows the flying effect
        {106, 47, 0, 6, 0, true, ""},        // the hop
    };
    // clang-format on
    OBJID id = 60;
    for (const Case& c : cases) {
        CFighter* p = Fighter(4, ++id, 2, {50, 60});
        BattleCommandInfo info = Full(c.nCode, p);
        EXPECT_TRUE(battle->ExecuteCommand(info, nullptr)) << c.nCode;
        ASSERT_EQ(p->GetQueuedCommands(), 1u) << c.nCode;
        const SBattleCommand& cmd = p->GetCommandQueue()[0];
        EXPECT_EQ(cmd.nType, c.nKind) << c.nCode;
        EXPECT_EQ(cmd.nParam1, c.nParam1) << c.nCode;
        EXPECT_EQ(cmd.nDir, c.nDir) << c.nCode;
        EXPECT_EQ(cmd.nParam2, c.nParam2) << c.nCode;
        if (c.bTarget) {
            EXPECT_EQ(cmd.posTarget.x, 300) << c.nCode;
            EXPECT_EQ(cmd.posTarget.y, -40) << c.nCode;
        }
        EXPECT_STREQ(static_cast<const char*>(cmd.strEffect), c.pszEffect) << c.nCode;
    }
    // The turn takes the command's real value.
    CFighter* p = Fighter(4, 99, 2);
    BattleCommandInfo turn = Full(74, p);
    EXPECT_TRUE(battle->ExecuteCommand(turn, nullptr));
    ASSERT_EQ(p->GetQueuedCommands(), 1u);
    EXPECT_EQ(p->GetCommandQueue()[0].nType, 35);
    EXPECT_FLOAT_EQ(p->GetCommandQueue()[0].fValue, 1.5f);
}

TEST_F(ActionCodeTest, OnlyAPlayerInItsAlternateFormStrikesAndDodgesInThatForm) {
    // Codes 16 (strike) and 19 (dodge) pick the motion by the form.
    const struct {
        int nCode;
        int nPlain, nAlt;
    } cases[] = {{16, 401, 795}, {19, 310, 780}};
    OBJID id = 200;
    for (const auto& c : cases) {
        for (const bool bAlt : {false, true}) {
            CFighter* p = Fighter(1, ++id, 2, {50, 60});
            p->SetAltForm(bAlt ? 1 : 0);
            BattleCommandInfo info = Full(c.nCode, p);
            EXPECT_TRUE(battle->ExecuteCommand(info, nullptr)) << c.nCode;
            ASSERT_EQ(p->GetQueuedCommands(), 1u) << c.nCode;
            EXPECT_EQ(p->GetCommandQueue()[0].nParam1, bAlt ? c.nAlt : c.nPlain)
                << c.nCode << (bAlt ? " in the alternate form" : " in its own form");
        }
    }
}

TEST_F(ActionCodeTest, AWeaponTakenFromAPlayerInItsAlternateFormEndsItsArmedStand) {
    CFighter* p = Fighter(1, 230, 2, {50, 60});
    p->SetRWeapon(410001);
    p->SetAltForm(1);
    p->Stand();
    ASSERT_EQ(p->GetMotion(), 760) << "the alternate form stands armed";
    BattleCommandInfo info = Cmd(81, 0, p->GetID(), p->GetType());
    info.nParam1 = 0;
    EXPECT_TRUE(battle->ExecuteCommand(info, nullptr));
    EXPECT_EQ(p->GetRWeapon(), 0);
    // The next step chooses the stand without a weapon, not after the armed
    // motion has played out.
    p->Process();
    EXPECT_NE(p->GetMotion(), 760);
}

TEST_F(ActionCodeTest, EachCodeChangesItsFighterAsItSays) {
    struct Case {
        int nCode;
        std::function<void(BattleCommandInfo&)> set;
        std::function<bool(CFighter&)> holds;
    };
    const std::vector<Case> cases = {
        {19, [](BattleCommandInfo&) {}, [](CFighter& f) { return f.TestEffect("MISS1"); }},
        {54, [](BattleCommandInfo& i) { i.nParam2 = 40; },
         [](CFighter& f) { return f.GetSpeed() == 40; }},
        {57, [](BattleCommandInfo& i) { i.nParam1 = static_cast<int>(0xFF00FF00u); },
         [](CFighter& f) { return f.GetTint() == 0xFF00FF00u; }},
        {77, [](BattleCommandInfo& i) { i.nParam1 = 0x12345678; },
         [](CFighter& f) { return f.GetTint() == 0x12345678u; }},
        {85, [](BattleCommandInfo& i) { i.nParam1 = 1; },
         [](CFighter& f) { return f.IsPetrified(); }},
        {91, [](BattleCommandInfo&) {}, [](CFighter& f) { return f.GetState() == 32; }},
        {93,
         [](BattleCommandInfo& i) {
             i.nParam2 = 3;
             i.nParam1 = 4100;
         },
         [](CFighter& f) { return f.GetArmor() == 4100; }},
        {93,
         [](BattleCommandInfo& i) {
             i.nParam2 = 4;
             i.nParam1 = 430001;
         },
         [](CFighter& f) { return f.GetRWeapon() == 430001; }},
        {100, [](BattleCommandInfo& i) { i.bFlag = 0; },
         [](CFighter& f) { return !f.GetAltStandAllowed(); }},
        {39, [](BattleCommandInfo& i) { i.nParam1 = 0; },
         [](CFighter& f) { return f.GetClone() != nullptr; }},
    };
    OBJID id = 120;
    for (const Case& c : cases) {
        CFighter* p = Fighter(4, ++id, 2, {50, 60});
        BattleCommandInfo info = Cmd(c.nCode, 0, p->GetID(), p->GetType());
        c.set(info);
        EXPECT_TRUE(battle->ExecuteCommand(info, nullptr)) << c.nCode;
        EXPECT_TRUE(c.holds(*p)) << c.nCode;
    }
    // The clone goes with 39 and 1.
    CFighter* p = Fighter(4, 140, 2);
    BattleCommandInfo show = Cmd(39, 0, 140, 4);
    battle->ExecuteCommand(show, nullptr);
    ASSERT_NE(p->GetClone(), nullptr);
    BattleCommandInfo hide = Cmd(39, 0, 140, 4);
    hide.nParam1 = 1;
    battle->ExecuteCommand(hide, nullptr);
    EXPECT_EQ(p->GetClone(), nullptr);
    // 27 applies the queued status changes; 117 takes every status off.
    p->AddHitRecord(50, 1, 30054001);
    BattleCommandInfo apply = Cmd(27, 0, 140, 4);
    battle->ExecuteCommand(apply, nullptr);
    EXPECT_TRUE(p->HasStatus(30054001));
    BattleCommandInfo clear = Cmd(117, 0, 140, 4);
    battle->ExecuteCommand(clear, nullptr);
    EXPECT_EQ(p->GetStatusCount(), 0);
    // 118 fades the fighter in over its time, 119 out.
    BattleCommandInfo fadeIn = Cmd(118, 0, 140, 4);
    fadeIn.nParam2 = 1000;
    battle->ExecuteCommand(fadeIn, nullptr);
    clock.Advance(250);
    float fAlpha = 1.0f;
    p->GetFadeAlpha(&fAlpha);
    EXPECT_FLOAT_EQ(fAlpha, 0.25f);
    clock.Advance(1000);
    p->GetFadeAlpha(&fAlpha);
    BattleCommandInfo fadeOut = Cmd(119, 0, 140, 4);
    fadeOut.nParam2 = 1000;
    battle->ExecuteCommand(fadeOut, nullptr);
    clock.Advance(750);
    p->GetFadeAlpha(&fAlpha);
    EXPECT_FLOAT_EQ(fAlpha, 0.25f);
}

TEST_F(ActionCodeTest, BattleCodesWithoutAFighter) {
    // 41 takes a ground mark away by its name.
    BattleCommandInfo mark = Cmd(40);
    mark.strName = "RedGrid";
    mark.posTarget = {80, 0};
    battle->ExecuteCommand(mark, nullptr);
    const POINT at{80, 0};
    EXPECT_TRUE(battle->FindGroundMark("RedGrid", &at));
    BattleCommandInfo unmark = Cmd(41);
    unmark.strName = "RedGrid";
    EXPECT_TRUE(battle->ExecuteCommand(unmark, nullptr));
    EXPECT_FALSE(battle->FindGroundMark("RedGrid", &at));

    // 51 gives camp 2 its formation and sends its standing fighters home.
    CFighter* p = Fighter(32, 150, 2, {1, 1});
    BattleCommandInfo form = Cmd(51);
    form.nParam1 = 2;
    form.nParam2 = 7;
    EXPECT_TRUE(battle->ExecuteCommand(form, nullptr));
    EXPECT_EQ(battle->GetCampFormation(2), 7);
    ASSERT_EQ(p->GetQueuedCommands(), 1u);
    EXPECT_EQ(p->GetCommandQueue()[0].nType, 2);
    EXPECT_EQ(p->GetCommandQueue()[0].posTarget.x, p->GetHomePos()->x);

    // 107 sets the battle map's camera from the command's words.
    BattleCommandInfo camera = Cmd(107);
    const float fLookX = 12.5f;
    std::uint32_t uBits = 0;
    std::memcpy(&uBits, &fLookX, sizeof uBits);
    std::uint64_t uReal = uBits;
    std::memcpy(&camera.dValue, &uReal, sizeof uReal);
    EXPECT_TRUE(battle->ExecuteCommand(camera, nullptr));
    ASSERT_NE(battle->GetBattleMap()->GetCamera(), nullptr);
    EXPECT_FLOAT_EQ(battle->GetBattleMap()->GetCamera()->fLookX, 12.5f);

    // A code no builder makes is told once a battle and passes.
    testsupport::TempCwd cwd;
    ResetLogRing();
    for (int i = 0; i < 3; ++i) {
        BattleCommandInfo odd = Cmd(200);
        EXPECT_TRUE(battle->ExecuteCommand(odd, nullptr));
    }
    EXPECT_EQ(CountLogLines("battle command 200 unknown"), 1);
    battle->Reset();
    ResetLogRing(); // the log's own repeat filter aside
    BattleCommandInfo again = Cmd(200);
    battle->ExecuteCommand(again, nullptr);
    EXPECT_EQ(CountLogLines("battle command 200 unknown"), 2);
}

TEST_F(ActionCodeTest, ACaptureCardShowsTheRateTheBattleKeepsForItsTarget) {
    CCardManager* pCards = g_objHero.GetCardManager();
    ASSERT_NE(pCards, nullptr);
    pCards->Clear();
    const int pairs[] = {5, 40, 12, 55};
    battle->UpdateFighterAttribs(300, 2, pairs, 0);
    // Without the flag a plain card; with it and a target, a capture card.
    BattleCommandInfo plain = Cmd(96);
    plain.nParam1 = 30031;
    battle->ExecuteCommand(plain, nullptr);
    BattleCommandInfo capture = Cmd(96);
    capture.bFlag = 1;
    capture.nParam1 = 30003;
    capture.nParam2 = 300;
    capture.strName = "Wisp";
    battle->ExecuteCommand(capture, nullptr);
    // A capture card without its target shows nothing.
    BattleCommandInfo none = Cmd(96);
    none.bFlag = 1;
    none.nParam1 = 30003;
    battle->ExecuteCommand(none, nullptr);
    ASSERT_EQ(pCards->GetCardAmount(), 2);
    EXPECT_EQ(pCards->GetCardType(0), 30031);
    EXPECT_EQ(pCards->GetCaptureRate(0), nullptr);
    EXPECT_EQ(pCards->GetCardType(1), 30003);
    EXPECT_EQ(pCards->GetCardOwnText(1), "Wisp");
    ASSERT_NE(pCards->GetCaptureRate(1), nullptr);
    EXPECT_EQ(pCards->GetCaptureRate(1)->dwRate, 40u);
    EXPECT_EQ(pCards->GetCaptureRate(1)->nFinal, 55);
    pCards->Clear();
}

} // namespace
