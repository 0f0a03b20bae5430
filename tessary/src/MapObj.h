#pragma once
// The library's own map objects. The map keeps every object through IMapObj;
// these bases give the answers the map expects of an object it made itself.
#include "tessary/ITessary.h"

// Base of the library's objects: a type word, a colour given by the map before
// each show, a tag, and the map the object belongs to.
class CMapObj : public IMapObj {
public:
    CMapObj() = default;
    CMapObj(const CMapObj&) = delete;
    CMapObj& operator=(const CMapObj&) = delete;

    // Destroys the object; the caller drops its pointer.
    int Release() override;
    void Show() override {}
    int Process() override { return 0; }
    // The library's objects are never hit by the mouse.
    int QueryMapFlag() override { return 0; }
    int GetObjType() override { return m_nType; }
    void GetWorldPos(POINT*) override {}
    void GetCellPos(POINT*) override {}
    void SetCellPos(int, int) override {}
    void GetFootprint(POINT* pSize) override;
    // Offsets do not apply to the library's objects.
    void OnMapNotify(int, int) override {}
    void SetColor(DWORD dwColor) override { m_dwColor = dwColor; }
    void SetTag(int nTag) override { m_nTag = nTag; }
    int IsSpecialMount() override { return 0; }
    DWORD GetColor() override { return m_dwColor; }

    // Both 0; returns 0.
    virtual int GetOffset(int* pX, int* pY);
    virtual void SetMap(ITessary* pMap) { m_pMap = pMap; }
    virtual ITessary* GetMap() { return m_pMap; }
    int GetTag() const { return m_nTag; }

protected:
    ~CMapObj() override = default;

    int m_nType = 0;
    DWORD m_dwColor = 0;
    int m_nTag = 0;
    ITessary* m_pMap = nullptr;
};

// An object standing on a cell; its world position is the cell's, shake
// included, as its map reports it.
class CMapCellObj : public CMapObj {
public:
    int GetObjType() override { return 13; }
    void GetWorldPos(POINT* pPos) override;
    void GetCellPos(POINT* pPos) override;
    void SetCellPos(int cx, int cy) override {
        m_nCellX = cx;
        m_nCellY = cy;
    }

protected:
    ~CMapCellObj() override = default;

    int m_nCellX = 0;
    int m_nCellY = 0;
};
