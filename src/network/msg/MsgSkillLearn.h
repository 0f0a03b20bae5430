#pragma once
// The skill learning record (type 1031, both ways, 16 bytes): the server's
// answer to learning or forgetting a skill of the skill tree. What a
// received one does is in handling/HandleMapState.cpp.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

constexpr int SKILLLEARN_LEARN = 1;
constexpr int SKILLLEARN_FORGET = 2;
constexpr int SKILLLEARN_DONE = 1;

#pragma pack(push, 1)
struct SMsgSkillLearn {
    SNetMsgHeader head;
    std::uint16_t usAction;
    std::uint16_t usReserved;
    std::uint32_t idSkill;
    std::uint8_t ucResult; // 1: done
    std::uint8_t ucReserved[3];
};
#pragma pack(pop)
static_assert(sizeof(SMsgSkillLearn) == 16);
static_assert(offsetof(SMsgSkillLearn, idSkill) == 8);
static_assert(offsetof(SMsgSkillLearn, ucResult) == 12);

class CMsgSkillLearn : public CNetMsg {
public:
    int GetAction() const { return GetReader().Get<std::uint16_t>(4); }
    std::uint32_t GetSkill() const { return GetReader().Get<std::uint32_t>(8); }
    int GetResult() const { return GetReader().Get<std::uint8_t>(12); }
};
