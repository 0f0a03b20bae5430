/*
 * Packs a challenge or its answer into one fixed record, with the kind cut to its low byte.
 */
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
