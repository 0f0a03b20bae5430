/*
 * Keeps one battle-field cell as a stack of mesh layers and draws it. Init copies the mesh and
 * calls SetHeight, which throws the old layers away and builds as many as the new height needs, so
 * no layer or object pointer outlives a height change. Animate, run before Show in a frame, picks
 * the animation frame and lets a sunken cell drop step by step. Show then draws the visible layers
 * with the bump, the map's shake and the cell's colour applied.
 */
#include "tessary/3DBattleCell.h"

#include "foundation/BaseFunc.h"
#include "model3d/ISimple3DObj.h"
#include "tessary/ITessary.h"
#include "time/TimeSource.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// The module name the cell's soft assertions carry in the debug log.
constexpr const char* kModule = "Tessary/3DBattleCell.cpp";

constexpr float kScalePerUnit = 0.025f; // 1 / 40: one layer's height is scale 1
constexpr DWORD kFallTickMs = 33;
// At 3.2 units per 33 ms tick a 40-unit layer takes 12.5 ticks, so it is passed on tick 13, after
// about 429 ms.
constexpr float kFallPerTick = -3.2f;

// The layers' object: built with the cell texture, drawn with modes 5 and 6.
constexpr int kProcArgs[4] = {0, 1, 5, 6};
constexpr int kDrawMode1 = 5;
constexpr int kDrawMode2 = 6;

// The caller owns the copy and frees it with delete[]. Null comes back for a missing source, a
// zero count or a failed allocation.
float* CopyArray(const float* src, std::size_t count) {
    if (!src || count == 0)
        return nullptr;
    float* dst = new (std::nothrow) float[count];
    if (dst)
        std::memcpy(dst, src, count * sizeof(float));
    return dst;
}

} // namespace

CellLayer::~CellLayer() {
    if (m_pBG)
        m_pBG->Release();
}

C3DBattleCell::C3DBattleCell() = default;

C3DBattleCell::~C3DBattleCell() {
    DeleteLayers();
    delete[] m_pVertex;
    delete[] m_pTexCoor;
}

// Deleting the array runs each layer's destructor, which releases its object. The count must drop
// to 0 with it, because the loops over the layers rely on the count and not on the pointer.
void C3DBattleCell::DeleteLayers() {
    delete[] m_pCellLayer;
    m_pCellLayer = nullptr;
    m_nLayerCount = 0;
}

void C3DBattleCell::Init(DWORD idTexture, int nVertex, const float* pVertex, const float* pTexCoor,
                         int cx, int cy, short sValue, WORD wAttr, float fHeight) {
    if (nVertex <= 0) {
        LogMsg(BRISEL_LOG_STAR "ASSERT(%s) in %d line of %s" BRISEL_LOG_STAR, "nVertex > 0",
               __LINE__, kModule);
        return;
    }
    // The layers' objects were given the mesh arrays, so they go before those arrays are freed
    // below.
    DeleteLayers();
    m_nCellX = cx;
    m_nCellY = cy;
    // Cells are 80 world units wide: cell (2, -1) stands at (160, -80).
    m_posWorld = POINT{cx * 80, cy * 80};
    m_wAttr = wAttr;
    m_fHeight = fHeight;
    m_sValue = sValue;
    m_nVertexAmount = nVertex;
    m_idTexture = idTexture;

    // A missing array leaves the cell without that half of the mesh: its
    // layers then get no object and draw nothing.
    delete[] m_pVertex;
    delete[] m_pTexCoor;
    m_pVertex = CopyArray(pVertex, static_cast<std::size_t>(nVertex) * 3);
    m_pTexCoor = CopyArray(pTexCoor, static_cast<std::size_t>(nVertex) * 2);

    SetHeight(fHeight, wAttr, false);
}

void C3DBattleCell::SetHeight(float fHeight, WORD wAttr, BOOL bAnimate) {
    // This test comes first because NaN fails every ordered comparison: it would slip past the
    // depth limit and reach the int cast below, which is undefined for it.
    if (!std::isfinite(fHeight)) {
        LogMsg(BRISEL_LOG_STAR "IF_NOT(%s)" BRISEL_LOG_STAR " in %s, %d", "finite height", kModule,
               __LINE__);
        fHeight = 0.0f;
    } else if (fHeight < -kMaxDepth) {
        LogMsg(BRISEL_LOG_STAR "IF_NOT(%s)" BRISEL_LOG_STAR " in %s, %d", "fHeight >= -kMaxDepth",
               kModule, __LINE__);
        fHeight = -kMaxDepth;
    }

    m_fHeight = fHeight;
    m_wAttr = wAttr;
    m_fCurHeight = 0.0f;
    DeleteLayers();
    // Animate measures the fall with GetTickCount too; the animation and the bump run on
    // timeGetTime, and the two clocks must not be mixed.
    if (bAnimate)
        m_dwFallStart = GetTickCount();

    unsigned count = 0;
    // From this height up the cell has no layers at all, so Show and Animate return at once.
    if (fHeight >= kLayerHeight) {
        m_fCurHeight = fHeight;
        return;
    } else if (fHeight > 0.0f) {
        count = 1;
    } else {
        // One layer lies at ground level, plus one for each started 40 units of depth. Height -100
        // gives 2 + 1 + 1 = 4 layers, -80 gives 3 and 0 gives 1.
        unsigned depth = static_cast<unsigned>(std::abs(static_cast<int>(fHeight)));
        count = depth / 40 + (depth % 40 != 0 ? 1 : 0) + 1;
    }

    m_pCellLayer = new (std::nothrow) CellLayer[count];
    if (!m_pCellLayer) {
        LogMsg(BRISEL_LOG_STAR "IF_NOT(%s)" BRISEL_LOG_STAR " in %s, %d", "m_pCellLayer", kModule,
               __LINE__);
        // The count is still 0 here, so the cell simply draws nothing.
        return;
    }
    m_nLayerCount = count;

    for (unsigned i = 0; i < count; ++i) {
        CellLayer& layer = m_pCellLayer[i];
        if (m_idTexture != 0 && m_nVertexAmount > 0 && m_pVertex && m_pTexCoor) {
            layer.m_pBG = Simple3DProcedureObjCreate(m_idTexture, kProcArgs[0], kProcArgs[1],
                                                     kProcArgs[2], kProcArgs[3]);
            if (layer.m_pBG) {
                if (!layer.m_pBG->AddProcPhy(m_nVertexAmount / 3, m_pVertex, m_pTexCoor))
                    LogMsg(BRISEL_LOG_STAR "ASSERT(%s) in %d line of %s" BRISEL_LOG_STAR,
                           "m_pCellLayer[i].m_pBG->AddProcPhy( m_nVertexAmount/3, m_pVertex, "
                           "m_pTexCoor)",
                           __LINE__, kModule);
                m_dwAniStart = timeGetTime();
                m_nFrameCount = layer.m_pBG->GetFrameCount();
            }
        }
    }

    const float scale = fHeight * kScalePerUnit;
    // Only layer 0 shows at first; Animate uncovers the deeper ones. A raised cell does not move:
    // its current height is set to the target, which ends the fall before it starts.
    if (bAnimate) {
        if (fHeight > 0.0f) {
            m_pCellLayer[0].m_fOffset = fHeight;
            m_pCellLayer[0].m_fScale = scale;
            m_fCurHeight = fHeight;
        } else {
            m_pCellLayer[0].m_fOffset = 0.0f;
            m_pCellLayer[0].m_fScale = 1.0f;
        }
        m_pCellLayer[0].m_bVisible = true;
        for (unsigned i = 1; i < count; ++i) {
            m_pCellLayer[i].m_fOffset = 0.0f;
            m_pCellLayer[i].m_fScale = 0.0f;
            m_pCellLayer[i].m_bVisible = false;
        }
    } else if (fHeight > 0.0f) {
        m_pCellLayer[0].m_fOffset = fHeight;
        m_pCellLayer[0].m_fScale = scale;
        m_pCellLayer[0].m_bVisible = true;
        m_fCurHeight = fHeight;
    } else {
        for (unsigned i = 0; i < count; ++i) {
            m_pCellLayer[i].m_fOffset = -40.0f * static_cast<float>(i);
            m_pCellLayer[i].m_fScale = 1.0f;
            m_pCellLayer[i].m_bVisible = true;
        }
    }
}

int C3DBattleCell::Animate() {
    if (m_nLayerCount == 0)
        return 1;

    // The frame runs round the object's animation; an object without frames
    // stays on frame 0.
    DWORD frame = (timeGetTime() - m_dwAniStart) / m_dwFrameInterval;
    m_nFrame = m_nFrameCount > 0 ? static_cast<int>(frame % static_cast<DWORD>(m_nFrameCount)) : 0;

    if (m_nLayerCount <= 1 || m_fCurHeight <= m_fHeight)
        return 1;

    DWORD ticks = (GetTickCount() - m_dwFallStart) / kFallTickMs;
    // The height follows from the total time since the start, not from the previous call, so a
    // slow frame rate skips steps but does not lengthen the fall.
    m_fCurHeight = static_cast<float>(ticks) * kFallPerTick;
    if (m_fCurHeight < m_fHeight)
        m_fCurHeight = m_fHeight;

    const int c = static_cast<int>(m_fCurHeight);
    // n is one past the deepest layer reached. After 20 ticks the height is -64, so n = 1 + 1 + 1
    // = 3: layer 1 sits at -40 in full, layer 2 at -64 with scale (64 - 40) / 40 = 0.6. At a
    // multiple of 40 n can pass the array: -80 gives 4 for 3 layers, hence the count check in the
    // loop.
    const int n = 1 - static_cast<int>(static_cast<float>(c) * kScalePerUnit) + (c != 0 ? 1 : 0);
    for (int i = 1; i < n && static_cast<unsigned>(i) < m_nLayerCount; ++i) {
        CellLayer& layer = m_pCellLayer[i];
        layer.m_bVisible = true;
        if (i < n - 1) {
            layer.m_fOffset = -40.0f * static_cast<float>(i);
            layer.m_fScale = 1.0f;
        } else {
            layer.m_fOffset = m_fCurHeight;
            layer.m_fScale = static_cast<float>(std::abs(c) - 40 * (i - 1)) * kScalePerUnit;
        }
    }
    return 1;
}

// The offset grows with the square root of the time and then mirrors back. With a rise of 400 ms
// it is 40 at 100 ms, 80 at 400 ms, 40 again at 700 ms and 0 from 800 ms on.
float C3DBattleCell::UpdateBump(DWORD now) {
    // Measured as elapsed time so a wrap of the clock cannot start a bump.
    const unsigned long long elapsed = static_cast<DWORD>(now - m_dwBumpStart);
    // Held in 64 bits so that doubling a large rise time cannot overflow.
    const unsigned long long rise = m_dwBumpRise;
    if (elapsed < rise)
        return 4.0f * std::sqrt(static_cast<float>(elapsed));
    if (elapsed < 2 * rise)
        return 4.0f * std::sqrt(static_cast<float>(2 * rise - elapsed));
    return 0.0f;
}

void C3DBattleCell::Show(ITessary* pMap) {
    if (m_nLayerCount == 0 || !m_bShow)
        return;
    for (unsigned i = 0; i < m_nLayerCount; ++i) {
        CellLayer& layer = m_pCellLayer[i];
        if (!layer.m_bVisible)
            continue;
        m_fBumpOffset = UpdateBump(timeGetTime());
        ISimple3DObj* obj = layer.m_pBG;
        if (!obj)
            continue;
        obj->SetFrame(m_nFrame);
        obj->SetPos(m_posWorld.x, static_cast<int>(layer.m_fOffset - m_fBumpOffset + 2.0f), 0, 0,
                    1.0f);
        // Both must start at 0: C3DTessary::GetShakeOffset subtracts from the given dy for y <= 0
        // while a shake runs, and leaves both untouched for a mode it does not know.
        int dx = 0, dy = 0;
        if (pMap)
            pMap->GetShakeOffset(m_posWorld.x, m_posWorld.y, &dx, &dy);
        obj->SetDepth(static_cast<float>(m_posWorld.y + dy));
        obj->SetMode(0);
        obj->SetLight(0, 300.0f, -300.0f, -1000.0f, 0.8f, 0.1f, 0.1f, 0.1f);
        obj->SetScale(1.0f, 1.0f, layer.m_fScale);
        obj->SetColor(m_fRed, m_fGreen, m_fBlue, m_fAlpha);
        obj->Draw(0, 0, kDrawMode1, kDrawMode2);
    }
}

// The first layer hit in index order wins, not the nearest one. The distance is optional and stays
// unwritten on a miss.
BOOL C3DBattleCell::HitTest(const POINT* pScreen, float* pDist) {
    if (!pScreen)
        return false;
    for (unsigned i = 0; i < m_nLayerCount; ++i) {
        ISimple3DObj* obj = m_pCellLayer[i].m_pBG;
        float dist = 0.0f;
        if (obj && obj->HitTest(pScreen->x, pScreen->y, &dist)) {
            if (pDist)
                *pDist = dist;
            return true;
        }
    }
    return false;
}

void C3DBattleCell::StartBump(int nRiseMs) {
    m_dwBumpStart = timeGetTime();
    // A negative rise time (a bad shake file) gives no bump rather than one
    // that lasts for weeks.
    m_dwBumpRise = nRiseMs > 0 ? static_cast<DWORD>(nRiseMs) : 0;
}

// Show hands the colour to the objects on every draw, so a change needs no rebuild and survives
// one.
void C3DBattleCell::SetColor(float r, float g, float b, float a) {
    m_fRed = r;
    m_fGreen = g;
    m_fBlue = b;
    m_fAlpha = a;
}

// The caller provides room for four floats, filled in the order red, green, blue, alpha.
void C3DBattleCell::GetColor(float* pRgba) const {
    if (!pRgba)
        return;
    pRgba[0] = m_fRed;
    pRgba[1] = m_fGreen;
    pRgba[2] = m_fBlue;
    pRgba[3] = m_fAlpha;
}
