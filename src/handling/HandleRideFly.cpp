/*
 * Applies ride-flight replies: the hero's go to its flight object, which takes the kind and flight
 * time, while for another role only takeoff and landing matter, switching its pose hold on and
 * off.
 */
#include "foundation/GlobalFunc.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "handling/MessageHandlers.h"
#include "role/Hero.h"
#include "role/RideSwordFly.h"
#include "world/GamePlayerSet.h"

void HandleRideFly(const CMsgRideFly& msg) {
    const std::uint32_t idRole = msg.GetRoleId();
    const int nKind = msg.GetKind();
    // Id 0 is excluded so that a hero without an id yet cannot match an empty record.
    if (idRole != 0 && idRole == g_objHero.GetID()) {
        CRideSwordFly* pFly = g_objHero.GetRideSwordFly();
        if (pFly == nullptr)
            return;
        pFly->OnReply(nKind, msg.GetFlyTime());
        PostCmdToMainWnd(UICMD_SKILL_BAR_STATE, 0);
        PostCmdToMainWnd(UICMD_SEEK_RETRY, 0);
        return;
    }
    CPlayer* pRole = g_objPlayerSet.GetPlayer(idRole, 0);
    if (pRole == nullptr)
        return;
    if (nKind == RIDEFLY_TAKEOFF)
        pRole->SetPoseHold(1);
    else if (nKind == RIDEFLY_LANDING)
        pRole->SetPoseHold(0);
}
