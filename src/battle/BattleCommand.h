#pragma once
// One battle command of a role's command queue: what the role does next (walk,
// act, get hurt, fall, ...) with the values its handler reads. Copied by
// value; the queue owns its copies.
#include "foundation/VornString.h"

#include <cstdint>

using DWORD = std::uint32_t;

// A point on the battle field: x, y on the ground and a height z.
struct BattlePoint {
    int x = 0;
    int y = 0;
    int z = 0;
};

// Command types (nType).
enum : int {
    BCMD_STAND = 1,
    BCMD_WALK = 2,
    BCMD_WALK_OR_LIE = 3,
    BCMD_ACTION = 15,
    BCMD_DIE = 17,
    BCMD_HURT = 19,
    BCMD_HURT2 = 20,
    BCMD_ESCAPE_FAILED = 21,
    BCMD_BLINK = 22,
    BCMD_JUMP = 23,
    BCMD_LUNGE = 24,
    BCMD_KNOCK_FLY = 28,
    BCMD_SCALE = 29,
    BCMD_WAIT = 30,
    BCMD_TURN = 35,
    BCMD_WALK_IN = 47,
    BCMD_LIFT_LOW = 42,
    BCMD_LIFT_HIGH = 43,
    BCMD_FOLLOW_ARROW = 45,
    BCMD_TO_CARRIER = 48,
    BCMD_HIT_FLIGHT = 49,
    BCMD_LAST = 49,
};

// Command states (nState).
enum : int {
    BCMDSTATE_NEW = 0,
    BCMDSTATE_RUN_A = 2,
    BCMDSTATE_RUN_B = 3,
    BCMDSTATE_WAIT = 5,
    BCMDSTATE_DONE = 6,
};

struct SBattleCommand {
    int nType = 0;
    int nState = 0;
    int nParam1 = 0;
    int nDir = 0;
    int nParam2 = 0;
    int nParam3 = 0;
    BattlePoint posTarget;
    BattlePoint posStart;
    int nStepX = 0;
    int nStepY = 0;
    int nStepZ = 0;
    DWORD dwDeadline = 0;
    int bBlocking = 1;
    int nValue = 0;
    int nHoldFrom = 0;
    int nHoldAt = 0;
    int anUnused[2] = {};
    float fValue = 0.0f;
    float fStartScale = 1.0f;
    int nUnset = 0;
    int nMotion2 = 0;
    int nSpare = 0;
    CVornString strEffect;
};
