#pragma once
// The item record (type 1009): one operation on an item of the hero by an
// action code. The hero's ten-second ping (action 27) travels in it too.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

using OBJID = std::uint32_t;

constexpr int ITEMACT_PING = 27;

#pragma pack(push, 1)
struct SMsgItem {
    std::uint16_t unMsgSize;
    std::uint16_t unMsgType;
    std::uint32_t id;
    std::uint32_t dwValue8;
    std::uint32_t dwValue12;
    std::uint32_t dwData;
    std::uint32_t dwDataHigh;
    std::uint16_t usAction;
    std::uint16_t usReserved;
    std::uint32_t dwCheck;
};
#pragma pack(pop)
static_assert(sizeof(SMsgItem) == 32);
static_assert(offsetof(SMsgItem, id) == 4);
static_assert(offsetof(SMsgItem, dwValue8) == 8);
static_assert(offsetof(SMsgItem, dwValue12) == 12);
static_assert(offsetof(SMsgItem, dwData) == 16);
static_assert(offsetof(SMsgItem, usAction) == 24);
static_assert(offsetof(SMsgItem, dwCheck) == 28);

class CMsgItem : public CNetMsg {
public:
    using CNetMsg::Create;
    // The common request form: the id, 1, the hero's id, the data and the
    // action. The check value at 28 is the time the record was built (the
    // server answers a ping with it).
    bool Create(OBJID id, std::uint32_t dwData, int nAction);
    // The form with all three values given: the id, the values at 8 and 12,
    // the data and the action.
    bool Create(OBJID id, std::uint32_t dwValue8, std::uint32_t dwValue12, std::uint32_t dwData,
                int nAction);
};
