#pragma once
// The observe record (type 1164): asks the server about another role's
// equipment or Phantlings. Only the request is built here.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

// The request that asks for a player's equipment.
constexpr int OBSERVE_EQUIPMENT = 2;
// The request that asks for the details of one of a player's Phantlings.
constexpr int OBSERVE_PHANTLING_DETAIL = 1;

// Answers: 0 a Phantling list, 2 a value of a role, 4 an answer for a role.
constexpr int OBSERVE_PHANTLING_LIST = 0;
constexpr int OBSERVE_ROLE_VALUE = 2;
constexpr int OBSERVE_ROLE_ANSWER = 4;

#pragma pack(push, 1)
struct SMsgObserveEntry {
    std::uint32_t idPhantling;
    std::uint32_t idType;
    std::uint16_t usReserved;
    std::uint8_t ucLevel;
    std::uint8_t ucState;
    char szName[32];
};

struct SMsgObserve {
    SNetMsgHeader head;
    std::uint32_t idRole; // whose things are observed
    std::uint8_t ucAction;
    std::uint8_t ucReserved[3];
    std::uint32_t dwValue;
    std::uint16_t usAmount; // list entries of an answer
    std::uint8_t ucList[46];
};
#pragma pack(pop)
static_assert(sizeof(SMsgObserveEntry) == 44);
// Where a list answer's entries begin: the fixed part of an answer.
constexpr std::size_t OBSERVE_LIST_OFFSET = 20;
static_assert(sizeof(SMsgObserve) == 64);
static_assert(offsetof(SMsgObserve, idRole) == 4);
static_assert(offsetof(SMsgObserve, ucAction) == 8);
static_assert(offsetof(SMsgObserve, dwValue) == 12);
static_assert(offsetof(SMsgObserve, usAmount) == 16);

class CMsgObserve : public CNetMsg {
public:
    using CNetMsg::Create;
    // Builds the 64-byte request; false for an action outside a byte.
    bool Create(int nAction, std::uint32_t idRole, std::uint32_t dwValue);

    // The received fields (0 for one outside the record).
    std::uint32_t GetRoleId() const { return Get<std::uint32_t>(offsetof(SMsgObserve, idRole)); }
    int GetAction() const { return Get<std::uint8_t>(offsetof(SMsgObserve, ucAction)); }
    std::uint32_t GetValue() const { return Get<std::uint32_t>(offsetof(SMsgObserve, dwValue)); }
    // The list's count, clamped to the entries inside the record.
    int GetEntryCount() const;
    // Entry nIndex with its name terminated within the field.
    bool GetEntry(int nIndex, SMsgObserveEntry& out) const;
};
