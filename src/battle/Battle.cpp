/*
 * Holds the one battle object, its life cycle and its per-step work. QueryDefaultBattle builds it
 * on first use and installs it as the roles' battle view; the destructor undoes both. LoadMap
 * opens the battle for fighters, and Reset empties it again and runs in the constructor and
 * destructor too. Messages only queue work or set fields; Process, called once per step, plays the
 * queues and updates shake, fade and the fighter under the mouse, which Show and the battle
 * windows then read.
 */
#include "battle/Battle.h"

#include "backend/Backend.h"
#include "battle/BattleMapSource.h"
#include "battle/Fighter.h"
#include "foundation/BaseFunc.h"
#include "foundation/CrashGuard.h"
#include "foundation/ListBound.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gfx/CMyBitmap.h"
#include "tessary/ITessary.h"
#include "time/TimeSource.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Set only by QueryDefaultBattle and nulled by the destructor of that same object, so it never
// points at a deleted battle.
CBattle* g_pDefaultBattle = nullptr;

// The point (512, 327): the middle of the battle view on the original screen.
const POINT kScreenCentre{512, 327};
// The constant record the parse classes read through GetDefaultTable: the
// position (0, 0) of a map effect that needs none, then the value 0.1.
struct DefaultTable {
    // Readers receive this record as a bare const void* from GetDefaultTable, so the order and
    // types of the two fields are the contract with them.
    POINT pos;
    double dValue;
};
const DefaultTable kDefaultTable{{0, 0}, 0.1};

// Deletes one object inside a guard that ignores what its destructor throws:
// one bad object must not stop the clearing of the rest.
template <class T> void DeleteIgnoring(T*& p) {
    try {
        delete p;
    } catch (...) {
    }
    // p is a reference, so the slot in the caller's container becomes null, not a copy of it.
    p = nullptr;
}

} // namespace

CBattle::CBattle() {
    // Without a registered factory m_pGamemap stays null; the methods here that use it test for
    // that first.
    if (BattleMapFactory pFactory = GetBattleMapFactory())
        m_pGamemap = pFactory();
    std::memset(m_rcWnd, 0, sizeof(m_rcWnd));
    Reset();
}

CBattle::~CBattle() {
    // Must run while the map still exists, because Reset gives the torches back and clears the
    // map's effects.
    Reset();
    if (m_pGamemap) {
        try {
            m_pGamemap->Release();
        } catch (...) {
        }
        m_pGamemap = nullptr;
    }
    // Only the battle that is installed takes itself out, so destroying another CBattle leaves the
    // view alone.
    if (&RoleBattleView() == this)
        SetRoleBattleView(nullptr);
    // The fighters find the battle while they are destroyed, so the one
    // object is forgotten only now.
    if (g_pDefaultBattle == this)
        g_pDefaultBattle = nullptr;
}

// The object must come from new, and the caller must not touch it afterwards. The next
// QueryDefaultBattle builds a fresh one.
int CBattle::Release() {
    delete this;
    return 0;
}

// Returns the object to its state between battles. This body leaves the hero id, battle type,
// battle setting, name display and recorded talks as they are, so a caller that needs those fresh
// must set them itself.
void CBattle::Reset() {
    m_objStrings.Clear();
    m_bActive = 0;
    m_bOpen = false;
    m_nRound = 0;
    m_nState = BATTLESTATE_IDLE;
    m_nFadeAlpha = 160;
    m_dTimeScale = 1.0;
    m_nHeroRow = 1;
    m_nSerial = 100001;
    m_nHeroCamp = 0;
    m_nHeroCampInit = 0;
    m_nWatchMode = 0;
    m_idCommandedPhantling = 0;
    m_bShake = false;
    m_tShakeStart = 0;
    m_nShakeAmplitude = 0;
    m_bCameraHold = false;
    m_tCameraHold = 0;
    std::memset(m_posCameraHold, 0, sizeof(m_posCameraHold));
    m_bFocusDim = false;
    m_posViewOffset = POINT{0, 0};
    m_posViewBase = POINT{0, 0};
    m_posShake = POINT{0, 0};
    // Hands the zeroed offset to the screen now; otherwise a reset in mid-shake would leave the
    // frame displaced until the next step.
    ApplyShake();
    m_hScreenBlock = nullptr;
    m_bItemUsed = 0;
    // These two are borrowed pointers into the fighter lists, so they are dropped before
    // DeleteFighters frees what they point at.
    m_pMarkedFighter = nullptr;
    m_pSelected = nullptr;
    m_idFocus = 0;
    m_nFocusType = 0;
    m_tFocus = 0;
    m_nEscapeCount = 0;
    m_nSavedSetting = 0;
    m_bInputMark = false;
    m_bBlueEntry = false;
    std::memset(m_rcWnd, 0, sizeof(m_rcWnd));

    m_mapFighterAttr.clear();
    m_setFocusIds.clear();

    DeleteFighters();
    for (FighterDetail*& p : m_vecFighterDetail)
        DeleteIgnoring(p);
    m_vecFighterDetail.clear();

    ClearActionQueue();
    ClearSetAsideQueue();
    m_queStatusGroup.clear();
    m_quePendingValue.clear();
    m_listWorldEffect.DeleteAll();
    ClearGroundMarks();
    // The map's effects go next: the torches are given back first.
    ReleaseTorches();
    if (m_pGamemap)
        m_pGamemap->ClearEffects();

    m_objCampFormation.Reset();
    m_vecSummoned.clear();
    m_mapHeldMonster.clear();
    m_nGatherMark = 0;
    m_setReported.clear();
    m_setLoggedCode.clear();
    m_setLoggedAction.clear();
    m_nCampCursor = 0;
    ResetStreams();
}

void CBattle::DeleteFighters() {
    for (auto& list : m_queFighter) {
        for (CFighter*& p : list)
            DeleteIgnoring(p);
        list.clear();
    }
    // This map also holds raw fighter pointers. It is emptied without deleting, so that no entry
    // outlives its fighter.
    m_mapHeldMonster.clear();
}

IGamemap* CBattle::GetMap() const {
    if (m_pMapStandIn)
        return m_pMapStandIn;
    return m_pGamemap;
}

int CBattle::GetMapId() const {
    return m_pGamemap ? m_pGamemap->GetMapId() : 0;
}

// The line is recorded even when no such player fighter exists or it is inactive; only the spoken
// display depends on the fighter. With 64 lines stored, a 65th pushes out the oldest.
void CBattle::FighterTalk(OBJID idRole, const char* pszText) {
    m_vecTalk.emplace_back(idRole, pszText ? pszText : "");
    if (m_vecTalk.size() > kMaxTalks)
        m_vecTalk.erase(m_vecTalk.begin());
    CFighter* pFighter = GetFighter(FIGHTER_PLAYER, idRole);
    if (pFighter && pFighter->IsActive())
        pFighter->Talk(pszText);
}

void CBattle::PlayFighterEffect(OBJID idRole, const char* pszEffect) {
    CFighter* pFighter = GetFighter(FIGHTER_PLAYER, idRole);
    if (pFighter)
        pFighter->AddEffect(pszEffect, false, true);
}

void CBattle::SetHeroCamp(int nCamp) {
    m_nHeroCamp = nCamp;
    m_nHeroCampInit = nCamp;
}

void CBattle::SetCampFormation(int nCamp, int nFormation) {
    m_objCampFormation.SetFormation(nCamp, nFormation);
}

int CBattle::GetCampFormation(int nCamp) const {
    return m_objCampFormation.GetFormation(nCamp);
}

const void* CBattle::GetDefaultTable() const {
    return &kDefaultTable;
}

const POINT* CBattle::GetScreenCentre() const {
    return &kScreenCentre;
}

POINT CBattle::GetNullWorldPos() const {
    if (!m_pGamemap)
        return kScreenCentre;
    return m_ptCentreWorld;
}

POINT CBattle::GetNullPos() const {
    if (!m_pGamemap)
        return kScreenCentre;
    POINT pt{};
    // Converted anew on each call, not cached like the world position it starts from.
    m_pGamemap->WorldToScreen(m_ptCentreWorld.x, m_ptCentreWorld.y, &pt.x, &pt.y);
    return pt;
}

void CBattle::SetHwnd(void* hWnd) {
    m_hWnd = hWnd;
}

// The shake is not part of this sum; ApplyShake passes it to the screen separately.
POINT CBattle::GetViewOrigin() const {
    return POINT{m_posViewBase.x + m_posViewOffset.x, m_posViewBase.y + m_posViewOffset.y};
}

bool CBattle::IsFocusDimmed(OBJID id) const {
    // With dimming on and only id 7 in the set, 7 gives false and 8 gives true. With dimming off
    // the answer is false for every id, even while the fade is still running.
    return m_bFocusDim && m_setFocusIds.count(id) == 0;
}

void CBattle::NotifyFighterValue(OBJID id, int nType, int nCode, int nValue) {
    // One record serves all notices. It must be filled before the command goes out, and a handler
    // that causes another notice finds it overwritten.
    m_notice = FighterNotice{id, nType, nCode, nValue};
    SendCmdToMainWnd(UICMD_FIGHTER_VALUES, 0);
}

void CBattle::AddReportedValue(int nValue) {
    // insert reports whether the number was new, so a repeat sends nothing until Reset empties the
    // set.
    if (m_setReported.insert(nValue).second)
        SendCmdToMainWnd(UICMD_ADD_CARD, nValue);
}

// ---- Operations whose behaviour comes with the round, marks, effects and
// settings of the battle: small bodies until then. ----

void CBattle::Process() {
    // The early return leaves only the lambda, but it skips the rest of the step: when status
    // groups were played, the shake offset, fade and mouse fighter keep their previous values
    // until the next call.
    CRASH_GUARD("CBattle::Process", [this] {
        UpdateMotionClock();
        StepTorches();
        // The status groups of a step play before any action of that step.
        if (ProcessSkillStatusEfecet())
            return;
        StepActionQueue();
        m_listWorldEffect.Process();
        ProcessMagicEffects();
        const DWORD now = timeGetTime();
        StepShake(now);
        StepFocusDim(now);
        const CFighter* pMouse = PickMouseFighter(0);
        // Kept as an id, not a pointer, because the fighter may be deleted before
        // GetMouseFighterInfo is asked.
        m_idMouseFighter = pMouse ? pMouse->GetID() : 0;
        ProcessMovingEffects();
    });
}

namespace {

constexpr DWORD kShakeMs = 600;
constexpr DWORD kShakePeriodMs = 200;
constexpr DWORD kDimMs = 500;
// The resting value; it equals the 160 that Reset gives m_nFadeAlpha, so the two belong together.
constexpr DWORD kAlphaDim = 160;
constexpr DWORD kAlphaFull = 255;

} // namespace

void CBattle::StepShake(DWORD dwNow) {
    m_posShake = POINT{0, 0};
    // Unsigned subtraction keeps the elapsed time right when the tick count wraps.
    const DWORD dwPassed = dwNow - m_tShakeStart;
    // After 600 ms the offset simply stays zero; m_bShake is not cleared here, so IsShaking can
    // still be true.
    if (m_bShake && dwPassed < kShakeMs) {
        const DWORD dwPhase = dwPassed % kShakePeriodMs;
        const auto dwAmplitude =
            static_cast<DWORD>(m_nShakeAmplitude != 0 ? m_nShakeAmplitude : 10);
        // A triangle wave over each 200 ms. With amplitude 10, 50 ms gives 500 and y = -5, 100 ms
        // gives 1000 and y = -10, and 150 ms is back at -5.
        const DWORD dwOffset = dwPhase < kShakePeriodMs / 2
                                   ? dwPhase * dwAmplitude
                                   : (kShakePeriodMs - dwPhase) * dwAmplitude;
        m_posShake.y = -static_cast<int>(dwOffset / 100);
    }
    ApplyShake();
}

void CBattle::ApplyShake() {
    // The drawn view moves, not the window: the screen presents the frame
    // at the offset.
    if (m_posShake == m_posShakeShown)
        return;
    m_posShakeShown = m_posShake;
    plat::backend::Current().SetFrameOffset(m_posShake.x, m_posShake.y);
}

void CBattle::SetFocusDim(bool bOn) {
    // Repeating the current state must not restart the fade or lose the focused ids. A real change
    // does both, so ids are to be added after switching on.
    if (m_bFocusDim == bOn)
        return;
    m_bFocusDim = bOn;
    m_tFocusDim = timeGetTime();
    m_setFocusIds.clear();
}

void CBattle::StepFocusDim(DWORD dwNow) {
    // Compared as a signed distance so that a start just ahead of the clock
    // (or a wrap of the tick count) counts as "before".
    const auto nPassed = static_cast<std::int32_t>(dwNow - m_tFocusDim);
    // The span is 95. Switched on 250 ms ago gives 160 + 250 * 95 / 500 = 207; switched off 100 ms
    // ago gives 160 + 400 * 95 / 500 = 236.
    const DWORD dwSpan = kAlphaFull - kAlphaDim;
    DWORD dwAlpha = 0;
    if (nPassed < 0)
        dwAlpha = m_bFocusDim ? kAlphaDim : kAlphaFull;
    else if (nPassed >= static_cast<std::int32_t>(kDimMs))
        dwAlpha = m_bFocusDim ? kAlphaFull : kAlphaDim;
    else if (m_bFocusDim)
        dwAlpha = kAlphaDim + static_cast<DWORD>(nPassed) * dwSpan / kDimMs;
    else
        dwAlpha = kAlphaDim + (kDimMs - static_cast<DWORD>(nPassed)) * dwSpan / kDimMs;
    m_nFadeAlpha = static_cast<int>(dwAlpha);
}

void CBattle::Show() {
    CRASH_GUARD("CBattle::Show", [this] {
        // The field has drawn every body: no body covers a name.
        m_objStrings.Show();
        ShowMouseFighterInfo();
        RequestFocusDetail();
        // What follows draws over the fighters.
        CMyBitmap::ClearBuffer(1, 0, 0);
    });
}

void CBattle::NextRound() {
    m_nState = BATTLESTATE_NEXT_ROUND;
    // ROUND_MAX is INT_MAX, so this test keeps the increment from overflowing. The state changes
    // to the next round either way.
    if (m_nRound < ROUND_MAX)
        ++m_nRound;
    else
        LogMsg("CBattle::NextRound: the round stays at %d, the last the battle counts", m_nRound);
}

void CBattle::SetRound(int nRound) {
    m_nRound = nRound;
}

IFighterInfo* CBattle::GetMouseFighterInfo() {
    if (m_idMouseFighter == 0)
        return nullptr;
    CFighter* pFound = nullptr;
    // ForEachFighter cannot stop early, so the !pFound test keeps the first match; should two
    // fighters share an id, the one in the earlier list wins.
    ForEachFighter([&](CFighter* p) {
        if (!pFound && p->GetID() == m_idMouseFighter)
            pFound = p;
    });
    return pFound ? pFound->GetInfo() : nullptr;
}

// Only queues the group; Process plays it on a later step. A null, empty or too short group, or
// one arriving when the list is full, is dropped.
void CBattle::AddActionGroup(const void* pGroup, std::size_t nSize) {
    if (!pGroup || nSize == 0)
        return;
    if (!ListHasRoom(m_queStatusGroup.size(), "battle status groups"))
        return;
    auto pInfo = std::make_unique<SkillStatusEffectInfo>();
    if (!pInfo->Read(pGroup, nSize)) {
        LogMsg("battle: a status group of %zu bytes is shorter than its fixed part: dropped",
               nSize);
        return;
    }
    m_queStatusGroup.push_back(std::move(pInfo));
}

void CBattle::AddPendingValue(int a, int b, int c, int d) {
    m_quePendingValue.push_back(PendingValue{{a, b, c, d}});
}

void CBattle::LoadMap(int idMap) {
    // Set before the map test, so the battle opens for fighters even without a map object.
    m_bOpen = true;
    if (!m_pGamemap)
        return;
    // The torches are effects on the present map, so they go before it is replaced.
    ReleaseTorches();
    m_pGamemap->LoadMap(idMap);
    // The map's own records (area marks, hit flight, battle tips) are kept
    // under its document id; the map id stays for the places and torches.
    m_pGamemap->SetDocId(idMap);
    m_pGamemap->SetMapId(idMap);
    // The cell comes first, since the world position that GetNullPos and GetNullWorldPos use is
    // that of this cell.
    LoadCentreCell();
    UpdateCentreWorldPos();
}

void CBattle::SetSelectedFighter(IFighterInfo* pFighter) {
    m_pSelected = pFighter ? pFighter->GetFighter() : nullptr;
}

void CBattle::SetMousePos(int x, int y) {
    m_posMouse = POINT{x, y};
    // The anchor freezes once a fighter is selected. Mouse at (100, 100), then a selection, then a
    // move to (130, 90) leaves the anchor at (100, 100) and the mouse at (130, 90), the two ends
    // of the drag.
    if (!m_pSelected)
        m_posAnchor = m_posMouse;
}

const CBattleRole* CBattle::GetDraggedRole() const {
    return m_pSelected;
}

void CBattle::SetCommandedPhantling(OBJID id) {
    // The first id wins: after 5, a call with 9 changes nothing until Reset puts the field back to
    // 0.
    if (m_idCommandedPhantling == 0)
        m_idCommandedPhantling = id;
}

void CBattle::GetCommandFlags(std::uint8_t* pHeroReady, std::uint8_t* pPhantlingReady) {
    IFighterInfo* pHero = nullptr;
    IFighterInfo* pPhantling = nullptr;
    // Shares the full query so that both answers agree; the two fighter pointers are needed only
    // as outputs and are discarded.
    GetHeroCommandState(&pHero, &pPhantling, pHeroReady, pPhantlingReady);
}

// ---- The one object. ----

CBattle* QueryDefaultBattle() {
    if (g_pDefaultBattle)
        return g_pDefaultBattle;
    // The global is assigned only after the constructor returns, so code run by the constructor
    // must not call QueryDefaultBattle: it would start building another battle.
    g_pDefaultBattle = new (std::nothrow) CBattle;
    if (!g_pDefaultBattle) {
        LogMsg(BRISEL_LOG_STAR "ASSERT(g_pDefaultBattle) in %d line of %s" BRISEL_LOG_STAR, 81,
               "battle/Battle");
        return nullptr;
    }
    SetRoleBattleView(g_pDefaultBattle);
    return g_pDefaultBattle;
}

CBattle* PeekDefaultBattle() {
    return g_pDefaultBattle;
}
