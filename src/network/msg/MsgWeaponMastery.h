#pragma once
// The weapon mastery record (type 1025, 23 bytes, both ways). The client asks
// to train a mastery with an item (kind 3) or to raise one (kind 2); the
// server sends the hero's mastery records (kinds 1 to 3).
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct SMsgWeaponMastery {
    SNetMsgHeader head;
    std::uint8_t ucKind;
    std::uint8_t ucReserved;
    std::uint16_t usType;
    std::uint32_t dwExp;
    std::uint32_t dwValue;
    std::uint32_t dwItemOrLevel; // client: the item id; server: the level (16 bits)
    std::uint8_t ucTail[3];
};
#pragma pack(pop)
static_assert(sizeof(SMsgWeaponMastery) == 23);
static_assert(offsetof(SMsgWeaponMastery, ucKind) == 4);
static_assert(offsetof(SMsgWeaponMastery, usType) == 6);
static_assert(offsetof(SMsgWeaponMastery, dwExp) == 8);
static_assert(offsetof(SMsgWeaponMastery, dwValue) == 12);
static_assert(offsetof(SMsgWeaponMastery, dwItemOrLevel) == 16);

class CMsgWeaponMastery : public CNetMsg {
public:
    using CNetMsg::Create;
    bool Create(int nKind, std::uint16_t usType, std::uint32_t dwExp, std::uint32_t idItem);

    bool HasFixedPart() const;
    // The received fields (0 for one outside the record).
    int GetKind() const;
    std::uint16_t GetMasteryType() const;
    std::uint32_t GetExp() const;
    // The experience within the level the server's answers carry (64 bits
    // over the two words at 8).
    std::uint64_t GetExperience() const;
    std::uint32_t GetValue() const;
    std::uint16_t GetLevel() const;
};
