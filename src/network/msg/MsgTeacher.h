#pragma once
// The teacher record (type 1131, both ways): an action with a role id, a
// value and, in the server's answers, lines of text (the student lines).
// What a received one does is in handling/HandleRelation.cpp.
#include "network/NetMsg.h"
#include "network/msg/MsgStringList.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

constexpr std::size_t TEACHER_LIST_OFFSET = 16;

#pragma pack(push, 1)
struct SMsgTeacher {
    SNetMsgHeader head;
    std::uint16_t usAction;
    std::uint16_t usReserved;
    std::uint32_t idRole;
    std::uint32_t dwValue; // a request's answer: 1 accept, 0 refuse
    std::uint32_t dwList;  // the requests' empty list
};
#pragma pack(pop)
static_assert(sizeof(SMsgTeacher) == 20);
static_assert(offsetof(SMsgTeacher, usAction) == 4);
static_assert(offsetof(SMsgTeacher, idRole) == 8);
static_assert(offsetof(SMsgTeacher, dwValue) == 12);
static_assert(offsetof(SMsgTeacher, dwList) == TEACHER_LIST_OFFSET);

class CMsgTeacher : public CNetListMsgAt<TEACHER_LIST_OFFSET> {
public:
    using CNetMsg::Create;
    bool Create(int nAction, std::uint32_t idRole, std::uint32_t dwValue = 0);

    int GetAction() const { return GetReader().Get<std::uint16_t>(4); }
    std::uint32_t GetId() const { return GetReader().Get<std::uint32_t>(8); }
    std::uint32_t GetValue() const { return GetReader().Get<std::uint32_t>(12); }
};
