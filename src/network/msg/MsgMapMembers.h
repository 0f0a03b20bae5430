#pragma once
// The map-member record (type 1171): asks the server about the roles of the
// current map for the zoom map, and the game master's copy requests. This
// holds the client's side of building a request.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

// Actions: 0 poll, 1 click (and the add-copy request), 2 chosen cell, 3 open
// (and the delete-copy request).
constexpr std::uint8_t MAPMEMBERS_ACTION_CLICK = 1;
constexpr std::uint8_t MAPMEMBERS_ACTION_OPEN = 3;

#pragma pack(push, 1)
struct SMsgMapMembers {
    SNetMsgHeader head;
    std::uint32_t dwReserved; // 0
    std::uint16_t usX;
    std::uint16_t usY;
    std::uint8_t ucAction;
    std::uint8_t ucPad[3];
    std::uint32_t dwValue;
    std::uint8_t ucTail[16];
};
#pragma pack(pop)
static_assert(sizeof(SMsgMapMembers) == 36);
static_assert(offsetof(SMsgMapMembers, usX) == 8);
static_assert(offsetof(SMsgMapMembers, usY) == 10);
static_assert(offsetof(SMsgMapMembers, ucAction) == 12);
static_assert(offsetof(SMsgMapMembers, dwValue) == 16);

class CMsgMapMembers : public CNetMsg {
public:
    using CNetMsg::Create;
    // An action with a value (form 1).
    bool Create(std::uint8_t ucAction, std::uint32_t dwValue);
    // An action with a cell (form 2).
    bool Create(std::uint8_t ucAction, int x, int y);
};
