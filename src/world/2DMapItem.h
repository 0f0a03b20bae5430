#pragma once
// The icons of the things lying on the map: C2DMapItem for an item,
// CMapPhantling (MapPhantling.h) for a Phantling. Both are scene objects the
// map item manager registers with the game map, which processes and draws
// them. The picture, flash effect and name display come later; so far an icon
// keeps its cell, colour, value, item type and focus.
//
// An icon never takes itself off a map: whoever registered it does so before
// deleting it (the map item manager).
//
// User-interface thread only.
#include "gamemap/IGamemap.h"

// The object type of map items and Phantlings lying on the map.
constexpr int OBJTYPE_MAPITEM = 11;

class CMapItem : public IMapObj {
public:
    CMapItem() = default;
    ~CMapItem() override = default;
    CMapItem(const CMapItem&) = delete;
    CMapItem& operator=(const CMapItem&) = delete;

    int Release() override; // deletes the object; 0
    void Show() override = 0;
    int Process() override { return 0; }
    int QueryMapFlag() override { return 0; }
    int GetObjType() override { return m_nObjType; }
    // The world point of the cell on the default game map.
    void GetWorldPos(POINT* pPos) override;
    void GetCellPos(POINT* pPos) override;
    void SetCellPos(int x, int y) override {
        m_nCellX = x;
        m_nCellY = y;
    }
    void GetFootprint(POINT* pSize) override; // {1, 1}
    void OnMapNotify(int, int) override {}
    void SetColor(DWORD dwColor) override { m_dwColor = dwColor; }
    void SetTag(int nTag) override { m_nTag = nTag; }
    int IsSpecialMount() override { return 0; }
    DWORD GetColor() override { return m_dwColor; }

    virtual void SetValue(int nValue) { m_nValue = nValue; }
    virtual int GetValue() { return m_nValue; }
    virtual int GetItemType() { return m_nItemType; }
    virtual void SetFocus(BOOL bFocus) { m_bFocus = bFocus; }

    BOOL IsFocus() const { return m_bFocus; }

protected:
    int m_nObjType = OBJTYPE_MAPITEM;
    DWORD m_dwColor = 0xffffffff;
    int m_nTag = 0;
    int m_nCellX = 0;
    int m_nCellY = 0;
    int m_nValue = 0;
    int m_nItemType = 0;
    BOOL m_bFocus = 0;
};

class C2DMapItem : public CMapItem {
public:
    explicit C2DMapItem(int nType) { m_nItemType = nType; }
    void Show() override {}
};

// A new item icon of type nType on the cell; null for type 0 or a null cell.
// The caller owns it.
C2DMapItem* Create2DMapItem(const POINT* pCell, int nType);
