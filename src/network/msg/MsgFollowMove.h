#pragma once
// The follow-move record (type 2072): a grazing Phantling that follows the
// hero tells the server of each jump and each run step it makes, so the
// server keeps its position with the hero's. Sent only; never received.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

using OBJID = std::uint32_t;

// The two forms of the record.
constexpr int FOLLOWMOVE_RUNSTEP = 0;
constexpr int FOLLOWMOVE_JUMP = 1;

#pragma pack(push, 1)
struct SMsgFollowMove {
    std::uint16_t unMsgSize;
    std::uint16_t unMsgType;
    std::uint8_t ucKind; // FOLLOWMOVE_RUNSTEP or FOLLOWMOVE_JUMP
    std::uint8_t ucPad[3];
    std::uint32_t idRole;
    std::uint32_t dwTime; // timeGetTime when built
    std::int32_t nX;      // jump target cell
    std::int32_t nY;
    std::uint8_t ucDir; // run-step direction
    std::uint8_t ucPad2[3];
};
#pragma pack(pop)
static_assert(sizeof(SMsgFollowMove) == 28);
static_assert(offsetof(SMsgFollowMove, ucKind) == 4);
static_assert(offsetof(SMsgFollowMove, idRole) == 8);
static_assert(offsetof(SMsgFollowMove, dwTime) == 12);
static_assert(offsetof(SMsgFollowMove, nX) == 16);
static_assert(offsetof(SMsgFollowMove, nY) == 20);
static_assert(offsetof(SMsgFollowMove, ucDir) == 24);

class CMsgFollowMove : public CNetMsg {
public:
    using CNetMsg::Create;
    // Jump form: kind FOLLOWMOVE_JUMP with the target cell. 0 for another
    // kind.
    bool Create(int nKind, OBJID idRole, int nX, int nY);
    // Run-step form: kind FOLLOWMOVE_RUNSTEP with the direction 0 to 7. 0 for
    // another kind or a direction outside 0 to 7.
    bool Create(int nKind, OBJID idRole, int nDir);

    // The received movement's fields.
    int GetKind() const { return GetReader().Get<std::uint8_t>(offsetof(SMsgFollowMove, ucKind)); }
    OBJID GetRoleId() const {
        return GetReader().Get<std::uint32_t>(offsetof(SMsgFollowMove, idRole));
    }
    int GetX() const { return GetReader().Get<std::int32_t>(offsetof(SMsgFollowMove, nX)); }
    int GetY() const { return GetReader().Get<std::int32_t>(offsetof(SMsgFollowMove, nY)); }
    int GetDir() const {
        return GetReader().Get<std::uint8_t>(offsetof(SMsgFollowMove, ucDir)) & 7;
    }
};
