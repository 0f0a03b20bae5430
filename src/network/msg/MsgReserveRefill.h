#pragma once
// The reserve refill record (type 1314, 16 bytes): the hero asks to refill
// its life (action 0), its mana (1) or a Phantling's life (2, the Phantling's
// id) from its reserves; the server answers with the reserves' amounts.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct SMsgReserveRefill {
    SNetMsgHeader head;
    std::uint16_t usAction;
    std::uint16_t usReserved;
    std::uint32_t id;
    std::uint32_t dwAmount;
};
#pragma pack(pop)
static_assert(sizeof(SMsgReserveRefill) == 16);
static_assert(offsetof(SMsgReserveRefill, usAction) == 4);
static_assert(offsetof(SMsgReserveRefill, id) == 8);
static_assert(offsetof(SMsgReserveRefill, dwAmount) == 12);

// Actions of the refill request.
constexpr int RESERVEREFILL_HERO_LIFE = 0;
constexpr int RESERVEREFILL_HERO_MANA = 1;
constexpr int RESERVEREFILL_PHANTLING_LIFE = 2;

class CMsgReserveRefill : public CNetMsg {
public:
    using CNetMsg::Create;
    bool Create(int nAction, std::uint32_t id, std::uint32_t dwAmount);

    int GetAction() const { return GetReader().Get<std::uint16_t>(4); }
    std::uint32_t GetAmount() const { return GetReader().Get<std::uint32_t>(12); }
};
