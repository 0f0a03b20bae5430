#pragma once
// The things lying on the current map: one entry per item or Phantling the
// server announced, each with its icon registered with the default game map,
// which processes and draws it. The manager owns the entries and their icons:
// an icon leaves the map before it is deleted, so the map never keeps a
// deleted object.
//
// User-interface thread only.
#include "role/Command.h" // OBJID
#include "world/2DMapItem.h"

#include <vector>

// The kind of an entry that is a Phantling; any other kind is an item.
constexpr int MAPITEM_KIND_PHANTLING = 2;

struct SMapItemInfo {
    OBJID id = 0;
    int nType = 0;
    int nKind = 0;
    int x = 0;
    int y = 0;
    CMapItem* pIcon = nullptr; // owned; null for type 0
};

class CMapItemManager {
public:
    CMapItemManager() = default;
    virtual ~CMapItemManager();
    CMapItemManager(const CMapItemManager&) = delete;
    CMapItemManager& operator=(const CMapItemManager&) = delete;

    // A new entry with its icon registered with the default map; nothing when
    // an entry of that id exists or for a null cell.
    void AddItem(OBJID id, int nType, const POINT* pCell, int nKind);
    // The last entry of that id and kind goes, its icon off the map.
    void DelItem(OBJID id, int nKind);
    // The entries out of view of the hero's sync cell go.
    void DelOutOfRangeItems();
    // Every entry goes, its icon off the map and deleted.
    void Clear();

    // The first entry on the cell; 0 when none.
    OBJID GetItemAt(const POINT* pCell) const;
    // The entry nearest the mouse within 32 pixels (the earlier one on a tie)
    // gets the focus, every other icon loses it; its cell and kind go out.
    // 0 when none.
    OBJID PickItem(POINT* pCell, int* pKind);

    int GetAmount() const { return static_cast<int>(m_setItem.size()); }
    // Null outside the entries.
    const SMapItemInfo* GetItem(int nIndex) const;

private:
    // Takes the entry out of the vector, its icon off the map, and deletes
    // both.
    void DeleteAt(std::size_t nIndex);

    std::vector<SMapItemInfo*> m_setItem;
};
