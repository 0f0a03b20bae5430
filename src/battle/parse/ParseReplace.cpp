// Conjured replacements (actions 11 and 12): the actor conjures, fighters
// leave the field and others enter in their place, some with a companion.
#include "battle/Battle.h"
#include "battle/BattleActionInfo.h"
#include "battle/BattleCommandSequence.h"
#include "battle/Fighter.h"
#include "battle/PlaybackFighter.h"
#include "battle/PlaybackLog.h"
#include "battle/parse/ParseActions.h"
#include "battle/parse/ParseDispatch.h"
#include "foundation/BaseFunc.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "roledata/RoleData.h"

#include <string>
#include <vector>

using namespace playback;

namespace {

constexpr int MOTION_CONJURE = 901;

} // namespace

// One sequence collects the commands of the whole action and is queued after the loop; a second
// one then takes the companions away. The result is TRUE on each path, so a failed action, a
// missing actor or a missing sequence plays nothing and still counts as parsed.
BOOL CParseReplace::ParseAction(BattleActionInfo& action) {
    using namespace ActionLayout;
    CBattle* pBattle = Battle();
    if (pBattle == nullptr || action.bSuccess == 0)
        return TRUE;
    if (m_pActor == nullptr) {
        LogPlaybackAssert("false", 28, "battle/Parse/ParseReplace");
        return TRUE;
    }
    CBattleCommandSequence* S = pBattle->NewCommandSequence();
    if (S == nullptr)
        return TRUE;
    S->SetStrictIdle();
    S->AddMotion(m_pActor, MOTION_CONJURE, 0, -1, 0);
    S->AddNamedCommand(m_pActor, "conjure", FALSE, 0, 0.0f);
    std::vector<CFighter*> companions;
    for (int i = 0; i < action.GetEntryAmount(); ++i) {
        // HandleEntry also sets m_pFighter and m_pEntry, which the rest of the loop body reads, so
        // it has to run first. An entry it reports as handled needs nothing more here.
        if (HandleEntry(action, i))
            continue;
        CFighter* F = m_pFighter;
        const BattleTargetEntry* E = m_pEntry;
        if (F == nullptr || E == nullptr) {
            LogMsg("Replace: entry %d names no fighter of the battle; it is skipped", i);
            continue;
        }
        const CRoleRecord* rec = RoleDataExQuery()->NeedRecord(
            TABLE_SUMMON, static_cast<std::uint32_t>(F->GetMonsterId()), "summonappear", "replace");
        // A missing record reads as 0 in each field: the delays become 0 and the companion branch
        // is skipped, yet the fighter is still marked and placed.
        auto field = [rec](std::size_t off) { return rec != nullptr ? rec->I32(off) : 0; };
        switch (E->nEffectType) {
        case 3: {
            PostCmdToMainWnd(UICMD_PHANTLING_MARK, static_cast<int>(F->GetID()));
            F->SetState(static_cast<std::int64_t>(E->nParam));
            const int nIndex = pBattle->ConvertPlace(F->GetPosIndex());
            const int nCamp = F->GetCamp();
            // The cell depends on the converted place index and on the formation the camp has now.
            // Without a record for it the fighter gets no position command, but the commands after
            // it are still added.
            const PlaceRecord* pPlace =
                pBattle->GetPlaceRecord(nCamp, nIndex, pBattle->GetCampFormation(nCamp), "replace");
            POINT pos{0, 0};
            if (pPlace != nullptr && pBattle->GetBattleMap() != nullptr)
                pBattle->GetBattleMap()->CellToWorld(pPlace->cell.x, pPlace->cell.y, &pos.x,
                                                     &pos.y);
            if (pPlace == nullptr)
                LogMsg("Replace: fighter %u has no cell for place %d of camp %d; it is not "
                       "placed",
                       static_cast<unsigned>(F->GetID()), nIndex, nCamp);
            else
                S->AddSetPos(F, pos.x, pos.y, field(SUMMON_ACTIVATION_DELAY));
            S->AddClearQueuedEffects(F, 0);
            if (pBattle->IsHeroOrOwnPhantling(F))
                pBattle->SetHeroPhantlingId(F->GetID());
            if (rec != nullptr) {
                const std::string strAppear = rec->Text(SUMMON_APPEAR_NAME, NAME_SIZE);
                if (!strAppear.empty())
                    S->AddNamedCommand(F, strAppear.c_str(), FALSE, 0, 0.0f);
                if (field(SUMMON_EXTRA) > 0) {
                    // The fighter is switched off at 0 and on again after the activation delay,
                    // when the timed value starts too. With a delay of 500 the three commands
                    // carry 0, 500 and 500.
                    S->AddSetActive(F, 0, 0);
                    S->AddSetActive(F, 1, field(SUMMON_ACTIVATION_DELAY));
                    S->AddTimedValue(F, field(SUMMON_EXTRA), field(SUMMON_ACTIVATION_DELAY));
                }
                if (field(SUMMON_APPEAR_ACTION) != 0)
                    S->AddMotion(F, field(SUMMON_APPEAR_ACTION), 0, -1, field(SUMMON_APPEAR_DELAY));
            }
            if (field(SUMMON_COMPANION_TYPE) > 0) {
                CFighter* C = pBattle->AddConjuredFighter(F, field(SUMMON_COMPANION_TYPE));
                if (C != nullptr) {
                    companions.push_back(C);
                    // Directions run from 0 to 7, so the turn by three steps wraps: a home
                    // direction of 6 gives (6 + 3) % 8 = 1.
                    const int d = (F->GetHomeDir() + 3) % 8;
                    const int nWalk = field(SUMMON_COMPANION_WALK);
                    // The companion walks to the fighter's own cell, so without a place record
                    // there is no walk; it is still activated and given its motion.
                    if (pPlace != nullptr)
                        S->AddMove(C, &pos, d, 0, nWalk, 0, ParseLayout::WALK_SPEED, FALSE);
                    // Activation comes 10 after the walk time: a walk of 300 gives 310.
                    S->AddSetActive(C, 1, nWalk + 10);
                    S->AddMotion(C, field(SUMMON_COMPANION_ACTION), 0, d,
                                 field(SUMMON_COMPANION_ACTION_DELAY));
                    // The switch-off is added when it lies beyond the walk time. With a walk of
                    // 300, a value of 200 or an unset 0 adds none, and the companion stays until
                    // it is removed below.
                    if (field(SUMMON_COMPANION_OFF) > nWalk)
                        S->AddSetActive(C, 0, field(SUMMON_COMPANION_OFF));
                }
            }
            break;
        }
        case 4:
            PostCmdToMainWnd(UICMD_PHANTLING_UNMARK, static_cast<int>(F->GetID()));
            F->SetState(static_cast<std::int64_t>(E->nParam));
            S->AddActivity(F, 1, 0);
            S->AddResetDisplay(F, 0);
            S->AddClearQueuedEffects(F, 0);
            break;
        case 153:
            // nParam serves twice: as the state set at once and as an argument of the life command
            // that is queued.
            F->SetState(static_cast<std::int64_t>(E->nParam));
            S->AddLifeState(F, 0, E->nValue, static_cast<int>(E->nParam), 0, nullptr, 1);
            break;
        default:
            break;
        }
    }
    pBattle->AddCommandSequence(&S, nullptr, FALSE);
    // Every companion made for the record leaves with it.
    if (!companions.empty()) {
        // The removals go into a second sequence queued after S, so they do not stand among the
        // commands that still move and animate the companions.
        CBattleCommandSequence* R = pBattle->NewCommandSequence();
        if (R != nullptr) {
            for (CFighter* C : companions)
                R->AddRemoveFighter(C, 0);
            pBattle->AddCommandSequence(&R, nullptr, FALSE);
        }
    }
    return TRUE;
}

int RunReplaceParse(BattleActionInfo& action) {
    return RunParseOnce<CParseReplace>(action, "CParseReplace");
}
