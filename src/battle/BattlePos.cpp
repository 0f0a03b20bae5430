// Positions on the battle field: the centre cell, mirroring to the hero's
// side and the place records of the fighters.
#include "battle/Battle.h"
#include "battle/Fighter.h"
#include "foundation/BaseFunc.h"
#include "foundation/GlobalFunc.h"
#include "roledata/BattleTables.h"
#include "roledata/RoleData.h"
#include "tessary/ITessary.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Marked cells of the battle field by key: cell x and y at 0 and 4.
constexpr int kMarkedCellTable = BattleTableLayout::TABLE_MARKED_CELL;

bool Mirrored(int nHeroCamp) {
    return nHeroCamp != 0 && nHeroCamp != 2;
}

// Copies a role-data record into a fixed record; a short record leaves zeros.
template <class T> void CopyRecord(const CRoleRecord& rec, T* pOut) {
    *pOut = T{};
    std::memcpy(pOut, rec.Data(), rec.Size() < sizeof(T) ? rec.Size() : sizeof(T));
}

} // namespace

void CBattle::LoadCentreCell() {
    auto tryMap = [this](std::uint32_t idMap) {
        const CRoleRecord* pRec = RoleDataQuery()->GetRecord(ROLETABLE_BATTLE_MAP, idMap);
        if (!pRec || pRec->I32(8) < 1 || pRec->I32(12) < 1)
            return false;
        m_ptCentre = POINT{pRec->I32(8), pRec->I32(12)};
        return true;
    };
    if (!tryMap(static_cast<std::uint32_t>(GetMapId())) && !tryMap(0))
        m_ptCentre = POINT{0, 0};
}

void CBattle::UpdateCentreWorldPos() {
    if (m_pGamemap)
        m_pGamemap->CellToWorld(m_ptCentre.x, m_ptCentre.y, &m_ptCentreWorld.x, &m_ptCentreWorld.y);
}

void CBattle::MirrorPos(const POINT* pSrc, POINT* pDst) const {
    if (!pSrc || !pDst)
        return;
    const POINT src = *pSrc;
    if (Mirrored(m_nHeroCamp))
        *pDst = POINT{2 * m_ptCentre.x - src.x, 2 * m_ptCentre.y - src.y};
    else
        *pDst = src;
}

void CBattle::MirrorCell(const POINT* pSrc, POINT* pDst) const {
    MirrorPos(pSrc, pDst);
}

int CBattle::MirrorX(int x) const {
    return Mirrored(m_nHeroCamp) ? 2 * m_ptCentre.x - x : x;
}

int CBattle::MirrorDir(int nDir) const {
    return Mirrored(m_nHeroCamp) && nDir >= 0 ? (nDir + 4) % 8 : nDir;
}

int CBattle::MirrorDirEx(int nDir) const {
    return MirrorDir(nDir);
}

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

const PlaceRecord* CBattle::GetPlaceRecord(int nCamp, int nPlace, int nFormation) {
    char key[64];
    std::snprintf(key, sizeof(key), "%d_%d_%d_%d", GetMapId(), nCamp, nPlace, nFormation);
    const CRoleRecord* pRec = RoleDataQuery()->GetRecordByName(ROLETABLE_BATTLE_PLACE, key);
    if (!pRec)
        return nullptr;
    CopyRecord(*pRec, &m_placeCopy);
    MirrorCell(&m_placeCopy.cell, &m_placeCopy.cell);
    MirrorCell(&m_placeCopy.cell2, &m_placeCopy.cell2);
    m_placeCopy.nDir = MirrorDirEx(m_placeCopy.nDir);
    m_placeCopy.nDir2 = MirrorDirEx(m_placeCopy.nDir2);
    return &m_placeCopy;
}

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

WatchPlaceRecord* CBattle::GetWatchPlaceRecord(const CFighter* pFighter, int nCamp, int nPlace,
                                               WatchPlaceRecord* pOut) {
    const CRoleRecord* pRec = RoleDataQuery()->GetRecord(
        ROLETABLE_BATTLE_WATCH_PLACE,
        RoleKey(static_cast<std::uint32_t>(nCamp), static_cast<std::uint32_t>(nPlace)));
    if (!pRec || !pOut)
        return nullptr;
    CopyRecord(*pRec, &m_watchPlaceCopy);
    if (pFighter && pFighter->GetType() == FIGHTER_PHANTLING)
        m_watchPlaceCopy.cell.y += pFighter->GetSide() == 1 ? 2 : -2;
    *pOut = m_watchPlaceCopy;
    return pOut;
}

int CBattle::GetCampSide(int nCamp) const {
    return nCamp == GetEffectiveHeroCamp() ? 2 : 1;
}

void CBattle::GetPointPartWay(const POINT* pFrom, const POINT* pTo, POINT* pOut) const {
    if (pFrom == nullptr || pTo == nullptr || pOut == nullptr)
        return;
    if (*pFrom == *pTo) {
        *pOut = *pFrom;
        return;
    }
    const float dx = static_cast<float>(std::abs(static_cast<long long>(pTo->x) - pFrom->x));
    const float dy = static_cast<float>(std::abs(static_cast<long long>(pTo->y) - pFrom->y));
    const float d = std::sqrt(dx * dx + dy * dy);
    const int n = RandomBetween(static_cast<int>(d * 0.4f), static_cast<int>(d * 0.8f));
    const float f = static_cast<float>(n) / d;
    const POINT from = *pFrom;
    pOut->x =
        static_cast<int>(f * static_cast<float>(pTo->x - from.x) + static_cast<float>(from.x));
    pOut->y =
        static_cast<int>(f * static_cast<float>(pTo->y - from.y) + static_cast<float>(from.y));
}

BOOL CBattle::GetMarkWorldPos(int nKey, POINT* pOut) const {
    // The marked cells are the camps' formation cells, keyed by screen side.
    const CRoleRecord* pMark =
        RoleDataQuery()->GetRecord(kMarkedCellTable, static_cast<std::uint32_t>(nKey));
    if (pOut == nullptr || pMark == nullptr || m_pGamemap == nullptr)
        return FALSE;
    m_pGamemap->CellToWorld(pMark->I32(0), pMark->I32(4), &pOut->x, &pOut->y);
    return TRUE;
}
