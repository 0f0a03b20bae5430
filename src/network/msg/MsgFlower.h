#pragma once
// The flower record (type 1150): the hero's flower gift request, and the
// server's gift lines and counters. What a received one does is in
// handling/HandleStanding.cpp.
#include "foundation/NetStringList.h"
#include "network/NetMsg.h"
#include "network/msg/MsgStringList.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

constexpr std::uint16_t FLOWER_FIXED_SIZE = 12;
// A request without a text still carries an empty string list area.
constexpr std::uint16_t FLOWER_PLAIN_SIZE = 15;

#pragma pack(push, 1)
struct SMsgFlowerHead {
    std::uint16_t unMsgSize;
    std::uint16_t unMsgType;
    std::uint16_t usAction;
    std::uint16_t usPad;
    std::uint32_t idTarget;
    // the string list follows at 12
};
#pragma pack(pop)
static_assert(sizeof(SMsgFlowerHead) == FLOWER_FIXED_SIZE);
static_assert(offsetof(SMsgFlowerHead, usAction) == 4);
static_assert(offsetof(SMsgFlowerHead, idTarget) == 8);

class CMsgFlower : public CNetListMsgAt<FLOWER_FIXED_SIZE> {
public:
    using CNetMsg::Create;
    // The text, when given, is the only string. False when it does not fit.
    bool Create(int nAction, std::uint32_t id, const char* pszText);

    int GetAction() const { return GetReader().Get<std::uint16_t>(4); }
    std::uint32_t GetId() const { return GetReader().Get<std::uint32_t>(8); }
};
