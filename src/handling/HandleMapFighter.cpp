// Fighters on the map (type 1173): they appear as roles in view, lie down and
// leave.
#include "foundation/BaseFunc.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "handling/HandlerShared.h"
#include "handling/MessageHandlers.h"
#include "role/Command.h"
#include "role/Player.h"
#include "world/GamePlayerSet.h"

using namespace handlershared;

namespace {

// Keeps the roles of map fighters in g_objPlayerSet in step with the records that come in. An
// appear record looks the role up by id and builds one only when none is there, so a repeated
// record moves the existing role and sets its pose anew. Look, life and marker are set at creation
// alone. A disappear record takes the role out of the same set.
constexpr int ROLE_KIND_MAP_FIGHTER = 204;
constexpr int VIEW_KIND_MAP_FIGHTER = 13;
constexpr int LOOK_MAP_OBJECT = 913;
constexpr int ACTION_LYING = 331;
constexpr DWORD STATUS_LYING = 32;
constexpr int MARKER_MAP_FIGHTER = 5;

CPlayer* MakeFighter(const CMsgMapFighter& msg) {
    // Asked before the allocation, so a full set costs nothing and leaves nothing to free.
    if (!g_objPlayerSet.HasRoomForRole())
        return nullptr;
    auto* pRole = new CPlayer;
    if (msg.GetKind() == MAPFIGHTER_KIND_LIVING) {
        pRole->SetRoleKind(ROLE_KIND_MAP_FIGHTER);
        pRole->CreateAt(static_cast<int>(msg.GetLook()), VIEW_KIND_MAP_FIGHTER, msg.GetRoleId(),
                        nullptr);
        pRole->SetLife(static_cast<int>(msg.GetLife()));
        PostCmdToMainWnd(UICMD_MINIMAP_FIGHTER, static_cast<int>(msg.GetLook()));
    } else {
        pRole->SetRoleKind(ROLE_KIND_MAP_OBJECT);
        pRole->CreateAt(LOOK_MAP_OBJECT, VIEW_KIND_MAP_FIGHTER, msg.GetRoleId(), nullptr);
    }
    pRole->SetMarkerValue(MARKER_MAP_FIGHTER);
    // The role must carry its id before it goes into the set. If the set refuses it, it still
    // belongs to this function and is deleted here.
    if (!g_objPlayerSet.AddPlayer(pRole)) {
        LogMsg(BRISEL_LOG_STAR "ASSERT(pPlayer) in %d line of %s" BRISEL_LOG_STAR, __LINE__,
               __FILE__);
        delete pRole;
        return nullptr;
    }
    return pRole;
}

void Appear(const CMsgMapFighter& msg) {
    CPlayer* pRole = g_objPlayerSet.GetPlayer(msg.GetRoleId(), 0);
    if (!pRole)
        pRole = MakeFighter(msg);
    if (!pRole)
        return;
    pRole->SetPos(msg.GetPosX(), msg.GetPosY());
    pRole->SetSyncPos(msg.GetPosX(), msg.GetPosY());
    if (msg.GetState() == MAPFIGHTER_STATE_DOWN) {
        CCommand cmd;
        cmd.iType = _COMMAND_REPEAT;
        cmd.nAction = ACTION_LYING;
        // The record's direction is not consulted; the role lies down facing the way it already
        // does.
        cmd.nDir = pRole->GetDir();
        pRole->SetCommand(&cmd);
        pRole->SetStatus(STATUS_LYING, 0);
    } else {
        // Reached for existing roles too, so one that was lying loses that status.
        pRole->SetStatus(0, 0);
    }
}

} // namespace

void HandleMapFighter(const CMsgMapFighter& msg) {
    switch (msg.GetAct()) {
    case MAPFIGHTER_ACT_APPEAR:
        Appear(msg);
        break;
    case MAPFIGHTER_ACT_DISAPPEAR: {
        const OBJID id = msg.GetRoleId();
        // An unknown id ends here, before the log line and the removal.
        if (!g_objPlayerSet.GetPlayer(id, 0))
            break;
        if (IsPlayerId(id) && id <= PLAYER_ID_LAST)
            LogMsg("MAPFIGHTER_ACT_DISAPPEAR Delete Player Error,ID:%d", static_cast<int>(id));
        g_objPlayerSet.DelPlayer(id, 1);
        break;
    }
    default:
        break;
    }
}
