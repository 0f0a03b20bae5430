/*
 * Describes the packed weapon skill record and reads its three fields by offset through the
 * message's reader.
 */
#pragma once
// The weapon skill record (type 1104, from the server): the experience of one
// weapon proficiency of the hero (handling/HandleItemInfo.cpp).
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
// The packing matters: with normal alignment the struct would be padded to 12 bytes and the size
// assertion would fail.
struct SMsgWeaponSkill {
    SNetMsgHeader head;
    std::uint32_t dwExp;
    std::uint16_t usType;
    std::uint8_t ucIgnore;
};
#pragma pack(pop)
static_assert(sizeof(SMsgWeaponSkill) == 11);
static_assert(offsetof(SMsgWeaponSkill, dwExp) == 4);
static_assert(offsetof(SMsgWeaponSkill, usType) == 8);
static_assert(offsetof(SMsgWeaponSkill, ucIgnore) == 10);

class CMsgWeaponSkill : public CNetMsg {
public:
    using CNetMsg::Create;

    std::uint32_t GetExp() const {
        return GetReader().Get<std::uint32_t>(offsetof(SMsgWeaponSkill, dwExp));
    }
    std::uint16_t GetSkillType() const {
        return GetReader().Get<std::uint16_t>(offsetof(SMsgWeaponSkill, usType));
    }
    // Any value but 0 counts as set, so 1 and 255 both give true.
    bool IsIgnored() const {
        return GetReader().Get<std::uint8_t>(offsetof(SMsgWeaponSkill, ucIgnore)) != 0;
    }
};
