// Positions on the battle field: the centre cell, mirroring to the hero's
// side and the place records of the fighters.
#include "battle/Battle.h"
#include "battle/Fighter.h"
#include "foundation/BaseFunc.h"
#include "foundation/GlobalFunc.h"
#include "roledata/BattleTables.h"
#include "roledata/RoleData.h"
#include "tessary/ITessary.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Marked cells of the battle field by key: cell x and y at 0 and 4.
constexpr int kMarkedCellTable = BattleTableLayout::TABLE_MARKED_CELL;

// Camps 0 and 2 see the field as it is stored; for the others it is turned around the centre cell.
bool Mirrored(int nHeroCamp) {
    return nHeroCamp != 0 && nHeroCamp != 2;
}

// trunc(v) for a value that may lie beyond int: it stops at int's edges.
int TruncToInt(float v) {
    // The negated test also catches NaN, which fails each comparison and becomes 0. The limit is 2
    // to the power of 31, which a float holds exactly, while INT_MAX would be rounded.
    if (!(v < 2147483648.0f))
        return std::isnan(v) ? 0 : INT_MAX;
    if (!(v >= -2147483648.0f))
        return INT_MIN;
    return static_cast<int>(v);
}

// Far beyond any battle map (a side holds at most 1023 cells around 0).
constexpr int kFieldCellLimit = 4096;

// 2 * centre - x, formed wide: a coordinate from outside (a fighter record,
// the role data) must not overflow; a result beyond int stays at its edge.
int MirrorCoord(int nCentre, int x) {
    // With the centre at 10, a 3 becomes 17, and a 17 becomes 3 again.
    const std::int64_t v = 2 * std::int64_t{nCentre} - x;
    return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}

// Copies a role-data record into a fixed record; a short record leaves zeros.
template <class T> void CopyRecord(const CRoleRecord& rec, T* pOut) {
    *pOut = T{};
    // The smaller size wins, so a record longer than T loses its tail and is never written past
    // the end of T. T has to be a type that may be copied byte by byte.
    std::memcpy(pOut, rec.Data(), rec.Size() < sizeof(T) ? rec.Size() : sizeof(T));
}

} // namespace

// Takes the centre from the record of the current map, then from that of map 0, and falls back to
// (0, 0). The mirror methods turn around this cell, so it has to be loaded before they are used.
void CBattle::LoadCentreCell() {
    auto tryMap = [this](std::uint32_t idMap) {
        const CRoleRecord* pRec = RoleDataQuery()->GetRecord(ROLETABLE_BATTLE_MAP, idMap);
        using namespace BattleFighterLayout;
        // A centre coordinate below 1 counts as not filled in, just like a missing record.
        if (!pRec || pRec->I32(CENTRE_X) < 1 || pRec->I32(CENTRE_Y) < 1)
            return false;
        m_ptCentre = POINT{pRec->I32(CENTRE_X), pRec->I32(CENTRE_Y)};
        return true;
    };
    if (!tryMap(static_cast<std::uint32_t>(GetMapId())) && !tryMap(0))
        m_ptCentre = POINT{0, 0};
}

void CBattle::UpdateCentreWorldPos() {
    // Without a map the former world position stays. Call it after LoadCentreCell, as it converts
    // the cell found there.
    if (m_pGamemap)
        m_pGamemap->CellToWorld(m_ptCentre.x, m_ptCentre.y, &m_ptCentreWorld.x, &m_ptCentreWorld.y);
}

void CBattle::MirrorPos(const POINT* pSrc, POINT* pDst) const {
    if (!pSrc || !pDst)
        return;
    // The source is copied first, so both pointers may name the same point, as they do in
    // GetPlaceRecord.
    const POINT src = *pSrc;
    if (Mirrored(m_nHeroCamp))
        *pDst = POINT{MirrorCoord(m_ptCentre.x, src.x), MirrorCoord(m_ptCentre.y, src.y)};
    else
        *pDst = src;
}

void CBattle::MirrorCell(const POINT* pSrc, POINT* pDst) const {
    MirrorPos(pSrc, pDst);
}

int CBattle::MirrorX(int x) const {
    return Mirrored(m_nHeroCamp) ? MirrorCoord(m_ptCentre.x, x) : x;
}

// Both limits belong to the field, so -4096 and 4096 still pass.
bool CBattle::IsFieldCell(const POINT& cell) {
    return cell.x >= -kFieldCellLimit && cell.x <= kFieldCellLimit && cell.y >= -kFieldCellLimit &&
           cell.y <= kFieldCellLimit;
}

int CBattle::MirrorDir(int nDir) const {
    // Half a turn in eight directions: 1 becomes 5 and 6 becomes 2. A negative value is no
    // direction and passes unchanged.
    return Mirrored(m_nHeroCamp) && nDir >= 0 ? (nDir + 4) % 8 : nDir;
}

int CBattle::MirrorDirEx(int nDir) const {
    return MirrorDir(nDir);
}

// Measures the world x distance from the centre cell to its diagonal neighbour, one further in
// both x and y, and returns the low 16 bits of it.
int CBattle::GetCellStepX() const {
    if (!m_pGamemap) {
        LogMsg(BRISEL_LOG_STAR "ASSERT(%s) in %d line of %s" BRISEL_LOG_STAR, "NULL != m_pGamemap",
               137, "battle/battleInfo");
        return 0;
    }
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    m_pGamemap->CellToWorld(m_ptCentre.x, m_ptCentre.y, &x0, &y0);
    m_pGamemap->CellToWorld(m_ptCentre.x + 1, m_ptCentre.y + 1, &x1, &y1);
    return (x1 - x0) & 0xFFFF;
}

// Finds the place of a fighter by a text key: map 5, camp 1, place 3 and formation 0 make
// "5_1_3_0". The result points to m_placeCopy, so the next call overwrites it; a caller that needs
// it longer must copy it.
const PlaceRecord* CBattle::GetPlaceRecord(int nCamp, int nPlace, int nFormation,
                                           const char* pszNeededBy) {
    char key[64];
    std::snprintf(key, sizeof(key), "%d_%d_%d_%d", GetMapId(), nCamp, nPlace, nFormation);
    const CRoleRecord* pRec = nullptr;
    // Both ways use the same key. Naming a user goes through NeedRecordByName, which also gets the
    // four numbers as text.
    if (pszNeededBy == nullptr) {
        pRec = RoleDataQuery()->GetRecordByName(ROLETABLE_BATTLE_PLACE, key);
    } else {
        char text[64];
        std::snprintf(text, sizeof(text), "%d %d %d %d", GetMapId(), nCamp, nPlace, nFormation);
        pRec = RoleDataQuery()->NeedRecordByName(ROLETABLE_BATTLE_PLACE, key, "place", pszNeededBy,
                                                 text);
    }
    if (!pRec)
        return nullptr;
    // The mirroring works on the copy, so the stored record keeps its own side and a second call
    // does not turn it back.
    CopyRecord(*pRec, &m_placeCopy);
    MirrorCell(&m_placeCopy.cell, &m_placeCopy.cell);
    MirrorCell(&m_placeCopy.cell2, &m_placeCopy.cell2);
    m_placeCopy.nDir = MirrorDirEx(m_placeCopy.nDir);
    m_placeCopy.nDir2 = MirrorDirEx(m_placeCopy.nDir2);
    return &m_placeCopy;
}

// Works like GetPlaceRecord, but for the map the caller names and without a formation. The result
// is valid until the next call, as it lies in m_startPlaceCopy.
const StartPlaceRecord* CBattle::GetStartPlaceRecord(int idMap, int nCamp, int nPlace) {
    char key[64];
    std::snprintf(key, sizeof(key), "%d_%d_%d", idMap, nCamp, nPlace);
    const CRoleRecord* pRec = RoleDataQuery()->GetRecordByName(ROLETABLE_BATTLE_START_PLACE, key);
    if (!pRec)
        return nullptr;
    CopyRecord(*pRec, &m_startPlaceCopy);
    MirrorCell(&m_startPlaceCopy.cell, &m_startPlaceCopy.cell);
    m_startPlaceCopy.nDir = MirrorDirEx(m_startPlaceCopy.nDir);
    return &m_startPlaceCopy;
}

// Gives the caller a copy of its own in pOut, and returns null with pOut untouched when there is
// no record. The cell is not mirrored here.
WatchPlaceRecord* CBattle::GetWatchPlaceRecord(const CFighter* pFighter, int nCamp, int nPlace,
                                               WatchPlaceRecord* pOut) {
    const CRoleRecord* pRec = RoleDataQuery()->GetRecord(
        ROLETABLE_BATTLE_WATCH_PLACE,
        RoleKey(static_cast<std::uint32_t>(nCamp), static_cast<std::uint32_t>(nPlace)));
    if (!pRec || !pOut)
        return nullptr;
    CopyRecord(*pRec, &m_watchPlaceCopy);
    // A phantling watches from two cells further along y, in the positive direction on side 1 and
    // the negative one otherwise.
    if (pFighter && pFighter->GetType() == FIGHTER_PHANTLING)
        m_watchPlaceCopy.cell.y += pFighter->GetSide() == 1 ? 2 : -2;
    *pOut = m_watchPlaceCopy;
    return pOut;
}

// The hero's own camp is side 2, whatever its number; any other camp is side 1.
int CBattle::GetCampSide(int nCamp) const {
    return nCamp == GetEffectiveHeroCamp() ? 2 : 1;
}

// Picks a random point on the line between two points, about 40 to 80 percent of the way. From (0,
// 0) to (300, 400) the distance is 500, so n lies between 200 and 400; an n of 250 gives (150,
// 200).
void CBattle::GetPointPartWay(const POINT* pFrom, const POINT* pTo, POINT* pOut) const {
    if (pFrom == nullptr || pTo == nullptr || pOut == nullptr)
        return;
    // Equal points have to leave here, since the distance of 0 would be a divisor below.
    if (*pFrom == *pTo) {
        *pOut = *pFrom;
        return;
    }
    const float dx = static_cast<float>(std::abs(static_cast<long long>(pTo->x) - pFrom->x));
    const float dy = static_cast<float>(std::abs(static_cast<long long>(pTo->y) - pFrom->y));
    const float d = std::sqrt(dx * dx + dy * dy);
    const int n = RandomBetween(TruncToInt(d * 0.4f), TruncToInt(d * 0.8f));
    const float f = static_cast<float>(n) / d;
    // The start is copied because pOut may be the same point as pFrom, whose x would be
    // overwritten before the y is worked out.
    const POINT from = *pFrom;
    // The difference is formed wide; far points keep their int edge.
    auto partWay = [f](int a, int b) {
        return TruncToInt(f * static_cast<float>(static_cast<std::int64_t>(b) - a) +
                          static_cast<float>(a));
    };
    pOut->x = partWay(from.x, pTo->x);
    pOut->y = partWay(from.y, pTo->y);
}

// The exit is the cell (0, -12) for side 2 and (0, 12) otherwise, in world coordinates. Without a
// map the point is (0, 0) and the answer is still TRUE.
BOOL CBattle::GetSideExitPoint(const CFighter* pFighter, POINT* pOut) const {
    if (pFighter == nullptr || pOut == nullptr)
        return FALSE;
    *pOut = POINT{0, 0};
    if (m_pGamemap != nullptr)
        m_pGamemap->CellToWorld(0, pFighter->GetSide() == 2 ? -12 : 12, &pOut->x, &pOut->y);
    return TRUE;
}

BOOL CBattle::GetMarkWorldPos(int nKey, POINT* pOut) const {
    // The marked cells are the camps' formation cells, keyed by screen side.
    const CRoleRecord* pMark =
        RoleDataQuery()->GetRecord(kMarkedCellTable, static_cast<std::uint32_t>(nKey));
    // On FALSE the caller's point is left as it was.
    if (pOut == nullptr || pMark == nullptr || m_pGamemap == nullptr)
        return FALSE;
    m_pGamemap->CellToWorld(pMark->I32(0), pMark->I32(4), &pOut->x, &pOut->y);
    return TRUE;
}
