#pragma once
// The clock the other fighters' animations run on while one fighter plays a
// chosen action: slowed down or sped up during the time intervals that the
// role data gives for that fighter's look and action. At most one exists; the
// battle creates it on demand, updates it once per battle step and deletes it
// when it reports that it is over.
#include "battle/PlaybackTypes.h"
#include "roledata/RoleData.h"

#include <cstdint>

using DWORD = std::uint32_t;

// The warp intervals' tables and records: ClockWarpLayout (roledata/RoleData.h).

// What the warp reads of its fighter in a step.
struct ClockWarpFighter {
    int nAction = 0;         // the action it plays now
    DWORD dwActionStart = 0; // when it started that action
    int nMount = 0;
    int nLook = 0;      // 16 bits of it count
    int nViewValue = 0; // its role view's answer to query 19
};

class CBattleClockWarp {
public:
    void SetFighter(OBJID id, int nType) {
        idFighter = id;
        nFighterType = nType;
    }
    void SetTableKey(int n) { nTableKey = n; }
    void SetAction(int n) { nAction = n; }
    // The warped time, or the system time plus the offset left by the warp.
    DWORD GetClock() const;
    // Recomputes the clock for `dwNow` with the fighter as it is now (null:
    // it has left the battle); TRUE when the warp is over.
    BOOL Update(DWORD dwNow, const ClockWarpFighter* pFighter);
    // The interval table key of the fighter and this warp's action.
    std::int64_t GetIntervalKey(const ClockWarpFighter& fighter) const;

    OBJID idFighter = 0;
    std::int32_t nFighterType = 0;
    std::int32_t nTableKey = 1;
    std::int32_t nAction = 0;
    DWORD dwStart = 0;
    DWORD dwClock = 0;
    std::int32_t nOffset = 0;
};

// The battle core's name for the one warp.
using CMotionClock = CBattleClockWarp;
extern CBattleClockWarp* g_pMotionClock;

// A new warp when none exists (null otherwise, the first left as it is).
CBattleClockWarp* CreateMotionClock();
CBattleClockWarp* GetMotionClock();
void DestroyMotionClock();
// The time the fighters' animations read: the warp's clock, else the tick.
DWORD GetMotionTime();

// Whether the fighters draw the marker of their cell (the game master's
// "FighterCellShow"); off at start.
void SetFighterCellShown(BOOL bShown);
BOOL IsFighterCellShown();
