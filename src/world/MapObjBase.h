#pragma once
// What the world's map objects answer alike: each covers one cell, ignores
// the map's notes, is no special mount and keeps the colour and tag the map
// hands it.
//
// User-interface thread only.
#include "gamemap/IGamemap.h"

class CMapObjBase : public IMapObj {
public:
    explicit CMapObjBase(DWORD dwColor) : m_dwColor(dwColor) {}

    int QueryMapFlag() override { return 0; }
    void GetFootprint(POINT* pSize) override {
        if (pSize)
            *pSize = POINT{1, 1};
    }
    void OnMapNotify(int, int) override {}
    void SetColor(DWORD dwColor) override { m_dwColor = dwColor; }
    void SetTag(int nTag) override { m_nTag = nTag; }
    int IsSpecialMount() override { return 0; }
    DWORD GetColor() override { return m_dwColor; }

protected:
    DWORD m_dwColor;
    int m_nTag = 0;
};
