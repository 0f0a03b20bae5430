/*
 * Keeps one state record per cell in a flat row-by-row vector and draws the grid from it.
 * PreSetParam sizes that vector and must run before any cell exists; until then every position is
 * outside the grid. The state setters and getters go through CellAt, which turns a bad position
 * into null, so they do nothing or return false or an empty list. Show paints in layers:
 * background or slot frames, effects with cell contents, then the mask. Mouse moves run the
 * geometry backwards to find the hovered cell.
 */
#include "gui/YvGrid.h"

#include "dataset/GameDataSet.h"
#include "gfx/GfxRecorder.h"
#include "gui/YvFaces.h"

#include <algorithm>

int CYvGrid::PreSetParam(int nColumns, int nRows) {
    // Only the low byte is kept, so 256 becomes 0 columns and 300 becomes 44.
    m_nColumns = nColumns & 0xFF;
    m_nRows = nRows & 0xFF;
    // The vector's length must stay equal to columns times rows, because CellAt checks only the
    // position before it indexes. Resizing invalidates pointers and effect lists obtained earlier.
    m_cells.assign(static_cast<std::size_t>(m_nColumns * m_nRows), Cell{});
    m_bHoverGrid = false;
    return 1;
}

int CYvGrid::InitData() {
    for (Cell& c : m_cells)
        c = Cell{};
    m_bHoverGrid = false;
    return 1;
}

CYvGrid::Cell* CYvGrid::CellAt(POINT pos) {
    return IsValidPos(pos) ? &m_cells[static_cast<std::size_t>(GetGridIndex(pos))] : nullptr;
}

const CYvGrid::Cell* CYvGrid::CellAt(POINT pos) const {
    return IsValidPos(pos) ? &m_cells[static_cast<std::size_t>(GetGridIndex(pos))] : nullptr;
}

void CYvGrid::SetGridAble(POINT pos, bool bAble) {
    if (Cell* c = CellAt(pos))
        c->bAble = bAble;
}

bool CYvGrid::GetGridAble(POINT pos) const {
    const Cell* c = CellAt(pos);
    return c && c->bAble;
}

void CYvGrid::SetGridEnable(POINT pos, bool bEnable) {
    if (Cell* c = CellAt(pos))
        c->bEnable = bEnable;
}

bool CYvGrid::GetGridEnable(POINT pos) const {
    const Cell* c = CellAt(pos);
    return c && c->bEnable;
}

void CYvGrid::RemoveAll() {
    // Clears the filled flag only; enabled states and effects stay, unlike in InitData.
    for (Cell& c : m_cells)
        c.bAble = false;
}

bool CYvGrid::GridFromPoint(POINT rel, POINT& cell) const {
    const int stepX = m_nCellWidth + m_nGapX;
    const int stepY = m_nCellHeight + m_nGapY;
    // Negative offsets must be refused before dividing: integer division rounds towards zero, so
    // -5 / 36 would land in column 0. The step test also prevents a division by zero.
    if (rel.x < 0 || rel.y < 0 || stepX <= 0 || stepY <= 0)
        return false;
    // With 32-pixel cells and a gap of 4 the step is 36: x = 67 gives column 1, offset 31, a hit;
    // x = 70 gives offset 34, which is in the gap.
    const int col = rel.x / stepX;
    const int row = rel.y / stepY;
    // A point in the gap after a cell lies beside it.
    if (rel.x - col * stepX >= m_nCellWidth || rel.y - row * stepY >= m_nCellHeight)
        return false;
    if (col >= m_nColumns || row >= m_nRows)
        return false;
    cell = POINT{col, row};
    return true;
}

POINT CYvGrid::GetGridPnt(POINT pos) const {
    // The position is not range-checked.
    return POINT{m_rect.left + (m_nGapX + m_nCellWidth) * pos.x,
                 m_rect.top + (m_nGapY + m_nCellHeight) * pos.y};
}

void CYvGrid::AddGridEffect(POINT pos, const char* name) {
    Cell* c = CellAt(pos);
    if (c && name && *name && !TestGridEffect(pos, name))
        c->effects.emplace_back(name);
}

void CYvGrid::DeleteGridEffect(POINT pos, const char* name) {
    if (Cell* c = CellAt(pos); c && name)
        std::erase(c->effects, std::string(name));
}

bool CYvGrid::TestGridEffect(POINT pos, const char* name) const {
    const Cell* c = CellAt(pos);
    return c && name && std::find(c->effects.begin(), c->effects.end(), name) != c->effects.end();
}

const std::vector<std::string>& CYvGrid::GetGridEffects(POINT pos) const {
    // Static, so the returned reference outlives the call.
    static const std::vector<std::string> kNone;
    const Cell* c = CellAt(pos);
    return c ? c->effects : kNone;
}

int CYvGrid::Show() {
    if (!m_bVisible)
        return 0;
    if (m_nShowMode == 2 && !m_strBgAni.empty()) {
        // Stays false when the section exists but lacks this frame, so the slot frames are drawn
        // instead.
        m_bBgShown = false;
        if (CAni* ani = GameDataSetQuery()->GetDataAni(kControlAni, m_strBgAni.c_str(), 1)) {
            if (CMyPicture* pic = ani->GetFrame(m_nFrame)) {
                pic->ShowEx(m_rect.left, m_rect.top, nullptr, m_rect.right - m_rect.left,
                            m_rect.bottom - m_rect.top);
                m_bBgShown = true;
            }
        } else {
            m_bBgShown = yvgui::ShowPlaceholder(kControlAni, m_strBgAni, m_nFrame, m_rect);
        }
    } else {
        ShowBackGround();
    }
    // Without a background of its own each cell shows its frame.
    if (!m_bBgShown)
        for (int row = 0; row < m_nRows; ++row)
            for (int col = 0; col < m_nColumns; ++col) {
                const POINT at = GetGridPnt(POINT{col, row});
                yvgui::ShowSlotFrame(RECT{at.x, at.y, at.x + m_nCellWidth, at.y + m_nCellHeight});
            }
    ShowGrid();
    ShowGridMask();
    return 1;
}

void CYvGrid::ShowGrid() {
    for (int row = 0; row < m_nRows; ++row)
        for (int col = 0; col < m_nColumns; ++col) {
            const POINT pos{col, row};
            const POINT at = GetGridPnt(pos);
            // The effects play behind the cell's contents.
            for (const std::string& name : CellAt(pos)->effects) {
                plat::gfx::DrawCall call;
                call.kind = plat::gfx::DrawKind::Effect;
                call.x1 = at.x;
                call.y1 = at.y;
                call.x2 = at.x; // a window's effect stands where it is placed
                call.y2 = at.y;
                call.text = name;
                plat::gfx::Record(call);
            }
            ShowCell(col, row);
        }
}

void CYvGrid::ShowGridMask() {
    for (int row = 0; row < m_nRows; ++row)
        for (int col = 0; col < m_nColumns; ++col) {
            const POINT pos{col, row};
            // A separate pass after ShowGrid, so the mask covers effects and contents.
            if (CellAt(pos)->bEnable)
                continue;
            const POINT at = GetGridPnt(pos);
            CMyBitmap::ShowBlock(at.x, at.y, at.x + m_nCellWidth, at.y + m_nCellHeight,
                                 m_dwMaskColor);
        }
}

void CYvGrid::OnMouseMove(unsigned nFlags, POINT pt) {
    CYvCtrl::OnMouseMove(nFlags, pt);
    POINT cell{};
    // A miss leaves m_ptHover at the last cell hit; m_bHoverGrid tells whether it is current.
    m_bHoverGrid = GridFromPoint(POINT{pt.x - m_rect.left, pt.y - m_rect.top}, cell);
    if (m_bHoverGrid)
        m_ptHover = cell;
}
