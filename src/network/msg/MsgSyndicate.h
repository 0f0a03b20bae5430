#pragma once
// The legion records: the action record (type 1107, both ways) with its
// lines of text, and the summary of one role's membership (type 1106, from
// the server). What a received one does is in handling/HandleLegion.cpp.
#include "network/NetMsg.h"
#include "network/msg/MsgStringList.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

// The text lines start after the fixed part.
constexpr std::size_t SYNDICATE_LIST_OFFSET = 24;

#pragma pack(push, 1)
struct SMsgSyndicateHead {
    SNetMsgHeader head;
    std::uint16_t usAction;
    std::uint16_t usReserved;
    std::uint32_t id;
    std::uint32_t dwReserved;
    std::uint16_t usValue; // action 45: the low half of a 64-bit amount
    std::uint16_t usValue2;
    std::uint32_t dwHigh; // action 45: the high half
};
#pragma pack(pop)
static_assert(sizeof(SMsgSyndicateHead) == SYNDICATE_LIST_OFFSET);
static_assert(offsetof(SMsgSyndicateHead, usAction) == 4);
static_assert(offsetof(SMsgSyndicateHead, id) == 8);
static_assert(offsetof(SMsgSyndicateHead, usValue) == 16);
static_assert(offsetof(SMsgSyndicateHead, usValue2) == 18);
static_assert(offsetof(SMsgSyndicateHead, dwHigh) == 20);

class CMsgSyndicate : public CNetListMsgAt<SYNDICATE_LIST_OFFSET> {
public:
    using CNetMsg::Create;
    // The action with the id and one text (null or empty: an empty list).
    // False for a text the list cannot carry.
    bool Create(std::uint16_t usAction, std::uint32_t id, const char* pszText);
    bool Create(std::uint16_t usAction, std::uint32_t id);
    bool Create(std::uint16_t usAction, std::uint32_t id, std::uint16_t usValue);

    int GetAction() const { return GetReader().Get<std::uint16_t>(4); }
    std::uint32_t GetId() const { return GetReader().Get<std::uint32_t>(8); }
    int GetValue() const { return GetReader().Get<std::uint16_t>(16); }
    int GetValue2() const { return GetReader().Get<std::uint16_t>(18); }
    // Action 45: the two halves of the amount.
    std::uint32_t GetAmountLow() const { return GetReader().Get<std::uint32_t>(16); }
    std::uint32_t GetAmountHigh() const { return GetReader().Get<std::uint32_t>(20); }
};

#pragma pack(push, 1)
struct SMsgSynInfo {
    SNetMsgHeader head;
    std::uint32_t idRole;
    std::uint32_t idSyn;
    std::uint32_t dwContribution;
    std::uint32_t dwValueB;
    std::uint32_t dwValueC;
    std::uint32_t dwValueD;
    std::uint32_t dwUnused28;
    std::uint32_t dwFundsLow;
    std::uint32_t dwFundsHigh;
    std::uint32_t dwMembers;
    std::uint32_t dwUnused44;
    std::uint32_t dwWideLow;
    std::uint32_t dwWideHigh;
    std::uint8_t ucByte;
    std::uint8_t ucUnused57;
    std::uint16_t usRank;
    std::uint32_t dwUnused60;
    std::uint32_t dwValues[5];
    char szLeader[32];
    char szName2[32];
};
#pragma pack(pop)
static_assert(sizeof(SMsgSynInfo) == 148);
static_assert(offsetof(SMsgSynInfo, dwFundsLow) == 32);
static_assert(offsetof(SMsgSynInfo, dwMembers) == 40);
static_assert(offsetof(SMsgSynInfo, dwWideLow) == 48);
static_assert(offsetof(SMsgSynInfo, ucByte) == 56);
static_assert(offsetof(SMsgSynInfo, usRank) == 58);
static_assert(offsetof(SMsgSynInfo, dwValues) == 64);
static_assert(offsetof(SMsgSynInfo, szLeader) == 84);
static_assert(offsetof(SMsgSynInfo, szName2) == 116);

class CMsgSynInfo : public CNetMsg {
public:
    using CNetMsg::Create;
    // The fixed part (the factory builds the class only for a record that
    // holds it all).
    SMsgSynInfo GetInfo() const;
    // The two names, bounded and terminated (32 bytes each).
    void GetLeaderName(char* out, std::size_t size) const;
    void GetSecondName(char* out, std::size_t size) const;
};
