// The hero's moves and actions the player starts, the requests its command
// steps send, its server-reported position and the map change.
#include "foundation/gametext/DataSetText.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/HeroFeatures.h"
#include "feature/Item.h"
#include "foundation/BaseFunc.h"
#include "foundation/GameStateLink.h"
#include "foundation/GlobalFunc.h"
#include "foundation/uicmd/UiCommand.h"
#include "network/msg/MsgAction.h"
#include "network/msg/MsgInteract.h"
#include "network/msg/MsgMapItem.h"
#include "network/msg/MsgRoleLink.h"
#include "network/msg/MsgTeamPos.h"
#include "network/msg/MsgWalk.h"
#include "role/Dummy.h"
#include "role/PlayerWorld.h"
#include "roledata/RoleData.h"
#include "time/TimeSource.h"

#include <algorithm>
#include <memory>
#include <new>

namespace {

// Texts of the refusals.
constexpr std::uint32_t TEXT_TOO_FAR = 100032;
constexpr std::uint32_t TEXT_CANNOT_JUMP_THERE = 100022;
constexpr std::uint32_t TEXT_CELL_TAKEN = 100023;
constexpr std::uint32_t TEXT_REGION_WAIT = 100033;
constexpr std::uint32_t TEXT_BUSY = 100034;
constexpr std::uint32_t TEXT_NOT_BLESSED = 10484;
constexpr std::uint32_t TEXT_MAP_REFUSES_XP = 10485;
constexpr std::uint32_t TEXT_LUCKY_POSE = 10477;
constexpr std::uint32_t TEXT_MOUNT_REFUSES = 251398;
constexpr std::uint32_t TEXT_BAG_FULL = 160408;

// Serves both as the longest jump in cells and as the limit handed to GetPeakCell.
constexpr int JUMP_MAX_DISTANCE = 32;
constexpr int FLY_MAX_DISTANCE = 16;
// Replaces the hero's own m_nJumpReach while the hero is move-locked.
constexpr int JUMP_REACH_LOCKED = 700;
// An absolute surface height, unlike the jump reach, which is measured from the hero's cell.
constexpr int PEAK_TOO_HIGH = 1000;
constexpr DWORD START_MOVE_DELAY = 3000;
constexpr int MAP_TYPE_SEA = 0x8000;
constexpr int VIEWVAR_FLY_AT_ONCE = 26;
constexpr int COMMAND_STAND_AFTER_TRAINING = 100;
// Compared with "greater than", so the limit is passed once 11000 ms have gone by.
constexpr DWORD REGION_TIME_LIMIT = 10999;

bool IsOneOf(int n, std::initializer_list<int> values) {
    return std::find(values.begin(), values.end(), n) != values.end();
}

// The direction byte of the step record: the direction in the low three bits,
// a random multiple of 8 above it.
int ScrambledDir(int nDir) {
    // Direction 3 with a draw of 5 gives 3 + 40 = 43, and 43 & 7 is 3 again. Even a draw of 31
    // gives at most 7 + 248 = 255, so the value fits in a byte.
    return (nDir & 7) + 8 * static_cast<int>(RandomBelow(31, false));
}

} // namespace

// ---------------------------------------------------------------------------
// Shared checks.

const char* CHero::DataSetText(std::uint32_t idText) {
    // The leading :: reaches the free function; without it the member would call itself.
    return ::DataSetText(idText);
}

// Fills in the hero's present cell and direction, so both must be up to date before the call. True
// means that the record was built; the result of the send is not looked at.
bool CHero::SendActionHere(int nAction, std::uint32_t dwData) {
    CMsgAction msg;
    if (!msg.Create(GetID(), m_Info.GetCellX(), m_Info.GetCellY(), GetDir(), nAction, dwData))
        return false;
    msg.Send();
    return true;
}

// For actions that need no place: the cell and the direction go out as 0.
bool CHero::SendBareAction(int nAction, std::uint32_t dwData) {
    CMsgAction msg;
    if (!msg.Create(GetID(), 0, 0, 0, nAction, dwData))
        return false;
    msg.Send();
    return true;
}

void CHero::AddSystemLine(std::uint32_t idText, int nChannel) {
    g_objChatMsgList.AddMsg(DataSetText(idText), nChannel, CHAT_COLOUR_RED, 0, 0);
}

// The hero's own cell, or a distance reported below zero, is refused silently; only a target too
// far away gets a line. With a limit of 32, distance 32 passes and 33 is refused with the text.
bool CHero::IsInMoveReach(IGamemap& map, int x, int y, int nMax) {
    const int nDistance = map.GetDistance(m_Info.GetCellX(), m_Info.GetCellY(), x, y, 1);
    if (nDistance <= 0)
        return false;
    if (nDistance > nMax) {
        AddSystemLine(TEXT_TOO_FAR, CHAT_CHANNEL_HINT_SECOND);
        return false;
    }
    return true;
}

bool CHero::CanStartMove() {
    return GameState() == GAMESTATE_IN_GAME && !m_pFeatures->objBooth.IsOpen() &&
           !m_pFeatures->objTrainingGround.IsInTraining();
}

// True tells the caller to go no further, either because the move was handed to JumpTo or because
// no move may start now. A running emote, action or slide is stopped first, even when the walk is
// then refused.
bool CHero::PrepareWalk(int x, int y) {
    if (IsOneOf(GetCommandType(),
                {_COMMAND_EMOTE, _COMMAND_ACTION, _COMMAND_SLIDE, 12, _COMMAND_SPECIAL}))
        Stop();
    // A flying hero does not walk, so the target goes to JumpTo. The answer is true whatever
    // JumpTo makes of it.
    if (TestStatus(ROLESTATUS_FLYING, 0)) {
        JumpTo(x, y);
        return true;
    }
    return !CanStartMove();
}

bool CHero::IsCellTaken(int x, int y) {
    CPlayer* pRole = PlayerWorld().GetPlayerAtCell(x, y, 0);
    // A role with status bit 5 does not block its cell.
    return pRole != nullptr && !pRole->TestStatus(ROLESTATUS_BIT5, 0);
}

// While the hero is bound to another role, the move is not made: a link record is sent and the
// move is remembered for ReplayPendingMove. There is one place for it, so a later move replaces an
// earlier one. True tells the caller that the move has been put aside.
bool CHero::HoldMoveOnCarrier(int nType, int x, int y) {
    CRole* pCarrier = GetBoundRole();
    if (pCarrier == nullptr)
        return false;
    CMsgRoleLink msg;
    if (msg.Create(pCarrier->GetID(), GetID(), 2))
        msg.Send();
    m_nPendingMoveType = nType;
    m_nPendingMoveX = x;
    m_nPendingMoveY = y;
    return true;
}

// ---------------------------------------------------------------------------
// Moves.

void CHero::StepTo(int x, int y) {
    if (PrepareWalk(x, y))
        return;
    // Status bit 5 forbids stepping, except in combination with the special region status.
    if (TestStatus(ROLESTATUS_BIT5, 0) && !TestStatus(ROLESTATUS_SPECIAL_REGION, 0))
        return;
    const CCommand& cur = m_Info.cmdProc;
    // A repeated request for the cell already being walked to is dropped, so the running command
    // is not replaced by a copy of itself.
    if (cur.iType == _COMMAND_WALK && cur.posCell.x == x && cur.posCell.y == y)
        return;
    if (IsCellTaken(x, y))
        return;
    SetCellCommand(_COMMAND_WALK, POINT{x, y});
}

void CHero::Walk(int x, int y) {
    // The carrier comes before every other check, so the move is remembered even if it could not
    // start now. The checks are made when it is replayed.
    if (HoldMoveOnCarrier(_COMMAND_AUTOWALK, x, y))
        return;
    if (PrepareWalk(x, y))
        return;
    // With status bit 5 there is no automatic walk; in the special region the request becomes a
    // plain step, elsewhere it ends here.
    if (TestStatus(ROLESTATUS_BIT5, 0)) {
        if (TestStatus(ROLESTATUS_SPECIAL_REGION, 0))
            StepTo(x, y);
        return;
    }
    // A running auto run may give the same cell again and may head for a cell where a role stands;
    // the two tests below bind only the player's own walks.
    const bool bRunning = IsAutoRunRunning();
    const CCommand& cur = m_Info.cmdProc;
    if (cur.iType == _COMMAND_AUTOWALK && cur.posCell.x == x && cur.posCell.y == y && !bRunning)
        return;
    if (!bRunning && IsCellTaken(x, y))
        return;
    SetCellCommand(_COMMAND_AUTOWALK, POINT{x, y});
}

void CHero::JumpTo(int x, int y) {
    if (HoldMoveOnCarrier(_COMMAND_JUMP, x, y))
        return;
    IGamemap* pMap = GetGameMap();
    if (pMap == nullptr)
        return;
    // On a sea map every jump becomes a flight, with the shorter reach of 16 cells and the checks
    // of FlyTo.
    if (pMap->GetMapType() & MAP_TYPE_SEA) {
        FlyTo(x, y, 0);
        return;
    }
    if (!CanStartMove() || TestStatus(ROLESTATUS_BIT5, 0))
        return;
    // A transformed hero is judged by the transform record alone: a zero jump field forbids the
    // jump, and a missing record allows it. The three-second wait after m_dwJumpCreateTime applies
    // only to the untransformed hero.
    if (GetTransform() != 0) {
        IRoleData* pData = RoleDataQuery();
        const CRoleRecord* pRecord =
            pData
                ? pData->GetRecord(ROLETABLE_TRANSFORM, static_cast<std::uint32_t>(GetTransform()))
                : nullptr;
        if (pRecord != nullptr && pRecord->U32(RoleDataLayout::TRANSFORM_JUMP) == 0)
            return;
    } else if (timeGetTime() - m_dwJumpCreateTime < START_MOVE_DELAY) {
        return;
    }
    // The distance is tested before the terrain, so a far target gets the "too far" text and not
    // the one about the height.
    if (!IsInMoveReach(*pMap, x, y, JUMP_MAX_DISTANCE))
        return;
    if (!CanJumpTo(x, y)) {
        AddSystemLine(TEXT_CANNOT_JUMP_THERE, CHAT_CHANNEL_HINT_SECOND);
        return;
    }
    // A cell with mask 1 is refused, except for a move-locked hero on a map that is not strict. A
    // cell taken by a role is refused in either case.
    if ((pMap->GetCellMask(x, y) == 1 && (pMap->IsStrictMap() != 0 || !IsMoveLocked())) ||
        IsCellTaken(x, y)) {
        AddSystemLine(TEXT_CELL_TAKEN, CHAT_CHANNEL_HINT_SECOND);
        return;
    }
    CPlayer::Jump(x, y, -1, 1);
}

// Compares the surface height of the peak cell between start and target with the height of the
// hero's cell. With a reach of 200, a hero at height 100 and a peak at 350, the rise of 250 is too
// much; a move-locked hero has a reach of 700 and passes.
bool CHero::CanJumpTo(int x, int y) {
    IGamemap* pMap = GetGameMap();
    if (pMap == nullptr)
        return false;
    const bool bLocked = IsMoveLocked() != 0;
    const int nReach = bLocked ? JUMP_REACH_LOCKED : m_nJumpReach;
    const POINT from{m_Info.GetCellX(), m_Info.GetCellY()};
    const POINT to{x, y};
    // Starts as the hero's own cell, so the rise is 0 if GetPeakCell leaves it unchanged.
    POINT peak = from;
    pMap->GetPeakCell(&from, &to, &peak, JUMP_MAX_DISTANCE);
    const int nPeak = pMap->GetSurfaceHeight(peak.x, peak.y);
    // This bound holds for everyone, move-locked or not, however small the rise.
    if (nPeak >= PEAK_TOO_HIGH)
        return false;
    // On a map that is not strict a move-locked hero is not held back by the rise, so the reach of
    // 700 counts only on strict maps.
    if (nPeak - pMap->GetSurfaceHeight(from.x, from.y) > nReach &&
        (pMap->IsStrictMap() != 0 || !bLocked))
        return false;
    return true;
}

// Follows the line to the target and returns the last cell before the first one with a non-zero
// mask. If the third cell of the line is blocked, the second is returned; if the first is blocked,
// the hero's own cell. Without a map the target comes back unchanged.
POINT CHero::ClipFlyTarget(int x, int y) {
    const POINT from{m_Info.GetCellX(), m_Info.GetCellY()};
    const POINT to{x, y};
    IGamemap* pMap = GetGameMap();
    if (pMap == nullptr)
        return to;
    std::vector<POINT> cells;
    pMap->GetLineCells(&from, &to, &cells);
    POINT last = from;
    for (const POINT& cell : cells) {
        if (pMap->GetCellMask(cell.x, cell.y) != 0)
            return last;
        last = cell;
    }
    return to;
}

void CHero::FlyTo(int x, int y, int nValue) {
    if (!CanStartMove() || TestStatus(ROLESTATUS_BIT5, 0))
        return;
    IGamemap* pMap = GetGameMap();
    if (pMap == nullptr)
        return;
    // A non-zero view variable lifts the three-second wait. Without a view the wait applies.
    const bool bAtOnce = m_pView != nullptr && m_pView->GetVariable(VIEWVAR_FLY_AT_ONCE) != 0;
    if (!bAtOnce && timeGetTime() - m_dwJumpCreateTime < START_MOVE_DELAY)
        return;
    // The reach is measured to the cell asked for, not to the clipped one, so a target too far
    // away is refused even if an obstacle would have shortened the flight.
    if (!IsInMoveReach(*pMap, x, y, FLY_MAX_DISTANCE))
        return;
    const POINT target = ClipFlyTarget(x, y);
    const CCommand& cur = m_Info.cmdProc;
    // From here on the clipped cell counts: it must be free, and a flight already heading there is
    // not given again.
    if (pMap->GetCellMask(target.x, target.y) == 1 || IsCellTaken(target.x, target.y) ||
        (cur.iType == _COMMAND_FLY && cur.posCell.x == target.x && cur.posCell.y == target.y))
        return;
    CCommand cmd;
    cmd.iType = _COMMAND_FLY;
    cmd.posCell = target;
    // The command has no field of its own for this value, so it travels in idTarget.
    cmd.idTarget = static_cast<OBJID>(nValue);
    // The start tick goes into nParam, and ProcessCommand puts it into the fly record.
    cmd.nParam = static_cast<int>(timeGetTime());
    SetCommand(&cmd);
}

void CHero::ReplayPendingMove() {
    const POINT cell{m_nPendingMoveX, m_nPendingMoveY};
    if (m_nPendingMoveType == _COMMAND_AUTOWALK) {
        // The type is cleared before the call because Walk may find the hero still bound and store
        // the move again; clearing it afterwards would lose that new entry. The jump below keeps
        // the same order.
        m_nPendingMoveType = 0;
        Walk(cell.x, cell.y);
    } else if (m_nPendingMoveType == _COMMAND_JUMP) {
        m_nPendingMoveType = 0;
        JumpTo(cell.x, cell.y);
    }
}

bool CHero::TurnTo(int x, int y) {
    if (TestStatus(ROLESTATUS_BIT5, 0) && !TestStatus(ROLESTATUS_SPECIAL_REGION, 0))
        return false;
    const POINT cell{x, y};
    // The direction must be set first, since SendActionHere reads it back through GetDir.
    SetDir(GetDirTo(&cell));
    return SendActionHere(actionTurn, 0);
}

// Only gives the approach; ProcessCommand ends it early when the target is lost and opens the
// target's booth on arrival.
void CHero::GoToRole(CRole* pRole) {
    if (pRole == nullptr)
        return;
    CCommand cmd;
    cmd.iType = _COMMAND_CHASE;
    cmd.idTarget = pRole->GetID();
    cmd.nDir = pRole->GetDir();
    SetCommand(&cmd);
}

// bForce lifts only the refusal for the lucky status. The move lock and the special region still
// hold.
void CHero::DoAction(int nAction, CRole* pTarget, bool bForce) {
    if (CRole::IsMoveLocked()) {
        AddSystemLine(TEXT_MOUNT_REFUSES, CHAT_CHANNEL_HINT_SECOND);
        return;
    }
    if (TestStatus(ROLESTATUS_SPECIAL_REGION, 0))
        return;
    if (!bForce && TestStatus(ROLESTATUS_LUCKY, 0)) {
        g_objChatMsgList.AddMsgF(CHAT_CHANNEL_SYSTEM, DataSetText(TEXT_LUCKY_POSE));
        return;
    }
    CCommand cmd;
    cmd.iType = _COMMAND_EMOTE;
    cmd.nAction = nAction;
    // With a target the hero turns towards its cell, otherwise the present direction is kept.
    if (pTarget != nullptr) {
        const POINT cell{pTarget->m_Info.GetCellX(), pTarget->m_Info.GetCellY()};
        cmd.nDir = GetDirTo(&cell);
    } else {
        cmd.nDir = GetDir();
    }
    SetCommand(&cmd);
    // Action 231 also shows a profession effect: with 1 for a full top-grade set, otherwise with 0
    // if the armour number ends in 9, as 130009 does. Any other outfit shows none.
    if (nAction == 231) {
        if (IsFullTopGradeSet())
            PlayProfessionEffect(static_cast<int>(GetProfession()), 1);
        else if (m_Info.nArmor % 10 == 9)
            PlayProfessionEffect(static_cast<int>(GetProfession()), 0);
    }
}

void CHero::Stand() {
    ProcessStand();
}

// ---------------------------------------------------------------------------
// Commands.

BOOL CHero::SetCommand(const CCommand* pCmd) {
    if (pCmd == nullptr)
        return 0;
    // Only an auto-walk command leaves the auto run alive; any other command makes it fail.
    if (pCmd->iType != _COMMAND_AUTOWALK)
        PlayerWorld().FailAutoRun();
    const int nCurrent = GetCommandType();
    // Commands in this range are stopped before anything new is given, whatever the new command
    // is.
    if (nCurrent >= _COMMAND_REPEAT && nCurrent <= 12)
        Stop();
    // These three are stopped only for a command that moves the hero; other commands go on to
    // CRole without a stop here.
    if (IsOneOf(nCurrent, {_COMMAND_ACTION2, _COMMAND_SPECIAL, 25}) &&
        IsOneOf(pCmd->iType, {_COMMAND_WALK, _COMMAND_AUTOWALK, _COMMAND_JUMP, _COMMAND_FLY}))
        Stop();
    if (pCmd->iType == _COMMAND_CAST)
        Stop();
    return CRole::SetCommand(pCmd);
}

// One step in a fixed order: end a pointless approach, send the record of a newly given command,
// let CPlayer carry the command out, then report the resulting motion and handle an arrival. cmd
// is a reference, so the later tests see what CPlayer changed.
BOOL CHero::ProcessCommand() {
    CCommand& cmd = m_Info.cmdProc;
    IGamemap* pMap = GetGameMap();
    const int nMapDoc = pMap ? pMap->GetMapDocId() : 0;

    // An approach ends where the target has gone, the booth opened, or a
    // stall keeper blocks the place in front of the target.
    if (cmd.iType == _COMMAND_CHASE) {
        CPlayer* pTarget = PlayerWorld().FindPlayer(cmd.idTarget, false);
        bool bEnd = pTarget == nullptr || m_pFeatures->objBooth.IsOpen();
        if (!bEnd) {
            const int nDir = pTarget->GetDir() & 7;
            // The place checked lies two cells in front of the target: a target at (50, 60) whose
            // direction has the offsets (1, 0) gives (52, 60).
            const int x = pTarget->m_Info.GetCellX() + 2 * ROLE_DIR_DX[nDir];
            const int y = pTarget->m_Info.GetCellY() + 2 * ROLE_DIR_DY[nDir];
            bEnd = PlayerWorld().GetPlayerAtCell(x, y, 14) != nullptr ||
                   PlayerWorld().GetPlayerAtCell(x, y, 111) != nullptr;
        }
        if (bEnd) {
            // With the type changed, the arrival code further down does not run for this approach
            // and no booth is opened.
            cmd.iType = _COMMAND_STAND;
            ProcessStand();
        }
    }

    int x = m_Info.GetCellX();
    int y = m_Info.GetCellY();
    // These records go out before CPlayer::ProcessCommand runs, so they carry the cell where the
    // command starts.
    if (cmd.iStatus == COMMAND_STATUS_GIVEN) {
        switch (cmd.iType) {
        case _COMMAND_EMOTE:
            // A non-zero nParam2 keeps the pose from being sent; it is still played.
            if (cmd.nParam2 == 0) {
                CMsgAction msg;
                if (msg.Create(GetID(), x, y, cmd.nDir, actionPose,
                               static_cast<std::uint32_t>(cmd.nAction)))
                    msg.Send();
            }
            break;
        case _COMMAND_JUMP: {
            const int nTeam = PlayerWorld().GetTeamMemberAmount();
            // A team leader reports the jump as a team position and a hero without a team as a
            // jump action. A member who does not lead sends no jump record.
            if (IsHeroTeamLeader()) {
                auto pMsg = std::unique_ptr<CMsgTeamPos>(new (std::nothrow) CMsgTeamPos);
                if (pMsg &&
                    pMsg->Create(cmd.posCell.x, cmd.posCell.y,
                                 static_cast<std::uint32_t>(nMapDoc)) &&
                    m_pJumpMessage != nullptr)
                    m_pJumpMessage->Add(pMsg.release());
            } else if (nTeam <= 0) {
                // The jump's place in the chain selects the action: the first jump gives 130, the
                // second 131.
                cmd.nAction = GetJumpAmount() + 129;
                auto pMsg = std::unique_ptr<CMsgAction>(new (std::nothrow) CMsgAction);
                if (pMsg && pMsg->Create(GetID(), x, y, cmd.nDir, actionJump, cmd.posCell.x,
                                         cmd.posCell.y, static_cast<std::uint32_t>(cmd.nParam),
                                         static_cast<std::uint32_t>(cmd.nAction),
                                         static_cast<std::uint32_t>(nMapDoc))) {
                    // The first jump of a chain, and any jump behind one still
                    // waiting, must not leave in this frame.
                    if (m_pJumpMessage != nullptr &&
                        (GetJumpAmount() == 1 || m_pJumpMessage->GetCount() > 0))
                        m_pJumpMessage->Add(pMsg.release());
                    else
                        pMsg->Send();
                }
            }
            // Any jump may take the hero away from a trade partner, so the check is asked for even
            // when no record was sent.
            PostCmdToMainWnd(UICMD_TRADE_RANGE_CHECK, 0);
            break;
        }
        case _COMMAND_FLY: {
            CMsgAction msg;
            if (msg.Create(GetID(), x, y, cmd.nDir, actionFly, cmd.posCell.x, cmd.posCell.y,
                           static_cast<std::uint32_t>(cmd.nParam), 0xFFFFFFFFu, 0))
                msg.Send();
            break;
        }
        case _COMMAND_SPECIAL: {
            CMsgInteract msg;
            if (msg.Create(INTERACT_ATTACK, GetID(), cmd.idTarget, x, y, 0u))
                msg.Send();
            break;
        }
        case _COMMAND_JUMPTO: {
            CMsgInteract msg;
            // Carries both the hero's cell and the cell the command aims at, which the plain
            // attack above does not.
            if (msg.Create(INTERACT_SKILL, GetID(), cmd.idTarget, x, y, cmd.posCell.x,
                           cmd.posCell.y))
                msg.Send();
            break;
        }
        default:
            break;
        }
    }

    const BOOL bResult = CPlayer::ProcessCommand();

    // CPlayer may have moved the hero, so the cell is read again; the records below must carry the
    // new one.
    x = m_Info.GetCellX();
    y = m_Info.GetCellY();
    const int nMotion = m_Info.nAction;
    if (IsOneOf(nMotion, {110, 291, 292})) {
        // The motion alone does not prove a step: when the world position already equals its goal,
        // nothing is sent.
        if (m_Info.posWorld.x != m_Info.posMoveTo.x || m_Info.posWorld.y != m_Info.posMoveTo.y) {
            CMsgQueryPlayer msg;
            if (msg.Create(GetID(), ScrambledDir(GetDir()), 0))
                msg.Send();
            PostCmdToMainWnd(UICMD_TRADE_RANGE_CHECK, 0);
        }
    } else if (IsOneOf(nMotion, {120, 121, 122, 123, 293, 294})) {
        // For these motions a leader sends a team position and a hero without a team the step
        // record, with 1 as its last value where the motions above send 0. A member who does not
        // lead sends nothing.
        if (IsHeroTeamLeader()) {
            CMsgTeamPos msg;
            if (msg.Create(GetDir(), static_cast<std::uint32_t>(nMapDoc)))
                msg.Send();
        } else if (PlayerWorld().GetTeamMemberAmount() <= 0) {
            CMsgQueryPlayer msg;
            if (msg.Create(GetID(), ScrambledDir(GetDir()), 1))
                msg.Send();
        }
        PostCmdToMainWnd(UICMD_TRADE_RANGE_CHECK, 0);
    } else if (nMotion == 280) {
        // The room in the bag is tested before asking the server, so a full bag costs only a text
        // line. The command carries the item's id in idTarget and a further value in nParam.
        if (GetItemAmount() < BAG_ITEM_LIMIT) {
            CMsgMapItem msg;
            if (msg.Create(cmd.idTarget, cmd.nParam, x, y, MAPITEM_PICKUP))
                msg.Send();
        } else {
            AddSystemLine(TEXT_BAG_FULL, CHAT_CHANNEL_HINT_SECOND);
        }
    }

    if (cmd.iType == _COMMAND_CHASE && cmd.iStatus == COMMAND_STATUS_DONE) {
        // Once per arrival: the hero then stands, as after a training walk;
        // a finished approach left as it was would ask again every step.
        cmd.iType = _COMMAND_STAND;
        if (!m_pFeatures->objBooth.IsOpen())
            OpenBoothOf(cmd.idTarget);
        CMsgAction msg;
        if (msg.Create(GetID(), x, y, GetDir(), actionTurn, 0))
            msg.Send();
    }
    if (cmd.iType == COMMAND_CHASE_B && cmd.iStatus == COMMAND_STATUS_DONE) {
        // As with the booth, the type changes at once so that the arrival is handled a single
        // time. The turn record goes out before the training ground is processed.
        cmd.iType = COMMAND_STAND_AFTER_TRAINING;
        CMsgAction msg;
        if (msg.Create(GetID(), x, y, GetDir(), actionTurn, 0))
            msg.Send();
        ProcessTrainingGround();
    }
    return bResult;
}

// The old position is read first because CPlayer::SetSyncPos overwrites it. Players and items out
// of range are removed and the map is told of the leaving while the old position still holds; the
// entering is reported after the change.
void CHero::SetSyncPos(int x, int y) {
    const int nOldX = GetSyncX();
    const int nOldY = GetSyncY();
    PlayerWorld().DelOutOfRangePlayers(nOldX, nOldY);
    PlayerWorld().DelOutOfRangeItems();
    IGamemap* pMap = GetGameMap();
    if (pMap != nullptr)
        pMap->OnSyncPosLeave(nOldX, nOldY);
    CPlayer::SetSyncPos(x, y);
    if (pMap != nullptr)
        pMap->OnSyncPosEnter(x, y);
}

// ---------------------------------------------------------------------------
// Map change, the XP skill and the special region.

bool CHero::RequestMapChange() {
    if (TestStatus(ROLESTATUS_BIT5, 0) || TestStatus(ROLESTATUS_SPECIAL_REGION, 0))
        return false;
    // The hero must have finished its command and be in one of the motions listed below, so a step
    // or jump still under way cannot trigger the change.
    if (m_Info.cmdProc.iStatus != COMMAND_STATUS_DONE)
        return false;
    if (!IsOneOf(m_Info.nAction, {100, 101, 102, 103, 105, 299, 510, 530, 700, 701, 702, 703, 760}))
        return false;
    IGamemap* pMap = GetGameMap();
    if (pMap == nullptr)
        return false;
    // The hero's own cell comes first, then its eight neighbours; the first one with a passage
    // wins.
    static const POINT kTests[] = {{0, 0},  {1, 1},  {-1, -1}, {1, 0}, {0, 1},
                                   {1, -1}, {-1, 1}, {-1, 0},  {0, -1}};
    const POINT posHero{m_Info.GetCellX(), m_Info.GetCellY()};
    for (const POINT& offset : kTests) {
        const POINT posTest{posHero.x + offset.x, posHero.y + offset.y};
        // A negative code means that there is no passage at this cell; 0 is a valid one.
        if (pMap->GetPassageCode(posTest.x, posTest.y) < 0)
            continue;
        CMsgAction msg;
        // Both cells are sent: where the hero stands and where the passage was found, which may be
        // one cell away.
        if (!msg.Create(GetID(), posHero.x, posHero.y, GetDir(), actionChgMap, posTest.x, posTest.y,
                        0, 0xFFFFFFFFu, 0)) {
            LogMsg(BRISEL_LOG_STAR "IF_SUC(%s)" BRISEL_LOG_STAR " failed in %s, %d",
                   "msg.Create (this->GetID(), posHero.x, posHero.y, this->GetDir(), "
                   "actionChgMap, posTest.x, posTest.y)",
                   "3DRole/Hero", __LINE__);
            continue;
        }
        msg.Send();
        // Requested only after the record was sent. Once the state is no longer in-game,
        // CanStartMove refuses further moves.
        RequestGameState(GAMESTATE_ENTERING_MAP);
        PostCmdToMainWnd(UICMD_MAP_CHANGED_CLOSE, 0);
        return true;
    }
    return false;
}

// Works only in the special region, and every refusal after that test tells the player why.
bool CHero::UseXpSkill(int nType) {
    if (!TestStatus(ROLESTATUS_SPECIAL_REGION, 0))
        return false;
    // A region time still noted means that the wait is not over; it must be 0 before the skill can
    // be used.
    if (m_dwRegionEnterTime != 0) {
        AddSystemLine(TEXT_REGION_WAIT, CHAT_CHANNEL_HINT_SECOND);
        return false;
    }
    const int nMotion = m_Info.nAction;
    if (IsOneOf(nMotion, {110, 115, 120, 121, 122, 123, 125, 126, 130, 131, 132, 133,
                          134, 140, 291, 292, 293, 294, 295, 320, 470, 520, 730, 775})) {
        AddSystemLine(TEXT_BUSY, CHAT_CHANNEL_HINT_SECOND);
        return false;
    }
    // The blessing and the map flag are asked for by type 1 only; other types go straight to the
    // request.
    if (nType == 1) {
        if (!IsBlessed()) {
            AddSystemLine(TEXT_NOT_BLESSED, CHAT_CHANNEL_HINT_SECOND);
            return false;
        }
        if (!IsMapFlag2000()) {
            AddSystemLine(TEXT_MAP_REFUSES_XP, CHAT_CHANNEL_HINT_SECOND);
            return false;
        }
    }
    return SendBareAction(actionXpSkill, static_cast<std::uint32_t>(nType));
}

// A time of 0 means that none is running. Entered at tick 20000, the limit is not yet passed at
// 30999 and is at 31000. Nothing is reset here, so the command is posted on each call while the
// condition lasts.
void CHero::CheckRegionTime() {
    if (TestStatus(ROLESTATUS_SPECIAL_REGION, 0) && m_dwRegionEnterTime != 0 &&
        timeGetTime() - m_dwRegionEnterTime > REGION_TIME_LIMIT)
        PostCmdToMainWnd(UICMD_REVIVE_SHOW, 0);
}

// ---------------------------------------------------------------------------
// What other hero parts answer. Each goes through what the tree offers today.

CAutoRun* CHero::GetAutoRun() {
    return PlayerWorld().GetAutoRun();
}

bool CHero::IsAutoRunRunning() {
    return PlayerWorld().IsAutoRunning();
}

void CHero::StopAutoRun() {
    PlayerWorld().StopAutoRun();
}

bool CHero::IsHeroTeamLeader() {
    IPlayerWorld& world = PlayerWorld();
    // The leader is the first entry of the member list. The test for id 0 keeps a hero without an
    // id from matching an empty first entry.
    return world.GetTeamMemberAmount() > 0 && GetID() != 0 && world.GetTeamMemberId(0) == GetID();
}

// Positions run from 1 to _MAX_EQUIPMENT inclusive, and a single empty one is enough for false.
bool CHero::IsFullTopGradeSet() {
    for (int nPosition = 1; nPosition <= _MAX_EQUIPMENT; ++nPosition) {
        const CItem* pItem = GetEquipment(nPosition);
        if (pItem == nullptr || !IsTopGradeItem(pItem))
            return false;
    }
    return true;
}

void CHero::OpenBoothOf(OBJID idRole) {
    m_pFeatures->objBooth.Open(idRole, 0, 1);
}

void CHero::ProcessTrainingGround() {
    m_pFeatures->objTrainingGround.Process();
}
