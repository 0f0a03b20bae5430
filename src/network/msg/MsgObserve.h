#pragma once
// The observe record (type 1164): asks the server about another role's
// equipment or Phantlings. Only the request is built here.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

// The request that asks for a player's equipment.
constexpr int OBSERVE_EQUIPMENT = 2;

#pragma pack(push, 1)
struct SMsgObserve {
    SNetMsgHeader head;
    std::uint32_t idRole; // whose things are observed
    std::uint8_t ucAction;
    std::uint8_t ucReserved[3];
    std::uint32_t dwValue;
    std::uint16_t usAmount; // list entries of an answer
    std::uint8_t ucList[46];
};
#pragma pack(pop)
static_assert(sizeof(SMsgObserve) == 64);
static_assert(offsetof(SMsgObserve, idRole) == 4);
static_assert(offsetof(SMsgObserve, ucAction) == 8);
static_assert(offsetof(SMsgObserve, dwValue) == 12);
static_assert(offsetof(SMsgObserve, usAmount) == 16);

class CMsgObserve : public CNetMsg {
public:
    using CNetMsg::Create;
    // Builds the 64-byte request; false for an action outside a byte.
    bool Create(int nAction, std::uint32_t idRole, std::uint32_t dwValue);
};
