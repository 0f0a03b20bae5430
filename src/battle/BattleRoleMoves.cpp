// The battle role's moving command handlers: walks, runs, slides, lunges,
// hits that push it back, knock-aways, lifts and the motions that carry it
// from its place to the command's target.
#include "battle/BattleRole.h"
#include "foundation/uicmd/UiCommandIds.h"

#include "battle/Battle.h"
#include "battle/Fighter.h"

#include "foundation/uicmd/UiCommand.h"
#include "role/WalkMotion.h"
#include "time/TimeSource.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The speeds here are lengths per step, and a handler takes one step each time it is called to
// carry its command on.
constexpr int kSlideSpeed = 16;
constexpr int kEscapeSpeed = 128;
constexpr int kMoveWithMotionSpeed = 196;
constexpr int kMoveAtSpeedFactor = 10;
constexpr DWORD kEscapeRunMs = 1500;
constexpr DWORD kEscapeSpinMs = 500;
// DoKnockFly adds this to the present tick as the deadline, and RunCollision starts the bouncing
// once that is reached.
constexpr DWORD kKnockFlyMs = 500;
constexpr DWORD kLiftLowMs = 600;
// A hit that carries this value plays in place of the push.
constexpr int kHitInPlace = 32;
constexpr int kKnockOffsetX = 40;
constexpr int kKnockOffsetY = 20;

// One axis of a step: s towards the target, never past it; 0 goes straight
// there. The direction comes from the command's start, as the step does.
int StepAxis(int pos, int target, int start, int s) {
    if (s <= 0)
        return target;
    // A target equal to the start also takes this branch. Going down from 100 to 90 in steps of
    // 16, max(84, 90) stops at 90.
    if (target - start < 1)
        return std::max(pos - s, target);
    return std::min(pos + s, target);
}

// The same in whole steps from the command's start point, so the rounding of
// each cycle does not add up.
int StepAxisFromStart(int pos, int target, int start, int s) {
    if (s <= 0)
        return target;
    // Counts the whole steps already made and adds the next one. With start 0 and s = 10, a
    // position of 20 leads to 30, and one of 19 leads to 20.
    const int nDone = std::abs(pos - start) / s + 1;
    if (target - start < 1)
        return std::max(start - nDone * s, target);
    return std::min(start + nDone * s, target);
}

// The stand motions of the different forms. DoEscapeFailed uses this to tell whether the role has
// already stopped running.
bool IsStandMotion(int nMotion) {
    return nMotion == 100 || nMotion == 510 || nMotion == 760;
}

} // namespace

// ---- Steps. ----

bool CBattleRole::SetStepsFromSpeed(int nSpeed) {
    // The steps are lengths without a sign; StepAxis finds the direction from the command's start
    // and target.
    const double dx = std::abs(m_posWorld.x - m_cmdCurrent.posTarget.x);
    const double dy = std::abs(m_posWorld.y - m_cmdCurrent.posTarget.y);
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d < 0.0001) {
        m_cmdCurrent.nStepX = 0;
        m_cmdCurrent.nStepY = 0;
        return false;
    }
    // Rounded towards zero: a speed of 16 over (30, 40) gives 9 and 12. An axis whose share is
    // below one gets 0, which StepAxis takes as going straight to the target on that axis.
    m_cmdCurrent.nStepX = static_cast<int>(nSpeed / d * dx);
    m_cmdCurrent.nStepY = static_cast<int>(nSpeed / d * dy);
    return true;
}

// Sets only the two ends of the next stretch, from the present position to one step further. The
// smooth form leaves z as it is.
void CBattleRole::StepLinear(bool bSmooth) {
    const SBattleCommand& c = m_cmdCurrent;
    m_posStart = m_posWorld;
    BattlePoint end = m_posWorld;
    if (bSmooth) {
        end.x = StepAxisFromStart(m_posWorld.x, c.posTarget.x, c.posStart.x, c.nStepX);
        end.y = StepAxisFromStart(m_posWorld.y, c.posTarget.y, c.posStart.y, c.nStepY);
    } else {
        end.x = StepAxis(m_posWorld.x, c.posTarget.x, c.posStart.x, c.nStepX);
        end.y = StepAxis(m_posWorld.y, c.posTarget.y, c.posStart.y, c.nStepY);
        end.z = StepAxis(m_posWorld.z, c.posTarget.z, c.posStart.z, c.nStepZ);
    }
    m_posTarget = end;
}

// An exact comparison is enough because the steps are clamped to the target and so land on it.
bool CBattleRole::AtCommandTarget(bool bWithZ) const {
    const BattlePoint& t = m_cmdCurrent.posTarget;
    return m_posWorld.x == t.x && m_posWorld.y == t.y && (!bWithZ || m_posWorld.z == t.z);
}

// Tells the moving handlers that the role is not where their last step put it, so they end the
// command instead of stepping on from a wrong place. A new command has made no step yet and is
// never held.
bool CBattleRole::HeldOffItsSteps() const {
    // At the end of each motion cycle the role stands at the step's end; a
    // type-32 fighter is put back on its cell by each frame, whatever it is
    // told.
    return m_cmdCurrent.nState != BCMDSTATE_NEW &&
           (m_nFighterType == FIGHTER_MONSTER || m_posWorld.x != m_posTarget.x ||
            m_posWorld.y != m_posTarget.y);
}

// Returns true when another stretch has been set and false when the walk is over, be it at the
// target, with no way to go, or held off its steps.
bool CBattleRole::StepToCommandTarget(int nSpeed) {
    if (m_cmdCurrent.nState == BCMDSTATE_NEW) {
        if (!SetStepsFromSpeed(nSpeed))
            return false;
        m_cmdCurrent.nState = BCMDSTATE_RUN_A;
    } else if (HeldOffItsSteps()) {
        return false;
    }
    if (AtCommandTarget())
        return false;
    StepLinear();
    return true;
}

// The sense is the reverse of StepToCommandTarget: true means stop. The held test comes first
// because a new command turns to RUN_A below and would then be compared with the end of an older
// stretch.
bool CBattleRole::StartSpeedStepsOrStop(int nSpeed) {
    const bool bHeld = HeldOffItsSteps();
    if (m_cmdCurrent.nState == BCMDSTATE_NEW) {
        SetStepsFromSpeed(nSpeed);
        m_cmdCurrent.nState = BCMDSTATE_RUN_A;
    }
    return AtCommandTarget() || bHeld;
}

// The phase moves on even when an alternative form replaces the motion, so the alternation of the
// walk is kept.
void CBattleRole::NextWalkMotion() {
    const WalkStep next = NextWalkStep(m_cmdCurrent.nState, m_nMotion, m_nMount != 0);
    m_cmdCurrent.nState = next.nPhase;
    if (IsPlayerAltForm())
        m_nMotion = 765;
    else if (m_bAltForm && HasAltMotions())
        m_nMotion = 520;
    else
        m_nMotion = next.nMotion;
}

// A first parameter of 1 takes the role out of play once the slide is over.
int CBattleRole::FinishInPlace() {
    if (m_cmdCurrent.nParam1 == 1)
        m_bActive = 0;
    return StandDone();
}

// ---- Walks and runs. ----

int CBattleRole::DoWalk() {
    // A speed carried by the command takes precedence over the role's own.
    if (!StepToCommandTarget(m_cmdCurrent.nParam2 != 0 ? m_cmdCurrent.nParam2 : m_nMoveSpeed))
        return EndCommand();
    NextWalkMotion();
    return 0;
}

// Covers the whole way in a single stretch, so the second call finds the state changed and ends
// the command.
int CBattleRole::DoRunTo() {
    if (m_cmdCurrent.nState != BCMDSTATE_NEW || AtCommandTarget())
        return StandDone();
    if (IsPlayerAltForm())
        m_nMotion = 765;
    else if (m_bAltForm && HasAltMotions())
        m_nMotion = 520;
    else
        m_nMotion = m_cmdCurrent.nType == 13 ? 381 : 380;
    m_posStart = m_posWorld;
    m_posTarget = m_cmdCurrent.posTarget;
    m_cmdCurrent.nState = BCMDSTATE_RUN_A;
    return 0;
}

int CBattleRole::DoRunBack() {
    // The turn has to be made before DoRunTo, which moves the state on from new. Adding 7 modulo 8
    // goes one direction back and wraps round: 3 becomes 2 and 0 becomes 7.
    if (m_cmdCurrent.nState == BCMDSTATE_NEW && !AtCommandTarget())
        SetDir((GetDirTo(m_cmdCurrent.posTarget) + 7) % 8);
    const int nDone = DoRunTo();
    // The command's own direction is put back once the run is over.
    if (nDone)
        SetDir(m_cmdCurrent.nDir);
    return nDone;
}

int CBattleRole::DoSlide() {
    if (!StepToCommandTarget(kSlideSpeed))
        return FinishInPlace();
    int nFirst = 110;
    int nSecond = 111;
    if (IsPlayerAltForm()) {
        nFirst = m_nRWeapon != 0 ? 760 : 765;
        nSecond = 765;
    } else if (m_bAltForm && HasAltMotions()) {
        nFirst = 510;
        nSecond = 520;
    }
    // StepToCommandTarget leaves a new command in RUN_A, so the slide begins with the first motion
    // and then swaps the two with every step.
    const bool bFromA = m_cmdCurrent.nState == BCMDSTATE_RUN_A;
    m_nMotion = bFromA ? nFirst : nSecond;
    m_cmdCurrent.nState = bFromA ? BCMDSTATE_RUN_B : BCMDSTATE_RUN_A;
    return 0;
}

int CBattleRole::DoJumpTo() {
    // Height counts here, so a jump straight up or down is not taken as already finished.
    if (AtCommandTarget(true) || HeldOffItsSteps())
        return EndCommand();
    if (m_cmdCurrent.nState == BCMDSTATE_NEW) {
        const int nSpeed = m_cmdCurrent.nParam2 != 0 ? m_cmdCurrent.nParam2 : m_nMoveSpeed;
        const double dx = m_posWorld.x - m_cmdCurrent.posTarget.x;
        const double dy = m_posWorld.y - m_cmdCurrent.posTarget.y;
        const double d = std::sqrt(dx * dx + dy * dy);
        // The height's step keeps the proportion of the ground steps: at speed 16, over 50 units
        // of ground and 25 of height, it is 8. With no ground to cover there is nothing to divide
        // by, and the command's third parameter is used as the step.
        if (SetStepsFromSpeed(nSpeed))
            m_cmdCurrent.nStepZ =
                static_cast<int>(nSpeed / d * std::abs(m_posWorld.z - m_cmdCurrent.posTarget.z));
        else
            m_cmdCurrent.nStepZ = m_cmdCurrent.nParam3;
        m_cmdCurrent.nState = BCMDSTATE_RUN_A;
    }
    StepLinear();
    // The role is at the step's end at once; the motion does not move it.
    m_posWorld = m_posTarget;
    m_posStart = m_posTarget;
    return 0;
}

// ---- Actions and hits. ----

int CBattleRole::DoAction() {
    int nMotion = m_cmdCurrent.nParam1;
    // The attack motion in the command only marks the action as an attack; the one played comes
    // from GetNextAttackMotion. Other motions are played as given.
    if (IsAttackMotion(nMotion)) {
        nMotion = GetNextAttackMotion();
        m_nLastAttackMotion = nMotion;
        m_dwLastAttack = GetTickCount();
    }
    m_nMotion = nMotion;
    SetDir(m_cmdCurrent.nDir);
    m_posStart = m_posWorld;
    // With a second parameter of 0 the action plays on the spot; otherwise it carries the role to
    // the command's target.
    m_posTarget = m_cmdCurrent.nParam2 == 0 ? m_posWorld : m_cmdCurrent.posTarget;
    // The command is done as soon as the motion is set, so nothing here waits for the motion to
    // play out.
    m_cmdCurrent.nState = BCMDSTATE_DONE;
    return 1;
}

int CBattleRole::DoHitBack() {
    if (m_cmdCurrent.nState != BCMDSTATE_NEW) {
        // The second call puts the role exactly on the end of the push, even if the motion did not
        // quite bring it there.
        m_posWorld = m_cmdCurrent.posTarget;
        return StandDone();
    }
    SetDir(m_cmdCurrent.nDir);
    const bool bInPlace = m_cmdCurrent.nParam2 == kHitInPlace;
    // The in-place hit skips the retreat and keeps the target that came with the command, which is
    // still used as the end of the stretch below.
    if (!bInPlace) {
        BattlePoint to = m_posWorld;
        GetRetreatPos(m_posWorld, &to, m_cmdCurrent.nParam1);
        // Stored in the command because the second call reads it from there to settle the role.
        m_cmdCurrent.posTarget = to;
    }
    if (IsPlayerAltForm())
        m_nMotion = 780;
    else if (m_bAltForm && HasAltMotions())
        m_nMotion = 545;
    else
        m_nMotion = bInPlace ? 2 : 320;
    m_posStart = m_posWorld;
    m_posTarget = m_cmdCurrent.posTarget;
    m_cmdCurrent.nState = BCMDSTATE_RUN_A;
    return 0;
}

int CBattleRole::DoLunge() {
    if (m_cmdCurrent.nState != BCMDSTATE_NEW) {
        // Unlike most of the one-stretch moves, this one does not end by its second call alone; it
        // goes on until the role has reached the end of the stretch.
        if (m_posTarget.x == m_posWorld.x && m_posTarget.y == m_posWorld.y)
            return StandDone();
        return 0;
    }
    m_nMotion = IsPlayerAltForm() ? 780 : 315;
    m_posStart = m_posWorld;
    m_posTarget = m_cmdCurrent.posTarget;
    m_cmdCurrent.nState = BCMDSTATE_RUN_A;
    return 0;
}

int CBattleRole::DoDefend() {
    if (m_cmdCurrent.nState != BCMDSTATE_NEW) {
        // The role ends where the command began, whatever moved it during the motion.
        m_posWorld = m_cmdCurrent.posStart;
        return StandDone();
    }
    m_nMotion = IsPlayerAltForm() ? 780 : 310;
    m_posStart = m_posWorld;
    m_posTarget = m_posWorld;
    m_cmdCurrent.nState = BCMDSTATE_RUN_A;
    return 0;
}

int CBattleRole::DoRecoil() {
    if (m_cmdCurrent.nState != BCMDSTATE_NEW)
        return StandDone();
    m_cmdCurrent.nState = BCMDSTATE_RUN_A;
    // The in-place case changes neither the motion nor the stretch, and the next call ends the
    // command.
    if (m_cmdCurrent.nParam2 == kHitInPlace)
        return 0;
    // A retreat is worked out only for a second parameter of 0. Any other value left at this point
    // uses the target that came with the command.
    if (m_cmdCurrent.nParam2 == 0) {
        BattlePoint to = m_posWorld;
        GetRetreatPos(m_posWorld, &to, m_cmdCurrent.nParam1);
        m_cmdCurrent.posTarget = to;
    }
    m_nMotion = IsPlayerAltForm() ? 780 : 321;
    m_posStart = m_posWorld;
    m_posTarget = m_cmdCurrent.posTarget;
    return 0;
}

int CBattleRole::DoKnockFly() {
    if (m_cmdCurrent.nState == BCMDSTATE_NEW && m_nFighterType == FIGHTER_WILD)
        if (CBattle* pBattle = PeekDefaultBattle())
            pBattle->RemoveTraps(m_idFighter);
    // Set on every call and not only on the first, so the role stays dead for as long as the
    // command runs.
    m_bDead = 1;
    if (m_cmdCurrent.nState != BCMDSTATE_NEW) {
        // The flight moves the role itself; the motion only plays in place.
        m_posStart = m_posWorld;
        m_posTarget = m_posWorld;
        return 0;
    }
    // RunCollision reads this deadline as the moment to start bouncing, and it measures the spin
    // from it as well.
    m_cmdCurrent.dwDeadline = GetTickCount() + kKnockFlyMs;
    SetDir(m_cmdCurrent.nDir);
    // A first parameter of 1 pushes the role by (-40, -20) and any other by (40, 20).
    const int nSign = m_cmdCurrent.nParam1 == 1 ? -1 : 1;
    m_cmdCurrent.posTarget = m_posWorld;
    m_cmdCurrent.posTarget.x += nSign * kKnockOffsetX;
    m_cmdCurrent.posTarget.y += nSign * kKnockOffsetY;
    m_nMotion = IsPlayerAltForm() ? 780 : 320;
    m_posStart = m_posWorld;
    m_posTarget = m_cmdCurrent.posTarget;
    m_cmdCurrent.nState = BCMDSTATE_RUN_A;
    if (m_cmdCurrent.nParam2 == 2)
        PostCmdToMainWnd(UICMD_GRAVE_SOUL_PHANTLING_KNOCKED, static_cast<int>(m_idFighter));
    else if (m_cmdCurrent.nParam2 == 1)
        PostCmdToMainWnd(UICMD_GRAVE_SOUL_PLAYER_KNOCKED, static_cast<int>(m_idFighter));
    // No path here returns a finished state; the command ends through RunCollision, which calls
    // ResetMotion after the last bounce.
    return 0;
}

// With a first parameter of 0 the role runs on the spot for 1500 ms, stands for 500 ms and is
// done. Otherwise, after the same run, it steps to the command's target and is taken out of play
// there.
int CBattleRole::DoEscapeFailed() {
    const DWORD now = GetTickCount();
    SBattleCommand& c = m_cmdCurrent;
    // The stand the role was in before the command does not count as the
    // stand of its end.
    const bool bSetUp = c.nState == BCMDSTATE_NEW;
    if (bSetUp) {
        if (m_strEscapeEffect.GetLength() != 0)
            AddEffect(m_strEscapeEffect, false, true);
        SetStepsFromSpeed(kEscapeSpeed);
        c.dwDeadline = now + kEscapeRunMs;
        c.nState = BCMDSTATE_RUN_A;
    }
    auto finish = [this] {
        // Read before StandDone, so the choice does not depend on what that call does to the
        // current command.
        const bool bLeaves = m_cmdCurrent.nParam1 != 0;
        const int n = StandDone();
        if (bLeaves)
            m_bActive = 0;
        return n;
    };
    if (AtCommandTarget())
        return finish();
    const bool bLate = TickReached(now, c.dwDeadline);
    if (bLate || (!bSetUp && (m_nMotion == 100 || m_nMotion == 510))) {
        if (c.nParam1 == 0) {
            if (IsStandMotion(m_nMotion)) {
                // The last half second it spins where it stands.
                if (bLate)
                    return finish();
                return 0;
            }
            if (m_strEscapeEffect.GetLength() != 0)
                DelEffect(m_strEscapeEffect);
            // Standing still and the new deadline go together: the next calls see a stand motion
            // and wait for this second deadline before they finish.
            StandStill();
            c.dwDeadline = now + kEscapeSpinMs;
            return 0;
        }
        // Reached only by a role that leaves. Each call takes it one step of the escape speed
        // closer to the target.
        StepLinear();
    } else {
        // The stretch begins and ends at the same point, so the run plays without carrying the
        // role away.
        m_posStart = m_posWorld;
        m_posTarget = m_posWorld;
    }
    // The test keeps the effect from being added again on each cycle of the run.
    if (!bLate && c.nParam1 == 0 && !TestEffect("EscapeFailed"))
        AddEffect("EscapeFailed", false, false);
    NextWalkMotion();
    return 0;
}

// ---- Other fighters and the battle. ----

int CBattleRole::DoMakeStand() {
    if (CBattle* pBattle = PeekDefaultBattle())
        if (CFighter* p =
                pBattle->GetFighter(m_cmdCurrent.nParam1, static_cast<OBJID>(m_cmdCurrent.nParam2)))
            p->ResetMotion();
    return StandDone();
}

int CBattleRole::DoReturnHome() {
    if (CBattle* pBattle = PeekDefaultBattle())
        pBattle->UpdateFighterHome(m_cmdCurrent.nParam1, m_idFighter);
    m_cmdCurrent.nState = BCMDSTATE_DONE;
    return 1;
}

int CBattleRole::DoWaitBattle() {
    m_nMotion = 450;
    m_posStart = m_posWorld;
    m_posTarget = m_posWorld;
    const CBattle* pBattle = PeekDefaultBattle();
    // Returning 0 keeps the wait going as long as the role is active and the battle's end flag is
    // set. If either fails, or there is no battle, the command is done.
    if (m_bActive && pBattle && pBattle->GetEndFlag())
        return 0;
    m_cmdCurrent.nState = BCMDSTATE_DONE;
    return 1;
}

// ---- Motions from the place to the target. ----

int CBattleRole::DoMotion750() {
    if (m_cmdCurrent.nState != BCMDSTATE_NEW) {
        m_cmdCurrent.nState = BCMDSTATE_DONE;
        return 1;
    }
    // DoMotion752 shares this handler, so the default motion is chosen by the command's type.
    const int nDefault = m_cmdCurrent.nType == 37 ? 752 : 750;
    m_nMotion = m_cmdCurrent.nParam2 != 0 ? m_cmdCurrent.nParam2 : nDefault;
    m_posStart = m_posWorld;
    m_posTarget = m_cmdCurrent.posTarget;
    m_cmdCurrent.nState = BCMDSTATE_RUN_A;
    return 0;
}

int CBattleRole::DoMotion752() {
    return DoMotion750();
}

int CBattleRole::DoMoveWithMotion() {
    // The whole way is one stretch, so the next call normally finds the role at the target. If it
    // was moved elsewhere meanwhile, the command ends there without a second try.
    if (!AtCommandTarget() && !HeldOffItsSteps()) {
        m_nMotion = m_cmdCurrent.nParam1;
        m_posStart = m_posWorld;
        m_posTarget = m_cmdCurrent.posTarget;
        m_cmdCurrent.nState = BCMDSTATE_RUN_A;
        return 0;
    }
    SetDir(m_cmdCurrent.nDir);
    return StandDone();
}

int CBattleRole::DoMoveWithMotionAtSpeed() {
    if (StartSpeedStepsOrStop(m_cmdCurrent.nParam2 != 0 ? m_cmdCurrent.nParam2
                                                        : kMoveWithMotionSpeed)) {
        // Read before Stand, so that the direction does not depend on what Stand does to the
        // command.
        const int nDir = m_cmdCurrent.nDir;
        Stand();
        SetDir(nDir);
        return ResetMotion();
    }
    m_nMotion = m_cmdCurrent.nParam1;
    StepLinear();
    return 0;
}

int CBattleRole::DoMoveAtSpeed() {
    // Without a speed in the command the role moves ten times its own speed per step.
    if (StartSpeedStepsOrStop(m_cmdCurrent.nParam2 != 0 ? m_cmdCurrent.nParam2
                                                        : kMoveAtSpeedFactor * m_nMoveSpeed))
        return EndCommand();
    m_nMotion = m_cmdCurrent.nMotion2;
    // The smooth form counts from the command's start, so the long steps do not gather rounding
    // errors over the cycles.
    StepLinear(true);
    return 0;
}

int CBattleRole::DoWalkMotion130() {
    if (m_cmdCurrent.nState == BCMDSTATE_NEW && !AtCommandTarget()) {
        m_nMotion = 130;
        m_posStart = m_posWorld;
        m_posTarget = m_cmdCurrent.posTarget;
        m_cmdCurrent.nState = BCMDSTATE_RUN_A;
        return 0;
    }
    // Reached when the walk is over and also when there was no way to go, so the sink is cleared
    // in both cases.
    m_nSink = 0;
    SetDir(m_cmdCurrent.nDir);
    return StandDone();
}

int CBattleRole::DoWalkToCarrier() {
    CBattle* pBattle = PeekDefaultBattle();
    CFighter* pCarrier = pBattle ? pBattle->GetFighter(m_cmdCurrent.nParam1,
                                                       static_cast<OBJID>(m_cmdCurrent.nParam2))
                                 : nullptr;
    // A carrier that is gone, or that is the role itself, ends the command without anyone being
    // carried.
    if (!pCarrier || pCarrier == this) {
        m_cmdCurrent.nState = BCMDSTATE_DONE;
        return 1;
    }
    const BattlePoint to = pCarrier->GetPos();
    // Compared with where the carrier stands now, while the hop below aims at where it stood on
    // the first call.
    if (m_posWorld.x == to.x && m_posWorld.y == to.y) {
        m_cmdCurrent.nState = BCMDSTATE_DONE;
        pCarrier->SetCarried(dynamic_cast<const CFighter*>(this));
        return 1;
    }
    m_nMotion = 100;
    // The hop runs on its own clock across the stand motion's cycles.
    if (m_cmdCurrent.nState != BCMDSTATE_NEW)
        return 0;
    m_posStart = m_posWorld;
    m_posTarget = to;
    m_cmdCurrent.posTarget = to;
    // Holds the tick at which the hop began, with no delay added.
    m_cmdCurrent.dwDeadline = GetTickCount();
    m_cmdCurrent.nState = BCMDSTATE_RUN_A;
    return 0;
}

// ---- Lifts: the handler keeps the command alive; the step moves the role
// up and down. ----

int CBattleRole::DoLiftLow() {
    // Each later call moves the state one place on, from RUN_B to RUN_A and then to WAIT, where it
    // stays. The handler returns 0 throughout and does not end the command itself.
    if (m_cmdCurrent.nState == BCMDSTATE_NEW) {
        SetDir(m_cmdCurrent.nDir);
        m_cmdCurrent.nState = BCMDSTATE_RUN_B;
        // Type 42 gets a deadline 600 ms ahead; for the other commands that share this handler the
        // deadline is already reached when it is set.
        const DWORD dwDelay = m_cmdCurrent.nType == 42 ? kLiftLowMs : 0;
        m_cmdCurrent.dwDeadline = GetTickCount() + dwDelay;
        return 0;
    }
    if (m_cmdCurrent.nState == BCMDSTATE_RUN_A)
        m_cmdCurrent.nState = BCMDSTATE_WAIT;
    else if (m_cmdCurrent.nState == BCMDSTATE_RUN_B)
        m_cmdCurrent.nState = BCMDSTATE_RUN_A;
    return 0;
}

int CBattleRole::DoLiftHigh() {
    return DoLiftLow();
}

int CBattleRole::DoFollowArrow() {
    return DoLiftLow();
}
