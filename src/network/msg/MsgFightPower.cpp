/*
 * Builds a combat power request, leaving ucExtInfo, which the answers use, unset.
 */
#include "network/msg/MsgFightPower.h"

bool CMsgFightPower::Create(int nAction, std::uint32_t idItem, std::uint32_t dwValue) {
    auto rec = NewRecord<SMsgFightPower>(_MSG_FIGHTPOWER);
    rec.ucAction = static_cast<std::uint8_t>(nAction);
    rec.idItem = idItem;
    rec.dwValue = dwValue;
    return PutRecord(rec);
}
