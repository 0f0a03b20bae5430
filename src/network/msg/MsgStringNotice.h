#pragma once
// The update notice record (type 6000, from the server): a value the client
// keeps without using, the update's mode (1: ask the player first) and one
// text, the update's source. What a received one does is in
// handling/HandleStringNotice.cpp.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

constexpr std::size_t STRINGNOTICE_LIST_OFFSET = 12;

#pragma pack(push, 1)
struct SMsgStringNoticeHead {
    SNetMsgHeader head;
    std::uint32_t dwValue;
    std::uint32_t dwMode;
};
#pragma pack(pop)
static_assert(sizeof(SMsgStringNoticeHead) == STRINGNOTICE_LIST_OFFSET);
static_assert(offsetof(SMsgStringNoticeHead, dwMode) == 8);

class CMsgStringNotice : public CNetMsg {
public:
    using CNetMsg::Create;
    std::uint32_t GetValue() const { return GetReader().Get<std::uint32_t>(4); }
    std::uint32_t GetMode() const { return GetReader().Get<std::uint32_t>(8); }
    // The update's source into `out`; false (and empty) when the record
    // holds no text that fits.
    bool GetSource(char* out, std::size_t size) const;
};
