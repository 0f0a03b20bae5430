#include "network/msg/MsgBattleInvite.h"

bool CMsgBattleInvite::Create(int nKind, std::uint32_t dwValue, std::uint32_t idSender,
                              std::uint32_t idOther) {
    auto rec = NewRecord<SMsgBattleInvite>(_MSG_BATTLEINVITE);
    rec.ucKind = static_cast<std::uint8_t>(nKind);
    rec.dwValue = dwValue;
    rec.idSender = idSender;
    rec.idOther = idOther;
    return PutRecord(rec);
}

int CMsgBattleInvite::GetKind() const {
    return GetReader().Get<std::uint8_t>(offsetof(SMsgBattleInvite, ucKind));
}

std::uint32_t CMsgBattleInvite::GetValue() const {
    return GetReader().Get<std::uint32_t>(offsetof(SMsgBattleInvite, dwValue));
}

std::uint32_t CMsgBattleInvite::GetSender() const {
    return GetReader().Get<std::uint32_t>(offsetof(SMsgBattleInvite, idSender));
}

std::uint32_t CMsgBattleInvite::GetOther() const {
    return GetReader().Get<std::uint32_t>(offsetof(SMsgBattleInvite, idOther));
}
