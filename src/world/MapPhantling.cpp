/*
 * Gives Phantling icons one fixed animation file and section, whatever their type, and creates
 * such an icon already placed on its cell.
 */
#include "world/MapPhantling.h"

#include "foundation/BaseFunc.h"
#include "foundation/SafeFormat.h"

#include <new>

const char* CMapPhantling::GetAniFile() const {
    return "ani/MapPhantlingIcon.Ani";
}

void CMapPhantling::GetAniSection(char* pszSection, std::size_t size) const {
    SafeFormatN(pszSection, size, "%s", "Default");
}

CMapPhantling* CreateMapPhantling(const POINT* pCell, int nType) {
    if (nType == 0 || !pCell)
        return nullptr;
    CMapPhantling* pItem = new (std::nothrow) CMapPhantling(nType);
    ASSERT(pItem);
    // A failed allocation also returns null, so callers must handle it.
    if (!pItem)
        return nullptr;
    pItem->SetCellPos(pCell->x, pCell->y);
    return pItem;
}
