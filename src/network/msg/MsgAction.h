#pragma once
// The general action record (type 1010): one small action of one role. The
// hero sends its turns, poses, jumps, flights, map changes, skill requests and
// countdown echoes with it.
#include "network/NetMsg.h"
#include "network/msg/MsgRecordRead.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

using OBJID = std::uint32_t;

// Action codes the hero sends.
constexpr int actionTurn = 79;
constexpr int actionPose = 81;
constexpr int actionChgMap = 85;
constexpr int actionXpSkill = 94;
constexpr int actionEcho = 100;
constexpr int actionJump = 133;
constexpr int actionFly = 143;

#pragma pack(push, 1)
struct SMsgAction {
    std::uint16_t unMsgSize;
    std::uint16_t unMsgType;
    std::uint32_t dwTime; // when built, or a value the builder gives
    std::uint32_t idUser;
    std::uint32_t dwParam;
    std::uint32_t dwData; // or the target cell: x at 16, y at 18
    std::uint16_t usPosX;
    std::uint16_t usPosY;
    std::uint16_t usDir;
    std::uint16_t usReserved;
    std::uint32_t dwParam2;
    std::uint16_t usAction;
    std::uint16_t usReserved2;
};
#pragma pack(pop)
static_assert(sizeof(SMsgAction) == 36);
static_assert(offsetof(SMsgAction, dwTime) == 4);
static_assert(offsetof(SMsgAction, idUser) == 8);
static_assert(offsetof(SMsgAction, dwParam) == 12);
static_assert(offsetof(SMsgAction, dwData) == 16);
static_assert(offsetof(SMsgAction, usPosX) == 20);
static_assert(offsetof(SMsgAction, usPosY) == 22);
static_assert(offsetof(SMsgAction, usDir) == 24);
static_assert(offsetof(SMsgAction, dwParam2) == 28);
static_assert(offsetof(SMsgAction, usAction) == 32);

class CMsgAction : public CNetMsg {
public:
    using CNetMsg::Create;
    // The role's cell, direction and action with one value; the time is now.
    // False (nothing built) for a role id of 0.
    bool Create(OBJID idUser, int nPosX, int nPosY, int nDir, int nAction, std::uint32_t dwData);
    // The form with a target cell (jump, flight, map change): a time of 0
    // means now.
    bool Create(OBJID idUser, int nPosX, int nPosY, int nDir, int nAction, int nTargetX,
                int nTargetY, std::uint32_t dwTime, std::uint32_t dwParam2, std::uint32_t dwParam);
    // The form with the action alone: the time is now, every other field 0.
    bool Create(int nAction);

    // The record (a received one, or the one built).
    SMsgAction Info() const { return ReadNetLayoutPrefix<SMsgAction>(GetReader()); }
    // Sends back a copy of a received record with its target cell replaced.
    bool CreateEcho(const CMsgAction& received, int nTargetX, int nTargetY);
};

// Action codes of the map entry and its request chain.
constexpr int actionEnterMap = 74;
constexpr int actionGetItemSet = 75;
constexpr int actionGetGoodFriend = 76;
constexpr int actionGetWeaponSkillSet = 77;
constexpr int actionGetMagicSet = 78;
constexpr int actionChgMapDone = 86;
constexpr int actionGetSynAttr = 97;
constexpr int actionQueryPlayer = 102;
constexpr int actionWindowRequest = 126;
constexpr int actionGetStatistic = 130;
constexpr int actionLeave = 132;
constexpr int actionSynchro = 138;
constexpr int actionQueryRegisteredPhantling = 233;
