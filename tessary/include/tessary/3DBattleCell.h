#pragma once
// One cell of the battle field: a column of layers, each layer a procedural
// 3D object built from the map's cell mesh. A raised cell is one layer lifted
// to its height and stretched to it; a sunken cell is a stack of layers 40
// units apart down to its depth and may sink in an animation; a cell of
// height 40 or more has no layers and is not drawn. The cell also carries the
// attribute word the game reads, a highlight colour, a short bump and a shown
// flag.
#include "tessary/ITessary.h"

class ISimple3DObj;
class ITessary;

struct CellLayer {
    CellLayer() = default;
    ~CellLayer();
    CellLayer(const CellLayer&) = delete;
    CellLayer& operator=(const CellLayer&) = delete;

    ISimple3DObj* m_pBG = nullptr; // owned; null when the cell has no mesh or texture
    float m_fOffset = 0.0f;        // vertical position
    float m_fScale = 1.0f;         // vertical scale
    BOOL m_bVisible = 1;
};

class C3DBattleCell {
public:
    // Layers are 40 world units apart; a cell this high or higher is not drawn.
    static constexpr float kLayerHeight = 40.0f;
    // The deepest a cell may sink; deeper heights from a file are cut to it so
    // a bad value cannot ask for millions of layers.
    static constexpr float kMaxDepth = 4000.0f;

    C3DBattleCell();
    virtual ~C3DBattleCell();
    C3DBattleCell(const C3DBattleCell&) = delete;
    C3DBattleCell& operator=(const C3DBattleCell&) = delete;

    // Takes its own copies of the mesh (nVertex x, y, z positions and u, v
    // texture coordinates) and builds the layers for the height.
    void Init(DWORD idTexture, int nVertex, const float* pVertex, const float* pTexCoor, int cx,
              int cy, short sValue, WORD wAttr, float fHeight);
    void SetHeight(float fHeight, WORD wAttr, BOOL bAnimate);
    // The per-frame step: animation frame and the sinking of the layers.
    int Animate();
    // Draws the layers. The map supplies the shake offset (null: none).
    void Show(ITessary* pMap);
    BOOL HitTest(const POINT* pScreen, float* pDist);
    void SetVisible(BOOL bShow) { m_bShow = bShow; }
    void StartBump(int nRiseMs);
    void SetColor(float r, float g, float b, float a);
    const POINT* GetWorldPos() const { return &m_posWorld; }

    WORD GetAttr() const { return m_wAttr; }
    void SetAttr(WORD wAttr) { m_wAttr = wAttr; }
    // The height the cell shows: the animation's height less the last bump.
    float GetShownHeight() const { return m_fCurHeight - m_fBumpOffset; }

    // Read-outs for the map and for tests.
    unsigned GetLayerCount() const { return m_nLayerCount; }
    const CellLayer* GetLayer(unsigned i) const {
        return i < m_nLayerCount ? &m_pCellLayer[i] : nullptr;
    }
    float GetHeight() const { return m_fHeight; }
    float GetCurHeight() const { return m_fCurHeight; }
    float GetBumpOffset() const { return m_fBumpOffset; }
    int GetFrame() const { return m_nFrame; }
    BOOL IsVisible() const { return m_bShow; }
    void GetColor(float* pRgba) const;

private:
    void DeleteLayers();
    float UpdateBump(DWORD now);

    unsigned m_nLayerCount = 0;
    CellLayer* m_pCellLayer = nullptr;
    POINT m_posWorld{0, 0};
    short m_sValue = 0;
    WORD m_wAttr = 0;
    float m_fHeight = 0.0f;
    int m_nCellX = 0;
    int m_nCellY = 0;
    DWORD m_dwFallStart = 0;
    BOOL m_bShow = 1;
    DWORD m_dwBumpStart = 0;
    DWORD m_dwBumpRise = 0;
    float m_fBumpOffset = 0.0f;
    float m_fRed = 1.0f, m_fGreen = 1.0f, m_fBlue = 1.0f, m_fAlpha = 1.0f;
    int m_nFrame = 0;
    DWORD m_dwAniStart = 0;
    DWORD m_dwFrameInterval = 33;
    int m_nFrameCount = 0;
    float* m_pVertex = nullptr;
    float* m_pTexCoor = nullptr;
    int m_nVertexAmount = 0;
    DWORD m_idTexture = 0;
    float m_fCurHeight = 0.0f;
};
