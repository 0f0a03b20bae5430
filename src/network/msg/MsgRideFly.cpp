#include "network/msg/MsgRideFly.h"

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

int CMsgRideFly::GetKind() const {
    return GetReader().Get<std::uint8_t>(offsetof(SMsgRideFly, ucKind));
}

std::uint32_t CMsgRideFly::GetRoleId() const {
    return GetReader().Get<std::uint32_t>(offsetof(SMsgRideFly, idRole));
}

std::uint32_t CMsgRideFly::GetFlyTime() const {
    return GetReader().Get<std::uint32_t>(offsetof(SMsgRideFly, dwFlyTime));
}
