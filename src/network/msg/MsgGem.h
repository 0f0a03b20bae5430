#pragma once
// The gem record (type 1027, 20 bytes, to the server only): puts a gem into
// a slot of an item or takes the slot's gem out.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

constexpr std::uint16_t GEM_INSERT = 0;
constexpr std::uint16_t GEM_TAKEOUT = 1;

#pragma pack(push, 1)
struct SMsgGem {
    SNetMsgHeader head;
    std::uint32_t idUser;
    std::uint32_t idItem;
    std::uint32_t idGem;
    std::uint16_t usPos; // the gem slot, 1 or 2
    std::uint16_t usAction;
};
#pragma pack(pop)
static_assert(sizeof(SMsgGem) == 20);
static_assert(offsetof(SMsgGem, idUser) == 4);
static_assert(offsetof(SMsgGem, idItem) == 8);
static_assert(offsetof(SMsgGem, idGem) == 12);
static_assert(offsetof(SMsgGem, usPos) == 16);
static_assert(offsetof(SMsgGem, usAction) == 18);

class CMsgGem : public CNetMsg {
public:
    using CNetMsg::Create;
    bool Create(std::uint32_t idUser, std::uint32_t idItem, std::uint32_t idGem, int nPos,
                std::uint16_t usAction = GEM_INSERT);
};
