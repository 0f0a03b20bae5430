// Role links (type 2100): a carrier takes a role on its back or puts it down.
#include "handling/MessageHandlers.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "world/GamePlayerSet.h"

void HandleRoleLink(const CMsgRoleLink& msg) {
    const SMsgRoleLink rec = msg.Fields();
    CPlayer* pCarrier = g_objPlayerSet.GetPlayer(rec.idCarrier, 0);
    CPlayer* pCarried = g_objPlayerSet.GetPlayer(rec.idRole, 1);
    if (!pCarrier || !pCarried)
        return;
    if (rec.usKind == ROLELINK_LINK) {
        // Carrying plays the carrier's carrying pose.
        pCarrier->CarryRole(pCarried);
    } else if (rec.usKind == ROLELINK_UNLINK) {
        if (pCarrier->GetCarriedRole() == pCarried)
            pCarrier->DropCarriedRole();
    }
}
