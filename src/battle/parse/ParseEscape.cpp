// The escape actions: code 9 (with the hero's own escape) and code 6 (with
// the companions of a monster following it).
#include "battle/parse/ParseActions.h"

#include "battle/Battle.h"
#include "battle/BattleActionInfo.h"
#include "battle/BattleCommandSequence.h"
#include "battle/Fighter.h"
#include "battle/PlaybackFighter.h"
#include "battle/SequenceStreamManager.h"
#include "battle/parse/ParseDispatch.h"

#include <new>

using namespace playback;

namespace {

// Steps 1 to 4 shared by both codes; FALSE without an actor. Only code 6
// lets a monster's companions follow it (entry 402).
BOOL PlayEscapes(CParse& parse, BattleActionInfo& action, bool bCompanions) {
    CBattle* pBattle = Battle();
    CFighter* pActor = parse.m_pActor;
    if (pBattle == nullptr || pActor == nullptr)
        return FALSE;
    // Runs before the entries are walked, so it holds even when no sequence can be made.
    pActor->SetState(static_cast<std::int64_t>(action.ucActorState));
    CBattleCommandSequence* S = pBattle->NewCommandSequence();
    if (S != nullptr) {
        S->SetStrictIdle();
        for (int i = 0; i < action.GetEntryAmount(); ++i) {
            // Entries that HandleEntry reports as done are skipped. The switch reads m_pEntry and
            // m_pFighter for entry i, so this call has to come first.
            if (parse.HandleEntry(action, i))
                continue;
            switch (parse.m_pEntry->nEffectType) {
            case 2:
                S->AddEscape(parse.m_pFighter, parse.m_pEntry->nValue, 0);
                break;
            // Takes fixed arguments, 1 and 100, where type 2 passes the entry's own value and 0.
            case 202:
                S->AddEscape(parse.m_pFighter, 1, 100);
                break;
            case 402:
                // The companions are looked up by the action's actor, not by the entry's fighter.
                if (bCompanions)
                    pBattle->FollowUpCompanions(action.idActor);
                break;
            default:
                break;
            }
        }
        HandSequence(S, nullptr);
    }
    pActor->UpdateStatus();
    return TRUE;
}

} // namespace

BOOL CParseEscapeEx::ParseAction(BattleActionInfo& action) {
    return PlayEscapes(*this, action, true);
}

BOOL CParseEscape::ParseAction(BattleActionInfo& action) {
    // TRUE proves that both the battle and m_pActor exist, so neither is tested again below.
    if (!PlayEscapes(*this, action, false))
        return FALSE;
    CBattle* pBattle = Battle();
    CBattleCommandSequence* S = pBattle->NewCommandSequence();
    // Ids count only together with the type: the actor must be a type 1 fighter whose id is the
    // hero's.
    if (S != nullptr && m_pActor->GetType() == 1 && m_pActor->GetID() == pBattle->GetHeroId()) {
        S->AddBattleCommand(0, 0, 0);
        pBattle->SetHeroCamp(m_pActor->GetCamp());
    }
    HandSequence(S, nullptr);
    // With nothrow a failed allocation gives null; the closing stream is then left out and the
    // action still counts as played.
    auto* pStream = new (std::nothrow) CSequenceStream;
    if (pStream != nullptr) {
        Finish(&action, 0, pStream);
        pBattle->GetStreamManager()->AddStream(pStream);
    }
    return TRUE;
}

int RunEscapeParse(BattleActionInfo& action) {
    // Code 6 alone takes the companion variant; every other code lands in CParseEscape.
    if (action.nAction == 6)
        return RunParseOnce<CParseEscapeEx>(action, "CParseEscapeEx");
    return RunParseOnce<CParseEscape>(action, "CParseEscape");
}
