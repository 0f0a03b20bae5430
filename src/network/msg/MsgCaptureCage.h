#pragma once
// The capture cage record (type 2068, 40 bytes from the client): pages of
// the cage, the pending entry and removed entries.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

constexpr int CAGEACT_PAGE = 1;
constexpr int CAGEACT_PENDING = 3;
constexpr int CAGEACT_REMOVED = 4;

#pragma pack(push, 1)
struct SMsgCaptureCageEntry {
    std::uint32_t id;
    std::uint32_t dwValue;
    std::uint32_t dwReserved;
    std::uint32_t dwValue2;
};

struct SMsgCaptureCage {
    SNetMsgHeader head;
    std::uint8_t ucAction;
    std::uint8_t ucPage;    // request
    std::uint16_t usAmount; // answer 1
    std::uint16_t usTotal;  // answer 1: how many the whole cage holds
    std::uint16_t usPad;
    std::uint32_t dwValue; // request; answer 4: the entry id
    std::uint8_t ucRemoved;
    std::uint8_t ucPad[3];
    SMsgCaptureCageEntry entry; // the first entry; a page goes on past it
};
#pragma pack(pop)
static_assert(sizeof(SMsgCaptureCageEntry) == 16);
static_assert(sizeof(SMsgCaptureCage) == 36);
static_assert(offsetof(SMsgCaptureCage, usAmount) == 6);
static_assert(offsetof(SMsgCaptureCage, usTotal) == 8);
static_assert(offsetof(SMsgCaptureCage, dwValue) == 12);
static_assert(offsetof(SMsgCaptureCage, ucRemoved) == 16);
static_assert(offsetof(SMsgCaptureCage, entry) == 20);

// The request's size.
constexpr std::uint16_t CAPTURECAGE_REQUEST_SIZE = 40;
// Answers need the head before the entries.
constexpr std::size_t CAPTURECAGE_FIXED = offsetof(SMsgCaptureCage, entry);

class CMsgCaptureCage : public CNetMsg {
public:
    using CNetMsg::Create;
    // The value at 12.
    bool Create(int nAction, std::uint32_t dwValue);
    // The page at 5.
    bool CreatePage(int nAction, int nPage);

    int GetAction() const { return Get<std::uint8_t>(offsetof(SMsgCaptureCage, ucAction)); }
    int GetTotal() const { return Get<std::uint16_t>(offsetof(SMsgCaptureCage, usTotal)); }
    std::uint32_t GetValue() const {
        return Get<std::uint32_t>(offsetof(SMsgCaptureCage, dwValue));
    }
    bool IsRemoved() const;
    // The entry count, clamped to the entries inside the record.
    int GetEntryCount() const;
    bool GetEntry(int nIndex, SMsgCaptureCageEntry& out) const;
};
