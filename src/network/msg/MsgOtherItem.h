#pragma once
// The other-item record (type 1108, 40 bytes, from the server): an item of
// another role, for its booth or its visible equipment, or an equipment
// change of the hero (handling/HandleItemInfo.cpp).
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

constexpr int OTHERITEM_BOOTH = 1;
constexpr int OTHERITEM_LOOK = 2;
constexpr int OTHERITEM_BOOTH2 = 3;

#pragma pack(push, 1)
struct SMsgOtherItem {
    SNetMsgHeader head;
    std::uint32_t id;
    std::uint32_t idOwner;
    std::uint32_t dwItemValue;
    std::uint32_t idType;
    std::uint16_t usDurability;
    std::uint16_t usMaxDurability;
    std::uint8_t ucKind;
    std::uint8_t ucPad;
    std::uint8_t ucPosition;
    std::uint8_t ucGem1;
    std::uint8_t ucGem2;
    std::uint8_t ucUnused[2];
    std::uint8_t ucAddition; // stored as it comes, not scaled
    std::uint8_t ucSpecial1;
    std::uint8_t ucSpecial2;
    std::uint8_t ucPad2[2];
    std::uint32_t dwSpecial3; // kind 2, position 4: the weapon mark (-1 none)
};
#pragma pack(pop)
static_assert(sizeof(SMsgOtherItem) == 40);
static_assert(offsetof(SMsgOtherItem, idOwner) == 8);
static_assert(offsetof(SMsgOtherItem, idType) == 16);
static_assert(offsetof(SMsgOtherItem, usDurability) == 20);
static_assert(offsetof(SMsgOtherItem, ucKind) == 24);
static_assert(offsetof(SMsgOtherItem, ucPosition) == 26);
static_assert(offsetof(SMsgOtherItem, ucAddition) == 31);
static_assert(offsetof(SMsgOtherItem, dwSpecial3) == 36);

class CMsgOtherItem : public CNetMsg {
public:
    using CNetMsg::Create;

    // The fixed part (zero when the record is shorter; the factory drops
    // such records before they get here).
    SMsgOtherItem Fields() const { return ReadFields<SMsgOtherItem>(); }
};
