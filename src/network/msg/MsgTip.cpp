/*
 * Builds a tip record, keeping the value's low byte.
 */
#include "network/msg/MsgTip.h"

bool CMsgTip::Create(int nValue) {
    auto rec = NewRecord<SMsgTip>(_MSG_TIP);
    rec.ucValue = static_cast<std::uint8_t>(nValue);
    return PutRecord(rec);
}
