#pragma once
// The five element record (type 2066, from the server): the hero's five
// element values; the text list after them is not read
// (handling/HandleHeroState.cpp).
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

constexpr int FIVE_ELEMENTS = 5;

#pragma pack(push, 1)
struct SMsgFiveElements {
    SNetMsgHeader head;
    std::uint8_t ucKind;
    std::uint8_t ucValue[FIVE_ELEMENTS];
};
#pragma pack(pop)
static_assert(sizeof(SMsgFiveElements) == 10);
static_assert(offsetof(SMsgFiveElements, ucValue) == 5);

class CMsgFiveElements : public CNetMsg {
public:
    using CNetMsg::Create;
    SMsgFiveElements Fields() const { return ReadFields<SMsgFiveElements>(); }
};
