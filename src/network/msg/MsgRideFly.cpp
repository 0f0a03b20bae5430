#include "network/msg/MsgRideFly.h"

#include "foundation/uicmd/UiCommand.h"
#include "role/Hero.h"
#include "role/RideSwordFly.h"
#include "world/GamePlayerSet.h"

#include <cstring>

bool CMsgRideFly::Create(int nKind) {
    Init();
    SMsgRideFly rec{};
    rec.head.unMsgSize = sizeof rec;
    rec.head.unMsgType = _MSG_RIDEFLY;
    rec.ucKind = static_cast<std::uint8_t>(nKind);
    std::memcpy(m_bufMsg, &rec, sizeof rec);
    return true;
}

void CMsgRideFly::Process(void*) {
    SMsgRideFly rec{};
    if (!GetReader().ReadLayout(rec))
        return;
    if (rec.idRole != 0 && rec.idRole == g_objHero.GetID()) {
        CRideSwordFly* pFly = g_objHero.GetRideSwordFly();
        if (pFly == nullptr)
            return;
        pFly->OnReply(rec.ucKind, rec.dwFlyTime);
        PostCmdToMainWnd(UICMD_FLY_STATE, 0);
        PostCmdToMainWnd(UICMD_SEEK_RETRY, 0);
        return;
    }
    CPlayer* pRole = g_objPlayerSet.GetPlayer(rec.idRole, 0);
    if (pRole == nullptr)
        return;
    if (rec.ucKind == RIDEFLY_TAKEOFF)
        pRole->SetPoseHold(1);
    else if (rec.ucKind == RIDEFLY_LANDING)
        pRole->SetPoseHold(0);
}

NETMSG_REGISTER(CMsgRideFly, _MSG_RIDEFLY, sizeof(SMsgRideFly))
