#pragma once
// An NPC in view with its life (type 1109): id, maximum life and life, cell,
// NPC type and role kind, and in the string list at 26 a name that replaces
// the data set's. Received only (handling/HandleNpcInfo.cpp).
#include "network/NetMsg.h"
#include "network/msg/MsgRecordRead.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

constexpr std::size_t NPCINFOEX_LIST_OFFSET = 26;

#pragma pack(push, 1)
struct SMsgNpcInfoEX {
    SNetMsgHeader head;
    std::uint32_t id;
    std::uint32_t dwMaxLife;
    std::uint32_t dwLife;
    std::uint16_t usCellX;
    std::uint16_t usCellY;
    std::uint16_t usType; // look; / 10 the NPC record, % 10 the direction
    std::uint16_t usKind;
    std::uint16_t usReserved;
};
#pragma pack(pop)
static_assert(sizeof(SMsgNpcInfoEX) == NPCINFOEX_LIST_OFFSET);
static_assert(offsetof(SMsgNpcInfoEX, usCellX) == 16);
static_assert(offsetof(SMsgNpcInfoEX, usType) == 20);
static_assert(offsetof(SMsgNpcInfoEX, usKind) == 22);

class CMsgNpcInfoEX : public CNetMsg {
public:
    // The fixed part (fields past the received size read as 0).
    SMsgNpcInfoEX Info() const { return ReadNetLayoutPrefix<SMsgNpcInfoEX>(GetReader()); }
    // The list's name (16 bytes with the terminator), empty when none.
    void GetName(char* out, std::size_t size) const;
};
