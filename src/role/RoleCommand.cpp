// The command steps: each runs when the role's action ends, chooses the next
// action, sets where it moves (posMoveFrom to posMoveTo), and advances the
// command's status. Every step leaves the role with a whole action: one that
// does not move starts and ends at the role's world position, so a step never
// replays the movement of the action before it.
#include "role/Command.h"

#include "role/FallMotion.h"
#include "role/Hero.h"
#include "role/Role.h"
#include "role/RoleGuard.h"
#include "role/WalkMotion.h"

#include "foundation/BaseFunc.h"
#include "foundation/CrashGuard.h"
#include "network/msg/MsgRoleLink.h"
#include "roledata/RoleData.h"
#include "time/TimeSource.h"

#include <algorithm>
#include <cstdlib>
#include <deque>

namespace {

namespace L = RoleDataLayout;
using rolebase::ClampToInt;
using rolebase::GuardedRelease;

// A role on a seat sits down only when its dwLastCommand stamp is older than this; see
// ProcessStand.
constexpr DWORD kSeatDelayMs = 2000;
constexpr int kPathLimit = 20;
constexpr int kBumpPassRange = 20;
// A drop from one cell to the next that a strict map does not let a role walk.
constexpr int kMaxStepDrop = 25;
// A flank follower this far (cells, |dx| + |dy|) from its place, or this many
// steps away, is put there at once.
constexpr int kFlankSnapDistance = 7;
constexpr int kFlankSnapSteps = 9;
// Steps still to walk after which an approach stops running.
constexpr int kApproachWalkSteps = 2;
// Cells beyond this are on no map (maps have at most 1024 cells a side).
constexpr long long kMaxCellCoord = 65536;

// Null until a link is set, so the steps below test it before they call it.
IHeroCommandLink* g_pHeroCommandLink = nullptr;

bool SameCell(POINT a, POINT b) {
    return a.x == b.x && a.y == b.y;
}

POINT Neighbour(POINT cell, int nDir) {
    // The sum is made in 64 bits and clamped, so a cell at the edge of the int range does not
    // overflow.
    return POINT{rolebase::ClampToInt(static_cast<long long>(cell.x) + DirDx(nDir)),
                 rolebase::ClampToInt(static_cast<long long>(cell.y) + DirDy(nDir))};
}

// A role of the player set other than the hero; null for id 0.
CRole* FindOtherRole(OBJID id) {
    if (id == 0 || id == g_objHero.GetID())
        return nullptr;
    return FindRoleById(id);
}

// As FindOtherRole, but the hero's id finds the hero.
CRole* FindRoleOrHero(OBJID id) {
    if (id == 0)
        return nullptr;
    return FindRoleById(id);
}

} // namespace

void SetHeroCommandLink(IHeroCommandLink* pLink) {
    g_pHeroCommandLink = pLink;
}

IHeroCommandLink* GetHeroCommandLink() {
    return g_pHeroCommandLink;
}

// ---------------------------------------------------------------------------
// Helpers

int CRole::PathSearchFlag() {
    // The && binds before the ?, so the flag is 0 just for a move-locked role without status bit
    // 10, and 1 for the rest.
    return IsMoveLocked() && !TestStatusBit10() ? 0 : 1;
}

void CRole::ClearPath() {
    if (m_Info.pPath)
        m_Info.pPath->Clear();
}

// The old path is cleared before the map is looked up, so a role without a map is left with no
// steps rather than stale ones. The result of FindPath is not passed on: callers ask HasPathSteps
// or see PopPathStep fail.
void CRole::PlanPathTo(POINT cell) {
    IPath* path = m_Info.pPath.get();
    if (!path)
        return;
    path->Clear();
    const int flag = PathSearchFlag();
    IGamemap* map = GetGameMap();
    if (!map)
        return;
    const POINT from = CellPos();
    map->FindPath(path, &from, &cell, kPathLimit, nullptr, flag);
}

bool CRole::HasPathSteps() {
    return m_Info.pPath && m_Info.pPath->GetStepAmount() > 0;
}

// With bPeek 0 the step is taken off the path; ProcessAutoWalk passes 1 to look at the step after
// it and leave it there. On false the caller's step must not be used.
bool CRole::PopPathStep(PathStep* pStep, int bPeek) {
    if (!m_Info.pPath || !m_Info.pPath->PopStep(pStep, bPeek))
        return false;
    // A step is one of the eight directions, whatever the path held.
    pStep->ucDir = static_cast<unsigned char>(WrapDir(pStep->ucDir));
    return true;
}

POINT CRole::CellCentre(POINT cell) {
    // Starting from the role's own position means that a role without a map gets a move that goes
    // nowhere.
    POINT world = m_Info.posWorld;
    // No map is that large: a role told to go there stays where it is.
    if (std::abs(static_cast<long long>(cell.x)) > kMaxCellCoord ||
        std::abs(static_cast<long long>(cell.y)) > kMaxCellCoord) {
        LogMsg("role %u: cell (%d, %d) is off every map", static_cast<unsigned>(m_Info.id), cell.x,
               cell.y);
        return world;
    }
    if (IGamemap* map = GetGameMap())
        map->CellToWorld(cell.x, cell.y, &world.x, &world.y);
    return world;
}

void CRole::SetMoveToCell(POINT cell) {
    m_Info.posMoveFrom = m_Info.posWorld;
    m_Info.posMoveTo = CellCentre(cell);
}

void CRole::SetActionNowKeepDir(int nAction) {
    SetActionNow(nAction, -1);
}

// Only a strict map refuses steps. A steep cell at either end refuses the step, and so does a drop
// above 25: from height 100 to 75 is allowed, to 74 is not. A climb gives a negative drop, so
// height alone never refuses it.
bool CRole::IsStepRefused(POINT next) {
    IGamemap* map = GetGameMap();
    if (!map || !map->IsStrictMap())
        return false;
    const POINT here = CellPos();
    if (map->IsSteepCell(next.x, next.y) || map->IsSteepCell(here.x, here.y))
        return true;
    const long long drop = static_cast<long long>(map->GetGroundHeight(here.x, here.y)) -
                           map->GetGroundHeight(next.x, next.y);
    return drop > kMaxStepDrop;
}

// ---------------------------------------------------------------------------
// Shared steps

BOOL CRole::StepTo() {
    m_Info.nDir = WrapDir(m_Info.nDir);
    // Carrying alternates 292 and 291, starting with 292 after any other action. The command's
    // status is left alone here, so the caller decides whether the command goes on.
    if (m_pCarryView)
        m_Info.nAction = m_Info.nAction == 292 ? 291 : 292;
    else
        m_Info.nAction = 110;
    SetMoveToCell(Neighbour(CellPos(), m_Info.nDir));
    return 1;
}

// The next action follows from the one just played. A mounted role cycles 121, 122, 123, 120; one
// on foot alternates 121 and 120; a carrying one alternates 294 and 293. After any unrelated
// action the cycle starts at 121, or at 294 when carrying.
BOOL CRole::RunTo() {
    const int current = m_Info.nAction;
    int action = 121;
    if (m_pCarryView) {
        action = current == 294 ? 293 : 294;
    } else if (GetMount()) {
        switch (current) {
        case 121:
            action = 122;
            break;
        case 122:
            action = 123;
            break;
        case 123:
            action = 120;
            break;
        default:
            action = 121;
            break;
        }
    } else {
        action = current == 121 ? 120 : 121;
    }
    m_Info.nDir = WrapDir(m_Info.nDir);
    m_Info.nAction = action;
    SetMoveToCell(Neighbour(CellPos(), m_Info.nDir));
    return 1;
}

void CRole::RunPhaseStep() {
    // StepTo overwrites nAction, so the action just played is saved first; NextWalkStep needs it
    // to choose the motion that follows.
    const int before = m_Info.nAction;
    StepTo();
    CCommand& cmd = m_Info.cmdProc;
    const bool carrying = m_pCarryView != nullptr;
    const bool mounted = GetMount() != 0;
    if (cmd.iStatus == 2 || cmd.iStatus == 3) {
        const WalkStep next = NextWalkStep(cmd.iStatus, before, mounted);
        // This reads the phase still held in iStatus, so it has to come before the next line
        // replaces it. A carrying role shows 293 in phase 2 and 294 in phase 3, whatever motion
        // NextWalkStep gave.
        m_Info.nAction = !carrying ? next.nMotion : cmd.iStatus == 2 ? 293 : 294;
        cmd.iStatus = next.nPhase;
    }
}

int CRole::NextSpecialAction() {
    if (!IsSpecialComboTime())
        m_nLastSpecial = -1;
    // The actions run 401, 402, 403, 404 and then 401 again: after 404 the sum is (3 + 1) % 4 = 0.
    // When the combo time is over, the -1 set above restarts the row at 401.
    const int action =
        m_nLastSpecial == -1 ? 401 : 401 + (std::max(m_nLastSpecial - 401, 0) + 1) % 4;
    m_dwSpecialTime = timeGetTime();
    m_nLastSpecial = action;
    return action;
}

// Shared by ProcessSpecial and the second half of ProcessJumpTo. The command is done as soon as
// the action starts.
void CRole::RunSpecialStep() {
    const int action = NextSpecialAction();
    SetActionNow(action, WrapDir(m_Info.cmdProc.nDir));
    m_Info.cmdProc.iStatus = COMMAND_STATUS_DONE;
}

// ---------------------------------------------------------------------------
// Stand

BOOL CRole::ProcessStand() {
    CCommand& cmd = m_Info.cmdProc;
    // Other handlers fall back on this one, and it marks their command done too. A handler that
    // wants to stay alive while standing has to set its status again after the call, as
    // StandWithoutPath does.
    cmd.iStatus = COMMAND_STATUS_DONE;
    bool restamp = true;
    bool sitting = false;
    const DWORD now = timeGetTime();
    int action = 100;

    if (m_pCarryView) {
        action = 299;
    } else {
        MapSeat seat;
        IGamemap* map = GetGameMap();
        const POINT cell = CellPos();
        if (map && map->GetSeat(cell.x, cell.y, &seat) && !IsSpecialComboTime() &&
            m_Info.nLift == 0 && GetMount() == 0) {
            // On a seat the old stamp is kept so that its age can grow from one stand step to the
            // next. With a stamp of 10000 the role still stands at 12000 and sits at 12001;
            // stamping at every step would keep it from ever sitting.
            restamp = false;
            if (now - m_Info.dwLastCommand > kSeatDelayMs) {
                sitting = true;
                cmd.posOffset = POINT{seat.nOffsetX, seat.nOffsetY};
                // The action is chosen before the flag changes, so nAction2 comes at the next
                // stand step at the earliest. Any nParam2 other than 0 selects it.
                action = cmd.nParam2 == 0 ? seat.nAction1 : seat.nAction2;
                if (m_Info.nFrame >= m_Info.nFrameAmount)
                    cmd.nParam2 = 1;
                if (seat.nDir != -1)
                    m_Info.nDir = WrapDir(seat.nDir);
            }
        } else if (cmd.iType == _COMMAND_STAND && RandomBelow(10, false) == 1) {
            action = 101 + static_cast<int>(RandomBelow(4, false));
        }
    }
    // Only a sitting role is drawn off its cell.
    if (!sitting)
        cmd.posOffset = POINT{0, 0};

    // These cases override what was picked above, the carrying role's 299 included. Lift is tested
    // first, so a lifted role in its combo time shows 530 and not 300.
    if (m_Info.nLift != 0)
        action = IsSpecialComboTime() ? 530 : 510;
    else if (IsSpecialComboTime())
        action = 300;

    if (restamp)
        m_Info.dwLastCommand = now;
    SetActionNowKeepDir(action);
    return 1;
}

// ---------------------------------------------------------------------------
// Handlers by type

BOOL CRole::ProcessPickup() {
    CCommand& cmd = m_Info.cmdProc;
    ASSERT(m_Info.cmdProc.iType == _COMMAND_PICKUP);
    // The path is planned once, when the command is new. After that each step first checks for
    // arrival and then takes the next step of the path. The handler returns 1 only when the pickup
    // action 280 begins, and 0 while the role runs or when it gives up.
    if (cmd.iStatus == COMMAND_STATUS_GIVEN) {
        PlanPathTo(cmd.posCell);
        if (SameCell(CellPos(), cmd.posCell)) {
            // ProcessStand sets an action of its own, so 280 has to be set after it.
            ProcessStand();
            cmd.iStatus = COMMAND_STATUS_DONE;
            SetActionNowKeepDir(280);
            return 1;
        }
        if (!HasPathSteps()) {
            ClearPath();
            ProcessStand();
            return 0;
        }
        cmd.iStatus = 2;
    }
    if (cmd.iStatus != 2 && cmd.iStatus != 3)
        return 0;
    if (SameCell(CellPos(), cmd.posCell)) {
        cmd.iStatus = COMMAND_STATUS_DONE;
        SetActionNowKeepDir(280);
        return 1;
    }
    PathStep step{};
    // The path ran out before the cell was reached: the role stands, which ends the command
    // without a pickup.
    if (!PopPathStep(&step, 0)) {
        ProcessStand();
        return 0;
    }
    m_Info.nDir = step.ucDir;
    RunPhaseStep();
    return 0;
}

BOOL CRole::ProcessFollow() {
    // The player role steps following (it plans with PlanFollowPath).
    return 1;
}

// Returns 1 only when a new path with steps is ready. When the place behind the target is still
// the command's cell it returns 0 and leaves the present path alone; when planning fails it
// returns 0 with the path cleared.
BOOL CRole::PlanFollowPath() {
    CCommand& cmd = m_Info.cmdProc;
    if (cmd.iType != _COMMAND_FOLLOW)
        return 0;
    CRole* target = FindRoleOrHero(cmd.idTarget);
    if (!target || target == this)
        return 0;
    POINT dest{0, 0};
    target->GetBackCell(&dest.x, &dest.y, cmd.nParam2 ? 1 : 3);
    if (SameCell(dest, cmd.posCell))
        return 0;
    if (PlanPathGuarded(dest) && HasPathSteps())
        return 1;
    ClearPath();
    return 0;
}

// True means that planning ended without an exception, not that a way was found, so callers still
// check for steps. After false the path may be half built, and both callers clear it.
bool CRole::PlanPathGuarded(POINT cell) {
    try {
        PlanPathTo(cell);
        return true;
    } catch (const _EXCEPTION_POINTERS& ep) {
        LogCatch(&ep, "CATCH: *** %s %d ***", __FILE__, __LINE__);
    } catch (...) {
        char stack[STACK_TEXT_SIZE];
        const char* text = StackWalkText(CATCH_STACK_DEPTH, stack, sizeof stack);
        LogCatch(nullptr, "CATCH(...): *** %s %d crash! %s***", __FILE__, __LINE__,
                 text ? text : "");
    }
    return false;
}

// ProcessFlank does not read this result: a failure leaves the path empty, and StandWithoutPath
// notices that.
BOOL CRole::FlankPlanGuarded() {
    if (PlanPathGuarded(m_Info.cmdProc.posCell))
        return 1;
    ClearPath();
    return 0;
}

// On null the role already stands and its command is done, so the caller has only to return. A
// command aimed at the role itself counts as having no target.
CRole* CRole::CommandTargetOrStand(CCommand& cmd) {
    CRole* target = FindRoleOrHero(cmd.idTarget);
    if (target && target != this)
        return target;
    cmd.iStatus = COMMAND_STATUS_DONE;
    ProcessStand();
    return nullptr;
}

bool CRole::StandWithoutPath(CCommand& cmd) {
    if (HasPathSteps())
        return false;
    ClearPath();
    ProcessStand();
    // Has to follow ProcessStand, which marks the command done. Status 3 keeps it alive, so the
    // handler looks at its target again at the next step.
    cmd.iStatus = 3;
    return true;
}

// Keeps the role beside its target. A new command, or a place that has moved, plans a path; status
// 2 runs along it; status 3 waits at the place. A follower that is too far off is put there
// directly.
BOOL CRole::ProcessFlank() {
    CCommand& cmd = m_Info.cmdProc;
    CRole* target = CommandTargetOrStand(cmd);
    if (!target)
        return 0;
    const POINT c = target->CellPos();
    // Two of the eight directions make a quarter turn, so 2 and 6 give opposite sides of the
    // target.
    const int side = cmd.iType == _COMMAND_FLANK_A ? 6 : 2;
    POINT dest = Neighbour(c, WrapDir(target->m_Info.nDir) + side);
    IGamemap* map = GetGameMap();
    // When the flank cell is blocked, or there is no map to ask, the follower makes for the
    // target's own cell.
    if (!map || map->IsCellBlocked(dest.x, dest.y))
        dest = c;

    if (cmd.iStatus == 3) {
        const POINT here = CellPos();
        // The distance is taken to the stored place, before the new one replaces it below. From
        // (10, 10) to (14, 14) it is 4 + 4 = 8, more than 7, so the role is put there; at exactly
        // 7 it goes on normally.
        const long long far = std::llabs(static_cast<long long>(here.x) - cmd.posCell.x) +
                              std::llabs(static_cast<long long>(here.y) - cmd.posCell.y);
        if (far > kFlankSnapDistance) {
            SetPos(cmd.posCell.x, cmd.posCell.y);
            ProcessStand();
            cmd.iStatus = 3;
            return 0;
        }
    }
    // The target moved or turned, so the old path leads to the wrong cell and a new one has to be
    // planned.
    if (!SameCell(dest, cmd.posCell)) {
        cmd.iStatus = COMMAND_STATUS_GIVEN;
        cmd.posCell = dest;
    }
    if (cmd.iStatus == COMMAND_STATUS_GIVEN) {
        FlankPlanGuarded();
        if (StandWithoutPath(cmd))
            return 0;
        cmd.iStatus = 2;
    }
    if (cmd.iStatus == 2) {
        const int steps = m_Info.pPath ? m_Info.pPath->GetStepAmount() : 0;
        // Up to 8 steps are run; from 9 on the role is moved at once.
        if (steps < kFlankSnapSteps) {
            PathStep step{};
            // The path is used up, so the role waits. Status 3 is set after ProcessStand because
            // that marks the command done.
            if (!PopPathStep(&step, 0)) {
                ProcessStand();
                cmd.iStatus = 3;
            } else {
                m_Info.nDir = step.ucDir;
                RunTo();
            }
        } else {
            // Too far to run: the follower appears beside the target and
            // waits there.
            SetPos(cmd.posCell.x, cmd.posCell.y);
            ClearPath();
            ProcessStand();
            cmd.iStatus = 3;
        }
    }
    return cmd.iStatus == COMMAND_STATUS_DONE;
}

BOOL CRole::ProcessApproach() {
    CCommand& cmd = m_Info.cmdProc;
    CRole* target = CommandTargetOrStand(cmd);
    if (!target)
        return 0;
    // The direction runs from the target towards this role, so the goal lies on the role's own
    // side, nParam cells out. With nParam 2, a target at (10, 10) and a direction of (1, 0), the
    // goal is (12, 10).
    const int d = target->GetDirToRole(this);
    const POINT tc = target->CellPos();
    const long long n = cmd.nParam;
    const POINT dest{ClampToInt(tc.x + n * DirDx(d)), ClampToInt(tc.y + n * DirDy(d))};
    // Away from the goal the command counts as new at every step, so the path is planned afresh
    // and keeps up with a moving target.
    if (!SameCell(CellPos(), dest))
        cmd.iStatus = COMMAND_STATUS_GIVEN;

    if (cmd.iStatus == COMMAND_STATUS_GIVEN) {
        PlanPathTo(dest);
        if (StandWithoutPath(cmd))
            return 0;
        cmd.iStatus = 2;
    }
    if (cmd.iStatus == 2) {
        PathStep step{};
        // Counted before the pop, so the step about to be taken is included: with 3 left the role
        // runs, with 2 it walks.
        const int steps = m_Info.pPath ? m_Info.pPath->GetStepAmount() : 0;
        if (!PopPathStep(&step, 0)) {
            ProcessStand();
            cmd.iStatus = 3;
        } else {
            m_Info.nDir = step.ucDir;
            // Saved before StepTo replaces it, since the running motion follows on from the action
            // just played.
            const int before = m_Info.nAction;
            StepTo();
            // Far off the role runs; it walks the last two cells.
            if (steps > kApproachWalkSteps) {
                const bool mounted = GetMount() != 0;
                const WalkStep next = NextWalkStep(2, before, mounted);
                m_Info.nAction = m_pCarryView ? 293 : next.nMotion;
                cmd.iStatus = next.nPhase;
            }
        }
    }
    return cmd.iStatus == COMMAND_STATUS_DONE;
}

BOOL CRole::ProcessRepeat() {
    CCommand& cmd = m_Info.cmdProc;
    SetDir(cmd.nDir);
    SetActionNowKeepDir(cmd.nAction);
    // The status stays at 2 and is never set to done here, so the action starts again at each step
    // until another command takes over.
    cmd.iStatus = 2;
    return 0;
}

BOOL CRole::ProcessEmote() {
    CCommand& cmd = m_Info.cmdProc;
    // The right-hand weapon is remembered once, before its part is hidden. Later steps of the same
    // emote find it stored and do not write over it.
    if (!m_nHiddenRWeapon) {
        m_nHiddenRWeapon = m_Info.nRWeapon;
        ShowPart(6, 0);
    }
    // A pose given without a direction (-1) keeps the one the role faces.
    SetDir(cmd.nDir == -1 ? m_Info.nDir : cmd.nDir);
    // The pose 180 has been played and nParam2 asks for an end: the command itself turns into a
    // finished stand. The nonzero nParam2 makes ProcessStand choose a seat's second action.
    if (cmd.nParam2 && m_Info.nAction == 180) {
        cmd.iStatus = COMMAND_STATUS_DONE;
        cmd.iType = _COMMAND_STAND;
        cmd.nParam2 = 100;
        return 1;
    }

    BOOL done = 0;
    int action = cmd.nAction;
    switch (cmd.nAction) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 151:
    case 160:
    case 170:
    case 180:
    case 190:
    case 220:
    case 225:
        // These emotes loop until another command comes.
        cmd.iStatus = 2;
        break;
    case 230:
    case 270:
        // A start, then its loop.
        if (cmd.iStatus == COMMAND_STATUS_GIVEN) {
            cmd.iStatus = 2;
        } else {
            cmd.iStatus = 3;
            action = cmd.nAction + 1;
        }
        break;
    default:
        cmd.iStatus = COMMAND_STATUS_DONE;
        done = 1;
        break;
    }
    SetActionNowKeepDir(action);
    return done;
}

BOOL CRole::ProcessAction() {
    CCommand& cmd = m_Info.cmdProc;
    cmd.iStatus = COMMAND_STATUS_DONE;
    m_Info.nAction = cmd.nAction;
    // The direction is set before the switch because case 1 moves one cell along it.
    SetDir(cmd.nDir);
    m_Info.posMoveFrom = m_Info.posWorld;
    switch (cmd.nParam) {
    case 0:
        m_Info.posMoveTo = m_Info.posWorld;
        break;
    case 1:
        m_Info.posMoveTo = CellCentre(Neighbour(CellPos(), m_Info.nDir));
        break;
    case 2:
        m_Info.posMoveTo = CellCentre(cmd.posCell);
        break;
    default:
        break;
    }
    // A special action named by the command is replaced by the next one of the combo. Only the
    // action changes; the movement chosen above stands.
    if (IsSpecialAction(m_Info.nAction))
        m_Info.nAction = NextSpecialAction();
    return 1;
}

BOOL CRole::ProcessMine() {
    ASSERT(_COMMAND_MINE == m_Info.cmdProc.iType);
    m_Info.cmdProc.iStatus = COMMAND_STATUS_DONE;
    SetActionNowKeepDir(60);
    return 1;
}

BOOL CRole::ProcessSlide() {
    CCommand& cmd = m_Info.cmdProc;
    cmd.iStatus = COMMAND_STATUS_DONE;
    m_Info.nDir = WrapDir(cmd.nDir);
    // Here nAction is a selector and not an action number: 2, 3 and 4 choose 323, 322 and 321, and
    // everything else gives 320.
    switch (cmd.nAction) {
    case 2:
        m_Info.nAction = 323;
        break;
    case 3:
        m_Info.nAction = 322;
        break;
    case 4:
        m_Info.nAction = 321;
        break;
    default:
        m_Info.nAction = 320;
        break;
    }
    // Without a target cell the role slides to the centre of its own cell.
    SetMoveToCell(cmd.nParam2 ? cmd.posCell : CellPos());
    return 1;
}

// Shared opening of ProcessChase, ProcessBump and ProcessLinkJoin. It drops the old path at every
// step because the target may have moved, and each of them plans again. False means that the
// command is no longer running.
bool CRole::BeginChaseStep(CCommand& cmd) {
    if (cmd.iStatus == COMMAND_STATUS_GIVEN)
        cmd.iStatus = 2;
    if (cmd.iStatus != 2 && cmd.iStatus != 3)
        return false;
    ClearPath();
    return true;
}

// False covers both a goal already reached and one with no way to it; the callers do not tell the
// two apart.
bool CRole::RunNextPathStep() {
    PathStep step{};
    if (!PopPathStep(&step, 0))
        return false;
    m_Info.nDir = step.ucDir;
    RunPhaseStep();
    return true;
}

void CRole::StandFacing(CCommand& cmd) {
    ClearPath();
    ProcessStand();
    // Set after ProcessStand, since standing on a seat can turn the role to the seat's direction.
    SetDir(cmd.nDir);
    cmd.iStatus = COMMAND_STATUS_DONE;
}

BOOL CRole::ProcessChase() {
    CCommand& cmd = m_Info.cmdProc;
    if (!BeginChaseStep(cmd))
        return 1;
    // FindOtherRole gives null for the hero's id, so a chase aimed at the hero ends at once in
    // StandFacing.
    if (CRole* target = FindOtherRole(cmd.idTarget); target && target != this) {
        // The goal is the cell next to the target in direction nDir, not the target's own cell.
        PlanPathTo(Neighbour(target->CellPos(), cmd.nDir));
        if (RunNextPathStep())
            return 1;
    }
    StandFacing(cmd);
    return 0;
}

BOOL CRole::StartLift(int nAction, int nLiftTarget) {
    CCommand& cmd = m_Info.cmdProc;
    ClearPath();
    cmd.iStatus = COMMAND_STATUS_DONE;
    // The role turns towards the command's cell but is given no new movement here.
    SetActionNow(nAction, GetDirTo(&cmd.posCell));
    SetLiftTarget(nLiftTarget);
    return 1;
}

BOOL CRole::ProcessTakeOff() {
    return StartLift(500, 100);
}

BOOL CRole::ProcessLand() {
    // A landing starts once. A later step on the same command must not restart the action or set
    // the lift target again.
    if (m_Info.cmdProc.iStatus != COMMAND_STATUS_GIVEN)
        return 1;
    return StartLift(501, 0);
}

BOOL CRole::ProcessWalk() {
    CCommand& cmd = m_Info.cmdProc;
    // Unlike a chase, a walk plans its path only once and follows it to a fixed cell.
    if (cmd.iStatus == COMMAND_STATUS_GIVEN) {
        PlanPathTo(cmd.posCell);
        if (!HasPathSteps()) {
            ClearPath();
            ProcessStand();
            return 0;
        }
        cmd.iStatus = 2;
    }
    if (cmd.iStatus != 2)
        return cmd.iStatus == COMMAND_STATUS_DONE;
    PathStep step{};
    if (PopPathStep(&step, 0)) {
        m_Info.nDir = step.ucDir;
        if (!IsStepRefused(Neighbour(CellPos(), m_Info.nDir))) {
            StepTo();
            // StepTo leaves the status at 2, so a walk returns 0 for as long as it moves.
            return cmd.iStatus == COMMAND_STATUS_DONE;
        }
    }
    // Reached when the path is used up or the next step is refused; either way the walk is over.
    ProcessStand();
    return 1;
}

void CRole::StandAfterAutoRun(bool bHeroAutoRun) {
    ClearPath();
    m_Info.cmdProc.iStatus = COMMAND_STATUS_DONE;
    ProcessStand();
    // The link is called last, so that standing cannot overwrite anything it does to the role.
    if (bHeroAutoRun && g_pHeroCommandLink && g_pHeroCommandLink->ProcessAutoRun())
        g_pHeroCommandLink->StopAutoRun();
}

BOOL CRole::ProcessAutoWalk() {
    CCommand& cmd = m_Info.cmdProc;
    IGamemap* map = GetGameMap();
    const bool strict = map && map->IsStrictMap();
    IHeroCommandLink* link = g_pHeroCommandLink;
    // True only when the link is set, so the later calls through it need no null check when this
    // holds. In the same way, strict implies that there is a map.
    const bool heroAutoRun = !IsNotHero() && link && link->IsAutoRunRunning();

    // The cell one step beyond the last step of the path is blocked.
    auto lastStepRunsIntoWall = [&](const std::deque<PathStep>& steps) {
        if (steps.empty() || !map)
            return false;
        const PathStep& last = steps.back();
        const POINT beyond = Neighbour(POINT{last.x, last.y}, last.ucDir);
        return map->IsCellBlocked(beyond.x, beyond.y) && strict;
    };

    if (cmd.iStatus == COMMAND_STATUS_GIVEN) {
        // An auto-run brings its own path, which must not be replaced by a newly planned one.
        if (!heroAutoRun)
            PlanPathTo(cmd.posCell);
        if (GetMount() && HasPathSteps()) {
            // A mount stops a cell short of a wall it would run into.
            std::deque<PathStep> steps;
            m_Info.pPath->CopySteps(&steps);
            if (lastStepRunsIntoWall(steps)) {
                // If the path ends (6, 5), (7, 5) heading in direction (1, 0) and (8, 5) is
                // blocked, the new goal is (6, 5). A path of a single step falls back to the
                // role's own cell.
                cmd.posCell = steps.size() >= 2
                                  ? POINT{steps[steps.size() - 2].x, steps[steps.size() - 2].y}
                                  : CellPos();
                PlanPathTo(cmd.posCell);
                steps.clear();
                m_Info.pPath->CopySteps(&steps);
                // The new path may reach its end from another direction and face a wall again. It
                // is then dropped, and the mount stands.
                if (lastStepRunsIntoWall(steps))
                    ClearPath();
            }
        }
        if (!HasPathSteps()) {
            StandAfterAutoRun(heroAutoRun);
            return 0;
        }
        cmd.iStatus = 2;
    }
    if (cmd.iStatus != 2 && cmd.iStatus != 3)
        return cmd.iStatus == COMMAND_STATUS_DONE;

    PathStep step{};
    if (!PopPathStep(&step, 0)) {
        StandAfterAutoRun(heroAutoRun);
        return 0;
    }

    if (heroAutoRun && strict) {
        PathStep next{};
        // The following step is only looked at and stays on the path, so a blocked cell is noticed
        // up to two steps ahead.
        const bool hasNext = PopPathStep(&next, 1);
        if (map->IsCellBlocked(step.x, step.y) || (hasNext && map->IsCellBlocked(next.x, next.y))) {
            // Something stands in the way: the auto-run goes round it.
            cmd.iStatus = COMMAND_STATUS_DONE;
            std::deque<PathStep> rest;
            m_Info.pPath->CopySteps(&rest);
            // The step already taken off goes back to the front, so the link gets the whole rest
            // of the way. The copy has to be made before ClearPath.
            rest.push_front(step);
            link->SetAutoRunSteps(rest);
            ClearPath();
            ProcessStand();

            POINT from{0, 0};
            // The detour is planned from the cell where the role's present movement ends.
            map->WorldToCell(m_Info.posMoveTo.x, m_Info.posMoveTo.y, &from.x, &from.y);
            POINT blocked{0, 0};
            // Without a known blocked step, or with the role already on it, there is nothing to go
            // round, so the auto-run ends.
            if (!link->GetAutoRunBlockedStep(&blocked) || SameCell(from, blocked)) {
                ClearPath();
                link->StopAutoRun();
                return 1;
            }
            const int flag = IsMoveLocked() ? 0 : 1;
            // A failed detour ends this step unless status bit 10 is set. In that case the pop
            // below decides, and an empty path there makes the role stand.
            if (!link->DetourAutoRun(from, flag, m_Info.pPath.get()) && !TestStatusBit10()) {
                link->ProcessAutoRun();
                return 1;
            }
            cmd.iStatus = 2;
            // Replaces the blocked step with the first one of the detour, which the code below
            // then takes.
            if (!PopPathStep(&step, 0)) {
                StandAfterAutoRun(true);
                return 1;
            }
        }
    }

    m_Info.nDir = step.ucDir;
    if (IsStepRefused(Neighbour(CellPos(), m_Info.nDir))) {
        ClearPath();
        cmd.iStatus = COMMAND_STATUS_DONE;
        ProcessStand();
        return 1;
    }
    // StepTo sets the movement and a walking action; the branches below replace only the action
    // with a running one.
    StepTo();
    if (m_pCarryView) {
        m_Info.nAction = m_bAltFoot ? 293 : 294;
        m_bAltFoot = !m_bAltFoot;
    } else if (GetMount()) {
        static constexpr int kRun[4] = {123, 120, 121, 122};
        // The index follows m_nRunStep, so the gait goes 123, 120, 121, 122 and round again. A
        // value outside 1 to 3 reads the first entry, which keeps the index inside the table.
        m_Info.nAction = kRun[m_nRunStep >= 1 && m_nRunStep <= 3 ? m_nRunStep : 0];
        m_nRunStep = (m_nRunStep + 1) % 4;
    } else {
        m_Info.nAction = m_bAltFoot ? 121 : 120;
        m_bAltFoot = !m_bAltFoot;
    }
    return cmd.iStatus == COMMAND_STATUS_DONE;
}

BOOL CRole::ProcessJump() {
    CCommand& cmd = m_Info.cmdProc;
    ClearPath();
    cmd.iStatus = COMMAND_STATUS_DONE;
    // Carrying is tested first, so a carrying role jumps with 295 even when the command names an
    // action.
    if (m_pCarryView)
        m_Info.nAction = 295;
    else if (cmd.nAction == -1)
        m_Info.nAction = 130 + static_cast<int>(RandomBelow(5, false));
    else
        m_Info.nAction = cmd.nAction;
    // A jump onto the role's own cell has no direction, so the role keeps the one it faces.
    if (!SameCell(cmd.posCell, CellPos()))
        m_Info.nDir = GetDirTo(&cmd.posCell);
    SetMoveToCell(cmd.posCell);
    return 1;
}

BOOL CRole::ProcessStep() {
    CCommand& cmd = m_Info.cmdProc;
    cmd.iStatus = COMMAND_STATUS_DONE;
    // StepTo moves along the direction the role faces, so this has to come first.
    SetDir(cmd.nDir);
    StepTo();
    return 1;
}

BOOL CRole::ProcessRunStep() {
    // The step itself is a plain step's; only the action shown differs.
    CRole::ProcessStep();
    // ProcessStep has already overwritten nAction, so the gait follows on from m_nLastMoveAction.
    // A mount goes 120, 121, 122, 123 and round again, starting at 120 after anything else.
    const int last = m_nLastMoveAction;
    if (m_pCarryView) {
        m_Info.nAction = last == 293 ? 294 : 293;
    } else if (GetMount()) {
        switch (last) {
        case 120:
            m_Info.nAction = 121;
            break;
        case 121:
            m_Info.nAction = 122;
            break;
        case 122:
            m_Info.nAction = 123;
            break;
        default:
            m_Info.nAction = 120;
            break;
        }
    } else {
        m_Info.nAction = last == 120 ? 121 : 120;
    }
    return 1;
}

BOOL CRole::ProcessFly() {
    CCommand& cmd = m_Info.cmdProc;
    ClearPath();
    cmd.iStatus = COMMAND_STATUS_DONE;
    m_Info.nAction = 730;
    m_Info.nDir = GetDirTo(&cmd.posCell);
    SetMoveToCell(cmd.posCell);
    return 1;
}

BOOL CRole::ProcessSpecial() {
    RunSpecialStep();
    return 1;
}

BOOL CRole::ProcessJumpTo() {
    CCommand& cmd = m_Info.cmdProc;
    // Second half of the command: the jump has ended, and the special action follows in direction
    // nDir, which still points at the target.
    if (cmd.iStatus == 1) {
        RunSpecialStep();
        return 1;
    }
    if (cmd.iStatus != COMMAND_STATUS_GIVEN)
        return 1;
    CRole* target = FindRoleOrHero(cmd.idTarget);
    if (!target || target == this) {
        ProcessStand();
        return 1;
    }
    m_Info.nDir = WrapDir(cmd.nDir);
    const POINT tc = target->CellPos();
    // The role lands one cell short of the target, seen along nDir: with a target at (20, 20) and
    // a direction of (1, 0), it lands on (19, 20).
    cmd.posCell = POINT{ClampToInt(static_cast<long long>(tc.x) - DirDx(cmd.nDir)),
                        ClampToInt(static_cast<long long>(tc.y) - DirDy(cmd.nDir))};
    SetMoveToCell(cmd.posCell);
    cmd.iStatus = 1;
    if (IsPoseHeld())
        m_Info.nAction = 775;
    else if (m_pCarryView)
        m_Info.nAction = 295;
    else
        m_Info.nAction = 130 + static_cast<int>(RandomBelow(5, false));
    // For the jump itself the role faces its landing cell, so this replaces the direction set
    // above.
    m_Info.nDir = GetDirTo(&cmd.posCell);
    // The command is only half done: status 1 brings the special action at the next step.
    return 0;
}

BOOL CRole::ProcessBump() {
    CCommand& cmd = m_Info.cmdProc;
    ASSERT(m_Info.cmdProc.iType == _COMMAND_BUMP);
    if (!BeginChaseStep(cmd))
        return 1;
    CRole* target = FindOtherRole(cmd.idTarget);
    if (!target || target == this) {
        ClearPath();
        ProcessStand();
        return 0;
    }
    const POINT here = CellPos();
    const POINT there = target->CellPos();
    const long long dx = std::llabs(static_cast<long long>(there.x) - here.x);
    const long long dy = std::llabs(static_cast<long long>(there.y) - here.y);
    // The eight cells around the target count as beside it, but sharing its cell does not.
    if (!SameCell(here, there) && dx <= 1 && dy <= 1) {
        SetDir(GetDirTo(&there));
        m_Info.posMoveFrom = m_Info.posWorld;
        cmd.iStatus = COMMAND_STATUS_DONE;
        m_Info.nAction = 470;
        const POINT beyond = Neighbour(there, m_Info.nDir);
        IGamemap* map = GetGameMap();
        // The role moves onto the target's cell only when the target is big and the way through to
        // the cell behind it is passable. From (4, 4) against (5, 4) that cell is (6, 4).
        // Otherwise the bump plays on the spot.
        if (map && map->CanPass(&here, &beyond, kBumpPassRange) && target->IsBigRole())
            m_Info.posMoveTo = CellCentre(there);
        else
            m_Info.posMoveTo = m_Info.posMoveFrom;
        // Stamps the same time as a special action does, but leaves the combo's place in its row
        // alone.
        m_dwSpecialTime = timeGetTime();
        return 1;
    }
    // The path leads to the target's own cell, but the check above ends the run as soon as the
    // role is beside it.
    PlanPathTo(there);
    if (RunNextPathStep())
        return 1;
    ClearPath();
    ProcessStand();
    return 0;
}

// The plain cast: its start action, then its loop, then it closes.
void CRole::StepCast(CCommand& cmd, int dir) {
    // The statuses run new, 3, 2 and then closing, so the numbers go down. The direction is taken
    // only at the start.
    switch (cmd.iStatus) {
    case COMMAND_STATUS_GIVEN:
        m_Info.nAction = FallStartMotion(cmd.nAction);
        cmd.iStatus = 3;
        m_Info.nDir = dir;
        break;
    case 3:
        // The loop is derived from the start motion, so nAction must still hold what the first
        // step put there.
        m_Info.nAction = FallLoopMotion(m_Info.nAction);
        cmd.iStatus = 2;
        break;
    case 2:
        cmd.iStatus = COMMAND_STATUS_CLOSING;
        break;
    default:
        break;
    }
}

// The rest of the casts that set their action at once: the loop action,
// then they close; each step plays its action again.
void CRole::StepHeldCast(CCommand& cmd, int nLoopAction) {
    // nLoopAction is used only at status 3; the later steps repeat whatever action the role has.
    switch (cmd.iStatus) {
    case 3:
        SetActionNowKeepDir(nLoopAction);
        cmd.iStatus = 2;
        break;
    case 2:
        cmd.iStatus = COMMAND_STATUS_CLOSING;
        SetActionNowKeepDir(m_Info.nAction);
        break;
    default:
        SetActionNowKeepDir(m_Info.nAction);
        break;
    }
}

BOOL CRole::ProcessCast() {
    CCommand& cmd = m_Info.cmdProc;
    // Stored in the command, so the cast goes on as kind 6 even after the lift, whose target is
    // set to 0 below, has come down.
    if (m_Info.nLift != 0)
        cmd.nParam = 6;
    const int dir = WrapDir(cmd.nDir);
    const POINT ownCell = CellPos();

    switch (cmd.nParam) {
    case 5:
    case 7:
        switch (cmd.iStatus) {
        case COMMAND_STATUS_GIVEN:
            SetActionNow(320, dir);
            cmd.iStatus = 1;
            break;
        case 1:
            SetActionNow(RandomBelow(2, false) == 1 ? 330 : 332, dir);
            cmd.iStatus = 3;
            break;
        default:
            // 330 is followed by 331 and 332 by 333. At later steps this choice no longer matters,
            // because StepHeldCast then ignores it.
            StepHeldCast(cmd, m_Info.nAction == 330 ? 331 : 333);
            break;
        }
        break;
    case 6:
        switch (cmd.iStatus) {
        case COMMAND_STATUS_GIVEN:
            SetActionNow(550, dir);
            SetLiftTarget(0);
            cmd.iStatus = 3;
            break;
        default:
            StepHeldCast(cmd, 331);
            break;
        }
        break;
    case 8:
        m_Info.posMoveFrom = m_Info.posWorld;
        // Only the first step moves to the command's cell; later ones stay on the role's own. This
        // has to come before StepCast, which changes the status tested here.
        m_Info.posMoveTo = CellCentre(cmd.iStatus == COMMAND_STATUS_GIVEN ? cmd.posCell : ownCell);
        StepCast(cmd, dir);
        break;
    default:
        StepCast(cmd, dir);
        m_Info.posMoveFrom = m_Info.posWorld;
        m_Info.posMoveTo = CellCentre(ownCell);
        break;
    }
    // A cast does not report its end through this result; the closing status marks it.
    return 0;
}

BOOL CRole::ProcessPoseBegin() {
    ClearPath();
    m_Info.cmdProc.iStatus = COMMAND_STATUS_DONE;
    SetActionNowKeepDir(142);
    return 1;
}

BOOL CRole::ProcessPoseEnd() {
    ClearPath();
    m_Info.cmdProc.iStatus = COMMAND_STATUS_DONE;
    SetActionNowKeepDir(143);
    return 1;
}

BOOL CRole::PlayCarrierAction(std::size_t nAt) {
    CCommand& cmd = m_Info.cmdProc;
    // The begin and end actions play once; a later step on the same command changes nothing.
    if (cmd.iStatus != COMMAND_STATUS_GIVEN)
        return 1;
    const CRoleRecord* carrier = CarrierRecord();
    if (!carrier)
        return ProcessStand(); // not a carrier: nothing to begin or end
    cmd.iStatus = COMMAND_STATUS_DONE;
    SetActionNowKeepDir(carrier->I32(nAt));
    return 1;
}

BOOL CRole::ProcessLinkBegin() {
    return PlayCarrierAction(L::CARRIER_ACTION);
}

BOOL CRole::ProcessLinkHold() {
    CCommand& cmd = m_Info.cmdProc;
    if (cmd.iStatus == COMMAND_STATUS_GIVEN)
        cmd.iStatus = 2;
    const CRoleRecord* carrier = CarrierRecord();
    if (!carrier) {
        ProcessStand();
        return 1;
    }
    // The carrier record holds three 32-bit actions in a row: begin, hold at +4 and end at +8. The
    // status stays at 2, so holding goes on until another command comes.
    SetActionNowKeepDir(carrier->I32(L::CARRIER_ACTION + 4));
    return cmd.iStatus == COMMAND_STATUS_DONE;
}

BOOL CRole::ProcessLinkEnd() {
    return PlayCarrierAction(L::CARRIER_ACTION + 8);
}

BOOL CRole::ProcessLinkRemove() {
    CCommand& cmd = m_Info.cmdProc;
    const OBJID id = cmd.idTarget;
    CRole* r = FindRoleOrHero(id);
    // Empty seats are null in this list, so searching for a null role would match one of them; a
    // missing role therefore counts as not found.
    const auto it =
        r ? std::find(m_vecLinkedRole.begin(), m_vecLinkedRole.end(), r) : m_vecLinkedRole.end();
    if (it != m_vecLinkedRole.end()) {
        // Later seats move down; the seat count stays. The carrier's own
        // command goes on: this is not the end of the link.
        const std::size_t seat = static_cast<std::size_t>(it - m_vecLinkedRole.begin());
        m_vecLinkedRole.erase(it);
        m_vecLinkedRole.push_back(nullptr);
        // The view list can be shorter than the role list, so the seat is checked before it is
        // used as an index.
        if (seat < m_vecLinkedView.size()) {
            IRoleView* view = m_vecLinkedView[seat];
            m_vecLinkedView.erase(m_vecLinkedView.begin() + static_cast<std::ptrdiff_t>(seat));
            m_vecLinkedView.push_back(nullptr);
            // Released only after its seat was removed, so the list never holds a view that is
            // already gone.
            GuardedRelease(view, "CRole::ProcessLinkRemove");
        }
        r->SetSelectable(1);
        r->m_idBoundRole = 0;
        r->m_pBoundHost = nullptr;
    }
    // The carrier holds on while anyone still sits on it.
    const bool occupied = std::any_of(m_vecLinkedRole.begin(), m_vecLinkedRole.end(),
                                      [](const CRole* p) { return p != nullptr; });
    cmd.iStatus = COMMAND_STATUS_DONE;
    if (occupied) {
        // Reset to new so that ProcessLinkHold turns it into 2 and the command stays alive.
        cmd.iStatus = COMMAND_STATUS_GIVEN;
        ProcessLinkHold();
    } else {
        // The last action plays once more where the carrier stands; the
        // finished command then stands.
        SetActionNowKeepDir(m_Info.nAction);
    }
    // Comes last, when a hero who was seated here is already unbound from the carrier.
    if (id != 0 && id == g_objHero.GetID() && g_pHeroCommandLink)
        g_pHeroCommandLink->ReplayPendingMove();
    return 1;
}

BOOL CRole::ProcessLinkJoin() {
    CCommand& cmd = m_Info.cmdProc;
    if (!BeginChaseStep(cmd))
        return 1;
    CRole* target = FindOtherRole(cmd.idTarget);
    if (target && target != this) {
        PlanPathTo(target->CellPos());
        if (RunNextPathStep())
            return 1;
        // Beside the carrier (or it cannot be reached): ask to be seated.
        CMsgRoleLink msg;
        if (msg.Create(target->GetID(), GetID(), 1))
            msg.Send();
    }
    // Marks the command done, so one join command asks for a seat at most once.
    StandFacing(cmd);
    return 0;
}
