/*
 * Builds a teacher request from an action, a role id and a value.
 */
#include "network/msg/MsgTeacher.h"

bool CMsgTeacher::Create(int nAction, std::uint32_t idRole, std::uint32_t dwValue) {
    auto rec = NewRecord<SMsgTeacher>(_MSG_TEACHER);
    rec.usAction = static_cast<std::uint16_t>(nAction);
    rec.idRole = idRole;
    rec.dwValue = dwValue;
    return PutRecord(rec);
}
