#pragma once
// The icon of a Phantling lying on the map (see 2DMapItem.h).
#include "world/2DMapItem.h"

class CMapPhantling : public CMapIcon {
public:
    explicit CMapPhantling(int nType) : CMapIcon(nType) {}

protected:
    // "ani/MapPhantlingIcon.Ani", section "Default".
    const char* GetAniFile() const override;
    void GetAniSection(char* pszSection, std::size_t size) const override;
};

// A new Phantling icon of type nType on the cell; null for type 0 or a null
// cell. The caller owns it.
CMapPhantling* CreateMapPhantling(const POINT* pCell, int nType);
