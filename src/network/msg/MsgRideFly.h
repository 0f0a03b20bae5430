#pragma once
// The flying record (type 2080, both ways): the hero asks to take off (kind 1)
// or land (kind 2); the server confirms for the hero, with the seconds of
// flight at offset 12 on take-off, or tells of another player's flight.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

constexpr int RIDEFLY_TAKEOFF = 1;
constexpr int RIDEFLY_LANDING = 2;

#pragma pack(push, 1)
struct SMsgRideFly {
    SNetMsgHeader head;
    std::uint8_t ucKind;
    std::uint8_t ucPad[3];
    std::uint32_t idRole; // the role that flies
    std::uint32_t dwFlyTime;
};
#pragma pack(pop)
static_assert(sizeof(SMsgRideFly) == 16);
static_assert(offsetof(SMsgRideFly, ucKind) == 4);
static_assert(offsetof(SMsgRideFly, idRole) == 8);
static_assert(offsetof(SMsgRideFly, dwFlyTime) == 12);

class CMsgRideFly : public CNetMsg {
public:
    using CNetMsg::Create;
    bool Create(int nKind);

    // The received fields (0 for one outside the record).
    int GetKind() const { return Get<std::uint8_t>(offsetof(SMsgRideFly, ucKind)); }
    std::uint32_t GetRoleId() const { return Get<std::uint32_t>(offsetof(SMsgRideFly, idRole)); }
    std::uint32_t GetFlyTime() const {
        return Get<std::uint32_t>(offsetof(SMsgRideFly, dwFlyTime));
    }
};
