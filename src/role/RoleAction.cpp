// Role actions and movement: starting an action with its variants on the
// view, frame timing, the movement along the speed curve, cutting an action
// short, the per-frame process and the heights over the terrain.
#include "role/Role.h"

#include "role/Hero.h"
#include "role/RoleGuard.h"

#include "foundation/BaseFunc.h"
#include "roledata/RoleData.h"
#include "time/TimeSource.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

using rolebase::ClampToInt;

namespace {

namespace L = RoleDataLayout;

// The interval of a role without a view, and of any action whose interval
// the role data does not give (or gives as 0).
constexpr DWORD kDefaultFrameInterval = 33;
// Frames of an action whose view reports none.
constexpr int kDefaultFrameAmount = 66;
// The window in milliseconds that IsSpecialComboTime measures from m_dwSpecialTime.
constexpr DWORD kSpecialComboMs = 10000;
constexpr float kPi = 3.1415927f;

// These actions get their height from GetWalkHeight and, in Process, may lend the role the cell of
// a step's start or end. Jumps are left out because GetAltitude gives them an arc instead.
bool IsWalkOrRun(int a) {
    return a == 110 || (a >= 120 && a <= 123) || (a >= 291 && a <= 294);
}

// Process lets a follow or jump command break into these actions at once instead of waiting for
// them to end.
bool IsStandingAction(int a) {
    return (a >= 100 && a <= 103) || a == 299 || a == 760;
}

double Distance(const POINT& a, const POINT& b) {
    return std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
}

// Whole numbers keep the choice between the rising and falling half in GetJumpHeight free of
// rounding.
long long DistanceSquared(const POINT& a, const POINT& b) {
    const long long dx = static_cast<long long>(b.x) - a.x;
    const long long dy = static_cast<long long>(b.y) - a.y;
    return dx * dx + dy * dy;
}

// An action without a sea variant comes back unchanged. No result is itself a case here, so
// applying the function twice does no harm.
int SeaVariant(int a) {
    switch (a) {
    case 100:
        return 700;
    case 101:
        return 701;
    case 102:
    case 103:
        return 702;
    case 110:
    case 120:
        return 720;
    case 121:
        return 721;
    default:
        return a;
    }
}

// SelectActionVariant calls this after SeaVariant, so it sees the action already replaced on a sea
// map. The results are not matched again by these tests, and unlisted actions pass through.
int PoseVariant(int a) {
    if (a == 100)
        return 760;
    if (a >= 101 && a <= 104)
        return 761;
    if (a == 110 || a == 115 || (a >= 120 && a <= 123) || (a >= 291 && a <= 294))
        return 765;
    if (a >= 130 && a <= 134)
        return 775;
    if (a == 320)
        return 780;
    if (a >= 401 && a <= 404)
        return 795;
    return a;
}

// The speed curve of a view: the count of points (0 to 8, never past the
// table) with its time and distance points.
struct SpeedCurve {
    // Index 0 of both arrays stays unused: points run from 1 to n, and the curve starts from an
    // implied time 0 and distance 0.
    int n = 0;
    int time[L::CURVE_MAX_POINTS + 1] = {};
    int dist[L::CURVE_MAX_POINTS + 1] = {};
};

// Null when the view, the role data or the record is absent. The callers then fall back to even
// movement and a selectable role.
const CRoleRecord* CurveRecord(IRoleView* view) {
    if (!view)
        return nullptr;
    IRoleData* data = RoleDataQuery();
    return data ? data->GetRecord(ROLETABLE_SPEED_CURVE,
                                  static_cast<std::uint64_t>(view->GetVariable(31)))
                : nullptr;
}

SpeedCurve ReadCurve(const CRoleRecord& r) {
    SpeedCurve c;
    // The count comes from data, so it is clamped before it bounds the loop; a larger one would
    // write past the arrays.
    c.n = std::clamp(r.I32(L::CurveEntry(0)), 0, L::CURVE_MAX_POINTS);
    for (int i = 1; i <= c.n; ++i) {
        c.time[i] = r.I32(L::CurveEntry(i));
        // The distances follow the full block of time entries whatever n is, so the offset is
        // CURVE_MAX_POINTS and not n.
        c.dist[i] = r.I32(L::CurveEntry(L::CURVE_MAX_POINTS + i));
    }
    return c;
}

HeroOwnedTest g_pfnHeroOwned = nullptr;

} // namespace

void SetHeroOwnedTest(HeroOwnedTest pfnTest) {
    g_pfnHeroOwned = pfnTest;
}

bool CRole::IsHeroOwnedObject() const {
    // The id test comes first, so the installed test is asked only about ids of kind 5. With none
    // installed the answer is false.
    return GetRoleKindById(m_Info.id) == 5 && g_pfnHeroOwned && g_pfnHeroOwned(m_Info.id);
}

void CRole::RefreshOnMapLent(IGamemap& map, POINT own, const POINT* pStepWorld) {
    // Without a step point the role's own cell is used and nothing is lent.
    POINT cell = own;
    if (pStepWorld)
        map.WorldToCell(pStepWorld->x, pStepWorld->y, &cell.x, &cell.y);
    const bool lent = cell != own;
    if (lent)
        m_Info.SetCell(cell.x, cell.y);
    // The view test uses the lent cell too, so a stepping role is registered by the cell it is
    // ordered on, not by the one it stands on.
    if (map.IsInView(&cell, 2))
        RefreshOnMap(&map);
    // The own cell must be put back before leaving; an early return added above this would leave
    // the role on the wrong cell.
    if (lent)
        m_Info.SetCell(own.x, own.y);
}

// ---------------------------------------------------------------------------
// Action classes

bool CRole::IsJumpAction(int a) {
    return (a >= 130 && a <= 134) || a == 295 || a == 775;
}

// This list contains all the actions of IsJumpAction, and GetFrameInterval relies on that: its
// jump rule sits inside the move branch.
bool CRole::IsMoveAction(int a) {
    switch (a) {
    case 110:
    case 115:
    case 125:
    case 126:
    case 140:
    case 320:
    case 470:
    case 520:
    case 730:
    case 775:
        return true;
    default:
        return (a >= 120 && a <= 123) || (a >= 130 && a <= 134) || (a >= 291 && a <= 295);
    }
}

// Action 470 is also a move action. GetFrameInterval tests for special actions first, so 470 takes
// the special speed-up and not the move one.
bool CRole::IsSpecialAction(int a) {
    return (a >= 401 && a <= 404) || a == 470;
}

bool CRole::IsJumping() const {
    return IsJumpAction(m_Info.nAction);
}

bool CRole::IsMoveAction() const {
    return IsMoveAction(m_Info.nAction);
}

bool CRole::IsSpecialActionNow() const {
    return IsSpecialAction(m_Info.nAction);
}

bool CRole::IsSpecialComboTime() const {
    // The unsigned difference stays right when the millisecond clock wraps round to zero.
    return timeGetTime() - m_dwSpecialTime < kSpecialComboMs;
}

bool CRole::IsBigRole() const {
    return m_nRoleKind >= 11 && m_nRoleKind <= 13;
}

void CRole::SetActionNow(int nAction, int nDir) {
    // With start and end both at the present position, UpdateMovement has no distance to cover and
    // the role stays put while the action plays.
    m_Info.posMoveFrom = m_Info.posMoveTo = m_Info.posWorld;
    // The direction is stored as given, without the modulo 8 that SetDir applies.
    if (nDir != -1)
        m_Info.nDir = nDir;
    // This only records the action. The views, the frame count and the timing follow when
    // SelectActionVariant runs.
    m_Info.nAction = nAction;
    if (nAction >= 401 && nAction <= 404)
        m_dwSpecialTime = timeGetTime();
}

// ---------------------------------------------------------------------------
// Starting an action

void CRole::SelectActionVariant() {
    IGamemap* map = GetGameMap();
    int action = m_Info.nAction;
    // The sea variant is taken before the pose variant, and m_bKeepAction suppresses only the sea
    // one.
    if (map && (map->GetMapType() & kSeaMapFlag) && !m_bKeepAction)
        action = SeaVariant(action);
    bool quarter = false;
    if (IsPoseHeld()) {
        action = PoseVariant(action);
        quarter = action == 765;
    }
    // The variant must be stored before GetFrameInterval is called below, since that reads
    // m_Info.nAction as well as its argument.
    m_Info.nAction = action;

    // Whether the action is seen is judged where the body stands now.
    POINT cell{0, 0};
    if (map)
        map->WorldToCell(m_Info.posWorld.x, m_Info.posWorld.y, &cell.x, &cell.y);
    // The margin of 4 cells is wider than the 2 used for registering the role for drawing. Without
    // a map the action counts as unseen.
    const int visible = map && map->IsInView(&cell, 4) ? 1 : 0;

    // Other players are not shown inside the hero's region of kind 101.
    int show = 1;
    const OBJID id = m_Info.id;
    if (map && IsPlayerId(id) && id != ID_COMPANION && IsNotHero() && id != g_objHero.GetID()) {
        // If the finder does not know the hero, the region is not tested and the role stays shown.
        if (CRole* hero = FindRoleById(g_objHero.GetID())) {
            const POINT heroCell = hero->m_Info.ReadCell().cell;
            if (map->IsInRegion(101, heroCell.x, heroCell.y))
                show = 0;
        }
    }
    // A show value of 0 also keeps the starting ground effect from playing, further down.
    if (!CanBeSelected())
        show = 0;

    m_Info.nFrame = 0;
    int frames = 0;
    if (m_pView)
        frames = m_pView->SetAction(action, 1, visible, m_Info.posWorld.x, m_Info.posWorld.y, show);
    // The carried role's view plays the same action at the same point, but its frame count is
    // ignored: the carrier's view sets the timing.
    if (m_pCarryView)
        m_pCarryView->SetAction(action, 1, visible, m_Info.posWorld.x, m_Info.posWorld.y, show);

    const int type = GetCommandType();
    if (type >= _COMMAND_LINK_BEGIN && type <= _COMMAND_LINK_END) {
        if (const CRoleRecord* carrier = CarrierRecord()) {
            // Each seat holds one 4-byte action per link command, in the order of the command
            // types: the first type reads offset 0 of the seat, the next offset 4.
            const std::size_t column = static_cast<std::size_t>(type - _COMMAND_LINK_BEGIN) * 4;
            for (std::size_t i = 0; i < m_vecLinkedView.size(); ++i) {
                if (!m_vecLinkedView[i])
                    continue;
                const std::size_t seat = L::CARRIER_SEATS + i * L::CARRIER_SEAT_SIZE;
                m_vecLinkedView[i]->SetAction(carrier->I32(seat + column), 1, visible,
                                              m_Info.posWorld.x, m_Info.posWorld.y, show);
            }
        }
    }

    // The amount must be above 0, or UpdateMovement would end the action on its first call. The
    // default of 66 frames at 33 ms lasts 2178 ms.
    m_Info.nFrameAmount = frames > 0 ? frames : kDefaultFrameAmount;
    m_Info.dwActionBegin = timeGetTime();
    m_Info.dwFrameInterval = GetFrameInterval(action);
    // Action 765 runs at four times the speed: 132 ms becomes 33. The lower bound matters for
    // intervals under 4, which the shift would turn into 0.
    if (quarter)
        m_Info.dwFrameInterval = std::max<DWORD>(m_Info.dwFrameInterval >> 2, 1);

    if (IsMoveAction(action))
        m_nLastMoveAction = action;
    if (show)
        StartGroundEffect(0);

    const CRoleRecord* curve = CurveRecord(m_pView);
    // A curve record can make the role unselectable while the action runs; UpdateMovement sets the
    // flag back to 1 at the end. CanBeSelected was asked above, before this value was stored.
    m_bSelectable = curve ? curve->I32(L::CurveEntry(L::CURVE_SELECTABLE)) : 1;
}

void CRole::StartGroundEffect(int nTiming) {
    // A command that is closing plays no ground effect. The view is needed because the look in the
    // key is the one it reports.
    if (!m_pView || m_Info.cmdProc.iStatus == COMMAND_STATUS_CLOSING)
        return;
    IGamemap* map = GetGameMap();
    IRoleData* data = RoleDataQuery();
    if (!map || !data)
        return;
    const int terrain = map->GetTerrain(m_Info.GetCellX(), m_Info.GetCellY());
    const std::uint32_t look = static_cast<std::uint32_t>(m_pView->GetVariable(0));
    // The action fills the high 16 bits and the terrain the low 16: action 110 on terrain 3 gives
    // 110 * 65536 + 3 = 7208963.
    const std::uint32_t low = (static_cast<std::uint32_t>(m_Info.nAction) << 16) |
                              (static_cast<std::uint32_t>(terrain) & 0xFFFF);
    const CRoleRecord* r = data->GetRecord(ROLETABLE_GROUND_EFFECT, RoleKey(look, low));
    if (!r || r->I32(L::GROUND_TIMING) != nTiming)
        return;
    const std::string name = r->Text(L::GROUND_NAME, L::GROUND_NAME_SIZE);
    if (name.empty())
        return;
    // A record that does not face passes -1 in place of the role's direction.
    map->AddEffect(&m_Info.posWorld, name.c_str(), 1, r->U8(L::GROUND_FACES) ? m_Info.nDir : -1);
}

// ---------------------------------------------------------------------------
// Frame timing

DWORD CRole::GetFrameInterval(int nAction) {
    if (!m_pView)
        return kDefaultFrameInterval;

    // This part of the key wraps modulo 2^32 and is widened only afterwards, so widening it
    // earlier would look up other records. Look 5000 with mount 0 gives 5000000000 - 4294967296 =
    // 705032704. The view variable and the action are then added in 64 bits: look 2, mount 0,
    // variable 3 and action 110 give 2003110.
    const std::uint32_t base = static_cast<std::uint32_t>(m_Info.nLook) * 1000000u +
                               static_cast<std::uint32_t>(GetMount()) * 1000000000u;
    const std::uint64_t key = static_cast<std::uint64_t>(base) +
                              static_cast<std::uint64_t>(m_pView->GetVariable(19)) * 1000u +
                              static_cast<std::uint64_t>(static_cast<std::int64_t>(nAction));
    IRoleData* data = RoleDataQuery();
    const CRoleRecord* r = data ? data->GetRecord(ROLETABLE_FRAME_TIME, key) : nullptr;
    DWORD interval = r ? r->U32(L::FRAME_TIME_MS) : 0;
    if (interval == 0)
        interval = kDefaultFrameInterval;

    // The speed rules below go by the action the role is in, not by nAction, which only picks the
    // record. Asking for another action's interval therefore still applies the current action's
    // rules.
    const int current = m_Info.nAction;
    if (IsSpecialAction(current)) {
        // Each test needs both bits of its mask. One match is enough to cut the interval to two
        // thirds, such as 60 ms to 40.
        if (TestStatus(0x80200000, 0) || TestStatus(0x80040000, 0) || TestStatus(0x80800000, 0))
            interval = static_cast<DWORD>(2ull * interval / 3);
    } else if (IsMoveAction(current)) {
        if (IsJumpAction(current) || current == 730) {
            const double d = Distance(m_Info.posMoveFrom, m_Info.posMoveTo);
            // A jump's interval grows with its length. At 33 ms, 600 units give 33 * 600 / 300 + 1
            // = 67, while 100 units give 12, which is raised to 33. The upper bound keeps the
            // conversion to DWORD in range.
            const double v = static_cast<double>(interval) * d / 300.0 + 1.0;
            interval = static_cast<DWORD>(std::clamp(v, 33.0, 4294967295.0));
        }
        // The halving comes after the jump's lower bound, so a jump can drop to 16 ms.
        if (TestStatus(0x80800000, 0))
            interval >>= 1;
    }

    // The map's own interval replaces the value worked out above, including the status speed-ups.
    // It applies only when the view's variable 8 is set and the record is not 0.
    if (IsMoveAction(current) && m_pView->GetVariable(8) != 0) {
        IGamemap* map = QueryDefaultGamemap();
        const CRoleRecord* o = data && map
                                   ? data->GetRecord(ROLETABLE_MAP_FRAME_TIME,
                                                     static_cast<std::uint32_t>(map->GetMapId()))
                                   : nullptr;
        if (o && o->U32(L::MAP_FRAME_TIME_MS) != 0)
            return o->U32(L::MAP_FRAME_TIME_MS);
    }
    // Every caller divides by it.
    return std::max<DWORD>(interval, 1);
}

int CRole::GetActionTime(int nAction) {
    if (!m_pView)
        return 0;
    const long long t =
        static_cast<long long>(m_pView->GetFrameAmount(nAction)) * GetFrameInterval(nAction);
    return ClampToInt(t);
}

// ---------------------------------------------------------------------------
// Movement

BOOL CRole::UpdateMovement(SCellRead* pCell) {
    // The position is worked out afresh from the time since the action began, not added up call by
    // call, so skipped or uneven frames cause no drift.
    SRoleInfo& info = m_Info;
    // An action already at its last frame, as Stop leaves it, ends here without moving the role or
    // playing the end effect.
    if (info.nFrame >= info.nFrameAmount) {
        if (IsJumping()) {
            // The chained mark is good for one ended jump: it is cleared here and the jump state
            // kept, while without it ResetJumps runs.
            if (m_bJumpChained)
                m_bJumpChained = 0;
            else
                ResetJumps();
        }
        m_bSelectable = 1;
        return 1;
    }

    const double factor = IsFollowing() && GetCommandType() == _COMMAND_AUTOWALK ? 1.2 : 1.0;
    // A role whose interval was never set (or was set to 0) still moves.
    const DWORD interval = std::max<DWORD>(info.dwFrameInterval, 1);
    const DWORD now = timeGetTime();
    // Half an interval is added to round to the nearest frame: at 33 ms, frame 1 is reached after
    // 17 ms.
    const DWORD elapsed = now - info.dwActionBegin + interval / 2;
    const double frame = std::floor(static_cast<double>(elapsed) * factor / interval);
    // The cap is applied before the conversion, so a very long pause cannot overflow the int.
    info.nFrame = static_cast<int>(std::min<double>(frame, std::max(info.nFrameAmount, 0)));

    const std::uint64_t total =
        std::max<std::uint64_t>(static_cast<std::uint64_t>(interval) *
                                    static_cast<std::uint64_t>(std::max(info.nFrameAmount, 0)),
                                1);
    // Capping at the total keeps a late call from carrying the role past its end position.
    const std::uint64_t progress = std::min<std::uint64_t>(now - info.dwActionBegin, total);

    const double dx = static_cast<double>(info.posMoveTo.x) - info.posMoveFrom.x;
    const double dy = static_cast<double>(info.posMoveTo.y) - info.posMoveFrom.y;
    const CRoleRecord* record = CurveRecord(m_pView);
    const SpeedCurve curve = record ? ReadCurve(*record) : SpeedCurve{};
    if (curve.n > 0) {
        const long long p =
            static_cast<long long>(std::min<std::uint64_t>(100, progress * 100 / total));
        // The curve's times and distances are percentages. The loop finds the first point later
        // than p; i left at n means the last point has been passed, and the role is put at its
        // end.
        int i = curve.n;
        for (int k = 0; k < curve.n; ++k)
            if (p < curve.time[k + 1]) {
                i = k;
                break;
            }
        if (i == curve.n) {
            info.posWorld = info.posMoveTo;
        } else {
            const long long t0 = i == 0 ? 0 : curve.time[i];
            const long long t1 = curve.time[i + 1];
            const long long total64 = static_cast<long long>(total);
            // The segment's bounds are turned into milliseconds so that the share within it is
            // finer than the whole percent in p. With times 50 and 100, distances 20 and 100 and a
            // 1000 ms action, 750 ms lies in the second segment (500 to 1000): local is 50 and d
            // is 20 + 80 * 50 / 100 = 60 percent of the way.
            const long long lowMs = t0 * total64 / 100;
            const long long highMs = t1 * total64 / 100;
            // Two points close in time can fall on the same millisecond; the minimum of 1 avoids
            // dividing by zero.
            const long long seg = std::max<long long>(highMs - lowMs, 1);
            const double localD =
                std::trunc((static_cast<long long>(progress) - lowMs) * 100.0 / seg + 0.5);
            const long long local = static_cast<long long>(std::min(100.0, localD));
            const long long d0 = i == 0 ? 0 : curve.dist[i];
            const long long d1 = curve.dist[i + 1];
            const long long d = d0 + (d1 - d0) * local / 100;
            info.posWorld.x =
                ClampToInt(info.posMoveFrom.x +
                           static_cast<long long>(RoundToInt(dx * static_cast<double>(d) * 0.01)));
            info.posWorld.y =
                ClampToInt(info.posMoveFrom.y +
                           static_cast<long long>(RoundToInt(dy * static_cast<double>(d) * 0.01)));
        }
    } else {
        // Without curve points the role covers the distance evenly.
        const double part = static_cast<double>(progress) / static_cast<double>(total);
        info.posWorld.x =
            ClampToInt(info.posMoveFrom.x + static_cast<long long>(RoundToInt(dx * part)));
        info.posWorld.y =
            ClampToInt(info.posMoveFrom.y + static_cast<long long>(RoundToInt(dy * part)));
    }
    // This must follow the new posWorld and precede the end effect below, which looks up the
    // terrain of the role's cell.
    UpdateCellFromWorld(pCell);

    if (info.nFrame < info.nFrameAmount)
        return 0;
    StartGroundEffect(1);
    if (IsJumping())
        ResetJumps();
    m_bSelectable = 1;
    return 1;
}

void CRole::Stop() {
    // The hero and the objects it owns finish a move action; for them this call changes nothing.
    if (IsMoveAction() && (!IsNotHero() || IsHeroOwnedObject()))
        return;
    // A command not yet started is stepped once first, so the role is placed at the end position
    // in force after that step.
    if (m_Info.cmdProc.iStatus == COMMAND_STATUS_GIVEN)
        ProcessCommand();
    m_Info.posWorld = m_Info.posMoveTo;
    // A full frame count makes the next UpdateMovement report the end at once, so Process goes on
    // to the next command step.
    m_Info.nFrame = m_Info.nFrameAmount;
    UpdateCellFromWorld();
}

int CRole::Process() {
    ProcessAniEffects();

    // One read of the cell serves the whole step: UpdateMovement brings it up to date, and the
    // registration below uses it again.
    SCellRead read = m_Info.ReadCell();
    if (UpdateMovement(&read)) {
        const int before = m_Info.nAction;
        ProcessCommand();
        // A role that goes on standing is not restarted. Its frame count stays full, so its
        // command is stepped on each call. Other actions restart even when the number is the same,
        // since a second walk is a new step.
        const bool keepsStanding = (before == 100 || before == 760) && m_Info.nAction == before;
        if (!keepsStanding)
            SelectActionVariant();
    } else {
        const int type = GetCommandType();
        if ((type == _COMMAND_FOLLOW || type == _COMMAND_JUMP) &&
            IsStandingAction(m_Info.nAction)) {
            ProcessCommand();
            // The running stand is left alone unless the command replaced it with something else.
            if (!IsStandingAction(m_Info.nAction))
                SelectActionVariant();
        }
    }

    if (IGamemap* map = GetGameMap()) {
        // A walking role is ordered among the others by the cell it is nearer
        // the viewer on: the start of a step away from the viewer, the end of
        // one towards it.
        // The role's cell is lent that cell for the map's call only.
        const POINT* pStep = nullptr;
        if (IsWalkOrRun(m_Info.nAction))
            pStep = m_Info.nDir >= 0 && m_Info.nDir <= 3 ? &m_Info.posMoveFrom : &m_Info.posMoveTo;
        RefreshOnMapLent(*map, m_Info.Cell(read), pStep);
    }

    m_objFloatingStr.Process();
    return 0;
}

// ---------------------------------------------------------------------------
// Heights

namespace {

// What stands on a cell above its ground.
int CellHeight(IGamemap* map, const POINT& cell) {
    return map->GetSurfaceHeight(cell.x, cell.y) - map->GetGroundHeight(cell.x, cell.y);
}

POINT CellOf(IGamemap* map, const POINT& world) {
    POINT c{0, 0};
    map->WorldToCell(world.x, world.y, &c.x, &c.y);
    return c;
}

} // namespace

int CRole::GetWalkHeight() {
    IGamemap* map = GetGameMap();
    const SRoleInfo& info = m_Info;
    // Equal points would also make D zero in the division below.
    if (!map || info.posMoveFrom == info.posMoveTo)
        return 0;
    const long long h0 = CellHeight(map, CellOf(map, info.posMoveFrom));
    const long long h1 = CellHeight(map, CellOf(map, info.posMoveTo));
    const double D = Distance(info.posMoveFrom, info.posMoveTo);
    const double d = Distance(info.posMoveFrom, info.posWorld);
    // The height runs in a straight line between the two cells: from 10 to 30, halfway along, it
    // is 10 - (-10) = 20.
    return ClampToInt(h0 -
                      static_cast<long long>(std::trunc(d * static_cast<double>(h0 - h1) / D)));
}

int CRole::GetJumpHeight() {
    IGamemap* map = GetGameMap();
    if (m_bSpecialMount || !map)
        return 0;
    const SRoleInfo& info = m_Info;
    const POINT c0 = CellOf(map, info.posMoveFrom);
    const POINT c1 = CellOf(map, info.posMoveTo);
    POINT m = c0;
    map->GetPeakCell(&c0, &c1, &m, 32);
    const long long hm = CellHeight(map, m);
    const long long h0 = CellHeight(map, c0);
    const long long h1 = CellHeight(map, c1);
    const long long n = m_nJumpAmount;

    const long long ddx = static_cast<long long>(info.posMoveTo.x) - info.posMoveFrom.x;
    const long long ddy = static_cast<long long>(info.posMoveTo.y) - info.posMoveFrom.y;
    // The top lies 1/(n + 1) of the way along: half for n = 1, a third for n = 2. For n = 0 it is
    // the end point itself. The test guards against n = -1.
    const long long div = n + 1 != 0 ? n + 1 : 1;
    const POINT apex{ClampToInt(info.posMoveFrom.x + ddx / div),
                     ClampToInt(info.posMoveFrom.y + ddy / div)};
    // The peak is a fifth of the jump's length, plus what stands on the peak cell, plus 20: 300
    // units over flat ground give 80.
    const long long peak =
        static_cast<long long>(std::trunc(Distance(info.posMoveFrom, info.posMoveTo) * 0.2 +
                                          static_cast<double>(hm))) +
        20;

    // The arc is reckoned in single precision, so that its top is exactly the
    // peak (sin of the single-precision half pi is 1).
    POINT now{0, 0};
    GetWorldPos(&now);
    const float dc = static_cast<float>(Distance(info.posMoveFrom, now));
    const float da = static_cast<float>(Distance(info.posMoveFrom, apex));
    float value = 0;
    // Before the top the arc rises from the start cell's height; from the top on it sinks to the
    // end cell's. With n = 1, no lift, flat ground and a peak of 80, a quarter of the way gives
    // sin(pi / 4) * 80, about 56.
    if (DistanceSquared(info.posMoveFrom, apex) > DistanceSquared(info.posMoveFrom, now)) {
        const long long rise = n ? (peak - h0) / n : peak - h0;
        const float A = std::fabs(da) < 0.0001f ? 1.0f : da;
        value = std::sin(dc * kPi / A * 0.5f) * static_cast<float>(rise) +
                static_cast<float>(m_nJumpLift) + static_cast<float>(h0);
    } else {
        const long long fall = n ? (peak - h1) / n : peak - h1;
        const float de = static_cast<float>(Distance(info.posMoveTo, now));
        const float db = static_cast<float>(Distance(info.posMoveTo, apex));
        // When the top is the end point, as for n = 0, db is 0, and dividing by 1 instead leaves
        // the end cell's height.
        const float B = std::fabs(db) < 0.0001f ? 1.0f : db;
        value = std::sin(de * kPi / B * 0.5f) * static_cast<float>(m_nJumpLift + fall) +
                static_cast<float>(h1);
    }
    const long long t = static_cast<long long>(std::trunc(static_cast<double>(value)));
    // The scaling takes in the cell heights as well as the arc: 80 becomes 53.
    return ClampToInt(t * 2 / 3);
}

int CRole::GetJumpSink() {
    IGamemap* map = GetGameMap();
    if (!map)
        return 0;
    const long long v =
        static_cast<long long>(CellHeight(map, CellOf(map, m_Info.posWorld))) - GetJumpHeight();
    // The result is zero or negative: 10 on the cell and a jump height of 53 give -43, and a cell
    // higher than the arc gives 0. GetAltitude subtracts it.
    return v < 1 ? ClampToInt(v) : 0;
}

int CRole::GetAltitude(SCellRead* pCell) {
    const bool flying = TestStatus(ROLESTATUS_FLYING, 0);
    long long h = 0;
    const int action = m_Info.nAction;
    if (IsWalkOrRun(action)) {
        h = GetWalkHeight();
    } else if (IsJumpAction(action)) {
        // While flying, a jump adds no arc of its own and the height comes from nLift alone.
        h = flying ? 0 : static_cast<long long>(GetJumpHeight()) - GetJumpSink();
    } else if (IGamemap* map = GetGameMap()) {
        // Other actions take the height for standing on the role's cell, and 0 without a map.
        const POINT cell = CellFor(pCell);
        h = static_cast<long long>(map->GetStandHeight(cell.x, cell.y)) -
            map->GetGroundHeight(cell.x, cell.y);
    }
    if (flying)
        h += m_Info.nLift;
    return ClampToInt(h);
}
