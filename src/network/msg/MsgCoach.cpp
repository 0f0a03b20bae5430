/*
 * Builds a coach record from three values, the action cut to one byte.
 */
#include "network/msg/MsgCoach.h"

bool CMsgCoach::Create(int nAction, std::uint32_t id, std::uint32_t dwValue) {
    auto rec = NewRecord<SMsgCoach>(_MSG_COACH);
    rec.ucAction = static_cast<std::uint8_t>(nAction);
    rec.id = id;
    rec.dwValue = dwValue;
    return PutRecord(rec);
}
