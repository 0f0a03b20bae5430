#pragma once
// The coach record (type 2064, 24 bytes, both ways): requests and answers
// about the coach, a high-level player who imparts experience, and the paired
// pose of two roles. What a received one does is in
// handling/HandleRelation.cpp.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct SMsgCoach {
    SNetMsgHeader head;
    std::uint8_t ucAction;
    std::uint8_t ucReserved[3];
    std::uint32_t id;
    std::uint32_t dwValue;
    std::uint32_t dwValue2;
    std::uint16_t usValue3;
    std::uint16_t usReserved;
};
#pragma pack(pop)
static_assert(sizeof(SMsgCoach) == 24);
static_assert(offsetof(SMsgCoach, ucAction) == 4);
static_assert(offsetof(SMsgCoach, id) == 8);
static_assert(offsetof(SMsgCoach, dwValue) == 12);
static_assert(offsetof(SMsgCoach, usValue3) == 20);

class CMsgCoach : public CNetMsg {
public:
    using CNetMsg::Create;
    bool Create(int nAction, std::uint32_t id, std::uint32_t dwValue);

    int GetAction() const { return GetReader().Get<std::uint8_t>(4); }
    std::uint32_t GetId() const { return GetReader().Get<std::uint32_t>(8); }
    std::uint32_t GetValue() const { return GetReader().Get<std::uint32_t>(12); }
    // The word at 16, as a number or (actions 6 and 10) as a float.
    std::uint32_t GetValue2() const { return GetReader().Get<std::uint32_t>(16); }
    float GetFloat() const { return GetReader().Get<float>(16); }
    int GetValue3() const { return GetReader().Get<std::uint16_t>(20); }
};
