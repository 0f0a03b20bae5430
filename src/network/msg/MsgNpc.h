#pragma once
// The NPC event record (type 2031): the hero clicked an NPC (event 0). Sent
// by the hero; what the server sends back is handled elsewhere.
#include "network/NetMsg.h"

#include <cstddef>
#include <cstdint>

constexpr std::uint16_t _MSG_NPC = 2031;

#pragma pack(push, 1)
struct SMsgNpc {
    SNetMsgHeader head;
    std::uint32_t idRole;
    std::uint32_t dwValue;
    std::uint16_t usEvent;
    std::uint16_t usValue2;
};
#pragma pack(pop)
static_assert(sizeof(SMsgNpc) == 16);
static_assert(offsetof(SMsgNpc, idRole) == 4);
static_assert(offsetof(SMsgNpc, dwValue) == 8);
static_assert(offsetof(SMsgNpc, usEvent) == 12);
static_assert(offsetof(SMsgNpc, usValue2) == 14);

class CMsgNpc : public CNetMsg {
public:
    using CNetMsg::Create;
    // Builds the request; false (nothing built) for role id 0.
    bool Create(int nEvent, std::uint32_t idRole, std::uint32_t dwValue, int nValue2);
};
