#include "world/MapPhantling.h"

#include "foundation/BaseFunc.h"

#include <new>

CMapPhantling* CreateMapPhantling(const POINT* pCell, int nType) {
    if (nType == 0 || !pCell)
        return nullptr;
    CMapPhantling* pItem = new (std::nothrow) CMapPhantling(nType);
    ASSERT(pItem);
    if (!pItem)
        return nullptr;
    pItem->SetCellPos(pCell->x, pCell->y);
    return pItem;
}
