#pragma once
// The combat power record (type 1317, both ways). The hero asks for an
// item's extra-info value with action 4; the server answers action 4 with the
// value in the byte at 16, and tells with action 1 that an item changed.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

constexpr int FIGHTPOWER_ITEM_CHANGED = 1;
// The two combat-power values the server announces to the hero, at 12.
constexpr int FIGHTPOWER_VALUE_A = 2;
constexpr int FIGHTPOWER_VALUE_B = 3;
constexpr int FIGHTPOWER_ITEM_EXTINFO = 4;
// A qi alchemy status: asked with the item (action 5), answered with its
// stage in the byte at 16 and the target value at 12.
constexpr int FIGHTPOWER_QI_STATUS = 5;

#pragma pack(push, 1)
struct SMsgFightPower {
    SNetMsgHeader head;
    std::uint8_t ucAction;
    std::uint8_t ucPad[3];
    std::uint32_t idItem;
    std::uint32_t dwValue;
    std::uint8_t ucExtInfo;
    std::uint8_t ucPad2[3];
};
#pragma pack(pop)
static_assert(sizeof(SMsgFightPower) == 20);
static_assert(offsetof(SMsgFightPower, ucAction) == 4);
static_assert(offsetof(SMsgFightPower, idItem) == 8);
static_assert(offsetof(SMsgFightPower, dwValue) == 12);
static_assert(offsetof(SMsgFightPower, ucExtInfo) == 16);

class CMsgFightPower : public CNetMsg {
public:
    using CNetMsg::Create;
    bool Create(int nAction, std::uint32_t idItem, std::uint32_t dwValue);

    // The received fields (0 for one outside the record).
    int GetAction() const { return Get<std::uint8_t>(offsetof(SMsgFightPower, ucAction)); }
    std::uint32_t GetItemId() const { return Get<std::uint32_t>(offsetof(SMsgFightPower, idItem)); }
    std::uint32_t GetValue() const { return Get<std::uint32_t>(offsetof(SMsgFightPower, dwValue)); }
    std::uint8_t GetExtInfo() const {
        return Get<std::uint8_t>(offsetof(SMsgFightPower, ucExtInfo));
    }
};
