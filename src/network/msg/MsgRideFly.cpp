/*
 * Builds a flight request that carries just the kind byte.
 */
#include "network/msg/MsgRideFly.h"

bool CMsgRideFly::Create(int nKind) {
    auto rec = NewRecord<SMsgRideFly>(_MSG_RIDEFLY);
    rec.ucKind = static_cast<std::uint8_t>(nKind);
    return PutRecord(rec);
}
