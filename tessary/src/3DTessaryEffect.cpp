/*
 * Runs one map effect from creation to removal and lets the map place and delete such effects by
 * name. Create builds and checks an effect, and AddEffect then puts it into the map's object list.
 * Each Process call advances the frame, refreshes the cell and queues the effect for Show, unless
 * it is stopped or its finished result is returned for auto-removal. Position, angles and height
 * set through the control interface are only stored, and reach the drawn object at the next Show.
 */
#include "3DTessaryEffect.h"

#include "3DTessary.h"
#include "foundation/BaseFunc.h"
#include "foundation/CrashGuard.h"
#include "model3d/ISimple3DObj.h"
#include "tessary/Named3DEffect.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace {

// The crash reports of Show name this module.
constexpr const char* kModule = "Tessary/3DTessaryEffect";

// Angle 1 for the eight directions (radians).
constexpr float kDirAngle[8] = {
    3.9269910f,  // 5 pi / 4
    3.1415927f,  // pi
    2.3561945f,  // 3 pi / 4
    1.5707964f,  // pi / 2
    0.78539819f, // pi / 4
    0.0f,        // 0
    -0.78539819f, -1.5707964f,
};

// A stopped effect is hidden at once and leaves the map on this frame after Stop.
constexpr int kFramesAfterStop = 10;

// The addition is done unsigned because a signed counter passing INT_MAX would be undefined
// behaviour.
int NextFrame(int n) {
    return static_cast<int>(static_cast<unsigned>(n) + 1u);
}

} // namespace

// The named effect is made before the name is known, so a '$' object owns one too; m_bSimpleObj
// keeps it from being processed or shown.
C3DTessaryEffect::C3DTessaryEffect() : m_pEffect(CNamed3DEffect::EffectCreate()) {}

// Each part has its own try block, so a throw while releasing the first neither skips the second
// nor leaves the destructor, which would end the program.
C3DTessaryEffect::~C3DTessaryEffect() {
    try {
        if (m_pSimpleObj)
            m_pSimpleObj->Release();
    } catch (...) {
    }
    try {
        if (m_pEffect)
            m_pEffect->Release();
    } catch (...) {
    }
}

C3DTessaryEffect* C3DTessaryEffect::Create(ITessary* pMap, const POINT* pos, const char* pszName,
                                           BOOL bAutoRemove) {
    if (!pszName || !*pszName)
        return nullptr;
    auto* pEffect = new (std::nothrow) C3DTessaryEffect;
    if (!pEffect)
        return nullptr;
    if (!pEffect->Init(pMap, pos, pszName, bAutoRemove)) {
        // The cast picks the map object's Release. The control interface's Release would go
        // through ReleaseEffect and try to take off the map an effect that was never added.
        static_cast<IMapObj*>(pEffect)->Release();
        return nullptr;
    }
    return pEffect;
}

BOOL C3DTessaryEffect::Init(ITessary* pMap, const POINT* pos, const char* pszName,
                            BOOL bAutoRemove) {
    if (!pszName || !*pszName || !pMap || !pos)
        return 0;
    // The scan stops after 64 bytes, enough to tell a 63-byte name that fits from a longer one
    // without reading further.
    const std::size_t len = strnlen(pszName, kMaxNameLength + 1);
    if (len > static_cast<std::size_t>(kMaxNameLength)) {
        LogMsg("Tessary: effect name longer than %d bytes refused: %.*s...", kMaxNameLength,
               kMaxNameLength, pszName);
        return 0;
    }
    SetMap(pMap);
    // m_pos keeps the converted view position, so Process has to convert back before it can find
    // the cell.
    pMap->WorldToViewPos(pos->x, pos->y, &m_pos.x, &m_pos.y);
    m_bAutoRemove = bAutoRemove;
    std::memcpy(m_szName, pszName, len);
    m_szName[len] = '\0';

    if (m_szName[0] == '$') {
        m_bSimpleObj = 1;
        unsigned id = 0;
        if (std::sscanf(m_szName, "$%u", &id) != 1)
            return 0;
        m_pSimpleObj = Simple3DObjCreate(id);
        // Nothing could be drawn: refused like a missing effect.
        return m_pSimpleObj ? 1 : 0;
    }
    if (!m_pEffect)
        return 0;
    m_pEffect->Load(m_szName, 1);
    return 1;
}

BOOL C3DTessaryEffect::IsNamed(const char* pszName) const {
    return pszName && *pszName && std::strcmp(pszName, m_szName) == 0;
}

void C3DTessaryEffect::GetWorldPos(POINT* pPos) {
    if (pPos)
        *pPos = m_pos;
}

void C3DTessaryEffect::SetPos(const POINT* pWorld) {
    if (pWorld && m_pMap)
        m_pMap->WorldToViewPos(pWorld->x, pWorld->y, &m_pos.x, &m_pos.y);
}

POINT* C3DTessaryEffect::GetPos(POINT* pWorld) {
    if (pWorld)
        *pWorld = m_pos;
    return pWorld;
}

// The remainder keeps its sign: 9 gives entry 1, while -1 stays negative and leaves the angle
// unchanged. Callers pass -1 for no direction.
void C3DTessaryEffect::SetDir(int nDir) {
    const int n = nDir % 8;
    if (n < 0)
        return;
    m_fAngle1 = kDirAngle[n];
}

void C3DTessaryEffect::SetAngles(float a1, float a2, float a3) {
    m_fAngle1 = a1;
    m_fAngle2 = a2;
    m_fAngle3 = a3;
}

IMy3DEffect* C3DTessaryEffect::Get3DEffect() {
    return m_pEffect ? m_pEffect->Set() : nullptr;
}

// White sums to 765, and 765 / 7650 gives 0.1; black gives 0.
float C3DTessaryEffect::LightLevel(DWORD c) {
    const unsigned sum = ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF);
    return static_cast<float>(sum) / 7650.0f;
}

int C3DTessaryEffect::Process() {
    if (!m_pMap)
        return 0;
    m_nFrame = NextFrame(m_nFrame);
    // The first ten calls after Stop raise the count to 10 and return 0; the eleventh makes it 11
    // and returns 1. The count then stays there, so later calls also return 1.
    if (m_bStopped) {
        if (m_nFramesSinceStop <= kFramesAfterStop)
            ++m_nFramesSinceStop;
        return m_nFramesSinceStop > kFramesAfterStop ? 1 : 0;
    }

    // SetPos changes only m_pos, so the cell is worked out again on each running frame.
    POINT world{0, 0};
    m_pMap->ViewToWorldPos(m_pos.x, m_pos.y, &world.x, &world.y);
    int cx = 0;
    int cy = 0;
    m_pMap->WorldToCell(world.x, world.y, &cx, &cy);
    SetCellPos(cx, cy);

    // A simple object never finishes by itself, while a missing named effect counts as finished at
    // once. The result is stored before the auto-remove test so that IsFinished reports it either
    // way.
    const int nResult = m_bSimpleObj ? 0 : (m_pEffect ? m_pEffect->Process() : 1);
    m_nLastResult = nResult;
    if (nResult != 0 && m_bAutoRemove)
        return nResult;
    // A finished effect that does not remove itself stays on show until it is
    // stopped or deleted.
    m_pMap->AddShowObj(this);
    return 0;
}

void C3DTessaryEffect::Show() {
    // Stop may come after Process has queued the effect, so the flag is tested again here.
    if (!m_pMap || m_bStopped)
        return;
    CrashGuard(kModule, __LINE__, "C3DTessaryEffect::Show", [this] { ShowParts(); });
}

void C3DTessaryEffect::ShowParts() {
    if (m_pEffect && !m_bSimpleObj) {
        m_pEffect->SetHeight(static_cast<float>(m_nHeight));
        m_pEffect->SetAngles(m_fAngle2, m_fAngle3, m_fAngle1, -1, 0);
        m_pEffect->SetPos(static_cast<float>(m_pos.x), static_cast<float>(m_pos.y), 0.0f, -1, 0);
        m_pEffect->Show(0, 0, -1);
    }
    if (m_pSimpleObj) {
        const float fLight = LightLevel(m_pMap->GetColor());
        m_pSimpleObj->SetLight(0, 300.0f, -300.0f, -1000.0f, 0.8f, fLight, fLight, fLight);
        // The simple object's rotation takes whole numbers.
        m_pSimpleObj->SetRotation(static_cast<int>(m_fAngle2), static_cast<int>(m_fAngle3),
                                  static_cast<int>(m_fAngle1));
        m_pSimpleObj->SetFrame(m_nFrame);
        m_pSimpleObj->SetPos(m_pos.x, m_pos.y, 0, 0, 1.0f);
        m_pSimpleObj->Draw(0, 0, 5, 6);
    }
}

void C3DTessaryEffect::ReleaseEffect() {
    // Every entry goes: one left behind would be processed after the delete.
    if (auto* pMap = dynamic_cast<C3DTessary*>(m_pMap))
        pMap->DropEntries(this);
    else if (m_pMap)
        m_pMap->DelMapObj(this);
    // This must come last, since the object may be destroyed by it.
    static_cast<IMapObj*>(this)->Release();
}

// ---- The map's side: placing and deleting effects. ----

ITessaryEffect* C3DTessary::AddEffect(const POINT* pWorld, const char* pszName, int bAutoRemove,
                                      int nDir) {
    if (!pszName)
        return nullptr;
    // Create refuses a null pWorld, so the dereference below is reached only with a valid point.
    C3DTessaryEffect* pEffect = C3DTessaryEffect::Create(this, pWorld, pszName, bAutoRemove);
    if (!pEffect)
        return nullptr;
    AddMapObj(pEffect);
    int cx = 0;
    int cy = 0;
    WorldToCell(pWorld->x, pWorld->y, &cx, &cy);
    pEffect->SetCellPos(cx, cy);
    pEffect->SetDir(nDir);
    return pEffect;
}

// Walking from the back means an erase shifts only entries already visited. A null or empty name
// matches nothing; a null pos matches effects of that name wherever they stand.
void C3DTessary::DelEffect(const char* pszName, const POINT* pos) {
    for (std::size_t i = m_setObj.size(); i-- > 0;) {
        IMapObj* pObj = m_setObj[i];
        if (!pObj || pObj->GetObjType() != 10)
            continue;
        // Only the library's own effects carry a name; a game object of the
        // same type is left alone.
        auto* pEffect = dynamic_cast<C3DTessaryEffect*>(pObj);
        if (!pEffect || !pEffect->IsNamed(pszName))
            continue;
        if (pos) {
            POINT at{0, 0};
            pEffect->GetPos(&at);
            if (at != *pos)
                continue;
        }
        m_setObj.erase(m_setObj.begin() + static_cast<std::ptrdiff_t>(i));
        // An effect added twice matches again further to the front; it is
        // released with its last entry.
        ReleaseLastEntry(pObj);
    }
}
