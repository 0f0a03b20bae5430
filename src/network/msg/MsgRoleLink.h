#pragma once
// The role-link record (type 2100): kind 1 asks the server to seat a role on a
// carrier, kind 2 tells it the linked hero wants to move; from the server,
// kind 1 links two roles and kind 2 parts them (handling/HandleRoleLink.cpp).
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct SMsgRoleLink {
    SNetMsgHeader head;
    std::uint32_t idCarrier;
    std::uint32_t idRole;
    std::uint16_t usKind;
    std::uint16_t usReserved;
};
#pragma pack(pop)
static_assert(sizeof(SMsgRoleLink) == 16);
static_assert(offsetof(SMsgRoleLink, idCarrier) == 4);
static_assert(offsetof(SMsgRoleLink, idRole) == 8);
static_assert(offsetof(SMsgRoleLink, usKind) == 12);

class CMsgRoleLink : public CNetMsg {
public:
    using CNetMsg::Create;
    // Builds the request; false (nothing built) for a carrier or role id of 0.
    bool Create(std::uint32_t idCarrier, std::uint32_t idRole, std::uint16_t usKind);

    SMsgRoleLink Fields() const { return ReadFields<SMsgRoleLink>(); }
};

constexpr std::uint16_t ROLELINK_LINK = 1;
constexpr std::uint16_t ROLELINK_UNLINK = 2;
