#pragma once
// The publishing-board record (type 2050): the client publishes a notice
// (action 3) or asks for other board services.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

constexpr std::uint8_t PUBLISHACT_PUBLISH = 3;

#pragma pack(push, 1)
struct SMsgPublishBoardHead {
    SNetMsgHeader head;
    std::uint8_t ucAction;
    std::uint8_t ucReserved[3];
    std::uint32_t dwValue;
};
#pragma pack(pop)
static_assert(sizeof(SMsgPublishBoardHead) == 12);
static_assert(offsetof(SMsgPublishBoardHead, ucAction) == 4);
static_assert(offsetof(SMsgPublishBoardHead, dwValue) == 8);

class CMsgPublishBoard : public CNetMsg {
public:
    using CNetMsg::Create;
    // The text (null: none) goes into the string list; false for a text the
    // list cannot carry.
    bool Create(std::uint8_t ucAction, std::uint32_t dwValue, const char* pszText);
};
