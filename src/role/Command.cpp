// Giving commands to a role and running one step of the current command.
#include "role/Command.h"

#include "role/Role.h"
#include "time/TimeSource.h"

// Copies the whole record over the current one, whatever progress that had made, so the argument
// may be a local, as in PlayAction. A freshly built CCommand has status 0 and therefore starts
// from its beginning. Null leaves the running command alone.
BOOL CRole::SetCommand(const CCommand* pCmd) {
    if (!pCmd)
        return 0;
    m_Info.cmdProc = *pCmd;
    return 1;
}

// A finished command keeps its old iType in the record, so the status has to be looked at first.
// ProcessCommand treats it the same way and lets the role stand.
int CRole::GetCommandType() const {
    const CCommand& cmd = m_Info.cmdProc;
    return cmd.iStatus == COMMAND_STATUS_DONE ? _COMMAND_STAND : cmd.iType;
}

// Only type, status and cell are reset; target, direction, action and parameters keep their last
// values, unlike with SetCommand, which overwrites them all.
void CRole::ResetCommand() {
    CCommand& cmd = m_Info.cmdProc;
    cmd.iType = _COMMAND_STAND;
    cmd.iStatus = COMMAND_STATUS_GIVEN;
    cmd.posCell = POINT{0, 0};
}

// The range 6 to 12 includes 12, which runs as a stand. A finished command counts too: a jump (19)
// that is done reads as 7 and gives true.
bool CRole::IsInPlaceCommand() const {
    const int type = GetCommandType();
    return type >= _COMMAND_REPEAT && type <= 12;
}

BOOL CRole::PlayAction(int nAction, int nDir, int nParam, int nParam2) {
    CCommand cmd;
    cmd.iType = _COMMAND_ACTION;
    cmd.nAction = nAction;
    // The facing is settled when the command is given; a later turn of the role does not change
    // it.
    cmd.nDir = nDir == -1 ? m_Info.nDir : nDir;
    cmd.nParam = nParam;
    // One argument fills two fields, so a handler can read it as a number or as a role id.
    cmd.idTarget = static_cast<OBJID>(nParam);
    cmd.nParam2 = nParam2;
    return SetCommand(&cmd);
}

BOOL CRole::SetCellCommand(int nType, POINT cell) {
    CCommand cmd;
    cmd.iType = nType;
    cmd.posCell = cell;
    return SetCommand(&cmd);
}

// Stop comes before the new command, so that it acts on the old one and not on the link action
// being started.
BOOL CRole::BeginLinkAction() {
    Stop();
    return SetCellCommand(_COMMAND_LINK_BEGIN);
}

BOOL CRole::HoldLinkAction() {
    return SetCellCommand(_COMMAND_LINK_HOLD);
}

BOOL CRole::EndLinkAction() {
    return SetCellCommand(_COMMAND_LINK_END);
}

// Keeps the id and not the pointer, so the command holds no reference to a role that may be gone
// when it runs.
BOOL CRole::JoinRole(CRole* pRole) {
    if (!pRole)
        return 0;
    CCommand cmd;
    cmd.iType = _COMMAND_LINK_JOIN;
    cmd.idTarget = pRole->GetID();
    return SetCommand(&cmd);
}

BOOL CRole::ProcessCommand() {
    // An emote hid the right-hand weapon while it played.
    if (m_nHiddenRWeapon) {
        // Done before the status is looked at, so the weapon comes back even when the emote has
        // finished or another command took its place. The zero afterwards makes each hiding undone
        // once.
        SetRWeapon(m_nHiddenRWeapon);
        m_nHiddenRWeapon = 0;
    }

    CCommand& cmd = m_Info.cmdProc;
    if (cmd.iStatus == COMMAND_STATUS_DONE)
        return ProcessStand();
    // Renewed at every step of an unfinished command, not only when it is given. Standing and
    // finished commands leave the time as it was.
    if (cmd.iType != _COMMAND_STAND)
        m_Info.dwLastCommand = timeGetTime();

    switch (cmd.iType) {
    case _COMMAND_PICKUP:
        return ProcessPickup();
    case _COMMAND_FOLLOW:
        return ProcessFollow();
    case _COMMAND_FLANK_A:
    case _COMMAND_FLANK_B:
        return ProcessFlank();
    case _COMMAND_APPROACH:
        return ProcessApproach();
    case _COMMAND_REPEAT:
        return ProcessRepeat();
    case _COMMAND_STAND:
        return ProcessStand();
    case _COMMAND_EMOTE:
        return ProcessEmote();
    case _COMMAND_ACTION:
    case _COMMAND_ACTION2:
        return ProcessAction();
    case _COMMAND_MINE:
        return ProcessMine();
    case _COMMAND_SLIDE:
        return ProcessSlide();
    case _COMMAND_CHASE:
    case COMMAND_CHASE_B:
        return ProcessChase();
    case _COMMAND_TAKEOFF:
        return ProcessTakeOff();
    case _COMMAND_LAND:
        return ProcessLand();
    case _COMMAND_WALK:
        return ProcessWalk();
    case _COMMAND_AUTOWALK:
        return ProcessAutoWalk();
    case _COMMAND_JUMP:
        return ProcessJump();
    case _COMMAND_STEP:
        return ProcessStep();
    case _COMMAND_RUNSTEP:
        return ProcessRunStep();
    case _COMMAND_FLY:
        return ProcessFly();
    case _COMMAND_SPECIAL:
    case COMMAND_SPECIAL_B:
        return ProcessSpecial();
    case _COMMAND_JUMPTO:
        return ProcessJumpTo();
    case _COMMAND_BUMP:
        return ProcessBump();
    case _COMMAND_CAST:
        return ProcessCast();
    case _COMMAND_POSE_BEGIN:
        return ProcessPoseBegin();
    case _COMMAND_POSE_END:
        return ProcessPoseEnd();
    case _COMMAND_LINK_BEGIN:
        return ProcessLinkBegin();
    case _COMMAND_LINK_HOLD:
        return ProcessLinkHold();
    case _COMMAND_LINK_END:
        return ProcessLinkEnd();
    case _COMMAND_LINK_REMOVE:
        return ProcessLinkRemove();
    case _COMMAND_LINK_JOIN:
        return ProcessLinkJoin();
    default: // 12, 25, 29 and anything outside 1 to 37
        return ProcessStand();
    }
}
