#pragma once
// The training ground record (type 2085, both ways; 36 bytes from the client,
// string list at 34): entering and leaving training spots, the settlement and
// the ground's member list. What a received one does is in
// handling/HandleTraining.cpp.
#include "network/NetMsg.h"
#include "network/msg/MsgStringList.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

constexpr std::size_t TRAININGGROUND_LIST_OFFSET = 34;
constexpr int TRAININGGROUND_ENTER = 5;
constexpr int TRAININGGROUND_SETTLE = 6;
constexpr int TRAININGGROUND_MEMBERS = 7;

#pragma pack(push, 1)
struct SMsgTrainingGround {
    SNetMsgHeader head;
    std::uint16_t usAction;
    std::uint16_t usReserved;
    std::uint32_t dwValue;  // the entry's id or 0
    std::uint32_t idTarget; // teleport target
    std::uint32_t idGround;
    std::uint32_t dwSecond;
    std::uint32_t dwThird;
    std::uint32_t dwResult; // the server's answer to entering
    std::uint8_t ucTotal;   // the players the ground counts
    std::uint8_t ucPage;
    std::uint8_t ucList[2]; // a request's empty list
};
#pragma pack(pop)
static_assert(sizeof(SMsgTrainingGround) == 36);
static_assert(offsetof(SMsgTrainingGround, idGround) == 16);
static_assert(offsetof(SMsgTrainingGround, dwSecond) == 20);
static_assert(offsetof(SMsgTrainingGround, dwResult) == 28);
static_assert(offsetof(SMsgTrainingGround, ucTotal) == 32);
static_assert(offsetof(SMsgTrainingGround, ucList) == TRAININGGROUND_LIST_OFFSET);

class CMsgTrainingGround : public CNetListMsgAt<TRAININGGROUND_LIST_OFFSET> {
public:
    using CNetMsg::Create;
    // A request of the client: the action, the page at 33 and the value at
    // 8, the ground's fields empty.
    bool Create(int nAction, int nPage, std::uint32_t dwValue);
    // The request to train (action 5): the training NPC at 8, the training's
    // id at 16 and its value at 20.
    bool CreateEnter(std::uint32_t idNpc, std::uint32_t idTraining, std::uint32_t dwValue);
    // A teleport: to an area (action 4, the area at 16) when it is not 0,
    // else to a player (action 8, the player at 12).
    bool CreateTeleport(std::uint32_t idPlayer, std::uint32_t dwArea);
    int GetAction() const { return GetReader().Get<std::uint16_t>(4); }
    std::uint32_t GetGround() const { return GetReader().Get<std::uint32_t>(16); }
    std::uint32_t GetSecond() const { return GetReader().Get<std::uint32_t>(20); }
    int GetResult() const { return GetReader().Get<std::int32_t>(28); }
    int GetTotal() const { return GetReader().Get<std::uint8_t>(32); }
};
