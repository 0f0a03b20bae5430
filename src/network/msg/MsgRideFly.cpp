#include "network/msg/MsgRideFly.h"

bool CMsgRideFly::Create(int nKind) {
    auto rec = NewRecord<SMsgRideFly>(_MSG_RIDEFLY);
    rec.ucKind = static_cast<std::uint8_t>(nKind);
    return PutRecord(rec);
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
