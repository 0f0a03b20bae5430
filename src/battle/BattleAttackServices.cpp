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
#include "roledata/BattlePlayTables.h"
#include "roledata/BattleTables.h"
#include "roledata/RoleData.h"

#include <algorithm>
#include <cmath>

namespace {

// Look records by look key (BattlePlayLayout).
constexpr int TABLE_LOOK = ROLETABLE_FIGHTER_LOOK;
using BattlePlayLayout::LOOK_NAME;
using BattlePlayLayout::LOOK_TIME;
constexpr std::size_t LOOK_NAME_SIZE = BattlePlayLayout::NAME_SIZE;

// The look, the weapon's kind and the attack motion the fighter strikes
// with next: each look and weapon times its blows per motion.
std::uint64_t LookKey(const CFighter* p) {
    // Look 1003, weapon 410120 and motion 2 give 3 * 1000000 + 410 * 1000 + 2 = 3410002.
    return static_cast<std::uint64_t>(p->GetLook() % 1000) * 1000000 +
           static_cast<std::uint64_t>(p->GetRWeapon() / 1000) * 1000 +
           static_cast<std::uint64_t>(p->GetNextAttackMotion() % 1000);
}

double Distance(const CFighter* a, const CFighter* b) {
    // The first operand is widened before the subtraction, so the difference and its square are
    // computed in double and cannot overflow an int.
    const double dx = static_cast<double>(a->GetPos().x) - b->GetPos().x;
    const double dy = static_cast<double>(a->GetPos().y) - b->GetPos().y;
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace

BOOL CBattle::IsSpecialFighter(const CFighter* pFighter) const {
    if (pFighter == nullptr)
        return FALSE;
    // Dividing by 10000 keeps the leading digits: weapons 430000 to 439999 give 43, and 500000 to
    // 509999 give 50.
    const int nKind = pFighter->GetRWeapon() / 10000;
    return nKind == 43 || nKind == 50 ? TRUE : FALSE;
}

BOOL CBattle::GetFighterLookInfo(const CFighter* pFighter, LookInfo* pOut) const {
    if (pFighter == nullptr || pOut == nullptr)
        return FALSE;
    // `pOut` is written only after the record is found, so on FALSE it keeps what the caller had
    // in it. The three times lie four bytes apart from LOOK_TIME on.
    const CRoleRecord* pRecord = RoleDataExQuery()->GetRecord(TABLE_LOOK, LookKey(pFighter));
    if (pRecord == nullptr)
        return FALSE;
    for (int i = 0; i < 3; ++i)
        pOut->anTime[i] = pRecord->I32(LOOK_TIME + static_cast<std::size_t>(i) * 4);
    pOut->strName = pRecord->Text(LOOK_NAME, LOOK_NAME_SIZE);
    return TRUE;
}

const char* CBattle::GetHitEffectName(const CFighter* pFighter) {
    LookInfo info;
    if (!GetFighterLookInfo(pFighter, &info) || info.strName.empty())
        return nullptr;
    // The returned pointer leads into this member, because `info` ends with the call. The next
    // successful call overwrites the name, so a caller that needs it longer must copy it.
    m_strHitEffect = info.strName;
    return m_strHitEffect.c_str();
}

const CRoleRecord* CBattle::GetWeaponRecord(const CFighter* pFighter) const {
    if (pFighter == nullptr)
        return nullptr;
    // The same weapon throws and strikes differently by look and by side.
    const auto nSide = static_cast<std::uint32_t>(pFighter->GetSide());
    // The cut to 16 bits keeps the look out of the side's part of the key: side 1 and look 3 give
    // 65539. Weapon 410120 gives kind 410 as the second part.
    const auto nLook = static_cast<std::uint32_t>(static_cast<std::uint16_t>(pFighter->GetLook()));
    const auto nKind = static_cast<std::uint32_t>(
        (static_cast<std::uint32_t>(pFighter->GetRWeapon()) % 10000000u) / 1000u);
    return RoleDataExQuery()->GetRecord(BattleTableLayout::TABLE_WEAPON_RECORD,
                                        RoleKey(nSide * 65536u + nLook, nKind));
}

int CBattle::GetWeaponPercent(const CFighter* pFighter) const {
    // Two different fallbacks: 1 without a fighter, 100 when the fighter has no weapon record.
    if (pFighter == nullptr)
        return 1;
    const CRoleRecord* pRecord = GetWeaponRecord(pFighter);
    return pRecord != nullptr ? pRecord->I32(BattleTableLayout::WEAPON_HIT_DELAY) : 100;
}

int CBattle::GetHitDelay(const CFighter* pFighter) const {
    return GetWeaponPercent(pFighter);
}

int CBattle::GetFlightTime(const CFighter* pFrom, const CFighter* pTo, int nSpeed) const {
    // The speed test also keeps the division below from a zero divisor. A distance of 300 at speed
    // 10 gives 300 / 10 * 20 = 600 ms; fractions are cut off.
    if (pFrom == nullptr || pTo == nullptr || nSpeed <= 0)
        return 0;
    // The speed is in world units per 20 ms step.
    return static_cast<int>(Distance(pFrom, pTo) / nSpeed * 20.0);
}

CBattleClockWarp* CBattle::CreateClockWarp() {
    // Gives null while a warp already exists; GetClockWarp returns the running one.
    return CreateMotionClock();
}

CBattleClockWarp* CBattle::GetClockWarp() const {
    return GetMotionClock();
}

void CBattle::AddDownRecord(const CFighter* pAttacker, const CFighter* pTarget, int a, int b) {
    if (pAttacker == nullptr || pTarget == nullptr)
        return;
    // A pair is listed once, matched by id and type on both sides. A repeated pair keeps the `a`
    // and `b` of its first record.
    for (const DownRecord& r : m_setDownRecord) {
        if (r.idAttacker == pAttacker->GetID() && r.nAttackerType == pAttacker->GetType() &&
            r.idTarget == pTarget->GetID() && r.nTargetType == pTarget->GetType())
            return;
    }
    m_setDownRecord.push_back({pAttacker->GetID(), pAttacker->GetType(), pAttacker->GetSide(),
                               pTarget->GetID(), pTarget->GetType(), pTarget->GetSide(), a, b});
}

BOOL CBattle::HasSupportEntry(const BattleActionInfo* pAction) const {
    return pAction != nullptr && pAction->HasEntry(504) ? TRUE : FALSE;
}

CFighter* CBattle::MakeOwnedPhantling(CFighter* pOwner, OBJID idPhantling, int nKind) {
    return AddSummonedPhantling(pOwner, idPhantling, nKind);
}

void CBattle::AddSupportLeave(CBattleCommandSequence* pSequence, CFighter* pPhantling, int nDelay) {
    ReturnSupport(pSequence, pPhantling, 1, nDelay);
}

BOOL CBattle::TakeQueuedAction(BattleActionInfo* pAction) {
    // The queue is searched by address, so a pointer that is not queued is never dereferenced or
    // deleted.
    const auto it = std::find(m_deqAction.begin(), m_deqAction.end(), pAction);
    if (pAction == nullptr || it == m_deqAction.end())
        return FALSE;
    // The queue gives up its pointer before the action is deleted. After TRUE the caller's pointer
    // is dead and must not be used again.
    m_deqAction.erase(it);
    delete pAction;
    return TRUE;
}

BOOL CBattle::HasPhantlingShot(const BattleActionInfo* pAction) const {
    // Both entries are required; an action with one of the two does not count.
    return pAction != nullptr && pAction->HasEntry(505) && pAction->HasEntry(506) ? TRUE : FALSE;
}

CFighter* CBattle::GetReplayPhantling(const BattleActionInfo* pAction) {
    CFighter* pActor = pAction != nullptr
                           ? GetFighter(static_cast<int>(pAction->nActorType), pAction->idActor)
                           : nullptr;
    if (pActor == nullptr)
        return nullptr;
    // Longer magic ids lose their last two digits before the lookup: 1000100203 becomes 10001002,
    // while 10000000 itself stays as it is.
    std::uint32_t idMagic = pAction->idMagic;
    if (idMagic > 10000000)
        idMagic /= 100;
    const CRoleRecord* pKind =
        RoleDataExQuery()->GetRecord(MagicTableLayout::TABLE_REPLAY_KIND, idMagic);
    if (pKind == nullptr)
        return nullptr;
    const OBJID idKind = static_cast<OBJID>(pKind->I32(MagicTableLayout::REPLAY_KIND));
    // Takes the first fighter of type 2 that the actor owns, that is not busy, and that passes the
    // place and kind tests below; null when the lists hold none.
    for (const std::deque<CFighter*>& list : m_queFighter) {
        for (CFighter* p : list) {
            if (p == nullptr || p->GetType() != 2 || p->GetOwnerId() != pActor->GetID())
                continue;
            if (IsFighterBusy(2, p->GetID(), FALSE))
                continue;
            // Places are compared by their last digit, so position 13 matches position 3.
            if (p->GetPosIndex() % 10 != pActor->GetPosIndex() % 10)
                continue;
            // The kind is the monster id without its last five digits: 4200123 gives 42.
            if (p->GetMonsterId() / 100000 == idKind)
                return p;
        }
    }
    return nullptr;
}

void CBattle::ProcessMagicEffects() {
    // Newest first; an effect's hits may start new ones, which wait a frame.
    const std::size_t nAmount = m_setMagicEffect.size();
    // Counting down lets the erase below shift items that were already handled, so none is
    // skipped. Effects appended during the loop lie at or past nAmount at that time and are not
    // reached through the starting range.
    for (std::size_t i = nAmount; i-- > 0;) {
        // Process may also shorten the list, so the index is checked again in each round.
        if (i >= m_setMagicEffect.size())
            continue;
        // The raw pointer stays good if Process grows the list, since growth moves the owning
        // pointers and not the effects themselves.
        CMagicEffect* pEffect = m_setMagicEffect[i].get();
        if (pEffect == nullptr || pEffect->Process()) {
            // The caster is released while the effect still exists; the erase below destroys it.
            // That erase relies on `i` still naming this effect after Process has run.
            if (pEffect != nullptr)
                pEffect->ReleaseCaster();
            m_setMagicEffect.erase(m_setMagicEffect.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}
