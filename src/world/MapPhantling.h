#pragma once
// The icon of a Phantling lying on the map (see 2DMapItem.h).
#include "world/2DMapItem.h"

class CMapPhantling : public CMapItem {
public:
    explicit CMapPhantling(int nType) { m_nItemType = nType; }
    void Show() override {}
};

// A new Phantling icon of type nType on the cell; null for type 0 or a null
// cell. The caller owns it.
CMapPhantling* CreateMapPhantling(const POINT* pCell, int nType);
