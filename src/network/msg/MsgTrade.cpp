/*
 * Builds a trade record from an action and one 32-bit value.
 */
#include "network/msg/MsgTrade.h"

bool CMsgTrade::Create(std::uint32_t dwValue, int nAction) {
    auto rec = NewRecord<SMsgTrade>(_MSG_TRADE);
    rec.dwValue = dwValue;
    rec.usAction = static_cast<std::uint16_t>(nAction);
    return PutRecord(rec);
}
