#pragma once
// The battle map behind ITessary. One object per process (CreateTessaryInstance).
#include "tessary/BattleCellGrid.h"
#include "tessary/ITessary.h"

#include <cstdio>
#include <deque>
#include <map>
#include <vector>

// World units per cell, in x and in y.
constexpr int TESSARY_CELL_SIZE = 80;

// One Cell line of a battle-map file.
struct CellRecord {
    WORD wValue;
    WORD wAttr;
    float fHeight;
};

// One vertex of the cell mesh.
struct CellVertex {
    float x, y, z, u, v;
};

class ISimple3DObj;

// One key of a camera path: where the camera stands and its field of view
// that many milliseconds after the path starts.
struct CameraPathKey {
    int nTime;
    float fFov;
    float fEyeX, fEyeY, fEyeZ;
    float fLookX, fLookY, fLookZ;
};

class C3DTessary final : public ITessary {
public:
    C3DTessary();
    ~C3DTessary() override;
    C3DTessary(const C3DTessary&) = delete;
    C3DTessary& operator=(const C3DTessary&) = delete;

    // ITessary, in its order.
    void Release() override;
    int Init(int nParam) override;
    int LoadMap(int idDoc) override;
    void Show() override;
    void BuildCamera() override;
    void Process() override {}
    void PrepareShow() override {}
    int Reserved07() override { return 0; }
    int Reserved08() override { return 1; }
    void Reserved09() override {}
    void Reserved10() override {}
    void Reserved11() override {}
    ITessaryEffect* AddEffect(const POINT* pWorld, const char* pszName, int bAutoRemove,
                              int nDir) override;
    void DelEffect(const char* pszName, const POINT* pos) override;
    int Reserved14(int, int, int, int, int) override { return 0; }
    int GetCellDirection(int, int, int, int) override { return 0; }
    float Reserved16(int, int, int, int) override { return 0.0f; }
    int IsOutOfSight(const POINT*, const POINT*) override { return 1; }
    void SetDocId(int idDoc) override { m_idDoc = idDoc; }
    int GetDocId() override { return m_idDoc; }
    void SetMapId(int idMap) override { m_idMap = idMap; }
    int GetMapId() override { return m_idMap; }
    void Reserved22(int) override {}
    int GetMapType() override { return m_nMapType; }
    void Zoom(int nDelta) override;
    float GetCameraDistance() override { return m_cameraCur.fEyeZ; }
    int GetMaxViewDistance() override { return 1600; }
    SIZE* GetMapSize(SIZE* pOut) override;
    void GetGroundBase(int*) override {}
    void Reserved29(int) override {}
    int GetCellBaseHeight(int) override { return 0; }
    void Reserved31(int, int) override {}
    int Reserved32(int) override { return 0; }
    void Reserved33(int, int) override {}
    int Reserved34(int) override { return 0; }
    void Reserved35(int, int) override {}
    int Reserved36(int) override { return 0; }
    void Reserved37(int, int) override {}
    BOOL TestStep(int, int) override { return 0; }
    void Reserved39(int, int) override {}
    WORD GetCellAttr(const POINT* posCell) override;
    void SetCellAttr(const POINT* posCell, WORD wAttr) override;
    DWORD GetColor() override { return m_dwColor; }
    void SetColor(DWORD dwColor) override { m_dwColor = dwColor; }
    void* FindObjects(int, int, int, int) override { return nullptr; }
    void Reserved45(int, int, int, int, int) override {}
    void Reserved46(int, int, int, int, int) override {}
    void Reserved47(int) override {}
    BOOL Reserved48() override { return 1; }
    void Reserved49() override {}
    void SetViewPos(int, int, int) override {}
    void GetViewPos(POINT*) override {}
    void Reserved52(int, int) override {}
    int Reserved53(int) override { return 0; }
    int IsCellInView(const POINT*, int) override { return 1; }
    BOOL FindPath(IPath*, const POINT*, POINT*, int, IAStar*, int) override { return 1; }
    int Reserved56(int, int, int) override { return 1; }
    void ScreenToEffectPos(int x, int y, int* pX, int* pY) override;
    void WorldToCell(int x, int y, int* pCx, int* pCy) override;
    void WorldToScreen(int x, int y, int* pSx, int* pSy) override;
    void CellToWorld(int cx, int cy, int* pX, int* pY) override;
    void CellToScreen(int cx, int cy, int* pSx, int* pSy) override;
    void ScreenToWorld(int sx, int sy, int* pX, int* pY) override;
    void ScreenToCell(int sx, int sy, int* pCx, int* pCy) override;
    void WorldToViewPos(int x, int y, int* pX, int* pY) override;
    void ViewToWorldPos(int x, int y, int* pX, int* pY) override;
    void ClientToCell(int x, int y, int* pX, int* pY) override;
    void ClientToWorld(int x, int y, int* pX, int* pY) override;
    void GetViewOffset(int*, int*) override {}
    void AdjustCellPos(int*, int*) override {}
    void AddMapObj(IMapObj* pObj) override;
    void DelMapObj(IMapObj* pObj) override;
    int AddShowObj(IMapObj* pObj) override;
    int GetCellMask(int, int) override { return 0; }
    void Reserved74(int) override {}
    void Reserved75(int) override {}
    void Reserved76(int, int, int, int) override {}
    float GetCellHeight(int cx, int cy) override;
    void Reserved78(int, int) override {}
    void GetDirection(const int* pFrom, const int* pTo, float* pOut) override;
    BOOL MoveStep(int nSpeed, float fAccel, float fTime, const POINT* pFrom, const POINT* pTo,
                  POINT* pOut) override;
    int Reserved81(int, int, int) override { return 1; }
    int Reserved82(int) override { return 0; }
    void SetShadowMode(int) override {}
    int Reserved84() override { return 0; }
    void Reserved85(int, int, int, int) override {}
    void Reserved86(int) override {}
    int Reserved87() override { return 1; }
    int Reserved88(int) override { return 0; }
    void Reserved89(int, int) override {}
    void Reserved90(int, int) override {}
    int Reserved91(int) override { return 1; }
    void Reserved92(int) override {}
    int Reserved93() override { return 0; }
    int Reserved94() override { return 0; }
    int Reserved95() override { return 0; }
    void SetViewOrigin(const POINT*, int, int) override {}
    void Reserved97(int) override {}
    BOOL Reserved98() override { return 1; }
    void Reserved99(int) override {}
    BOOL IsShowAll() override { return m_bShowAll ? 1 : 0; }
    void Reserved101() override {}
    void Reserved102() override {}
    void MarkArea(const POINT* posCell, const SIZE* pSize, const DWORD* pColor) override;
    void Reserved104(int) override {}
    int Reserved105(int) override { return 0; }
    void Reserved106(int) override {}
    void Reserved107(int, int, int) override {}
    int Reserved108(int, int) override { return 1; }
    int Reserved109(int) override { return 0; }
    int Reserved110(int, int) override { return 0; }
    int GetCellWidth() override { return TESSARY_CELL_SIZE; }
    int GetCellHeightPixels() override { return TESSARY_CELL_SIZE; }
    void WorldToScreen3D(int x, int y, int z, int* pSx, int* pSy) override;
    void RotateCamera(float fPitch, float fYaw, float fRoll) override;
    BOOL ResetCellHeights(BOOL bLoad) override;
    BOOL LoadShake(int n) override;
    void StartShake(int nMode, int nAmplitude) override;
    void GetShakeOffset(int x, int y, int* pDx, int* pDy) override;
    void SetCellHeight(int cx, int cy, float fHeight, WORD wAttr, BOOL bAnimate) override;
    CameraRecord* GetCamera() override { return &m_cameraCur; }
    int SetCamera(const CameraRecord* p, int nTime) override;
    int ResetCellColors() override;
    BOOL PickCellInRow(int nRow, const POINT* pScreen) override;
    BOOL HitCellInRow(int nRow, const POINT* pScreen, POINT* pCell) override;
    BOOL HitCell(const POINT* pScreen, POINT* pWorld) override;
    int StartMapEffect(const char* pszName) override;
    int StopMapEffect() override;
    void SetFollowMode(int nMode) override { m_nFollowMode = nMode; }
    void SetFollowObject(ITessaryFollowObj* pObj) override { m_pFollowObj = pObj; }
    void SetFollowPoint(const int* p) override;
    int GetMapValueE() override { return m_nMapValueE; }
    int GetMapValueF() override { return m_nMapValueF; }
    void ClearEffects() override;

    // The world map's questions (see ITessary.h).
    BOOL LoadDataMap(const char*) override { return 0; }
    BOOL Create(int) override { return 0; }
    int GetDistance(int x1, int y1, int x2, int y2, int nMode = 1) override;
    int GetDirection(int x0, int y0, int x1, int y1) override {
        return GetCellDirection(x0, y0, x1, y1);
    }
    int IsOutOfView(const POINT* pA, const POINT* pB) override { return IsOutOfSight(pA, pB); }
    int GetViewScale() override { return 100; }
    int GetNormalViewScale() override { return 100; }
    void SetCellMark(const POINT*, BOOL) override {}
    bool IsCellBlocked(int, int) override { return false; }
    BOOL IsInView(const POINT* pCell, int nRange) override { return IsCellInView(pCell, nRange); }
    void WorldToEffectPos(int x, int y, int* pX, int* pY) override;
    void AdjustScreenPos(int* pX, int* pY) override { AdjustCellPos(pX, pY); }
    void AdjustMousePos(int* pX, int* pY) override { AdjustCellPos(pX, pY); }
    void RefreshMapObj(IMapObj* pObj) override { AddShowObj(pObj); }
    int GetMapDocId() override { return GetDocId(); }
    int IsStrictMap() override { return 0; }
    int GetGroundHeight(int, int) override { return 0; }
    int GetTerrain(int, int) override { return 0; }
    int GetPassageCode(int, int) override { return -1; }
    BOOL IsInRegion(int, int, int) override { return 0; }
    void SetViewScale(int) override {}
    void AddMapRole(int, int, std::uint32_t, const POINT*) override {}
    void DelMapRole(std::uint32_t) override {}
    BOOL IsMapRoleFocus(std::uint32_t) override { return 0; }
    int GetShadowMode() override { return 0; }
    int GetSurfaceHeight(int, int) override { return 0; }
    int GetStandHeight(int, int) override { return 0; }
    // The ground is flat: the start cell is as high as any.
    BOOL GetPeakCell(const POINT* pFrom, const POINT*, POINT* pPeak, int) override;
    // The light the map light gives whichever map is current is the battle
    // field's own colour: every shown object takes it.
    DWORD GetAmbientColor() override { return m_dwColor; }
    void SetAmbientColor(DWORD dwColor) override { SetColor(dwColor); }
    void SetMousePos(int x, int y) override;
    void GetMousePos(int* pX, int* pY) override;

    // Map size in cells; FALSE (and no change) unless both are odd.
    BOOL SetMapSize(int nWidth, int nHeight);
    // |cx| <= half width and |cy| <= half height.
    BOOL IsInGrid(int cx, int cy) const;
    int GetCellCount() const { return m_cells.GetCount(); }
    // A fresh cell for every grid position (no mesh yet); FALSE without a size.
    BOOL CreateCells();
    CBattleCellGrid& Cells() { return m_cells; }

    // Battle-map files (3DTessaryLoad.cpp). ReadMapFile reads one file into
    // the map's lists (FALSE: missing, or a bad Map line); ReadMapStream reads
    // an open one. BuildCells makes the background objects and the cells.
    BOOL ReadMapFile(const char* pszPath);
    BOOL ReadMapStream(std::FILE* pFile);
    void BuildCells();
    // The record of a Cell line at (cx, cy), else the all-zero default; never null.
    const CellRecord* FindCellRecord(int cx, int cy) const;
    const std::vector<int>& GetBgIds() const { return m_setBgId; }
    // The background objects the map shows under its cells and releases with them.
    std::vector<ISimple3DObj*>& BgObjects() { return m_setBgObj; }

    // The single instance behind CreateNewTessary.
    static ITessary* CreateInstance();
    static ITessary* Instance() { return s_pInstance; }
    // Takes every entry of an object that destroys itself off both lists,
    // without releasing it.
    void DropEntries(IMapObj* pObj);

private:
    void ResetMap();
    // The camera matrices of the current record, handed to the view.
    void ApplyCamera();
    // A move from the current camera to *p over nTime ms.
    void StartCameraMove(const CameraRecord* p, int nTime);
    // One step of the running move and the follow; TRUE when the camera stood still.
    BOOL StepCamera();
    // One step of the running camera path.
    void StepMapEffect();
    // The shake offset and, while it grows, the camera jiggle.
    void StepShake(BOOL bSettled);
    // Every registered object's per-frame step; finished effects leave.
    void ProcessObjects();
    void ShowBgObjects();
    C3DBattleCell* RowStart(int nRow);
    void ClearObjects();
    // Drops the last entry of the object and releases it unless the game owns
    // it or another entry still lists it.
    void RemoveObject(IMapObj* pObj);
    // Releases an object whose entry was just dropped, unless another entry
    // still lists it.
    void ReleaseLastEntry(IMapObj* pObj);
    // Takes an object that leaves the map off this frame's show list, so a
    // release between processing and drawing leaves nothing dangling there.
    void ForgetShown(IMapObj* pObj);
    void DeleteCells();
    void ClearMapData();
    // The battle camera of the data set becomes the current camera.
    void LoadDataSetCamera();
    // FALSE ends the read of the file (a bad Map line).
    BOOL ParseMapLine(int nSection, const char* pszLine);
    void ParseBgLine(const char* pszLine);
    void CreateBgObjects();

    static C3DTessary* s_pInstance;

    bool m_bShowAll = true;
    int m_idDoc = 0;
    int m_idMap = 0;
    int m_nMapType = 0;

    DWORD m_dwCameraMoveStart = 0;
    DWORD m_dwCameraMoveTime = 0;
    CameraRecord m_cameraCur{};
    CameraRecord m_cameraFrom{};
    CameraRecord m_cameraTo{};

    std::deque<IMapObj*> m_setShow;
    std::deque<IMapObj*> m_setObj;

    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nHalfWidth = 0;
    int m_nHalfHeight = 0;
    CBattleCellGrid m_cells;

    DWORD m_dwColor = 0xFFFFFFFF;

    int m_nShakeMode = 0;
    int m_nShakeAmplitude = 0;
    int m_nShakeOffset = 0;
    DWORD m_dwShakeStart = 0;

    CellRecord m_defaultCell{};
    float m_fMapValue2 = 0.0f;
    int m_nMapWidthRead = 0;
    int m_nMapHeightRead = 0;
    int m_nMapValueE = 0;
    int m_nMapValueF = 0;

    std::vector<int> m_setBgId;
    std::vector<ISimple3DObj*> m_setBgObj;
    std::vector<CellVertex> m_setSurfaceVertex;
    std::vector<CellVertex> m_setSideVertex;
    std::map<std::uint32_t, CellRecord> m_mapCellRecord;

    int m_nFollowMode = 0;
    ITessaryFollowObj* m_pFollowObj = nullptr;
    int m_followPoint[3] = {0, 0, 0};

    // The keys of the running camera path; empty when none runs.
    std::vector<CameraPathKey> m_setPathKey;
    DWORD m_dwCameraPathStart = 0;
    int m_nCameraPathIndex = 0;

    DWORD m_dwFrame = 0;
    POINT m_posMouse{0, 0};
};
