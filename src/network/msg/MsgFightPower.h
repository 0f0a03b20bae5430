#pragma once
// The combat power record (type 1317, both ways). The hero asks for an
// item's extra-info value with action 4; the server answers action 4 with the
// value in the byte at 16, and tells with action 1 that an item changed.
#include "network/NetMsg.h"

#include <cstddef>
#include <cstdint>

constexpr std::uint16_t _MSG_FIGHTPOWER = 1317;

constexpr int FIGHTPOWER_ITEM_CHANGED = 1;
constexpr int FIGHTPOWER_ITEM_EXTINFO = 4;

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
    // Action 4 keeps the value in the hero's cache (UI command 3004); action 1
    // (UI command 3003) asks for the changed item's value again.
    void Process(void* pInfo) override;
};
