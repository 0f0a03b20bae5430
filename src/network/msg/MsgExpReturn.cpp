/*
 * Builds the experience-return request, narrowing the action to 8 bits and nValue to 16, so 65537
 * goes out as 1.
 */
#include "network/msg/MsgExpReturn.h"

bool CMsgExpReturn::Create(int nAction, int nValue, std::uint32_t id, std::uint32_t dwValue) {
    auto rec = NewRecord<SMsgExpReturn>(_MSG_EXPRETURN);
    rec.ucAction = static_cast<std::uint8_t>(nAction);
    rec.usValue = static_cast<std::uint16_t>(nValue);
    rec.id = id;
    rec.dwValue = dwValue;
    return PutRecord(rec);
}
