#pragma once
// The team position record (type 2070): a team leader tells the server of
// each step and jump it makes, with the members that follow it.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

using OBJID = std::uint32_t;

constexpr int TEAMPOS_STEP = 0;
constexpr int TEAMPOS_JUMP = 1;
constexpr int TEAMPOS_MAX_MEMBERS = 5;

#pragma pack(push, 1)
struct SMsgTeamPos {
    std::uint16_t unMsgSize;
    std::uint16_t unMsgType;
    std::uint8_t ucKind;
    std::uint8_t ucPad[3];
    std::uint32_t dwTime;
    std::uint32_t dwValue; // kind 0: the sender's value; kind 1: the map data id
    std::int32_t nX;       // kind 1: target cell
    std::int32_t nY;
    std::uint8_t ucDir; // kind 0
    std::uint8_t ucMembers;
    std::uint8_t ucPad2[2];
    std::uint32_t idMember[TEAMPOS_MAX_MEMBERS]; // leader first
};
#pragma pack(pop)
static_assert(sizeof(SMsgTeamPos) == 48);
static_assert(offsetof(SMsgTeamPos, dwTime) == 8);
static_assert(offsetof(SMsgTeamPos, dwValue) == 12);
static_assert(offsetof(SMsgTeamPos, nX) == 16);
static_assert(offsetof(SMsgTeamPos, nY) == 20);
static_assert(offsetof(SMsgTeamPos, ucDir) == 24);
static_assert(offsetof(SMsgTeamPos, ucMembers) == 25);
static_assert(offsetof(SMsgTeamPos, idMember) == 28);

class CMsgTeamPos : public CNetMsg {
public:
    using CNetMsg::Create;
    // A step in a direction, with a value. The hero's team goes with it.
    bool Create(int nDir, std::uint32_t dwValue);
    // A jump to a cell of the map with that data id.
    bool Create(int nX, int nY, std::uint32_t idMapDoc);

    // The received fields (0 for one outside the record).
    int GetKind() const;
    std::uint32_t GetTime() const;
    std::uint32_t GetValue() const;
    int GetX() const;
    int GetY() const;
    int GetDir() const;
    // The member count, clamped to the record's five slots.
    int GetMemberCount() const;
    // Member nIndex (0 the leader); 0 outside the count.
    std::uint32_t GetMemberId(int nIndex) const;

private:
    SMsgTeamPos MakeRecord(int nKind);
};
