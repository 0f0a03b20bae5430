#pragma once
// The pending list record (type 2078, server to client): the hero's pending
// records of 48 bytes each. What a received one does is in
// handling/HandleTraining.cpp.
#include "network/NetMsg.h"
#include "network/msg/MsgRecordRead.h"
#include "network/msg/MsgTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>

constexpr std::size_t PENDINGLIST_ENTRY_OFFSET = 8;
constexpr std::size_t PENDINGLIST_ENTRY_SIZE = 48;
constexpr int PENDINGLIST_FILL = 1;

#pragma pack(push, 1)
struct SMsgPendingListHead {
    SNetMsgHeader head;
    std::uint8_t ucSubType;
    std::uint8_t ucReserved;
    std::uint16_t usCount;
};
#pragma pack(pop)
static_assert(sizeof(SMsgPendingListHead) == PENDINGLIST_ENTRY_OFFSET);
static_assert(offsetof(SMsgPendingListHead, usCount) == 6);

class CMsgPendingList : public CNetMsg {
public:
    using Entry = std::array<std::uint8_t, PENDINGLIST_ENTRY_SIZE>;

    int GetSubType() const { return GetReader().Get<std::uint8_t>(4); }
    // The count given, clamped to the records the record holds.
    int GetEntryCount() const {
        return CountNetEntries(GetReader(), GetReader().Get<std::uint16_t>(6),
                               PENDINGLIST_ENTRY_OFFSET, PENDINGLIST_ENTRY_SIZE);
    }
    // False past the records.
    bool GetEntry(int nIndex, Entry& out) const {
        out.fill(0);
        const auto at =
            NetEntryAt(nIndex, GetEntryCount(), PENDINGLIST_ENTRY_OFFSET, PENDINGLIST_ENTRY_SIZE);
        return at && GetReader().ReadBytes(*at, out.data(), out.size());
    }
};
