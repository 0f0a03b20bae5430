#pragma once
// The warehouse record (type 1102): the client asks for a warehouse's items,
// deposits and withdraws; the server answers with item lists
// (handling/HandlePackage.cpp).
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

using OBJID = std::uint32_t;

constexpr int PACKAGE_QUERY = 0;
constexpr int PACKAGE_DEPOSIT = 1;
constexpr int PACKAGE_WITHDRAW = 2;
constexpr int PACKAGE_QUERY2 = 3;
constexpr int PACKAGE_DEPOSIT2 = 4;
constexpr int PACKAGE_WITHDRAW2 = 5;
constexpr int PACKAGE_ADD2 = 6;
constexpr int PACKAGE_ADD = 7;
constexpr int PACKAGE_ADD2_MORE = 8;

#pragma pack(push, 1)
struct SMsgPackageHead {
    std::uint16_t unMsgSize;
    std::uint16_t unMsgType;
    std::uint32_t idDepot;
    std::uint8_t ucAction;
    std::uint8_t ucKind;
    std::uint8_t ucPad[2];
    std::uint32_t dwData; // an item id, or the entry count in its low half
};
struct SMsgPackageEntry {
    std::uint32_t id;
    std::uint32_t idType;
    std::uint8_t ucValid;
    std::uint8_t ucGem1;
    std::uint8_t ucGem2;
    std::uint8_t ucByteValue;
    std::uint32_t dwAddition;
    std::uint16_t usDurability;
    std::uint8_t ucPad[2];
    std::uint32_t dwStoredExp;
};
#pragma pack(pop)
static_assert(sizeof(SMsgPackageHead) == 16);
static_assert(offsetof(SMsgPackageHead, ucAction) == 8);
static_assert(offsetof(SMsgPackageHead, dwData) == 12);
static_assert(sizeof(SMsgPackageEntry) == 24);
static_assert(offsetof(SMsgPackageEntry, ucByteValue) == 11);
static_assert(offsetof(SMsgPackageEntry, dwAddition) == 12);
static_assert(offsetof(SMsgPackageEntry, dwStoredExp) == 20);

class CMsgPackage : public CNetMsg {
public:
    using CNetMsg::Create;
    // A request with one empty entry (40 bytes).
    bool Create(int nAction, int nKind, OBJID idDepot, OBJID idItem);

    int GetAction() const { return GetReader().Get<std::uint8_t>(8); }
    int GetKind() const { return GetReader().Get<std::uint8_t>(9); }
    OBJID GetItemId() const { return GetReader().Get<std::uint32_t>(12); }
    // The entry count, clamped to the entries lying wholly inside the record.
    int GetEntryCount() const;
    // Entry i; false (and nothing read) outside the count.
    bool GetEntry(int nIndex, SMsgPackageEntry& out) const;
};
