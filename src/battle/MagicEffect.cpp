/*
 * Flies a magic effect from its caster to its target and applies the stored hit results when it
 * lands. The constructor works out launch offset, height and speed; after that Process is called
 * step by step until it returns TRUE. The first step launches the map effect and aims it, later
 * steps turn it, move it through StepToward and set its height. On arrival Arrive calls Hit, which
 * gives commands to the struck fighters, and then stops the map effect. A count per caster, shared
 * by all effects, keeps flag D set while several are in flight.
 */
#include "battle/MagicEffect.h"

#include "battle/Battle.h"
#include "battle/BattleCommand.h"
#include "battle/BattleCommandSequence.h"
#include "battle/Fighter.h"
#include "battle/PlaybackFighter.h"
#include "battle/PlaybackLog.h"
#include "roledata/BattleTables.h"
#include "roledata/RoleData.h"
#include "time/TimeSource.h"

#include "tessary/ITessary.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <new>
#include <utility>

using namespace playback;

namespace {

constexpr int RESULT_DODGE = 101;
constexpr int RESULT_PENDING_SKILL = 9;
constexpr double kPi = 3.14159265358979323846;

// The effects in flight of each caster that hold its flag D. A caster is
// busy while any of them flies, whichever way each one ends.
std::map<std::pair<int, OBJID>, int>& InFlight() {
    // Keyed by fighter type and id together. An entry is erased when its count reaches zero, so no
    // entry means nothing in flight.
    static std::map<std::pair<int, OBJID>, int> s_map;
    return s_map;
}

ITessary* Map() {
    CBattle* pBattle = Battle();
    return pBattle != nullptr ? pBattle->GetBattleMap() : nullptr;
}

double Dist(const POINT& a, const POINT& b) {
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Squared distance in 64 bits: enough to tell which of two points is nearer, with no square root.
unsigned long long Dist2(const POINT& a, const POINT& b) {
    const long long dx = static_cast<long long>(a.x) - b.x;
    const long long dy = static_cast<long long>(a.y) - b.y;
    return static_cast<unsigned long long>(dx * dx + dy * dy);
}

// Picks the row of the flight speed table; 1004 takes the default row 3.
int DefaultSpeedIndex(int nKind) {
    switch (nKind) {
    case 1000:
        return 0;
    case 1001:
    case 1002:
        return 1;
    case 1003:
        return 2;
    default:
        return 3;
    }
}

// The difference is taken in 32 unsigned bits, so it stays right when the clock wraps.
float Seconds(std::uint32_t dwSince) {
    return static_cast<float>(static_cast<std::uint32_t>(timeGetTime() - dwSince)) * 0.001f;
}

} // namespace

CMagicEffect::CMagicEffect(const char* pszName, OBJID idCaster, int nCasterType, OBJID idTarget,
                           int nTargetType, int nFlightKind, int nSpeed, BOOL bApply)
    : m_dwLaunchTime(0), m_nKind(nFlightKind), m_nSpeed(nSpeed), m_bHit(bApply),
      m_idCaster(idCaster), m_nCasterType(nCasterType), m_idTarget(idTarget),
      m_nTargetType(nTargetType), m_strName(pszName != nullptr ? pszName : "") {
    CFighter* pCaster = FindFighter(nCasterType, idCaster);
    if (pCaster != nullptr) {
        CBattle* pBattle = PeekDefaultBattle();
        const CRoleRecord* pOffset =
            pBattle != nullptr ? pBattle->GetWeaponRecord(pCaster) : nullptr;
        if (pOffset != nullptr) {
            using namespace BattleTableLayout;
            const int a = pOffset->I32(WEAPON_LAUNCH_A);
            const int b = pOffset->I32(WEAPON_LAUNCH_B);
            // Side 1 launches from the mirrored point: a table value of 10 gives an x offset of
            // 42, or -42 on side 1.
            const int s = pCaster->GetSide() == 1 ? -1 : 1;
            m_nOffsetX = s * (a + 32);
            m_nOffsetY = s * (b + 16);
            m_nHeight = pOffset->I32(WEAPON_LAUNCH_HEIGHT);
        }
        // Added even without a weapon record, so the effect still starts at the caster's height.
        m_nHeight += pCaster->GetShowHeight();
    }
    // A speed given by the caller is kept. Only zero is replaced from the table, and by 100 if the
    // record is missing or holds zero itself.
    if (m_nSpeed == 0 && m_nKind >= 1000 && m_nKind <= 1004) {
        const CRoleRecord* pSpeed =
            RoleDataExQuery()->GetRecord(MagicEffectLayout::TABLE_FLIGHT_SPEED,
                                         static_cast<std::uint32_t>(DefaultSpeedIndex(m_nKind)));
        m_nSpeed = pSpeed != nullptr ? pSpeed->I32(MagicEffectLayout::FLIGHT_SPEED) : 0;
        if (m_nSpeed == 0)
            m_nSpeed = 100;
    }
    // An effect that applies no results does not keep its caster busy.
    if (pCaster != nullptr && m_bHit) {
        pCaster->SetFlagD(1);
        ++InFlight()[{nCasterType, idCaster}];
        m_bHoldsCaster = true;
    }
}

CMagicEffect::~CMagicEffect() {
    // Only the count: the battle may be taking its fighters down around us.
    if (m_bHoldsCaster) {
        // ReleaseCaster clears m_bHoldsCaster, so an effect that has let go already is not counted
        // off a second time here.
        auto it = InFlight().find({m_nCasterType, m_idCaster});
        if (it != InFlight().end() && --it->second <= 0)
            InFlight().erase(it);
    }
}

// Returns null for a null name or when memory runs out, so the caller must test the result.
CMagicEffect* CMagicEffect::CreateNew(const char* pszName, OBJID idCaster, int nCasterType,
                                      OBJID idTarget, int nTargetType, int nFlightKind, int nSpeed,
                                      BOOL bApply) {
    if (pszName == nullptr)
        return nullptr;
    CMagicEffect* pEffect = new (std::nothrow) CMagicEffect(
        pszName, idCaster, nCasterType, idTarget, nTargetType, nFlightKind, nSpeed, bApply);
    if (pEffect == nullptr)
        LogPlaybackAssert("pEffect", 20, "battle/MagicEffect");
    return pEffect;
}

// Gives up this effect's hold on the caster. With two effects in flight the first call brings the
// count to 1 and leaves flag D set; the second clears it. Further calls on the same effect do
// nothing.
void CMagicEffect::ReleaseCaster() {
    if (!m_bHoldsCaster)
        return;
    m_bHoldsCaster = false;
    auto it = InFlight().find({m_nCasterType, m_idCaster});
    int nLeft = 0;
    if (it != InFlight().end()) {
        nLeft = --it->second;
        if (nLeft <= 0)
            InFlight().erase(it);
    }
    if (nLeft <= 0) {
        if (CFighter* pCaster = FindFighter(m_nCasterType, m_idCaster))
            pCaster->SetFlagD(0);
    }
}

BOOL CMagicEffect::GetPos(POINT* pOut) const {
    if (m_pMapEffect == nullptr || pOut == nullptr)
        return FALSE;
    m_pMapEffect->GetPos(pOut);
    return TRUE;
}

// Height on a sine curve over the way covered. The peak is 20 plus a third of the distance, and
// the result is halved. For a distance of 300 the peak is 120, so the midpoint gives 60 and a
// quarter of the way gives 42. The rising half is measured from the start, the falling half from
// the target.
int CMagicEffect::GetArcHeight(const POINT& start, const POINT& target, const POINT& cur,
                               BOOL* pUp) {
    const double dist = Dist(start, target);
    const int peak = 20 + static_cast<int>(dist / 3);
    const POINT mid{(start.x + target.x) / 2, (start.y + target.y) / 2};
    const BOOL bUp = Dist2(start, mid) > Dist2(start, cur) ? TRUE : FALSE;
    if (pUp != nullptr)
        *pUp = bUp;
    const double r = bUp ? Dist(start, cur) : Dist(target, cur);
    double half = bUp ? Dist(start, mid) : Dist(target, mid);
    // Start and target may coincide; without this the division below would be by zero.
    if (half < 0.0001)
        half = 1.0;
    const int h = static_cast<int>(peak * std::sin(kPi * r / (2 * half)));
    return static_cast<int>(0.5 * h);
}

// Height by pace rather than by distance alone. While the pace is negative it grows with the
// square, then it stays at the peak until half the speed, and after that it falls with the
// distance left. At speed 100 and distance 300 the peak is 120: pace -50 gives 30, scaled to 20 at
// the end, and pace 0 gives 80.
int CMagicEffect::GetLobHeight(const POINT& start, const POINT& target, const POINT& cur, BOOL* pUp,
                               int nPace, int nSpeed) {
    double dist = Dist(start, target);
    const int peak = 20 + static_cast<int>(dist / 3);
    const BOOL bUp = nPace < nSpeed / 2 ? TRUE : FALSE;
    if (pUp != nullptr)
        *pUp = bUp;
    int h = 0;
    if (bUp && nPace < 0) {
        const float f = nSpeed != 0 ? static_cast<float>(nPace + nSpeed) / nSpeed : 0.0f;
        h = static_cast<int>(peak * f * f);
    } else if (bUp) {
        h = peak;
    } else {
        // Guards the division when start and target are the same point.
        if (dist < 0.0001)
            dist = 1.0;
        h = static_cast<int>(peak *
                             std::sin(kPi / 2 * std::min(0.8 * Dist(cur, target) / dist, 1.0)));
    }
    // Faster lobs fly higher: speed 150 keeps the height as it is, 75 halves it.
    return h * std::abs(nSpeed) / 150;
}

// The tilt is about an eighth of the yaw: 2.0 becomes 2.25 while rising and 1.75 while falling.
float CMagicEffect::TiltYaw(float fYaw, BOOL bUp) {
    const float fTilt = 0.785f * fYaw * 0.15915494f;
    return bUp ? fYaw + fTilt : fYaw - fTilt;
}

// Without a map both angles come out as zero, so callers can use them unchecked.
void CMagicEffect::Orient(const POINT& from, int zFrom, const POINT& to, int zTo, float* pYaw,
                          float* pPitch) {
    float angles[2] = {0.0f, 0.0f};
    if (ITessary* pMap = Map()) {
        const int a[3] = {from.x, from.y, zFrom};
        const int b[3] = {to.x, to.y, zTo};
        pMap->GetDirection(a, b, angles);
    }
    *pYaw = angles[0];
    *pPitch = angles[1];
}

// m_bStarted is set even if the map effect cannot be made, so a launch is tried only once; a later
// step finds the null pointer and reports the end.
BOOL CMagicEffect::Launch(const POINT& pos) {
    ITessary* pMap = Map();
    m_bStarted = TRUE;
    m_dwLaunchTime = timeGetTime();
    m_pMapEffect = pMap != nullptr ? pMap->AddEffect(&pos, m_strName.c_str(), 0, -1) : nullptr;
    if (m_pMapEffect == nullptr)
        return FALSE;
    m_posCur = pos;
    m_posStart = pos;
    return TRUE;
}

// Returns TRUE so that a caller can pass it straight on as the end of the flight. The pointer is
// dropped because the map effect must not be touched after Stop.
BOOL CMagicEffect::StopFlight() {
    if (m_pMapEffect != nullptr)
        m_pMapEffect->Stop();
    m_pMapEffect = nullptr;
    return TRUE;
}

// Results are applied only here. A flight broken off because a fighter is gone calls StopFlight
// directly and strikes nobody.
BOOL CMagicEffect::Arrive() {
    Hit();
    return StopFlight();
}

// TRUE means the flight is over and FALSE asks for another step. An unknown kind ends at once.
BOOL CMagicEffect::Process() {
    switch (m_nKind) {
    case 1000:
        return ProcessFollow();
    case 1001:
    case 1002:
        return ProcessArc();
    case 1003:
    case 1004:
        return ProcessLob();
    default:
        return TRUE;
    }
}

BOOL CMagicEffect::ProcessArc() {
    const int hbase = m_nHeight + 20;
    float yaw = 0.0f;
    float pitch = 0.0f;
    if (!m_bStarted) {
        CFighter* pCaster = FindFighter(m_nCasterType, m_idCaster);
        if (pCaster == nullptr)
            return TRUE;
        const POINT pos = PosOf(pCaster);
        if (!Launch(pos))
            return TRUE;
        if (CFighter* pTarget = FindFighter(m_nTargetType, m_idTarget)) {
            // Kind 1001 aims at the target's home position, 1002 at where it stands now, and a
            // fixed point overrides both. The aim is taken once at launch, so a target that moves
            // later is not followed.
            m_posTarget = m_nKind == 1001 ? FighterHomePos(pTarget) : PosOf(pTarget);
            if (m_bFixedTarget)
                m_posTarget = m_posFixed;
        }
        Orient(pos, -m_nOffsetY, m_posTarget, hbase, &yaw, &pitch);
        m_pMapEffect->SetAngles(yaw + 3.0f, pitch + 1.57f, pitch + 1.57f);
        return FALSE;
    }
    if (m_pMapEffect == nullptr)
        return TRUE;
    // Angles and arc are worked out from the position before this step, so the move must come
    // after them.
    Orient(m_posCur, 0, m_posTarget, hbase, &yaw, &pitch);
    BOOL bUp = FALSE;
    const int arc = GetArcHeight(m_posStart, m_posTarget, m_posCur, &bUp);
    float first = yaw + 3.0f;
    // Only kind 1002 leans with its rise and fall; 1001 keeps the plain yaw.
    if (m_nKind == 1002)
        first = TiltYaw(first, bUp);
    m_pMapEffect->SetAngles(first, pitch + 1.57f, pitch + 1.57f);
    const BOOL bArrived = StepToward(m_nSpeed, Seconds(m_dwLaunchTime), m_posTarget);
    m_pMapEffect->SetHeight(hbase - arc);
    return bArrived ? Arrive() : FALSE;
}

BOOL CMagicEffect::ProcessLob() {
    const int hbase = m_nHeight + 50;
    // Unlike the arc, a lob needs its caster on every step and breaks off without a hit when the
    // caster is gone.
    if (FindFighter(m_nCasterType, m_idCaster) == nullptr)
        return StopFlight();
    float yaw = 0.0f;
    float pitch = 0.0f;
    if (!m_bStarted) {
        const POINT pos = PosOf(FindFighter(m_nCasterType, m_idCaster));
        if (!Launch(pos))
            return TRUE;
        if (CFighter* pTarget = FindFighter(m_nTargetType, m_idTarget))
            m_posTarget = PosOf(pTarget);
        const POINT aim =
            m_nKind == 1003 ? m_posTarget : POINT{m_posTarget.x, m_posTarget.y + hbase};
        Orient(pos, -m_nOffsetY, aim, hbase, &yaw, &pitch);
        m_pMapEffect->SetAngles(yaw + 3.0f, pitch + 1.57f, pitch + 1.57f);
        return FALSE;
    }
    if (m_pMapEffect == nullptr)
        return TRUE;
    const float t = Seconds(m_dwLaunchTime);
    // The pace runs from minus the speed at launch through zero at half a second to the full speed
    // after one second, and on from there. At speed 100 a quarter of a second gives -50.
    const int pace =
        static_cast<int>(2.0f * static_cast<float>(m_nSpeed) * t - static_cast<float>(m_nSpeed));
    Orient(m_posCur, 0, m_posTarget, hbase, &yaw, &pitch);
    BOOL bUp = FALSE;
    int arc = GetLobHeight(m_posStart, m_posTarget, m_posCur, &bUp, pace, m_nSpeed);
    // Kind 1004 bends the opposite way, with the same curve on the other side of the base height.
    if (m_nKind == 1004)
        arc = -arc;
    m_pMapEffect->SetAngles(yaw + 3.0f, pitch + 1.57f, pitch + 1.57f);
    const BOOL bArrived = StepToward(pace, t, m_posTarget);
    m_pMapEffect->SetHeight(hbase - arc);
    return bArrived ? Arrive() : FALSE;
}

// Reads the target's position anew on each step, so the effect follows a moving target. Both
// fighters must still exist, or the flight stops without a hit.
BOOL CMagicEffect::ProcessFollow() {
    CFighter* pCaster = FindFighter(m_nCasterType, m_idCaster);
    CFighter* pTarget = FindFighter(m_nTargetType, m_idTarget);
    if (pCaster == nullptr || pTarget == nullptr)
        return StopFlight();
    const int hc = pCaster->GetShowHeight() - 50;
    const int ht = pTarget->GetShowHeight() - 50;
    const POINT cp = PosOf(pCaster);
    const POINT tp = PosOf(pTarget);
    float yaw = 0.0f;
    float pitch = 0.0f;
    if (!m_bStarted) {
        if (!Launch(cp))
            return TRUE;
        Orient(cp, hc, tp, ht, &yaw, &pitch);
        m_pMapEffect->SetAngles(yaw + 3.0f, pitch + 1.57f, pitch + 1.57f);
        return FALSE;
    }
    if (m_pMapEffect == nullptr)
        return TRUE;
    Orient(m_posCur, hc, tp, ht, &yaw, &pitch);
    m_pMapEffect->SetAngles(yaw + 3.0f, pitch + 1.57f, pitch + 1.57f);
    const BOOL bArrived = StepToward(m_nSpeed, Seconds(m_dwLaunchTime), tp);
    // Height runs in a straight line between the two fighters, measured along x, or along y when
    // their x is equal. With the caster at x 0 and height 60 and the target at x 100 and height
    // 20, x 25 gives 50. If both stand on one point, the caster's height stays.
    int h = hc;
    if (cp.x != tp.x)
        h = ht + (m_posCur.x - tp.x) * (hc - ht) / (cp.x - tp.x);
    else if (cp.y != tp.y)
        h = ht + (m_posCur.y - tp.y) * (hc - ht) / (cp.y - tp.y);
    m_pMapEffect->SetHeight(h);
    return bArrived ? Arrive() : FALSE;
}

// Needs a live map effect, which the callers check first. Without a map the position stays and the
// step counts as arrival, so a flight cannot hang.
BOOL CMagicEffect::StepToward(int nSpeed, float fTime, const POINT& to) {
    POINT next = m_posCur;
    ITessary* pMap = Map();
    const BOOL bArrived =
        pMap == nullptr || pMap->MoveStep(nSpeed, 0.0f, fTime, &m_posCur, &to, &next);
    m_posCur = next;
    m_pMapEffect->SetPos(&m_posCur);
    return bArrived;
}

void CMagicEffect::Hit() {
    if (!m_bHit)
        return;
    CBattle* pBattle = Battle();
    // Targets are kept by type and id and looked up now, since a fighter may have gone during the
    // flight; such a one is skipped.
    for (const HitTarget& hit : m_setHit) {
        CFighter* F = FindFighter(hit.nType, hit.id);
        if (F == nullptr || pBattle == nullptr)
            continue;
        // An action replaces the whole result: command 15 carries it, and neither state nor life
        // changes.
        if (hit.nAction != 0) {
            SBattleCommand cmd;
            cmd.nType = 15;
            cmd.nParam1 = hit.nAction;
            cmd.nDir = -1;
            F->AddCommand(cmd);
            continue;
        }
        // A dodge changes no life. The miss and the return to the normal view go in as two
        // sequences of their own, in that order.
        if (hit.nState == RESULT_DODGE) {
            if (CBattleCommandSequence* s = pBattle->NewCommandSequence()) {
                s->AddMiss(F, 0);
                pBattle->AddCommandSequence(&s, nullptr, TRUE);
                delete s;
            }
            if (CBattleCommandSequence* s = pBattle->NewCommandSequence()) {
                s->AddResetView(F);
                pBattle->AddCommandSequence(&s, nullptr, TRUE);
                delete s;
            }
            continue;
        }
        F->SetState(static_cast<std::int64_t>(hit.nState));
        int nValue = hit.nValue;
        F->AddLife(nValue, true, 1);
        // Runs after the hit's own life change. The pending value is read for the life command and
        // cleared only afterwards; left set, it would be applied again by the next such hit.
        if (hit.nState == RESULT_PENDING_SKILL && F->GetPendingSkillValue() > 0) {
            if (CBattleCommandSequence* s = pBattle->NewCommandSequence()) {
                s->AddMotion(F, 330, 0, -1, 0);
                pBattle->AddCommandSequence(&s, nullptr, FALSE);
                delete s;
            }
            if (CBattleCommandSequence* s = pBattle->NewCommandSequence()) {
                s->AddNamedCommand(F, "Phl_Skill_61101601_start", FALSE, 0, 0.0f);
                // The skill's value changes the fighter's life.
                s->AddLifeCommand(F, F->GetPendingSkillValue(), 0, 0);
                pBattle->AddCommandSequence(&s, nullptr, FALSE);
                delete s;
            }
            F->ClearPendingSkillValue();
            continue;
        }
        CFighter* pCaster = FindFighter(m_nCasterType, m_idCaster);
        CFighter* pTarget = FindFighter(m_nTargetType, m_idTarget);
        // Only the first call in this loop has an effect, as the hold is gone after it.
        ReleaseCaster();
        // The integer division accepts the values 50 to 59.
        if (pCaster != nullptr && pTarget != nullptr && pCaster->GetValueC() / 10 == 5 &&
            pTarget->IsPlayerAltForm())
            pTarget->AddEffect("wyfly_beat", false, true);
        SBattleCommand cmd;
        cmd.nParam1 = -1;
        cmd.nDir = F->GetDir();
        if (F->IsCasting()) {
            // A linked fighter is thrown in an arc instead of falling.
            if (pBattle->IsLinked(F)) {
                F->ClearCollideStage();
                cmd.nType = BCMD_HIT_FLIGHT;
            } else {
                cmd.nType = 17;
            }
            F->AddCommand(cmd);
        } else {
            // A fighter that is not casting gets command 19 with its own type. If it is busy after
            // that, command 17 is added as well, the same one a casting fighter gets when it is
            // not linked.
            cmd.nType = 19;
            cmd.nParam2 = F->GetType();
            F->AddCommand(cmd);
            if (F->IsBusy()) {
                SBattleCommand die;
                die.nType = 17;
                die.nParam1 = -1;
                die.nDir = F->GetDir();
                F->AddCommand(die);
            }
        }
    }
}
