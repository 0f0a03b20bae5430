#pragma once
// The nobility record (type 1203, both ways; 32 bytes from the client): the
// donation, the hero's and other roles' ranks, the ranking page, the rank
// threshold and the titled players. What a received one does is in
// handling/HandleNobility.cpp.
#include "network/NetMsg.h"
#include "network/msg/MsgStringList.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

constexpr std::size_t NOBILITY_LIST_OFFSET = 24;
constexpr std::uint16_t NOBILITY_REQUEST_SIZE = 32;

enum : int {
    NOBILITYACT_DONATE = 1,
    NOBILITYACT_PAGE = 2,
    NOBILITYACT_RANK = 3,
    NOBILITYACT_THRESHOLD = 4,
    NOBILITYACT_NAMES = 5,
    NOBILITYACT_REWARD = 6,
};

// The fixed part. The 32 bits at 8 hold a role id, or the page's two 16-bit
// values, or the threshold's two rank bytes; a donation's confirmed flag
// stands at 10.
#pragma pack(push, 1)
struct SMsgNobility {
    SNetMsgHeader head;
    std::uint16_t usAction;
    std::uint16_t usReserved;
    std::uint32_t idRole;
    std::uint32_t dwReserved;
    std::uint32_t dwAmountLow;
    std::uint32_t dwAmountHigh;
    std::uint8_t ucList[8]; // a request's empty list
};
#pragma pack(pop)
static_assert(sizeof(SMsgNobility) == NOBILITY_REQUEST_SIZE);
static_assert(offsetof(SMsgNobility, usAction) == 4);
static_assert(offsetof(SMsgNobility, idRole) == 8);
static_assert(offsetof(SMsgNobility, dwAmountLow) == 16);
static_assert(offsetof(SMsgNobility, dwAmountHigh) == 20);
static_assert(offsetof(SMsgNobility, ucList) == NOBILITY_LIST_OFFSET);

class CMsgNobility : public CNetListMsgAt<NOBILITY_LIST_OFFSET> {
public:
    using CNetMsg::Create;
    // A role's rank (3), the ranking page (2), the titled players (5), the
    // reward (6).
    bool Create(int nAction, std::uint32_t idRole);
    // A donation (1): the amount in two halves, the flag once it is
    // confirmed.
    bool Create(int nAction, std::uint32_t dwAmountLow, std::uint32_t dwAmountHigh, int nConfirmed);
    // A rank's threshold (4): the rank in both bytes at 8 and 9.
    bool CreatePage(int nAction, int nPage);

    int GetAction() const { return GetReader().Get<std::uint16_t>(4); }
    std::uint32_t GetRoleId() const { return GetReader().Get<std::uint32_t>(8); }
    std::uint16_t GetListValue(int nIndex) const {
        return GetReader().Get<std::uint16_t>(nIndex == 0 ? 8 : 10);
    }
    std::uint8_t GetPageByte(int nIndex) const {
        return GetReader().Get<std::uint8_t>(nIndex == 0 ? 8 : 9);
    }
    std::uint64_t GetAmount() const {
        return GetReader().Get<std::uint32_t>(16) |
               static_cast<std::uint64_t>(GetReader().Get<std::uint32_t>(20)) << 32;
    }
};
