#pragma once
// The title record (type 1130, 20 bytes): the client chooses a title
// (action 3) or asks for the titles it owns (action 4); the server sends the
// owned titles (action 1) and a role's shown title (action 3).
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

constexpr std::uint16_t TITLEACT_OWNED = 1;
constexpr std::uint16_t TITLEACT_SHOW = 3;
constexpr std::uint16_t TITLEACT_QUERY_OWNED = 4;

#pragma pack(push, 1)
struct SMsgTitle {
    SNetMsgHeader head;
    std::uint32_t idRole;
    std::uint32_t dwTitle;
    std::uint16_t usAction;
    std::uint16_t usReserved;
    std::uint32_t dwValue;
};
#pragma pack(pop)
static_assert(sizeof(SMsgTitle) == 20);
static_assert(offsetof(SMsgTitle, idRole) == 4);
static_assert(offsetof(SMsgTitle, dwTitle) == 8);
static_assert(offsetof(SMsgTitle, usAction) == 12);
static_assert(offsetof(SMsgTitle, dwValue) == 16);

class CMsgTitle : public CNetMsg {
public:
    using CNetMsg::Create;
    // False (nothing built) for a role id of 0.
    bool Create(std::uint32_t idRole, std::uint32_t dwTitle, std::uint16_t usAction);

    SMsgTitle Fields() const { return ReadFields<SMsgTitle>(); }
};
