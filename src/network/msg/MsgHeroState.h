#pragma once
// The bless state record (type 2062, from the server): the hero's bless
// starts, is renewed, ends soon or stops (handling/HandleHeroState.cpp).
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct SMsgHeroState {
    SNetMsgHeader head;
    std::uint8_t ucSubType;
    std::uint8_t ucPad[3];
    std::uint32_t dwEndTime; // calendar seconds
};
#pragma pack(pop)
static_assert(sizeof(SMsgHeroState) == 12);
static_assert(offsetof(SMsgHeroState, dwEndTime) == 8);

class CMsgHeroState : public CNetMsg {
public:
    using CNetMsg::Create;
    SMsgHeroState Fields() const { return ReadFields<SMsgHeroState>(); }
};
