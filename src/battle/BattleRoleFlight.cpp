// A battle role thrown off its place: the knock-away that bounces it between
// the window's edges (command 28) and the hit flight that throws it in an arc
// (command 49).
#include "battle/BattleRole.h"
#include "foundation/uicmd/UiCommandIds.h"

#include "battle/Battle.h"
#include "battle/Fighter.h"

#include "foundation/GlobalFunc.h" // RandomBetween
#include "foundation/uicmd/UiCommand.h"
#include "roledata/RoleData.h"
#include "time/TimeSource.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// ---- The knock-away. ----

// The window's edges and the corners in which a bounce is not counted are
// fixed points of the 1024 x 768 game window, whatever the screen.
constexpr int kEdgeLeft = 20;
constexpr int kEdgeRight = 1004;
constexpr int kEdgeTop = 50;
constexpr int kEdgeBottom = 644;
// A bounce counts towards leaving only if the other screen coordinate passes one of these limits
// at the moment of the hit. Off the left edge in stage 1, for example, sy = 151 counts and sy =
// 150 does not.
constexpr int kCountLeft = 120;
constexpr int kCountTop = 150;
constexpr int kCountBottom = 744;
constexpr int kCountRightTop = 1144;
constexpr int kCountRightBottom = 1104;
// After this many counted bounces, the next edge the role meets ends the flight, whether or not
// that hit would have counted.
constexpr int kBouncesToLeave = 3;
constexpr int kJolt = 10;
constexpr DWORD kBounceStepMs = 10;
// World units per step of kBounceStepMs on each axis, before the loss that counted bounces bring.
constexpr int kBounceStepLength = 22;
constexpr int kStageLeft = 5;
// Degrees per millisecond, so one full turn takes 200 ms.
constexpr double kSpinPerMs = 1.8;
constexpr DWORD kSpinLeadMs = 350;

enum class Edge { Left, Right, Top, Bottom };

// The left and top edges include their own value and the right and bottom edges do not: sx = 20
// hits the left edge, while sx = 1004 is still inside and 1005 hits the right one.
bool Hits(Edge e, int sx, int sy) {
    switch (e) {
    case Edge::Left:
        return sx <= kEdgeLeft;
    case Edge::Right:
        return sx > kEdgeRight;
    case Edge::Top:
        return sy <= kEdgeTop;
    case Edge::Bottom:
        return sy > kEdgeBottom;
    }
    return false;
}

// One edge a stage can hit: where the flight goes on, whether the bounce
// counts at that point, and the view's jolt on the edge's axis.
struct Bounce {
    Edge edge;
    int nNextStage;
    bool (*counts)(int sx, int sy);
    bool bJoltX;
    int nJolt;
};

// One diagonal leg of the knock-away. A stage lists only the two edges it flies towards, so the
// edge just struck is not tested again while the role is still beyond it.
struct Stage {
    int dx, dy; // the diagonal, world units per unit of c
    // Applied to the step length once for each bounce counted so far. It is the current stage's
    // factor that is used, not those of the stages already flown.
    double dDecay;
    // Tested in order with the side edge first, so a role that is past both edges in a corner
    // bounces off the side.
    Bounce bounces[2];
};

// Indexed by m_nCollideStage - 1. Each bounce reverses one axis and keeps the other: stage 1 (up
// and left) becomes 2 (up and right) at the left edge and 3 (down and left) at the top. The jolt's
// sign points towards the edge that was struck.
const Stage kStages[4] = {
    // 1: up and left.
    {-1,
     -1,
     0.85,
     {{Edge::Left, 2, [](int, int sy) { return sy > kCountTop; }, true, -kJolt},
      {Edge::Top, 3, [](int sx, int) { return sx > kCountLeft; }, false, -kJolt}}},
    // 2: up and right.
    {1,
     -1,
     0.9,
     {{Edge::Right, 1, [](int, int sy) { return sy > kCountTop; }, true, kJolt},
      {Edge::Top, 4, [](int sx, int) { return sx < kCountRightTop; }, false, -kJolt}}},
    // 3: down and left.
    {-1,
     1,
     0.9,
     {{Edge::Left, 4, [](int, int sy) { return sy < kCountBottom; }, true, -kJolt},
      {Edge::Bottom, 1, [](int sx, int) { return sx > kCountLeft; }, false, kJolt}}},
    // 4: down and right.
    {1,
     1,
     0.9,
     {{Edge::Right, 3, [](int, int sy) { return sy < kCountBottom; }, true, kJolt},
      {Edge::Bottom, 2, [](int sx, int) { return sx < kCountRightBottom; }, false, kJolt}}},
};

// Lets the view's jolt settle by one unit a call, so a jolt of 10 is gone after ten calls that
// move the role.
int TowardsZero(int n) {
    return n > 0 ? n - 1 : n < 0 ? n + 1 : 0;
}

// ---- The hit flight. ----

// Without a record of the battle field.
constexpr int kDefaultRadius = 1440;
// World units per second, since Advance multiplies it by milliseconds and by 0.001.
constexpr int kDefaultSpeed = 640;
// The height as a share of the flight's distance: a distance of 1440 gives a height of 576.
constexpr float kDefaultHeight = 0.4f;
// The search for the flight's end in Prepare counts in cell steps and begins this many cells away,
// so a flight found by it is at least five cells long.
constexpr int kFirstStep = 5;
constexpr int kLastStep = 1450;
// The kind of hit that flies back towards the field's centre.
constexpr int kKindTowardsCentre = 2;
// In radians. Its sine, about 0.247, is the share of the travelled way that goes to each axis when
// there is no attacker to fly away from.
constexpr double kSideAngle = 0.25;

// The record hands out the raw 32 bits. Copying them keeps the float's bit pattern, where a cast
// would convert the integer's value.
float RealAt(const CRoleRecord& r, std::size_t off) {
    const std::uint32_t bits = r.U32(off);
    float f = 0.0f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

double Length(double dx, double dy) {
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace

// Drives command 28 after DoKnockFly has set it up. Stage 0 waits for the command's deadline,
// stages 1 to 4 fly the diagonals of kStages, and stage 5 ends the command through ResetMotion.
void CBattleRole::RunCollision(DWORD dwNow) {
    SBattleCommand& c = m_cmdCurrent;
    const int nMiddle = m_nFrameAmount / 2;
    if (m_nCollideStage == 0 && c.nState != BCMDSTATE_NEW && (m_nFrame >= 5 || m_nFrame >= nMiddle))
        if (CBattle* pBattle = PeekDefaultBattle())
            pBattle->SetTimeScale(1.0);
    if (m_nFrame < nMiddle)
        return;
    if (m_nCollideStage == kStageLeft) {
        if (c.nState != BCMDSTATE_DONE)
            ResetMotion();
        return;
    }
    // Every call that gets here puts the motion back to its middle frame, so it cannot play to its
    // end while the role waits or bounces.
    m_nFrame = nMiddle;
    if (m_nCollideStage == 0) {
        if (!TickReached(dwNow, c.dwDeadline))
            return;
        // The step clock starts at this moment and not at the command's start, or the time spent
        // waiting would be flown in one leap.
        m_dwBounceStep = dwNow;
        m_nBounceCount = 0;
        m_nCollideStage = c.nDir == 6 ? 1 : 4;
        return;
    }
    if (m_nCollideStage < 1 || m_nCollideStage > 4)
        return;
    const Stage& stage = kStages[m_nCollideStage - 1];
    // The unsigned difference stays right when the tick counter wraps. At the deadline itself the
    // lead gives 350 * 1.8 = 630, which is an angle of 270 degrees.
    m_nSpin = static_cast<int>(std::fmod(
        static_cast<double>(static_cast<DWORD>(dwNow - c.dwDeadline + kSpinLeadMs)) * kSpinPerMs,
        360.0));
    const DWORD dwPassed = dwNow - m_dwBounceStep;
    if (dwPassed < kBounceStepMs)
        return;
    const DWORD nSteps = dwPassed / kBounceStepMs;
    // Only whole steps are taken off the clock, so the remainder carries over. After 25 ms the
    // role moves two steps, 44 units before any loss, and 5 ms stay for the next call.
    m_dwBounceStep += nSteps * kBounceStepMs;
    // The cap keeps the product within an int after a very long pause: 100000 * 22 is 2200000.
    int nLength = static_cast<int>(std::min<DWORD>(nSteps, 100000u)) * kBounceStepLength;
    // Rounded down on every pass. One step of 22 at 0.9 after two counted bounces goes 19.8 to 19,
    // then 17.1 to 17.
    for (int k = 0; k < m_nBounceCount; ++k)
        nLength = static_cast<int>(std::floor(nLength * stage.dDecay));
    BattlePoint pos = m_posWorld;
    pos.x += stage.dx * nLength;
    pos.y += stage.dy * nLength;
    SetPos(pos);
    // The role grows by one percent per moving call, up to a limit that rises with the counted
    // bounces: 100 at first, 120 after one, 160 after three.
    if (m_nScale < 100 + 20 * m_nBounceCount)
        SetScalePercent(m_nScale + 1);

    CBattle* pBattle = PeekDefaultBattle();
    ITessary* pMap = Map();
    POINT view{0, 0};
    if (pBattle) {
        view = pBattle->GetViewBase();
        view.x = TowardsZero(view.x);
        view.y = TowardsZero(view.y);
        pBattle->SetViewBase(view);
    }
    // Without a map the world position itself is compared with the window's edges.
    int sx = pos.x, sy = pos.y;
    if (pMap)
        pMap->WorldToScreen(pos.x, pos.y, &sx, &sy);
    for (const Bounce& b : stage.bounces) {
        if (!Hits(b.edge, sx, sy))
            continue;
        if (m_nBounceCount >= kBouncesToLeave) {
            // It has left the field.
            m_nCollideStage = kStageLeft;
            m_bActive = 0;
            return;
        }
        // The position is not pulled back to the edge. The next stage flies away from it, which is
        // enough to bring the role back in.
        m_nCollideStage = b.nNextStage;
        if (pMap) {
            const POINT at{pos.x, pos.y};
            pMap->AddEffect(&at, "Collision", 1, -1);
        }
        if (b.counts(sx, sy))
            ++m_nBounceCount;
        // Only the struck axis gets a new jolt. The other keeps the value that was moved towards
        // zero above.
        if (pBattle) {
            (b.bJoltX ? view.x : view.y) = b.nJolt;
            pBattle->SetViewBase(view);
        }
        return;
    }
}

// Start returns without a word when there is no active battle, so its success is read from
// IsStarted. While the flight lasts this returns 0, and CHitFlight::Step marks the command done on
// landing.
int CBattleRole::DoHitFlight() {
    if (m_cmdCurrent.nState == BCMDSTATE_NEW) {
        m_cmdCurrent.nState = BCMDSTATE_RUN_A;
        m_objHitFlight.Start(this);
    }
    // Outside a shown battle nothing throws the role: it stands.
    if (!m_objHitFlight.IsStarted())
        return StandDone();
    return 0;
}

// ---- The hit flight. ----

void CHitFlight::Clear() {
    // Without a role Step returns at once, so a cleared flight does nothing until the next Start.
    m_pRole = nullptr;
    m_bRecord = false;
    m_record = Record{};
    m_nDistance = 0;
    m_nHeight = 0;
    m_nTravel = 0;
    m_nLift = 0;
    m_nUnread = 180;
    m_bHasTarget = 0;
    m_posAttacker = POINT{0, 0};
    m_posStart = POINT{0, 0};
    m_nKind = 0;
    m_bFlag = 0;
    m_bLanded = 0;
    // Prepare refuses to run while this is set, so it has to be cleared before another hit can
    // throw the role.
    m_bStarted = 0;
    m_dwStart = 0;
}

int CHitFlight::GetSpeed() const {
    if (!m_bRecord)
        return kDefaultSpeed;
    // A record without a speed would never bring the role down.
    const int n = m_record.anSpeed[m_bFlag != 0 ? 1 : 0];
    return n > 0 ? n : kDefaultSpeed;
}

// The role pointer is kept until Clear and is not owned here. The message posted to the main
// window depends on the fighter's type, and for a player also on the command's second parameter.
void CHitFlight::Start(CBattleRole* pRole) {
    CBattle* pBattle = PeekDefaultBattle();
    if (pBattle == nullptr || !pBattle->IsActive() || pRole == nullptr)
        return;
    m_pRole = pRole;
    Prepare();
    const int id = static_cast<int>(pRole->GetID());
    if (pRole->GetType() == FIGHTER_PHANTLING)
        PostCmdToMainWnd(UICMD_GRAVE_SOUL_PHANTLING_KNOCKED, id);
    else if (pRole->GetType() == FIGHTER_PLAYER)
        PostCmdToMainWnd(pRole->GetCurrentCommand().nParam2 != 0 ? UICMD_GRAVE_SOUL_PLAYER_MARKED
                                                                 : UICMD_GRAVE_SOUL_PLAYER_DOWN,
                         id);
}

// Settles everything that stays fixed during the flight: start, attacker, record, distance, height
// and clock. Advance then changes only the travel, the lift and the landed flag.
void CHitFlight::Prepare() {
    if (m_bStarted)
        return;
    CBattle* pBattle = PeekDefaultBattle();
    if (pBattle == nullptr || m_pRole == nullptr)
        return;
    m_bLanded = 0;
    m_bHasTarget = 0;
    m_nTravel = 0;
    m_nLift = 0;
    const BattlePoint pos = m_pRole->GetPos();
    m_posStart = POINT{pos.x, pos.y};
    m_pRole->SetPetrified(1);
    // Hidden for the flight only; Step shows the life bar again when the role lands.
    m_pRole->SetLifeBar(0);
    m_pRole->SetShadow(0);
    m_pRole->m_nMotion = 320;

    ITessary* pMap = pBattle->GetBattleMap();
    // The record is looked up by the map's document id. With no map or no record, the kDefault
    // values take over.
    const CRoleRecord* pRecord =
        pMap ? RoleDataExQuery()->GetRecord(ROLETABLE_HIT_FLIGHT,
                                            static_cast<std::uint64_t>(pMap->GetDocId()))
             : nullptr;
    m_bRecord = pRecord != nullptr;
    m_record = Record{};
    if (pRecord) {
        using namespace HitFlightLayout;
        m_record.nRadiusLow = pRecord->I32(RADIUS_LOW);
        m_record.nRadiusHigh = pRecord->I32(RADIUS_HIGH);
        m_record.anSpeed[0] = pRecord->I32(SPEED);
        m_record.anSpeed[1] = pRecord->I32(SPEED_FLAGGED);
        m_record.afHeight[0] = RealAt(*pRecord, HEIGHT);
        m_record.afHeight[1] = RealAt(*pRecord, HEIGHT_FLAGGED);
        m_record.strLanding = pRecord->Text(LANDING_EFFECT, LANDING_EFFECT_SIZE);
        m_record.nLandingFlag = pRecord->I32(LANDING_EFFECT_FLAG);
        m_record.nLandingHeight = pRecord->I32(LANDING_HEIGHT);
    }

    // The link that struck the role names its attacker and the kind of hit.
    m_nKind = 0;
    m_bFlag = 0;
    if (const CBattle::LinkRecord* pLink =
            pBattle->FindLink(m_pRole->GetID(), m_pRole->GetType())) {
        m_nKind = pLink->nValue;
        m_bFlag = pLink->nValue2;
        if (const CFighter* pAttacker = pBattle->GetFighter(pLink->nFirstType, pLink->idFirst)) {
            const BattlePoint a = pAttacker->GetPos();
            m_posAttacker = POINT{a.x, a.y};
            m_bHasTarget = 1;
        }
    }

    const int r =
        m_bRecord ? RandomBetween(m_record.nRadiusLow, m_record.nRadiusHigh) : kDefaultRadius;
    bool bFound = false;
    if (m_bHasTarget) {
        // Points from the attacker to the role, which is the way the role will fly.
        const double dx = static_cast<double>(m_posStart.x) - m_posAttacker.x;
        const double dy = static_cast<double>(m_posStart.y) - m_posAttacker.y;
        const double d = Length(dx, dy);
        // An attacker on the same spot gives no direction to divide by, so the distance is then
        // taken from the field's centre.
        if (d >= 0.0001) {
            const double c = pBattle->GetCellStepX();
            // Walks outwards one cell at a time until the point is at least r from the world's
            // origin. With the role at (1000, 0), the attacker at (900, 0), a cell step of 64 and
            // r = 1440, step 7 is the first to reach it (1448), and the distance is 448.
            for (int i = kFirstStep; i <= kLastStep && !bFound; ++i) {
                const double f = i * c / d;
                const double px = m_posStart.x + dx * f;
                const double py = m_posStart.y + dy * f;
                if (Length(px, py) >= r) {
                    m_nDistance = static_cast<int>(std::lround(Length(dx * f, dy * f)));
                    bFound = true;
                }
            }
        }
    }
    if (!bFound) {
        const POINT ref = pBattle->GetCentreWorldPos();
        const double d = Length(static_cast<double>(m_posStart.x) - ref.x,
                                static_cast<double>(m_posStart.y) - ref.y);
        // With d = 200 and r = 1440, a flight towards the centre goes 1240 units and any other
        // goes 1640. A role already further out than r gets 0, which Advance lands on the spot.
        m_nDistance = m_nKind == kKindTowardsCentre ? static_cast<int>(std::max(r - d, 0.0))
                                                    : static_cast<int>(d + r);
    }
    const float fHeight = m_bRecord ? m_record.afHeight[m_bFlag != 0 ? 1 : 0] : kDefaultHeight;
    m_nHeight = static_cast<int>(static_cast<float>(m_nDistance) * fHeight);
    m_dwStart = timeGetTime();
    m_bStarted = 1;
}

// Works from the time since the start and not from the last call, so the flight's pace does not
// depend on how often it is called.
void CHitFlight::Advance() {
    if (m_bLanded)
        return;
    // A flight of no length lands where it starts.
    if (m_nDistance <= 0) {
        m_nTravel = 0;
        m_nLift = 0;
        m_bLanded = 1;
        return;
    }
    const double d = m_nDistance;
    const double a = -4.0 * m_nHeight / (d * d);
    const auto b = static_cast<double>(4LL * m_nHeight / m_nDistance);
    const double dElapsed = static_cast<DWORD>(timeGetTime() - m_dwStart);
    // At a speed of 640, 500 ms give 320 units. The cap stops the role exactly at the end of its
    // way.
    m_nTravel = static_cast<int>(
        std::min<double>(std::round(dElapsed * GetSpeed() * 0.001), static_cast<double>(d)));
    const double t = m_nTravel;
    m_nLift = static_cast<int>(std::lround(t * t * a + t * b));
    const bool bAtEnd = m_nTravel >= m_nDistance;
    if (m_bRecord && m_record.nLandingHeight != 0)
        // At the end of its way the role is down, whatever height the
        // record lands it at.
        m_bLanded = m_nLift <= m_record.nLandingHeight || bAtEnd ? 1 : 0;
    else
        m_bLanded = bAtEnd ? 1 : 0;
}

// Builds x and y from the start point each time, so rounding does not add up from call to call.
// Only z is taken from the role's present position.
BattlePoint CHitFlight::ComputePos() const {
    BattlePoint pos = m_pRole ? m_pRole->GetPos() : BattlePoint{};
    pos.x = m_posStart.x;
    pos.y = m_posStart.y;
    if (m_bHasTarget) {
        const double dx = static_cast<double>(m_posStart.x) - m_posAttacker.x;
        const double dy = static_cast<double>(m_posStart.y) - m_posAttacker.y;
        const double d = Length(dx, dy);
        if (d < 0.0001)
            return pos;
        // The travelled way along the line from the attacker: an offset of (30, 40) has length 50,
        // so a travel of 100 moves the role by (60, 80).
        pos.x += static_cast<int>(std::lround(dx * m_nTravel / d));
        pos.y += static_cast<int>(std::lround(dy * m_nTravel / d));
        return pos;
    }
    // Both axes get the same amount: a travel of 1000 adds 247 to each for a flight towards the
    // centre and takes 247 off each otherwise.
    const double v =
        m_nTravel * std::sin(kSideAngle) * (m_nKind == kKindTowardsCentre ? 1.0 : -1.0);
    pos.x += static_cast<int>(std::lround(v));
    pos.y += static_cast<int>(std::lround(v));
    return pos;
}

void CHitFlight::Step() {
    if (m_pRole == nullptr)
        return;
    CBattleRole& role = *m_pRole;
    if (!m_bLanded) {
        Advance();
        role.SetPos(ComputePos());
        role.m_nSink = role.m_cmdCurrent.nParam1 + m_nLift;
    }
    // Tested again because Advance may have landed the role in this very call. The landing is then
    // finished at once and not one call later.
    if (!m_bLanded)
        return;
    role.m_cmdCurrent.nState = BCMDSTATE_DONE;
    role.m_nSink = 0;
    role.m_bActive = 0;
    role.SetLifeBar(1);
    role.SetDead(1);
    CBattle* pBattle = PeekDefaultBattle();
    if (pBattle && pBattle->IsActive() && m_bRecord && m_record.nLandingFlag != 0 &&
        !m_record.strLanding.empty())
        if (ITessary* pMap = pBattle->GetBattleMap()) {
            // Has to be worked out before Clear, which wipes the start, the travel and the
            // effect's name.
            const BattlePoint at = ComputePos();
            const POINT pos{at.x, at.y};
            pMap->AddEffect(&pos, m_record.strLanding.c_str(), 1, -1);
        }
    Clear();
}
