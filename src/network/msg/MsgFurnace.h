#pragma once
// The herbal furnace record (type 2086, both ways; string list at 12): the
// furnace's lines, the request's answer and its result. What a received one
// does is in handling/HandleTraining.cpp.
#include "network/NetMsg.h"
#include "network/msg/MsgStringList.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr std::size_t FURNACE_LIST_OFFSET = 12;
constexpr int FURNACE_LINES = 1;
constexpr int FURNACE_ANSWER = 2;
constexpr int FURNACE_RESULT = 3;

#pragma pack(push, 1)
struct SMsgFurnaceHead {
    SNetMsgHeader head;
    std::uint8_t ucAction;
    std::uint8_t ucReserved[3];
    std::uint32_t dwValue;
};
#pragma pack(pop)
static_assert(sizeof(SMsgFurnaceHead) == FURNACE_LIST_OFFSET);
static_assert(offsetof(SMsgFurnaceHead, dwValue) == 8);

class CMsgFurnace : public CNetListMsgAt<FURNACE_LIST_OFFSET> {
public:
    using CNetMsg::Create;
    // A request: the action, its value and the strings of the list (at
    // least one, an empty one when the request carries none). False, with
    // nothing built, when the strings do not fit the record.
    bool Create(int nAction, std::uint32_t dwValue, const std::vector<std::string>& strings);
    int GetAction() const { return GetReader().Get<std::uint8_t>(4); }
    std::uint32_t GetValue() const { return GetReader().Get<std::uint32_t>(8); }
};
