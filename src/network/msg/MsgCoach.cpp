#include "network/msg/MsgCoach.h"

#include <cstring>

bool CMsgCoach::Create(int nAction, std::uint32_t id, std::uint32_t dwValue) {
    Init();
    SMsgCoach rec{};
    rec.head.unMsgSize = sizeof rec;
    rec.head.unMsgType = _MSG_COACH;
    rec.ucAction = static_cast<std::uint8_t>(nAction);
    rec.id = id;
    rec.dwValue = dwValue;
    std::memcpy(m_bufMsg, &rec, sizeof rec);
    return true;
}
