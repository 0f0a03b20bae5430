#pragma once
// The item upgrade record (type 1028, 16 bytes): improve, upgrade, weapon
// composition and item exchange requests, and the server's results
// (handling/HandleItemInfo.cpp).
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

constexpr int ITEMUPGRADE_EXCHANGE = 7;

#pragma pack(push, 1)
struct SMsgItemUpgrade {
    SNetMsgHeader head;
    std::uint32_t dwAction; // the server reads its low byte
    std::uint32_t idItem;
    std::uint32_t idItem2; // or the result value of an answer
};
#pragma pack(pop)
static_assert(sizeof(SMsgItemUpgrade) == 16);
static_assert(offsetof(SMsgItemUpgrade, dwAction) == 4);
static_assert(offsetof(SMsgItemUpgrade, idItem) == 8);
static_assert(offsetof(SMsgItemUpgrade, idItem2) == 12);

class CMsgItemUpgrade : public CNetMsg {
public:
    using CNetMsg::Create;
    bool Create(int nAction, std::uint32_t idItem, std::uint32_t idItem2);

    // The action's low byte, as the server means it.
    int GetAction() const {
        return GetReader().Get<std::uint8_t>(offsetof(SMsgItemUpgrade, dwAction));
    }
    std::uint32_t GetItemId() const {
        return GetReader().Get<std::uint32_t>(offsetof(SMsgItemUpgrade, idItem));
    }
    std::uint32_t GetValue() const {
        return GetReader().Get<std::uint32_t>(offsetof(SMsgItemUpgrade, idItem2));
    }
};
