#pragma once
// The experience ball record (type 2055, 20 bytes): a request about the
// experience ball of the hero or one of its Phantlings. Sent only, so far.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

constexpr int EXPBALL_USE = 9;

#pragma pack(push, 1)
struct SMsgExpBall {
    SNetMsgHeader head;
    std::uint32_t id; // the hero or a Phantling
    std::uint16_t usAction;
    std::uint16_t usReserved;
    std::uint32_t dwValue;
    std::uint32_t dwValue2;
};
#pragma pack(pop)
static_assert(sizeof(SMsgExpBall) == 20);
static_assert(offsetof(SMsgExpBall, id) == 4);
static_assert(offsetof(SMsgExpBall, usAction) == 8);
static_assert(offsetof(SMsgExpBall, dwValue) == 12);
static_assert(offsetof(SMsgExpBall, dwValue2) == 16);

class CMsgExpBall : public CNetMsg {
public:
    using CNetMsg::Create;
    bool Create(std::uint32_t id, int nAction, std::uint32_t dwValue);

    // The received record's fixed part.
    SMsgExpBall Info() const;
};
