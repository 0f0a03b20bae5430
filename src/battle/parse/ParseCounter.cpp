/*
 * Builds the picture of an attack in which a third fighter steps in and takes the blow meant for
 * the target. Commands are queued in order on the sequences held by ParseParam: the change of
 * places, the strike, a reaction for matching entries, and the way back. The attacker, target and
 * second target must be set before the call, or nothing is queued. Melee and ranged attackers
 * share this path; they differ in who moves, where the strike comes from and how late the
 * reactions start.
 */
#include "battle/parse/ParseCounter.h"

#include "battle/Battle.h"
#include "battle/BattleActionInfo.h"
#include "battle/BattleCommandSequence.h"
#include "battle/Fighter.h"
#include "battle/PlaybackFighter.h"
#include "battle/parse/ParseAttack.h"
#include "battle/parse/ParseParam.h"

using namespace playback;

namespace {} // namespace

BOOL CParseCounter::PlayCounter(ParseParam& param) {
    if (param.pAction == nullptr)
        return FALSE;
    param.GetSequence();
    CBattle* pBattle = Battle();
    CFighter* A = param.pAttacker;
    CFighter* T = param.pTarget;
    CFighter* C = param.pSecondTarget;
    if (A == nullptr || T == nullptr || C == nullptr || pBattle == nullptr ||
        param.pBattleCommandSequence == nullptr)
        return FALSE;
    // The record's resulting states go onto attacker and target first, before any command is
    // queued for them.
    BattleActionInfo& action = *param.pAction;
    A->SetState(static_cast<std::int64_t>(action.ucActorState));
    T->SetState(static_cast<std::int64_t>(action.ucTargetState));
    A->UpdateStatus();
    CBattleCommandSequence* s = param.pBattleCommandSequence;
    const int nSkill = GetActionSkillId(&action);
    if (nSkill == 621021)
        s->AddNamedCommand(C, "Phl_Skill_62102101_Start", FALSE, 0, 0.0f);
    else if (nSkill == 611021)
        s->AddNamedCommand(C, "Phl_Skill_61102101_start", FALSE, 0, 0.0f);
    const bool bRanged = pBattle->IsSpecialFighter(A) != FALSE;
    if (!bRanged) {
        POINT pos{0, 0};
        pBattle->GetAttackPos(A, T, &pos);
        s->AddRun(A, &pos, 0);
    }
    // These points are where the three fighters are sent at the end; posT is also the place the
    // second target steps into.
    const POINT posA = PosOf(A);
    const POINT posT = PosOf(T);
    const POINT posC = PosOf(C);
    s->AddWalk(C, &posT, -1, 0, 0, 128);
    const int nStep = pBattle->GetBattleMap() != nullptr ? pBattle->GetCellStepX() : 80;
    POINT back = posT;
    // Side 2 is pushed towards smaller y, the other side towards larger y. With posT.y = 400 and
    // the fallback step of 80, that gives 320 or 480.
    back.y += T->GetSide() == 2 ? -nStep : nStep;
    s->AddPlace(T, &back, T->GetHomeDir(), 0.0f, 0);
    if (bRanged) {
        CParseAttack attack;
        attack.Run(action, nullptr);
        attack.HitRanged(param);
    } else {
        param.NextSequence();
        if (param.pBattleCommandSequence != nullptr)
            param.pBattleCommandSequence->AddStrike(A, FollowDir(T, A->GetDir()), nullptr, 0, 0, 0,
                                                    0);
    }
    ClearTargets(action);
    CBattle::LookInfo look;
    pBattle->GetFighterLookInfo(A, &look);
    const int t0 = look.anTime[0];
    const int t2 = look.anTime[2];
    // A shot adds its flight time to the reactions, a melee blow adds nothing: with t0 = 300 and D
    // = 200 a hurt starts at 500 instead of 300.
    const int D = bRanged ? pBattle->GetFlightTime(A, C, 20) : 0;
    for (int i = 0; i < action.GetEntryAmount(); ++i) {
        if (HandleEntry(action, i) || m_pEntry == nullptr || m_pFighter == nullptr)
            continue;
        param.GetSequence();
        s = param.pBattleCommandSequence;
        if (s == nullptr)
            break;
        CFighter* F = m_pFighter;
        const BattleTargetEntry& E = *m_pEntry;
        // With a ranged attacker an entry 5 matches neither branch, so only entries 22 give a
        // reaction in this loop.
        if (E.nEffectType == 5 && !bRanged) {
            if (IsDeadTarget(action, F))
                continue;
            const int nState = FighterStateWord(F);
            // State 10 is tested first because it dies by its own command and at t0; the down
            // states use the later index t2.
            if (nState == 10) {
                if (HasTarget(F))
                    pBattle->AddStoneDieSequence(s, F, t2 + D);
                s->AddDieCasting(F, E.nValue, t0 + D, 1);
            } else if (IsDownState(nState)) {
                if (HasTarget(F))
                    pBattle->AddStoneDieSequence(s, F, t2 + D);
                s->AddDie(F, E.nValue, t2 + D, 1, nullptr);
            } else {
                s->AddHurt(F, E.nValue, t0 + D, nullptr, 1, TRUE, 1, 1);
                param.NextSequence();
                const POINT posF = PosOf(F);
                if (param.pBattleCommandSequence != nullptr)
                    param.pBattleCommandSequence->AddMove(F, &posF, -1, D, 0, 0, 128, 0);
            }
            if (IsDownState(nState) || nState == 10)
                pBattle->AddDownRecord(A, F, 0, 0);
        } else if (E.nEffectType == 22) {
            if (IsDeadTarget(action, F))
                continue;
            s->AddHitResult(F, E.nValue, t0 + D, 1, 1, 1, 1);
            const int nState = FighterStateWord(F);
            if (IsDownState(nState) || nState == 10)
                pBattle->AddDownRecord(A, F, 0, 0);
        }
    }
    param.NextSequence();
    s = param.pBattleCommandSequence;
    if (s == nullptr)
        return FALSE;
    if (!bRanged) {
        if (A->GetType() == 1)
            s->AddRunBack(A, &posA, 0);
        else
            s->AddWalk(A, &posA, -1, 0, 0, 128);
    }
    // A second target that went down stays where it fell; the target comes back either way, 100
    // later.
    if (!IsDownState(FighterStateWord(C)))
        s->AddWalk(C, &posC, -1, 0, 0, 128);
    s->AddPlace(T, &posT, T->GetHomeDir(), 0.0f, 100);
    param.FlushSequence();
    return TRUE;
}
