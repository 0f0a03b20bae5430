#pragma once
// The step record (type 1005): the hero tells the server of each step it
// runs, with the direction in the low three bits of a byte whose upper bits
// carry a random multiple of 8. The server tells of other roles' steps the
// same way (handling/HandleWalk.cpp).
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

using OBJID = std::uint32_t;

#pragma pack(push, 1)
struct SMsgWalk {
    std::uint16_t unMsgSize;
    std::uint16_t unMsgType;
    std::uint32_t idRole;
    std::uint8_t ucDir;
    std::uint8_t ucRun;
    std::uint8_t ucPad[2];
};
#pragma pack(pop)
static_assert(sizeof(SMsgWalk) == 12);
static_assert(offsetof(SMsgWalk, idRole) == 4);
static_assert(offsetof(SMsgWalk, ucDir) == 8);
static_assert(offsetof(SMsgWalk, ucRun) == 9);

class CMsgWalk : public CNetMsg {
public:
    using CNetMsg::Create;
    // False (nothing built) for a role id of 0.
    bool Create(OBJID idRole, int nDir, int nRun);

    // The received step: the role, its direction (0 to 7) and the run flag.
    OBJID GetRoleId() const { return GetReader().Get<std::uint32_t>(offsetof(SMsgWalk, idRole)); }
    int GetDir() const { return GetReader().Get<std::uint8_t>(offsetof(SMsgWalk, ucDir)) & 7; }
    bool IsRun() const { return GetReader().Get<std::uint8_t>(offsetof(SMsgWalk, ucRun)) != 0; }
};

// The hero's code knows the step record by this name.
using CMsgQueryPlayer = CMsgWalk;
