#pragma once
// The timed flag record (type 1153, 16 bytes, from the server): a timed flag
// of the hero such as double experience starts or ends
// (handling/HandleHeroState.cpp).
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

constexpr int DOUBLEEXP_SET = 1;
constexpr int DOUBLEEXP_CLEAR = 2;
constexpr std::uint32_t DOUBLEEXP_KIND_EXP = 1;

#pragma pack(push, 1)
struct SMsgDoubleExp {
    SNetMsgHeader head;
    std::uint16_t usAction;
    std::uint16_t usPad;
    std::uint32_t dwKind;
    std::uint32_t dwSeconds;
};
#pragma pack(pop)
static_assert(sizeof(SMsgDoubleExp) == 16);
static_assert(offsetof(SMsgDoubleExp, dwKind) == 8);
static_assert(offsetof(SMsgDoubleExp, dwSeconds) == 12);

class CMsgDoubleExp : public CNetMsg {
public:
    using CNetMsg::Create;
    // The client's switch: the action with the flag kind, no duration.
    bool Create(int nAction, std::uint32_t dwKind) {
        auto rec = NewRecord<SMsgDoubleExp>(_MSG_DOUBLEEXP);
        rec.usAction = static_cast<std::uint16_t>(nAction);
        rec.dwKind = dwKind;
        return PutRecord(rec);
    }
    SMsgDoubleExp Fields() const { return ReadFields<SMsgDoubleExp>(); }
};
