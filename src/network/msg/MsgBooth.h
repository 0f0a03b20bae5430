#pragma once
// The booth record (type 1132; 47 bytes from the client, a string list at
// 44): the hero's own booth, the booths it looks at, sales and timers.
#include "network/NetMsg.h"
#include "network/msg/MsgStringList.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

enum : int {
    BOOTHACT_OPEN = 1,
    BOOTHACT_CLOSED = 2,
    BOOTHACT_ADDED = 3,
    BOOTHACT_REMOVED = 4,
    BOOTHACT_OPENED = 5,
    BOOTHACT_VIEW = 10,
    BOOTHACT_SOLD = 11,
    BOOTHACT_TIMER = 12,
    BOOTHACT_TIMER_OFF = 13,
    BOOTHACT_TIMER_ECHO = 14,
    BOOTHACT_NOTICE = 16,
};
// Entry kinds.
constexpr int BOOTHKIND_ITEM = 2;
constexpr int BOOTHKIND_ITEM_SECOND = 3;
constexpr int BOOTHKIND_PHANTLING_REMOVE = 4;
constexpr int BOOTHKIND_PHANTLING = 5;
constexpr int BOOTHKIND_PHANTLING_SECOND = 6;

#pragma pack(push, 1)
struct SMsgBooth {
    SNetMsgHeader head;
    std::uint8_t ucAction;
    std::uint8_t ucPad[3];
    std::uint32_t idBooth;
    std::uint32_t idEntry;
    std::uint32_t dwKind;
    std::uint32_t dwPad;
    std::uint64_t u64Price;
    std::uint32_t dwBuyerOrHours;
    std::uint8_t ucFlag;
    std::uint8_t ucPad2[3];
    std::uint32_t dwKey;
    std::uint8_t ucStrings[3]; // the request's empty list; answers go on
};
#pragma pack(pop)
static_assert(sizeof(SMsgBooth) == 47);
static_assert(offsetof(SMsgBooth, idBooth) == 8);
static_assert(offsetof(SMsgBooth, idEntry) == 12);
static_assert(offsetof(SMsgBooth, dwKind) == 16);
static_assert(offsetof(SMsgBooth, u64Price) == 24);
static_assert(offsetof(SMsgBooth, dwBuyerOrHours) == 32);
static_assert(offsetof(SMsgBooth, ucFlag) == 36);
static_assert(offsetof(SMsgBooth, dwKey) == 40);
constexpr std::size_t BOOTH_STRINGS = 44;

class CMsgBooth : public CNetListMsgAt<BOOTH_STRINGS> {
public:
    using CNetMsg::Create;
    bool Create(int nAction, std::uint32_t idBooth, std::uint32_t idEntry, int nKind,
                std::uint32_t dwPriceLow, std::uint32_t dwPriceHigh, std::uint32_t dwBuyerOrHours,
                int nFlag, std::uint32_t dwKey);
    // The fixed part (zero past the record).
    SMsgBooth Info() const;
};
