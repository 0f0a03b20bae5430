#pragma once
// The small records the battle shares with the battle messages and windows:
// the fighter record a fighter entry fills, the fighter details of the target
// panel, the per-fighter attribute record, the fighter value notice, the
// fighter statuses and the place records of the battle field.
#include "feature/CardManager.h"  // CaptureRateInfo
#include "gamemap/GamemapTypes.h" // POINT, BOOL
#include "roledata/BattleTables.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Whether a tick time is reached, measured as a distance so a deadline past
// the tick counter's wrap is not taken as long gone.
inline bool TickReached(std::uint32_t dwNow, std::uint32_t dwDeadline) {
    return static_cast<std::int32_t>(dwNow - dwDeadline) >= 0;
}

using OBJID = std::uint32_t;

// Fighter type bits.
enum : int {
    FIGHTER_PLAYER = 1,
    FIGHTER_PHANTLING = 2,
    FIGHTER_WILD = 4,
    FIGHTER_CARRIER = 8,
    FIGHTER_MONSTER = 32,
    FIGHTER_CONJURED = 128,
};

// The two special monsters: a fighter of type 32 of either kind has no role
// view and starts inactive.
constexpr OBJID MONSTER_SPECIAL_A = 501224;
constexpr OBJID MONSTER_SPECIAL_B = 501225;

// Battle states (GetState).
enum : int {
    BATTLESTATE_FIGHTERS_COMPLETE = 1,
    BATTLESTATE_SCENE_ENTERED = 2,
    BATTLESTATE_COMMAND_INPUT = 3,
    BATTLESTATE_PLAYING = 4,
    BATTLESTATE_PLAYED = 5,
    BATTLESTATE_NEXT_ROUND = 6,
    BATTLESTATE_IDLE = 7,
};

// One status a fighter record brings along.
struct FighterStatusInit {
    std::uint32_t idStatus = 0;
    int nRounds = 0;
    int nThird = 0;
};

// What one fighter entry of the fighter message gives the battle.
struct FighterRecord {
    std::uint8_t ucValueA = 0;
    std::uint8_t ucLevel = 0;
    std::uint16_t usLookEx = 0;
    std::uint8_t ucGrade = 0;
    OBJID id = 0;
    int nType = 0;
    std::uint32_t idKind = 0;
    std::uint16_t usHair = 0;
    int nCamp = 0;
    std::uint16_t usPlace = 0;
    std::uint16_t usValueB = 0;
    int nFriend = 0;
    int nGarment = 0;
    int nArmet = 0;
    int nArmor = 0;
    int nRWeapon = 0;
    int nLife = 0;
    int nGauge = 0;
    int nMaxLife = 0;
    std::uint16_t ausEffect[8] = {};
    std::uint8_t ucInactive = 0;
    OBJID idOwner = 0;
    std::int32_t nState = 0;
    int nMountType = 0;
    POINT cellHome{0, 0};
    std::vector<FighterStatusInit> statuses;
    std::string strName;
};

// Details of one fighter for the target panel; the battle owns stored ones.
struct FighterDetail {
    OBJID id = 0;
    int nType = 0;
    int nLook = 0;
    std::uint16_t ausValue[8] = {};
    std::string strName;
};

// A fighter's capture rate from attribute kinds 5 to 14, the second-copy
// mark being the caller's kind word: what a capture card shows of it.
using FighterAttr = CaptureRateInfo;

// A change of a fighter value told to the battle windows by UI command 1110
// (codes: 1 max life change, 2 life change shown, 3 mana change, 4 life, 5 max
// life, 6 gauge, 9 and 11 Phantling skill ends).
struct FighterNotice {
    OBJID id = 0;
    int nType = 0;
    int nCode = 0;
    int nValue = 0;
};

// The place of a fighter on the battle field: home cell and direction, then
// the cell and direction it enters from.
struct PlaceRecord {
    int anLead[2] = {};
    POINT cell{0, 0};
    int nDir = 0;
    POINT cell2{0, 0};
    int nDir2 = 0;
};
static_assert(sizeof(PlaceRecord) == 32);

struct StartPlaceRecord {
    int anLead[2] = {};
    POINT cell{0, 0};
    int nDir = 0;
};
static_assert(sizeof(StartPlaceRecord) == 20);

struct WatchPlaceRecord {
    int anLead[2] = {};
    POINT cell{0, 0};
    int anMore[2] = {};
};
static_assert(sizeof(WatchPlaceRecord) == 24);
static_assert(offsetof(WatchPlaceRecord, cell) == BattleFighterLayout::WATCH_X);
