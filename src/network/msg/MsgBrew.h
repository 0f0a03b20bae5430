#pragma once
// The brewing record (type 1315, both ways): an action with an id (a
// Phantling, or for the skill value a recipe key), a second value (the
// brew's product, the skill value's answer) or, in the store list answer,
// the material and product counts, then a string list from 16. What a
// received one does is in handling/HandleFeatures.cpp.
#include "network/NetMsg.h"
#include "network/msg/MsgStringList.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr std::size_t BREW_LIST_OFFSET = 16;

#pragma pack(push, 1)
struct SMsgBrewHead {
    SNetMsgHeader head;
    std::uint16_t usAction;
    std::uint16_t usReserved;
    std::uint32_t id;
    std::uint32_t dwValue; // the store list answer: materials (low half), products
};
#pragma pack(pop)
static_assert(sizeof(SMsgBrewHead) == BREW_LIST_OFFSET);
static_assert(offsetof(SMsgBrewHead, id) == 8);
static_assert(offsetof(SMsgBrewHead, dwValue) == 12);

class CMsgBrew : public CNetListMsgAt<BREW_LIST_OFFSET> {
public:
    using CNetMsg::Create;
    // Size 20, an empty list.
    bool Create(int nAction, std::uint32_t id);
    // A string "%u %u" per (value, source) pair; false for a zero id or
    // product, lists of different lengths or lines the list cannot carry.
    bool Create(int nAction, std::uint32_t id, std::uint32_t idProduct,
                const std::vector<std::uint32_t>& values,
                const std::vector<std::uint32_t>& sources);

    int GetAction() const { return GetReader().Get<std::uint16_t>(4); }
    std::uint32_t GetId() const { return GetReader().Get<std::uint32_t>(8); }
    std::uint32_t GetValue() const { return GetReader().Get<std::uint32_t>(12); }
    int GetMaterialCount() const { return GetReader().Get<std::uint16_t>(12); }
    int GetProductCount() const { return GetReader().Get<std::uint16_t>(14); }
};
