#pragma once
// A map effect: an animated 3D effect standing at a world point of the battle
// field (a torch, a trap, a burst under a fighter). A name made of '$' and a
// number is a ready-made simple 3D object of that number; any other name is a
// named 3D effect. The effect is a map object of type 10 living in the map's
// object list; the map processes it every frame, shows it while it runs and
// releases it when it has finished (auto-remove), eleven frames after Stop,
// through DelEffect or when the map clears its objects.
#include "MapObj.h"
#include "tessary/ITessary.h"

class CNamed3DEffect;
class ISimple3DObj;

// The effect's control interface answers the world map's IMapEffect too, whose
// Release has another result than the map object's: this base gives it its own
// name.
class CTessaryEffectControl : public ITessaryEffect {
public:
    // IMapEffect
    int IsOver() final { return IsFinished(); }
    // Takes the effect off its map and destroys it.
    void Release() final { ReleaseEffect(); }

protected:
    ~CTessaryEffectControl() override = default;
    virtual void ReleaseEffect() = 0;
};

class C3DTessaryEffect final : public CMapCellObj, public CTessaryEffectControl {
public:
    // Effect names hold at most this many bytes.
    static constexpr int kMaxNameLength = 63;

    // A placed effect, or null for a null or empty name, a name over 63 bytes,
    // a '$' name without a number, or when the effect cannot be made.
    static C3DTessaryEffect* Create(ITessary* pMap, const POINT* pos, const char* pszName,
                                    BOOL bAutoRemove);

    BOOL Init(ITessary* pMap, const POINT* pos, const char* pszName, BOOL bAutoRemove);

    // Map object.
    void Show() override;
    int Process() override;
    int GetObjType() override { return 10; }
    void GetWorldPos(POINT* pPos) override;
    // TRUE for a non-empty text equal to the name, byte for byte.
    BOOL IsNamed(const char* pszName) const;

    // Control interface.
    void Stop() override { m_bStopped = 1; }
    void SetPos(const POINT* pWorld) override;
    POINT* GetPos(POINT* pWorld) override;
    void SetDir(int nDir) override;
    void SetAngles(float a1, float a2, float a3) override;
    void SetHeight(int nHeight) override { m_nHeight = nHeight; }
    int IsFinished() override { return m_nLastResult; }
    IMapObj* GetMapObj() override { return this; }
    IMy3DEffect* Get3DEffect() override;

    // Read-outs for the map and for tests.
    const char* GetName() const { return m_szName; }
    float GetAngle1() const { return m_fAngle1; }
    BOOL IsSimpleObject() const { return m_bSimpleObj; }
    int GetHeight() const { return m_nHeight; }
    // The light level a simple object is drawn with under the map colour: its
    // red, green and blue summed, 0.1 under white (0xAARRGGBB, as the map
    // light gives it; its alpha is no light).
    static float LightLevel(DWORD dwMapColor);

private:
    C3DTessaryEffect();
    ~C3DTessaryEffect() override;
    void ReleaseEffect() override;
    void ShowParts();

    POINT m_pos{0, 0};
    BOOL m_bAutoRemove = 1;
    BOOL m_bStopped = 0;
    int m_nFramesSinceStop = 0;
    int m_nHeight = 0;
    char m_szName[kMaxNameLength + 1] = {};
    float m_fAngle1 = 0.0f;
    float m_fAngle2 = 0.0f;
    float m_fAngle3 = 0.0f;
    int m_nLastResult = 0;
    BOOL m_bSimpleObj = 0;
    int m_nFrame = 0;
    ISimple3DObj* m_pSimpleObj = nullptr;
    CNamed3DEffect* m_pEffect = nullptr;
};
