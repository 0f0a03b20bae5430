// The result actions: code 100 one record at a time, codes 101 and 102
// gathered from the action queue into one sequence.
#include "battle/parse/ParseActions.h"

#include "battle/Battle.h"
#include "battle/BattleActionInfo.h"
#include "battle/BattleCommandSequence.h"
#include "battle/Fighter.h"
#include "battle/PlaybackFighter.h"
#include "battle/SequenceStreamManager.h"
#include "battle/parse/ParseDispatch.h"
#include "battle/parse/ParseSkill.h"
#include "roledata/RoleData.h"

#include <string>
#include <vector>

using namespace playback;

namespace {

std::string StatusEffectName(std::uint32_t idStatus) {
    const CRoleRecord* pRecord = RoleDataQuery()->GetRecord(ActionLayout::TABLE_STATUS, idStatus);
    // An unknown status gives an empty string, the same as a record without a name, so
    // PlayStatusEffect needs a single test for both.
    return pRecord != nullptr ? pRecord->Text(ActionLayout::STATUS_NAME, ActionLayout::NAME_SIZE)
                              : std::string();
}

void PlayStatusEffect(CBattleCommandSequence* pSequence, CFighter* pFighter,
                      std::uint32_t idStatus) {
    const std::string strName = StatusEffectName(idStatus);
    if (!strName.empty())
        pSequence->AddNamedCommand(pFighter, strName.c_str(), FALSE, 0, 0.0f);
}

} // namespace

// Shared by the single record and the batches. Life, death and effect commands are put on
// pSequence, which the caller hands over afterwards, while changes of maximum life, status and
// look act on the fighter at once. Without a sequence nothing is applied, not even those direct
// changes.
void ApplyResultEntries(CParse& parse, BattleActionInfo& action, CBattleCommandSequence* pSequence,
                        int nCode) {
    if (pSequence == nullptr)
        return;
    const bool bGathered = nCode == 101 || nCode == 102;
    for (int i = 0; i < action.GetEntryAmount(); ++i) {
        const BOOL bHandled = parse.HandleEntry(action, i);
        const BattleTargetEntry* E = parse.m_pEntry;
        if (E == nullptr)
            continue;
        // Types 50 and 51 go on to the switch even when HandleEntry has dealt with them; for any
        // other type its TRUE ends the work on the entry.
        if (bHandled && E->nEffectType != 50 && E->nEffectType != 51)
            continue;
        CFighter* F = parse.m_pFighter;
        if (F == nullptr)
            continue;
        int v = E->nValue;
        switch (E->nEffectType) {
        case 22:
            if (parse.IsDeadTarget(action, F))
                break;
            // The first match wins, so a fighter that is both casting and busy gets the casting
            // command. The plain life change is left for a fighter that is neither.
            if (F->IsCasting()) {
                pSequence->AddDieCasting(F, v, 200, 1);
            } else if (F->IsBusy()) {
                pSequence->AddDie(F, v, 0, 1, nullptr);
            } else {
                if (v != 0)
                    pSequence->AddLifeCommand(F, v, 0, 0);
                // The magic's id is used as a status id here. The effect plays even when v is 0
                // and no life command was added.
                if (bGathered)
                    PlayStatusEffect(pSequence, F, action.idMagic);
            }
            break;
        case 23:
            F->AddMaxLife(v);
            break;
        case 24:
            F->ShowLifeChange(v, true);
            break;
        case 25:
            F->ShowManaChange(v);
            break;
        case 50:
            // Code 100 just refreshes the status. A gathered record carries the change itself: a
            // value other than 0 adds status nParam, 0 removes it, and code 102 passes 1 along
            // with the removal.
            if (!bGathered)
                F->UpdateStatus();
            else if (v != 0)
                F->AddStatus(E->nParam, 255, 0);
            else
                F->DelStatus(E->nParam, nCode == 102 ? 1 : 0);
            break;
        case 103:
            // nParam packs two numbers: the last three digits are the look, the part from ten
            // million up is the transform, and the digits between are ignored. 120000345 gives
            // look 345 and transform 12.
            F->SetLook(static_cast<int>(E->nParam % 1000));
            F->SetTransform(static_cast<int>(E->nParam / 10000000));
            break;
        case 200:
            PlayStatusEffect(pSequence, F, static_cast<std::uint32_t>(v));
            break;
        default:
            break;
        }
    }
}

BOOL CParseResult::ParseAction(BattleActionInfo& action) {
    CBattle* pBattle = Battle();
    if (pBattle == nullptr)
        return FALSE;
    CBattleCommandSequence* S = pBattle->NewCommandSequence();
    ApplyResultEntries(*this, action, S, 100);
    pBattle->ClearStatusGroups();
    HandSequence(S, nullptr);
    return TRUE;
}

BOOL CParseSkill::PlayResultBatch(std::uint32_t nCode) {
    CBattle* pBattle = Battle();
    if (pBattle == nullptr)
        return FALSE;
    CBattleCommandSequence* S = pBattle->NewCommandSequence();
    // The queue is walked on a copy: each played record leaves it at once.
    const std::vector<BattleActionInfo*> queue(pBattle->GetActionQueue().begin(),
                                               pBattle->GetActionQueue().end());
    const auto nState = static_cast<std::uint32_t>(pBattle->GetState());
    for (BattleActionInfo* p : queue) {
        if (p == nullptr || p->nAction != nCode || p->bText != 0)
            continue;
        // Phase 0 fits any battle state; another phase has to equal the state read before the
        // loop. In state 2 the records of phases 0 and 2 play, and one of phase 3 stays queued.
        if (p->nPhase != 0 && p->nPhase != nState)
            continue;
        ApplyResultEntries(*this, *p, S, static_cast<int>(nCode));
        // Taking the record out right after it is applied keeps a later batch from playing it
        // again.
        pBattle->TakeQueuedAction(p);
    }
    pBattle->ClearStatusGroups();
    HandSequence(S, m_pStream);
    return TRUE;
}

BOOL CParseSkill::PlayResultBatch101() {
    return PlayResultBatch(101);
}

BOOL CParseSkill::PlayResultBatch102() {
    return PlayResultBatch(102);
}

int RunResultParse(BattleActionInfo& action) {
    return RunParseOnce<CParseResult>(action, "CParseResult");
}

// The action passed in just selects the code, 102 or else 101; the entries played come from the
// battle's queue. The stream has to be set before the batch runs, because the finished sequence is
// handed to it.
int RunResultBatch(BattleActionInfo& action) {
    TraceParseClass("CParseSkill");
    CBattle* pBattle = Battle();
    if (pBattle == nullptr)
        return 0;
    CParseSkill parse;
    parse.m_pStream = pBattle->GetStreamManager()->GetDefaultStream();
    if (action.nAction == 102)
        parse.PlayResultBatch102();
    else
        parse.PlayResultBatch101();
    return 1;
}
