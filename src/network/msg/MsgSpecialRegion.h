#pragma once
// The special region record (type 2067, server to client): the hero enters
// or leaves a guarded danger region, and the safeguard's retry state. What a
// received one does is in handling/HandleMapState.cpp.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

constexpr int SPECIALREGION_ENTER = 1;
constexpr int SPECIALREGION_RETRY_OFF = 2;
constexpr int SPECIALREGION_RETRY_ON = 3;
constexpr int SPECIALREGION_LEAVE = 4;

#pragma pack(push, 1)
struct SMsgSpecialRegion {
    SNetMsgHeader head;
    std::uint8_t ucAction;
    std::uint8_t ucReserved[3];
    std::uint32_t idRegion;
};
#pragma pack(pop)
static_assert(sizeof(SMsgSpecialRegion) == 12);
static_assert(offsetof(SMsgSpecialRegion, idRegion) == 8);

class CMsgSpecialRegion : public CNetMsg {
public:
    int GetAction() const { return GetReader().Get<std::uint8_t>(4); }
    std::uint32_t GetRegion() const { return GetReader().Get<std::uint32_t>(8); }
};
