#pragma once
// The cell grid of the game windows (bag, item bar, warehouses, shops, trade,
// skill bar, Phantling backpacks, ...). Over the library grid it keeps per
// cell an id (what to draw), a slot index (where the content lives in the
// game state), a content kind and a quality; a grid kind names the game
// state behind the grid and is the grid's id in drag and drop. It draws each
// cell from the data set and turns clicks into UI commands of the main
// dialog: begin a drag, drop, use, buy, show or hide a tip.
//
// The per-cell tables hold 128 entries. Columns and rows are 8-bit, so a
// grid may have more cells than that: the cells beyond stay empty.
#include "gui/YvGrid.h"

#include <cstdint>
#include <string>

// What a drag or a click is about: six values, in this order.
struct SDragInfo {
    int nSrcKind; // grid kind (the drag source's id)
    int nData;    // slot data of the slot index
    int nKind;    // content kind
    int nSlot;    // slot index
    int nId;      // id
    int nQuality; // quality
};

// Content kinds of a cell.
enum GridContentKind : int {
    GRIDCONTENT_ITEM = 0,
    GRIDCONTENT_BUTTON = 1,
    GRIDCONTENT_MAGIC = 2,
    GRIDCONTENT_XPSKILL = 3,
    GRIDCONTENT_PHANTLING = 4,
    GRIDCONTENT_TALENT = 5,
};

// Grid kinds the grid itself treats specially.
constexpr int GRIDKIND_SKILL_BAR = 1;
constexpr int GRIDKIND_SHOP_SELL = 3;
constexpr int GRIDKIND_HERO_BAG = 4;
constexpr int GRIDKIND_BAG2 = 5;
constexpr int GRIDKIND_ITEM_BAR = 6;
constexpr int GRIDKIND_TRADE_OTHER = 8;
constexpr int GRIDKIND_TRADE_OWN = 9;
constexpr int GRIDKIND_DEPOT = 10;
constexpr int GRIDKIND_GIVE = 34;
constexpr int GRIDKIND_DEPOT2 = 40;
// The refining window's item bar: a click on an item tells the window
// (its private message GRID_MSG_ITEM_CHOSEN), with the cell as the hovered one.
constexpr int GRIDKIND_REFINE_BAR = 28;
constexpr unsigned GRID_MSG_ITEM_CHOSEN = 1124;
constexpr int GRIDKIND_EMONEY_SHOP = 44;
constexpr int GRIDKIND_GATHER_BAG = 46;
constexpr int GRIDKIND_PHANTLING_BAG = 47;

// The modifier flag of a mouse message that says a shift key is down.
constexpr unsigned MK_SHIFT = 0x0004;

constexpr int GRID_TABLE_SIZE = 128;

class CMyYvGrid : public CYvGrid {
public:
    CMyYvGrid() = default;
    ~CMyYvGrid() override = default;

    // Stores the kind, then the library's PreSetParam (columns and rows as
    // 8-bit). Returns 1.
    using CYvGrid::PreSetParam;
    int PreSetParam(int nColumns, int nRows, int nKind);
    int InitData() override;
    // Sets the grid kind (low 8 bits); the library's owner id is not touched.
    void SetOwnerID(int nKind) override { m_ucGridKind = static_cast<std::uint8_t>(nKind); }
    int GetGridKind() const { return m_ucGridKind; }
    void SetCellBackground(const char* name) {
        if (name)
            m_strCellBack = name;
    }

    virtual bool SetGridItem(POINT pos, int nId, int nSlot, int nKind, int nQuality);
    int AddGridItem(int x, int y, int nId, int nSlot, int nKind, int nQuality, bool bAuto);
    int AddGridItemAuto(int nId, int nSlot, int nKind, int nQuality);
    void RemoveGridItem(int nRow, int nColumn, bool bAll);
    void RemoveAllItems();
    void SetSlotData(int nIndex, int nValue);
    int GetSlotData(int nIndex) const;
    int GetIdAt(int nIndex) const;
    int GetGridItemId(int x, int y) const;
    // The quality and content kind of a cell index (0 outside the tables).
    int GetQualityAt(int nIndex) const;
    int GetKindAt(int nIndex) const;
    int GetSlotAt(int nIndex) const;

    int GetDragItemId() const { return m_nDragId; }
    int GetDragIndex() const { return m_nDragSlot; }
    int GetHoverIndex() const { return m_nHoverSlot; }
    bool IsDragging() const { return m_bDragging != 0; }
    void SetDragging(bool b) { m_bDragging = b ? 1 : 0; }
    void SetInputEnable(bool b) { m_bInputEnable = b ? 1 : 0; }
    void SetDragEnable(bool b) { m_bDragEnable = b ? 1 : 0; }
    POINT GetCurCell() const { return m_ptCur; }
    POINT GetDownPoint() const { return m_ptDown; }
    bool IsTalentHovered() const { return m_bTalentHover; }

    // Drag operations of the window that owns the grid.
    virtual void RefreshItems() {}
    virtual void BeginDrag(bool bRemove);
    virtual void RestoreDrag();
    virtual void SwapDrag();
    virtual void EndDrag();
    virtual bool GetDragInfo(SDragInfo* pOut) const;
    virtual bool GetCellInfo(SDragInfo* pOut) const;

    void OnLButtonDown(unsigned nFlags, POINT pt) override;
    void OnLButtonUp(unsigned nFlags, POINT pt) override;
    void OnRButtonDown(unsigned nFlags, POINT pt) override;
    void OnMouseMove(unsigned nFlags, POINT pt) override;
    void OnMouseMoveOut() override;
    int Show() override;
    void ShowCell(int nColumn, int nRow) override;

protected:
    // The table index of a cell, or -1 outside the grid or the tables.
    int TableIndex(POINT pos) const;
    // The cell under a screen point; false when there is none.
    bool CellFromScreen(POINT pt, POINT& cell) const;
    // "+N" right-aligned in a cell, as pictures.
    void ShowPlusLevel(int x, int y, int w, int nPlus) const;
    static bool MainDragging();
    // The description box of the hovered talent cell.
    void ShowTalentBox() const;
    // Every cell's quality, slot, id, slot data and count to 0 (the kinds stay).
    void ClearCellValues();

    std::uint8_t m_ucGridKind = 0;
    int m_bDragging = 0;
    POINT m_ptCur{0, 0};
    POINT m_ptDragSrc{0, 0};
    int m_nDragId = 0;
    int m_nDragKind = 0;
    int m_nDragSlot = 0;
    int m_nDragQuality = 0;
    int m_bInputEnable = 1;
    int m_bDragEnable = 1;
    POINT m_ptDown{0, 0};
    int m_nHoverCol = 0;
    int m_nHoverRow = 0;
    int m_nHoverSlot = 0;
    int m_nHoverId = 0;
    int m_bHover = 0;
    std::uint8_t m_ucQuality[GRID_TABLE_SIZE] = {};
    int m_nSlot[GRID_TABLE_SIZE] = {};
    int m_nId[GRID_TABLE_SIZE] = {};
    int m_nSlotData[GRID_TABLE_SIZE] = {};
    int m_nCount[GRID_TABLE_SIZE] = {};
    std::uint8_t m_ucKind[GRID_TABLE_SIZE] = {};
    bool m_bTalentHover = false;
    std::string m_strCellBack;
};
