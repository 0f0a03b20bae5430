#pragma once
// The tip record (type 2079, both ways, 6 bytes): the server shows the tip
// box (value 1); the box's OK answers with value 2. What a received one does
// is in handling/HandleBulletin.cpp.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

constexpr int TIP_SHOW = 1;
constexpr int TIP_CONFIRMED = 2;

#pragma pack(push, 1)
struct SMsgTip {
    SNetMsgHeader head;
    std::uint8_t ucValue;
    std::uint8_t ucReserved;
};
#pragma pack(pop)
static_assert(sizeof(SMsgTip) == 6);
static_assert(offsetof(SMsgTip, ucValue) == 4);

class CMsgTip : public CNetMsg {
public:
    using CNetMsg::Create;
    bool Create(int nValue);

    int GetValue() const { return GetReader().Get<std::uint8_t>(4); }
};
