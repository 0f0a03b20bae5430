#include "world/2DMapItem.h"

#include "foundation/BaseFunc.h"

#include <new>

int CMapItem::Release() {
    delete this;
    return 0;
}

void CMapItem::GetWorldPos(POINT* pPos) {
    if (!pPos)
        return;
    if (IGamemap* pMap = QueryDefaultGamemap())
        pMap->CellToWorld(m_nCellX, m_nCellY, &pPos->x, &pPos->y);
}

void CMapItem::GetCellPos(POINT* pPos) {
    if (pPos)
        *pPos = POINT{m_nCellX, m_nCellY};
}

void CMapItem::GetFootprint(POINT* pSize) {
    if (pSize)
        *pSize = POINT{1, 1};
}

C2DMapItem* Create2DMapItem(const POINT* pCell, int nType) {
    if (nType == 0 || !pCell)
        return nullptr;
    C2DMapItem* pItem = new (std::nothrow) C2DMapItem(nType);
    ASSERT(pItem);
    if (!pItem)
        return nullptr;
    pItem->SetCellPos(pCell->x, pCell->y);
    return pItem;
}
