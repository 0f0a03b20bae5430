#include "network/msg/MsgNpc.h"

#include <cstring>

bool CMsgNpc::Create(int nEvent, std::uint32_t idRole, std::uint32_t dwValue, int nValue2) {
    Init();
    if (idRole == 0)
        return false;
    SMsgNpc rec{};
    rec.head.unMsgSize = sizeof rec;
    rec.head.unMsgType = _MSG_NPC;
    rec.idRole = idRole;
    rec.dwValue = dwValue;
    rec.usEvent = static_cast<std::uint16_t>(nEvent);
    rec.usValue2 = static_cast<std::uint16_t>(nValue2);
    std::memcpy(m_bufMsg, &rec, sizeof rec);
    return true;
}
