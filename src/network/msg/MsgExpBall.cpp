#include "network/msg/MsgExpBall.h"

#include <cstring>

bool CMsgExpBall::Create(std::uint32_t id, int nAction, std::uint32_t dwValue) {
    Init();
    SMsgExpBall rec{};
    rec.head.unMsgSize = sizeof rec;
    rec.head.unMsgType = _MSG_EXPBALL;
    rec.id = id;
    rec.usAction = static_cast<std::uint16_t>(nAction);
    rec.dwValue = dwValue;
    std::memcpy(m_bufMsg, &rec, sizeof rec);
    return true;
}

SMsgExpBall CMsgExpBall::Info() const {
    SMsgExpBall rec{};
    GetReader().ReadBytes(0, &rec, sizeof rec < GetSize() ? sizeof rec : GetSize());
    return rec;
}
