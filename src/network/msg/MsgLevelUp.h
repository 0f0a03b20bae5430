#pragma once
// The level record (type 1128, from the server): a role's new level, or a
// Phantling's level and notices (handling/HandleHeroState.cpp).
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

constexpr int LEVELUP_ROLE = 1;
constexpr int LEVELUP_PHANTLING = 2;
constexpr int LEVELUP_PHANTLING_NOTICE = 3;

#pragma pack(push, 1)
struct SMsgLevelUp {
    SNetMsgHeader head;
    std::uint32_t id;
    std::uint16_t usKind;
    std::uint16_t usLevel;
};
#pragma pack(pop)
static_assert(sizeof(SMsgLevelUp) == 12);
static_assert(offsetof(SMsgLevelUp, usKind) == 8);
static_assert(offsetof(SMsgLevelUp, usLevel) == 10);

class CMsgLevelUp : public CNetMsg {
public:
    using CNetMsg::Create;
    SMsgLevelUp Fields() const { return ReadFields<SMsgLevelUp>(); }
};
