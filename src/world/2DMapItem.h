#pragma once
// The icons of the things lying on the map: C2DMapItem for an item,
// CMapPhantling (MapPhantling.h) for a Phantling. Both are scene objects the
// map item manager registers with the game map, which processes and draws
// them. An icon shows an animated picture at its cell with a flashing 3D
// effect, and the item's name while it has the focus.
//
// An icon never takes itself off a map: whoever registered it does so before
// deleting it (the map item manager).
//
// User-interface thread only.
#include "feature/ItemTypeLayout.h"
#include "world/MapObjBase.h"

#include <cstddef>

class IMy3DEffect;

// The object type of map items and Phantlings lying on the map.
constexpr int OBJTYPE_MAPITEM = 11;
// An icon starts to flash and to be refreshed on the map this long after it
// was made.
constexpr unsigned MAPITEM_START_DELAY = 500;
// How far beyond the screen, in cells, an icon is still refreshed.
constexpr int MAPITEM_VIEW_RANGE = 8;
// The text shown for an item type without a record.
constexpr int TEXTID_MAPITEM_UNKNOWN = 300000;
// The item type record (extended role data, ROLETABLE_ITEM_TYPE_INFO): the
// name.
constexpr std::size_t ITEMTYPE_NAME_OFFSET = ItemTypeLayout::NAME;
constexpr std::size_t ITEMTYPE_NAME_SIZE = ItemTypeLayout::NAME_SIZE;

class CMapItem : public CMapObjBase {
public:
    CMapItem() : CMapObjBase(0xffffffff) {}
    ~CMapItem() override = default;
    CMapItem(const CMapItem&) = delete;
    CMapItem& operator=(const CMapItem&) = delete;

    int Release() override; // deletes the object; 0
    void Show() override = 0;
    int Process() override { return 0; }
    int GetObjType() override { return m_nObjType; }
    // The world point of the cell on the default game map.
    void GetWorldPos(POINT* pPos) override;
    void GetCellPos(POINT* pPos) override;
    void SetCellPos(int x, int y) override {
        m_nCellX = x;
        m_nCellY = y;
    }

    virtual void SetValue(int nValue) { m_nValue = nValue; }
    virtual int GetValue() { return m_nValue; }
    virtual int GetItemType() { return m_nItemType; }
    virtual void SetFocus(BOOL bFocus) { m_bFocus = bFocus; }

    BOOL IsFocus() const { return m_bFocus; }

protected:
    int m_nObjType = OBJTYPE_MAPITEM;
    int m_nCellX = 0;
    int m_nCellY = 0;
    int m_nValue = 0;
    int m_nItemType = 0;
    BOOL m_bFocus = 0;
};

// What both icons add: the time they were made, the frame of their picture,
// the world point of their last drawing and the flash effect.
class CMapIcon : public CMapItem {
public:
    explicit CMapIcon(int nType);
    ~CMapIcon() override; // releases the flash effect

    // Nothing while the battle scene is shown; otherwise the picture's frame
    // at the cell, the flash effect and, with the focus, the item's name.
    void Show() override;
    // From MAPITEM_START_DELAY ms after the icon was made: the flash effect
    // runs and an icon in view is refreshed on the map. 0.
    int Process() override;

    int GetFrame() const { return m_nFrame; }
    IMy3DEffect* GetEffect() const { return m_pEffect; }

protected:
    // The picture of the icon: animation file and section.
    virtual const char* GetAniFile() const = 0;
    virtual void GetAniSection(char* pszSection, std::size_t size) const = 0;

private:
    void ShowName(int sx, int sy);

    DWORD m_dwCreateTime = 0;
    int m_nFrame = 0;
    POINT m_posWorld{0, 0};
    IMy3DEffect* m_pEffect = nullptr;
};

class C2DMapItem : public CMapIcon {
public:
    explicit C2DMapItem(int nType) : CMapIcon(nType) {}

protected:
    // "ani/MapItemIcon.Ani", the item type as the section.
    const char* GetAniFile() const override;
    void GetAniSection(char* pszSection, std::size_t size) const override;
};

// A new item icon of type nType on the cell; null for type 0 or a null cell.
// The caller owns it.
C2DMapItem* Create2DMapItem(const POINT* pCell, int nType);
