#pragma once
// The skill learning record (type 1031, both ways, 16 bytes): the skill
// tree's request to learn or raise a skill, and the server's answer with
// the result. What a received one does is in handling/HandleMapState.cpp.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

constexpr int SKILLLEARN_LEARN = 1;
constexpr int SKILLLEARN_RAISE = 2;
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
    using CNetMsg::Create;
    // The request: learn (1) or raise (2) the skill; no result.
    bool Create(int nAction, std::uint32_t idSkill) {
        auto rec = NewRecord<SMsgSkillLearn>(_MSG_SKILLLEARN);
        rec.usAction = static_cast<std::uint16_t>(nAction);
        rec.idSkill = idSkill;
        return PutRecord(rec);
    }
    int GetAction() const { return GetReader().Get<std::uint16_t>(4); }
    std::uint32_t GetSkill() const { return GetReader().Get<std::uint32_t>(8); }
    int GetResult() const { return GetReader().Get<std::uint8_t>(12); }
};
