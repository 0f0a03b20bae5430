#pragma once
// The NPC info record (type 2030): an NPC, monster, summoned role or reduced
// player in view, received with its string list at 68 (handling/
// HandleNpcInfo.cpp). The client sends its own short form to place the role
// its placement preview shows: the cell and the look.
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

constexpr std::size_t NPCINFO_LIST_OFFSET = 68;

namespace NpcInfo {
constexpr std::size_t ID = 4;          // uint32
constexpr std::size_t CELL_X = 8;      // uint16
constexpr std::size_t CELL_Y = 10;     // uint16
constexpr std::size_t LOOK = 12;       // uint32, look or type by kind
constexpr std::size_t KIND = 16;       // uint16
constexpr std::size_t OWNER = 20;      // uint32 (kind 201)
constexpr std::size_t DIR = 24;        // uint8
constexpr std::size_t RIDE_TYPE = 28;  // uint32 (kind 202)
constexpr std::size_t STATUS0 = 32;    // uint32
constexpr std::size_t STATUS1 = 36;    // uint32
constexpr std::size_t ARMOR = 40;      // uint32
constexpr std::size_t DRESS = 44;      // uint32
constexpr std::size_t RWEAPON = 48;    // uint32
constexpr std::size_t HAIR = 52;       // uint16
constexpr std::size_t FLAG113 = 55;    // uint8
constexpr std::size_t FLAG114 = 56;    // uint8
constexpr std::size_t VALUE115 = 57;   // uint8
constexpr std::size_t EXTRA_LOOK = 60; // 2 x uint32 (kind 212)
} // namespace NpcInfo

class CMsgNpcInfo : public CNetMsg {
public:
    using CNetMsg::Create;
    // The placement form: the cell and the look of the previewed role.
    bool Create(int x, int y, std::uint32_t dwLook);

    // The list's name, empty when none or too long for `size`.
    void GetName(char* out, std::size_t size) const;
};
