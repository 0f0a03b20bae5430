/*
 * Gives the default answers of the map's own objects: a footprint of one cell, no offset, and a
 * world position asked of the map.
 */
#include "MapObj.h"

int CMapObj::Release() {
    delete this;
    return 0;
}

void CMapObj::GetFootprint(POINT* pSize) {
    if (pSize)
        *pSize = POINT{1, 1};
}

int CMapObj::GetOffset(int* pX, int* pY) {
    if (pX)
        *pX = 0;
    if (pY)
        *pY = 0;
    return 0;
}

void CMapCellObj::GetWorldPos(POINT* pPos) {
    // Without a map the caller's point is left unchanged.
    if (pPos && m_pMap)
        m_pMap->CellToWorld(m_nCellX, m_nCellY, &pPos->x, &pPos->y);
}

void CMapCellObj::GetCellPos(POINT* pPos) {
    if (pPos)
        *pPos = POINT{m_nCellX, m_nCellY};
}
