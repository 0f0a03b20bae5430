#pragma once
// The NPC info record (type 2030). The client sends its own short form to
// place the role its placement preview shows: the cell and the look.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

constexpr std::uint16_t NPCINFO_CLIENT_SIZE = 72;

#pragma pack(push, 1)
struct SMsgNpcInfoPlace {
    SNetMsgHeader head;
    std::uint32_t id;
    std::uint16_t usCellX;
    std::uint16_t usCellY;
    std::uint32_t dwLook;
    std::uint8_t ucRest[56];
};
#pragma pack(pop)
static_assert(sizeof(SMsgNpcInfoPlace) == NPCINFO_CLIENT_SIZE);
static_assert(offsetof(SMsgNpcInfoPlace, usCellX) == 8);
static_assert(offsetof(SMsgNpcInfoPlace, usCellY) == 10);
static_assert(offsetof(SMsgNpcInfoPlace, dwLook) == 12);

class CMsgNpcInfo : public CNetMsg {
public:
    using CNetMsg::Create;
    // The placement form: the cell and the look of the previewed role.
    bool Create(int x, int y, std::uint32_t dwLook);
};
