#include "network/msg/MsgAwayTraining.h"

#include <cstring>

bool CMsgAwayTraining::Create(int nAction) {
    Init();
    SMsgAwayTraining rec{};
    rec.head.unMsgSize = sizeof rec;
    rec.head.unMsgType = _MSG_AWAYTRAINING;
    rec.ucAction = static_cast<std::uint8_t>(nAction);
    std::memcpy(m_bufMsg, &rec, sizeof rec);
    return true;
}
