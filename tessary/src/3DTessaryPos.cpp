// Positions, directions and picking of the battle map.
#include "3DTessary.h"
#include "TessaryView.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>

namespace {

// WorldToCell multiplies by this while CellToWorld multiplies by TESSARY_CELL_SIZE, so the two
// must change together; one over 0.0125 is 80.
constexpr double kCellScale = 0.0125; // one over the cell size
// In radians, a hair under half of pi, so headings built from it are not exact multiples of a
// right angle.
constexpr float kQuarterTurn = 1.570795f;

// Products of positions are formed in 64 bits; the result wraps into 32 bits
// as the game's positions always have.
int Wrap32(std::int64_t v) {
    // Keeps the low 32 bits: 2147483648 comes back as -2147483648.
    return static_cast<int>(static_cast<std::uint32_t>(v));
}

int TruncToInt(double v) {
    // The comparison is negated so that NaN takes this branch too; casting NaN or an out-of-range
    // double to int is undefined.
    if (!(v > static_cast<double>(INT_MIN)))
        return INT_MIN;
    if (!(v < static_cast<double>(INT_MAX)))
        return INT_MAX;
    // The cast drops the fraction toward zero, so -3.7 gives -3.
    return static_cast<int>(v);
}

void CopyPoint(int x, int y, int* pX, int* pY) {
    // Either output may be null on its own, so a caller can ask for one coordinate.
    if (pX)
        *pX = x;
    if (pY)
        *pY = y;
}

} // namespace

void C3DTessary::WorldToCell(int x, int y, int* pCx, int* pCy) {
    // Both casts cut toward zero: 170 * 0.0125 is 2.125 and gives cell 2, while -170 gives cell
    // -2.
    CopyPoint(static_cast<int>(x * kCellScale), static_cast<int>(y * kCellScale), pCx, pCy);
}

void C3DTessary::CellToWorld(int cx, int cy, int* pX, int* pY) {
    int x = Wrap32(std::int64_t{cx} * TESSARY_CELL_SIZE);
    int y = Wrap32(std::int64_t{cy} * TESSARY_CELL_SIZE);
    // The shake is added just for cells on the grid. Outside it the plain product is returned, so
    // a position can still be had for a cell that does not exist.
    if (m_cells.FindCell(cx, cy)) {
        int dx = 0;
        int dy = 0;
        GetShakeOffset(cx, cy, &dx, &dy);
        x = Wrap32(std::int64_t{x} + dx);
        y = Wrap32(std::int64_t{y} + dy);
    }
    CopyPoint(x, y, pX, pY);
}

void C3DTessary::WorldToScreen(int x, int y, int* pSx, int* pSy) {
    WorldToScreen3D(x, y, 0, pSx, pSy);
}

void C3DTessary::WorldToScreen3D(int x, int y, int z, int* pSx, int* pSy) {
    int sx = 0;
    int sy = 0;
    tessary::ViewWorldToScreen(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z),
                               sx, sy);
    CopyPoint(sx, sy, pSx, pSy);
}

void C3DTessary::ScreenToWorld(int sx, int sy, int* pX, int* pY) {
    float x = 0.0f;
    float y = 0.0f;
    float h = 0.0f;
    // The result flag is ignored: when the view ray misses the ground, x and y still hold the far
    // end of that ray. The height is dropped.
    tessary::ViewScreenToWorld(sx, sy, x, y, h);
    CopyPoint(TruncToInt(x), TruncToInt(y), pX, pY);
}

void C3DTessary::CellToScreen(int cx, int cy, int* pSx, int* pSy) {
    int x = 0;
    int y = 0;
    CellToWorld(cx, cy, &x, &y);
    // Because CellToWorld adds the shake, the screen point moves with a shaking cell.
    WorldToScreen(x, y, pSx, pSy);
}

void C3DTessary::ScreenToCell(int sx, int sy, int* pCx, int* pCy) {
    int x = 0;
    int y = 0;
    ScreenToWorld(sx, sy, &x, &y);
    WorldToCell(x, y, pCx, pCy);
}

// Screen, view and client positions on the battle field are what the caller
// passes, and effects are placed at world points.
void C3DTessary::ScreenToEffectPos(int x, int y, int* pX, int* pY) {
    CopyPoint(x, y, pX, pY);
}
void C3DTessary::WorldToEffectPos(int x, int y, int* pX, int* pY) {
    CopyPoint(x, y, pX, pY);
}
void C3DTessary::WorldToViewPos(int x, int y, int* pX, int* pY) {
    CopyPoint(x, y, pX, pY);
}
void C3DTessary::ViewToWorldPos(int x, int y, int* pX, int* pY) {
    CopyPoint(x, y, pX, pY);
}
void C3DTessary::ClientToCell(int x, int y, int* pX, int* pY) {
    CopyPoint(x, y, pX, pY);
}
void C3DTessary::ClientToWorld(int x, int y, int* pX, int* pY) {
    CopyPoint(x, y, pX, pY);
}

int C3DTessary::GetDistance(int x1, int y1, int x2, int y2, int) {
    // Widened before subtracting, as the difference of two ints may not fit an int. From (0,0) to
    // (3,4) gives 5; to (1,1) gives 1, since 1.414 is cut.
    const double dx = static_cast<double>(x1) - x2;
    const double dy = static_cast<double>(y1) - y2;
    return TruncToInt(std::sqrt(dx * dx + dy * dy));
}

void C3DTessary::GetDirection(const int* pFrom, const int* pTo, float* pOut) {
    // With a pointer missing, pOut keeps its old values. Otherwise pFrom and pTo must hold three
    // ints and pOut two floats: heading, then pitch.
    if (!pFrom || !pTo || !pOut)
        return;
    const double dx = static_cast<double>(pTo[0]) - pFrom[0];
    const double dy = static_cast<double>(pTo[1]) - pFrom[1];
    const double dz = static_cast<double>(pTo[2]) - pFrom[2];

    // a is the unsigned slope angle, and the signs of dx and dy place it in its quadrant. For a
    // nonzero dx, heading 0 looks along positive y and positive headings turn toward positive x: a
    // move of (10,10) gives about 0.785, (10,-10) about 2.356 and (-10,-10) about -2.356.
    const double a = std::atan(std::fabs(dy / (dx != 0.0 ? dx : 1.0)));
    double h;
    if (dx > 0.0)
        h = dy < 0.0 ? a + kQuarterTurn : kQuarterTurn - a;
    else if (dx < 0.0)
        h = dy >= 0.0 ? a - kQuarterTurn : -kQuarterTurn - a;
    else
        h = kQuarterTurn - a;
    pOut[0] = static_cast<float>(h);

    // Straight up or down (or no move at all) has no horizontal distance to
    // divide by: the angle is then a quarter turn, or 0 for no move.
    const double flat = std::sqrt(dx * dx + dy * dy);
    double v = 0.0;
    if (flat > 0.0)
        v = std::atan(std::fabs(dz) / flat);
    else if (dz != 0.0)
        v = kQuarterTurn;
    // The pitch takes the sign of dz: 10 across and -10 in z gives about -0.785.
    pOut[1] = static_cast<float>(dz < 0.0 ? -v : v);
}

BOOL C3DTessary::MoveStep(int nSpeed, float fAccel, float fTime, const POINT* pFrom,
                          const POINT* pTo, POINT* pOut) {
    // 0 is also the answer for a move still under way, but here *pOut is left untouched.
    if (!pFrom || !pTo || !pOut)
        return 0;
    const int d = GetDistance(pFrom->x, pFrom->y, pTo->x, pTo->y);
    // Different integer points are at least 1 apart, so 0 means start and end coincide. Leaving
    // here also keeps d from being a zero divisor below.
    if (d == 0) {
        *pOut = *pTo;
        return 1;
    }
    // Distance under constant acceleration: speed 10, acceleration 2 and time 3 give (3 + 10) * 3
    // = 39.
    const double travelled = (fAccel * fTime * 0.5f + nSpeed) * fTime;
    // NaN or beyond the end: the move is over.
    if (!(travelled < d)) {
        *pOut = *pTo;
        return 1;
    }
    const std::int64_t s = TruncToInt(travelled);
    // 64 bits hold the product with s, and multiplying before dividing keeps the precision. From
    // (0,0) to (30,40) d is 50, so s = 20 gives (12,16).
    const std::int64_t ex = std::int64_t{pTo->x} - pFrom->x;
    const std::int64_t ey = std::int64_t{pTo->y} - pFrom->y;
    pOut->x = Wrap32(pFrom->x + ex * s / d);
    pOut->y = Wrap32(pFrom->y + ey * s / d);
    return 0;
}

BOOL C3DTessary::HitCell(const POINT* pScreen, POINT* pWorld) {
    // Cleared before the checks, so a miss leaves (0,0) rather than an old position.
    if (pWorld)
        *pWorld = POINT{0, 0};
    if (m_nWidth <= 0 || !pScreen || !pWorld)
        return 0;
    // Column by column, so of two cells hit at one distance the left one wins.
    C3DBattleCell* pBest = nullptr;
    float fBest = FLT_MAX;
    for (int i = 0; i < m_nWidth; ++i) {
        for (int j = 0; j < m_nHeight; ++j) {
            C3DBattleCell* pCell = m_cells.GetAt(i + j * m_nWidth);
            float fDist = FLT_MAX;
            // fDist restarts at FLT_MAX for each cell, so a hit counts only if HitTest wrote a
            // smaller distance.
            if (pCell && pCell->HitTest(pScreen, &fDist) && fDist < fBest) {
                fBest = fDist;
                pBest = pCell;
            }
        }
    }
    if (!pBest)
        return 0;
    *pWorld = *pBest->GetWorldPos();
    return 1;
}

// The first cell of the row; null for a row outside the grid.
C3DBattleCell* C3DTessary::RowStart(int nRow) {
    // Rows are numbered from the middle: with a half height of 2, row -2 starts at index 0 and row
    // 0 at twice the width.
    if (m_nWidth <= 0 || nRow < -m_nHalfHeight || nRow > m_nHalfHeight)
        return nullptr;
    return m_cells.GetAt(m_nWidth * (nRow + m_nHalfHeight));
}

BOOL C3DTessary::HitCellInRow(int nRow, const POINT* pScreen, POINT* pCell) {
    if (!pScreen || !pCell || !RowStart(nRow))
        return 0;
    const int nFirst = m_nWidth * (nRow + m_nHalfHeight);
    // Stops at the first hit from the left, unlike PickCellInRow, which compares distances over
    // the whole row.
    for (int i = 0; i < m_nWidth; ++i) {
        C3DBattleCell* pEntry = m_cells.GetAt(nFirst + i);
        float fDist = FLT_MAX;
        if (pEntry && pEntry->HitTest(pScreen, &fDist) && fDist < FLT_MAX) {
            *pCell = POINT{i - m_nHalfWidth, nRow};
            return 1;
        }
    }
    return 0;
}

BOOL C3DTessary::PickCellInRow(int nRow, const POINT* pScreen) {
    if (!pScreen || !RowStart(nRow))
        return 0;
    const int nFirst = m_nWidth * (nRow + m_nHalfHeight);
    C3DBattleCell* pBest = nullptr;
    float fBest = FLT_MAX;
    for (int i = 0; i < m_nWidth; ++i) {
        C3DBattleCell* pEntry = m_cells.GetAt(nFirst + i);
        if (!pEntry)
            continue;
        float fDist = FLT_MAX;
        if (pEntry->HitTest(pScreen, &fDist) && fDist < fBest) {
            fBest = fDist;
            pBest = pEntry;
        }
        // Recolours the row as it is searched, even when nothing is hit in the end.
        pEntry->SetColor(1.0f, 1.0f, 0.5f, 0.5f);
    }
    if (!pBest)
        return 0;
    // Has to follow the loop, which would otherwise paint over the chosen cell.
    pBest->SetColor(1.0f, 0.5f, 1.0f, 0.5f);
    return 1;
}
