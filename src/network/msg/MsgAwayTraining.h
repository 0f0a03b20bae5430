#pragma once
// The away-training record (type 2060, 12 bytes from the client): the
// player's answers about training while away. Sent only, so far.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

constexpr int AWAYTRAINING_ACCEPT = 3;
constexpr int AWAYTRAINING_DECLINE = 6;

#pragma pack(push, 1)
struct SMsgAwayTraining {
    SNetMsgHeader head;
    std::uint8_t ucAction;
    std::uint8_t ucReserved[3];
    std::uint32_t dwValue;
};
#pragma pack(pop)
static_assert(sizeof(SMsgAwayTraining) == 12);
static_assert(offsetof(SMsgAwayTraining, ucAction) == 4);
static_assert(offsetof(SMsgAwayTraining, dwValue) == 8);

class CMsgAwayTraining : public CNetMsg {
public:
    using CNetMsg::Create;
    bool Create(int nAction);
};
