// The battle's services for the attack steps: look timings and hit
// effects, attack points, flight times, the clock warp and the felled list.
#include "battle/Battle.h"
#include "battle/BattleActionInfo.h"
#include "battle/BattleClockWarp.h"
#include "battle/BattleCommandSequence.h"
#include "battle/Fighter.h"
#include "battle/PlaybackFighter.h"
#include "battle/parse/Parse.h"
#include "battle/parse/ParseParam.h"
#include "roledata/RoleData.h"

#include <algorithm>
#include <cmath>

namespace {

// Look records by look key: the three timings at 0, 4, 8 and the hit
// effect's name from 12 (64 bytes).
constexpr int TABLE_LOOK = 45;
constexpr std::size_t LOOK_NAME = 12;
constexpr std::size_t LOOK_NAME_SIZE = 64;
// Weapon-kind records by weapon / 1000: the ranged hit delay at 12.
constexpr int TABLE_WEAPON_KIND = 44;
constexpr std::size_t WEAPON_HIT_DELAY = 12;
// World units per second a fighter travels.
constexpr int kTravelSpeed = 400;

std::uint64_t LookKey(const CFighter* p) {
    return static_cast<std::uint64_t>(p->GetRWeapon() / 1000) * 1000 +
           static_cast<std::uint64_t>(p->GetLook() % 1000) * 1000000;
}

double Distance(const CFighter* a, const CFighter* b) {
    const double dx = static_cast<double>(a->GetPos().x) - b->GetPos().x;
    const double dy = static_cast<double>(a->GetPos().y) - b->GetPos().y;
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace

BOOL CBattle::IsSpecialFighter(const CFighter* pFighter) const {
    if (pFighter == nullptr)
        return FALSE;
    const int nKind = pFighter->GetRWeapon() / 10000;
    return nKind == 43 || nKind == 50 ? TRUE : FALSE;
}

BOOL CBattle::GetFighterLookInfo(const CFighter* pFighter, LookInfo* pOut) const {
    if (pFighter == nullptr || pOut == nullptr)
        return FALSE;
    const CRoleRecord* pRecord = RoleDataExQuery()->GetRecord(TABLE_LOOK, LookKey(pFighter));
    if (pRecord == nullptr)
        return FALSE;
    for (int i = 0; i < 3; ++i)
        pOut->anTime[i] = pRecord->I32(static_cast<std::size_t>(i) * 4);
    pOut->strName = pRecord->Text(LOOK_NAME, LOOK_NAME_SIZE);
    return TRUE;
}

const char* CBattle::GetHitEffectName(const CFighter* pFighter) {
    LookInfo info;
    if (!GetFighterLookInfo(pFighter, &info) || info.strName.empty())
        return nullptr;
    m_strHitEffect = info.strName;
    return m_strHitEffect.c_str();
}

BOOL CBattle::GetAttackPos(const CFighter* pAttacker, const CFighter* pTarget, POINT* pOut) const {
    if (pAttacker == nullptr || pTarget == nullptr || pOut == nullptr)
        return FALSE;
    // One cell in front of the target, on the attacker's side.
    const int nStep = m_pGamemap != nullptr ? GetCellStepX() : 80;
    pOut->x = pTarget->GetPos().x;
    pOut->y = pTarget->GetPos().y + (pAttacker->GetSide() == 2 ? nStep : -nStep);
    return TRUE;
}

int CBattle::GetHitDelay(const CFighter* pFighter) const {
    if (pFighter == nullptr)
        return 1;
    const CRoleRecord* pRecord = RoleDataExQuery()->GetRecord(
        TABLE_WEAPON_KIND, static_cast<std::uint32_t>(pFighter->GetRWeapon() / 1000));
    return pRecord != nullptr ? pRecord->I32(WEAPON_HIT_DELAY) : 100;
}

int CBattle::GetFlightTime(const CFighter* pFrom, const CFighter* pTo, int nSpeed) const {
    if (pFrom == nullptr || pTo == nullptr || nSpeed <= 0)
        return 0;
    // The speed is in world units per 20 ms step.
    return static_cast<int>(Distance(pFrom, pTo) / nSpeed * 20.0);
}

int CBattle::GetTravelTime(const CFighter* pFrom, const CFighter* pTo) const {
    if (pFrom == nullptr || pTo == nullptr)
        return 0;
    return static_cast<int>(Distance(pFrom, pTo) / kTravelSpeed * 1000.0);
}

void CBattle::GetSideOffset(const CFighter* pFighter, POINT* pPos) const {
    if (pFighter == nullptr || pPos == nullptr)
        return;
    const int nStep = m_pGamemap != nullptr ? GetCellStepX() : 80;
    const int d = pFighter->GetSide() == 2 ? 1 : -1;
    pPos->x += d * nStep;
    pPos->y += d * nStep;
}

CBattleClockWarp* CBattle::CreateClockWarp() {
    return CreateMotionClock();
}

CBattleClockWarp* CBattle::GetClockWarp() const {
    return GetMotionClock();
}

void CBattle::AddDownRecord(const CFighter* pAttacker, const CFighter* pTarget, int a, int b) {
    if (pAttacker == nullptr || pTarget == nullptr)
        return;
    for (const DownRecord& r : m_setDownRecord) {
        if (r.idAttacker == pAttacker->GetID() && r.nAttackerType == pAttacker->GetType() &&
            r.idTarget == pTarget->GetID() && r.nTargetType == pTarget->GetType())
            return;
    }
    m_setDownRecord.push_back({pAttacker->GetID(), pAttacker->GetType(), pAttacker->GetSide(),
                               pTarget->GetID(), pTarget->GetType(), pTarget->GetSide(), a, b});
}

void CBattle::AddStoneDieSequence(CBattleCommandSequence* pSequence, CFighter* pFighter,
                                  int nDelay) {
    if (pSequence != nullptr)
        pSequence->AddNamedCommand(pFighter, "stone_die", FALSE, nDelay, 0.0f);
}

BOOL CBattle::HasSupportEntry(const BattleActionInfo* pAction) const {
    return pAction != nullptr && pAction->HasEntry(504) ? TRUE : FALSE;
}

void CBattle::AddSupportAttack(const BattleActionInfo*, CBattleCommandSequence*, int) {}

OBJID CBattle::FindGuardId(OBJID) const {
    return 0;
}

void CBattle::AddGuardAttack(const BattleActionInfo*, CBattleCommandSequence*, int, int) {}

CFighter* CBattle::MakeOwnedPhantling(CFighter*, OBJID, int) {
    return nullptr;
}

void CBattle::AddSupportLeave(CBattleCommandSequence* pSequence, CFighter* pPhantling, int nDelay) {
    if (pSequence == nullptr || pPhantling == nullptr)
        return;
    pSequence->AddSinkOffset(pPhantling, 0, nDelay);
    if (!pPhantling->IsActive())
        pSequence->AddSetActive(pPhantling, 0, nDelay);
}

BOOL CBattle::TakeQueuedAction(BattleActionInfo* pAction) {
    const auto it = std::find(m_deqAction.begin(), m_deqAction.end(), pAction);
    if (pAction == nullptr || it == m_deqAction.end())
        return FALSE;
    m_deqAction.erase(it);
    delete pAction;
    return TRUE;
}

BOOL CBattle::HasPhantlingShot(const BattleActionInfo* pAction) const {
    return pAction != nullptr && pAction->HasEntry(505) && pAction->HasEntry(506) ? TRUE : FALSE;
}

void CBattle::ShowPhantlingShot(BattleActionInfo* pAction, CSequenceStream* pStream) {
    if (!HasPhantlingShot(pAction))
        return;
    // The shot of a ranged actor plays as the shot of any other attacker,
    // on the stream it is given.
    ParseParam param;
    param.pAction = pAction;
    param.pStream = pStream;
    param.pAttacker = GetFighter(static_cast<int>(pAction->nActorType), pAction->idActor);
    param.pTarget = GetFighter(static_cast<int>(pAction->nTargetType), pAction->idTarget);
    CParse parse;
    parse.m_pActor = param.pAttacker;
    parse.m_pTarget = param.pTarget;
    parse.PhantlingShot(param);
}

OBJID CBattle::FindSupportId(const CFighter* pFighter) const {
    if (pFighter == nullptr)
        return 0;
    const OBJID idOwner = pFighter->GetType() == 2 ? pFighter->GetOwnerId() : pFighter->GetID();
    // The owner's Phantling that can fight, other than the fighter itself.
    for (const std::deque<CFighter*>& list : m_queFighter) {
        for (CFighter* p : list) {
            if (p == nullptr || p == pFighter || p->GetType() != 2 || p->GetOwnerId() != idOwner)
                continue;
            if (p->IsDead() || p->HasStatus(501224) || p->HasStatus(300027))
                continue;
            return p->GetID();
        }
    }
    return 0;
}

BOOL CBattle::GetPointBetween(const CFighter* pA, const CFighter* pB, float fRatio,
                              POINT* pOut) const {
    if (pA == nullptr || pB == nullptr || pOut == nullptr)
        return FALSE;
    const BattlePoint a = pA->GetPos();
    const BattlePoint b = pB->GetPos();
    pOut->x = a.x + static_cast<int>(static_cast<float>(b.x - a.x) * fRatio);
    pOut->y = a.y + static_cast<int>(static_cast<float>(b.y - a.y) * fRatio);
    return TRUE;
}

CFighter* CBattle::GetReplayPhantling(const BattleActionInfo* pAction) {
    CFighter* pActor = pAction != nullptr
                           ? GetFighter(static_cast<int>(pAction->nActorType), pAction->idActor)
                           : nullptr;
    if (pActor == nullptr)
        return nullptr;
    std::uint32_t idMagic = pAction->idMagic;
    if (idMagic > 10000000)
        idMagic /= 100;
    // Table 183: by magic id, the kind of Phantling (monster id / 100000)
    // that replays it, at 0.
    const CRoleRecord* pKind = RoleDataExQuery()->GetRecord(183, idMagic);
    if (pKind == nullptr)
        return nullptr;
    const OBJID idKind = static_cast<OBJID>(pKind->I32(0));
    for (const std::deque<CFighter*>& list : m_queFighter) {
        for (CFighter* p : list) {
            if (p == nullptr || p->GetType() != 2 || p->GetOwnerId() != pActor->GetID())
                continue;
            if (IsFighterBusy(2, p->GetID(), FALSE))
                continue;
            if (p->GetPosIndex() % 10 != pActor->GetPosIndex() % 10)
                continue;
            if (p->GetMonsterId() / 100000 == idKind)
                return p;
        }
    }
    return nullptr;
}

void CBattle::ProcessMagicEffects() {
    // Newest first; an effect's hits may start new ones, which wait a frame.
    const std::size_t nAmount = m_setMagicEffect.size();
    for (std::size_t i = nAmount; i-- > 0;) {
        if (i >= m_setMagicEffect.size())
            continue;
        CMagicEffect* pEffect = m_setMagicEffect[i].get();
        if (pEffect == nullptr || pEffect->Process()) {
            if (pEffect != nullptr)
                pEffect->ReleaseCaster();
            m_setMagicEffect.erase(m_setMagicEffect.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}
