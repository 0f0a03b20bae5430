#pragma once
// The battle field: the map battles are fought on, made by the library's only
// export CreateNewTessary.
//
// Spaces (all signed 32-bit):
// - cell: column x, row y; (0, 0) is the middle of the grid, negative to the
//   left and up. The grid's width and height are odd.
// - world: the ground plane, 80 units per cell; cell (cx, cy) stands at
//   (cx * 80, cy * 80).
// - screen: back-buffer pixels through the battle camera.
// - effect, view and client positions coincide with what the caller passes.
//
// ITessary is an IGamemap, so whatever the game builds on the current map
// (picture strings, counters, roles) also works while a battle is shown. The
// world-map questions that make no sense on a battle field answer fixed values:
// screen and world points convert to effect positions unchanged, the view zoom
// is the normal one and changes nothing, no cell is blocked, marked, a wall, a
// passage or in a region, every cell is in view and never out of sight,
// GetDirection between cells is 0 and FindPath reports success without steps.
//
// Operations are declared in the order the game has always listed them; the
// ReservedNN operations are kept so callers written against that list still
// find every name, and answer the fixed value given next to them.
//
// Everything runs on the user-interface thread; the map takes no locks.
#include "gamemap/IGamemap.h"
#include "time/TimeSource.h" // DWORD

#include <cstdint>

using WORD = std::uint16_t;

#ifndef BRISEL_SIZE_DEFINED
#define BRISEL_SIZE_DEFINED
struct SIZE {
    int cx;
    int cy;
};
#endif

class IMy3DEffect;

// The battle camera: look-at point, eye and three angles (radians) about x, y, z.
struct CameraRecord {
    float fLookX, fLookY, fLookZ;
    float fEyeX, fEyeY, fEyeZ;
    float fAngleX, fAngleY, fAngleZ;
};
static_assert(sizeof(CameraRecord) == 36);

// Something the camera can follow: fills pPos[0..2] with its x, y, z.
class ITessaryFollowObj {
public:
    virtual void GetFollowPos(int* pPos) = 0;

protected:
    virtual ~ITessaryFollowObj() = default;
};

// A 3D effect placed on the battle field by AddEffect. The map owns it; the
// caller may keep this pointer while the effect is on the map.
class ITessaryEffect : public IMapEffect {
public:
    // The effect stops drawing and leaves the map a few frames later.
    virtual void Stop() = 0;
    virtual void SetPos(const POINT* pWorld) = 0;
    virtual POINT* GetPos(POINT* pWorld) = 0;
    // Faces one of the eight directions (taken modulo 8; -1 keeps the angle).
    virtual void SetDir(int nDir) = 0;
    virtual void SetAngles(float a1, float a2, float a3) = 0;
    virtual void SetHeight(int nHeight) = 0;
    // Non-zero once the effect has played to its end.
    virtual int IsFinished() = 0;
    virtual IMapObj* GetMapObj() = 0;
    virtual IMy3DEffect* Get3DEffect() = 0;

protected:
    ~ITessaryEffect() override = default;
};

class ITessary : public IGamemap {
public:
    using IGamemap::GetDirection;

    // 0: destroys the map; the next CreateNewTessary makes a new one.
    void Release() override = 0;
    // 1: returns 1.
    virtual int Init(int nParam) = 0;
    // 2: loads battle map idDoc ("map/battle/<idDoc>.Tsry", map 0 when missing)
    // and builds the cells; always 1.
    virtual int LoadMap(int idDoc) = 0;
    // 3: draws background, cells and the objects shown this frame.
    void Show() override = 0;
    // 4: the per-frame step: camera, cells, shake, object processing.
    virtual void BuildCamera() = 0;
    // 5, 6: nothing (objects are processed by BuildCamera).
    void Process() override = 0;
    virtual void PrepareShow() = 0;
    virtual int Reserved07() = 0; // 0
    virtual int Reserved08() = 0; // 1
    virtual void Reserved09() = 0;
    virtual void Reserved10() = 0;
    virtual void Reserved11() = 0;
    // 12: creates and registers a named map effect ('$' and a number: a
    // simple 3D object); null for a null or empty name, a name over 63 bytes,
    // a '$' name without a number, or a null point.
    ITessaryEffect* AddEffect(const POINT* pWorld, const char* pszName, int bAutoRemove,
                              int nDir) override = 0;
    // 13: removes and releases the effects of that name (at that world point
    // when pos is not null).
    virtual void DelEffect(const char* pszName, const POINT* pos) = 0;
    virtual int Reserved14(int, int, int, int, int) = 0;      // 0
    virtual int GetCellDirection(int, int, int, int) = 0;     // 0
    virtual float Reserved16(int, int, int, int) = 0;         // 0.0
    virtual int IsOutOfSight(const POINT*, const POINT*) = 0; // 1
    virtual void SetDocId(int idDoc) = 0;                     // 18
    virtual int GetDocId() = 0;                               // 19
    void SetMapId(int idMap) override = 0;                    // 20
    int GetMapId() override = 0;                              // 21
    virtual void Reserved22(int) = 0;
    int GetMapType() override = 0; // 23: always 0
    // 24: camera nearer (nDelta <= 0) or farther, within the data set's limits.
    virtual void Zoom(int nDelta) = 0;
    virtual float GetCameraDistance() = 0; // 25: the eye's z
    virtual int GetMaxViewDistance() = 0;  // 26: 1600
    virtual SIZE* GetMapSize(SIZE* pOut) = 0;
    virtual void GetGroundBase(int* pOut) = 0; // 28: leaves *pOut
    virtual void Reserved29(int) = 0;
    virtual int GetCellBaseHeight(int) = 0; // 0
    virtual void Reserved31(int, int) = 0;
    virtual int Reserved32(int) = 0; // 0
    virtual void Reserved33(int, int) = 0;
    virtual int Reserved34(int) = 0; // 0
    virtual void Reserved35(int, int) = 0;
    virtual int Reserved36(int) = 0; // 0
    virtual void Reserved37(int, int) = 0;
    virtual BOOL TestStep(int, int) = 0; // FALSE
    virtual void Reserved39(int, int) = 0;
    // 40, 41: the cell's attribute word; 0 (and no change) without such a cell.
    virtual WORD GetCellAttr(const POINT* posCell) = 0;
    virtual void SetCellAttr(const POINT* posCell, WORD wAttr) = 0;
    // 42, 43: the map colour, given to every shown object. It is 0xAARRGGBB as
    // the map light sets it and the fighters and torches read it.
    virtual DWORD GetColor() = 0;
    virtual void SetColor(DWORD dwColor) = 0;
    virtual void* FindObjects(int, int, int, int) = 0; // null
    virtual void Reserved45(int, int, int, int, int) = 0;
    virtual void Reserved46(int, int, int, int, int) = 0;
    virtual void Reserved47(int) = 0;
    virtual BOOL Reserved48() = 0; // TRUE
    virtual void Reserved49() = 0;
    virtual void SetViewPos(int, int, int) = 0;
    virtual void GetViewPos(POINT* pOut) = 0; // 51: leaves *pOut
    virtual void Reserved52(int, int) = 0;
    virtual int Reserved53(int) = 0;                              // 0
    virtual int IsCellInView(const POINT* pCell, int nRange) = 0; // 1
    // 55: 1, the path left as it was.
    BOOL FindPath(IPath* pPath, const POINT* pFrom, POINT* pTo, int nLimit, IAStar* pAStar,
                  int nMode) override = 0;
    virtual int Reserved56(int, int, int) = 0; // 1

    // 57 to 63: conversions. WorldToCell truncates toward zero (cell 0 covers
    // -79 .. 79); CellToWorld adds the shake offset for a cell of the grid.
    void ScreenToEffectPos(int x, int y, int* pX, int* pY) override = 0;
    void WorldToCell(int x, int y, int* pCx, int* pCy) override = 0;
    void WorldToScreen(int x, int y, int* pSx, int* pSy) override = 0;
    void CellToWorld(int cx, int cy, int* pX, int* pY) override = 0;
    void CellToScreen(int cx, int cy, int* pSx, int* pSy) override = 0;
    void ScreenToWorld(int sx, int sy, int* pX, int* pY) override = 0;
    void ScreenToCell(int sx, int sy, int* pCx, int* pCy) override = 0;
    // 64 to 67: copy (x, y) unchanged.
    virtual void WorldToViewPos(int x, int y, int* pX, int* pY) = 0;
    virtual void ViewToWorldPos(int x, int y, int* pX, int* pY) = 0;
    virtual void ClientToCell(int x, int y, int* pX, int* pY) = 0;
    virtual void ClientToWorld(int x, int y, int* pX, int* pY) = 0;
    virtual void GetViewOffset(int* pX, int* pY) = 0; // 68: leaves both
    virtual void AdjustCellPos(int* pX, int* pY) = 0; // 69: leaves both

    // 70, 71: the object list; the map processes its objects every frame and
    // releases those it owns (types other than 0, 6 and 7) when it clears.
    void AddMapObj(IMapObj* pObj) override = 0;
    void DelMapObj(IMapObj* pObj) override = 0;
    // 72: shows the object in this frame; returns the show list's size.
    virtual int AddShowObj(IMapObj* pObj) = 0;
    int GetCellMask(int x, int y) override = 0; // 73: 0
    virtual void Reserved74(int) = 0;
    virtual void Reserved75(int) = 0;
    virtual void Reserved76(int, int, int, int) = 0;
    // 77: the cell's shown height (its bump taken off); 0.0 without a cell.
    virtual float GetCellHeight(int cx, int cy) = 0;
    virtual void Reserved78(int, int) = 0;
    // 79: pOut[0] the horizontal angle, pOut[1] the vertical angle from one
    // 3D point (x, y, z) to another.
    virtual void GetDirection(const int* pFrom, const int* pTo, float* pOut) = 0;
    // 80: the point reached after fTime along the line from pFrom to pTo,
    // starting at nSpeed with acceleration fAccel; TRUE when pTo is reached.
    virtual BOOL MoveStep(int nSpeed, float fAccel, float fTime, const POINT* pFrom,
                          const POINT* pTo, POINT* pOut) = 0;
    virtual int Reserved81(int, int, int) = 0; // 1
    virtual int Reserved82(int) = 0;           // 0
    void SetShadowMode(int nMode) override = 0;
    virtual int Reserved84() = 0; // 0
    virtual void Reserved85(int, int, int, int) = 0;
    virtual void Reserved86(int) = 0;
    virtual int Reserved87() = 0;    // 1
    virtual int Reserved88(int) = 0; // 0
    virtual void Reserved89(int, int) = 0;
    virtual void Reserved90(int, int) = 0;
    virtual int Reserved91(int) = 0; // 1
    virtual void Reserved92(int) = 0;
    virtual int Reserved93() = 0; // 0
    virtual int Reserved94() = 0; // 0
    virtual int Reserved95() = 0; // 0
    void SetViewOrigin(const POINT* pWorld, int nSmooth = 0, int nRefresh = 1) override = 0;
    virtual void Reserved97(int) = 0;
    virtual BOOL Reserved98() = 0; // TRUE
    virtual void Reserved99(int) = 0;
    virtual BOOL IsShowAll() = 0; // 100: TRUE
    virtual void Reserved101() = 0;
    virtual void Reserved102() = 0;
    // 103: colours the cells of a rectangle centred on posCell.
    virtual void MarkArea(const POINT* posCell, const SIZE* pSize, const DWORD* pColor) = 0;
    virtual void Reserved104(int) = 0;
    virtual int Reserved105(int) = 0; // 0
    virtual void Reserved106(int) = 0;
    virtual void Reserved107(int, int, int) = 0;
    virtual int Reserved108(int, int) = 0; // 1
    virtual int Reserved109(int) = 0;      // 0
    virtual int Reserved110(int, int) = 0; // 0
    virtual int GetCellWidth() = 0;        // 111: 80
    virtual int GetCellHeightPixels() = 0; // 112: 80
    virtual void WorldToScreen3D(int x, int y, int z, int* pSx, int* pSy) = 0;
    virtual void RotateCamera(float fPitch, float fYaw, float fRoll) = 0;
    // 115: every cell to height 0, then (bLoad) the heights of "ini/tessary0.ini".
    virtual BOOL ResetCellHeights(BOOL bLoad) = 0;
    // 116: heights reset, then the bumps of "ini/tessaryShake<n>.ini".
    virtual BOOL LoadShake(int n) = 0;
    // 117, 118: modes 1 and 2 split the field along row 0 by a growing offset.
    virtual void StartShake(int nMode, int nAmplitude) = 0;
    virtual void GetShakeOffset(int x, int y, int* pDx, int* pDy) = 0;
    virtual void SetCellHeight(int cx, int cy, float fHeight, WORD wAttr, BOOL bAnimate) = 0;
    virtual CameraRecord* GetCamera() = 0;
    // 121: moves the camera to *p over nTime ms; 1 when it already stands there.
    virtual int SetCamera(const CameraRecord* p, int nTime) = 0;
    virtual int ResetCellColors() = 0; // 122: returns the cell count
    // 123 to 125: the cell under a screen point (the nearest when several are hit).
    virtual BOOL PickCellInRow(int nRow, const POINT* pScreen) = 0;
    virtual BOOL HitCellInRow(int nRow, const POINT* pScreen, POINT* pCell) = 0;
    virtual BOOL HitCell(const POINT* pScreen, POINT* pWorld) = 0;
    // 126, 127: the named camera path.
    virtual int StartMapEffect(const char* pszName) = 0;
    virtual int StopMapEffect() = 0;
    virtual void SetFollowMode(int nMode) = 0;
    virtual void SetFollowObject(ITessaryFollowObj* pObj) = 0;
    virtual void SetFollowPoint(const int* p) = 0;
    virtual int GetMapValueE() = 0;
    virtual int GetMapValueF() = 0;
    // 133: releases the map objects it owns, deletes cells and background.
    virtual void ClearEffects() = 0;

protected:
    ~ITessary() override = default;
};

// The library's only exported symbol.
#define TESSARY_API __attribute__((visibility("default")))

// The process's one battle map: the first call creates it, every later call
// returns the same object until Release; null when it cannot be made.
extern "C" TESSARY_API ITessary* CreateNewTessary();
