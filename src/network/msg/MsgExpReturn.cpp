#include "network/msg/MsgExpReturn.h"

#include <cstring>

bool CMsgExpReturn::Create(int nAction, int nValue, std::uint32_t id, std::uint32_t dwValue) {
    Init();
    SMsgExpReturn rec{};
    rec.head.unMsgSize = sizeof rec;
    rec.head.unMsgType = _MSG_EXPRETURN;
    rec.ucAction = static_cast<std::uint8_t>(nAction);
    rec.usValue = static_cast<std::uint16_t>(nValue);
    rec.id = id;
    rec.dwValue = dwValue;
    std::memcpy(m_bufMsg, &rec, sizeof rec);
    return true;
}
