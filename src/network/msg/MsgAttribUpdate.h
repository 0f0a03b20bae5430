#pragma once
// The attribute update record (type 2044, from the server): changed values
// of one role or one of the hero's Phantlings, as (code, value) pairs
// (handling/HandleAttribUpdate.cpp).
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

constexpr int ATTRIBUPDATE_ROLE = 1;
constexpr int ATTRIBUPDATE_PHANTLING = 2;

#pragma pack(push, 1)
struct SMsgAttribUpdateHead {
    SNetMsgHeader head;
    std::uint32_t id;
    std::uint32_t dwKind;
    std::uint8_t ucCount;
    std::uint8_t ucPad[3];
};
struct SAttribUpdateEntry {
    std::uint8_t ucCode;
    std::uint8_t ucReserved[7];
    std::uint64_t u64Value;
};
#pragma pack(pop)
static_assert(sizeof(SMsgAttribUpdateHead) == 16);
static_assert(offsetof(SMsgAttribUpdateHead, dwKind) == 8);
static_assert(offsetof(SMsgAttribUpdateHead, ucCount) == 12);
static_assert(sizeof(SAttribUpdateEntry) == 16);
static_assert(offsetof(SAttribUpdateEntry, u64Value) == 8);

class CMsgAttribUpdate : public CNetMsg {
public:
    using CNetMsg::Create;

    std::uint32_t GetId() const {
        return GetReader().Get<std::uint32_t>(offsetof(SMsgAttribUpdateHead, id));
    }
    int GetKind() const {
        return static_cast<int>(
            GetReader().Get<std::uint32_t>(offsetof(SMsgAttribUpdateHead, dwKind)));
    }
    // The count the record gives, at most the entries its size holds.
    int GetEntryCount() const;
    // True when the record holds fewer entries than its count says.
    bool IsCountCut() const {
        return Get<std::uint8_t>(offsetof(SMsgAttribUpdateHead, ucCount)) > GetEntryCount();
    }
    bool GetEntry(int nIndex, SAttribUpdateEntry& out) const;
};
