#pragma once
// The GUI library's cell grid: columns x rows cells of one size with gaps
// between them, each cell filled or empty ("able") and enabled or not, with
// background effects of its own. The grid draws its background, then each
// cell through ShowCell (the game's grids draw their contents there), then a
// mask over the disabled cells. It knows which cell the mouse is over.
//
// Positions are (column, row); a cell's index is column + row x columns.
// User-interface thread only.
#include "gui/YvGui.h"

#include <string>
#include <vector>

// Window kind reported by the grid's GetWindowType.
constexpr int YVWND_GRID = 11;

class CYvGrid : public CYvCtrl {
public:
    int GetWindowType() override { return YVWND_GRID; }

    // Sets the column and row count (each 0-255); every cell starts empty and
    // enabled, without effects. Returns 1.
    virtual int PreSetParam(int nColumns, int nRows);
    // Empties every cell, enables it and drops its effects. Returns 1.
    virtual int InitData();

    int GetColumns() const { return m_nColumns; }
    int GetRows() const { return m_nRows; }
    int GetGridCount() const { return m_nColumns * m_nRows; }
    int GetGridIndex(POINT pos) const { return pos.x + pos.y * m_nColumns; }
    // True when the position names a cell of the grid.
    bool IsValidPos(POINT pos) const {
        return pos.x >= 0 && pos.y >= 0 && pos.x < m_nColumns && pos.y < m_nRows;
    }

    void SetGridSize(int w, int h) {
        m_nCellWidth = w;
        m_nCellHeight = h;
    }
    int GetGridWidth() const { return m_nCellWidth; }
    int GetGridHeight() const { return m_nCellHeight; }
    void SetGap(int x, int y) {
        m_nGapX = x;
        m_nGapY = y;
    }
    int GetGapX() const { return m_nGapX; }
    int GetGapY() const { return m_nGapY; }

    // Filled state; outside the grid false (and setting does nothing).
    void SetGridAble(POINT pos, bool bAble);
    bool GetGridAble(POINT pos) const;
    // Enabled state; outside the grid false.
    void SetGridEnable(POINT pos, bool bEnable);
    bool GetGridEnable(POINT pos) const;
    // Empties one cell; RemoveAll empties all of them.
    void RemoveGrid(POINT pos) { SetGridAble(pos, false); }
    void RemoveAll();

    // The cell under a point relative to the grid's origin; false between,
    // beside or outside the cells.
    bool GridFromPoint(POINT rel, POINT& cell) const;
    // The cell's top-left corner on the screen.
    POINT GetGridPnt(POINT pos) const;
    // The origin (top-left corner) of the grid on the screen.
    POINT GetOrigin() const { return POINT{m_rect.left, m_rect.top}; }

    // The colour drawn over disabled cells.
    void SetMaskColor(DWORD c) { m_dwMaskColor = c; }
    DWORD GetMaskColor() const { return m_dwMaskColor; }

    // The library's owner id of the grid.
    virtual void SetOwnerID(int nId) { m_nOwnerId = nId; }
    int GetOwnerID() const { return m_nOwnerId; }

    // Background effects of a cell, by name, each at most once.
    void AddGridEffect(POINT pos, const char* name);
    void DeleteGridEffect(POINT pos, const char* name);
    bool TestGridEffect(POINT pos, const char* name) const;
    // The cell's effects (empty outside the grid).
    const std::vector<std::string>& GetGridEffects(POINT pos) const;

    // Background show mode: 2 stretches the background to the grid.
    void SetShowMode(int n) { m_nShowMode = n; }
    int GetShowMode() const { return m_nShowMode; }

    // The cell the mouse was last over (false when none).
    bool GetHoverGrid(POINT& pos) const {
        pos = m_ptHover;
        return m_bHoverGrid;
    }

    // Background, ShowGrid (the cells' effects and ShowCell), ShowGridMask.
    int Show() override;
    virtual void ShowGrid();
    // One cell's contents, called for every cell while the grid draws.
    virtual void ShowCell(int nColumn, int nRow) {
        (void)nColumn;
        (void)nRow;
    }
    // The mask over the disabled cells.
    virtual void ShowGridMask();

    void OnMouseMove(unsigned nFlags, POINT pt) override;
    void OnMouseMoveOut() override { m_bHoverGrid = false; }

private:
    struct Cell {
        bool bAble = false;
        bool bEnable = true;
        std::vector<std::string> effects;
    };
    Cell* CellAt(POINT pos);
    const Cell* CellAt(POINT pos) const;

    int m_nColumns = 0;
    int m_nRows = 0;
    int m_nCellWidth = 32;
    int m_nCellHeight = 32;
    int m_nGapX = 0;
    int m_nGapY = 0;
    DWORD m_dwMaskColor = 0x80000000;
    int m_nOwnerId = 0;
    int m_nShowMode = 0;
    bool m_bHoverGrid = false;
    POINT m_ptHover{0, 0};
    std::vector<Cell> m_cells;
};
