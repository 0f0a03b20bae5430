/*
 * Carries one battle participant on top of CBattleRole: life, camp and place, statuses, hit
 * records and an optional clone. Methods fetch the battle when they need it and do less, or
 * nothing, without one. AddHitRecord queues events; UpdateStatus later takes those of kind 50 and
 * turns them into AddStatus or DelStatus, which change looks, effects and buff icons. Camp and
 * place index are bare numbers until UpdateHomePos turns them into a home and an enter point.
 * GetPlacePoint builds on the enter point, and the walk back after cold ends at the home point.
 */
#include "battle/Fighter.h"

#include "battle/Battle.h"
#include "foundation/BaseFunc.h"
#include "foundation/ListBound.h"
#include "foundation/uicmd/UiCommand.h"
#include "roledata/RoleData.h"
#include "roleview/IRoleView.h"
#include "tessary/ITessary.h"
#include "time/TimeSource.h"
#include "world/GameMain.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

MYHEAP_IMPLEMENTATION(CFighter)

namespace {

// A life value or change as an int whose negation is an int too.
int ClampChange(std::int64_t nValue) {
    // The range is the same on both sides of zero: -2147483648 becomes -2147483647, so the callers
    // can write -nDelta without overflow.
    constexpr std::int64_t kMax = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(nValue, -kMax, kMax));
}

// View properties of the petrified body.
constexpr int VIEW_MATERIAL = 38;
constexpr int VIEW_MATERIAL_MODE = 39;
constexpr int VIEW_MATERIAL_NAME = 40;
constexpr std::int64_t MATERIAL_STONE = 1000000002;

// Status keys (status id / 100).
constexpr std::uint32_t STATUS_573 = 300526;
constexpr std::uint32_t STATUS_TRANSLUCENT = 300540;
constexpr std::uint32_t STATUS_COLD = 501224;
constexpr std::uint32_t STATUS_ALT_FORM = 900012;
constexpr std::uint32_t STATUS_STAND_619 = 910019;
// The sizes a Phantling grows to and shrinks back to under its growth skill.
constexpr int kGrownPercent = 130;
constexpr int kNormalPercent = 100;

// The growth skill's look on its Phantling: the tint, and the size it scales
// to (the scale command takes its target size in percent, DoScaleTo).
void ShowGrowth(CFighter& fighter, DWORD dwTint, int nPercent) {
    fighter.SetTint(dwTint);
    SBattleCommand cmd;
    cmd.nType = BCMD_SCALE;
    cmd.nParam2 = nPercent;
    fighter.AddCommand(cmd);
}

const CRoleRecord* StatusRecord(std::uint32_t id) {
    return RoleDataQuery()->GetRecord(ROLETABLE_BATTLE_STATUS, id);
}

} // namespace

CFighter::CFighter(int nViewKind) : CBattleRole(nViewKind) {
    m_nObjType = OBJTYPE_FIGHTER;
}

CFighter::~CFighter() {
    // The map was given this object by Process, so it must let go of the pointer before the
    // fighter is gone.
    if (CBattle* pBattle = PeekDefaultBattle())
        if (ITessary* pMap = pBattle->GetBattleMap())
            pMap->DelMapObj(this);
    DeleteCloneRole();
    ClearStatuses();
    ClearHitRecords();
}

// ---- Per-step. ----

void CFighter::Show() {
    CBattle* pBattle = PeekDefaultBattle();
    if (!pBattle)
        return;
    // A monster is put back on its home cell on every pass, so a position set elsewhere does not
    // last.
    if (m_nFighterType == FIGHTER_MONSTER)
        UpdateHomePos(1);
    // Two seconds after the fade began the fighter is moved off the screen and switched off. The
    // unsigned difference also holds across the wrap of the tick counter. Clearing the mark makes
    // this happen once, and the activity check below then already skips the drawing.
    if (m_dwDeathFade != 0 && timeGetTime() - m_dwDeathFade >= 2000) {
        // Off the screen on the fighter's own side.
        if (ITessary* pMap = Map()) {
            const POINT scr =
                m_nCamp == 2 ? POINT{g_nScreenWidth + 50, g_nScreenHeight + 50} : POINT{-50, -50};
            BattlePoint pos;
            pMap->ScreenToWorld(scr.x, scr.y, &pos.x, &pos.y);
            SetPos(pos);
        }
        m_dwDeathFade = 0;
        SetActive(0);
    }
    if (!IsShown() || !IsActive())
        return;
    CBattleRole::Show();
    ShowOverlays(pBattle->GetViewOrigin());
    if (m_pClone) {
        // The clone blinks in periods of 200 ms and shows in the odd ones: 100 ms after the start
        // is period 0 and hidden, 300 ms is period 1 and shown.
        const DWORD nPeriod = (timeGetTime() - m_dwCloneStart) / 200;
        m_pClone->SetActive(nPeriod % 2 == 1 ? 1 : 0);
        m_pClone->Show();
    }
}

int CFighter::Process() {
    if (m_nFighterType == FIGHTER_PLAYER || m_nFighterType == FIGHTER_PHANTLING ||
        m_nFighterType == FIGHTER_WILD) {
        ITessary* pMap = Map();
        // Without a map the light counts as white, so the average is 255 and the ground light goes
        // off.
        const DWORD c = pMap ? pMap->GetColor() : 0xFFFFFFFFu;
        // The light the field is given is 0xAARRGGBB: red, green and blue
        // count, alpha does not.
        const int avg = static_cast<int>(((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF)) / 3;
        // A field colour of C8C8C8 averages 200 and brings the ground light on; one of D0D0D0
        // averages 208 and removes it.
        if (avg > 203) {
            m_bGroundLight = 0;
            DelEffect("ground_light");
        } else {
            m_bGroundLight = 1;
            // This runs on every step, so the test keeps the effect from being added again and
            // again.
            if (!TestEffect("ground_light"))
                AddEffect("ground_light", false, false);
        }
    }
    CBattleRole::Process();
    if (m_pClone)
        m_pClone->Process();
    if (IsActive())
        if (ITessary* pMap = Map())
            pMap->AddShowObj(this);
    return 1;
}

// ---- Life. ----

void CFighter::SetLife(int nLife) {
    nLife = std::min(nLife, GetMaxLife());
    CBattleRole::SetLife(nLife);
    CBattle* pBattle = PeekDefaultBattle();
    if (pBattle)
        pBattle->NotifyFighterValue(GetID(), m_nFighterType, 4, nLife);
    // When the hero's Phantling falls to 0 or below, the battle forgets its id. The test for a
    // nonzero id keeps a fighter without one from matching an unset Phantling.
    if (pBattle && m_nFighterType == FIGHTER_PHANTLING &&
        pBattle->GetHeroPhantlingId() == GetID() && GetID() != 0 && GetLife() <= 0)
        pBattle->SetHeroPhantlingId(0);
    if (IsNormalMonster()) {
        // k becomes the last digit of a normal monster's look: 2 while busy, 1 below half life,
        // else 0. With a maximum of 100, a life of 49 gives 1 and 50 gives 0. The doubling is done
        // in 64 bits so that large values cannot overflow.
        int k = 0;
        if (IsBusy())
            k = 2;
        else if (2 * std::int64_t{GetLife()} < GetMaxLife())
            k = 1;
        SetLook((GetLook() % 1000) * 10 + k);
    }
}

// nDelta goes in as the wanted change and comes back as the one made: at 90 of 100 life, +30
// returns as +10, and 10 is the number shown. Only the upper end is capped here.
void CFighter::AddLife(int& nDelta, bool bShow, int nStyle) {
    // The change comes from the server: summed wide, so no value wraps.
    const std::int64_t nLife = GetLife();
    const std::int64_t nNew = std::min<std::int64_t>(nLife + nDelta, GetMaxLife());
    nDelta = ClampChange(nNew - nLife);
    SetLife(ClampChange(nLife + nDelta));
    if (!bShow)
        return;
    if (nDelta > 0)
        ShowNumber(nDelta, 1, 0x0000FF00u, 300, 30, nStyle);
    else if (nDelta < 0)
        ShowNumber(-nDelta, 1, 0x00FF0000u, 300, 30, nStyle);
}

// Reports and shows a change with code 2 but leaves the life itself alone; AddLife is the one that
// changes it.
void CFighter::ShowLifeChange(int& nDelta, bool bShow) {
    // The server's change: kept within the range whose negation is shown.
    nDelta = ClampChange(nDelta);
    if (CBattle* pBattle = PeekDefaultBattle())
        pBattle->NotifyFighterValue(GetID(), m_nFighterType, 2, nDelta);
    if (!bShow)
        return;
    if (nDelta > 0)
        ShowNumber(nDelta, 1, 0xFF8000FFu, 300, 30, 1);
    else if (nDelta < 0)
        ShowNumber(-nDelta, 1, 0x000000FFu, 300, 30, 1);
}

void CFighter::ShowManaChange(int& nDelta) {
    if (CBattle* pBattle = PeekDefaultBattle())
        pBattle->NotifyFighterValue(GetID(), m_nFighterType, 3, nDelta);
}

void CFighter::NotifyValue6(int nValue) {
    if (CBattle* pBattle = PeekDefaultBattle())
        pBattle->NotifyFighterValue(GetID(), m_nFighterType, 6, nValue);
}

void CFighter::SetMaxLife(int nMaxLife) {
    m_nMaxLife = nMaxLife;
    CBattleRole::SetMaxLife(nMaxLife);
    // Both copies of the maximum are set by now, so SetLife caps against the new value. It also
    // sends its own notice, ahead of the one for the maximum.
    if (GetLife() > nMaxLife)
        SetLife(nMaxLife);
    if (CBattle* pBattle = PeekDefaultBattle())
        pBattle->NotifyFighterValue(GetID(), m_nFighterType, 5, nMaxLife);
}

// nDelta comes back as the change really made, like in AddLife.
void CFighter::AddMaxLife(int& nDelta) {
    // A loss greater than the whole maximum is cancelled and not cut down: with a maximum of 100,
    // -150 changes nothing while -100 leaves 0.
    if (static_cast<std::int64_t>(m_nMaxLife) + nDelta < 0)
        nDelta = 0;
    nDelta = ClampChange(ClampChange(static_cast<std::int64_t>(m_nMaxLife) + nDelta) -
                         static_cast<std::int64_t>(m_nMaxLife));
    m_nMaxLife += nDelta;
    if (CBattle* pBattle = PeekDefaultBattle())
        pBattle->NotifyFighterValue(GetID(), m_nFighterType, 1, nDelta);
}

bool CFighter::IsNormalMonster() const {
    return m_nFighterType == FIGHTER_MONSTER && !IsSpecialMonster();
}

// ---- Side, camp and commanding. ----

int CFighter::GetSide() const {
    CBattle* pBattle = PeekDefaultBattle();
    const int h = pBattle ? pBattle->GetHeroCamp() : 0;
    if (h == 2 || h == 0)
        return m_nCamp == 2 ? 2 : 1;
    return m_nCamp == 2 ? 1 : 2;
}

BOOL CFighter::CInfo::IsOwnCommandable() {
    CBattle* pBattle = PeekDefaultBattle();
    return pBattle && m_p->m_nCamp == pBattle->GetEffectiveHeroCamp() && m_p->m_ucStateByte == 0 &&
           m_p->m_nFighterType != FIGHTER_MONSTER;
}

// Setting 0 just clears the flag and leaves the cues and the stand as they are. A nonzero value
// marks the command as given, after which InfoCanCommand refuses another until the flag is 0
// again.
void CFighter::SetCommandReady(int n) {
    m_bCommandReady = n;
    if (n == 0)
        return;
    // A fighter with a nonzero state byte loses its cues and goes back to the ordinary stand,
    // without a handle cue.
    if (m_ucStateByte) {
        DelEffect2("wait_cue");
        DelEffect("cue_finger");
        SetAltStand(0);
        return;
    }
    // The handle cue replaces a waiting cue; a fighter that was not waiting gets none.
    if (TestEffect2("wait_cue")) {
        DelEffect2("wait_cue");
        AddEffect2("handle_cue", false);
    }
    DelEffect("cue_finger");
    SetAltStand(1);
}

bool CFighter::InfoCanCommand() const {
    return !IsBusy() && m_bCommandReady == 0 && IsActive();
}

// Line-up places are 1 to 5 and 101 to 105; the shifted and watching indexes lie outside both.
bool CFighter::IsInLineUp() const {
    return (m_nPosIndex >= 1 && m_nPosIndex <= 5) || (m_nPosIndex >= 101 && m_nPosIndex <= 105);
}

bool CFighter::CanTakePart() const {
    return !IsSpecialMonster() && m_ucStateByte == 0 && IsInLineUp();
}

void CFighter::SetSubName(const char* pszName) {
    if (pszName)
        m_strSubName = pszName;
}

// ---- Dragging. ----

void CFighter::ClampDrag(int* pDx, int* pDy) const {
    CBattle* pBattle = PeekDefaultBattle();
    if (!pDx || !pDy || !pBattle || pBattle->GetDraggedRole() != this)
        return;
    bool bClear = false;
    if (m_nFighterType == FIGHTER_PLAYER)
        bClear = GetID() != pBattle->GetHeroId();
    else if (m_nFighterType == FIGHTER_PHANTLING)
        bClear = GetID() != pBattle->GetHeroPhantlingId();
    const int p = GetCampOfPlace();
    // Place camp 1 may be dragged only to the left and place camp 0 only to the right. A movement
    // without any horizontal part is dropped too, so a wrong direction stops both axes.
    if (bClear || *pDx == 0 || (p == 1 && *pDx > 0) || (p == 0 && *pDx < 0))
        *pDx = *pDy = 0;
}

// ---- Placement. ----

void CFighter::SetPosIndex(int nIndex, int bPlace) {
    m_nPosIndex = nIndex;
    UpdateHomePos(bPlace);
}

// The unit depends on the type: a map cell for a monster, a world point for the others.
// UpdateHomePos works out a monster's world point from the cell, and for the others it replaces
// this point when it finds a place.
void CFighter::SetHomePos(const POINT& pos) {
    if (m_nFighterType == FIGHTER_MONSTER)
        m_cellHome = pos;
    else
        m_posHome = pos;
}

// Stores the numbers alone. The home and enter points keep their old values until UpdateHomePos
// runs.
void CFighter::SetCampAndPlace(int nCamp, int nIndex) {
    m_nCamp = nCamp;
    m_nPosIndex = nIndex;
}

bool CFighter::IsSpecialPosIndex() const {
    return IsShiftedPosIndex() || IsViewPosIndex() || IsNoPosIndex();
}

// UpdateHomePos sets no start direction for monsters, so they use the caller's default.
int CFighter::GetStartDir(int nDefault) const {
    return m_nFighterType == FIGHTER_MONSTER ? nDefault : m_nStartDir;
}

// Finds where another fighter should stand next to this one, starting from the enter point.
// Monsters use the neighbouring cell in direction nDir + 1. The others turn the offset recorded
// under nKey; without a record the enter point itself is returned.
BattlePoint CFighter::GetPlacePoint(int nKey, int nDir, bool bForce) const {
    static const int kStep[8][2] = {{0, 1},  {-1, 1}, {-1, 0}, {-1, -1},
                                    {0, -1}, {1, -1}, {1, 0},  {1, 1}};
    BattlePoint pt;
    pt.x = m_posEnter.x;
    pt.y = m_posEnter.y;
    ITessary* pMap = Map();
    auto stepOnce = [pMap](BattlePoint& p, int nTowards) {
        if (!pMap)
            return;
        int cx = 0, cy = 0;
        pMap->WorldToCell(p.x, p.y, &cx, &cy);
        // The mask wraps the direction into 0 to 7, so nDir 7 plus 1 becomes step 0. Without a map
        // the point stays where it is.
        const int k = nTowards & 7;
        pMap->CellToWorld(cx + kStep[k][0], cy + kStep[k][1], &p.x, &p.y);
    };
    if (m_nFighterType == FIGHTER_MONSTER) {
        stepOnce(pt, nDir + 1);
        return pt;
    }
    const CRoleRecord* pOffset =
        RoleDataQuery()->GetRecord(ROLETABLE_PLACE_OFFSET, static_cast<std::uint32_t>(nKey));
    if (!pOffset)
        return pt;
    const double x = pOffset->I32(BattleMotionLayout::OFFSET_X);
    const double y = pOffset->I32(BattleMotionLayout::OFFSET_Y);
    // Directions are eighths of a turn. With nDir 0 the angle is 45 degrees, so an offset of (100,
    // 0) from an enter point of (500, 300) gives x 570 and, after the 2/3 flattening of the
    // vertical axis, y 347.
    const double a = (nDir + 1) * 0.7853982;
    pt.x = static_cast<int>(std::cos(a) * x - std::sin(a) * y + m_posEnter.x);
    pt.y = static_cast<int>((x * std::sin(a) + y * std::cos(a)) * 2.0 / 3.0 + m_posEnter.y);
    // A mounted player as the target, or a caller that asks for it, needs one more cell of room.
    // The step starts from the offset point, so it has to come last.
    if ((m_nFighterType == FIGHTER_PLAYER && GetMount() != 0) || bForce)
        stepOnce(pt, nDir + 2);
    return pt;
}

// Returns the direction from the fighter's place record. Monsters, and fighters without a battle
// or a record, get nValue back.
int CFighter::GetFollowId(int nValue) const {
    if (m_nFighterType == FIGHTER_MONSTER)
        return nValue;
    CBattle* pBattle = PeekDefaultBattle();
    if (pBattle == nullptr)
        return nValue;
    const PlaceRecord* pRec =
        pBattle->GetPlaceRecord(m_nCamp, m_nPosIndex, pBattle->GetCampFormation(m_nCamp));
    return pRec != nullptr ? pRec->nDir : nValue;
}

// Works out the home cell, home point, enter point and directions from camp, place index and
// formation, then moves the fighter if asked. It does nothing without a battle. With no map the
// world points become (0, 0).
void CFighter::UpdateHomePos(int bPlace) {
    CBattle* pBattle = PeekDefaultBattle();
    if (!pBattle)
        return;
    ITessary* pMap = pBattle->GetBattleMap();
    auto toWorld = [pMap](const POINT& cell) {
        POINT w{0, 0};
        if (pMap)
            pMap->CellToWorld(cell.x, cell.y, &w.x, &w.y);
        return w;
    };
    auto moveTo = [this](const POINT& w) {
        BattlePoint p;
        p.x = w.x;
        p.y = w.y;
        SetPos(p);
    };
    // Monsters have no place record: their own cell is the source, and home and enter point are
    // the same.
    if (m_nFighterType == FIGHTER_MONSTER) {
        m_posHome = toWorld(m_cellHome);
        if (bPlace)
            moveTo(m_posHome);
        m_posEnter = m_posHome;
        return;
    }
    if (IsShiftedPosIndex() || HasStatus(STATUS_COLD)) {
        // An index above 999 loses 1000, so 1003 becomes place 3. Clearing bPlace stops the move
        // at the end, but not the one made while the battle is in its fighters complete state.
        if (m_nPosIndex > 999)
            m_nPosIndex -= 1000;
        bPlace = 0;
    }
    const PlaceRecord* pRec =
        IsSpecialPosIndex()
            ? pBattle->GetPlaceRecord(m_nCamp, m_nPosIndex, pBattle->GetCampFormation(m_nCamp))
            : pBattle->GetPlaceRecord(m_nCamp, m_nPosIndex, pBattle->GetCampFormation(m_nCamp),
                                      "fighter home");
    if (pRec) {
        m_cellHome = pRec->cell;
        m_nHomeDir = pRec->nDir;
        m_posHome = toWorld(pRec->cell);
        // The enter point comes from the record's second cell and may differ from home.
        // GetPlacePoint measures from it.
        m_posEnter = toWorld(pRec->cell2);
        m_nStartDir = pRec->nDir2;
    } else if (!IsSpecialPosIndex()) {
        LogMsg(BRISEL_LOG_STAR "ASSERT(%s) in %d line of %s" BRISEL_LOG_STAR, "false", 480,
               "battle/Fighter");
        LogMsg("FighterPos Error! mapid=%u,id=%u,uCamp=%d,m_uCamp=%d,index=%d",
               static_cast<unsigned>(pBattle->GetMapId()), static_cast<unsigned>(GetID()), m_nCamp,
               m_nCamp, m_nPosIndex);
        return;
    } else {
        // Watching fighters have indexes from 10000 up, so 10002 asks for watch place 2. A failed
        // look-up leaves all the old points in place.
        WatchPlaceRecord watch;
        if (!pBattle->GetWatchPlaceRecord(this, m_nCamp, m_nPosIndex - 10000, &watch))
            return;
        m_cellHome = watch.cell;
        m_posHome = toWorld(watch.cell);
        m_posEnter = m_posHome;
        m_nHomeDir = 0;
        m_nStartDir = 0;
    }
    // In this state the fighter goes to its start place whatever bPlace says. The home values are
    // already set above, so a later call can bring it home. A special index without a start place
    // goes straight home.
    if (pBattle->GetState() == BATTLESTATE_FIGHTERS_COMPLETE) {
        const StartPlaceRecord* pStart =
            pBattle->GetStartPlaceRecord(pBattle->GetMapId(), m_nCamp, m_nPosIndex);
        if (pStart) {
            moveTo(toWorld(pStart->cell));
            return;
        }
        if (!IsSpecialPosIndex()) {
            LogMsg(BRISEL_LOG_STAR "ASSERT(%s) in %d line of %s" BRISEL_LOG_STAR, "false", 525,
                   "battle/Fighter");
            LogMsg("FighterStartPos Error! mapid=%u,id=%u,uCamp=%d,m_uCamp=%d,index=%d",
                   static_cast<unsigned>(pBattle->GetMapId()), static_cast<unsigned>(GetID()),
                   m_nCamp, m_nCamp, m_nPosIndex);
            return;
        }
        moveTo(m_posHome);
        SetDir(m_nHomeDir);
        return;
    }
    // Without a place record the home direction is just 0, so a watcher is turned by its side: 0
    // for side 2 and 4 for side 1.
    if (bPlace) {
        moveTo(m_posHome);
        if (pRec)
            SetDir(m_nHomeDir);
        else
            SetDir(GetSide() == 2 ? 0 : 4);
    }
}

void CFighter::RefreshPlacement() {
    UpdateHomePos(1);
    SetEscapeEffect();
}

namespace {
const char* LookSizeSuffix(int nLook) {
    // The last digit of the look decides the size: 1002 and 1004 give S, 1005 gives L, the rest M.
    switch (nLook % 10) {
    case 2:
    case 4:
        return "S";
    case 5:
        return "L";
    default:
        return "M";
    }
}
} // namespace

// Builds the name from the side and the size. A player of the hero's camp with look 1002 gets
// EscapeRightS. Other types get M here, while SetEscapeEffect sizes Phantlings and wild fighters
// by their look and leaves monsters alone.
void CFighter::PrepareEscapeEffect() {
    CBattle* pBattle = PeekDefaultBattle();
    const bool bHeroSide = pBattle && m_nCamp == pBattle->GetEffectiveHeroCamp();
    m_strEscapeEffect = bHeroSide ? "EscapeRight" : "EscapeLeft";
    m_strEscapeEffect += m_nFighterType == FIGHTER_PLAYER ? LookSizeSuffix(GetLook()) : "M";
}

void CFighter::SetEscapeEffect() {
    if (m_nFighterType == FIGHTER_MONSTER)
        return;
    CBattle* pBattle = PeekDefaultBattle();
    const bool bHeroSide = pBattle && m_nCamp == pBattle->GetEffectiveHeroCamp();
    m_strEscapeEffect = bHeroSide ? "EscapeRight" : "EscapeLeft";
    m_strEscapeEffect += LookSizeSuffix(GetLook());
}

// Adds up the offsets that apply, so a mounted fighter gets the body's and the mount's together.
// Missing records add nothing.
void CFighter::GetBodyOffset(POINT* pOut) const {
    if (!pOut)
        return;
    *pOut = POINT{0, 0};
    auto add = [pOut](int idTable, std::uint64_t key) {
        const CRoleRecord* pRec = RoleDataExQuery()->GetRecord(idTable, key);
        if (pRec) {
            pOut->x += pRec->I32(BattleMotionLayout::OFFSET_X);
            pOut->y += pRec->I32(BattleMotionLayout::OFFSET_Y);
        }
        return pRec != nullptr;
    };
    const std::uint32_t nLook = static_cast<std::uint32_t>(GetLook());
    // Keyed by the look and the alternate form (1) or not (0), so a look
    // has a line for each; side 1's further offsets take form 0.
    add(ROLETABLE_BODY_OFFSET, RoleKey(nLook, IsPlayerAltForm() ? 1 : 0));
    if (GetMount() != 0)
        add(ROLETABLE_MOUNT_BODY_OFFSET, static_cast<std::uint32_t>(GetMount()));
    using BattleMotionLayout::SIDE1_KEY;
    // add reports whether a record was found, not whether it moved anything. On side 1 the look's
    // own line is tried first, and the general side 1 line is used only when the look has none.
    if (GetSide() == 1 && !add(ROLETABLE_BODY_OFFSET, RoleKey(nLook + SIDE1_KEY, 0)))
        add(ROLETABLE_BODY_OFFSET, RoleKey(SIDE1_KEY, 0));
}

// ---- Statuses. ----

bool CFighter::HasStatus(std::uint32_t id) const {
    // Full ids carry two more digits than the key, and these do not count here. With 50122403 on
    // the fighter, both 501224 and 50122401 are found.
    const std::uint32_t key = id > 10000000u ? id / 100 : id;
    return std::any_of(m_setStatus.begin(), m_setStatus.end(),
                       [key](const FighterStatus& s) { return s.id / 100 == key; });
}

// Applies the look of a status, plays its effect, stores it and queues its icon. A status with the
// same key blocks the new one even if the last two digits differ, so a change of those needs a
// DelStatus first.
void CFighter::AddStatus(std::uint32_t id, int nRounds, int nThird) {
    (void)nThird;
    if (HasStatus(id) || !ListHasRoom(m_setStatus.size(), "fighter statuses"))
        return;
    switch (id / 100) {
    case STATUS_PETRIFIED:
        SetPetrified(1);
        if (m_pView) {
            m_pView->SetVariable(VIEW_MATERIAL, MATERIAL_STONE);
            m_pView->SetVariable(VIEW_MATERIAL_MODE, 15);
            m_pView->SetVariableText(VIEW_MATERIAL_NAME, "Stone");
        }
        break;
    case STATUS_573:
        SetFlag573(1);
        break;
    case STATUS_TRANSLUCENT:
        SetTranslucent(1);
        break;
    case STATUS_COLD:
        SetTransform(885);
        // A busy fighter is taken off the field at once with the bursting effect; otherwise the
        // cold effect stays on it until DelStatus.
        if (IsBusy()) {
            AddEffect("buff_424_erupt", false, false);
            SetActive(0);
        } else {
            AddEffect("buff_424_cold", false, false);
        }
        break;
    case 611010:
    case 621010: {
        AddActionCmd(901, -1, 0, m_posWorld.x, m_posWorld.y);
        AddEffect(id / 100 == 621010 ? "Phl_Skill_62101001_Start" : "Phl_Skill_61101001_Start",
                  false, false);
        // OnStatusEnd undoes the tint and the size when this status ends, so both places must
        // cover the same keys.
        ShowGrowth(*this, 0xFFFF0000u, kGrownPercent);
        break;
    }
    case 611018:
    case 621018:
        SetAltForm(1);
        SetAltMotions();
        break;
    case STATUS_ALT_FORM:
        SetAltForm(1);
        break;
    default:
        break;
    }
    const CRoleRecord* pRec =
        RoleDataQuery()->NeedRecord(ROLETABLE_BATTLE_STATUS, id, "status", "CFighter::AddStatus");
    std::string strEffect;
    if (pRec) {
        strEffect = pRec->Text(BattleRoleLayout::STATUS_EFFECT, BattleRoleLayout::EFFECT_NAME_SIZE);
        AddEffect(strEffect.c_str(), false, false);
    }
    CBattle* pBattle = PeekDefaultBattle();
    FighterStatus status;
    // The effect's name is kept with the status so that DelStatus and ClearStatuses can remove
    // exactly that effect without reading the table again.
    status.strName = strEffect.c_str();
    status.id = id;
    // 255 stands for now: the current round is stored in its place. UpdateStatus passes it for
    // each status it adds.
    status.nRounds = nRounds == 255 && pBattle ? pBattle->GetRound() : nRounds;
    m_setStatus.push_back(status);
    const int nKind = pRec ? pRec->I32(BattleRoleLayout::STATUS_KIND) : 0;
    // Kind 2 statuses show no icon. A waiting icon for the end of the same status is dropped
    // first, so its start and its end do not show together.
    if (!HasBuffIcon(id, 1) && nKind != 2) {
        DelBuffIcon(id, 0);
        m_setBuffIcon.push_back(BuffIcon{id, timeGetTime(), 1, 0});
    }
}

// Needs the exact id, unlike AddStatus and HasStatus, which compare keys: removing 50122401 does
// nothing while 50122403 is set.
void CFighter::DelStatus(std::uint32_t id, int bQuiet) {
    auto it = std::find_if(m_setStatus.begin(), m_setStatus.end(),
                           [id](const FighterStatus& s) { return s.id == id; });
    if (it == m_setStatus.end())
        return;
    switch (id / 100) {
    case STATUS_PETRIFIED:
        SetPetrified(0);
        if (m_pView) {
            m_pView->SetVariable(VIEW_MATERIAL, 0);
            m_pView->SetVariable(VIEW_MATERIAL_MODE, 4);
            m_pView->SetVariableText(VIEW_MATERIAL_NAME, nullptr);
        }
        break;
    case STATUS_573:
        SetFlag573(0);
        break;
    case STATUS_TRANSLUCENT:
        SetTranslucent(0);
        break;
    case STATUS_COLD:
        // The burst is put on the map at the fighter's position and not on the fighter, so it
        // plays on there when the fighter walks off.
        if (ITessary* pMap = Map()) {
            POINT pos{m_posWorld.x, m_posWorld.y};
            pMap->AddEffect(&pos, "buff_424_erupt", 1, -1);
        }
        SetTransform(0);
        DelEffect("buff_424_cold");
        // UpdateHomePos does not place a cold fighter, so it has to walk home once the cold ends.
        // Busy or dead fighters stay, and bQuiet also leaves the walk out.
        if (!IsBusy() && !IsDead() && !bQuiet) {
            SBattleCommand cmd;
            cmd.nType = BCMD_WALK;
            cmd.posTarget.x = m_posHome.x;
            cmd.posTarget.y = m_posHome.y;
            cmd.nDir = m_nHomeDir;
            cmd.nParam2 = 128;
            AddCommand(cmd);
        }
        break;
    case STATUS_ALT_FORM:
        SetAltForm(0);
        break;
    default:
        break;
    }
    OnStatusEnd(id / 100);
    // The name is read through the iterator, so this has to come before the erase.
    DelEffect(it->strName);
    m_setStatus.erase(it);
    const CRoleRecord* pRec = StatusRecord(id);
    const int nKind = pRec ? pRec->I32(BattleRoleLayout::STATUS_KIND) : 0;
    if (!HasBuffIcon(id, 0) && nKind != 2)
        m_setBuffIcon.push_back(BuffIcon{id, timeGetTime(), 0, 0});
}

// Removes the effects and runs the Phantling endings, but does not undo the looks that DelStatus
// resets. ResetFighter puts the stone look back itself for that reason. Waiting buff icons are
// dropped as well.
void CFighter::ClearStatuses() {
    for (FighterStatus& s : m_setStatus) {
        DelEffect(s.strName);
        OnStatusEnd(s.id / 100);
    }
    m_setStatus.clear();
    m_setBuffIcon.clear();
}

std::uint32_t CFighter::GetStatusId(int nIndex) const {
    // A negative index turns into a huge unsigned one and gives 0 like one past the end.
    if (m_setStatus.empty() || static_cast<unsigned>(nIndex) >= m_setStatus.size())
        return 0;
    auto it = m_setStatus.begin();
    std::advance(it, nIndex);
    return it->id;
}

// Empties the queue of kind 50 records, oldest first. The to value is the status id; a nonzero
// from adds it and 0 removes it. An add followed by a removal of the same id therefore ends
// without the status.
void CFighter::UpdateStatus() {
    HitRecord rec;
    while (TakeHitRecord(50, &rec)) {
        if (rec.from != 0)
            AddStatus(static_cast<std::uint32_t>(rec.to), 255, 0);
        else
            DelStatus(static_cast<std::uint32_t>(rec.to), 0);
    }
}

// Matches the full id and returns the stored rounds, which is the round of adding when 255 was
// passed. -1 means the status is not there.
int CFighter::FindStatus(std::uint32_t id) const {
    for (const FighterStatus& s : m_setStatus)
        if (s.id == id)
            return s.nRounds;
    return -1;
}

void CFighter::GetStatusLists(std::vector<std::uint32_t>* pA,
                              std::vector<std::uint32_t>* pB) const {
    if (pA)
        pA->clear();
    if (pB)
        pB->clear();
    for (const FighterStatus& s : m_setStatus) {
        const CRoleRecord* pRec = StatusRecord(s.id);
        // A status without a record counts as kind 0 and goes to the second list. Kinds other than
        // 0 and 1, such as the iconless 2, go to neither.
        const int nKind = pRec ? pRec->I32(BattleRoleLayout::STATUS_KIND) : 0;
        if (nKind == 1 && pA)
            pA->push_back(s.id);
        else if (nKind == 0 && pB)
            pB->push_back(s.id);
    }
}

int CFighter::CheckStatusData() const {
    for (const FighterStatus& s : m_setStatus) {
        // The narrower key is tried first: 30054001 looks up 300540 and then 3005. The first value
        // other than 0 wins, in the order the statuses were added.
        for (std::uint32_t key : {s.id / 100, s.id / 10000}) {
            const CRoleRecord* pRec = RoleDataExQuery()->GetRecord(ROLETABLE_STATUS_DATA, key);
            const int nValue = pRec ? pRec->I32(BattleMotionLayout::STATUS_DATA_VALUE) : 0;
            if (nValue != 0)
                return nValue;
        }
    }
    return 0;
}

// Undoes what a Phantling's skill left on it and tells the windows with codes 9 and 11. It returns
// 0 for other types, and 1 for a Phantling even if the key is not listed.
int CFighter::OnStatusEnd(std::uint32_t nKey) {
    if (m_nFighterType != FIGHTER_PHANTLING)
        return 0;
    // Accepts a full id as well as a key: 61101001 is cut to 611010.
    if (nKey > 999999)
        nKey /= 100;
    CBattle* pBattle = PeekDefaultBattle();
    switch (nKey) {
    case 611000:
    case 621000:
        if (pBattle)
            pBattle->NotifyFighterValue(GetID(), m_nFighterType, 9, 0);
        break;
    case 611002:
    case 621002:
        if (pBattle)
            pBattle->NotifyFighterValue(GetID(), m_nFighterType, 11, 0);
        break;
    case 611010:
    case 621010: {
        DelEffect("Phl_Skill_61101001_Start");
        DelEffect("Phl_Skill_62101001_Start");
        ShowGrowth(*this, 0xFFFFFFFFu, kNormalPercent);
        break;
    }
    case 611019:
    case 621019:
        for (const char* name : {"Phl_Skill_61101901_persist_1", "Phl_Skill_61101901_persist_2",
                                 "Phl_Skill_61101901_persist_3", "Phl_Skill_62101901_persist_1",
                                 "Phl_Skill_62101901_persist_2", "Phl_Skill_62101901_persist_3"})
            DelEffect(name);
        break;
    default:
        break;
    }
    return 1;
}

// bAppear tells the two icons of a status apart: 1 for its start and 0 for its end.
bool CFighter::HasBuffIcon(std::uint32_t id, int bAppear) const {
    return std::any_of(m_setBuffIcon.begin(), m_setBuffIcon.end(), [&](const BuffIcon& b) {
        return b.id == id && b.bAppear == static_cast<std::uint8_t>(bAppear);
    });
}

void CFighter::DelBuffIcon(std::uint32_t id, int bAppear) {
    m_setBuffIcon.erase(std::remove_if(m_setBuffIcon.begin(), m_setBuffIcon.end(),
                                       [&](const BuffIcon& b) {
                                           return b.id == id &&
                                                  b.bAppear == static_cast<std::uint8_t>(bAppear);
                                       }),
                        m_setBuffIcon.end());
}

void CFighter::SetDetailValue(int nIndex, int nValue) {
    // The array has eight places, 0 to 7; other indexes are ignored here and read as 0 by
    // GetDetailValue.
    if (nIndex < 0 || nIndex > 7)
        return;
    m_anDetail[nIndex] = nValue;
    const CRoleRecord* pRec =
        RoleDataQuery()->GetRecord(ROLETABLE_DETAIL_EFFECT, static_cast<std::uint32_t>(nValue));
    if (pRec) {
        const std::string name =
            pRec->Text(BattleMotionLayout::DETAIL_EFFECT, BattleRoleLayout::EFFECT_NAME_SIZE);
        AddEffect(name.c_str(), false, false);
    }
}

int CFighter::GetDetailValue(int nIndex) const {
    return nIndex >= 0 && nIndex <= 7 ? m_anDetail[nIndex] : 0;
}

// The order is the priority: the two statuses come first, then an armed player in alternate form,
// then low life, and CBattleRole decides the rest.
void CFighter::ChooseStandMotion() {
    if (HasStatus(STATUS_STAND_619)) {
        m_nMotion = 619;
        return;
    }
    if (HasStatus(STATUS_573)) {
        m_nMotion = 272;
        return;
    }
    if (IsPlayerAltForm() && GetRWeapon() != 0) {
        m_nMotion = 760;
        return;
    }
    if (!(m_bAltForm && HasAltMotions())) {
        // Below a fifth of the maximum the weak stand is used: 19 of 100 gives it, 20 of 100 does
        // not. The floor of 1 keeps a maximum of 0 from dividing by zero. An alternate form with
        // motions of its own skips this test.
        const double r = static_cast<double>(GetLife()) / std::max(GetMaxLife(), 1);
        if (r < 0.2) {
            m_nMotion = m_bAltStand ? 305 : 105;
            return;
        }
    }
    CBattleRole::ChooseStandMotion();
}

// ---- Hit records. ----

void CFighter::AddHitRecord(int nKind, std::intptr_t from, std::intptr_t to) {
    m_queHitRecord.push_back(HitRecord{nKind, from, to});
    CBattle* pBattle = PeekDefaultBattle();
    // For the hero and the hero's Phantling, a nonzero from also makes the battle note the report
    // number of the status named by to. This happens when the record is queued, before
    // UpdateStatus applies it.
    if (from == 0 || !pBattle || !pBattle->IsHeroOrOwnPhantling(this))
        return;
    if (const CRoleRecord* pRec = StatusRecord(static_cast<std::uint32_t>(to)))
        if (const int n = pRec->I32(BattleRoleLayout::STATUS_REPORT))
            pBattle->AddReportedValue(n);
}

// Takes the oldest record of the kind and leaves the other kinds in their order. pOut may be null
// to discard the record; it is untouched when none is found. PeekHitRecord does the same without
// removing.
bool CFighter::TakeHitRecord(int nKind, HitRecord* pOut) {
    for (auto it = m_queHitRecord.begin(); it != m_queHitRecord.end(); ++it) {
        if (it->nKind != nKind)
            continue;
        if (pOut)
            *pOut = *it;
        // The erase makes the iterator invalid, so the loop has to end here.
        m_queHitRecord.erase(it);
        return true;
    }
    return false;
}

bool CFighter::PeekHitRecord(int nKind, HitRecord* pOut) const {
    for (const HitRecord& r : m_queHitRecord) {
        if (r.nKind != nKind)
            continue;
        if (pOut)
            *pOut = r;
        return true;
    }
    return false;
}

// ---- Clone. ----

void CFighter::CreateCloneRole(const BattlePoint& pos, int nDir) {
    DeleteCloneRole();
    m_pClone = new CBattleRole(1);
    m_pClone->SetLook(GetLook());
    m_pClone->SetArmor(GetArmor());
    m_pClone->SetHair(GetHair());
    m_pClone->SetArmet(GetArmet());
    m_pClone->SetRWeapon(GetRWeapon());
    // The clone is a plain CBattleRole, so setting its life sends no notice to the windows.
    m_pClone->CBattleRole::SetLife(GetLife());
    m_pClone->SetName(GetName());
    m_pClone->SetDress(GetDress());
    if (m_nTransformLook)
        m_pClone->SetTransform(m_nTransformLook);
    m_pClone->SetPos(pos);
    m_pClone->SetDir(nDir);
    SBattleCommand cmd;
    cmd.nType = BCMD_STAND;
    m_pClone->AddCommand(cmd);
}

void CFighter::DeleteCloneRole() {
    if (!m_pClone)
        return;
    try {
        m_pClone->Release();
    } catch (...) {
    }
    // The cleared pointer makes a second call do nothing and stops Show and Process from using the
    // clone.
    m_pClone = nullptr;
    m_dwCloneStart = 0;
}

void CFighter::StartCloneBlink() {
    // Blinking is timed from here, so the clone starts with 200 ms hidden.
    m_dwCloneStart = timeGetTime();
}

void CFighter::ResetFighter() {
    DeleteCloneRole();
    // Dropped so that a waiting kind 50 record cannot bring a status back at the next
    // UpdateStatus.
    ClearHitRecords();
    m_effect1.DelAll();
    if (m_pView) {
        // The same values DelStatus sets when the petrification ends, needed here because
        // ClearStatuses leaves the view alone.
        m_pView->SetVariable(VIEW_MATERIAL, 0);
        m_pView->SetVariable(VIEW_MATERIAL_MODE, 4);
        m_pView->SetVariableText(VIEW_MATERIAL_NAME, nullptr);
    }
    m_bPetrified = 0;
    m_bFlagD = 0;
    ClearStatuses();
}

void CFighter::Talk(const char* pszText) {
    ShowTalk(pszText);
}

// ---- The interface's look-ups. ----

int CFighter::CInfo::GetMonsterLook() {
    const CRoleRecord* pRec =
        RoleDataExQuery()->GetRecord(ROLETABLE_PHANTLING_TYPE, m_p->m_idMonster);
    return pRec ? pRec->I32(0) : 0;
}

const FighterAttr* CFighter::CInfo::GetBattleTag() {
    CBattle* pBattle = PeekDefaultBattle();
    return pBattle ? pBattle->GetFighterAttr(m_p->GetID()) : nullptr;
}

// Each pointer may be null when the caller does not need that value. The last one is set to 0
// whatever the fighter's state.
void CFighter::CInfo::GetShowInfo(POINT* pScreen, int* pDir, int* pSink, int* pZero) {
    if (pScreen)
        *pScreen = m_p->m_posScreen;
    if (pDir)
        *pDir = m_p->GetDir();
    if (pSink)
        *pSink = m_p->GetSink();
    if (pZero)
        *pZero = 0;
}
