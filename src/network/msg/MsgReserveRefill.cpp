/*
 * Builds a refill request from its three arguments, keeping the action's low 16 bits.
 */
#include "network/msg/MsgReserveRefill.h"

bool CMsgReserveRefill::Create(int nAction, std::uint32_t id, std::uint32_t dwAmount) {
    auto rec = NewRecord<SMsgReserveRefill>(_MSG_RESERVEREFILL);
    rec.usAction = static_cast<std::uint16_t>(nAction);
    rec.id = id;
    rec.dwAmount = dwAmount;
    return PutRecord(rec);
}
