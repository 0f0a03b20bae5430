#pragma once
// The battle record (type 1040, both ways): the server's voice for a battle
// as a whole (entry, set-up for a fight, a watch or a reconnection, rounds,
// fighters off-line or leaving, the end, boss and PK results); the client
// sends it once per round, when the round's actions have played.
//
// The battle command record (type 1041, both ways): the command the player
// gives the hero or its Phantling for a round; the server echoes it, and the
// echo marks the fighter as commanded.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

// Sub-types of the battle record.
enum : int {
    BATTLE_ENTER = 0,
    BATTLE_ROUND_NOTICE = 1,
    BATTLE_ROUND_SHOWN = 2,
    BATTLE_NEXT_ROUND = 3,
    BATTLE_LEAVE = 4,
    BATTLE_WATCH = 5,
    BATTLE_REMOVE_FIGHTER = 6,
    BATTLE_RECONNECT_FIGHT = 8,
    BATTLE_FIGHTER_OFFLINE = 9,
    BATTLE_FINISHED = 10,
    BATTLE_ROUND_NUMBER = 11,
    BATTLE_RECONNECT_WATCH = 12,
    BATTLE_RECONNECT_PLAIN = 13,
    BATTLE_PK_WIN = 14,
    BATTLE_FIGHTER_LEAVES = 15,
    BATTLE_BOSS_RESULT = 16,
    BATTLE_NOTICE = 17,
};

#pragma pack(push, 1)
struct SMsgBattle {
    SNetMsgHeader head;
    std::uint8_t ucSubType;
    std::uint8_t ucPad1[3];
    std::uint32_t idRole;
    std::uint8_t ucFighterType;
    std::uint8_t ucPad2[3];
    std::uint32_t dwRound; // or a UI command's argument (sub-type 17)
    std::uint32_t dwValue; // camp, finish flag, round time or boss result
    std::uint32_t idTessaryDoc;
    std::uint32_t dwBattleType;
    std::uint32_t dwFormation2; // formation * 100 + level
    std::uint32_t dwFormation1;
    std::uint32_t idBossRole;
};

struct SMsgBattleCommand {
    SNetMsgHeader head;
    std::uint32_t dwCode;
    std::uint8_t ucRound;
    std::uint8_t ucPad[3];
    std::uint32_t idActor;
    std::uint32_t dwActorType;
    std::uint32_t idTarget; // or the cell's x
    std::uint32_t dwCellY;
    std::uint32_t dwTargetType; // -1 for a cell
    std::uint32_t dwValue1;
    std::uint32_t dwValue2;
    std::uint32_t dwTurn;
};
#pragma pack(pop)
static_assert(sizeof(SMsgBattle) == 44);
static_assert(offsetof(SMsgBattle, ucSubType) == 4);
static_assert(offsetof(SMsgBattle, idRole) == 8);
static_assert(offsetof(SMsgBattle, ucFighterType) == 12);
static_assert(offsetof(SMsgBattle, dwRound) == 16);
static_assert(offsetof(SMsgBattle, dwValue) == 20);
static_assert(offsetof(SMsgBattle, idTessaryDoc) == 24);
static_assert(offsetof(SMsgBattle, dwBattleType) == 28);
static_assert(offsetof(SMsgBattle, dwFormation2) == 32);
static_assert(offsetof(SMsgBattle, dwFormation1) == 36);
static_assert(offsetof(SMsgBattle, idBossRole) == 40);
static_assert(sizeof(SMsgBattleCommand) == 44);
static_assert(offsetof(SMsgBattleCommand, dwCode) == 4);
static_assert(offsetof(SMsgBattleCommand, ucRound) == 8);
static_assert(offsetof(SMsgBattleCommand, idActor) == 12);
static_assert(offsetof(SMsgBattleCommand, dwActorType) == 16);
static_assert(offsetof(SMsgBattleCommand, idTarget) == 20);
static_assert(offsetof(SMsgBattleCommand, dwCellY) == 24);
static_assert(offsetof(SMsgBattleCommand, dwTargetType) == 28);
static_assert(offsetof(SMsgBattleCommand, dwValue1) == 32);
static_assert(offsetof(SMsgBattleCommand, dwValue2) == 36);
static_assert(offsetof(SMsgBattleCommand, dwTurn) == 40);

class CMsgBattle : public CNetMsg {
public:
    using CNetMsg::Create;
    bool Create(int nSubType, int nRound, std::uint32_t idRole, int nFighterType);

    // The received record as its layout (fields outside the record read 0).
    SMsgBattle Get() const;
};

// The two default commands, sent without fields: the Phantling's is 161,
// the hero's 162.
constexpr int BATTLECMD_DEFAULT_PHANTLING = 161;
constexpr int BATTLECMD_DEFAULT_HERO = 162;

class CMsgBattleCommand : public CNetMsg {
public:
    using CNetMsg::Create;
    bool Create(int nCode);
    // A command on a fighter.
    bool Create(int nCode, int nRound, std::uint32_t idActor, int nActorType,
                std::uint32_t idTarget, int nTargetType, std::uint32_t dwValue1,
                std::uint32_t dwValue2, int nTurn);
    // A command on a cell: the target type goes out as -1.
    bool CreateAtCell(int nCode, int nRound, std::uint32_t idActor, int nActorType, int nCellX,
                      int nCellY, std::uint32_t dwValue1, std::uint32_t dwValue2, int nTurn);

    SMsgBattleCommand Get() const;
};

// The battle grave (type 2065): the client's request is the bare 20-byte
// record asking for the Phantlings that fell in the finished battle; the
// server's answer lists them, 12 bytes each from offset 8.
constexpr std::size_t BATTLEGRAVE_REQUEST_SIZE = 20;
constexpr std::size_t BATTLEGRAVE_COUNT = 4;
constexpr std::size_t BATTLEGRAVE_ENTRIES = 8;
constexpr std::size_t BATTLEGRAVE_ENTRY_SIZE = 12;

struct SBattleGraveEntry {
    std::uint32_t idPhantling = 0;
    std::uint32_t idOwner = 0;
    int nCamp = 0;
};

class CMsgBattleGrave : public CNetMsg {
public:
    using CNetMsg::Create;
    bool Create();

    // The answer's count, cut to the entries the record holds.
    int GetCount() const;
    SBattleGraveEntry GetEntry(int nIndex) const;
};
