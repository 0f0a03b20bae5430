#include "gamemap/IGamemap.h"

#include "backend/Backend.h"
#include "gamemap/MapData.h"
#include "gamemap/PathFinder.h"
#include "gfx/CMyBitmap.h"
#include "table/PointerMap.h"
#include "trace/DebugOutput.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace plat::gamemap {
namespace {

constexpr int kHalfCellW = 32; // a cell is a 64 x 32 diamond
constexpr int kHalfCellH = 16;
constexpr int kNormalScale = 100;
constexpr int kSightRange = 18; // cells; roles farther apart are out of sight
constexpr DWORD kEffectLifeMs = 1000;

// a / b rounded to the nearest integer, halves away from zero (b > 0).
long long RoundDiv(long long a, long long b) {
    return a >= 0 ? (a + b / 2) / b : -((-a + b / 2) / b);
}

// Floor division: world points left of or above the map are negative.
int FloorDiv(long long a, long long b) {
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return static_cast<int>(q);
}

class CMapEffect final : public IMapEffect, public std::enable_shared_from_this<CMapEffect> {
public:
    CMapEffect(POINT pos, std::string name, int dir, bool once)
        : m_pos(pos), m_name(std::move(name)), m_dir(dir), m_once(once), m_start(timeGetTime()) {}

    int IsOver() override { return timeGetTime() - m_start >= kEffectLifeMs ? 1 : 0; }
    void Release() override {
        m_released = true;
        auto keep = std::move(m_self); // may destroy this object at the end of the call
    }

    void KeepForCaller() { m_self = shared_from_this(); }
    bool Droppable() { return m_once ? IsOver() != 0 : m_released; }
    bool Once() const { return m_once; }
    bool Released() const { return m_released; }
    POINT Where() const { return m_pos; }

    // `screen`: where the effect's world point shows.
    void Draw(POINT screen) const {
        plat::backend::DrawOp op;
        op.kind = plat::backend::DrawKind::Effect;
        op.x1 = m_pos.x;
        op.y1 = m_pos.y;
        op.x2 = screen.x;
        op.y2 = screen.y;
        op.a = m_dir;
        op.text = m_name;
        // The picture as it is: a colour of 0 would tint it black and
        // wholly see-through, and the effect would never be seen.
        op.colour = 0xFFFFFFFFu;
        plat::backend::Current().Draw(op);
    }

private:
    POINT m_pos;
    std::string m_name;
    int m_dir;
    bool m_once;
    DWORD m_start;
    bool m_released = false;
    std::shared_ptr<CMapEffect> m_self;
};

class CGamemap final : public IGamemap {
public:
    explicit CGamemap(bool isDefault) : m_default(isDefault) {}
    ~CGamemap() override = default;

    void Release() override {
        if (!m_default)
            delete this;
    }

    BOOL LoadDataMap(const char* pszFile) override {
        auto data = LoadMapFile(pszFile);
        if (!data)
            return 0;
        std::lock_guard lock(m_dataMutex);
        m_data = std::move(data);
        // The effects belonged to the ground of the map data they stood on.
        m_effects.clear();
        return 1;
    }

    BOOL Create(int idMap) override {
        // A new map starts empty: the objects of the last one are forgotten (the
        // map never owns them) and its effects dropped; an effect a caller still
        // holds stays valid until the caller releases it.
        m_objs.clear();
        m_objHoles = 0;
        m_ridingRestricted.clear();
        m_frame.clear();
        m_index.Clear();
        ++m_generation;
        for (auto& entry : m_showing)
            entry.obj = nullptr;
        m_effects.clear();
        m_mapRoles.clear();
        std::fill(std::begin(m_switchCount), std::end(m_switchCount), 0);
        m_mapId = idMap;
        char file[64];
        std::snprintf(file, sizeof file, "map/map/%d.DMap", idMap);
        return LoadDataMap(file);
    }

    void SetMapId(int idMap) override { m_mapId = idMap; }
    int GetMapId() override { return m_mapId; }

    IMapEffect* AddEffect(const POINT* pWorld, const char* pszName, BOOL bOnce, int nDir) override {
        if (!pWorld || !pszName || !*pszName)
            return nullptr;
        auto e = std::make_shared<CMapEffect>(*pWorld, pszName, nDir, bOnce != 0);
        if (!bOnce)
            e->KeepForCaller();
        m_effects.push_back(e);
        return e.get();
    }

    int GetDistance(int x0, int y0, int x1, int y1, int) override {
        return std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    }

    int GetDirection(int x0, int y0, int x1, int y1) override {
        long long dx = static_cast<long long>(x1) - x0;
        long long dy = static_cast<long long>(y1) - y0;
        if (dx == 0 && dy == 0)
            return 0;
        // Within 22.5 degrees of an axis the move counts as straight.
        int sx = dx > 0 ? 1 : dx < 0 ? -1 : 0;
        int sy = dy > 0 ? 1 : dy < 0 ? -1 : 0;
        if (std::llabs(dy) * 1000 < std::llabs(dx) * 414)
            sy = 0;
        if (std::llabs(dx) * 1000 < std::llabs(dy) * 414)
            sx = 0;
        for (int d = 0; d < 8; ++d)
            if (kDirX[d] == sx && kDirY[d] == sy)
                return (d + 7) % 8; // role direction minus 1
        return 0;
    }

    int IsOutOfView(const POINT* a, const POINT* b) override {
        if (!a || !b)
            return 1;
        return GetDistance(a->x, a->y, b->x, b->y, 1) > kSightRange ? 1 : 0;
    }

    int GetMapType() override {
        const CMapData* d = UiData();
        return d ? d->type : 0;
    }
    int GetViewScale() override { return m_scale; }
    int GetNormalViewScale() override { return kNormalScale; }

    void SetCellMark(const POINT* pCell, BOOL bMark) override {
        const CMapData* d = UiData();
        if (d && pCell)
            d->AddMark(pCell->x, pCell->y, bMark != 0);
    }

    int IsRidingRestricted(const POINT* pCell) override {
        return pCell != nullptr &&
                       std::find_if(m_ridingRestricted.begin(), m_ridingRestricted.end(),
                                    [pCell](const POINT& c) {
                                        return c.x == pCell->x && c.y == pCell->y;
                                    }) != m_ridingRestricted.end()
                   ? 1
                   : 0;
    }
    void SetRidingRestricted(const POINT* pCell, bool bOn) override {
        if (pCell == nullptr)
            return;
        std::erase_if(m_ridingRestricted,
                      [pCell](const POINT& c) { return c.x == pCell->x && c.y == pCell->y; });
        if (bOn)
            m_ridingRestricted.push_back(*pCell);
    }

    bool IsCellBlocked(int x, int y) override {
        const CMapData* d = UiData();
        const MapCell* c = d ? d->Cell(x, y) : nullptr;
        return !c || c->mask != 0 || d->Mark(x, y) > 0;
    }

    BOOL IsInView(const POINT* pCell, int nRange) override {
        if (!pCell)
            return 0;
        int sx, sy;
        CellToScreen(pCell->x, pCell->y, &sx, &sy);
        int w = 0, h = 0;
        CMyBitmap::GetScreenSize(w, h);
        long long mx = static_cast<long long>(std::max(nRange, 0)) * kHalfCellW * 2;
        long long my = static_cast<long long>(std::max(nRange, 0)) * kHalfCellH * 2;
        return sx >= -mx && sx < w + mx && sy >= -my && sy < h + my;
    }

    BOOL FindPath(IPath* pPath, const POINT* pFrom, POINT* pTo, int nLimit, IAStar* pAStar,
                  int nMode) override {
        auto* path = dynamic_cast<CPath*>(pPath);
        if (!path || !pFrom || !pTo)
            return 0;
        auto* astar = dynamic_cast<CAStar*>(pAStar);
        if (astar) {
            astar->Begin();
            // Cancelled before it began: not even the node store is made.
            if (astar->Flag().load(std::memory_order_relaxed)) {
                path->Clear();
                return 0;
            }
        }
        auto d = Data(); // the search keeps this map even if another one is loaded meanwhile
        if (!d) {
            path->Clear();
            return 0;
        }
        POINT to = *pTo;
        std::vector<PathStep> steps;
        SearchResult r =
            SearchPath(*d, *pFrom, to, nLimit, astar ? &astar->Flag() : nullptr,
                       nMode != 0 || d->strict, steps, astar ? &astar->Expanded() : nullptr);
        if (r == SearchResult::Cancelled) {
            path->Clear();
            return 0;
        }
        *pTo = to;
        bool any = !steps.empty();
        path->Assign(std::move(steps));
        return any ? 1 : 0;
    }

    void ScreenToEffectPos(int x, int y, int* pX, int* pY) override {
        int wx, wy;
        ScreenToWorld(x, y, &wx, &wy);
        WorldToEffectPos(wx, wy, pX, pY);
    }

    void WorldToCell(int x, int y, int* pX, int* pY) override {
        // Relative to the centre of cell (0, 0), the diamond of cell (cx, cy)
        // is the unit square around (cx, cy) in the axes a = X + 2Y, b = 2Y - X
        // divided by the cell width.
        long long rx = static_cast<long long>(x) - OriginX();
        long long ry = static_cast<long long>(y) - kHalfCellH;
        long long a = rx + 2 * ry, b = 2 * ry - rx;
        Out(pX, FloorDiv(a + kHalfCellW, 2 * kHalfCellW));
        Out(pY, FloorDiv(b + kHalfCellW, 2 * kHalfCellW));
    }

    void WorldToScreen(int x, int y, int* pX, int* pY) override {
        Out(pX, x - m_view.x);
        Out(pY, y - m_view.y);
    }

    void CellToWorld(int x, int y, int* pX, int* pY) override {
        Out(pX, (x - y) * kHalfCellW + OriginX());
        Out(pY, (x + y) * kHalfCellH + kHalfCellH);
    }

    void CellToScreen(int x, int y, int* pX, int* pY) override {
        int wx, wy;
        CellToWorld(x, y, &wx, &wy);
        WorldToScreen(wx, wy, pX, pY);
    }

    void ScreenToWorld(int x, int y, int* pX, int* pY) override {
        Out(pX, x + m_view.x);
        Out(pY, y + m_view.y);
    }

    void ScreenToCell(int x, int y, int* pX, int* pY) override {
        int wx, wy;
        ScreenToWorld(x, y, &wx, &wy);
        WorldToCell(wx, wy, pX, pY);
    }

    // Effects and the map's picture share one space: the picture's top-left
    // corner, whose left edge is the map's left corner, is (0, 0), as it is
    // of the world. Every cell of the map thus has a point inside the
    // picture (GetBgSize), whichever side of the top corner it lies on.
    void WorldToEffectPos(int x, int y, int* pX, int* pY) override {
        Out(pX, x);
        Out(pY, y);
    }

    void EffectPosToWorld(int x, int y, int* pX, int* pY) override {
        Out(pX, x);
        Out(pY, y);
    }

    // The whole diamond of the map: (columns + rows) half cells across and
    // down; none without a loaded map.
    void GetBgSize(int* pWidth, int* pHeight) override {
        const CMapData* d = UiData();
        const int n = d ? d->columns + d->rows : 0;
        Out(pWidth, n * kHalfCellW);
        Out(pHeight, n * kHalfCellH);
    }

    void AdjustScreenPos(int* pX, int* pY) override { Zoom(pX, pY, m_scale, kNormalScale); }
    void AdjustMousePos(int* pX, int* pY) override { Zoom(pX, pY, kNormalScale, m_scale); }

    void AddMapObj(IMapObj* pObj) override {
        if (!pObj)
            return;
        ObjEntry& entry = m_index[pObj];
        if (entry.listed != kNowhere)
            return;
        entry.listed = m_objs.size();
        m_objs.push_back(pObj);
    }

    void DelMapObj(IMapObj* pObj) override {
        if (const ObjEntry* entry = m_index.Find(pObj)) {
            if (entry->listed != kNowhere) {
                m_objs[entry->listed] = nullptr;
                ++m_objHoles;
            }
            if (entry->framedFor == m_shows)
                m_frame[entry->framed] = nullptr;
            m_index.Erase(pObj);
        }
        // An object may leave (and be deleted) while the map is drawing the
        // others; while it processes them the hole left in the list does.
        for (auto& drawn : m_showing)
            if (drawn.obj == pObj)
                drawn.obj = nullptr;
    }

    void RefreshMapObj(IMapObj* pObj) override {
        if (!pObj)
            return;
        ObjEntry& entry = m_index[pObj];
        if (entry.framedFor == m_shows)
            return;
        entry.framedFor = m_shows;
        entry.framed = m_frame.size();
        m_frame.push_back(pObj);
    }

    void Process() override {
        if (m_running) {
            // Called again from inside an object: run the list as it is now.
            const std::vector<IMapObj*> objs(m_objs);
            for (IMapObj* obj : objs)
                if (obj)
                    obj->Process();
            return;
        }
        CloseListHoles();
        Running running{m_running};
        // Objects added meanwhile wait for the next frame; one that leaves
        // leaves a hole, and entering another map ends the run.
        const std::size_t count = m_objs.size();
        const unsigned generation = m_generation;
        for (std::size_t i = 0; i < count && generation == m_generation; ++i)
            if (IMapObj* obj = m_objs[i])
                obj->Process();
        DropEffects();
    }

    void Show() override {
        // The ground under everything, and the camera the 3D scene on it
        // (bodies, effects) is seen through.
        if (!m_running) {
            int ox = 0, oy = 0;
            WorldToScreen(0, 0, &ox, &oy);
            CMyBitmap::SetFlatCamera(ox, oy, m_scale);
            ShowGround();
        }
        // Farther rows first; objects on one row in the order they were
        // refreshed. Called again from inside an object, the map draws what
        // was refreshed since without guarding the run.
        std::vector<Drawn> nested;
        std::vector<Drawn>& order = m_running ? nested : m_showing;
        order.clear();
        for (IMapObj* obj : m_frame) {
            if (!obj)
                continue;
            POINT w{0, 0};
            obj->GetWorldPos(&w);
            order.push_back(Drawn{w.y, order.size(), obj});
        }
        std::sort(order.begin(), order.end(), [](const Drawn& a, const Drawn& b) {
            return a.y != b.y ? a.y < b.y : a.order < b.order;
        });
        m_frame.clear();
        ++m_shows;
        if (&order == &nested) {
            for (const Drawn& d : nested)
                d.obj->Show();
        } else {
            Running running{m_running};
            // An object that leaves meanwhile is taken out of m_showing.
            for (std::size_t i = 0; i < m_showing.size(); ++i)
                if (IMapObj* obj = m_showing[i].obj)
                    obj->Show();
            m_showing.clear();
        }
        DropEffects();
        for (auto& e : m_effects) {
            if (e->Released())
                continue;
            POINT at = e->Where();
            WorldToScreen(at.x, at.y, &at.x, &at.y);
            AdjustScreenPos(&at.x, &at.y);
            e->Draw(at);
        }
    }

    int GetMapDocId() override {
        const CMapData* d = UiData();
        return d ? d->docId : 0;
    }
    int IsStrictMap() override {
        const CMapData* d = UiData();
        return d && d->strict ? 1 : 0;
    }
    int GetCellMask(int x, int y) override {
        const CMapData* d = UiData();
        const MapCell* c = d ? d->Cell(x, y) : nullptr;
        if (!c || d->Mark(x, y) > 0)
            return 1;
        return c->mask;
    }
    int GetGroundHeight(int x, int y) override {
        const CMapData* d = UiData();
        const MapCell* c = d ? d->Cell(x, y) : nullptr;
        return c ? c->height : 0;
    }
    int GetTerrain(int x, int y) override {
        const CMapData* d = UiData();
        const MapCell* c = d ? d->Cell(x, y) : nullptr;
        return c ? c->terrain : 0;
    }
    int GetPassageCode(int x, int y) override {
        const CMapData* d = UiData();
        if (d)
            for (const auto& p : d->passages)
                if (p.x == x && p.y == y)
                    return p.code;
        return -1;
    }
    BOOL IsInRegion(int nKind, int x, int y) override {
        const CMapData* d = UiData();
        if (d)
            for (const auto& r : d->regions)
                if (r.kind == nKind && x >= r.x0 && x <= r.x1 && y >= r.y0 && y <= r.y1)
                    return 1;
        return 0;
    }

    int GetRegionMode() override {
        const CMapData* d = UiData();
        return d ? d->regionMode : 0;
    }
    // The record stays good until the next call.
    const MapTriggerRegion* FindRegion(int x, int y) override {
        const CMapData* d = UiData();
        if (d)
            for (const auto& r : d->triggers)
                if (x >= r.x0 && x <= r.x1 && y >= r.y0 && y <= r.y1) {
                    m_foundTrigger = MapTriggerRegion{r.targetX, r.targetY};
                    return &m_foundTrigger;
                }
        return nullptr;
    }
    void SetMapColor(DWORD dwColor) override { m_mapColor = dwColor; }
    DWORD GetMapColor() override { return m_mapColor; }
    void ShakeView() override { ++m_viewEffects[0]; }
    void PulseView() override { ++m_viewEffects[1]; }
    void TintView() override { ++m_viewEffects[2]; }
    int GetViewEffectCount(int nKind) override {
        return nKind >= 0 && nKind < 3 ? m_viewEffects[nKind] : 0;
    }

    void SetViewScale(int nScale) override {
        if (nScale > 0)
            m_scale = nScale;
    }
    void SetViewOrigin(const POINT* pWorld, int, int) override {
        if (pWorld)
            m_view = *pWorld;
    }

    void AddMapRole(int nLook, int nVariant, std::uint32_t id, const POINT* pPos) override {
        m_mapRoles.insert_or_assign(id, MapRole{nLook, nVariant, pPos ? *pPos : POINT{0, 0}});
    }
    void DelMapRole(std::uint32_t id) override { m_mapRoles.erase(id); }
    BOOL IsMapRoleFocus(std::uint32_t id) override {
        const MapRole* r = FindMapRole(id);
        if (!r)
            return 0;
        int wx = 0, wy = 0, cx = 0, cy = 0;
        GetMousePos(&wx, &wy);
        WorldToCell(wx, wy, &cx, &cy);
        return r->cell.x == cx && r->cell.y == cy ? 1 : 0;
    }
    void SetShadowMode(int nMode) override { m_shadowMode = nMode; }
    int GetShadowMode() override { return m_shadowMode; }
    int GetSurfaceHeight(int x, int y) override {
        const CMapData* d = UiData();
        const MapCell* c = d ? d->Cell(x, y) : nullptr;
        return c ? c->height + c->surface : 0;
    }
    int GetStandHeight(int x, int y) override { return GetSurfaceHeight(x, y); }
    BOOL GetPeakCell(const POINT* pFrom, const POINT* pTo, POINT* pPeak, int nStep) override {
        if (!pFrom || !pTo) {
            if (pPeak && pFrom)
                *pPeak = *pFrom;
            return 0;
        }
        int x0, y0, x1, y1;
        CellToWorld(pFrom->x, pFrom->y, &x0, &y0);
        CellToWorld(pTo->x, pTo->y, &x1, &y1);
        const double len = std::hypot(static_cast<double>(x1) - x0, static_cast<double>(y1) - y0);
        const int samples = static_cast<int>(std::min(len / std::max(nStep, 1), 4096.0));
        POINT best = *pFrom;
        int bestH = GetSurfaceHeight(best.x, best.y);
        for (int i = 1; i <= samples + 1; ++i) {
            const double t = i > samples ? 1.0 : static_cast<double>(i) / (samples + 1);
            int cx, cy;
            WorldToCell(static_cast<int>(x0 + (x1 - x0) * t), static_cast<int>(y0 + (y1 - y0) * t),
                        &cx, &cy);
            const int h = GetSurfaceHeight(cx, cy);
            if (h > bestH) {
                bestH = h;
                best = POINT{cx, cy};
            }
        }
        if (pPeak)
            *pPeak = best;
        return 1;
    }
    DWORD GetAmbientColor() override { return m_ambient; }
    void SetAmbientColor(DWORD dwColor) override { m_ambient = dwColor; }
    void SetMousePos(int x, int y) override { m_mouse = POINT{x, y}; }
    void GetMousePos(int* pX, int* pY) override { ScreenToWorld(m_mouse.x, m_mouse.y, pX, pY); }

    BOOL GetSeat(int x, int y, MapSeat* pSeat) override {
        const CMapData* d = UiData();
        if (!d || !pSeat)
            return 0;
        for (const MapSeatEntry& e : d->seats)
            if (e.x == x && e.y == y) {
                *pSeat = MapSeat{e.dir, e.action1, e.action2, e.offsetX, e.offsetY};
                return 1;
            }
        return 0;
    }
    BOOL GetCellObject(int x, int y, MapCellObject* pObject) override {
        const CMapData* d = UiData();
        if (!d || !pObject)
            return 0;
        for (const MapObjectEntry& e : d->objects)
            if (e.x == x && e.y == y) {
                MapCellObject found;
                found.nOffsetX = e.offsetX;
                found.nOffsetY = e.offsetY;
                // The loader holds names to 63 bytes; the copy is bounded all
                // the same.
                const std::size_t n = std::min(e.cursor.size(), sizeof found.szCursor - 1);
                std::memcpy(found.szCursor, e.cursor.data(), n);
                *pObject = found;
                return 1;
            }
        return 0;
    }
    BOOL IsSteepCell(int x, int y) override {
        const CMapData* d = UiData();
        const MapCell* c = d ? d->Cell(x, y) : nullptr;
        return c && c->steep ? 1 : 0;
    }
    BOOL CanPass(const POINT* pFrom, const POINT* pTo, int nRange) override {
        if (!pFrom || !pTo)
            return 0;
        const long long dx = static_cast<long long>(pTo->x) - pFrom->x;
        const long long dy = static_cast<long long>(pTo->y) - pFrom->y;
        const long long n = std::max(std::llabs(dx), std::llabs(dy));
        if (n == 0 || n > nRange)
            return 0;
        // The cells of the line, each the nearest to the exact point.
        for (long long i = 1; i <= n; ++i) {
            const long long x = pFrom->x + RoundDiv(dx * i, n);
            const long long y = pFrom->y + RoundDiv(dy * i, n);
            if (IsCellBlocked(static_cast<int>(x), static_cast<int>(y)))
                return 0;
        }
        return 1;
    }

    void SetHeroLanded(int bLanded) override { m_heroLanded = bLanded; }
    int IsHeroLanded() override { return m_heroLanded; }
    void ThrowSwitch(int nSwitch) override {
        if (nSwitch >= 0 && nSwitch < kSwitchAmount)
            ++m_switchCount[nSwitch];
    }
    int GetSwitchCount(int nSwitch) override {
        return nSwitch >= 0 && nSwitch < kSwitchAmount ? m_switchCount[nSwitch] : 0;
    }
    void SetMapDocId(int idDoc) override { m_stateDocId = idDoc; }
    void SetHeroCell(int x, int y) override { m_stateHeroCell = POINT{x, y}; }
    void SetMapValue(int nValue) override { m_stateValue = nValue; }
    void GetMapState(int* pDocId, POINT* pHeroCell, int* pValue) override {
        *pDocId = m_stateDocId;
        *pHeroCell = m_stateHeroCell;
        *pValue = m_stateValue;
    }
    void MouseToCell(int* pX, int* pY) override {
        int wx = 0, wy = 0;
        GetMousePos(&wx, &wy);
        WorldToCell(wx, wy, pX, pY);
    }
    std::uint32_t GetFocusMapRole() override {
        int wx = 0, wy = 0, cx = 0, cy = 0;
        GetMousePos(&wx, &wy);
        WorldToCell(wx, wy, &cx, &cy);
        std::uint32_t idFound = 0;
        for (const auto& [id, role] : m_mapRoles)
            if (role.cell.x == cx && role.cell.y == cy && (idFound == 0 || id < idFound))
                idFound = id;
        return idFound;
    }
    void MoveMapRole(std::uint32_t id, const POINT* pCell) override {
        if (MapRole* r = FindMapRole(id); r && pCell)
            r->cell = *pCell;
    }
    int TurnMapRole(std::uint32_t id, int nDir) override {
        MapRole* r = FindMapRole(id);
        if (!r)
            return 0;
        r->variant = static_cast<int>(((static_cast<long long>(r->variant) + nDir) % 8 + 8) % 8);
        return 1;
    }
    int GetMapRoleDir(std::uint32_t id) override {
        const MapRole* r = FindMapRole(id);
        return r ? r->look * 10 + r->variant : 0;
    }
    BOOL GetMapRoleCell(std::uint32_t id, POINT* pCell) override {
        const MapRole* r = FindMapRole(id);
        if (!r || !pCell)
            return 0;
        *pCell = r->cell;
        return 1;
    }

private:
    struct MapRole {
        int look;
        int variant;
        POINT cell;
    };

    MapRole* FindMapRole(std::uint32_t id) {
        auto it = m_mapRoles.find(id);
        return it == m_mapRoles.end() ? nullptr : &it->second;
    }

    // The map data for a path search on any thread: the search keeps it
    // alive even if the user-interface thread loads another map meanwhile.
    std::shared_ptr<const CMapData> Data() {
        std::lock_guard lock(m_dataMutex);
        return m_data;
    }

    // The map data for the user-interface thread, which alone replaces it (and
    // does so under the lock, for the searches' sake): on that thread the
    // pointer cannot change under the reader, so every conversion and cell
    // query reads it without a lock or a reference count. Valid until the
    // next LoadDataMap.
    const CMapData* UiData() const { return m_data.get(); }

    // World x of the centre of cell (0, 0): the map picture's left edge is 0.
    int OriginX() const {
        const CMapData* d = UiData();
        return (d ? d->rows : 0) * kHalfCellW;
    }

    static void Out(int* p, int v) {
        if (p)
            *p = v;
    }

    // The ground of the loaded map: one diamond a cell on the screen, in the
    // colour of its terrain (neighbours a shade apart, so cells can be
    // counted), walls darker and crossed, then the map's edge.
    void ShowGround() {
        // The world is drawn over the last frame: what lies beyond the map
        // is its dark background.
        int w = 0, h = 0;
        CMyBitmap::GetScreenSize(w, h);
        CMyBitmap::ShowBlock(0, 0, w, h, kBeyondColour);
        const CMapData* d = UiData();
        if (!d || d->columns <= 0 || d->rows <= 0)
            return;
        // The cells the screen's corners lie on bound the cells to draw.
        int minX = d->columns, maxX = -1, minY = d->rows, maxY = -1;
        const POINT corners[] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
        for (POINT c : corners) {
            AdjustMousePos(&c.x, &c.y);
            int cx = 0, cy = 0;
            ScreenToCell(c.x, c.y, &cx, &cy);
            minX = std::min(minX, cx);
            maxX = std::max(maxX, cx);
            minY = std::min(minY, cy);
            maxY = std::max(maxY, cy);
        }
        minX = std::max(minX - 1, 0);
        minY = std::max(minY - 1, 0);
        maxX = std::min(maxX + 1, d->columns - 1);
        maxY = std::min(maxY + 1, d->rows - 1);
        const int hw =
            static_cast<int>(static_cast<long long>(kHalfCellW) * m_scale / kNormalScale);
        const int hh =
            static_cast<int>(static_cast<long long>(kHalfCellH) * m_scale / kNormalScale);
        plat::backend::IBackend& backend = plat::backend::Current();
        plat::backend::DrawOp op;
        op.kind = plat::backend::DrawKind::Polygon;
        op.pointCount = 4;
        for (int y = minY; y <= maxY; ++y) {
            for (int x = minX; x <= maxX; ++x) {
                int sx = 0, sy = 0;
                CellToScreen(x, y, &sx, &sy);
                AdjustScreenPos(&sx, &sy);
                if (sx + hw < 0 || sx - hw > w || sy + hh < 0 || sy - hh > h)
                    continue;
                const MapCell& cell = d->cells[static_cast<std::size_t>(y) * d->columns + x];
                op.points[0] = CMyPos{sx, sy - hh};
                op.points[1] = CMyPos{sx + hw, sy};
                op.points[2] = CMyPos{sx, sy + hh};
                op.points[3] = CMyPos{sx - hw, sy};
                op.colour = GroundColour(cell, (x + y) % 2 != 0);
                op.colour2 = cell.mask != 0 ? kWallEdgeColour : 0;
                op.a = cell.mask != 0 ? plat::backend::kPolygonCross : 0;
                // Ground a role takes (an NPC's three by three cells) is no
                // place to step or jump to: it shows, shaded and edged.
                if (cell.mask == 0 && d->Mark(x, y) > 0) {
                    op.colour = Shaded(op.colour);
                    op.colour2 = kTakenEdgeColour;
                }
                backend.Draw(op);
            }
        }
        // The edge: the corners of the whole diamond.
        const POINT edge[] = {{0, 0}, {d->columns, 0}, {d->columns, d->rows}, {0, d->rows}};
        for (int i = 0; i < 4; ++i) {
            int sx = 0, sy = 0;
            CellToScreen(edge[i].x, edge[i].y, &sx, &sy);
            AdjustScreenPos(&sx, &sy);
            // The corner (x, y) of the cells' lattice lies half a cell above
            // where the centre of cell (x, y) would be.
            op.points[i] = CMyPos{sx, sy - hh};
        }
        op.colour = 0;
        op.colour2 = kMapEdgeColour;
        op.a = 0;
        backend.Draw(op);
    }

    // Terrain kinds get colours of the ground (grass for the plain kind 0),
    // the same kind always the same colour.
    static DWORD GroundColour(const MapCell& cell, bool odd) {
        static constexpr DWORD kTerrainColours[] = {0x3C6E3A, 0x7A6A48, 0x3F6680, 0x6D7360,
                                                    0x8A7B5A, 0x4E5E3B, 0x5E6E7E, 0x7E5E4A};
        DWORD rgb = cell.terrain == 0
                        ? kTerrainColours[0]
                        : kTerrainColours[1 + cell.terrain % (std::size(kTerrainColours) - 1)];
        if (cell.mask != 0)
            rgb = 0x3A3430;
        if (odd) { // a shade lighter
            const DWORD r = std::min<DWORD>(((rgb >> 16) & 0xFF) + 12, 0xFF);
            const DWORD g = std::min<DWORD>(((rgb >> 8) & 0xFF) + 12, 0xFF);
            const DWORD b = std::min<DWORD>((rgb & 0xFF) + 12, 0xFF);
            rgb = (r << 16) | (g << 8) | b;
        }
        return 0xFF000000 | rgb;
    }
    static DWORD Shaded(DWORD argb) {
        const DWORD r = ((argb >> 16) & 0xFF) * 3 / 4;
        const DWORD g = ((argb >> 8) & 0xFF) * 3 / 4;
        const DWORD b = (argb & 0xFF) * 3 / 4;
        return (argb & 0xFF000000) | (r << 16) | (g << 8) | b;
    }
    static constexpr DWORD kWallEdgeColour = 0xFF1C1814;
    static constexpr DWORD kTakenEdgeColour = 0xFFB08A40;
    static constexpr DWORD kBeyondColour = 0xFF080A0C;
    static constexpr DWORD kMapEdgeColour = 0xFFE8D8A0;

    static void Zoom(int* pX, int* pY, int num, int den) {
        int w = 0, h = 0;
        CMyBitmap::GetScreenSize(w, h);
        if (pX)
            *pX = static_cast<int>(w / 2 + (static_cast<long long>(*pX) - w / 2) * num / den);
        if (pY)
            *pY = static_cast<int>(h / 2 + (static_cast<long long>(*pY) - h / 2) * num / den);
    }

    // Marks the map as running its objects for the life of the object, also
    // when an object throws.
    struct Running {
        explicit Running(bool& flag) : running(flag) { running = true; }
        ~Running() { running = false; }
        bool& running;
    };

    // Closes the holes that leaving objects left in the list, keeping the
    // order of the others.
    void CloseListHoles() {
        if (m_objHoles == 0)
            return;
        std::size_t kept = 0;
        for (IMapObj* obj : m_objs) {
            if (!obj)
                continue;
            m_index[obj].listed = kept;
            m_objs[kept++] = obj;
        }
        m_objs.resize(kept);
        m_objHoles = 0;
    }

    void DropEffects() {
        m_effects.erase(std::remove_if(m_effects.begin(), m_effects.end(),
                                       [](const auto& e) { return e->Droppable(); }),
                        m_effects.end());
    }

    const bool m_default;
    std::mutex m_dataMutex;
    std::shared_ptr<const CMapData> m_data;
    MapTriggerRegion m_foundTrigger;
    int m_mapId = 0;
    int m_scale = kNormalScale;
    POINT m_view{0, 0};
    // Where an object stands in the list and in the frame, so that adding,
    // refreshing and removing it never searches them.
    static constexpr std::size_t kNowhere = static_cast<std::size_t>(-1);
    struct ObjEntry {
        std::size_t listed = kNowhere; // index in m_objs
        std::size_t framed = 0;        // index in m_frame while framedFor == m_shows
        std::uint64_t framedFor = ~std::uint64_t{0};
    };
    // One object of a Show, in drawing order.
    struct Drawn {
        int y;
        std::size_t order;
        IMapObj* obj;
    };
    plat::PointerMap<ObjEntry> m_index;
    std::vector<IMapObj*> m_objs; // processed each frame; null where one left
    std::size_t m_objHoles = 0;
    // The cells where riding is restricted (the map data has no such layer).
    std::vector<POINT> m_ridingRestricted;
    std::vector<IMapObj*> m_frame; // refreshed for the next Show; null where one left
    std::uint64_t m_shows = 0;     // Show calls so far
    std::vector<Drawn> m_showing;  // the objects of the Show running now
    bool m_running = false;        // processing or drawing the objects right now
    unsigned m_generation = 0;     // maps entered (Create) so far
    std::vector<std::shared_ptr<CMapEffect>> m_effects;
    std::unordered_map<std::uint32_t, MapRole> m_mapRoles; // by role id
    int m_shadowMode = 2;
    DWORD m_ambient = 0xffffffff;
    POINT m_mouse{0, 0};
    int m_heroLanded = 1;
    static constexpr int kSwitchAmount = 3;
    int m_switchCount[kSwitchAmount] = {};
    int m_stateDocId = 0;
    POINT m_stateHeroCell{0, 0};
    int m_stateValue = 0;
    DWORD m_mapColor = 0xffffffff;
    int m_viewEffects[3] = {0, 0, 0};
};

std::mutex g_defaultMutex; // making and destroying the default map
CGamemap* g_default = nullptr;
// The same map for the callers: every role asks for it many times a frame, so
// once it exists it is had without the lock.
std::atomic<CGamemap*> g_currentDefault{nullptr};

} // namespace
} // namespace plat::gamemap

IGamemap* QueryDefaultGamemap() {
    using namespace plat::gamemap;
    if (CGamemap* current = g_currentDefault.load(std::memory_order_acquire))
        return current;
    std::lock_guard lock(g_defaultMutex);
    if (!g_default) {
        g_default = new CGamemap(true);
        g_currentDefault.store(g_default, std::memory_order_release);
    }
    return g_default;
}

void DestroyDefaultGamemap() {
    using namespace plat::gamemap;
    std::lock_guard lock(g_defaultMutex);
    g_currentDefault.store(nullptr, std::memory_order_release);
    delete g_default;
    g_default = nullptr;
}

IGamemap* CreateNewGamemap() {
    return new plat::gamemap::CGamemap(false);
}
IAStar* AStarCreateNew() {
    return new plat::gamemap::CAStar();
}
IPath* PathCreateNew() {
    return new plat::gamemap::CPath();
}
