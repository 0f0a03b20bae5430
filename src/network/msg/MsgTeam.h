#pragma once
// The team records: the team action (type 1023, both ways), the member list
// (type 1026, from the server) and the team counters (type 1029, from the
// server). The team position record is network/msg/MsgTeamPos.h.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

// Team actions (type 1023).
enum : int {
    TEAMACT_CREATE = 0,
    TEAMACT_APPLY = 1,
    TEAMACT_LEAVE = 2,
    TEAMACT_ACCEPT_INVITE = 3,
    TEAMACT_INVITE = 4,
    TEAMACT_ACCEPT_APPLY = 5,
    TEAMACT_DISMISS = 6,
    TEAMACT_KICK = 7,
    TEAMACT_FLAG_ON = 8,
    TEAMACT_FLAG_OFF = 9,
    TEAMACT_REFUSE_APPLY = 14,
    TEAMACT_LEADER_REQUEST = 15,
    TEAMACT_REFUSE_INVITE = 16,
    TEAMACT_NEW_LEADER = 20,
    TEAMACT_MEMBER_NOTICE = 21,
    TEAMACT_JOIN_BEHIND = 22,
    TEAMACT_DESTINATION = 23,
    TEAMACT_PLAYER_REQUEST = 24,
};

// Member list kinds (type 1026).
constexpr int TEAMMEMBER_NEW_LIST = 1;
constexpr int TEAMMEMBER_INVITERS = 3;
constexpr std::size_t TEAMMEMBER_NAME_SIZE = 32;

#pragma pack(push, 1)
struct SMsgTeam {
    SNetMsgHeader head;
    std::uint16_t usAction;
    std::uint16_t usReserved;
    std::uint32_t idRole;
    std::uint16_t usValue1;
    std::uint16_t usValue2;
};

struct SMsgTeamMemberHead {
    SNetMsgHeader head;
    std::uint8_t ucKind;
    std::uint8_t ucAmount;
    std::uint16_t usReserved;
};

struct SMsgTeamMemberEntry {
    char szName[TEAMMEMBER_NAME_SIZE];
    std::uint32_t id;
    std::uint32_t dwLook;
    std::uint16_t usMaxLife;
    std::uint16_t usLife;
    std::uint16_t usProfession;
    std::uint16_t usLevel;
    std::uint32_t dwReserved;
};

struct SMsgTeamCounters {
    SNetMsgHeader head;
    std::int32_t nValue[3];
};
#pragma pack(pop)
static_assert(sizeof(SMsgTeam) == 16);
static_assert(offsetof(SMsgTeam, usAction) == 4);
static_assert(offsetof(SMsgTeam, idRole) == 8);
static_assert(offsetof(SMsgTeam, usValue1) == 12);
static_assert(offsetof(SMsgTeam, usValue2) == 14);
static_assert(sizeof(SMsgTeamMemberHead) == 8);
static_assert(offsetof(SMsgTeamMemberHead, ucKind) == 4);
static_assert(offsetof(SMsgTeamMemberHead, ucAmount) == 5);
static_assert(sizeof(SMsgTeamMemberEntry) == 52);
static_assert(offsetof(SMsgTeamMemberEntry, id) == 32);
static_assert(offsetof(SMsgTeamMemberEntry, dwLook) == 36);
static_assert(offsetof(SMsgTeamMemberEntry, usMaxLife) == 40);
static_assert(offsetof(SMsgTeamMemberEntry, usLife) == 42);
static_assert(offsetof(SMsgTeamMemberEntry, usProfession) == 44);
static_assert(offsetof(SMsgTeamMemberEntry, usLevel) == 46);
static_assert(sizeof(SMsgTeamCounters) == 16);

class CMsgTeam : public CNetMsg {
public:
    using CNetMsg::Create;
    // A request about a player (the hero's id for the hero's own requests).
    bool Create(std::uint32_t idRole, int nAction);
    // A request with two values, carrying the hero's id.
    bool Create(int nAction, std::uint16_t usValue1, std::uint16_t usValue2);

    int GetAction() const { return Get<std::uint16_t>(offsetof(SMsgTeam, usAction)); }
    std::uint32_t GetRoleId() const { return Get<std::uint32_t>(offsetof(SMsgTeam, idRole)); }
    std::uint16_t GetValue1() const { return Get<std::uint16_t>(offsetof(SMsgTeam, usValue1)); }
    std::uint16_t GetValue2() const { return Get<std::uint16_t>(offsetof(SMsgTeam, usValue2)); }
};

class CMsgTeamMember : public CNetMsg {
public:
    int GetKind() const { return Get<std::uint8_t>(offsetof(SMsgTeamMemberHead, ucKind)); }
    // The entry count, clamped to the entries lying wholly inside the record.
    int GetEntryCount() const;
    // Entry nIndex with its name terminated within the field; false outside
    // the entries.
    bool GetEntry(int nIndex, SMsgTeamMemberEntry& out) const;
};

class CMsgTeamCounters : public CNetMsg {
public:
    // Value 0 to 2; 0 for any other index.
    std::int32_t GetValue(int nIndex) const;
};
