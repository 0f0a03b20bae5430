/*
 * Lays out the trade record and gives access to its fields. Both directions share one layout:
 * Create fills the action and the low value, and the getters read a record by the offsets asserted
 * here.
 */
#pragma once
// The trade record (type 1056, 24 bytes, both ways): the player-to-player
// trade.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

constexpr int TRADE_ACCEPT = 1;
constexpr int TRADE_CANCEL = 2;
constexpr int TRADE_REFUSE = 17;

#pragma pack(push, 1)
struct SMsgTrade {
    SNetMsgHeader head;
    std::uint32_t dwReserved;
    std::uint32_t dwValue; // a role, item or Phantling id, or an amount's low half
    std::uint32_t dwValueHigh;
    std::uint16_t usAction;
    std::uint16_t usReserved;
    std::uint32_t dwReserved2;
};
#pragma pack(pop)
static_assert(sizeof(SMsgTrade) == 24);
static_assert(offsetof(SMsgTrade, dwValue) == 8);
static_assert(offsetof(SMsgTrade, dwValueHigh) == 12);
static_assert(offsetof(SMsgTrade, usAction) == 16);

class CMsgTrade : public CNetMsg {
public:
    using CNetMsg::Create;
    bool Create(std::uint32_t dwValue, int nAction);

    int GetAction() const { return Get<std::uint16_t>(offsetof(SMsgTrade, usAction)); }
    std::uint32_t GetValue() const { return Get<std::uint32_t>(offsetof(SMsgTrade, dwValue)); }
    // The upper 32 bits when the value is an amount: 5000000000 arrives as 1 here and 705032704 in
    // GetValue.
    std::uint32_t GetValueHigh() const {
        return Get<std::uint32_t>(offsetof(SMsgTrade, dwValueHigh));
    }
};
