#pragma once
// The gathering record (type 2076), both ways. The client asks to send an
// attendant to work on a gathering point (action 1); the server answers with
// action 1 (the gatherer's attendant shows up at the object) or action 2 (it
// stops).
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

constexpr std::uint8_t MINEACT_GATHER = 1;
constexpr std::uint8_t MINEACT_STOP = 2;

#pragma pack(push, 1)
struct SMsgMine {
    SNetMsgHeader head;
    std::uint8_t ucAction;
    std::uint8_t ucReserved[3];
    std::uint32_t idGatherer;
    std::uint32_t idTarget;
    // Client: the parameter of the work asked for; server: the gathering
    // record, whose look the attendant takes.
    std::uint32_t dwValue;
    std::uint32_t dwAmount;
};
#pragma pack(pop)
static_assert(sizeof(SMsgMine) == 24);
static_assert(offsetof(SMsgMine, ucAction) == 4);
static_assert(offsetof(SMsgMine, idGatherer) == 8);
static_assert(offsetof(SMsgMine, idTarget) == 12);
static_assert(offsetof(SMsgMine, dwValue) == 16);
static_assert(offsetof(SMsgMine, dwAmount) == 20);

class CMsgMine : public CNetMsg {
public:
    using CNetMsg::Create;
    // The request form; false (nothing built) for a gatherer or target of 0.
    bool Create(std::uint8_t ucAction, std::uint32_t idGatherer, std::uint32_t idTarget,
                std::uint32_t dwValue);

    // The record holds the whole fixed part.
    bool HasFixedPart() const;
    // The received fields (0 for one outside the record).
    int GetAction() const { return Get<std::uint8_t>(offsetof(SMsgMine, ucAction)); }
    std::uint32_t GetGathererId() const {
        return Get<std::uint32_t>(offsetof(SMsgMine, idGatherer));
    }
    std::uint32_t GetTargetId() const { return Get<std::uint32_t>(offsetof(SMsgMine, idTarget)); }
    std::uint32_t GetValue() const { return Get<std::uint32_t>(offsetof(SMsgMine, dwValue)); }
    // Server: what the work took from the object's life.
    std::uint32_t GetAmount() const { return Get<std::uint32_t>(offsetof(SMsgMine, dwAmount)); }
};
