#pragma once
// The publishing-board record (type 2050, both ways): the client publishes a
// notice (action 3) or asks for other board services; the server answers
// with the board's state. The board's list comes as type 2051. What received
// ones do is in handling/HandleStanding.cpp.
#include "network/NetMsg.h"
#include "network/msg/MsgStringList.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

constexpr std::uint8_t PUBLISHACT_PUBLISH = 3;
constexpr int PUBLISHACT_SLOT_TAKEN = 4;
constexpr int PUBLISHACT_QUEUED = 5;
constexpr int PUBLISHACT_REMOVED = 100;
constexpr std::size_t PUBLISHBOARD_LIST_OFFSET = 12;

#pragma pack(push, 1)
struct SMsgPublishBoardHead {
    SNetMsgHeader head;
    std::uint8_t ucAction;
    std::uint8_t ucReserved[3];
    std::uint32_t dwValue;
};
#pragma pack(pop)
static_assert(sizeof(SMsgPublishBoardHead) == 12);
static_assert(offsetof(SMsgPublishBoardHead, ucAction) == 4);
static_assert(offsetof(SMsgPublishBoardHead, dwValue) == 8);

class CMsgPublishBoard : public CNetListMsg {
public:
    using CNetMsg::Create;
    // The text (null: none) goes into the string list; false for a text the
    // list cannot carry.
    bool Create(std::uint8_t ucAction, std::uint32_t dwValue, const char* pszText);

    int GetAction() const { return GetReader().Get<std::uint8_t>(4); }
    std::uint32_t GetValue() const { return GetReader().Get<std::uint32_t>(8); }
};

// The publishing list (type 2051, server to client): entries of 128 bytes.
constexpr std::size_t PUBLISHLIST_ENTRY_OFFSET = 12;
constexpr std::size_t PUBLISHLIST_ENTRY_SIZE = 128;

#pragma pack(push, 1)
struct SMsgPublishListHead {
    SNetMsgHeader head;
    std::uint32_t dwArgument; // passed on to the board window
    std::uint16_t usKeep;     // 0: the hero's list is emptied first
    std::int16_t sCount;
};
struct SPublishListEntry {
    std::uint32_t dwValueA;
    std::uint32_t dwValueC;
    std::uint32_t dwValueB;
    char szText1[32];
    std::uint32_t dwValueD;
    char szText2[80];
};
#pragma pack(pop)
static_assert(sizeof(SMsgPublishListHead) == PUBLISHLIST_ENTRY_OFFSET);
static_assert(offsetof(SMsgPublishListHead, usKeep) == 8);
static_assert(offsetof(SMsgPublishListHead, sCount) == 10);
static_assert(sizeof(SPublishListEntry) == PUBLISHLIST_ENTRY_SIZE);
static_assert(offsetof(SPublishListEntry, szText1) == 12);
static_assert(offsetof(SPublishListEntry, dwValueD) == 44);
static_assert(offsetof(SPublishListEntry, szText2) == 48);

class CMsgPublishList : public CNetMsg {
public:
    std::uint32_t GetArgument() const { return GetReader().Get<std::uint32_t>(4); }
    int GetKeep() const { return GetReader().Get<std::uint16_t>(8); }
    // The count given, clamped to the entries the record holds; a negative
    // count holds none.
    int GetEntryCount() const;
    // Entry `nIndex` with both texts terminated within their fields; false
    // past the entries.
    bool GetEntry(int nIndex, SPublishListEntry& out) const;
};
