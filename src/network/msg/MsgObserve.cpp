#include "network/msg/MsgObserve.h"

#include "foundation/BaseFunc.h"

#include <cstring>

bool CMsgObserve::Create(int nAction, std::uint32_t idRole, std::uint32_t dwValue) {
    IF_NOT(nAction >= 0 && nAction <= 0xFF) return false;
    Init();
    SMsgObserve rec{};
    rec.head.unMsgSize = sizeof(SMsgObserve);
    rec.head.unMsgType = _MSG_OBSERVE;
    rec.idRole = idRole;
    rec.ucAction = static_cast<std::uint8_t>(nAction);
    rec.dwValue = dwValue;
    std::memcpy(m_bufMsg, &rec, sizeof rec);
    return true;
}
