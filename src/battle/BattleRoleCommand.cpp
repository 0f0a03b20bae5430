// The battle role's command queue and the stepping of its motion.
#include "battle/BattleClockWarp.h"
#include "battle/BattleRole.h"
#include "foundation/uicmd/UiCommandIds.h"

#include "battle/Battle.h"

#include "foundation/BaseFunc.h" // RandomBelow
#include "foundation/uicmd/UiCommand.h"
#include "role/FallMotion.h"
#include "roledata/RoleData.h"
#include "roledata/WorldTables.h"
#include "roleview/IRoleView.h"
#include "time/TimeSource.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The speed curve of a role data table: segment count, then the segment end
// times, progress and scales, 8 of each, and the shown flag.
constexpr int CURVE_END = 1;
// The curve entries are numbered from the segment count at 0, so three blocks of 8 start at 1, 9
// and 17, and the single shown flag follows at 25.
constexpr int CURVE_PROGRESS = 9;
constexpr int CURVE_SCALE = 17;
constexpr int CURVE_SHOWN = 25;

// Halves round away from zero, so a movement of -2.5 gives -3 just as 2.5 gives 3 and both
// directions step alike.
int Round(double v) {
    return static_cast<int>(std::lround(v));
}

} // namespace

// ---- The queue. ----

bool CBattleRole::AddCommand(const SBattleCommand& cmd) {
    // A petrified role takes just a death, a knock-fly or a jump with a nonzero nValue. Other
    // commands are dropped, not kept for later, and the caller learns it from the false result.
    if (IsPetrified() && cmd.nType != BCMD_DIE && cmd.nType != BCMD_KNOCK_FLY &&
        !(cmd.nType == BCMD_JUMP && cmd.nValue != 0))
        return false;
    if (IsDead())
        return false;
    // A hurt is dropped while the current command still has the hurt type, even one that is
    // already done. The queue is not searched, so a hurt waiting there does not block another.
    if (cmd.nType == BCMD_HURT && m_cmdCurrent.nType == BCMD_HURT)
        return false;
    m_setCommand.push_back(cmd);
    return true;
}

// A direction of -1 means the role's present facing. It is resolved here, when the command is
// queued, so a turn made by an earlier queued command does not change it.
void CBattleRole::AddActionCmd(int nAction, int nDir, int nParam2, int x, int y) {
    SBattleCommand cmd;
    cmd.nType = BCMD_ACTION;
    cmd.nParam1 = nAction;
    cmd.nDir = nDir == -1 ? m_nDir : nDir;
    cmd.nParam2 = nParam2;
    cmd.posTarget.x = x;
    cmd.posTarget.y = y;
    AddCommand(cmd);
}

// The state becomes NEW, not DONE, so the next ProcessCommand runs this stand command before it
// takes anything from the queue.
void CBattleRole::ResetCommand() {
    m_cmdCurrent.nType = BCMD_STAND;
    m_cmdCurrent.nState = BCMDSTATE_NEW;
    m_cmdCurrent.posTarget.x = 0;
    m_cmdCurrent.posTarget.y = 0;
}

// Jumps to the end of the current command. One that has not started yet is processed first,
// because its handler is what sets the target and motion that the jump relies on.
void CBattleRole::FinishCommand() {
    if (m_cmdCurrent.nState == BCMDSTATE_NEW)
        ProcessCommand();
    m_nFrame = m_nFrameAmount;
    m_posWorld = m_posTarget;
}

// Ends the command and applies its leftovers: nParam1 of 1 makes the role inactive, and a
// direction other than -1 turns it. Handlers that use these fields otherwise must reset them
// first, as DoBlink and DoScaleTo do.
int CBattleRole::EndCommand() {
    m_cmdCurrent.nState = BCMDSTATE_DONE;
    m_cmdCurrent.nType = BCMD_STAND;
    if (m_cmdCurrent.nParam1 == 1)
        m_bActive = 0;
    if (m_cmdCurrent.nDir != -1)
        SetDir(m_cmdCurrent.nDir);
    return ResetMotion();
}

int CBattleRole::ResetMotion() {
    m_cmdCurrent.nState = BCMDSTATE_DONE;
    ChooseStandMotion();
    // With start and target both on the present spot, the interpolation in AdvanceFrame has no
    // distance left to cover and the role stays put.
    m_posStart = m_posWorld;
    m_posTarget = m_posWorld;
    return 1;
}

void CBattleRole::Stand() {
    m_cmdCurrent.nType = BCMD_STAND;
    ResetMotion();
    ClearCommands();
}

// The order of the tests matters: a petrified role counts as idle even with commands queued, while
// for others a waiting command or a remembered effect still playing outweighs the state of the
// current command.
bool CBattleRole::IsIdle(int bStrict) const {
    if (IsPetrified())
        return true;
    if (!m_setCommand.empty())
        return false;
    if (!m_setRememberedEffect.empty() && const_cast<CBattleRole*>(this)->IsEffectPlaying())
        return false;
    // Without bStrict, a current command that does not block counts as idle even while its motion
    // still runs.
    if (!bStrict && m_cmdCurrent.bBlocking == 0)
        return true;
    if (m_cmdCurrent.nType == BCMD_STAND || m_cmdCurrent.nType == BCMD_WAIT)
        return true;
    // The signed difference keeps the test right when the tick counter wraps: with a deadline of
    // 0xFFFFFFF0 and a tick of 0x10 the difference is 32, so the deadline has passed.
    if (m_cmdCurrent.nType == BCMD_DIE || m_cmdCurrent.nType == BCMD_KNOCK_FLY)
        return static_cast<std::int32_t>(GetTickCount() - m_cmdCurrent.dwDeadline) >= 0;
    return !(m_nFrame < m_nFrameAmount && m_bActive);
}

// ---- Motions. ----

int CBattleRole::GetStandMotion() const {
    return m_bAltForm && HasAltMotions() ? 510 : 100;
}

int CBattleRole::GetAltStandMotion() const {
    return m_bAltForm && HasAltMotions() ? 530 : 300;
}

int CBattleRole::GetNextAttackMotion() const {
    if (IsPlayerAltForm())
        return 795;
    if (m_bAltForm && HasAltMotions())
        return 560;
    // The attacks go round as 402, 403, 404, 401 and back to 402. Any other last motion, such as
    // one from another form, starts the round at 402.
    int nNext = 402;
    switch (m_nLastAttackMotion) {
    case 402:
        nNext = 403;
        break;
    case 403:
        nNext = 404;
        break;
    case 404:
        nNext = 401;
        break;
    case 401:
        nNext = 402;
        break;
    default:
        break;
    }
    return nNext;
}

bool CBattleRole::IsAttackMotion(int nMotion) {
    return (nMotion >= 401 && nMotion <= 404) || nMotion == 470 || nMotion == 560 || nMotion == 795;
}

bool CBattleRole::IsTravelMotion(int nMotion) {
    return nMotion == 110 || nMotion == 111 || (nMotion >= 120 && nMotion <= 123) ||
           nMotion == 520 || nMotion == 765;
}

// StartMotion uses this list to decide whether a motion is kept as m_nLastMoveMotion. It is wider
// than IsTravelMotion, so a motion added to one does not belong in the other by itself.
bool CBattleRole::IsMoveMotion() const {
    switch (m_nMotion) {
    case 110:
    case 111:
    case 115:
    case 120:
    case 121:
    case 122:
    case 123:
    case 125:
    case 126:
    case 130:
    case 131:
    case 132:
    case 140:
    case 320:
    case 435:
    case 470:
    case 520:
    case 765:
    case 775:
        return true;
    default:
        return false;
    }
}

void CBattleRole::ChooseStandMotion() {
    if (IsPlayerAltForm() && m_nRWeapon != 0) {
        m_nMotion = 760;
        return;
    }
    int nMotion = m_bAltStand ? GetAltStandMotion() : GetStandMotion();
    if (!m_bAltStandAllowed && (nMotion == 300 || nMotion == 530))
        nMotion = 100;
    // This choice comes last and so replaces the stand picked above. With even draws, half the
    // calls keep that stand and 951, 952 and 100 get a sixth each. The effect name set here waits
    // in the command until StartMotion plays and clears it.
    if (m_nTransformLook == 885 && RandomBelow(2, false) == 0) {
        switch (RandomBelow(3, false)) {
        case 0:
            nMotion = 951;
            m_cmdCurrent.strEffect = "buff_424_struggle1";
            break;
        case 1:
            nMotion = 952;
            m_cmdCurrent.strEffect = "buff_424_struggle2";
            break;
        default:
            nMotion = 100;
            break;
        }
    }
    m_nMotion = nMotion;
}

void CBattleRole::SetStandMotionNow() {
    m_cmdCurrent.nState = BCMDSTATE_DONE;
    StandStill();
}

// Unlike ChooseStandMotion, this ignores the alternative stand and makes no random choice, so the
// same form and weapon give the same motion.
void CBattleRole::StandStill() {
    if (IsPlayerAltForm() && m_nRWeapon != 0)
        m_nMotion = 760;
    else if (m_bAltForm && HasAltMotions())
        m_nMotion = 510;
    else
        m_nMotion = 100;
    m_posStart = m_posWorld;
    m_posTarget = m_posWorld;
}

// ---- Taking and starting commands. ----

int CBattleRole::ProcessCommand() {
    const DWORD tick = GetTickCount();
    // A death or knock-fly in the WAIT state gives way to the queue once its deadline has passed.
    // Before that it stays current, even if commands are waiting.
    const bool bDeadlineWait =
        m_cmdCurrent.nState == BCMDSTATE_WAIT &&
        (m_cmdCurrent.nType == BCMD_DIE || m_cmdCurrent.nType == BCMD_KNOCK_FLY) &&
        static_cast<std::int32_t>(tick - m_cmdCurrent.dwDeadline) >= 0;
    if (m_cmdCurrent.nState == BCMDSTATE_DONE || bDeadlineWait) {
        if (m_setCommand.empty()) {
            // With nothing queued, a fallen role keeps its command. Going on to the stand below
            // would put it back on its feet.
            if (m_cmdCurrent.nType == BCMD_DIE || m_cmdCurrent.nType == BCMD_KNOCK_FLY)
                return 1;
            m_cmdCurrent.nType = BCMD_STAND;
            return ResetMotion();
        }
        // The front command is copied before it is erased, and its start is taken from the present
        // position, since the role may have moved while the command waited.
        m_cmdCurrent = m_setCommand.front();
        m_dwCommandStart = tick;
        m_cmdCurrent.posStart = m_posWorld;
        m_setCommand.erase(m_setCommand.begin());
    }
    // The scale is noted before the handler runs, so the first segment of a speed curve can blend
    // from the scale the last motion left.
    if (m_cmdCurrent.nState == BCMDSTATE_NEW)
        m_cmdCurrent.fStartScale = m_fCurveScale;

    switch (m_cmdCurrent.nType) {
    case 2:
        return DoWalk();
    case 3:
        // A busy role skips the walk and is put on its target. The DIE type together with DONE
        // then makes ProcessCommand leave the role alone while the queue is empty, instead of
        // choosing a stand motion; it does not run DoDie.
        if (IsBusy()) {
            SetPos(m_cmdCurrent.posTarget);
            SetDir(m_cmdCurrent.nDir);
            m_cmdCurrent.nState = BCMDSTATE_DONE;
            m_cmdCurrent.nType = BCMD_DIE;
            return 1;
        }
        return DoWalk();
    case 4:
        return DoLockMotion();
    case 5:
        return DoUnlockMotion();
    case 6:
        return DoShakeOn();
    case 7:
        return DoShakeOff();
    case 8:
        return DoFocusOff();
    case 9:
        return DoCameraHoldOn();
    case 10:
        return DoCameraHoldOff();
    case 11:
        return DoCameraHoldPoint();
    case 12:
        return DoRunTo();
    case 13:
        return DoRunBack();
    case 14:
        return DoSlide();
    case 15:
        return DoAction();
    case 17:
        return DoDie();
    case 18:
        return DoHitBack();
    case 19:
    case 20:
        return DoHurt();
    case 21:
        return DoEscapeFailed();
    case 22:
        return DoBlink();
    case 23:
        return DoJumpTo();
    case 24:
        return DoLunge();
    case 25:
        return DoDefend();
    case 26:
        return DoRecoil();
    case 27:
        return DoResetMotionKind();
    case 28:
        return DoKnockFly();
    case 29:
        return DoScaleTo();
    case 32:
        return DoMakeStand();
    case 33: {
        const int n = DoReturnHome();
        // As for type 3, a role still busy after the handler gets the DIE type, so an empty queue
        // does not switch it to a stand.
        if (IsBusy())
            m_cmdCurrent.nType = BCMD_DIE;
        return n;
    }
    case 34:
        return DoWaitBattle();
    case 35:
        return DoTurnToAngle();
    case 36:
        return DoMotion750();
    case 37:
        return DoMotion752();
    case 38:
        return DoWeaponEffect();
    case 39:
        return DoMoveWithMotion();
    case 40:
        return DoMoveWithMotionAtSpeed();
    case 41:
        Stand();
        SetDir(m_cmdCurrent.nDir);
        return ResetMotion();
    case 42:
        return DoLiftLow();
    case 43:
        return DoLiftHigh();
    case 44:
        SetTransform(m_cmdCurrent.nParam2);
        if (m_pView)
            m_pView->SetVariable(4, 0);
        m_cmdCurrent.nState = BCMDSTATE_DONE;
        return 1;
    case 45:
        return DoFollowArrow();
    case 46:
        return DoMoveAtSpeed();
    case 47:
        return DoWalkMotion130();
    case 48:
        return DoWalkToCarrier();
    case 49:
        return DoHitFlight();
    // A type without a handler is done at once and leaves the role standing, so it cannot hold up
    // the queue.
    default:
        return ResetMotion();
    }
}

DWORD CBattleRole::MotionNow(int nMotion) const {
    // Runs and walks keep the real time; every other motion follows the
    // battle's clock warp while one runs.
    switch (nMotion) {
    case 120:
    case 121:
    case 122:
    case 123:
    case 380:
    case 381:
    case 520:
        return timeGetTime();
    default:
        return GetMotionTime();
    }
}

// The result is a length in time: the motion's frame count times its frame interval, or 0 without
// a view.
int CBattleRole::GetEffectPower(int nMotion) const {
    if (m_pView == nullptr)
        return 0;
    return m_pView->GetFrameAmount(nMotion) * GetFrameInterval(nMotion);
}

// View variable 31 selects the curve, with key 0 when there is no view. Callers must handle a null
// record.
const CRoleRecord* CBattleRole::SpeedCurve() const {
    const std::int64_t key = m_pView ? m_pView->GetVariable(31) : 0;
    return RoleDataQuery()->GetRecord(ROLETABLE_SPEED_CURVE, static_cast<std::uint64_t>(key));
}

// Starts m_nMotion from its first frame. The handler must have chosen the motion and filled the
// command before this, because the interval, start time, effect and hold frames are read from them
// here.
void CBattleRole::StartMotion() {
    m_nFrame = 0;
    m_nFrameAmount = 0;
    if (m_pView)
        m_nFrameAmount = m_pView->SetAction(m_nMotion, 1, 1, m_posWorld.x, m_posWorld.y,
                                            m_cmdCurrent.strEffect.GetLength() == 0 ? 1 : 0);
    // A hold needs a nonzero end frame beyond its start frame. AdvanceFrame makes the same test
    // and adds nHoldFrom to the counted frames, so the two must agree.
    if (m_cmdCurrent.nHoldAt != 0 && m_cmdCurrent.nHoldFrom < m_cmdCurrent.nHoldAt) {
        m_nFrame = m_cmdCurrent.nHoldFrom;
        if (m_pView)
            m_pView->SetVariable(10, m_cmdCurrent.nHoldFrom);
    }
    m_nFrameInterval = GetFrameInterval(m_nMotion);
    // The start must come from the same clock that AdvanceFrame reads for this motion. Mixing the
    // real and the warped time would make the elapsed time meaningless.
    m_dwMotionStart = MotionNow(m_nMotion);
    // Types 12 and 13 play at twice the speed and type 24 at one and a half times. Type 20 has its
    // start moved back by 200 ms, so it begins partly played. An interval of 1 halves to 0, which
    // AdvanceFrame raises to 1 again.
    switch (m_cmdCurrent.nType) {
    case 12:
    case 13:
        m_nFrameInterval /= 2;
        break;
    case 20:
        m_dwMotionStart -= 200;
        break;
    case 24:
        m_nFrameInterval = m_nFrameInterval * 2 / 3;
        break;
    default:
        break;
    }
    if (IsDefenceMotion(m_nMotion))
        AddViewEffect("Defence", 4);
    if (IsMoveMotion())
        m_nLastMoveMotion = m_nMotion;
    // The name is cleared once played, so the next motion of the same command does not repeat the
    // effect. SetAction above needs it still in place, as its last argument depends on whether the
    // name is empty.
    if (m_cmdCurrent.strEffect.GetLength() != 0) {
        AddEffect(m_cmdCurrent.strEffect, true, true);
        m_cmdCurrent.strEffect = "";
    }
    const CRoleRecord* pCurve = SpeedCurve();
    m_bShown = pCurve ? pCurve->I32(RoleDataLayout::CurveEntry(CURVE_SHOWN)) : 1;
}

// Moves the motion to the present time: first the frame, then spin, sink and the special
// movements, then the step effects, and last the position. It returns true when the motion is
// over; a held motion keeps returning false.
bool CBattleRole::AdvanceFrame() {
    // The type is copied because a step below can change the command: SpinStep may turn it into a
    // stand, yet the rest of this call must go on with the type it began with.
    const int nType = m_cmdCurrent.nType;
    if (nType == BCMD_BLINK || nType == BCMD_SCALE || nType == BCMD_TURN) {
        m_bShown = 1;
        return true;
    }
    const bool bHolding =
        m_cmdCurrent.nHoldAt != 0 && m_cmdCurrent.nHoldFrom < m_cmdCurrent.nHoldAt;
    // On its hold frame the motion neither advances nor ends. Another command has to release the
    // role.
    if (bHolding && m_nFrame >= m_cmdCurrent.nHoldAt)
        return false;
    if (m_nFrame >= m_nFrameAmount) {
        m_bShown = 1;
        return true;
    }
    const DWORD now = MotionNow(m_nMotion);
    const DWORD i = m_nFrameInterval > 0 ? static_cast<DWORD>(m_nFrameInterval) : 1u;
    // Half an interval is added so that frames change at the nearest step. With an interval of 33,
    // 16 ms still give (16 + 16) / 33 = 0, and 17 ms give 1. The sum is unsigned, so a wrap in the
    // middle cancels out.
    DWORD frame = (i / 2 - m_dwMotionStart + now) / i;
    if (bHolding)
        frame += static_cast<DWORD>(m_cmdCurrent.nHoldFrom);
    // This hurt variant shows its frames at a third of the speed. The movement below still uses
    // the unreduced time, so the role reaches its target well before the motion ends.
    if ((m_nMotion == 320 || m_nMotion == 780) && m_cmdCurrent.nParam1 == 7)
        frame /= 3;
    if (nType == BCMD_WALK_IN)
        frame *= 2;
    // A petrified role freezes on the middle frame. As that lies below the frame count, the motion
    // does not run out while the role is petrified.
    if (IsPetrified())
        frame = static_cast<DWORD>(m_nFrameAmount / 2);
    // A held motion stops at its hold frame, however long the step was.
    if (bHolding && frame >= static_cast<DWORD>(m_cmdCurrent.nHoldAt))
        frame = static_cast<DWORD>(m_cmdCurrent.nHoldAt);
    if (frame > static_cast<DWORD>(m_nFrameAmount))
        frame = static_cast<DWORD>(m_nFrameAmount);
    m_nFrame = static_cast<int>(frame);
    const int nCount = m_nFrameAmount;

    // By type.
    if (nType != 18 && nType != 25 && nType != 26 && nType != BCMD_ESCAPE_FAILED)
        m_nSpin = 0;
    if (nType == BCMD_ESCAPE_FAILED && (m_nMotion == 100 || m_nMotion == 510 || m_nMotion == 760))
        SpinStep(now);
    else if (nType == BCMD_LIFT_LOW)
        LiftLow(now);
    else if (nType == BCMD_LIFT_HIGH)
        LiftHigh(now);
    else if (nType == BCMD_FOLLOW_ARROW)
        FollowArrow();
    else if (nType == BCMD_KNOCK_FLY)
        RunCollision(now);
    else if (nType == BCMD_HIT_FLIGHT)
        m_objHitFlight.Step();
    // A lunge is on its way out from frame 8 until it turns at frame 14. The flag is set before
    // the turn, so the later tests also check for RUN_A to leave out the way back.
    const bool bLungeOut =
        nType == BCMD_LUNGE && m_cmdCurrent.nState == BCMDSTATE_RUN_A && m_nFrame >= 8;
    BattlePoint posStep = m_posWorld;
    switch (nType) {
    case BCMD_LUNGE:
        if (bLungeOut && m_nFrame >= 14) {
            // With the two ends swapped, the same interpolation carries the role back to where it
            // set out.
            std::swap(m_posStart, m_posTarget);
            m_cmdCurrent.nState = BCMDSTATE_RUN_B;
            m_cmdCurrent.posStart = m_posWorld;
        }
        break;
    // Sinks to nParam1 + 50, quickly at first and then slower. With nParam1 of 50 and 16 frames,
    // frame 4 gives sqrt(4 / 16) * 100 = 50, half the depth after a quarter of the time.
    case 36: {
        const int nDepth = m_cmdCurrent.nParam1 + 50;
        if (nCount == 0 || m_nFrame >= nCount) {
            m_cmdCurrent.nState = BCMDSTATE_DONE;
            m_nSink = nDepth;
        } else {
            m_nSink = Round(std::sqrt(static_cast<double>(m_nFrame) / nCount) * nDepth);
        }
        break;
    }
    // The mirror image of type 36: it begins at the full depth and ends at 0. DONE has to be set
    // here, ahead of PlayStepEffect, which takes it as the sign that the role is back up.
    case 37: {
        const int nDepth = m_cmdCurrent.nParam1 + 50;
        if (nCount == 0 || m_nFrame >= nCount) {
            m_cmdCurrent.nState = BCMDSTATE_DONE;
            m_nSink = 0;
        } else {
            m_nSink = Round(std::sqrt(static_cast<double>(nCount - m_nFrame) / nCount) * nDepth);
        }
        break;
    }
    // Time counts double, as the frames do, so the walk takes half the motion's length. The sink
    // runs from 0 to 100 at the midpoint and back. With 10 frames of 40 ms, n is 400, and after 80
    // ms t is 2 * (20 + 80) = 200, the midpoint.
    case BCMD_WALK_IN: {
        const double n = static_cast<double>(std::max(nCount, 1)) * i;
        const double t = std::min(2.0 * static_cast<double>(i / 2 - m_dwMotionStart + now), n);
        posStep.x = m_posStart.x + static_cast<int>((m_posTarget.x - m_posStart.x) * t / n);
        posStep.y = m_posStart.y + static_cast<int>((m_posTarget.y - m_posStart.y) * t / n);
        m_nSink = m_cmdCurrent.nState == BCMDSTATE_DONE
                      ? 0
                      : Round(std::sqrt((n - 2.0 * std::fabs(n / 2.0 - t)) / n) * 100.0);
        break;
    }
    case BCMD_TO_CARRIER:
        if (m_cmdCurrent.nState == BCMDSTATE_RUN_A) {
            // For this type dwDeadline holds the start of the 700 ms glide, not its end.
            const DWORD e = now - m_cmdCurrent.dwDeadline;
            if (e >= 700) {
                m_posWorld = m_posTarget;
                m_posStart = m_posTarget;
                m_nSink = 60;
            } else {
                const double f = static_cast<double>(e);
                m_posWorld.x =
                    m_posStart.x + static_cast<int>((m_posTarget.x - m_posStart.x) * f / 700);
                m_posWorld.y =
                    m_posStart.y + static_cast<int>((m_posTarget.y - m_posStart.y) * f / 700);
                // The factor is pi / 700, so the sine makes one arch over the glide while the
                // second term climbs to 60. At 350 ms the sum is 60 + 30 = 90, and at 700 ms it is
                // 60, the value set on arrival.
                m_nSink = Round(60.0 * std::sin(f * 0.0044879895) + 60.0 * f / 700.0);
            }
            m_cmdCurrent.posStart = m_posWorld;
        }
        break;
    default:
        break;
    }

    // This comes before the position is interpolated, so for an ordinary walk the effect lands
    // where the role stood after the previous step.
    PlayStepEffect(now);

    // Position along the movement.
    const DWORD n = static_cast<DWORD>(m_nFrameAmount + 1) * i;
    // Capping the elapsed time keeps a late step from carrying the role past its target.
    const DWORD elapsed = std::min<DWORD>(now - m_dwMotionStart, n);
    const double e = static_cast<double>(elapsed);
    const double nn = n ? static_cast<double>(n) : 1.0;
    double dx = m_posTarget.x - m_posStart.x;
    double dy = m_posTarget.y - m_posStart.y;
    if (bLungeOut && m_cmdCurrent.nState == BCMDSTATE_RUN_A) {
        dx = dx * 8 / std::max(nCount, 1);
        dy = dy * 8 / std::max(nCount, 1);
    }
    const CRoleRecord* pCurve = SpeedCurve();
    // The table holds 8 segments, whatever count the data gives.
    const int nSegments = pCurve ? std::clamp(pCurve->I32(RoleDataLayout::CurveEntry(0)), 0,
                                              RoleDataLayout::CURVE_MAX_POINTS)
                                 : 0;
    if (nType == BCMD_TO_CARRIER) {
        // placed above
    } else if (nType == BCMD_WALK_IN && m_cmdCurrent.nState == BCMDSTATE_RUN_A) {
        m_posWorld.x = posStep.x;
        m_posWorld.y = posStep.y;
    } else if (nSegments < 1) {
        // The hurt variant starts slowly and speeds up: the fourth root makes the covered share (e
        // / nn) to the power 1.25. Halfway through the time that is about 42 percent of the
        // distance.
        double k = 1.0;
        if ((m_nMotion == 320 || m_nMotion == 780) && m_cmdCurrent.nParam1 == 7)
            k = std::min(std::sqrt(std::sqrt(e / nn)), 1.0);
        m_posWorld.x = m_posStart.x + Round(e * k * dx / nn);
        m_posWorld.y = m_posStart.y + Round(e * k * dy / nn);
    } else {
        using RoleDataLayout::CurveEntry;
        const double p = std::min(e * 100.0 / nn, 100.0);
        // Finds the first segment that ends after p. A time exactly on a segment's end belongs to
        // the next one, and running out of segments means the curve is finished.
        int s = 0;
        while (s < nSegments && p >= pCurve->I32(CurveEntry(CURVE_END + s)))
            ++s;
        if (s >= nSegments) {
            m_posWorld.x = m_posTarget.x;
            m_posWorld.y = m_posTarget.y;
            m_fCurveScale =
                static_cast<float>(pCurve->I32(CurveEntry(CURVE_SCALE + nSegments - 1))) / 100.0f;
        } else {
            const double t0 = s == 0 ? 0.0 : pCurve->I32(CurveEntry(CURVE_END + s - 1));
            const double t1 = pCurve->I32(CurveEntry(CURVE_END + s));
            const double l0 = t0 * nn / 100.0;
            const double l1 = t1 * nn / 100.0;
            // The share of the segment in percent, pushed upward by the added half: exactly 50
            // becomes 51. The cap at 100 is needed for that reason, and the divisor of at least 1
            // guards very short segments.
            double f = std::round((e - l0) * 100.0 / std::max(l1 - l0, 1.0) + 0.5);
            f = std::min(f, 100.0);
            const double p0 = s == 0 ? 0.0 : pCurve->I32(CurveEntry(CURVE_PROGRESS + s - 1));
            const double p1 = pCurve->I32(CurveEntry(CURVE_PROGRESS + s));
            // With a first segment that ends at time 50 and progress 80, and a motion of 1000 ms,
            // 250 ms give f = 51 and a progress of 80 * 51 / 100 = 40.8 percent of the way.
            double progress = p0 + (p1 - p0) * f / 100.0;
            // On its way out the lunge waits at a fixed share of the distance in place of the
            // curve's value. With 20 frames that is 800 / 20 = 40 percent.
            if (bLungeOut && m_cmdCurrent.nState == BCMDSTATE_RUN_A)
                progress = 800.0 / std::max(nCount, 1);
            const double s0 = s == 0 ? m_cmdCurrent.fStartScale
                                     : pCurve->I32(CurveEntry(CURVE_SCALE + s - 1)) / 100.0;
            const double s1 = pCurve->I32(CurveEntry(CURVE_SCALE + s)) / 100.0;
            m_fCurveScale = static_cast<float>(s0 + (s1 - s0) * f / 100.0);
            // The full distance is taken again because dx and dy have been shortened for a lunge,
            // and progress already includes that share.
            const double ddx = m_posTarget.x - m_posStart.x;
            const double ddy = m_posTarget.y - m_posStart.y;
            m_posWorld.x = m_posStart.x + Round(ddx * progress / 100.0);
            m_posWorld.y = m_posStart.y + Round(ddy * progress / 100.0);
        }
    }
    if (bHolding)
        return false;
    // The glide to the carrier ends on arrival, whatever frame its motion shows.
    if (nType == BCMD_TO_CARRIER)
        return m_posWorld.x == m_posTarget.x && m_posWorld.y == m_posTarget.y;
    if (m_nFrame < m_nFrameAmount)
        return false;
    // The last frame comes before the interpolation is complete: with 10 frames of 40 ms it shows
    // at 380 ms of the 440 ms span. Setting the target outright closes the gap.
    m_posWorld = m_posTarget;
    m_bShown = 1;
    return true;
}

// ---- Spins and lifts within a motion. ----

namespace {

// Degrees of spin per millisecond of a failed escape and of a high lift.
constexpr double kEscapeSpinPerMs = 3.6;
constexpr double kLiftSpinPerMs = 1.8;
constexpr DWORD kEscapeSpinLeadMs = 500;

// dScale is one over the phase length, so the root reaches 1 and the result nHeight at the end of
// the phase. With 0.005, a 200 ms phase, 50 ms give sqrt(0.25), half the height.
int SinkOf(DWORD dwElapsed, double dScale, int nHeight) {
    return Round(std::sqrt(static_cast<double>(dwElapsed) * dScale) * nHeight);
}

int SpinOf(DWORD dwElapsed, double dPerMs) {
    return static_cast<int>(std::fmod(static_cast<double>(dwElapsed) * dPerMs, 360.0));
}

} // namespace

void CBattleRole::SpinStep(DWORD dwNow) {
    // Here dwDeadline is the end of the spin. If it lies 500 ms after the start, the angle begins
    // at 0, is 180 after 50 ms, and makes five full turns by the deadline.
    m_nSpin = SpinOf(dwNow + kEscapeSpinLeadMs - m_cmdCurrent.dwDeadline, kEscapeSpinPerMs);
    if (static_cast<std::int32_t>(dwNow - m_cmdCurrent.dwDeadline) >= 0) {
        m_cmdCurrent.nState = BCMDSTATE_DONE;
        m_cmdCurrent.nType = BCMD_STAND;
        ResetMotion();
    }
}

void CBattleRole::LiftLow(DWORD dwNow) {
    // Counted unsigned: before its deadline the lift is over at once.
    const DWORD e = dwNow - m_cmdCurrent.dwDeadline;
    const int n = m_cmdCurrent.nParam1;
    // Three phases of 200 ms, counted from dwDeadline as the start. With nParam1 of 4 they head
    // for 6, 14 and 6.
    switch (e / 200) {
    case 0:
        m_nSink = SinkOf(e, 0.005, 10 - n);
        break;
    case 1:
        m_nSink = SinkOf(e - 200, 0.005, n + 10);
        break;
    case 2:
        m_nSink = SinkOf(e - 400, 0.005, 10 - n);
        break;
    default:
        m_cmdCurrent.nState = BCMDSTATE_DONE;
        m_nSink = 0;
        break;
    }
}

void CBattleRole::LiftHigh(DWORD dwNow) {
    const DWORD e = dwNow - m_cmdCurrent.dwDeadline;
    const int n = m_cmdCurrent.nParam1;
    if (e < 1000) {
        m_nSink = SinkOf(e, 0.001, 100 - n);
        m_nSpin = SpinOf(e, kLiftSpinPerMs);
        return;
    }
    // The first phase makes 1000 * 1.8 = 1800 degrees, five whole turns, so clearing the spin here
    // does not show as a jump.
    m_nSpin = 0;
    // The remaining phases last 300, 200 and 100 ms, and the scales 1/300, 1/200 and 1/100 match
    // them. Changing a time limit means changing its scale too.
    if (e < 1300)
        m_nSink = SinkOf(e - 1000, 0.0033333334, n + 100);
    else if (e < 1500)
        m_nSink = SinkOf(e - 1300, 0.005, 33 - n);
    else if (e < 1600)
        m_nSink = SinkOf(e - 1500, 0.01, 33 - n);
    else {
        m_cmdCurrent.nState = BCMDSTATE_DONE;
        m_nSink = 0;
    }
}

void CBattleRole::FollowArrow() {
    POINT pos{0, 0};
    CBattle* pBattle = PeekDefaultBattle();
    // While the battle has an effect named "arrow", the role is tied to it, 200 further along y.
    // Start and target are moved as well, or the interpolation in AdvanceFrame would pull the role
    // away. Once the effect is gone the command ends.
    if (pBattle && pBattle->GetMagicEffectPos("arrow", &pos)) {
        m_posWorld.x = pos.x;
        m_posWorld.y = pos.y + 200;
        m_posStart = m_posWorld;
        m_posTarget = m_posWorld;
        return;
    }
    m_cmdCurrent.nState = BCMDSTATE_DONE;
    m_nSink = 0;
    m_nSpin = 0;
}

// ---- Steps on the ground. ----

namespace {

// The terrain records of the role data (the map's jumps read them too): kind,
// then the effects a role that rises out of it and sinks into it leaves on the
// field, and the one it shows meanwhile.
constexpr std::size_t kTerrainKind = TerrainEffectLayout::KIND;
constexpr std::size_t kTerrainRise = TerrainEffectLayout::LANDING;
constexpr std::size_t kTerrainSink = TerrainEffectLayout::JUMP;
constexpr std::size_t kTerrainView = TerrainEffectLayout::BODY;
constexpr std::size_t kTerrainNameSize = TerrainEffectLayout::NAME_SIZE;
constexpr int kViewEffectLayer = 4;
constexpr DWORD kStepEffectGapMs = 91;
constexpr int kStepAction = 120;

bool LeavesSteps(const SBattleCommand& c) {
    switch (c.nType) {
    case 2:
    case 12:
    case 13:
        return true;
    case 39:
    case 40:
        switch (c.nParam1) {
        case 380:
        case 802:
        case 805:
        case 806:
        case 821:
        case 822:
        case 824:
        case 826:
            return true;
        default:
            return false;
        }
    default:
        return false;
    }
}

} // namespace

// Leaves effects on the ground under a moving or sinking role, chosen by the attribute of the map
// cell it is on. Without a map it does nothing.
void CBattleRole::PlayStepEffect(DWORD dwNow) {
    const int nType = m_cmdCurrent.nType;
    const bool bSinking = nType == 36 || nType == 37;
    if (!bSinking && !LeavesSteps(m_cmdCurrent))
        return;
    ITessary* pMap = Map();
    if (!pMap)
        return;
    POINT cell{0, 0};
    pMap->WorldToCell(m_posWorld.x, m_posWorld.y, &cell.x, &cell.y);
    const int nAttr = pMap->GetCellAttr(&cell);
    POINT at{m_posWorld.x, m_posWorld.y};
    if (!bSinking) {
        const bool bMoves = m_posStart.x != m_posTarget.x || m_posStart.y != m_posTarget.y;
        // No steps for a role with no distance to cover, for the alternative form, or within 91 ms
        // of the last one, so their number does not depend on how often the role is stepped.
        if (!bMoves || m_bAltForm || dwNow - m_dwLastStepEffect < kStepEffectGapMs)
            return;
        // The lower half of the key joins the action and the ground: attribute 5 gives 120 * 65536
        // + 5 = 7864325. The mask keeps a negative attribute from spilling into the action's half.
        const auto low = (static_cast<std::uint32_t>(kStepAction) << 16) |
                         (static_cast<std::uint32_t>(nAttr) & 0xFFFF);
        // Every look that walks the field leaves steps on its cells' ground.
        const CRoleRecord* pStep = RoleDataQuery()->NeedPair(ROLETABLE_GROUND_EFFECT, m_usLook, low,
                                                             "groundeffect", "battle steps");
        if (!pStep)
            return;
        const std::string strName =
            pStep->Text(RoleDataLayout::GROUND_NAME, RoleDataLayout::GROUND_NAME_SIZE);
        if (strName.empty())
            return;
        pMap->AddEffect(&at, strName.c_str(), 1,
                        pStep->U8(RoleDataLayout::GROUND_FACES) ? m_nDir : -1);
        // The gap starts only once an effect has been placed. Ground without a record or name
        // leaves the timer as it was.
        m_dwLastStepEffect = dwNow;
        return;
    }
    // A sinking role marks the ground once as it goes down, once as it is
    // back up; in between the ground's own effect plays on its body.
    const bool bDown = nType == 36 && m_cmdCurrent.nSpare == 0;
    const bool bUp =
        nType == 37 && m_cmdCurrent.nState == BCMDSTATE_DONE && m_cmdCurrent.nSpare == 0;
    const int nTerrains = RoleDataQuery()->GetRecordAmount(ROLETABLE_TERRAIN_EFFECT);
    for (int k = 0; k < nTerrains; ++k) {
        const CRoleRecord* pTerrain =
            RoleDataQuery()->GetRecordByIndex(ROLETABLE_TERRAIN_EFFECT, k);
        if (!pTerrain || pTerrain->I32(kTerrainKind) != nAttr)
            continue;
        if (bDown || bUp) {
            // nSpare records that the ground mark is spent. It is set before the name is looked
            // at, so an empty name uses it up too.
            m_cmdCurrent.nSpare = 1;
            const std::string strName =
                pTerrain->Text(bDown ? kTerrainSink : kTerrainRise, kTerrainNameSize);
            if (!strName.empty())
                pMap->AddEffect(&at, strName.c_str(), 1, -1);
        } else {
            const std::string strView = pTerrain->Text(kTerrainView, kTerrainNameSize);
            // This is reached on each step of the sinking, so the test keeps the same body effect
            // from being added again while it is there.
            if (!strView.empty() && !m_effectView.Test(strView.c_str()))
                AddViewEffect(strView.c_str(), kViewEffectLayer);
        }
        return;
    }
    // Ground without a terrain record spends the mark as well. If the role then comes over a
    // listed terrain while going down, it gets just the body effect.
    if (bDown || bUp)
        m_cmdCurrent.nSpare = 1;
}

// Puts a command in place directly, past the checks of AddCommand and without touching the queue.
// Its state decides whether ProcessCommand runs it or moves on.
void CBattleRole::SetCurrentCommand(const SBattleCommand& cmd) {
    m_cmdCurrent = cmd;
}

// ---- Handlers: each ends its command until its own behaviour is built. ----

// ---- Handlers with a behaviour of their own. ----

namespace {

// Blinks and scaling.
constexpr DWORD kBlinkPhaseMs = 300;
constexpr DWORD kBlinkPhases = 4;
constexpr int kScaleMsPerPercent = 30;

} // namespace

int CBattleRole::DoBlink() {
    const DWORD now = GetTickCount();
    if (m_cmdCurrent.nState == BCMDSTATE_NEW) {
        m_cmdCurrent.dwDeadline = now;
        m_cmdCurrent.nState = BCMDSTATE_RUN_A;
    }
    // dwDeadline holds the start here. The role is off in phases 0, 2 and 4 and on in 1 and 3, and
    // the command ends when phase 5 begins, 1500 ms after the start.
    const DWORD n = (now - m_cmdCurrent.dwDeadline) / kBlinkPhaseMs;
    // The flag alone: SetActive(0) would also drop the role's commands.
    if (n > kBlinkPhases) {
        m_bActive = 0;
        m_cmdCurrent.nParam1 = 0;
        m_cmdCurrent.nDir = -1;
        return EndCommand();
    }
    m_bActive = n == 1 || n == 3 ? 1 : 0;
    return 0;
}

int CBattleRole::DoScaleTo() {
    const DWORD now = GetTickCount();
    if (m_cmdCurrent.nState == BCMDSTATE_NEW) {
        // The start tick and the starting scale are kept in the command itself, since later calls
        // change m_fSizeScale and must still blend from the original value.
        m_cmdCurrent.nParam3 = static_cast<int>(now);
        m_cmdCurrent.fValue = m_fSizeScale;
        m_cmdCurrent.nState = BCMDSTATE_RUN_A;
    }
    auto finish = [this] {
        m_cmdCurrent.nParam1 = 0;
        m_cmdCurrent.nDir = -1;
        return EndCommand();
    };
    // The duration divides by the target size: a target of 0 (or less)
    // would have none, so the command ends where it stands.
    if (m_cmdCurrent.nParam2 <= 0)
        return finish();
    const float fStart = m_cmdCurrent.fValue;
    const float fTarget = static_cast<float>(m_cmdCurrent.nParam2) / 100.0f;
    // From scale 1.0 to 50 percent this is 50 * 30 * 1.0 / 0.5 = 3000 ms, with 0.75 reached
    // halfway. A starting scale of 0 gives no duration, and the test below then finishes before
    // anything is divided by it.
    const float fDuration =
        static_cast<float>(m_cmdCurrent.nParam2 * kScaleMsPerPercent) * fStart / fTarget;
    const auto fElapsed = static_cast<float>(now - static_cast<DWORD>(m_cmdCurrent.nParam3));
    if (fElapsed >= fDuration) {
        m_fSizeScale = fTarget;
        return finish();
    }
    m_fSizeScale = fStart + (fTarget - fStart) * fElapsed / fDuration;
    return 0;
}

namespace {

// A fighter lies still this long after it starts to fall.
constexpr DWORD kDieLieMs = 1200;
// Monsters fall in one motion of their own and stay on the field.
constexpr int kStoneFighterType = FIGHTER_MONSTER;
// The state word that keeps a fallen fighter on the field.
constexpr std::int64_t kStateStaysOnField = 9;
constexpr std::int64_t kStateDying = 100;

} // namespace

// Takes the fall one state further per call: NEW starts it, RUN_B switches to the lying motion,
// RUN_A reports the death and starts the fade, and WAIT holds until ProcessCommand finds the
// deadline passed and a command queued.
int CBattleRole::DoDie() {
    if (m_cmdCurrent.nState == BCMDSTATE_NEW && m_nFighterType == FIGHTER_WILD)
        if (CBattle* pBattle = PeekDefaultBattle())
            pBattle->RemoveTraps(m_idFighter);
    // Petrification has to go first: AdvanceFrame freezes a petrified role on its middle frame,
    // and the fall would not finish.
    m_bPetrified = 0;
    if (m_pView) {
        m_pView->SetVariable(38, 0);
        m_pView->SetVariable(39, 4);
        m_pView->SetVariable(40, 0);
    }
    m_bDead = 1;
    m_posStart = m_posWorld;
    m_posTarget = m_posWorld;
    const bool bAltPhantling = m_bAltForm && HasAltMotions();
    switch (m_cmdCurrent.nState) {
    case BCMDSTATE_NEW:
        if (m_nFighterType == kStoneFighterType)
            m_nMotion = 3;
        else if (IsPlayerAltForm())
            m_nMotion = 785;
        else if (bAltPhantling)
            m_nMotion = 550;
        else
            m_nMotion = FallStartMotion(m_cmdCurrent.nParam1);
        SetDir(m_cmdCurrent.nDir);
        m_cmdCurrent.nState = BCMDSTATE_RUN_B;
        // The lying time counts from the start of the fall. IsIdle and ProcessCommand both compare
        // against this value.
        m_cmdCurrent.dwDeadline = GetTickCount() + kDieLieMs;
        return 0;
    case BCMDSTATE_RUN_B:
        if (m_nFighterType == kStoneFighterType) {
            m_nMotion = 4;
            m_bActive = 0;
            m_effect1.DelAll();
        } else if (IsPlayerAltForm()) {
            m_nMotion = 786;
        } else if (bAltPhantling) {
            m_nMotion = 551;
        } else {
            // The lying motion is derived from the fall motion chosen in the NEW state, so
            // m_nMotion must not be changed between the two calls.
            m_nMotion = FallLoopMotion(m_nMotion);
        }
        m_cmdCurrent.nState = BCMDSTATE_RUN_A;
        return 0;
    case BCMDSTATE_RUN_A:
        // Only phantlings and players are reported to the main window. For a player, a nonzero
        // nParam2 selects the marked variant of the message.
        if (m_nFighterType == FIGHTER_PHANTLING)
            PostCmdToMainWnd(UICMD_GRAVE_SOUL_PHANTLING_DOWN, static_cast<int>(m_idFighter));
        else if (m_nFighterType == FIGHTER_PLAYER)
            PostCmdToMainWnd(m_cmdCurrent.nParam2 != 0 ? UICMD_GRAVE_SOUL_PLAYER_MARKED
                                                       : UICMD_GRAVE_SOUL_PLAYER_DOWN,
                             static_cast<int>(m_idFighter));
        m_cmdCurrent.nState = BCMDSTATE_WAIT;
        if (m_i64State != kStateStaysOnField && m_nFighterType != kStoneFighterType) {
            m_i64State = kStateDying;
            StartDeathFade();
        }
        return 1;
    default:
        return 1;
    }
}

// The common ending of commands that act at once. The handlers call it even when there is no
// battle to act on, so a missing battle cannot leave the queue stuck.
int CBattleRole::StandDone() {
    m_cmdCurrent.nType = BCMD_STAND;
    return ResetMotion();
}

int CBattleRole::DoLockMotion() {
    m_bMotionKindLocked = 1;
    return StandDone();
}

int CBattleRole::DoUnlockMotion() {
    m_bMotionKindLocked = 0;
    return StandDone();
}

int CBattleRole::DoShakeOn() {
    if (CBattle* pBattle = PeekDefaultBattle())
        pBattle->SetShake(TRUE, 0);
    return StandDone();
}

int CBattleRole::DoShakeOff() {
    if (CBattle* pBattle = PeekDefaultBattle())
        pBattle->SetShake(FALSE, 0);
    return StandDone();
}

int CBattleRole::DoFocusOff() {
    if (CBattle* pBattle = PeekDefaultBattle())
        pBattle->SetFocusDim(false);
    return StandDone();
}

int CBattleRole::DoCameraHoldOn() {
    if (CBattle* pBattle = PeekDefaultBattle())
        pBattle->SetCameraHold(true);
    return StandDone();
}

int CBattleRole::DoCameraHoldOff() {
    if (CBattle* pBattle = PeekDefaultBattle())
        pBattle->SetCameraHold(false);
    return StandDone();
}

int CBattleRole::DoCameraHoldPoint() {
    if (CBattle* pBattle = PeekDefaultBattle()) {
        const int point[3] = {m_cmdCurrent.posTarget.x, m_cmdCurrent.posTarget.y,
                              m_cmdCurrent.posTarget.z};
        pBattle->SetCameraHoldPoint(point);
    }
    return StandDone();
}

int CBattleRole::DoResetMotionKind() {
    SetMotionKind(0);
    return StandDone();
}

int CBattleRole::DoTurnToAngle() {
    SetDirAngle(m_cmdCurrent.fValue);
    m_cmdCurrent.nState = BCMDSTATE_DONE;
    return 1;
}

int CBattleRole::DoWeaponEffect() {
    // Not remembered: the lasting glow must not keep the fighter busy.
    AddEffect("weapon_deity", false, true);
    m_cmdCurrent.nState = BCMDSTATE_DONE;
    return 1;
}

int CBattleRole::DoHurt() {
    SetDir(m_cmdCurrent.nDir);
    if (IsPlayerAltForm()) {
        m_nMotion = 780;
    } else if (m_bAltForm && HasAltMotions()) {
        m_nMotion = 545;
    } else {
        // The other kinds share 320, among them 7, for which AdvanceFrame slows the frames and
        // eases the movement.
        switch (m_cmdCurrent.nParam1) {
        case 2:
            m_nMotion = 323;
            break;
        case 3:
            m_nMotion = 322;
            break;
        case 4:
            m_nMotion = 321;
            break;
        default:
            m_nMotion = 320;
            break;
        }
    }
    m_posStart = m_posWorld;
    m_posTarget = m_posWorld;
    // Done at once, so the next ProcessCommand may take a new command. The type stays as it is,
    // and that is what lets AddCommand turn away a further hurt until this one is replaced.
    m_cmdCurrent.nState = BCMDSTATE_DONE;
    return 1;
}
