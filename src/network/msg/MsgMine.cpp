#include "network/msg/MsgMine.h"

#include "foundation/BaseFunc.h"
#include "role/Player.h"
#include "role/PlayerWorld.h"

#include <cstring>

bool CMsgMine::Create(std::uint8_t ucAction, std::uint32_t idGatherer, std::uint32_t idTarget,
                      std::uint32_t dwValue) {
    Init();
    if (idGatherer == 0 || idTarget == 0)
        return false;
    SMsgMine rec{};
    rec.head.unMsgSize = sizeof rec;
    rec.head.unMsgType = _MSG_MINE;
    rec.ucAction = ucAction;
    rec.idGatherer = idGatherer;
    rec.idTarget = idTarget;
    rec.dwValue = dwValue;
    std::memcpy(m_bufMsg, &rec, sizeof rec);
    return true;
}

void CMsgMine::Process(void* /*pInfo*/) {
    SMsgMine rec{};
    if (!GetReader().Read(0, rec)) {
        LogMsg("mine record too short (%u bytes), dropped", static_cast<unsigned>(GetSize()));
        return;
    }
    CPlayer* gatherer = PlayerWorld().FindPlayer(rec.idGatherer, true);
    if (gatherer == nullptr)
        return;
    switch (rec.ucAction) {
    case MINEACT_GATHER:
        gatherer->ShowAttendant(rec.idTarget, static_cast<int>(rec.dwValue));
        break;
    case MINEACT_STOP:
        gatherer->StopAttendant();
        break;
    default:
        break;
    }
}

NETMSG_REGISTER(CMsgMine, _MSG_MINE, sizeof(SMsgMine))
