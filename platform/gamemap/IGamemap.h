#pragma once
// The game map library: the map of cells the world stands on, the conversions
// between cells, world points, screen points and effect positions, the objects
// drawn on the map, and A* path finding.
//
// Spaces (all signed 32-bit):
// - cell: column x, row y of the map grid; (0, 0) is the top corner of the
//   diamond-shaped map picture.
// - world: pixels of the whole map picture, top-left (0, 0). A cell is a 64 x 32
//   diamond; CellToWorld gives its centre: ((x - y) * 32 + rows * 32, (x + y) * 16 + 16).
// - screen: back-buffer pixels; world minus the view origin (SetViewOrigin).
//   The zoom of the view (GetViewScale / GetNormalViewScale) is applied around
//   the screen centre by AdjustScreenPos just before drawing; AdjustMousePos
//   undoes it for a mouse point.
// - effect position: where 3D effects are placed and the map picture's own
//   pixels: the world point itself (the picture's top-left is the world's
//   (0, 0)), so that GetBgSize spans every cell.
//
// Directions: the map's own directions 0 to 7 are (dx, dy) = (-1, 1), (-1, 0),
// (-1, -1), (0, -1), (1, -1), (1, 0), (1, 1), (0, 1); the game's role direction
// is the map direction plus 1, modulo 8. Path steps carry role directions.
//
// Threads: everything runs on the user-interface thread except FindPath, which
// may run on a worker thread while the user-interface thread goes on using the
// map (marking cells, reloading); IAStar::Cancel ends such a search from
// another thread.
//
// This is an ordinary C++ interface: the battle field derives its own map
// interface from it and answers the same operations.
#include "gamemap/GamemapTypes.h"
#include "time/TimeSource.h" // DWORD

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <vector>

// What the map asks of an object registered with it. The game's scene objects
// implement this; the map keeps pointers to them and never owns them.
class IMapObj {
public:
    virtual int Release() = 0;
    virtual void Show() = 0;
    virtual int Process() = 0;
    virtual int QueryMapFlag() = 0;
    virtual int GetObjType() = 0;
    virtual void GetWorldPos(POINT* pPos) = 0;
    virtual void GetCellPos(POINT* pPos) = 0;
    virtual void SetCellPos(int x, int y) = 0;
    virtual void GetFootprint(POINT* pSize) = 0;
    virtual void OnMapNotify(int nParam1, int nParam2) = 0;
    virtual void SetColor(DWORD dwColor) = 0;
    virtual void SetTag(int nTag) = 0;
    virtual int IsSpecialMount() = 0;
    virtual ~IMapObj() = default;
    virtual DWORD GetColor() = 0;
};

// A named 3D effect placed on the map by AddEffect.
class IMapEffect {
public:
    // Nonzero once the effect has played to its end.
    virtual int IsOver() = 0;
    // Gives the effect back; only for effects the caller keeps (AddEffect with
    // bOnce 0). The map forgets it.
    virtual void Release() = 0;

protected:
    virtual ~IMapEffect() = default;
};

// One step of a path: the role direction of the step and the cell it reaches.
// 12 bytes: the direction byte sits in a 32-bit word.
struct PathStep {
    unsigned char ucDir;
    int x;
    int y;
};
static_assert(sizeof(PathStep) == 12);

// The steps of one walk. FindPath fills it; the walker pops steps.
class IPath {
public:
    virtual void Release() = 0;
    virtual void Clear() = 0;
    // Takes the next step out (peek nonzero: only reads it). False when none.
    virtual BOOL PopStep(PathStep* pStep, int bPeek) = 0;
    // Copies the steps not yet popped, in order.
    virtual void CopySteps(std::deque<PathStep>* pSteps) = 0;
    // Index of the next step to pop, -1 when there is none.
    virtual int GetNextIndex() = 0;
    // Number of steps not yet popped (> 0: there is a path to walk).
    virtual int GetStepAmount() = 0;
    // Appends a step after the last one.
    virtual void AddStep(const PathStep& step) = 0;

protected:
    virtual ~IPath() = default;
};

// A seat of the map at a cell: the direction a role sitting there faces (-1:
// it keeps its own), the action it sits down with and the one it sits on
// with, and where it is drawn relative to the cell centre, in screen units.
struct MapSeat {
    int nDir = -1;
    int nAction1 = 0;
    int nAction2 = 0;
    int nOffsetX = 0;
    int nOffsetY = 0;
};

// A map object standing on a cell: how far a walk onto the cell goes on, in
// cells, and the cursor animation the mouse shows over it ("" or "NULL": the
// normal one).
struct MapCellObject {
    int nOffsetX = 0;
    int nOffsetY = 0;
    char szCursor[64] = {};
};

// A region trigger of a map: where the hero jumps when it steps into it.
struct MapTriggerRegion {
    int nTargetX = 0;
    int nTargetY = 0;
};

// The state of one A* search; lets another thread cancel it.
class IAStar {
public:
    virtual void Release() = 0;
    // Ends the running FindPath that uses this object as soon as it next looks
    // (within one node). A Cancel made before a search begins is forgotten when
    // it begins, unless the search was armed.
    virtual void Cancel() = 0;
    // Arms the next FindPath made with this object: a Cancel from now on, even
    // one that comes before that search has begun, ends it. The thread that
    // starts a search on another thread arms it first, so that cancelling the
    // search never depends on how soon the other thread gets to run.
    virtual void Arm() = 0;
    // The cells the running search has expanded so far, or the count of the
    // last one when it is over; Arm and the start of a search set it back to
    // 0. Any thread may ask: it tells how far a search got before a cancel.
    virtual int GetExpanded() = 0;

protected:
    virtual ~IAStar() = default;
};

class IGamemap {
public:
    // Releases a map made by CreateNewGamemap; does nothing for the default map.
    virtual void Release() = 0;

    // Loads a map file (format: MapData.h). On failure the map keeps what it had.
    virtual BOOL LoadDataMap(const char* pszFile) = 0;
    // Enters a map: forgets the objects, marks and effects of the last one, sets
    // the map id and loads "map/map/<id>.DMap".
    virtual BOOL Create(int idMap) = 0;
    virtual void SetMapId(int idMap) = 0;
    virtual int GetMapId() = 0;

    // Plays a named effect at a world point, facing nDir (-1: no direction).
    // With bOnce the map owns it and drops it when it is over (the pointer is
    // then only good until the next Process or Show); otherwise the caller
    // keeps it and gives it back with Release.
    virtual IMapEffect* AddEffect(const POINT* pWorld, const char* pszName, BOOL bOnce,
                                  int nDir) = 0;

    // Cells apart: the larger of the column and row distances.
    virtual int GetDistance(int x0, int y0, int x1, int y1, int nMode = 1) = 0;
    // The map direction (0 to 7) from one cell towards another, the nearest of
    // the eight; 0 for the same cell.
    virtual int GetDirection(int x0, int y0, int x1, int y1) = 0;
    // Nonzero when cell b lies out of sight of cell a.
    virtual int IsOutOfView(const POINT* pCellA, const POINT* pCellB) = 0;
    // Map-type flags of the loaded map (0x10 booth map, 0x8000 sea map).
    virtual int GetMapType() = 0;
    virtual int GetViewScale() = 0;
    virtual int GetNormalViewScale() = 0;
    // A role occupies (TRUE) or leaves (FALSE) the cell. Marks count, so two
    // roles on one cell keep it marked until both left.
    virtual void SetCellMark(const POINT* pCell, BOOL bMark) = 0;
    // True when the cell cannot be walked: outside the map, a wall, or marked.
    virtual bool IsCellBlocked(int x, int y) = 0;
    // Non-zero where the map restricts riding: only a mount of the ground's
    // own kind carries a rider over the cell.
    virtual int IsRidingRestricted(const POINT* /*pCell*/) { return 0; }
    virtual void SetRidingRestricted(const POINT* /*pCell*/, bool /*bOn*/) {}
    // The cell is on the screen or within nRange cells of its border.
    virtual BOOL IsInView(const POINT* pCell, int nRange) = 0;
    // Fills pPath from pFrom towards pTo, a walk of at most nLimit steps
    // found among at most nLimit cells (a few thousand for a short walk).
    // When pTo cannot be reached the path leads to the reached cell nearest to
    // it and pTo receives that cell. nMode 0 walks over marked cells (unless
    // the map is strict), other modes go around them. pAStar (may be null)
    // lets another thread cancel; a cancelled search leaves the path empty.
    // True when the path holds at least one step.
    virtual BOOL FindPath(IPath* pPath, const POINT* pFrom, POINT* pTo, int nLimit, IAStar* pAStar,
                          int nMode) = 0;

    virtual void ScreenToEffectPos(int x, int y, int* pX, int* pY) = 0;
    virtual void WorldToCell(int x, int y, int* pX, int* pY) = 0;
    virtual void WorldToScreen(int x, int y, int* pX, int* pY) = 0;
    virtual void CellToWorld(int x, int y, int* pX, int* pY) = 0;
    virtual void CellToScreen(int x, int y, int* pX, int* pY) = 0;
    virtual void ScreenToWorld(int x, int y, int* pX, int* pY) = 0;
    virtual void ScreenToCell(int x, int y, int* pX, int* pY) = 0;
    virtual void WorldToEffectPos(int x, int y, int* pX, int* pY) = 0;
    // Applies the view zoom to a screen point before a picture is drawn there.
    virtual void AdjustScreenPos(int* pX, int* pY) = 0;
    // Undoes the view zoom for a mouse point before hit tests.
    virtual void AdjustMousePos(int* pX, int* pY) = 0;

    // Objects in the map's list are processed by the map each frame; an object
    // re-registered with RefreshMapObj is drawn in that frame's Show.
    virtual void AddMapObj(IMapObj* pObj) = 0;
    virtual void DelMapObj(IMapObj* pObj) = 0;
    virtual void RefreshMapObj(IMapObj* pObj) = 0;

    // The map's frame: Process runs the listed objects, Show draws the objects
    // refreshed since the last Show (farther rows first) and the live effects.
    virtual void Process() = 0;
    virtual void Show() = 0;

    // Contents of the loaded map file.
    virtual int GetMapDocId() = 0;
    virtual int IsStrictMap() = 0;
    // 1 for a marked cell, else the cell's mask from the file (0 walkable,
    // non-zero a wall); 1 outside the map.
    virtual int GetCellMask(int x, int y) = 0;
    virtual int GetGroundHeight(int x, int y) = 0;
    virtual int GetTerrain(int x, int y) = 0;
    // The passage code at a cell (0 or more), -1 when the cell is no passage.
    virtual int GetPassageCode(int x, int y) = 0;
    // True when a region of that kind covers the cell.
    virtual BOOL IsInRegion(int nKind, int x, int y) = 0;

    // The view: its zoom (percent of the normal scale) and the world point at
    // the screen's top-left corner.
    virtual void SetViewScale(int nScale) = 0;
    virtual void SetViewOrigin(const POINT* pWorld, int nSmooth = 0, int nRefresh = 1) = 0;

    // ---- What the roles' drawing and movement ask of the map. ----
    // Map roles: bodies the map itself draws and hit-tests, by role id, placed
    // on a cell. A second AddMapRole of an id replaces the first; entering a
    // map (Create) forgets them.
    virtual void AddMapRole(int nLook, int nVariant, std::uint32_t id, const POINT* pPos) = 0;
    virtual void DelMapRole(std::uint32_t id) = 0;
    // Nonzero when the mouse point (SetMousePos) lies on that map role's cell.
    virtual BOOL IsMapRoleFocus(std::uint32_t id) = 0;
    // How the map draws shadows (1 or 2, as the roles' shadow mode).
    virtual void SetShadowMode(int nMode) = 0;
    virtual int GetShadowMode() = 0;
    // The height a body stands at on a cell: its ground height plus whatever
    // stands on it (the map file's "surface"). Outside the map 0.
    virtual int GetSurfaceHeight(int x, int y) = 0;
    virtual int GetStandHeight(int x, int y) = 0;
    // The cell of the greatest surface height on the straight line between
    // two cells, sampled every nStep world units (the start cell on a tie);
    // false, with the start cell, for null cells.
    virtual BOOL GetPeakCell(const POINT* pFrom, const POINT* pTo, POINT* pPeak, int nStep) = 0;
    // The map's ambient light, ARGB (0xffffffff unless set).
    virtual DWORD GetAmbientColor() = 0;
    virtual void SetAmbientColor(DWORD dwColor) = 0;
    // The mouse: SetMousePos takes the cursor's screen point; GetMousePos
    // gives the world point under it with the current view origin.
    virtual void SetMousePos(int x, int y) = 0;
    virtual void GetMousePos(int* pX, int* pY) = 0;

    // ---- What the role commands ask of the map. A map without seats or
    // steep cells (the battle field's) keeps these answers. ----
    // The seat at a cell; false, with the record untouched, when there is none.
    virtual BOOL GetSeat(int x, int y, MapSeat* pSeat) {
        (void)x, (void)y, (void)pSeat;
        return 0;
    }
    // The map object on a cell; false, with the record untouched, when none
    // stands there.
    virtual BOOL GetCellObject(int x, int y, MapCellObject* pObject) {
        (void)x, (void)y, (void)pObject;
        return 0;
    }
    // True for a cell too steep to walk onto or off on a strict map.
    virtual BOOL IsSteepCell(int x, int y) {
        (void)x, (void)y;
        return 0;
    }
    // True when a role can get from one cell to the other in a straight line
    // of at most nRange cells with no blocked cell on the way (the end
    // included, the start not).
    virtual BOOL CanPass(const POINT* pFrom, const POINT* pTo, int nRange) {
        (void)pFrom, (void)pTo, (void)nRange;
        return 0;
    }

    // ---- The hero's flight. A map that does not care keeps these. ----
    // 0 when the hero takes off, 1 when it lands.
    virtual void SetHeroLanded(int bLanded) { (void)bLanded; }
    // What SetHeroLanded last gave (1 before the first call).
    virtual int IsHeroLanded() { return 1; }
    // ---- The map's three switches, which the map item record throws (its
    // bits 0 to 2). A map without switches keeps these. ----
    virtual void ThrowSwitch(int nSwitch) { (void)nSwitch; }
    // How often switch 0 to 2 was thrown since the map was entered.
    virtual int GetSwitchCount(int nSwitch) {
        (void)nSwitch;
        return 0;
    }
    // ---- The server's map state record. A map that does not care keeps these. ----
    virtual void SetMapDocId(int idDoc) { (void)idDoc; }
    virtual void SetHeroCell(int x, int y) { (void)x, (void)y; }
    virtual void SetMapValue(int nValue) { (void)nValue; }
    // What the three setters last gave (zeros before the first calls).
    virtual void GetMapState(int* pDocId, POINT* pHeroCell, int* pValue) {
        *pDocId = 0;
        *pHeroCell = POINT{0, 0};
        *pValue = 0;
    }
    // ---- What the hero's placement preview asks of the map: the cell under
    // the mouse and the map roles it moves, turns and reads back. A map
    // without map roles (the battle field's) keeps these answers. ----
    // The cell under the mouse point (SetMousePos).
    virtual void MouseToCell(int* pX, int* pY) {
        if (pX)
            *pX = 0;
        if (pY)
            *pY = 0;
    }
    // The id of a map role standing on the cell under the mouse point (the
    // lowest id when several stand there); 0 when none.
    virtual std::uint32_t GetFocusMapRole() { return 0; }
    // Moves the map role of that id to a cell; nothing for an unknown id.
    virtual void MoveMapRole(std::uint32_t id, const POINT* pCell) { (void)id, (void)pCell; }
    // Turns the map role by nDir steps (negative: the other way), its
    // direction staying within 0 to 7; 1 when the id is known.
    virtual int TurnMapRole(std::uint32_t id, int nDir) {
        (void)id, (void)nDir;
        return 0;
    }
    // The map role's look and direction as one value, look * 10 + direction;
    // 0 for an unknown id.
    virtual int GetMapRoleDir(std::uint32_t id) {
        (void)id;
        return 0;
    }
    // The map role's cell; false, with the cell untouched, for an unknown id.
    virtual BOOL GetMapRoleCell(std::uint32_t id, POINT* pCell) {
        (void)id, (void)pCell;
        return 0;
    }
    // ---- What the hero's movement asks of the map. ----
    // The cells of the straight line from one cell to another, in order: the
    // start cell left out, the end cell included; nothing for the same cell
    // or null arguments.
    virtual void GetLineCells(const POINT* pFrom, const POINT* pTo, std::vector<POINT>* pCells) {
        if (!pFrom || !pTo || !pCells)
            return;
        const long dx = static_cast<long>(pTo->x) - pFrom->x;
        const long dy = static_cast<long>(pTo->y) - pFrom->y;
        const long n = std::max(std::labs(dx), std::labs(dy));
        // One cell per step along the longer axis; the other axis is rounded
        // to the nearest cell of the straight line.
        for (long i = 1; i <= n; ++i) {
            const double t = static_cast<double>(i) / static_cast<double>(n);
            pCells->push_back(POINT{static_cast<int>(pFrom->x + std::lround(dx * t)),
                                    static_cast<int>(pFrom->y + std::lround(dy * t))});
        }
    }
    // The hero's last server-reported cell moved: the map is told the old
    // cell, then the new one.
    virtual void OnSyncPosLeave(int x, int y) { (void)x, (void)y; }
    virtual void OnSyncPosEnter(int x, int y) { (void)x, (void)y; }
    // 100 on a map with region triggers; FindRegion gives the trigger that
    // covers a cell (null: none).
    virtual int GetRegionMode() { return 0; }
    virtual const MapTriggerRegion* FindRegion(int x, int y) {
        (void)x, (void)y;
        return nullptr;
    }
    // ---- What the mini-map asks of the map. ----
    // The size of the map's background picture in effect coordinates; 0, 0
    // for a map without one.
    virtual void GetBgSize(int* pWidth, int* pHeight) {
        if (pWidth)
            *pWidth = 0;
        if (pHeight)
            *pHeight = 0;
    }
    // The inverse of WorldToEffectPos.
    virtual void EffectPosToWorld(int x, int y, int* pX, int* pY) {
        if (pX)
            *pX = x;
        if (pY)
            *pY = y;
    }

    // ---- Screen effects a game master asks for. A map without them (the
    // battle field's) ignores them. ----
    // The colour the whole map is tinted with (0xffffffff unless set).
    virtual void SetMapColor(DWORD dwColor) { (void)dwColor; }
    virtual DWORD GetMapColor() { return 0xffffffff; }
    // A short shake, pulse or tint of the view.
    virtual void ShakeView() {}
    virtual void PulseView() {}
    virtual void TintView() {}
    // How often each was asked for since the map was made: 0 shake, 1 pulse,
    // 2 tint.
    virtual int GetViewEffectCount(int nKind) {
        (void)nKind;
        return 0;
    }

protected:
    virtual ~IGamemap() = default;
};

// The process-wide map: the same object on every call until it is destroyed.
IGamemap* QueryDefaultGamemap();
void DestroyDefaultGamemap();
// A further map; give it back with Release.
IGamemap* CreateNewGamemap();
IAStar* AStarCreateNew();
IPath* PathCreateNew();
