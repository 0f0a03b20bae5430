#pragma once
// The coach record (type 2064, 24 bytes from the client): requests about the
// coach, a high-level player who imparts experience. Sent only, so far.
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
};
