#pragma once
// The skill level record (type 2084, server to client): a role's training
// skill or ordinary skill took a new level or experience. What a received
// one does is in handling/HandleMapState.cpp.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

// The record up to its level-up flag.
constexpr std::size_t SKILLLIST_FIXED = 33;

#pragma pack(push, 1)
struct SMsgSkillList {
    SNetMsgHeader head;
    std::uint32_t idRole;
    std::uint32_t idTrainSkill;  // 0: an ordinary skill
    std::uint32_t dwKindOrSkill; // a training list kind (low 16 bits) or the skill id
    std::uint32_t dwReserved;
    std::uint16_t usLevel;
    std::uint16_t usReserved;
    std::uint32_t dwExp;
    std::uint32_t dwReserved2;
    std::uint8_t ucLevelUp; // 1: a level was gained
    std::uint8_t ucReserved[3];
};
#pragma pack(pop)
static_assert(sizeof(SMsgSkillList) == 36);
static_assert(offsetof(SMsgSkillList, idTrainSkill) == 8);
static_assert(offsetof(SMsgSkillList, dwKindOrSkill) == 12);
static_assert(offsetof(SMsgSkillList, usLevel) == 20);
static_assert(offsetof(SMsgSkillList, dwExp) == 24);
static_assert(offsetof(SMsgSkillList, ucLevelUp) == SKILLLIST_FIXED - 1);

class CMsgSkillList : public CNetMsg {
public:
    std::uint32_t GetRole() const { return GetReader().Get<std::uint32_t>(4); }
    std::uint32_t GetTrainSkill() const { return GetReader().Get<std::uint32_t>(8); }
    int GetTrainKind() const { return GetReader().Get<std::uint16_t>(12); }
    std::uint32_t GetSkill() const { return GetReader().Get<std::uint32_t>(12); }
    int GetLevel() const { return GetReader().Get<std::uint16_t>(20); }
    std::uint32_t GetExp() const { return GetReader().Get<std::uint32_t>(24); }
    int GetLevelUp() const { return GetReader().Get<std::uint8_t>(32); }
};
