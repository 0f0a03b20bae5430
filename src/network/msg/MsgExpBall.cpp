/*
 * Builds the experience ball request and copies a received record's fixed part into the same
 * struct. Create does not set dwValue2.
 */
#include "network/msg/MsgExpBall.h"
#include "network/msg/MsgRecordRead.h"

bool CMsgExpBall::Create(std::uint32_t id, int nAction, std::uint32_t dwValue) {
    auto rec = NewRecord<SMsgExpBall>(_MSG_EXPBALL);
    rec.id = id;
    rec.usAction = static_cast<std::uint16_t>(nAction);
    rec.dwValue = dwValue;
    return PutRecord(rec);
}

SMsgExpBall CMsgExpBall::Info() const {
    return ReadNetLayoutPrefix<SMsgExpBall>(GetReader());
}
