#include "network/msg/MsgTeacher.h"
#include "network/msg/MsgStringList.h"

bool CMsgTeacher::Create(int nAction, std::uint32_t idRole, std::uint32_t dwValue) {
    auto rec = NewRecord<SMsgTeacher>(_MSG_TEACHER);
    rec.usAction = static_cast<std::uint16_t>(nAction);
    rec.idRole = idRole;
    rec.dwValue = dwValue;
    return PutRecord(rec);
}

int CMsgTeacher::GetStringCount() const {
    return CountNetListStrings(GetReader(), TEACHER_LIST_OFFSET);
}

bool CMsgTeacher::GetString(int nIndex, char* out, std::size_t size) const {
    return ReadNetListString(GetReader(), TEACHER_LIST_OFFSET, nIndex, out, size);
}
