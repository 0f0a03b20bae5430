/*
 * Holds what all scene objects and roles share: their registration with a map, and a role's
 * position, status, look and mouse selection. CSceneObj links each registered object into one
 * global list, so that a map can be forgotten by all of them at once. The CRole look setters write
 * m_Info first and then hand the value to the view through ShowPart. Cell, world and screen
 * positions are derived from one another through the map, so code that moves a role should go
 * through SetPos or UpdateCellFromWorld to keep them in step.
 */
#include "role/Role.h"

#include "role/RoleGuard.h"

#include "foundation/BaseFunc.h"
#include "foundation/CrashGuard.h"
#include "foundation/VornCommon.h"
#include "time/TimeSource.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using rolebase::ClampToInt;
using rolebase::GuardedRelease;

namespace {

int g_nRoleShadowMode = 2;

// The first of the scene objects registered with a map (main thread only,
// as the roles are).
CSceneObj* g_pFirstRegistered = nullptr;

// The two-value getters write only where the caller passed a place.
void PutPair(int* pA, int* pB, int nA, int nB) {
    if (pA)
        *pA = nA;
    if (pB)
        *pB = nB;
}
} // namespace

// ---------------------------------------------------------------------------
// CSceneObj

CSceneObj::CSceneObj() = default;

// An object destroyed while registered would leave dangling pointers in the map and in the global
// list.
CSceneObj::~CSceneObj() {
    RemoveFromMap();
}

// The object is gone once this returns; the 0 is a constant, not a remaining count.
int CSceneObj::Release() {
    delete this;
    return 0;
}

void CSceneObj::GetFootprint(POINT* pSize) {
    if (pSize)
        *pSize = POINT{1, 1};
}

// A bright object gets each colour channel doubled and capped at 255, with the top byte left
// alone: 0x80604090 becomes 0x80C080FF. The stored colour is the doubled one.
void CSceneObj::SetColor(DWORD dwColor) {
    if (m_bBright) {
        DWORD out = dwColor & 0xFF000000u;
        for (int shift = 0; shift <= 16; shift += 8) {
            DWORD channel = std::min<DWORD>(((dwColor >> shift) & 0xFF) * 2, 255);
            out |= channel << shift;
        }
        dwColor = out;
    }
    m_dwColor = dwColor;
}

// Leaves the former map before taking the new one, so an object is with one map at a time. It is
// linked only when it had no map: a set m_pRegMap means it is already in the list, and linking it
// twice would break the chain.
void CSceneObj::TrackMap(IGamemap* pMap) {
    if (m_pRegMap && m_pRegMap != pMap)
        m_pRegMap->DelMapObj(this);
    if (!m_pRegMap)
        LinkRegistered();
    m_pRegMap = pMap;
}

void CSceneObj::LinkRegistered() {
    m_pPrevRegistered = nullptr;
    m_pNextRegistered = g_pFirstRegistered;
    if (g_pFirstRegistered)
        g_pFirstRegistered->m_pPrevRegistered = this;
    g_pFirstRegistered = this;
}

// Takes the object out of the list from either end or the middle. An object without a predecessor
// that is not the head is not in the list, and the head then stays as it is.
void CSceneObj::UnlinkRegistered() {
    if (m_pPrevRegistered)
        m_pPrevRegistered->m_pNextRegistered = m_pNextRegistered;
    else if (g_pFirstRegistered == this)
        g_pFirstRegistered = m_pNextRegistered;
    if (m_pNextRegistered)
        m_pNextRegistered->m_pPrevRegistered = m_pPrevRegistered;
    m_pPrevRegistered = m_pNextRegistered = nullptr;
}

// Drops every reference to this map without calling into it, unlike RemoveFromMap, which asks the
// map to delete the object.
void CSceneObj::ForgetMap(const IGamemap* pMap) {
    if (!pMap)
        return;
    for (CSceneObj* obj = g_pFirstRegistered; obj;) {
        // Read before unlinking, which clears the object's own links and would end the walk early.
        CSceneObj* next = obj->m_pNextRegistered;
        if (obj->m_pRegMap == pMap) {
            obj->UnlinkRegistered();
            obj->m_pRegMap = nullptr;
        }
        obj = next;
    }
}

void CSceneObj::AddToMap(IGamemap* pMap) {
    IF_NOT(pMap) return;
    TrackMap(pMap);
    pMap->AddMapObj(this);
}

void CSceneObj::RefreshOnMap(IGamemap* pMap) {
    IF_NOT(pMap) return;
    TrackMap(pMap);
    pMap->RefreshMapObj(this);
}

// Does nothing for an object without a map. That lets ~CRole call it first and the base destructor
// call it again.
void CSceneObj::RemoveFromMap() {
    if (!m_pRegMap)
        return;
    m_pRegMap->DelMapObj(this);
    UnlinkRegistered();
    m_pRegMap = nullptr;
}

// ---------------------------------------------------------------------------
// CRole: life

CRole::CRole() {
    Reset();
}

CRole::~CRole() {
    // Off the map first, so the map never reaches a half-destroyed role.
    RemoveFromMap();
    ReleaseView();
    // Whoever carries this role or seats it forgets it now.
    UnlinkEverything();
}

// Returns the role to its blank state; the constructor uses it as well.
void CRole::Reset() {
    m_nRoleKind = 0;
    m_nViewKind = 0;
    m_bAltFoot = 0;
    m_nRunStep = 0;
    m_bCarried = 0;
    m_Info.Reset();
    ResetCommand();

    m_Info.nBaseSize = 1;
    m_Info.nScale = 100;

    ReleaseView();

    m_pCarryRole = nullptr;
    m_dwStatus[0] = m_dwStatus[1] = 0;
    m_dwSpecialTime = 0;
    m_nLastSpecial = -1;
    m_dwFadeBegin = 0;
    m_Info.nLift = 0;
    m_bSelectable = 1;
    m_nLastMoveAction = -1;

    for (IMy3DEffect** set : {&m_pEffect, &m_pGroundEffect, &m_pInfoEffect}) {
        // The old set is released before its pointer is overwritten, or it would leak on every
        // reset.
        GuardedRelease(*set, "CRole::Reset");
        *set = IMy3DEffect::EffectCreate();
    }
    // Few roles ever show a screen effect: its set is made by the first one.
    GuardedRelease(m_pScreenEffect, "CRole::Reset");
    m_bInfoParts = 0;

    DelAniEffect(nullptr);
    m_nMouseHit = 0;
    m_nHiddenRWeapon = 0;
}

IGamemap* CRole::GetGameMap() {
    return QueryDefaultGamemap();
}

// ---------------------------------------------------------------------------
// Position and direction

void CRole::GetWorldPos(POINT* pPos) {
    if (pPos)
        *pPos = m_Info.posWorld;
}

void CRole::GetCellPos(POINT* pPos) {
    if (pPos)
        *pPos = m_Info.ReadCell().cell;
}

void CRole::GetWorldPosXY(int* pX, int* pY) {
    PutPair(pX, pY, m_Info.posWorld.x, m_Info.posWorld.y);
}

void CRole::GetScreenPos(int* pX, int* pY) {
    PutPair(pX, pY, m_Info.posScreen.x, m_Info.posScreen.y);
}

void CRole::GetCellPosXY(int* pX, int* pY) {
    PutPair(pX, pY, m_Info.GetCellX(), m_Info.GetCellY());
}

void CRole::GetBaseSize(int* pA, int* pB) {
    PutPair(pA, pB, m_Info.nBaseSize, m_Info.nBaseSize);
}

// Puts the role on a cell at once. Both ends of the movement are set to the same world point, so
// nothing of an earlier walk remains. Without a map only the cell changes, and the result is still
// 1.
BOOL CRole::SetPos(int nCellX, int nCellY) {
    m_Info.SetCell(nCellX, nCellY);
    IGamemap* map = GetGameMap();
    if (map) {
        POINT world{0, 0};
        map->CellToWorld(nCellX, nCellY, &world.x, &world.y);
        m_Info.posWorld = m_Info.posMoveFrom = m_Info.posMoveTo = world;
        map->WorldToScreen(world.x, world.y, &m_Info.posScreen.x, &m_Info.posScreen.y);
    }
    return 1;
}

// The opposite way to SetPos: the world position leads, and cell and screen follow from it.
// Without a map all three stay as they were.
void CRole::UpdateCellFromWorld(SCellRead* pCell) {
    IGamemap* map = GetGameMap();
    if (!map)
        return;
    int cx = 0, cy = 0;
    map->WorldToCell(m_Info.posWorld.x, m_Info.posWorld.y, &cx, &cy);
    if (pCell)
        m_Info.SetCell(cx, cy, *pCell);
    else
        m_Info.SetCell(cx, cy);
    map->WorldToScreen(m_Info.posWorld.x, m_Info.posWorld.y, &m_Info.posScreen.x,
                       &m_Info.posScreen.y);
}

int CRole::SetDir(int nDir) {
    m_Info.nDir = WrapDir(nDir);
    // A running emote carries its own direction, which has to turn along with the role.
    if (GetCommandType() == _COMMAND_EMOTE)
        m_Info.cmdProc.nDir = m_Info.nDir;
    return m_Info.nDir;
}

void CRole::GetBackPos(int* pX, int* pY, int nSteps) const {
    PutPair(pX, pY, m_Info.GetCellX() - DirDx(m_Info.nDir) * nSteps,
            m_Info.GetCellY() - DirDy(m_Info.nDir) * nSteps);
}

// The map's direction number is one below the role's, so 1 is added and WrapDir brings the sum
// back into range. Without a cell or a map the present direction is the answer.
int CRole::GetDirTo(const POINT* pCell) {
    IGamemap* map = GetGameMap();
    if (!pCell || !map)
        return m_Info.nDir;
    return WrapDir(map->GetDirection(m_Info.GetCellX(), m_Info.GetCellY(), pCell->x, pCell->y) + 1);
}

int CRole::GetDirToRole(CRole* pRole) {
    if (!pRole)
        return m_Info.nDir;
    POINT cell{pRole->m_Info.GetCellX(), pRole->m_Info.GetCellY()};
    return GetDirTo(&cell);
}

// Same cell as GetBackPos, but computed in 64 bits and clamped, so a very large step count cannot
// overflow int. Facing along +x from x = 10, three steps back give x = 7.
void CRole::GetBackCell(int* pX, int* pY, int nSteps) {
    const long long steps = nSteps;
    PutPair(pX, pY, ClampToInt(m_Info.GetCellX() - steps * DirDx(m_Info.nDir)),
            ClampToInt(m_Info.GetCellY() - steps * DirDy(m_Info.nDir)));
}

// The larger of the two axis distances, so a diagonal step counts as one: from (10, 10) to (13, 5)
// it is 5. The differences are taken in 64 bits, as two far-apart int cells could overflow.
int CRole::GetDistance(CRole* pRole) {
    if (!pRole)
        return ROLE_DISTANCE_NONE;
    long long dx = std::llabs(static_cast<long long>(pRole->m_Info.GetCellX()) - m_Info.GetCellX());
    long long dy = std::llabs(static_cast<long long>(pRole->m_Info.GetCellY()) - m_Info.GetCellY());
    return ClampToInt(std::max(dx, dy));
}

// Without a map every cell counts as blocked, and so does one with any mask bit set.
bool CRole::IsCellBlocked(int x, int y) {
    IGamemap* map = GetGameMap();
    return !map || map->GetCellMask(x, y) != 0;
}

void CRole::SetTargetPos(const POINT* pPos) {
    if (pPos)
        m_Info.posTarget = *pPos;
}

void CRole::Jump(int, int, int, int) {}

void CRole::ResetJumps() {
    m_nJumpAmount = 0;
    m_nJumpLift = 0;
}

// ---------------------------------------------------------------------------
// Status, identity and look

void CRole::SetStatus(DWORD dwFlags, int nWord) {
    IF_NOT(nWord == 0 || nWord == 1) return;
    m_dwStatus[nWord] = dwFlags;
}

DWORD CRole::GetStatus(int nWord) const {
    return nWord == 0 || nWord == 1 ? m_dwStatus[nWord] : 0;
}

// A name that does not fit with its terminator is refused whole, not cut, and the old name stays.
// The bounded length check never reads past the buffer size.
void CRole::SetName(const char* pszName) {
    if (!pszName || ::strnlen(pszName, sizeof m_Info.szName) >= sizeof m_Info.szName)
        return;
    VornStrCopy(m_Info.szName, pszName, sizeof m_Info.szName);
}

int CRole::GetMount() const {
    return m_Info.nMountOverride ? m_Info.nMountOverride : m_Info.nMount;
}

// While the role is transformed the view is left alone. The setters have stored their value in
// m_Info by then, so it is not lost.
void CRole::ShowPart(int nPart, std::int64_t nValue) {
    if (m_pView && !m_Info.nTransform)
        m_pView->SetVariable(nPart, nValue);
}

// Keeps the low 16 bits of the look. A role of view kind 9 is also entered in the map by look, so
// it is taken out and added again: look 1234 goes in as 123 and 4.
void CRole::SetLook(int nLook) {
    m_Info.nLook = nLook & 0xFFFF;
    ShowPart(0, m_Info.nLook);
    if (m_nViewKind == 9) {
        if (IGamemap* map = GetGameMap()) {
            const POINT cell{m_Info.GetCellX(), m_Info.GetCellY()};
            map->DelMapRole(m_Info.id);
            map->AddMapRole(m_Info.nLook / 10, m_Info.nLook % 10, m_Info.id, &cell);
        }
    }
}

// A value whose last two digits are zero is stored as no hair, yet the hundreds are still
// returned: 305 stores 305 and returns 3, while 300 stores 0 and returns 3.
int CRole::SetHair(int nHair) {
    m_Info.usHair = static_cast<std::uint16_t>(nHair % 100 == 0 ? 0 : nHair);
    ShowPart(1, m_Info.usHair);
    return nHair / 100;
}

void CRole::SetHeadLook(int nValue) {
    m_Info.usHead = static_cast<std::uint16_t>(nValue);
    ShowPart(2, m_Info.usHead);
}

void CRole::SetArmor(int nArmor) {
    m_Info.nArmor = nArmor;
    // A dress covers the armor. The new armor is only remembered then, and SetDress(0) brings it
    // into view.
    if (!m_Info.nDress)
        ShowPart(4, nArmor);
}

void CRole::SetRWeapon(int nWeapon) {
    m_Info.nRWeapon = nWeapon;
    ShowPart(6, nWeapon);
}

void CRole::SetLWeapon(int nWeapon) {
    m_Info.nLWeapon = nWeapon;
    ShowPart(7, nWeapon);
}

void CRole::SetMount(int nMount) {
    m_Info.nMount = nMount;
    // An override stays the mount shown.
    ShowPart(8, GetMount());
}

void CRole::SetMountOverride(int nValue) {
    m_Info.nMountOverride = nValue;
    ShowPart(8, GetMount());
}

void CRole::SetExtraPart(int nPart) {
    m_Info.nExtraPart = nPart;
    ShowPart(9, nPart);
}

void CRole::SetDress(int nDress) {
    m_Info.nDress = nDress;
    ShowPart(4, nDress ? nDress : m_Info.nArmor);
}

// ---------------------------------------------------------------------------
// Selection and mouse focus

bool CRole::CanBeSelected(SCellRead* pCell) {
    if (m_bCarried || m_idBoundRole || !m_bSelectable)
        return false;
    IGamemap* map = GetGameMap();
    if (!map)
        return false;
    const POINT cell = CellFor(pCell);
    return map->IsInView(&cell, 2) != 0;
}

bool CRole::IsMouseFocus(int nFilter, SCellRead* pCell) {
    // A hidden role can be in focus only if it is the hero.
    if (TestStatus(ROLESTATUS_HIDDEN, 0) && IsNotHero())
        return false;
    if (!m_pView)
        return false;
    // A body the last drawing found away from the mouse is no focus whatever
    // the rest says (a map role is the map's to test): most roles end here,
    // without their cell.
    if (m_nViewKind != 9 && !m_nMouseHit)
        return false;
    // One reading of the cell serves the whole test: the caller's if it passed one, otherwise a
    // fresh one taken here.
    SCellRead own{};
    SCellRead& read = pCell ? *pCell : (own = m_Info.ReadCell());
    if (!CanBeSelected(&read))
        return false;

    int x = 0, y = 0;
    // A negative pick state means nothing can be picked. Filter 0 accepts any other state, while a
    // different filter must equal it.
    const int state = GetMousePick(&x, &y);
    if (state < 0 || (nFilter != 0 && nFilter != state))
        return false;

    IGamemap* map = GetGameMap();
    if (!map)
        return false;
    map->AdjustMousePos(&x, &y);
    POINT origin{0, 0}; // the world point at the screen's top-left corner
    map->ScreenToWorld(0, 0, &origin.x, &origin.y);
    const POINT cell = m_Info.Cell(read);
    // Roles of this kind are tested in cells: the mouse point is turned into a cell and the origin
    // becomes the role's own cell.
    if (m_nRoleKind == 14) {
        origin = cell;
        map->ScreenToCell(x, y, &x, &y);
    }

    // A map role is drawn and hit-tested by the map itself.
    if (m_nViewKind == 9)
        return map->IsMapRoleFocus(m_Info.id) != 0;

    if (!map->IsInView(&cell, -1))
        return false;
    // The lift is added to the mouse's y, so that a raised role is tested where it is drawn.
    return m_pView->HitTest(x, ClampToInt(static_cast<long long>(y) + m_Info.nLift), origin.x,
                            origin.y) != 0;
}

CRole* ChooseFocusRole(CRole* pFocus, CRole* pCandidate) {
    if (!pCandidate)
        return pFocus;
    if (!pFocus)
        return pCandidate;
    POINT f{0, 0}, c{0, 0};
    pFocus->GetCellPos(&f);
    pCandidate->GetCellPos(&c);
    CRole* chosen = pFocus;
    // The larger x + y wins and a tie goes to the candidate: (12, 9) with 21 beats (10, 10) with
    // 20.
    if (static_cast<long long>(c.x) + c.y >= static_cast<long long>(f.x) + f.y)
        chosen = pCandidate;
    // The companion id counts with the non-player roles here.
    const auto isPlayer = [](OBJID id) { return IsPlayerId(id) && id != ID_COMPANION; };
    // A non-player candidate replaces a chosen player whatever their cells say.
    if (isPlayer(chosen->GetID()) && !isPlayer(pCandidate->GetID()))
        chosen = pCandidate;
    return chosen;
}

// Any mode but 1 or 2 is refused. The mode is remembered even when there is no map to pass it to.
void SetShadowMode(int nMode) {
    IF_NOT(nMode == 1 || nMode == 2) return;
    g_nRoleShadowMode = nMode;
    if (IGamemap* map = QueryDefaultGamemap())
        map->SetShadowMode(nMode);
}

int GetShadowMode() {
    return g_nRoleShadowMode;
}
