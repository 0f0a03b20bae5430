// Steps of roles in view (type 1005) and the movement of roles that follow
// the hero (type 2072).
#include "feature/ChatMsgList.h"
#include "feature/Grazing.h"
#include "handling/HandlerShared.h"
#include "handling/MessageHandlers.h"
#include "network/msg/MsgTeam.h"
#include "role/Command.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "time/TimeSource.h"
#include "world/GamePlayerSet.h"

#include <cstdio>

namespace {

constexpr const char* kWalkRecord = "walk (1005)";

// The leader asks where a member out of view stands.
constexpr int TEAMACT_QUERY_MEMBER = 19;

} // namespace

void HandleWalk(const CMsgWalk& msg) {
    const OBJID id = msg.GetRoleId();
    const int nDir = msg.GetDir();
    // The hero's own step is given no command here; only the synchronised cell moves, and a
    // refused step leaves it where it was.
    if (id == g_objHero.GetID()) {
        POINT cell{0, 0};
        if (handlershared::StepCell(kWalkRecord, g_objHero.GetSyncX(), g_objHero.GetSyncY(), nDir,
                                    cell))
            g_objHero.SetSyncPos(cell.x, cell.y);
        return;
    }
    if (CPlayer* pRole = g_objPlayerSet.GetPlayer(id, 0)) {
        // A step off the cells a map can have is refused whole.
        POINT cell{0, 0};
        // The step counts from the synchronised cell, which the step before has already moved, and
        // not from the cell GetCellPos gives. Steps that arrive close together therefore add up.
        if (!handlershared::StepCell(kWalkRecord, pRole->GetSyncX(), pRole->GetSyncY(), nDir, cell))
            return;
        CCommand cmd;
        cmd.iType = msg.IsRun() ? _COMMAND_RUNSTEP : _COMMAND_STEP;
        cmd.nDir = nDir;
        pRole->SetCommand(&cmd);
        pRole->SetSyncPos(cell.x, cell.y);
        // The role that just stepped can itself be out of the hero's range now, so pRole must not
        // be used after this call.
        g_objPlayerSet.DelOutOfRangePlayers(g_objHero.GetSyncX(), g_objHero.GetSyncY());
        return;
    }
    // From here on the id is not in view. The leader's question and the game master's line do not
    // exclude each other: a hero who is both gets both.
    if (g_objHero.IsTeamLeader() && g_objHero.IsTeamMember(id)) {
        CMsgTeam ask;
        if (ask.Create(id, TEAMACT_QUERY_MEMBER))
            ask.Send();
    }
    if (g_objHero.IsGameMaster()) {
        char szLine[64];
        std::snprintf(szLine, sizeof szLine, "QueryPlayer: %u", id);
        g_objChatMsgList.AddMsg(szLine, CHAT_CHANNEL_SYSTEM);
    }
}

// This function only hands the role a command; unlike HandleWalk it does not set the synchronised
// cell itself.
void HandleFollowMove(const CMsgFollowMove& msg) {
    // The hero's own grazing Phantlings walk by the hero's steps.
    if (const CGrazing* pGrazing = g_objHero.GetGrazing();
        pGrazing && pGrazing->HasRole(msg.GetRoleId()))
        return;
    CPlayer* pRole = g_objPlayerSet.GetPlayer(msg.GetRoleId(), 0);
    if (!pRole)
        return;
    CCommand cmd;
    if (msg.GetKind() == FOLLOWMOVE_JUMP) {
        if (!handlershared::CellInRange("follower move (2072)", msg.GetX(), msg.GetY()))
            return;
        POINT cell{0, 0};
        pRole->GetCellPos(&cell);
        // A jump to the cell the role stands on is dropped, so it does not hop in place.
        if (cell.x == msg.GetX() && cell.y == msg.GetY())
            return;
        cmd.iType = _COMMAND_JUMP;
        cmd.posCell = POINT{msg.GetX(), msg.GetY()};
        cmd.nParam = -1;
        cmd.nParam2 = static_cast<int>(timeGetTime());
    } else if (msg.GetKind() == FOLLOWMOVE_RUNSTEP) {
        // A run step brings a direction and no target, so there is no cell to check as there is
        // for a jump.
        cmd.iType = _COMMAND_RUNSTEP;
        cmd.nDir = msg.GetDir();
    } else {
        return;
    }
    pRole->SetCommand(&cmd);
}
