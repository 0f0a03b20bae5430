/*
 * Keeps the map's things in one vector in the order they were added, each entry owning its icon.
 * AddItem stores the entry before it registers the icon with the default map, and removals end in
 * FreeEntry, which undoes both. GetItemAt and PickItem search the same vector by cell and by mouse
 * position. An index for GetItem is good only until the next removal, which shifts later entries
 * down.
 */
#include "world/MapItemManager.h"

#include "foundation/BaseFunc.h"
#include "foundation/ListBound.h"
#include "role/Hero.h"
#include "world/MapPhantling.h"

#include <new>

namespace {

// A null pMap skips the unregistering, for icons that were never registered or whose map may be
// gone.
void FreeEntry(SMapItemInfo* pInfo, IGamemap* pMap) {
    if (!pInfo)
        return;
    if (pInfo->pIcon) {
        if (pMap)
            pMap->DelMapObj(pInfo->pIcon);
        try {
            delete pInfo->pIcon;
        } catch (...) {
            // An icon that fails in its destructor is gone all the same.
        }
    }
    delete pInfo;
}

} // namespace

CMapItemManager::~CMapItemManager() {
    // At exit the default map may already be gone: the icons are deleted
    // without it, which leaves nothing behind that a later frame could reach.
    for (SMapItemInfo* pInfo : m_setItem)
        FreeEntry(pInfo, nullptr);
    m_setItem.clear();
}

void CMapItemManager::AddItem(OBJID id, int nType, const POINT* pCell, int nKind) {
    if (!pCell)
        return;
    // Only the id is compared here, so an item and a Phantling cannot share one, though DelItem
    // asks for the kind too.
    for (auto it = m_setItem.rbegin(); it != m_setItem.rend(); ++it)
        if ((*it)->id == id)
            return;
    if (!ListHasRoom(m_setItem.size(), "map items"))
        return;
    SMapItemInfo* pInfo = new (std::nothrow) SMapItemInfo;
    ASSERT(pInfo);
    if (!pInfo)
        return;
    pInfo->id = id;
    pInfo->nType = nType;
    pInfo->nKind = nKind;
    pInfo->x = pCell->x;
    pInfo->y = pCell->y;
    // The icon may come back null; the entry is kept all the same and can still be found by cell
    // or mouse.
    if (nKind == MAPITEM_KIND_PHANTLING)
        pInfo->pIcon = CreateMapPhantling(pCell, nType);
    else
        pInfo->pIcon = Create2DMapItem(pCell, nType);
    try {
        m_setItem.push_back(pInfo);
    } catch (...) {
        // The icon is not on the map yet, so there is nothing to unregister.
        FreeEntry(pInfo, nullptr);
        return;
    }
    if (pInfo->pIcon)
        if (IGamemap* pMap = QueryDefaultGamemap())
            pMap->AddMapObj(pInfo->pIcon);
}

void CMapItemManager::DeleteAt(std::size_t nIndex) {
    SMapItemInfo* pInfo = m_setItem[nIndex];
    // The pointer leaves the vector before it is freed. The caller must pass a valid index.
    m_setItem.erase(m_setItem.begin() + static_cast<std::ptrdiff_t>(nIndex));
    FreeEntry(pInfo, QueryDefaultGamemap());
}

void CMapItemManager::DelItem(OBJID id, int nKind) {
    for (std::size_t i = m_setItem.size(); i-- > 0;) {
        if (m_setItem[i]->id == id && m_setItem[i]->nKind == nKind) {
            DeleteAt(i);
            return;
        }
    }
}

void CMapItemManager::DelOutOfRangeItems() {
    const POINT hero{g_objHero.GetSyncX(), g_objHero.GetSyncY()};
    // Without a positive hero cell there is nothing to measure from, so all entries stay.
    if (hero.x <= 0 || hero.y <= 0)
        return;
    IGamemap* pMap = QueryDefaultGamemap();
    if (!pMap)
        return;
    // Backwards, because DeleteAt closes the gap and a forward loop would skip the next entry.
    for (std::size_t i = m_setItem.size(); i-- > 0;) {
        const POINT cell{m_setItem[i]->x, m_setItem[i]->y};
        if (pMap->IsOutOfView(&hero, &cell))
            DeleteAt(i);
    }
}

void CMapItemManager::Clear() {
    IGamemap* pMap = QueryDefaultGamemap();
    std::vector<SMapItemInfo*> setItem;
    // The member is empty before the first icon is freed, so it never holds a dead pointer.
    setItem.swap(m_setItem);
    for (SMapItemInfo* pInfo : setItem)
        FreeEntry(pInfo, pMap);
}

OBJID CMapItemManager::GetItemAt(const POINT* pCell) const {
    if (!pCell)
        return 0;
    for (const SMapItemInfo* pInfo : m_setItem)
        if (pInfo->x == pCell->x && pInfo->y == pCell->y)
            return pInfo->id;
    return 0;
}

OBJID CMapItemManager::PickItem(POINT* pCell, int* pKind) {
    int mx = 0;
    int my = 0;
    if (GetMousePick(&mx, &my) < 0)
        return 0;
    IGamemap* pMap = QueryDefaultGamemap();
    if (!pMap)
        return 0;
    pMap->AdjustMousePos(&mx, &my);
    long long best = 9999999;
    SMapItemInfo* pBest = nullptr;
    for (SMapItemInfo* pInfo : m_setItem) {
        // Focus is cleared in the same pass as the search; the early returns above leave it as it
        // was.
        if (pInfo->pIcon)
            pInfo->pIcon->SetFocus(0);
        int sx = 0;
        int sy = 0;
        pMap->CellToScreen(pInfo->x, pInfo->y, &sx, &sy);
        const long long dx = static_cast<long long>(mx) - sx;
        const long long dy = static_cast<long long>(my) - sy;
        const long long d = dx * dx + dy * dy;
        // Squared distances avoid a root: 1024 is 32 * 32, so an offset of 20 and 24 (976) counts,
        // while 32 and 0 does not.
        if (d < 1024 && d < best) {
            best = d;
            pBest = pInfo;
        }
    }
    if (!pBest)
        return 0;
    if (pBest->pIcon)
        pBest->pIcon->SetFocus(1);
    if (pCell)
        *pCell = POINT{pBest->x, pBest->y};
    if (pKind)
        *pKind = pBest->nKind;
    return pBest->id;
}

const SMapItemInfo* CMapItemManager::GetItem(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetAmount())
        return nullptr;
    // The manager still owns the entry; do not keep the pointer past its removal.
    return m_setItem[static_cast<std::size_t>(nIndex)];
}
