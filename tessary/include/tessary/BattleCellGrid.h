#pragma once
// The grid of battle cells that the battle map owns, with the map operations
// that address single cells. Cell (cx, cy) sits at index
// (cy + half height) * width + (cx + half width); (0, 0) is the middle.
#include "tessary/3DBattleCell.h"

class CBattleCellGrid {
public:
    CBattleCellGrid() = default;
    ~CBattleCellGrid() { Delete(); }
    CBattleCellGrid(const CBattleCellGrid&) = delete;
    CBattleCellGrid& operator=(const CBattleCellGrid&) = delete;

    // Replaces the cells by width x height fresh ones (the map has checked
    // that both are odd); FALSE, and no cells, when they cannot be made.
    BOOL Create(int nWidth, int nHeight);
    void Delete();

    int GetCount() const { return m_nCount; }
    C3DBattleCell* GetAt(int nIndex) {
        return nIndex >= 0 && nIndex < m_nCount ? &m_pCells[nIndex] : nullptr;
    }

    // Null outside the grid or without cells.
    C3DBattleCell* FindCell(int cx, int cy);
    WORD GetCellAttr(const POINT* posCell);
    void SetCellAttr(const POINT* posCell, WORD wAttr);
    // The cell's shown height; 0 without a cell.
    float GetCellHeight(int cx, int cy);
    void SetCellHeight(int cx, int cy, float fHeight, WORD wAttr, BOOL bAnimate);
    // Colour 0xRRGGBBAA; nothing for a missing cell.
    void SetCellColor(const POINT* posCell, const DWORD* pColor);
    // Colours the size's rectangle centred on the cell (rounded towards the
    // top left for even sizes).
    void MarkArea(const POINT* posCell, const SIZE* pSize, const DWORD* pColor);
    // Every cell white and opaque; returns the cell count.
    int ResetCellColors();

    // The per-frame step and the draw of every cell; the map gives the shake.
    void Animate();
    void Show(ITessary* pMap);

private:
    C3DBattleCell* m_pCells = nullptr;
    int m_nCount = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nHalfWidth = 0;
    int m_nHalfHeight = 0;
};
