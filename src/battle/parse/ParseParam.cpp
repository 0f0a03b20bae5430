// The attack steps: approach, entries and return of an ordinary attack, the
// two hit steps and the operations they use, cut into phases on the block.
#include "battle/parse/ParseParam.h"

#include "battle/Battle.h"
#include "battle/BattleActionInfo.h"
#include "battle/BattleClockWarp.h"
#include "battle/BattleCommandSequence.h"
#include "battle/Fighter.h"
#include "battle/PlaybackFighter.h"
#include "battle/PlaybackLog.h"
#include "battle/parse/Parse.h"
#include "battle/parse/ParseActions.h"
#include "roledata/RoleData.h"

#include <string>

using namespace playback;

namespace {

const char* const kParamModule = "battle/Parse/ParseParam";

// The test is IsPlayerAlive alone; no form is looked at here.
bool IsAltFormPlayerParam(const CFighter* p) {
    return IsPlayerAlive(p);
}

bool IsPhantlingForm(const CFighter* p) {
    return p != nullptr && p->GetType() == 2 && p->GetAltForm();
}

// The first test that holds wins: 795 if IsAltFormPlayerParam passes, 560 for a type 2 fighter in
// its alternate form, 401 for the rest.
int StrikeMotion(const CFighter* p) {
    return IsAltFormPlayerParam(p) ? 795 : IsPhantlingForm(p) ? 560 : 401;
}

// The direction of an attack pose.

POINT HomeOf(const CFighter* p) {
    return FighterHomePos(p);
}

// A fighter goes home: a player runs back (unless mounted, when asked), the
// others walk.
void GoHome(CBattleCommandSequence* pSequence, CFighter* p, bool bTestMount) {
    const POINT home = HomeOf(p);
    // With bTestMount FALSE a mounted player runs back too; AttackReturn sends the target home
    // that way, but the attacker with the test on.
    if (p->GetType() == 1 && !(bTestMount && p->GetMount() != 0))
        pSequence->AddRunBack(p, &home, 0);
    else
        pSequence->AddWalk(p, &home, p->GetHomeDir(), 0, 0, 128);
}

} // namespace

// A step may return early with its sequence still open; the destructor hands that one over, so its
// commands are not lost.
ParseParam::~ParseParam() {
    FlushSequence();
}

// Keeps a sequence that is already open, so successive steps add to the same phase until one of
// them flushes. The number is only the position written to the assert log.
void ParseParam::GetSequence() {
    if (pBattleCommandSequence == nullptr)
        NewSequence(93);
}

// Overwrites the pointer without handing the old sequence over, so callers must have flushed it or
// found it null. On failure the pointer stays null and the assert is logged, which is why the
// steps test it before adding commands.
void ParseParam::NewSequence(int nAssertLine) {
    CBattle* pBattle = Battle();
    pBattleCommandSequence = pBattle != nullptr ? pBattle->NewCommandSequence() : nullptr;
    if (pBattleCommandSequence == nullptr)
        LogPlaybackAssert("pBattleCommandSequence", nAssertLine, kParamModule);
}

void ParseParam::FlushSequence() {
    if (pBattleCommandSequence == nullptr)
        return;
    // The pointer is passed by address so that the battle can clear it on taking the sequence. The
    // delete then meets null and does nothing; without a battle it frees the sequence.
    if (CBattle* pBattle = Battle())
        pBattle->AddCommandSequence(&pBattleCommandSequence, pStream, FALSE);
    delete pBattleCommandSequence; // only when no battle took it
    pBattleCommandSequence = nullptr;
}

// Ends the current phase and opens the next. With nothing open the flush does nothing, so it is
// also fine right after FlushSequence. Any local copy of the old pointer must not be used
// afterwards.
void ParseParam::NextSequence() {
    FlushSequence();
    NewSequence(115);
}

BOOL CParse::IsPlainEntry(const BattleTargetEntry* pEntry) {
    if (pEntry == nullptr)
        return TRUE;
    // These types still need work after HandleEntry has dealt with them, so AttackEntries must not
    // skip them. A null entry counts as plain.
    switch (pEntry->nEffectType) {
    case 50:
    case 51:
    case 107:
    case 201:
    case 250:
        return FALSE;
    default:
        return TRUE;
    }
}

int CParse::GetHurtLevel(const BattleTargetEntry* pEntry, CFighter* pFighter) const {
    if (pEntry == nullptr || pFighter == nullptr)
        return 0;
    const int nMax = pFighter->GetMaxLife();
    // The product is made in 64 bits, since 30000000 * 100 would overflow an int. A maximum below
    // 1 gives 0 percent instead of a division by zero.
    const long long p = nMax < 1 ? 0 : static_cast<long long>(pEntry->nValue) * 100 / nMax;
    if (pFighter->IsNormalMonster())
        return 0;
    // With a maximum of 1000, a value of 300 is 30 percent and gives level 2, and 750 gives level
    // 5. Level 4 is not used, and 0 is kept for normal monsters and missing arguments.
    return p < 25 ? 1 : p < 50 ? 2 : p < 75 ? 3 : 5;
}

// The companion is named by the entry of type 250 with value 4: its nParam is the id of a type 32
// fighter. Null if the action, the entry, the battle or the fighter is missing.
const CFighter* CParse::TrapCompanion(const BattleActionInfo* pAction) const {
    const BattleTargetEntry* pEntry =
        pAction != nullptr ? pAction->FindEntryWithValue(250, 4) : nullptr;
    CBattle* pBattle = Battle();
    if (pEntry == nullptr || pBattle == nullptr)
        return nullptr;
    return pBattle->GetFighter(32, pEntry->nParam);
}

BOOL CParse::IsTrapCompanionA(const BattleActionInfo* pAction) const {
    const CFighter* p = TrapCompanion(pAction);
    return p != nullptr && p->IsMonster501224() ? TRUE : FALSE;
}

BOOL CParse::IsTrapCompanionB(const BattleActionInfo* pAction) const {
    const CFighter* p = TrapCompanion(pAction);
    return p != nullptr && p->IsMonster501225() ? TRUE : FALSE;
}

BOOL CParse::IsLastLifeEntry(const BattleActionInfo* pAction) const {
    if (pAction == nullptr || m_pEntry == nullptr)
        return FALSE;
    const BattleTargetEntry* pLast = nullptr;
    for (int i = 0; i < pAction->GetEntryAmount(); ++i) {
        const BattleTargetEntry* p = pAction->GetEntry(i);
        if (p != nullptr && p->nEffectType == 22)
            pLast = p;
    }
    // The comparison is by address, so m_pEntry must point into this same action. With entries 22,
    // 102, 22 only the third passes, and only if its value is not zero. Without any 22 pLast stays
    // null and the result is FALSE.
    return pLast == m_pEntry && m_pEntry->nValue != 0 ? TRUE : FALSE;
}

void CParse::AttackApproach(ParseParam& param) {
    if (param.pAction == nullptr)
        return;
    // Opened before the checks, so an attack that needs no approach leaves an empty sequence
    // behind for AttackEntries to go on with.
    param.GetSequence();
    CBattle* pBattle = Battle();
    if (param.pAttacker == nullptr || param.pTarget == nullptr || param.bSpecialActor ||
        IsTrapCompanion(param.pAction) || pBattle == nullptr)
        return;
    // An action with entry 250 of value 6 plays stage 0 ahead of the run; AttackReturn plays stage
    // 3 of it before the way home.
    if (param.pAction->FindEntryWithValue(250, 6) != nullptr)
        PlayMagicStage(param.pAction, param.pStream, param.pBattleCommandSequence, 0);
    POINT pos{0, 0};
    pBattle->GetAttackPos(param.pAttacker, param.pTarget, &pos);
    if (param.pBattleCommandSequence != nullptr)
        param.pBattleCommandSequence->AddRun(param.pAttacker, &pos, 0);
    // Closes the approach as a phase of its own; the next GetSequence opens a fresh sequence for
    // the blows.
    param.FlushSequence();
}

void CParse::AttackEntries(ParseParam& param) {
    if (param.pAction == nullptr)
        return;
    param.GetSequence();
    BattleActionInfo& action = *param.pAction;
    const int nAmount = action.GetEntryAmount();
    for (int i = 0; i < nAmount; ++i) {
        // Recorded before HandleEntry, so that whatever gets param during this round can tell
        // which entry is being played.
        param.nEntryIndex = i;
        const BOOL bHandled = HandleEntry(action, i);
        // Being handled is not enough to skip an entry: a handled 22 ends here, while a handled
        // 201 is not plain and goes on to HitCompanion.
        if (bHandled && IsPlainEntry(m_pEntry))
            continue;
        if (m_pEntry != nullptr && m_pEntry->nEffectType == 250 && m_pEntry->nValue == 6 &&
            !param.bSubActionDone) {
            // The sub-action starts in a new phase, apart from the commands queued so far. The
            // flag is set before the call, so neither a nested pass over this param nor a second
            // such entry can start it again.
            param.NextSequence();
            param.bSubActionDone = 1;
            RunSubAction(param, static_cast<int>(m_pEntry->nParam));
            continue;
        }
        // Type 250 never reaches the blows, not even a repeated one with value 6, and neither does
        // anything in a context whose first is 6.
        if (m_pEntry != nullptr && m_pFighter != nullptr && m_pEntry->nEffectType != 250 &&
            m_context.first != 6)
            AttackEntry(param);
    }
}

void CParse::AttackEntry(ParseParam& param) {
    if (m_pEntry == nullptr)
        return;
    // Types without a case are dropped silently, among them 50, 51 and 107, which get this far
    // although HandleEntry has dealt with them.
    switch (m_pEntry->nEffectType) {
    case 6:
        HitDodge(param);
        break;
    case 22:
        HitLife(param);
        break;
    case 100:
        HitThwack(param);
        break;
    case 102:
    case 108:
        HitRetaliate(param);
        break;
    case 105:
        HitSkill038(param);
        break;
    case 110:
    case 111:
        HitJoint(param);
        break;
    case 112:
        HitGuard(param);
        break;
    case 201:
        HitCompanion(param);
        break;
    case 402:
        HitVanish(param);
        break;
    default:
        break;
    }
}

void CParse::AttackReturn(ParseParam& param) {
    if (param.pAction == nullptr)
        return;
    param.GetSequence();
    if (param.pAttacker == nullptr || param.pTarget == nullptr)
        return;
    const int nTargetState = FighterStateWord(param.pTarget);
    // If the target is down in a state other than 10, the return joins the sequence already open.
    // In all other cases, state 10 included, it starts a new phase.
    if (!(IsDownState(nTargetState) && nTargetState != 10))
        param.NextSequence();
    // Only companion A suppresses the way home here, while AttackApproach asks the wider
    // IsTrapCompanion.
    if (!param.bSpecialActor && !IsTrapCompanionA(param.pAction)) {
        param.GetSequence();
        CBattleCommandSequence* pSequence = param.pBattleCommandSequence;
        if (pSequence != nullptr) {
            if (param.pAction->FindEntryWithValue(250, 6) != nullptr)
                PlayMagicStage(param.pAction, param.pStream, pSequence, 3);
            // An attacker that went down during the attack, for instance by a reflected blow,
            // stays where it is.
            if (!IsDownState(FighterStateWord(param.pAttacker)))
                GoHome(pSequence, param.pAttacker, true);
            // Entries 110 and 111 are played by HitJoint; with either of them the target is sent
            // home as well.
            if (param.pAction->FindEntryEither(110, 111) != nullptr)
                GoHome(pSequence, param.pTarget, false);
            if (param.pPartner != nullptr) {
                const int nIndex = param.pPartner->GetPosIndex();
                // Partners at positions 1 to 5 or 101 to 105 have a place to walk back to; any
                // other partner just gets activity 1.
                if ((nIndex >= 1 && nIndex <= 5) || (nIndex >= 101 && nIndex <= 105)) {
                    const POINT home = HomeOf(param.pPartner);
                    pSequence->AddWalk(param.pPartner, &home, param.pPartner->GetHomeDir(), 0, 0,
                                       128);
                } else {
                    pSequence->AddActivity(param.pPartner, 1, 0);
                }
            }
        }
    }
    param.FlushSequence();
    if (param.pOrigAttacker != nullptr) {
        param.GetSequence();
        if (param.pBattleCommandSequence != nullptr)
            param.pBattleCommandSequence->AddActivity(param.pAttacker, 1, 500);
        param.FlushSequence();
        param.NextSequence();
        if (param.pBattleCommandSequence != nullptr)
            param.pBattleCommandSequence->AddActivity(param.pOrigAttacker, 2, 500);
        param.FlushSequence();
    }
}

// Plays one melee blow: side attacks and skill first, since the skill may push the delay, then the
// strike, then the result on the entry's fighter. Fighters in state 8 and the trump context leave
// the ordinary result path.
void CParse::HitMelee(ParseParam& param) {
    if (param.pAction == nullptr)
        return;
    param.GetSequence();
    CBattle* pBattle = Battle();
    CBattleCommandSequence* pSequence = param.pBattleCommandSequence;
    if (param.pAttacker == nullptr || param.pTarget == nullptr || m_pEntry == nullptr ||
        pSequence == nullptr || pBattle == nullptr)
        return;
    BattleActionInfo& action = *param.pAction;
    CFighter* F = m_pFighter;
    // The times belong to the look of m_pActor: t0 places the hit result, t1 the later reactions,
    // both counted from the start of the strike.
    CBattle::LookInfo look;
    pBattle->GetFighterLookInfo(m_pActor, &look);
    const int t0 = look.anTime[0];
    const int t1 = look.anTime[1];
    // The base delay of this blow: 500 for the second hit in a trump context, otherwise 0.
    int d = IsTrumpContext() && param.nHitCount == 2 ? 500 : 0;
    if (pBattle->HasSupportEntry(&action))
        pBattle->AddSupportAttack(&action, pSequence, d);
    if (pBattle->FindGuardId(param.pAttacker->GetID()) != 0)
        pBattle->AddGuardAttack(&action, pSequence, 0, 0);
    // Passes d by reference and may raise it. The strike and the commands timed by d must
    // therefore come after this call, while the support attack above keeps the unraised delay.
    if (action.HasEntry(522))
        ShowPhantlingSkill(param, d);
    // Has to exist before StartHitWarp, which fetches the battle's clock warp and does nothing
    // without one. It may be null.
    CBattleClockWarp* pWarp = pBattle->CreateClockWarp();
    pSequence->AddStrike(param.pAttacker, FollowDir(param.pTarget, param.pAttacker->GetDir()),
                         nullptr, 0, 0, 0, d);
    // The partner strikes with the same delay, so both blows start together.
    if (param.pPartner != nullptr)
        pSequence->AddStrike(param.pPartner, FollowDir(param.pTarget, param.pPartner->GetDir()),
                             nullptr, 0, 0, 0, d);
    // Without an entry fighter the strikes already queued stay; only effects and result are left
    // out.
    if (F == nullptr)
        return;
    if (action.HasEntry(102))
        pSequence->AddNamedCommand(F, "beattack", FALSE, t1 + 200 + d, 0.0f);
    if (action.HasEntry(100))
        pSequence->AddNamedCommand(F, "thwack", FALSE, t0, 0.0f);
    if (action.HasEntry(521))
        ShowSpecialMark(param);
    if (FighterHasStatus(param.pTarget, 400029))
        HitReflect(param, d);
    if (FighterStateWord(F) == 8) {
        if (pWarp != nullptr) {
            pWarp->SetFighter(F->GetID(), F->GetType());
            pWarp->SetAction(310);
        }
        // HitStateEight ends the phase with NextSequence, after which the local pSequence has been
        // given away. Nothing may be added through it, so the method returns at once.
        HitStateEight(param, d);
        return;
    }
    pSequence->AddNamedCommand(F, pBattle->GetHitEffectName(param.pAttacker), FALSE, d, 0.0f);
    // In a trump context no result is queued for a single blow. The first hit shows just the
    // strike and the hit effect; the second plays the whole result through TrumpFinish.
    if (!IsTrumpContext()) {
        if (IsDownState(FighterStateWord(F))) {
            if (HasTarget(F))
                pBattle->AddStoneDieSequence(pSequence, F, d + t0);
            pBattle->AddDownRecord(param.pAttacker, F, 0, 0);
        }
        // Must see the same nExtraLife as the hit result, since the sign of the sum decides which
        // warp is used.
        StartHitWarp(&action, param.nExtraLife);
        // With t0 at 300 and d at 500 the result comes at 800, and with an entry 102 the fighter
        // stands up at 810.
        pSequence->AddHitResult(F, m_pEntry->nValue + param.nExtraLife, d + t0, 1, 1, 1, 1);
        if (action.HasEntry(102))
            pSequence->AddStand(F, d + 10 + t0);
    } else if (!param.bTrumpDone && param.nHitCount == 2) {
        // bTrumpDone keeps the finish to one run per param, even if further entries bring the code
        // here again.
        AddTrumpEffects(pSequence, param.pAttacker, d);
        TrumpFinish(param);
        param.bTrumpDone = 1;
    }
}

void CParse::HitRanged(ParseParam& param) {
    if (param.pAction == nullptr)
        return;
    param.GetSequence();
    CBattle* pBattle = Battle();
    CBattleCommandSequence* pSequence = param.pBattleCommandSequence;
    if (param.pAttacker == nullptr || param.pTarget == nullptr || pSequence == nullptr ||
        pBattle == nullptr)
        return;
    BattleActionInfo& action = *param.pAction;
    CFighter* pAttacker = param.pAttacker;
    CFighter* pTarget = param.pTarget;
    const BattleTargetEntry* E = m_pEntry;
    // An entry 5 redirects the shot: target and entry are both replaced, so that value and victim
    // still belong together. If either is missing nothing is shot.
    if (action.HasEntry(5)) {
        pTarget = param.pSecondTarget;
        E = action.FindEntry(5);
        if (pTarget == nullptr || E == nullptr)
            return;
    }
    // The projectile is looked up by the right-hand weapon. Without a record the motion still
    // plays, but no shots, miss or death follow.
    const CRoleRecord* pProjectile = RoleDataExQuery()->GetRecord(
        ParseLayout::TABLE_PROJECTILE, static_cast<std::uint32_t>(pAttacker->GetRWeapon()));
    const std::string strName =
        pProjectile != nullptr
            ? pProjectile->Text(ParseLayout::PROJECTILE_NAME, ParseLayout::NAME_SIZE)
            : "";
    int v = 0;
    int k = 1;
    // Without an entry the shots carry value 0 and result 1. A type 6 entry forces result 101 and
    // value 0, so no share of its value can show as damage; the miss is added further down.
    if (E != nullptr) {
        v = E->nValue;
        k = static_cast<int>(E->nParam);
        if (E->nEffectType == 6) {
            k = 101;
            v = 0;
        }
    }
    pSequence->AddMotion(pAttacker, StrikeMotion(pAttacker), 0, -1, 0);
    if (pProjectile != nullptr) {
        const int h = pBattle->GetHitDelay(pAttacker);
        CFighter* P = nullptr;
        // The supporter of entry 504 may already be in the battle; otherwise one is made for the
        // attacker.
        if (const BattleTargetEntry* pSupport = action.FindEntry(504)) {
            P = pBattle->GetFighter(static_cast<int>(pSupport->nFighterType), pSupport->idFighter);
            if (P == nullptr)
                P = pBattle->MakeOwnedPhantling(pAttacker, pSupport->idFighter, 1);
            if (P != nullptr && !IsDownState(FighterStateWord(P))) {
                // Starts from a copy of the attacker's position, which GetSideOffset then shifts
                // for P. Position and activation use the same delay h as the first shot, so P is
                // in place when it fires.
                POINT pos{pAttacker->GetPos().x, pAttacker->GetPos().y};
                pBattle->GetSideOffset(P, &pos);
                pSequence->AddSetPos(P, pos.x, pos.y, h);
                pSequence->AddSetActive(P, 1, h);
                pSequence->AddNamedCommand(P, "pet_appear_tianshi", FALSE, h, 0.0f);
            }
        }
        // The value is cut into one share per shot: six with a supporter, three without. The
        // attacker fires shares 0 to 2 and the supporter 3 to 5, so n must match the shots queued
        // below or part of the value would go missing.
        const int n = P != nullptr ? 6 : 3;
        const char* pszName = strName.c_str();
        pSequence->AddMagic(pAttacker, pTarget, CBattle::SplitValue(v, n, 0), 1, pszName, 1002, h,
                            0, FALSE);
        // The attacker's shots leave 200 apart: with h at 300 they go at 300, 500 and 700. Only
        // the last one carries the result k, the first two have a plain 1.
        pSequence->AddMagic(pAttacker, pTarget, CBattle::SplitValue(v, n, 1), 1, pszName, 1002,
                            h + 200, 0, FALSE);
        pSequence->AddMagic(pAttacker, pTarget, CBattle::SplitValue(v, n, 2), k, pszName, 1002,
                            h + 400, 0, FALSE);
        if (P != nullptr) {
            for (int i = 0; i < 3; ++i)
                pSequence->AddMagic(P, pTarget, CBattle::SplitValue(v, n, 3 + i), 1, pszName, 1002,
                                    h + 200 * i, 0, FALSE);
            // Late enough for the supporter's last shot, which goes at h + 400.
            pBattle->AddSupportLeave(pSequence, P, h + 2000);
        }
        // The last shot leaves at h + 400 and needs f to arrive, so miss and death are timed to f
        // + 400 + h: with f at 250 and h at 300 that is 950.
        const int f = pBattle->GetFlightTime(pAttacker, pTarget, 20);
        if (E != nullptr && E->nEffectType == 6)
            pSequence->AddMiss(pTarget, f + 400 + h);
        // Tests pTarget, which is the second target after an entry 5. The record is made at once,
        // while the follow-ups wait for the last shot to land.
        if (IsDownState(FighterStateWord(pTarget))) {
            pBattle->AddDownRecord(pAttacker, pTarget, 0, 0);
            const int f2 = f + 400 + h;
            pBattle->AddSoulFollowUps(pSequence, pTarget, f2);
            pBattle->AddGatherFollowUps(pSequence, pTarget, f2);
            if (HasTarget(m_pFighter))
                pBattle->AddStoneDieSequence(pSequence, pTarget, f2);
        }
    }
    // The cast is needed because the constant does not fit a signed int. The second command passes
    // 0 at 300.
    pSequence->AddBattleCommand(79, static_cast<int>(0x80ffffffu), 0);
    pSequence->AddBattleCommand(79, 0, 300);
    // Stands outside the projectile block, so it also plays without a record and has to work out
    // its own time from hit delay and travel time.
    if (action.HasEntry(100))
        pSequence->AddNamedCommand(
            m_pFighter, "thwack", FALSE,
            pBattle->GetHitDelay(pAttacker) + pBattle->GetTravelTime(pAttacker, pTarget), 0.0f);
}

void CParse::ShowPhantlingSkill(ParseParam& param, int& nDelay) {
    if (param.pAction == nullptr)
        return;
    param.GetSequence();
    CBattle* pBattle = Battle();
    CBattleCommandSequence* pSequence = param.pBattleCommandSequence;
    const BattleTargetEntry* pSkill = param.pAction->FindEntry(522);
    if (param.pAttacker == nullptr || param.pTarget == nullptr || pSkill == nullptr ||
        pSequence == nullptr || pBattle == nullptr ||
        pBattle->GetFighter(static_cast<int>(pSkill->nFighterType), pSkill->idFighter) == nullptr)
        return;
    CFighter* pAttacker = param.pAttacker;
    CFighter* pTarget = param.pTarget;
    // Ids above six digits lose their last two: 61101101 becomes 611011, while 611011 stays as it
    // is. Both forms reach the same case.
    const std::uint32_t s = pSkill->nParam > 999999 ? pSkill->nParam / 100 : pSkill->nParam;
    switch (s) {
    case 610000:
        pSequence->AddNamedCommand(pTarget, "Phl_Skill_61000001_hurt", FALSE, 0, 0.0f);
        break;
    // Only the blow of the entry that FindEntry(22) returns shows the start effect. For any other,
    // a strike power of 800 raises nDelay by 1300, and HitMelee plays the rest of the blow that
    // much later.
    case 611011:
    case 621011:
        // A later blow waits for the target's strike motion to play out.
        if (m_pEntry != param.pAction->FindEntry(22))
            nDelay += pTarget->GetEffectPower(401) + 500;
        else
            pSequence->AddNamedCommand(
                pAttacker, s == 611011 ? "Phl_Skill_61101101_Start" : "Phl_Skill_62101101_Start",
                FALSE, 0, 0.0f);
        break;
    case 611016:
    case 621016:
        // Acts on the target at once, not through the sequence, so the state checks HitMelee makes
        // afterwards already see the new state.
        if (m_pEntry != nullptr && m_pEntry->nEffectType == 22)
            pTarget->SetState(static_cast<std::int64_t>(m_pEntry->nParam));
        break;
    case 611017:
        pSequence->AddNamedCommand(pTarget, "Phl_Skill_61101701_hurt", FALSE, 0, 0.0f);
        break;
    case 621017:
        pSequence->AddNamedCommand(pTarget, "Phl_Skill_62101701_start", FALSE, 0, 0.0f);
        break;
    case 611019:
    case 621019: {
        // Looked up again as type 2, because the check at the top accepted whatever type the entry
        // names.
        CFighter* P = pBattle->GetFighter(2, pSkill->idFighter);
        if (P == nullptr)
            break;
        const std::string N = s == 611019 ? "Phl_Skill_61101901" : "Phl_Skill_62101901";
        const int v = pSkill->nValue;
        std::string strPersist;
        // The value picks the stage: 1 to 4 the first, 5 to 8 the second, 9 and 10 the third,
        // anything else none. A value of 3 asks for _persist_1 without the start effect, which
        // belongs to 1 alone.
        if (v >= 1 && v <= 4) {
            if (v == 1)
                pSequence->AddNamedCommand(P, (N + "_start").c_str(), FALSE, 0, 0.0f);
            strPersist = N + "_persist_1";
        } else if (v >= 5 && v <= 8) {
            P->ClearEffects();
            strPersist = N + "_persist_2";
        } else if (v == 9 || v == 10) {
            P->ClearEffects();
            strPersist = N + "_persist_3";
        }
        // A lasting effect is added only if the fighter does not show it yet, so repeated blows in
        // the same stage do not stack it.
        if (!strPersist.empty() && !P->TestEffect(strPersist.c_str()))
            pSequence->AddNamedCommand(P, strPersist.c_str(), FALSE, 0, 0.0f);
        break;
    }
    case 611022:
        pSequence->AddNamedCommand(pAttacker, "Phl_Skill_61102201_start", FALSE, 0, 0.0f);
        break;
    case 621022:
        pSequence->AddNamedCommand(pAttacker, "Phl_Skill_62102201_Start", FALSE, 0, 0.0f);
        break;
    case 620000:
        pSequence->AddNamedCommand(pTarget, "Phl_Skill_62000001_hurt", FALSE, 0, 0.0f);
        break;
    default:
        break;
    }
}

void CParse::StartHitWarp(BattleActionInfo* pAction, int nExtraLife) {
    CBattle* pBattle = Battle();
    CFighter* F = m_pFighter;
    if (pAction == nullptr || m_pEntry == nullptr || F == nullptr || pBattle == nullptr)
        return;
    CBattleClockWarp* pWarp = pBattle->GetClockWarp();
    if (pWarp == nullptr)
        return;
    const int nState = FighterStateWord(F);
    // State 10 or a down state comes before the value: such a fighter gets action 330 however
    // small the loss.
    if (nState == 10 || IsDownState(nState)) {
        pWarp->SetFighter(F->GetID(), F->GetType());
        pWarp->SetAction(330);
        pWarp->SetTableKey(2);
    } else if (m_pEntry->nValue + nExtraLife < 0) {
        pWarp->SetFighter(F->GetID(), F->GetType());
        pWarp->SetAction(320);
        pWarp->SetTableKey(pAction->HasEntry(100) ? 2 : 1);
    }
}

void CParse::AddTrumpEffects(CBattleCommandSequence* pSequence, CFighter* pFighter, int nDelay) {
    if (pSequence == nullptr || pFighter == nullptr)
        return;
    // All five start at the same delay.
    for (const char* pszName : {"Trump_orb", "Trump910003_show", "Trump910003_tip",
                                "Trump910003_dragon", "Trump910003_beat"})
        pSequence->AddNamedCommand(pFighter, pszName, FALSE, nDelay, 0.0f);
}

void CParse::TrumpFinish(ParseParam& param) {
    CBattle* pBattle = Battle();
    if (param.pAction == nullptr || m_pEntry == nullptr || param.pAttacker == nullptr ||
        pBattle == nullptr)
        return;
    // The victim is taken from the entry itself, not from m_pFighter, which is only asked for
    // HasTarget below.
    CFighter* F =
        pBattle->GetFighter(static_cast<int>(m_pEntry->nFighterType), m_pEntry->idFighter);
    if (F == nullptr)
        return;
    param.GetSequence();
    CBattleCommandSequence* pSequence = param.pBattleCommandSequence;
    if (pSequence == nullptr)
        return;
    const BOOL b = HasTarget(m_pFighter);
    pSequence->AddMotion(param.pAttacker, 901, 0, -1, 0);
    const int v = m_pEntry->nValue + param.nExtraLife;
    // The total is spread over five hurts at 700, 900, 1100, 1300 and 1500, each with its share
    // from SplitValue. The pose below gets the whole value at 700, and death waits until 2710,
    // after the last hurt.
    for (int i = 0; i < 5; ++i)
        pSequence->AddHurt(F, CBattle::SplitValue(v, 5, i), 700 + 200 * i, nullptr, 1, FALSE, 1,
                           TRUE);
    pSequence->AddHitPoseQuick(F, v, 700, 1);
    const int nState = FighterStateWord(F);
    // State 10 is tested first, so it gets the casting death even if IsDownState holds for it too.
    if (nState == 10) {
        if (b)
            pBattle->AddStoneDieSequence(pSequence, F, 2710);
        pSequence->AddDieCasting(F, v, 2710, 1);
    } else if (IsDownState(nState)) {
        if (b)
            pBattle->AddStoneDieSequence(pSequence, F, 2710);
        pSequence->AddDie(F, v, 2710, 1, nullptr);
    }
    // Separate from the branches above, so that state 10 is recorded only if it counts as down.
    if (IsDownState(nState))
        pBattle->AddDownRecord(param.pAttacker, F, 0, 0);
}

void CParse::HitReflect(ParseParam& param, int nDelay) {
    if (param.pAction == nullptr)
        return;
    param.GetSequence();
    CBattleCommandSequence* pSequence = param.pBattleCommandSequence;
    const BattleTargetEntry* R = param.pAction->FindEntry(113);
    if (param.pAttacker == nullptr || param.pTarget == nullptr || R == nullptr ||
        pSequence == nullptr)
        return;
    const CRoleRecord* pStatus = RoleDataQuery()->GetRecord(ActionLayout::TABLE_STATUS, 400029);
    // The status record only supplies the effect; without it or its flag the reflected loss is
    // still dealt.
    if (pStatus != nullptr && pStatus->U32(ActionLayout::STATUS_FLAG) != 0)
        pSequence->AddNamedCommand(
            param.pTarget,
            pStatus->Text(ActionLayout::STATUS_NAME, ActionLayout::NAME_SIZE).c_str(), FALSE,
            nDelay, 0.0f);
    const int v = R->nValue;
    // A value that takes exactly the remaining life, such as -300 from 300, is played as a hit
    // result; any other sum is an ordinary hurt.
    if (v + param.pAttacker->GetLife() != 0)
        pSequence->AddHurt(param.pAttacker, v, nDelay, nullptr, 1, TRUE, 1, TRUE);
    else
        pSequence->AddHitResult(param.pAttacker, v, nDelay, 1, 1, 1, 1);
    // Set at once, so AttackReturn finds the attacker's new state and leaves it in place if it is
    // down.
    param.pAttacker->SetState(param.pAction->ucActorState);
}

void CParse::HitStateEight(ParseParam& param, int nDelay) {
    CBattle* pBattle = Battle();
    CFighter* F = m_pFighter;
    if (param.pAction == nullptr || param.pTarget == nullptr || m_pEntry == nullptr ||
        F == nullptr || param.pAttacker == nullptr || pBattle == nullptr)
        return;
    param.GetSequence();
    CBattleCommandSequence* pSequence = param.pBattleCommandSequence;
    if (pSequence == nullptr)
        return;
    CBattle::LookInfo look;
    pBattle->GetFighterLookInfo(m_pActor, &look);
    const int t0 = look.anTime[0];
    const int t1 = look.anTime[1];
    // Only the last entry 22 with a nonzero value knocks the target back. Earlier blows use
    // command 20 on the entry's fighter, so the knock-back is not repeated for each blow.
    if (IsLastLifeEntry(param.pAction))
        KnockBack(pSequence, param.pTarget, m_pEntry->nValue, nDelay);
    else
        pSequence->AddFighterCommand(20, F, nullptr, 0, nDelay + t1);
    pSequence->AddNamedCommand(F, pBattle->GetHitEffectName(param.pAttacker), FALSE, nDelay, 0.0f);
    // Life and state change together at t0, with the extra life included as in the ordinary hit
    // result.
    pSequence->AddLifeState(F, 0, m_pEntry->nValue + param.nExtraLife, FighterStateWord(F),
                            nDelay + t0, nullptr, 1);
    // An entry 102 brings both fighters to a stand 10 after the life change.
    if (param.pAction->HasEntry(102)) {
        pSequence->AddStand(F, t0 + nDelay + 10);
        pSequence->AddStand(param.pAttacker, t0 + nDelay + 10);
    }
    // The way home goes into a new phase and cannot mix with the blow. That sequence is left open
    // for the following step or for the destructor to hand over.
    param.NextSequence();
    const POINT home = HomeOf(F);
    if (param.pBattleCommandSequence != nullptr)
        param.pBattleCommandSequence->AddMove(F, &home, -1, 0, 0, 0, 128, FALSE);
}
