#pragma once
// The grid of the item windows: a game grid whose cells show a background
// effect for their item's quality, mark items already put into another window
// (trade, crafting) with "Equip_HasPutIn" and ignore the mouse over them, and
// can tint the cells of chosen items. Items are named by the cells' slot
// data, which the item windows set to the item id.
#include "ui/base/MyYvGrid.h"

#include <cstdint>
#include <map>
#include <vector>

class CMyYvItemGrid : public CMyYvGrid {
public:
    ~CMyYvItemGrid() override = default;

    bool SetGridItem(POINT pos, int nId, int nSlot, int nKind, int nQuality) override;
    void UpdateItemEffect(POINT pos, int nId, int nQuality);
    void RefreshItems() override;

    void AddPutInItem(int id);
    void RemovePutInItem(int id);
    void ClearPutInItems() { m_vecPutIn.clear(); }
    bool IsPutIn(int id) const;
    // Whether the point (relative to the grid origin) lies over a cell whose
    // item is put in elsewhere.
    bool IsPutInAt(POINT rel) const;
    const std::vector<int>& GetPutInItems() const { return m_vecPutIn; }

    int GetSlotDataAt(POINT pos) const;
    // Sets the slot data of a cell index; returns the cell's row.
    int SetSlotDataAt(int nIndex, int nValue);
    void SetSlotEnable(int nIndex, bool bEnable);

    void SetItemColor(int id, std::uint32_t dwColor);
    void RemoveItemColor(int id);
    void ClearItemColors() { m_mapItemColor.clear(); }

    void OnLButtonDown(unsigned nFlags, POINT pt) override;
    void OnLButtonUp(unsigned nFlags, POINT pt) override;
    void OnLButtonDblClk(unsigned nFlags, POINT pt) override;
    void OnRButtonDown(unsigned nFlags, POINT pt) override;
    void OnMouseMove(unsigned nFlags, POINT pt) override;
    int Show() override;
    void ShowCellMarks(POINT pos);

private:
    bool PutInUnder(POINT screen) const {
        return IsPutInAt(POINT{screen.x - m_rect.left, screen.y - m_rect.top});
    }

    std::vector<int> m_vecPutIn;
    std::map<int, std::uint32_t> m_mapItemColor;
};

class CItem;

// Plays the qi mark of an equipment item the hero knows the qi of on the
// grid cell at pos, anew so that it starts from its beginning; nothing for
// another item or one without qi.
void PlayQiMark(CMyYvItemGrid& grid, POINT pos, const CItem* pItem);
