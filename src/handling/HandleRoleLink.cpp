// Role links (type 2100): a carrier seats a role or lets it down.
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
        // The role takes a free seat of the carrier, which holds its
        // carrying pose.
        pCarrier->AddLinkedRole(pCarried);
        pCarrier->HoldLinkAction();
    } else if (rec.usKind == ROLELINK_UNLINK) {
        // The carrier lets the role down through its remove command, which
        // also hands a hero that walked while seated its pending move.
        pCarrier->UnlinkRole(pCarried, false);
    }
}
