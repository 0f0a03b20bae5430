/*
 * Describes the packed record and reads two of its fields, the skill id and level, at offsets
 * taken from the struct itself, so getters and layout move together.
 */
#pragma once
// The data record (type 1103, from the server): one entry of the hero's
// skill list (handling/HandleItemInfo.cpp).
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct SMsgDataRecord {
    SNetMsgHeader head;
    std::uint32_t dwUnused;
    std::uint32_t idSkill;
    std::uint16_t usLevel;
};
#pragma pack(pop)
// Depends on the packing: 4 + 4 + 4 + 2 is 14, which normal alignment would pad to 16.
static_assert(sizeof(SMsgDataRecord) == 14);
static_assert(offsetof(SMsgDataRecord, idSkill) == 8);
static_assert(offsetof(SMsgDataRecord, usLevel) == 12);

class CMsgDataRecord : public CNetMsg {
public:
    using CNetMsg::Create;

    std::uint32_t GetSkillId() const {
        return GetReader().Get<std::uint32_t>(offsetof(SMsgDataRecord, idSkill));
    }
    std::uint16_t GetLevel() const {
        return GetReader().Get<std::uint16_t>(offsetof(SMsgDataRecord, usLevel));
    }
};
