#pragma once
// The reward stage record (type 2073, both ways, 28 bytes): entering and
// leaving the stage, and where the other team members' marks move, stand and
// pick up gold. What a received one does is in handling/HandleMapState.cpp.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"
#include "time/TimeSource.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

constexpr int AWARDSTAGE_ENTER = 1;
constexpr int AWARDSTAGE_LEAVE = 2;
constexpr int AWARDSTAGE_MOVE = 3;
constexpr int AWARDSTAGE_POS = 4;
constexpr int AWARDSTAGE_PICKUP = 5;

#pragma pack(push, 1)
struct SMsgAwardStage {
    SNetMsgHeader head;
    std::uint8_t ucAction;
    std::uint8_t ucReserved[3];
    std::uint32_t idRole;
    std::uint32_t dwTime; // the client's time of building
    std::uint16_t usPosX;
    std::uint16_t usReserved2;
    std::uint16_t usPosY;
    std::uint16_t usReserved3;
    std::uint8_t ucDir; // a move's direction
    std::uint8_t ucReserved4[3];
};
#pragma pack(pop)
static_assert(sizeof(SMsgAwardStage) == 28);
static_assert(offsetof(SMsgAwardStage, idRole) == 8);
static_assert(offsetof(SMsgAwardStage, dwTime) == 12);
static_assert(offsetof(SMsgAwardStage, usPosX) == 16);
static_assert(offsetof(SMsgAwardStage, usPosY) == 20);
static_assert(offsetof(SMsgAwardStage, ucDir) == 24);

class CMsgAwardStage : public CNetMsg {
public:
    using CNetMsg::Create;
    // The role's entry into (1) or leave of (2) the stage, built now.
    bool Create(std::uint32_t idRole, int nAction) { return Create(idRole, nAction, 0, 0); }
    // The same with a cell: a pickup taken there (5).
    bool Create(std::uint32_t idRole, int nAction, int x, int y) {
        auto msg = NewRecord<SMsgAwardStage>(_MSG_AWARDSTAGE);
        msg.ucAction = static_cast<std::uint8_t>(nAction);
        msg.idRole = idRole;
        msg.dwTime = timeGetTime();
        msg.usPosX = static_cast<std::uint16_t>(x);
        msg.usPosY = static_cast<std::uint16_t>(y);
        return PutRecord(msg);
    }
    int GetAction() const { return GetReader().Get<std::uint8_t>(4); }
    std::uint32_t GetRole() const { return GetReader().Get<std::uint32_t>(8); }
    int GetPosX() const { return GetReader().Get<std::uint16_t>(16); }
    int GetPosY() const { return GetReader().Get<std::uint16_t>(20); }
    int GetDir() const { return GetReader().Get<std::uint8_t>(24); }
};
