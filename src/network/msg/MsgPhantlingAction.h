#pragma once
// The Phantling action record (type 1129), both ways: the hero's requests
// (the flight calls a walking Phantling back with action 9) and the server's
// answers and companion, escort and mount changes
// (handling/HandlePhantling.cpp).
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

constexpr int PHANTLINGACTION_WALK = 8;
constexpr int PHANTLINGACTION_STOP_WALK = 9;
// The safeguard's two guard places: set and release each.
constexpr int PHANTLINGACTION_GUARD_SET_FIRST = 10;
constexpr int PHANTLINGACTION_GUARD_RELEASE_FIRST = 11;
constexpr int PHANTLINGACTION_GUARD_SET_SECOND = 12;
constexpr int PHANTLINGACTION_GUARD_RELEASE_SECOND = 13;

#pragma pack(push, 1)
struct SMsgPhantlingAction {
    SNetMsgHeader head;
    std::uint32_t idPhantling;
    std::uint32_t idRole;
    std::uint16_t usAction;
    std::uint8_t ucResult; // requests send 1
    std::uint8_t ucPad;
    std::uint16_t usValue;
    std::uint16_t usPad;
};
#pragma pack(pop)
static_assert(sizeof(SMsgPhantlingAction) == 20);
static_assert(offsetof(SMsgPhantlingAction, idPhantling) == 4);
static_assert(offsetof(SMsgPhantlingAction, idRole) == 8);
static_assert(offsetof(SMsgPhantlingAction, usAction) == 12);
static_assert(offsetof(SMsgPhantlingAction, ucResult) == 14);
static_assert(offsetof(SMsgPhantlingAction, usValue) == 16);

class CMsgPhantlingAction : public CNetMsg {
public:
    using CNetMsg::Create;
    bool Create(std::uint32_t idPhantling, int nAction);
    bool Create(std::uint32_t idPhantling, std::uint32_t idRole, int nAction);

    // The received record's fixed part.
    SMsgPhantlingAction Info() const;
};
