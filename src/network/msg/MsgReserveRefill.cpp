#include "network/msg/MsgReserveRefill.h"

#include <cstring>

bool CMsgReserveRefill::Create(int nAction, std::uint32_t id, std::uint32_t dwAmount) {
    Init();
    SMsgReserveRefill rec{};
    rec.head.unMsgSize = sizeof rec;
    rec.head.unMsgType = _MSG_RESERVEREFILL;
    rec.usAction = static_cast<std::uint16_t>(nAction);
    rec.id = id;
    rec.dwAmount = dwAmount;
    std::memcpy(m_bufMsg, &rec, sizeof rec);
    return true;
}
