#pragma once
// The attribute point reset record (type 1127, 32 bytes, from the server):
// the reset count and value of the hero or a Phantling, and the points a
// reset gave (handling/HandleHeroState.cpp); the client's allocation,
// mode, query and reset requests.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

// Requests 1-8 (replies come for 5-8).
constexpr int POINTRESET_HERO_ALLOC = 1;
constexpr int POINTRESET_PHANTLING_ALLOC = 2;
constexpr int POINTRESET_HERO_MODE = 3;
constexpr int POINTRESET_PHANTLING_MODE = 4;
constexpr int POINTRESET_HERO_INFO = 5;
constexpr int POINTRESET_PHANTLING_INFO = 6;
constexpr int POINTRESET_HERO_DONE = 7;
constexpr int POINTRESET_PHANTLING_DONE = 8;

#pragma pack(push, 1)
struct SMsgPointReset {
    SNetMsgHeader head;
    std::uint32_t id;
    std::uint16_t usAction;
    std::uint16_t usFlag;
    std::uint16_t usPoint1;
    std::uint16_t usPoint7;
    std::uint16_t usPoint2to6[5];
    std::uint16_t usResetCount;
    std::uint16_t usResetValue;
    std::uint16_t usPad;
};
#pragma pack(pop)
static_assert(sizeof(SMsgPointReset) == 32);
static_assert(offsetof(SMsgPointReset, usAction) == 8);
static_assert(offsetof(SMsgPointReset, usPoint1) == 12);
static_assert(offsetof(SMsgPointReset, usPoint7) == 14);
static_assert(offsetof(SMsgPointReset, usPoint2to6) == 16);
static_assert(offsetof(SMsgPointReset, usResetCount) == 26);
static_assert(offsetof(SMsgPointReset, usResetValue) == 28);

class CMsgPointReset : public CNetMsg {
public:
    using CNetMsg::Create;
    // A request: the role, the action, the mode flag (actions 3 and 4) and
    // the seven point values in their order (1 at 12, 7 at 14, 2-6 from 16);
    // null points send zeros.
    bool Create(std::uint32_t idRole, int nAction, std::uint16_t usFlag,
                const std::uint16_t* pPoints);
    SMsgPointReset Fields() const { return ReadFields<SMsgPointReset>(); }
};
