/*
 * Owns the battle cells in one array, stored row by row, and reaches them by coordinates counted
 * from the middle of the grid. Calls that take a coordinate go through FindCell, so off the grid,
 * or before Create has succeeded, reads give 0 and writes do nothing. Resetting colours, animating
 * and showing walk the array directly. Cell pointers handed out are dead after the next Create or
 * Delete.
 */
#include "tessary/BattleCellGrid.h"

#include "foundation/BaseFunc.h"

#include <algorithm>
#include <new>

namespace {

// Cell look-ups are map operations: their soft assertions name the map.
constexpr const char* kModule = "Tessary/3DTessary.cpp";

constexpr float kPerByte = 0.003921569f; // 1 / 255

} // namespace

BOOL CBattleCellGrid::Create(int nWidth, int nHeight) {
    // The old cells go before the new size is checked, so a failed Create leaves an empty grid,
    // not the former one.
    Delete();
    if (nWidth <= 0 || nHeight <= 0)
        return false;
    const long long count = static_cast<long long>(nWidth) * nHeight;
    m_pCells = new (std::nothrow) C3DBattleCell[count];
    if (!m_pCells)
        return false;
    m_nCount = static_cast<int>(count);
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    m_nHalfWidth = nWidth >> 1;
    m_nHalfHeight = nHeight >> 1;
    return true;
}

void CBattleCellGrid::Delete() {
    delete[] m_pCells;
    m_pCells = nullptr;
    // Zero counts make the whole-grid loops run no rounds, and a second Delete is harmless because
    // deleting null does nothing.
    m_nCount = m_nWidth = m_nHeight = m_nHalfWidth = m_nHalfHeight = 0;
}

C3DBattleCell* CBattleCellGrid::FindCell(int cx, int cy) {
    if (!m_pCells)
        return nullptr;
    if (cx < -m_nHalfWidth || cx > m_nHalfWidth || cy < -m_nHalfHeight || cy > m_nHalfHeight)
        return nullptr;
    // On a 5 by 5 grid (-2,-2) is index 0 and (1,-1) is 1 * 5 + 3 = 8.
    const long long index =
        static_cast<long long>(cy + m_nHalfHeight) * m_nWidth + (cx + m_nHalfWidth);
    // With an even height the halved limit lets one row too many through the range check: on 4 by
    // 4, (0,2) gives 4 * 4 + 2 = 18, past the 16 cells.
    if (index >= m_nCount) {
        LogMsg(BRISEL_LOG_STAR "ASSERT(%s) in %d line of %s" BRISEL_LOG_STAR,
               "nIndex < m_nCellAmount", __LINE__, kModule);
        return nullptr;
    }
    return &m_pCells[index];
}

WORD CBattleCellGrid::GetCellAttr(const POINT* posCell) {
    C3DBattleCell* cell = posCell ? FindCell(posCell->x, posCell->y) : nullptr;
    // A cell whose attribute is 0 cannot be told from a missing one.
    return cell ? cell->GetAttr() : 0;
}

void CBattleCellGrid::SetCellAttr(const POINT* posCell, WORD wAttr) {
    if (C3DBattleCell* cell = posCell ? FindCell(posCell->x, posCell->y) : nullptr)
        cell->SetAttr(wAttr);
}

float CBattleCellGrid::GetCellHeight(int cx, int cy) {
    C3DBattleCell* cell = FindCell(cx, cy);
    return cell ? cell->GetShownHeight() : 0.0f;
}

void CBattleCellGrid::SetCellHeight(int cx, int cy, float fHeight, WORD wAttr, BOOL bAnimate) {
    if (C3DBattleCell* cell = FindCell(cx, cy))
        cell->SetHeight(fHeight, wAttr, bAnimate);
}

void CBattleCellGrid::SetCellColor(const POINT* posCell, const DWORD* pColor) {
    if (!posCell || !pColor)
        return;
    C3DBattleCell* cell = FindCell(posCell->x, posCell->y);
    if (!cell)
        return;
    const DWORD c = *pColor;
    // The highest byte becomes the first argument: 0xFF804020 gives about 1.0, 0.502, 0.251 and
    // 0.125.
    cell->SetColor(static_cast<float>((c >> 24) & 0xFF) * kPerByte,
                   static_cast<float>((c >> 16) & 0xFF) * kPerByte,
                   static_cast<float>((c >> 8) & 0xFF) * kPerByte,
                   static_cast<float>(c & 0xFF) * kPerByte);
}

void CBattleCellGrid::MarkArea(const POINT* posCell, const SIZE* pSize, const DWORD* pColor) {
    if (!posCell || !pSize || !pColor || pSize->cx <= 0 || pSize->cy <= 0)
        return;
    // Only the part of the rectangle that lies on the grid can change a
    // cell, so a huge size costs no more than the grid itself.
    const long long left = static_cast<long long>(posCell->x) - (pSize->cx - 1) / 2;
    // An even size has its extra cell on the higher side: height 4 around y = 0 covers -1 to 2,
    // height 3 covers -1 to 1.
    const long long top = static_cast<long long>(posCell->y) - (pSize->cy - 1) / 2;
    const long long x0 = std::max(left, static_cast<long long>(-m_nHalfWidth));
    const long long x1 = std::min(left + pSize->cx - 1, static_cast<long long>(m_nHalfWidth));
    const long long y0 = std::max(top, static_cast<long long>(-m_nHalfHeight));
    const long long y1 = std::min(top + pSize->cy - 1, static_cast<long long>(m_nHalfHeight));
    // A rectangle wholly off the grid leaves a start above its end, so nothing is coloured.
    for (long long x = x0; x <= x1; ++x)
        for (long long y = y0; y <= y1; ++y) {
            POINT pos{static_cast<int>(x), static_cast<int>(y)};
            SetCellColor(&pos, pColor);
        }
}

int CBattleCellGrid::ResetCellColors() {
    for (int i = 0; i < m_nCount; ++i)
        m_pCells[i].SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    return m_nCount;
}

void CBattleCellGrid::Animate() {
    for (int i = 0; i < m_nCount; ++i)
        m_pCells[i].Animate();
}

void CBattleCellGrid::Show(ITessary* pMap) {
    for (int i = 0; i < m_nCount; ++i)
        m_pCells[i].Show(pMap);
}
