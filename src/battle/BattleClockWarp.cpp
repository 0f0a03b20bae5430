#include "battle/BattleClockWarp.h"

#include "roledata/RoleData.h"
#include "time/TimeSource.h"

#include <cstdio>

CBattleClockWarp* g_pMotionClock = nullptr;

namespace {

BOOL g_bFighterCellShown = FALSE;

} // namespace

void SetFighterCellShown(BOOL bShown) {
    g_bFighterCellShown = bShown != 0 ? TRUE : FALSE;
}

BOOL IsFighterCellShown() {
    return g_bFighterCellShown;
}

DWORD CBattleClockWarp::GetClock() const {
    if (dwClock != 0)
        return dwClock;
    return timeGetTime() + static_cast<DWORD>(nOffset);
}

std::int64_t CBattleClockWarp::GetIntervalKey(const ClockWarpFighter& fighter) const {
    return ClockWarpLayout::IntervalKey(fighter.nMount, fighter.nLook, fighter.nViewValue, nAction);
}

BOOL CBattleClockWarp::Update(DWORD dwNow, const ClockWarpFighter* pFighter) {
    using namespace ClockWarpLayout;
    if (pFighter == nullptr)
        return TRUE;
    const std::int64_t now = dwNow;
    if (pFighter->nAction != nAction) {
        if (dwStart == 0)
            return FALSE;
        nOffset = static_cast<std::int32_t>(dwClock - dwNow);
        idFighter = 0;
        nFighterType = 0;
        return TRUE;
    }
    if (dwStart == 0)
        dwStart = pFighter->dwActionStart;
    const std::int64_t start0 = dwStart;

    IRoleDataEx* pData = RoleDataExQuery();
    // The table key comes from the server (command 115): one outside the
    // warps' tables would read another table's records as intervals, so it
    // warps nothing.
    const bool bWarpTable = nTableKey >= 0 && nTableKey <= TABLE_KEY_LAST;
    const int idTable = TABLE_BASE + (bWarpTable ? nTableKey : 0);
    const std::uint64_t key = static_cast<std::uint64_t>(GetIntervalKey(*pFighter));
    std::int64_t s = 0;
    // A warp the server starts is for a look and action the data warps.
    if (bWarpTable) {
        char szKey[96];
        std::snprintf(szKey, sizeof szKey, "%d %d %d %d %d", nTableKey, pFighter->nMount,
                      pFighter->nLook & 0xFFFF, pFighter->nViewValue, nAction);
        pData->NeedRecord(idTable, key, "clockwarp", "battle clock warp", szKey);
    }
    for (int i = 0;; ++i) {
        // The count is asked again after every interval that has passed.
        const CRoleRecord* pRecord = bWarpTable ? pData->GetRecord(idTable, key) : nullptr;
        const int nCount = pRecord != nullptr ? pRecord->I32(COUNT) : 0;
        if (i >= nCount)
            break;
        const std::size_t off = INTERVALS + static_cast<std::size_t>(i) * INTERVAL_SIZE;
        if (pRecord->Size() < off + INTERVAL_SIZE)
            return TRUE;
        const std::int64_t start = pRecord->I32(off);
        const std::int64_t end = pRecord->I32(off + 4);
        const std::int64_t duration = pRecord->I32(off + 8);
        if (now > start0 + start + duration + s) {
            s += end - start - duration;
            continue;
        }
        if (now <= start0 + start + s) {
            dwClock = static_cast<DWORD>(now + s);
            return FALSE;
        }
        // Inside the interval; a duration of 0 or less cannot reach here, the
        // test keeps the division safe whatever the data says.
        if (duration <= 0) {
            s += end - start - duration;
            continue;
        }
        dwClock = static_cast<DWORD>((now - start - start0 + s) * (end - start) / duration + start +
                                     start0);
        return FALSE;
    }
    dwClock = static_cast<DWORD>(nOffset + now + s);
    return FALSE;
}

CBattleClockWarp* CreateMotionClock() {
    if (g_pMotionClock != nullptr)
        return nullptr;
    g_pMotionClock = new CBattleClockWarp;
    return g_pMotionClock;
}

CBattleClockWarp* GetMotionClock() {
    return g_pMotionClock;
}

void DestroyMotionClock() {
    delete g_pMotionClock;
    g_pMotionClock = nullptr;
}

DWORD GetMotionTime() {
    return g_pMotionClock != nullptr ? g_pMotionClock->GetClock() : timeGetTime();
}
