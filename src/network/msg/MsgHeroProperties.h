/*
 * Lays out the title record and returns a copy of it as a struct.
 */
#pragma once
// The hero's title record (type 1205, from the server): nine 16-bit values
// (handling/HandleHeroState.cpp).
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

constexpr int HEROPROPERTIES_VALUES = 9;

#pragma pack(push, 1)
struct SMsgHeroProperties {
    SNetMsgHeader head;
    std::uint32_t dwUnused;
    // Value i lies at 8 + 2 * i, so the ninth starts at 24 and the record ends at 26.
    std::uint16_t usValue[HEROPROPERTIES_VALUES];
};
#pragma pack(pop)
static_assert(sizeof(SMsgHeroProperties) == 26);
static_assert(offsetof(SMsgHeroProperties, usValue) == 8);

class CMsgHeroProperties : public CNetMsg {
public:
    using CNetMsg::Create;
    SMsgHeroProperties Fields() const { return ReadFields<SMsgHeroProperties>(); }
};
