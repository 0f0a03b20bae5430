/*
 * Plays ordinary attacks, either as a batch of like records that strike at once or as a single
 * record. RunAttackParse tries PlayAttackBatch first; that walks the battle's queue, gives each
 * record it accepts a new stream and a parser of its own, and takes it off the queue. When the
 * batch takes nothing, the given record plays on the default stream. Both ways lead through
 * ParseAttack, which passes one ParseParam by reference through the special entries and the attack
 * steps, then flushes it and finishes.
 */
#include "battle/parse/ParseAttack.h"

#include "battle/Battle.h"
#include "battle/BattleActionInfo.h"
#include "battle/Fighter.h"
#include "battle/PlaybackFighter.h"
#include "battle/SequenceStreamManager.h"
#include "battle/parse/ParseDispatch.h"
#include "battle/parse/ParseParam.h"

#include <new>

using namespace playback;

namespace {

// Status that keeps a fighter out of any batch.
constexpr std::uint32_t STATUS_NO_BATCH = 300028;

bool IsPlayerOrPhantling(std::uint32_t nType) {
    return nType == 1 || nType == 2;
}

} // namespace

BOOL CParseAttack::Run(BattleActionInfo& action, CSequenceStream*) {
    m_pActor = FindFighter(action.nActorType, action.idActor);
    m_pTarget = FindFighter(action.nTargetType, action.idTarget);
    ParseAction(action);
    return TRUE;
}

// One blocking entry keeps the whole record out; type 250 blocks with value 6 alone. Null entries
// are passed over, so a record without entries counts as batchable.
BOOL CParseAttack::IsBatchable(const BattleActionInfo* pAction) {
    if (pAction == nullptr)
        return FALSE;
    for (int i = 0; i < pAction->GetEntryAmount(); ++i) {
        const BattleTargetEntry* p = pAction->GetEntry(i);
        if (p == nullptr)
            continue;
        switch (p->nEffectType) {
        case 5:
        case 102:
        case 108:
        case 109:
        case 110:
        case 111:
        case 112:
        case 151:
        case 400:
        case 501:
            return FALSE;
        case 250:
            if (p->nValue == 6)
                return FALSE;
            break;
        default:
            break;
        }
    }
    return TRUE;
}

BOOL CParseAttack::PlayAttackBatch() {
    CBattle* pBattle = Battle();
    if (pBattle == nullptr)
        return FALSE;
    int i = 0;
    std::uint32_t T = 0;
    OBJID M = 0;
    int C = 0;
    int K = 0;
    // The queue changes while the batch takes records: walk by position.
    std::size_t nPos = 0;
    while (nPos < pBattle->GetActionQueue().size()) {
        BattleActionInfo* pAction = pBattle->GetActionQueue()[nPos];
        // Phase 0 fits any battle state. A record of another phase stays queued and is stepped
        // over, even in the middle of a batch.
        if (pAction == nullptr ||
            (pAction->nPhase != 0 &&
             pAction->nPhase != static_cast<std::uint32_t>(pBattle->GetState()))) {
            ++nPos;
            continue;
        }
        // Other actions are stepped over until the first attack is taken; after that one of them
        // ends the batch. With actions 100, 1, 1, 100, 1 the two neighbouring attacks can play
        // together and the last stays queued.
        if (pAction->nAction != 1) {
            if (i > 0)
                break;
            ++nPos;
            continue;
        }
        if (!IsBatchable(pAction))
            break;
        CFighter* pActor = FindFighter(pAction->nActorType, pAction->idActor);
        if (pActor == nullptr) {
            ++nPos;
            continue;
        }
        if (pBattle->IsSpecialFighter(pActor) || FighterHasStatus(pActor, STATUS_NO_BATCH))
            break;
        // The first record taken fixes what the rest must match: the camp, and for type 4 also the
        // monster id and the value in C. Types 1 and 2 may mix within a camp, but neither mixes
        // with type 4.
        if (i == 0) {
            T = pAction->nActorType;
            M = pActor->GetMonsterId();
            C = pActor->GetValueC();
            K = pActor->GetCamp();
        } else {
            if (pActor->GetCamp() != K)
                break;
            if (pAction->nActorType == T) {
                if (T == 4 && (pActor->GetMonsterId() != M || pActor->GetValueC() != C))
                    break;
            } else if (!IsPlayerOrPhantling(pAction->nActorType) || !IsPlayerOrPhantling(T)) {
                break;
            }
        }
        CSequenceStream* pStream = new (std::nothrow) CSequenceStream;
        if (pStream == nullptr)
            break;
        {
            CParseAttack parse;
            parse.Run(*pAction, pStream);
            parse.ParseAttack(pAction, pStream);
        }
        pBattle->GetStreamManager()->AddStream(pStream);
        // Parsing must be over by now, as the record is deleted here. nPos stays put because the
        // next record moves into the freed position.
        pBattle->TakeQueuedAction(pAction);
        ++i;
    }
    return i > 0 ? TRUE : FALSE;
}

BOOL CParseAttack::ParseAttack(BattleActionInfo* pAction, CSequenceStream* pStream) {
    CBattle* pBattle = Battle();
    if (pAction == nullptr || pStream == nullptr)
        return FALSE;
    BattleActionInfo& action = *pAction;
    m_pActor = FindFighter(action.nActorType, action.idActor);
    m_pTarget = FindFighter(action.nTargetType, action.idTarget);
    ClearTargets(action);
    if (m_pActor != nullptr && !action.HasEntry(113))
        m_pActor->SetState(static_cast<std::int64_t>(action.ucActorState));
    ParseParam param;
    param.pAction = pAction;
    param.pStream = pStream;
    param.pAttacker = m_pActor;
    param.pTarget = m_pTarget;
    param.bSpecialActor = pBattle != nullptr && pBattle->IsSpecialFighter(m_pActor)
                              ? std::uint8_t{1}
                              : std::uint8_t{0};
    PrepareEntries(action, nullptr);
    // Runs ahead of the choice below, since redirecting the target or swapping the attacker works
    // on the same param the attack steps receive.
    AddSpecialEntries(param);
    if (action.HasEntry(5)) {
        AttackCounter(param);
    } else {
        AttackApproach(param);
        AttackEntries(param);
        AttackReturn(param);
    }
    param.FlushSequence();
    Finish(pAction, 0, pStream);
    return TRUE;
}

void CParseAttack::AddSpecialEntries(ParseParam& param) {
    BattleActionInfo* pAction = param.pAction;
    if (pAction == nullptr)
        return;
    if (pAction->HasEntry(107))
        RedirectTarget(param);
    if (pAction->HasEntry(151))
        SwapAttacker(param);
    if (pAction->HasEntry(400))
        CompanionJoin(param);
    CBattle* pBattle = Battle();
    if (pBattle != nullptr && pBattle->HasPhantlingShot(pAction)) {
        if (param.bSpecialActor)
            pBattle->ShowPhantlingShot(pAction, param.pStream);
        else
            PhantlingShot(param);
    }
    if (pAction->HasEntry(450) && pAction->HasEntry(451))
        HandleLinkedEntries(*pAction);
}

int RunAttackParse(BattleActionInfo& action) {
    TraceParseClass("CParseAttack");
    CBattle* pBattle = Battle();
    if (pBattle == nullptr)
        return 0;
    CSequenceStream* pDefault = pBattle->GetStreamManager()->GetDefaultStream();
    CParseAttack parse;
    parse.Run(action, pDefault);
    // The batch may have deleted action itself, so nothing may touch it once this returns TRUE.
    if (parse.PlayAttackBatch())
        return 1;
    parse.ParseAttack(&action, pDefault);
    return 0;
}
