// A player role's commands: the queue, jumps and their chains, the follow
// links that keep companions, grazing Phantlings and team members behind
// their leaders, the frame's process and the selection rule.
#include "foundation/BaseFunc.h"
#include "foundation/ListBound.h"
#include "network/msg/MsgFollowMove.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "role/PlayerWorld.h"
#include "roledata/RoleData.h"
#include "roledata/WorldTables.h"
#include "time/TimeSource.h"

#include <string>

namespace {

constexpr int ACTION_DROPS_QUEUE = 315;
constexpr int MAX_CHAINED_JUMPS = 5;
constexpr DWORD PENDING_JUMP_DELAY = 100;
constexpr DWORD FOLLOW_CHECK_INTERVAL = 500;
constexpr int FOLLOW_TELEPORT_DISTANCE = 10;
constexpr DWORD BOOTH_CRY_INTERVAL = 10000;
constexpr int FLYING_LIFT = 100;
constexpr int LIFT_STEP = 6;
constexpr int KIND_GRAZING = 201;
constexpr int TRAINING_MAP = 9999;
constexpr int MAX_CACHED_TEAM = 5;

constexpr DWORD STATUS_DRAW_IN = 0x200000;

// Terrain effect table record: terrain kind, then the landing, jump and body
// effect names.
constexpr std::size_t TERRAIN_KIND = TerrainEffectLayout::KIND;
constexpr std::size_t TERRAIN_LANDING = TerrainEffectLayout::LANDING;
constexpr std::size_t TERRAIN_JUMP = TerrainEffectLayout::JUMP;
constexpr std::size_t TERRAIN_BODY = TerrainEffectLayout::BODY;
constexpr std::size_t TERRAIN_NAME_SIZE = TerrainEffectLayout::NAME_SIZE;

// Inclusive range test over command types. CPlayer::SetCommand uses it when a take-off or flying
// command arrives, to weed out the waiting commands that fall in this range.
bool IsInPlaceType(int nType) {
    return nType >= _COMMAND_REPEAT && nType <= 12;
}

// Actions whose drawing order follows the cell they are nearer the viewer on.
bool IsSteppingAction(int nAction) {
    return nAction == 110 || (nAction >= 120 && nAction <= 123) ||
           (nAction >= 291 && nAction <= 294);
}

// These four actions are also in IsSteppingAction. CPlayer::ProcessCommand uses this narrower set
// to decide when followers are sent after the role.
bool IsRunAction(int nAction) {
    return nAction >= 120 && nAction <= 123;
}

} // namespace

// ---------------------------------------------------------------------------
// The command queue.

BOOL CPlayer::SetCommand(const CCommand* pCmd) {
    // Decides by type whether a command starts at once through CRole::SetCommand or waits in
    // m_dequeCmd for StepCommandQueue. The result is 0 only for a null pointer; 1 means the
    // command was taken, not that it has started.
    if (!pCmd)
        return 0;
    // The command may live in the queue or be the current one.
    const CCommand cmd = *pCmd;
    const int type = cmd.iType;

    // Works through the waiting commands in order within this call instead of one per frame. The
    // CRole:: versions are named outright, so commands run here skip this class's ProcessCommand
    // and cause no follower jumps or follow messages. Each entry is copied before pop_front
    // because popping destroys it.
    auto runQueueNow = [this]() {
        while (!m_dequeCmd.empty()) {
            const CCommand queued = m_dequeCmd.front();
            m_dequeCmd.pop_front();
            CRole::SetCommand(&queued);
            CRole::ProcessCommand();
            Stop();
        }
    };

    // This one action throws the waiting commands away; the two cases below run them first.
    if (type == _COMMAND_ACTION && cmd.nAction == ACTION_DROPS_QUEUE) {
        m_dequeCmd.clear();
        Stop();
        CRole::SetCommand(&cmd);
    } else if (type >= _COMMAND_ACTION2 && type <= 29) {
        // The waiting commands are run before the Stop, so the first of them replaces whatever the
        // role is doing. The cast case below stops the current command first and then drains the
        // queue.
        runQueueNow();
        Stop();
        CRole::SetCommand(&cmd);
    } else if (type == _COMMAND_CAST) {
        Stop();
        runQueueNow();
        CRole::SetCommand(&cmd);
    } else if (type >= _COMMAND_TAKEOFF && type <= _COMMAND_FLY) {
        // Walks backwards. erase returns the entry after the removed one, and the next --it steps
        // from there to the one before it. With three entries and the middle one erased, it points
        // at the old third and then moves to the first, so no entry is skipped or seen twice.
        for (auto it = m_dequeCmd.end(); it != m_dequeCmd.begin();) {
            --it;
            if (IsInPlaceType(it->iType))
                it = m_dequeCmd.erase(it);
        }
        // The running command is no longer in the queue, so it needs its own test. The take-off or
        // flying command itself still waits behind the entries that were kept.
        if (IsInPlaceCommand())
            Stop();
        m_dequeCmd.push_back(cmd);
    } else {
        m_dequeCmd.push_back(cmd);
    }
    return 1;
}

void CPlayer::RunCommandQueue() {
    m_nFrameMark = 0;
    if (!m_pView)
        return;
    // A nonzero result from UpdateMovement is what lets the next command be taken; until then the
    // queue stays as it is. Process applies the same gate with its own cell read.
    if (UpdateMovement())
        StepCommandQueue();
}

void CPlayer::StepCommandQueue() {
    // At most one waiting command is taken per call. With an empty queue ProcessCommand still
    // runs, so the current command is carried on, and the action variant is chosen after that.
    if (!m_dequeCmd.empty()) {
        const CCommand next = m_dequeCmd.front();
        m_dequeCmd.pop_front();
        CRole::SetCommand(&next);
    }
    ProcessCommand();
    SelectActionVariant();
}

BOOL CPlayer::ProcessCommand() {
    IPlayerWorld& world = PlayerWorld();
    const bool grazing = GetRoleKind() == KIND_GRAZING && world.IsGrazingRole(GetID());

    CCommand& cmd = m_Info.cmdProc;
    // The jump is looked at before CRole::ProcessCommand runs and only while its status is still
    // GIVEN. The run action further down is tested after that call, so it sees the action the base
    // class left in m_Info.
    if (cmd.iType == _COMMAND_JUMP && cmd.iStatus == COMMAND_STATUS_GIVEN) {
        const POINT target = cmd.posCell;
        const int d = GetDirTo(&target);
        // Followers land behind the target cell, two cells back for the
        // bigger ones.
        const std::vector<CPlayer*> followers = m_vecFollower;
        // The loop walks a copy of the follower list, so a change to m_vecFollower during the
        // calls cannot invalidate the iteration. The run branch below copies it for the same
        // reason.
        for (CPlayer* f : followers) {
            if (!f)
                continue;
            const bool wide = GetMount() != 0 || f->GetMount() != 0 || f->m_Info.idOwner != 0 ||
                              (f->GetRoleKind() == KIND_GRAZING && world.IsGrazingRole(f->GetID()));
            POINT landing = target;
            // Tries the farther cell first and takes the first one that is not blocked. For target
            // (50,40) and a direction of (1,0), a wide follower tries (48,40), then (49,40); if
            // both are blocked it lands on (50,40) itself.
            for (int k = wide ? 2 : 1; k >= 1; --k) {
                const POINT c{target.x - k * DirDx(d), target.y - k * DirDy(d)};
                if (!IsCellBlocked(c.x, c.y)) {
                    landing = c;
                    break;
                }
            }
            // Only notes the landing cell. The follower jumps later from its own UpdateFollow,
            // once the pending delay has passed.
            f->SetPendingJump(landing);
        }
        if (grazing) {
            CMsgFollowMove msg;
            if (msg.Create(FOLLOWMOVE_JUMP, GetID(), target.x, target.y))
                msg.Send();
        }
    }

    const BOOL result = CRole::ProcessCommand();

    if (IsRunAction(m_Info.nAction)) {
        if (grazing) {
            CMsgFollowMove msg;
            if (msg.Create(FOLLOWMOVE_RUNSTEP, GetID(), WrapDir(m_Info.nDir)))
                msg.Send();
        }
        const POINT cell{m_Info.GetCellX(), m_Info.GetCellY()};
        const std::vector<CPlayer*> followers = m_vecFollower;
        for (CPlayer* f : followers)
            if (f)
                f->FollowStep(cell);
    }
    return result;
}

void CPlayer::FollowStep(const POINT& cell) {
    IGamemap* map = GetGameMap();
    if (!map)
        return;
    // A leader one cell away is followed with a single run step towards it, two or more cells with
    // an automatic walk to its cell. On the same cell no command is given.
    const int distance = map->GetDistance(m_Info.GetCellX(), m_Info.GetCellY(), cell.x, cell.y, 1);
    CCommand cmd;
    cmd.iStatus = COMMAND_STATUS_GIVEN;
    if (distance == 1) {
        cmd.iType = _COMMAND_RUNSTEP;
        cmd.nDir = GetDirTo(&cell);
    } else if (distance >= 2) {
        cmd.iType = _COMMAND_AUTOWALK;
        cmd.posCell = cell;
    } else {
        return;
    }
    SetCommand(&cmd);
}

// ---------------------------------------------------------------------------
// Jumps.

void CPlayer::Jump(int x, int y, int nParam, int bStop) {
    // The first jump sets the amount to 1 and each chained jump adds one, so a chain holds at most
    // five jumps. Further calls are ignored until the amount is reset.
    if (m_nJumpAmount >= MAX_CHAINED_JUMPS)
        return;
    IGamemap* map = GetGameMap();
    POINT from{m_Info.posWorld.x, m_Info.posWorld.y};
    if (map)
        map->CellToWorld(m_Info.GetCellX(), m_Info.GetCellY(), &from.x, &from.y);
    const DWORD now = timeGetTime();

    // A jump asked for in mid-air rewrites the running command in place. Setting the status back
    // to GIVEN makes ProcessCommand treat it as a new jump and pass it on to the followers. The
    // lift is one and a half times the jump height, so 100 gives 150.
    if (IsJumping()) {
        m_nJumpLift = GetJumpHeight() * 3 / 2;
        ++m_nJumpAmount;
        CCommand& cmd = m_Info.cmdProc;
        cmd.iType = _COMMAND_JUMP;
        cmd.iStatus = COMMAND_STATUS_GIVEN;
        cmd.posCell = POINT{x, y};
        cmd.nParam = static_cast<int>(now);
        cmd.nAction = nParam;
        m_Info.dwActionBegin = now;
        // Moves the animation to its end and collapses the old move onto the present position, so
        // nothing of the previous leg is left to travel.
        m_Info.nFrame = m_Info.nFrameAmount;
        m_Info.posMoveFrom = m_Info.posMoveTo = m_Info.posWorld;
        m_bJumpChained = 1;
        PlayTerrainEffect(1, from);
        return;
    }

    if (bStop)
        Stop();
    CCommand cmd;
    cmd.iType = _COMMAND_JUMP;
    cmd.iStatus = COMMAND_STATUS_GIVEN;
    cmd.posCell = POINT{x, y};
    cmd.nParam = static_cast<int>(now);
    cmd.nAction = nParam;
    // Goes straight to the base class, so the jump does not wait behind the entries in m_dequeCmd.
    // nParam carries the start time and nAction the caller's parameter, as in the chained case.
    CRole::SetCommand(&cmd);
    m_nJumpAmount = 1;
    PlayTerrainEffect(0, from);
}

void CPlayer::ResetJumps() {
    CRole::ResetJumps();
    PlayTerrainEffect(2, m_Info.posWorld);
    CheckAttendDistance();
}

void CPlayer::AddJumpRequest(int x, int y, int nParam, int nDelay) {
    if (!ListHasRoom(m_vecJump.size(), ROLE_SHOW_CAP, "queued jumps of a role"))
        return;
    m_vecJump.push_back(SJumpRequest{nDelay, x, y, nParam});
}

// Also cancels a jump set by SetPendingJump. Requests waiting in m_vecJump are not touched.
void CPlayer::ClearJumpState() {
    m_nJumpAmount = 0;
    m_nJumpLift = 0;
    m_bJumpPending = 0;
    m_dwJumpPendingTime = 0;
}

// There is one slot, so a second call before the delay has passed replaces the cell and starts the
// delay again.
void CPlayer::SetPendingJump(const POINT& cell) {
    m_bJumpPending = 1;
    m_posJumpPending = cell;
    m_dwJumpPendingTime = timeGetTime() + PENDING_JUMP_DELAY;
}

// Mode 0 is a first jump and plays the body and jump effects, mode 1 is a chained jump and plays
// the body effect alone, mode 2 is a landing. The body effect is added to the role, the other two
// to the map at the given position. Nothing plays while m_bShown is 0, and a hidden role shows
// effects only if it is the hero.
void CPlayer::PlayTerrainEffect(int nMode, const POINT& posWorld) {
    if (!m_bShown)
        return;
    if (TestStatus(ROLESTATUS_HIDDEN, 0) && !IsHeroId() && IsNotHero())
        return;
    if (IsHiddenOnMap())
        return;
    IGamemap* map = GetGameMap();
    IRoleData* data = RoleDataQuery();
    if (!map || !data)
        return;
    POINT cell{0, 0};
    map->WorldToCell(posWorld.x, posWorld.y, &cell.x, &cell.y);
    const int terrain = map->GetTerrain(cell.x, cell.y);
    const int amount = data->GetRecordAmount(ROLETABLE_TERRAIN_EFFECT);
    // The first record for the terrain decides. The loop returns after it even when its names are
    // empty, so later records for the same terrain have no effect.
    for (int i = 0; i < amount; ++i) {
        const CRoleRecord* r = data->GetRecordByIndex(ROLETABLE_TERRAIN_EFFECT, i);
        if (!r || r->I32(TERRAIN_KIND) != terrain)
            continue;
        const std::string landing = r->Text(TERRAIN_LANDING, TERRAIN_NAME_SIZE);
        const std::string jump = r->Text(TERRAIN_JUMP, TERRAIN_NAME_SIZE);
        const std::string body = r->Text(TERRAIN_BODY, TERRAIN_NAME_SIZE);
        POINT at = posWorld;
        if ((nMode == 0 || nMode == 1) && !body.empty())
            AddEffect(body.c_str());
        if (nMode == 0 && !jump.empty())
            map->AddEffect(&at, jump.c_str(), 1, -1);
        if (nMode == 2 && !landing.empty())
            map->AddEffect(&at, landing.c_str(), 1, -1);
        return;
    }
}

void CPlayer::UpdateJumpQueue() {
    if (m_vecJump.empty()) {
        if (IsJumping())
            m_dwJumpBase = 0;
        return;
    }
    const SJumpRequest front = m_vecJump.front();
    const DWORD now = timeGetTime();
    // The first request runs at once and fixes a base time that later requests share. With a delay
    // of 200 at time 10000 the base becomes 9800, so a following request with delay 700 runs once
    // the clock is past 10500. Delays therefore count along one time line, not from the previous
    // jump. The signed difference keeps the test right when the timer wraps.
    if (m_dwJumpBase == 0) {
        m_dwJumpBase = now - static_cast<DWORD>(front.nDelay);
    } else if (!(static_cast<std::int32_t>(m_dwJumpBase + static_cast<DWORD>(front.nDelay) - now) <
                 0)) {
        return;
    }
    m_vecJump.erase(m_vecJump.begin());
    Jump(front.nX, front.nY, front.nParam, 1);
}

// ---------------------------------------------------------------------------
// Following.

void CPlayer::UpdateFollow() {
    const DWORD now = timeGetTime();
    // A pending jump comes before the leader checks, so it is carried out even if the leader link
    // has gone meanwhile.
    if (m_bJumpPending && static_cast<std::int32_t>(now - m_dwJumpPendingTime) >= 0) {
        m_bJumpPending = 0;
        Jump(m_posJumpPending.x, m_posJumpPending.y, -1, 1);
        return;
    }
    if (!m_pLeader || now - m_dwFollowCheck < FOLLOW_CHECK_INTERVAL)
        return;
    // Returns before m_dwFollowCheck is set, so the distance is checked on the first call after
    // both have landed rather than half a second later.
    if (IsJumping() || m_pLeader->IsJumping())
        return;
    m_dwFollowCheck = now;
    IGamemap* map = GetGameMap();
    if (!map)
        return;
    const int lx = m_pLeader->m_Info.GetCellX();
    const int ly = m_pLeader->m_Info.GetCellY();
    if (map->GetDistance(m_Info.GetCellX(), m_Info.GetCellY(), lx, ly, 1) >
        FOLLOW_TELEPORT_DISTANCE) {
        // Too far behind to catch up: the follower is put beside its leader.
        ClearJumpState();
        // Ten cells apart is still left to normal walking; eleven moves the role. The queue is
        // emptied as well, since commands left in it were given for the old position.
        SetCellPos(lx, ly);
        m_dequeCmd.clear();
    }
}

void CPlayer::FollowRole(CPlayer* pLeader) {
    // A null leader leaves the present link as it is. UpdateFollowLink relies on this when it
    // finds nobody to follow.
    if (!pLeader || pLeader == this)
        return;
    // A role follows one leader: the old one lets it go in the same call.
    pLeader->AddFollower(this);
}

void CPlayer::UpdateFollowLink() {
    IPlayerWorld& world = PlayerWorld();
    const OBJID id = GetID();
    CPlayer* leader = nullptr;
    // The first case that applies picks the leader: an owned role takes its owner or, if the owner
    // is in a team, the companion target; then come grazing roles, then the two kinds of team. In
    // a team each member follows the one before it, so of A, B and C, C follows B and B follows A.
    // The first member gets no leader here.
    if (m_Info.idOwner != 0) {
        if (CPlayer* owner = world.FindPlayer(m_Info.idOwner, true))
            leader = owner->IsInTeam() ? world.GetCompanionFollowTarget(this) : owner;
    } else if (GetRoleKind() == KIND_GRAZING && world.IsGrazingRole(id)) {
        leader = world.GetGrazingFollowTarget(id);
    } else if (world.IsTeamMember(id) && world.GetTeamMemberId(0) != id) {
        const int amount = world.GetTeamMemberAmount();
        for (int k = 1; k < amount; ++k)
            if (world.GetTeamMemberId(k) == id) {
                leader = world.FindPlayer(world.GetTeamMemberId(k - 1), true);
                break;
            }
    } else if (const OBJID leaderId = world.GetTeamLeaderId(id); leaderId != 0 && leaderId != id) {
        if (const OBJID prev = world.GetPrevTeamMemberId(id))
            leader = world.FindPlayer(prev, false);
    }
    FollowRole(leader);

    // The companion is linked after its owner. The hero also takes the first grazing role behind
    // it.
    if (m_pCompanion)
        m_pCompanion->UpdateFollowLink();

    if ((IsHeroId() || !IsNotHero()) && world.GetGrazingAmount() > 0)
        if (CPlayer* first = world.GetGrazingRole(0))
            first->FollowRole(this);
}

bool CPlayer::IsInTeam() {
    IPlayerWorld& world = PlayerWorld();
    return world.IsTeamMember(GetID()) || world.GetTeamLeaderId(GetID()) != 0;
}

BOOL CPlayer::IsMoveLocked() {
    // Without a held pose the base class decides. A role alone is locked by its own pose, but a
    // team is locked only when its members hold the pose together: in a team of three with one
    // standing, the result is 0. A member that cannot be found counts as not holding.
    if (!m_bPoseHeld)
        return CRole::IsMoveLocked();
    if (!IsInTeam())
        return 1;
    IPlayerWorld& world = PlayerWorld();
    if (world.IsTeamMember(GetID())) {
        const int amount = world.GetTeamMemberAmount();
        for (int i = 0; i < amount; ++i) {
            CPlayer* member = world.FindPlayer(world.GetTeamMemberId(i), true);
            if (!member || !member->IsPoseHeld())
                return 0;
        }
        return 1;
    }
    // Another team: the same rule over its cached members.
    for (int i = 0; i < MAX_CACHED_TEAM; ++i) {
        const OBJID idMember = world.GetCachedTeamMember(GetID(), i);
        // The first empty id ends the list, so cached members must be stored without gaps.
        if (idMember == 0)
            break;
        CPlayer* member = world.FindPlayer(idMember, false);
        if (!member || !member->IsPoseHeld())
            return 0;
    }
    return 1;
}

void CPlayer::SetPoseHold(int bHold) {
    const std::uint8_t held = bHold ? 1 : 0;
    if (held == m_bPoseHeld)
        return;
    // For an auto-running hero only the flag changes; neither Stop nor a pose command is issued,
    // so the run goes on. A jumping role is treated alike below: the flag is stored but the jump
    // is not cut off.
    if (PlayerWorld().IsAutoRunning() && (IsHeroId() || !IsNotHero())) {
        m_bPoseHeld = held;
        return;
    }
    if (!IsJumping()) {
        Stop();
        SetCellCommand(held ? _COMMAND_POSE_BEGIN : _COMMAND_POSE_END);
    }
    m_bPoseHeld = held;
}

void CPlayer::UpdateTeamDrawIn() {
    // Runs from Process each frame, so a role already being carried must end it here. The hero's
    // own team takes part only with exactly two members, and the partner must be at most one cell
    // away.
    if (!TestStatus(STATUS_TEAM_LEADER, 0) || !TestStatus(STATUS_DRAW_IN, 0) || m_pCarryRole)
        return;
    IPlayerWorld& world = PlayerWorld();
    CPlayer* partner = nullptr;
    if (world.IsTeamMember(GetID())) {
        if (world.GetTeamMemberAmount() == 2)
            partner = world.FindPlayer(world.GetTeamMemberId(1), true);
    } else if (const OBJID id = world.GetCachedTeamMember(GetID(), 1)) {
        partner = world.FindPlayer(id, false);
    }
    if (partner && partner != this && GetDistance(partner) <= 1)
        CarryRole(partner);
}

// ---------------------------------------------------------------------------
// Selection and the frame.

bool CPlayer::CanBeSelected(SCellRead* pCell) {
    // The base class can only refuse. After that, companions of a hero-related owner, ids that are
    // not players and hero-related players pass at once; the rest, including other companions, go
    // on to m_ucSelectRule, where 0 refuses. The map rules below matter only during a coach
    // search.
    if (!CRole::CanBeSelected(pCell))
        return false;
    IPlayerWorld& world = PlayerWorld();
    if (GetID() == ID_COMPANION) {
        CPlayer* owner = world.FindPlayer(m_Info.idOwner, true);
        if (owner && owner->IsHeroRelated())
            return true;
    } else if (!IsPlayerId(GetID())) {
        return true;
    } else if (IsHeroRelated()) {
        return true;
    }
    if (m_ucSelectRule == 0)
        return false;
    if (!world.IsCoachSearchOn())
        return true;
    IGamemap* map = GetGameMap();
    if (!map)
        return true;
    if (map->GetMapId() == TRAINING_MAP)
        return false;
    if (CPlayer* hero = world.GetHero()) {
        const POINT heroCell = hero->m_Info.ReadCell().cell;
        if (map->IsInRegion(1, heroCell.x, heroCell.y))
            return m_ucSelectRule == 1;
    }
    return true;
}

int CPlayer::Process() {
    // The cell is read once for the whole step (again only after a store).
    SCellRead read = m_Info.ReadCell();
    // Must come before the jump queue, because PlayTerrainEffect reads m_bShown when a queued jump
    // starts. The follow check is skipped in a frame in which UpdateAttendant took its step.
    m_bShown = CanBeSelected(&read) ? 1 : 0;
    UpdateJumpQueue();
    if (!UpdateAttendant())
        UpdateFollow();
    // Owned roles are processed before the view test, so they keep running while this role has no
    // view. What follows the test, the companion timers included, waits until there is one.
    for (CPlayer* owned : {m_pCompanion, m_pCompanion2, m_pCompanion3, m_pAttendant})
        if (owned)
            owned->Process();

    m_nFrameMark = 0;
    if (!m_pView)
        return 0;

    SetLiftTarget(TestStatus(ROLESTATUS_FLYING, 0) ? FLYING_LIFT : 0);
    ProcessAniEffects();

    if (UpdateMovement(&read))
        StepCommandQueue();

    if (IGamemap* map = GetGameMap()) {
        // A stepping role lends its cell the cell it steps from or to for the
        // map's call only; an unchanged cell is neither lent nor put back.
        const POINT* pStep = nullptr;
        if (IsSteppingAction(m_Info.nAction))
            pStep = WrapDir(m_Info.nDir) >= 4 ? &m_Info.posMoveTo : &m_Info.posMoveFrom;
        RefreshOnMapLent(*map, m_Info.Cell(read), pStep);
    }

    if (m_szBoothCry[0] != '\0') {
        const DWORD now = timeGetTime();
        if (now - m_dwBoothCryTime >= BOOTH_CRY_INTERVAL) {
            SayHello(m_szBoothCry, 1);
            m_dwBoothCryTime = now;
        }
    }

    m_objFloatingStr.Process();
    m_objFloatingNum.Process();

    int& lift = m_Info.nLift;
    const int target = m_Info.nLiftTarget;
    // Moves the lift six units per frame and clamps it at the target. Rising from 0 to 100 takes
    // 17 frames: 16 steps reach 96 and the last one stops at 100.
    if (lift < target)
        lift = lift + LIFT_STEP > target ? target : lift + LIFT_STEP;
    else if (lift > target)
        lift = lift - LIFT_STEP < target ? target : lift - LIFT_STEP;

    // May delete or replace companions, which is why it comes after the loop that processes them.
    ProcessCompanionTimers();
    UpdateTeamDrawIn();
    return 0;
}
