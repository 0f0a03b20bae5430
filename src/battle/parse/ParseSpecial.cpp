// The attack steps for particular entries: a redirected target, a
// substitute attacker, a companion, a Phantling's shot, the counter, and the
// hits that dodge, strike back, meet half-way, guard or vanish.
#include "battle/Battle.h"
#include "battle/BattleActionInfo.h"
#include "battle/BattleCommandSequence.h"
#include "battle/Fighter.h"
#include "battle/PlaybackFighter.h"
#include "battle/parse/Parse.h"
#include "battle/parse/ParseCounter.h"
#include "battle/parse/ParseParam.h"
#include "battle/parse/ParseSkill.h"
#include "foundation/BaseFunc.h"
#include "roledata/RoleData.h"

#include "tessary/ITessary.h"

#include <memory>

using namespace playback;

namespace {

// Returns null without a battle, so the callers need only one test.
CFighter* FindFighter(std::uint32_t nType, std::uint32_t id) {
    CBattle* pBattle = Battle();
    return pBattle != nullptr ? pBattle->GetFighter(static_cast<int>(nType), id) : nullptr;
}

// Accepts a null entry, so the result of FindEntry can be passed in directly and a missing entry
// ends up as a missing fighter.
CFighter* EntryFighter(const BattleTargetEntry* pEntry) {
    return pEntry != nullptr ? FindFighter(pEntry->nFighterType, pEntry->idFighter) : nullptr;
}

// The direction of an attack pose.
int FollowDir(const CFighter*, int nDir) {
    return nDir;
}

// Reads one of a fighter's look times. Index 0 serves below as the moment when a strike lands: the
// strike is queued first and its result t0 later. The index is not checked, so it must lie within
// the array.
int LookTime(const CFighter* p, int nIndex) {
    CBattle::LookInfo look;
    if (CBattle* pBattle = Battle())
        pBattle->GetFighterLookInfo(p, &look);
    return look.anTime[nIndex];
}

// Reads the fighter's state at the time of parsing. Where a method sets a state from an entry, it
// must do so before asking this.
bool IsDown(const CFighter* p) {
    return IsDownState(FighterStateWord(p));
}

// The length of one cell in world units, with 80 as the fallback when there is no battle or no
// map. The methods below use it for steps in x and in y alike.
int CellStep() {
    CBattle* pBattle = Battle();
    return pBattle != nullptr && pBattle->GetBattleMap() != nullptr ? pBattle->GetCellStepX() : 80;
}

POINT PosOf(const CFighter* p) {
    const BattlePoint b = p->GetPos();
    return POINT{b.x, b.y};
}

// "死亡后，不该出现的指令" in the data set's code page.
const char* const kDeadLine =
    "\xcb\xc0\xcd\xf6\xba\xf3\xa3\xac\xb2\xbb\xb8\xc3\xb3\xf6\xcf\xd6\xb5\xc4\xd6\xb8\xc1\xee"
    ", Action=%d, EffectType=%d, ";

} // namespace

// Tells whether commands for a fighter should be dropped because it is dead, and logs the case. A
// null fighter gives FALSE, so callers that go on to use the fighter must test it themselves.
BOOL CParse::IsDeadTarget(const BattleActionInfo& action, const CFighter* pFighter) const {
    if (pFighter == nullptr || !pFighter->IsDead())
        return FALSE;
    LogMsg(kDeadLine, static_cast<int>(action.nAction),
           m_pEntry != nullptr ? static_cast<int>(m_pEntry->nEffectType) : 0);
    return TRUE;
}

// Entry 107 names another target. If the entry or its fighter is missing, the present target
// stays.
void CParse::RedirectTarget(ParseParam& param) {
    if (param.pAction == nullptr)
        return;
    if (CFighter* p = EntryFighter(param.pAction->FindEntry(107)))
        param.pTarget = p;
}

// Lets the fighter of entry 151 attack in place of the attacker. The two are exchanged in separate
// sequences, so the first is gone before the other appears, and the attack starts in a third.
void CParse::SwapAttacker(ParseParam& param) {
    if (param.pAction == nullptr)
        return;
    param.GetSequence();
    if (param.pAttacker == nullptr || param.pBattleCommandSequence == nullptr)
        return;
    // Cleared before the entry is looked up, so that a value left from an earlier step cannot pass
    // for a swap.
    param.pOrigAttacker = nullptr;
    CFighter* S = EntryFighter(param.pAction->FindEntry(151));
    if (S == nullptr)
        return;
    param.pBattleCommandSequence->AddActivity(param.pAttacker, 1, 0);
    param.NextSequence();
    if (param.pBattleCommandSequence != nullptr)
        param.pBattleCommandSequence->AddActivity(S, 2, 0);
    param.NextSequence();
    // The old attacker has to be saved before pAttacker is overwritten.
    param.pOrigAttacker = param.pAttacker;
    param.pAttacker = S;
}

// Brings a partner P into the attack on the companion C. If C goes down, P strikes it here and
// leaves again; if C survives, P only takes its place and stays in pPartner for the steps that
// follow.
void CParse::CompanionJoin(ParseParam& param) {
    if (param.pAction == nullptr)
        return;
    param.GetSequence();
    CBattle* pBattle = Battle();
    const BattleTargetEntry* E = param.pAction->FindEntry(400);
    if (param.pAttacker == nullptr || E == nullptr || pBattle == nullptr ||
        param.pBattleCommandSequence == nullptr)
        return;
    // Entry 400 uses its fields in its own way: nFighterType holds the id of a fighter of type 2,
    // and idFighter that of a fighter of type 32.
    CFighter* P = pBattle->GetFighter(2, E->nFighterType);
    CFighter* C = pBattle->GetFighter(32, E->idFighter);
    if (P == nullptr || C == nullptr)
        return;
    const int t0 = LookTime(param.pAttacker, 0);
    param.pPartner = P;
    // Must come before the IsDown tests below, which choose the branch by this new state.
    C->SetState(static_cast<std::int64_t>(E->nParam));
    POINT W = FighterHomePos(param.pAttacker);
    // One cell off the attacker's home place in y. With a home y of 400 and a step of 80, this is
    // 320 for the hero's camp and 480 for the other.
    W.y += FighterCamp(param.pAttacker) == HeroCamp() ? -CellStep() : CellStep();
    const int nIndex = P->GetPosIndex();
    // A partner at one of these places is already on the field. Another one is placed and shown
    // first, and hidden again at the end instead of walking home.
    const bool bLineUp = (nIndex >= 1 && nIndex <= 5) || (nIndex >= 101 && nIndex <= 105);
    if (!bLineUp) {
        // The direction is set at once, because AddPlace and the offset table below read it back.
        P->SetDir(param.pAttacker->GetDir());
        param.pBattleCommandSequence->AddPlace(P, &W, P->GetDir(), 0.0f, 0);
    }
    POINT X{0, 0};
    pBattle->GetAttackPos(P, C, &X);
    if (!IsDown(C)) {
        static constexpr int kDx[8] = {0, -1, -1, -1, 0, 1, 1, 1};
        static constexpr int kDy[8] = {1, 1, 0, -1, -1, -1, 0, 1};
        // Picks the cell next to the attack place, three steps round from the partner's direction.
        // Direction 6 gives (6 + 3) % 8 = 1, which moves X by one cell to -x and +y. The second
        // modulo keeps the index in range for a negative direction: -5 gives -2, then 6.
        const int d = ((P->GetDir() + 3) % 8 + 8) % 8;
        X.x += kDx[d] * CellStep();
        X.y += kDy[d] * CellStep();
    }
    if (!bLineUp)
        param.pBattleCommandSequence->AddActivity(P, 2, 10);
    param.pBattleCommandSequence->AddWalk(P, &X, -1, 20, 0, 128);
    if (!IsDown(C)) {
        // The life change is only stored here. pPartner stays set as well, unlike in the other
        // branch, which clears it.
        param.nExtraLife = E->nValue;
    } else {
        param.NextSequence();
        // The pointer is fetched again after each NextSequence, as the former sequence is no
        // longer the current one.
        if (CBattleCommandSequence* s = param.pBattleCommandSequence) {
            s->AddStrike(P, FollowDir(C, P->GetDir()), nullptr, 0, 0, 0, 0);
            s->AddHitResult(C, E->nValue, t0, 1, 1, 1, 1);
        }
        param.NextSequence();
        if (CBattleCommandSequence* s = param.pBattleCommandSequence) {
            if (!bLineUp) {
                s->AddActivity(P, 1, 0);
            } else {
                const POINT home = FighterHomePos(P);
                s->AddWalk(P, &home, P->GetHomeDir(), 0, 0, 128);
            }
        }
        param.NextSequence();
        param.pPartner = nullptr;
    }
    if (C->IsMonster501224() || C->IsMonster501225()) {
        param.GetSequence();
        const bool bDown = IsDown(C);
        // The effect depends on the kind of companion and on whether it has gone down, so this
        // must follow SetState above.
        const char* pszName = C->IsMonster501224() ? (bDown ? "buff_424_erupt" : "buff_424_cold")
                                                   : (bDown ? "blast" : "trample_mine1");
        const POINT pos = PosOf(C);
        if (param.pBattleCommandSequence != nullptr)
            param.pBattleCommandSequence->AddMapEffect(&pos, pszName, 0.0f, 0);
        if (bDown)
            C->SetActive(FALSE);
        param.NextSequence();
    }
}

// Lets the support Phantling of the fighter in entry 505 shoot the fighter in entry 506, which
// first walks towards the target. The Phantling is brought in if necessary and put back afterwards
// as it was before.
void CParse::PhantlingShot(ParseParam& param) {
    if (param.pAction == nullptr)
        return;
    param.GetSequence();
    CBattle* pBattle = Battle();
    const BattleTargetEntry* E505 = param.pAction->FindEntry(505);
    const BattleTargetEntry* E506 = param.pAction->FindEntry(506);
    CFighter* O = EntryFighter(E505);
    CFighter* S = EntryFighter(E506);
    if (param.pTarget == nullptr || O == nullptr || S == nullptr || pBattle == nullptr ||
        param.pBattleCommandSequence == nullptr)
        return;
    const OBJID id = pBattle->FindSupportId(O);
    CFighter* P = id != 0 ? pBattle->GetFighter(2, id) : nullptr;
    // An id without a fighter in the battle means that the Phantling has to be made first. An id
    // of 0 means that there is none, and no shot is played.
    if (P == nullptr && id != 0)
        P = pBattle->MakeOwnedPhantling(O, id, 2);
    if (P == nullptr || IsDown(P))
        return;
    POINT M{0, 0};
    // The point is used twice, as the end of the victim's walk and as the aim of the arrow, so the
    // two meet.
    pBattle->GetPointBetween(S, param.pTarget, 0.3f, &M);
    CBattleCommandSequence* s = param.pBattleCommandSequence;
    s->AddWalk(S, &M, -1, 200, 0, 128);
    POINT pos = PosOf(O);
    pBattle->GetSideOffset(P, &pos);
    s->AddSetPos(P, pos.x, pos.y, 0);
    s->AddNamedCommand(P, "pet_appear_tianshi", FALSE, 0, 0.0f);
    // Has to be remembered before the activation is queued; the closing sequence uses it to decide
    // whether to hide the Phantling again.
    const bool bActive = P->IsActive();
    if (!bActive) {
        s->AddResetDisplay(P, 0);
        s->AddSetActive(P, 1, 0);
        s->AddSetPos(P, pos.x, pos.y, 10);
        s->AddNamedCommand(P, "pet_appear_tianshi", FALSE, 0, 0.0f);
    }
    MagicCommandParam magic;
    magic.pActor = P;
    magic.pTarget = S;
    // Life change and state come from entry 506, the victim's own, and not from the entry being
    // handled.
    magic.nLifeChange = E506->nValue;
    magic.nState = static_cast<std::int32_t>(E506->nParam);
    magic.pszName = "arrow";
    magic.nParam1 = 1002;
    magic.nDelay = 10;
    magic.nParam2 = 50;
    magic.bFlag = 1;
    magic.bFlagEx = 1;
    magic.posTarget = M;
    s->AddMagicFrom(&magic);
    param.NextSequence();
    if (CBattleCommandSequence* n = param.pBattleCommandSequence) {
        // A Phantling with this flag is removed from the battle, 500 later so that its effect can
        // be seen. Another is hidden again if it was inactive before, or else set back on its home
        // place.
        if (!P->GetFlagA()) {
            if (!bActive) {
                n->AddSetActive(P, 0, 0);
            } else {
                const POINT home = FighterHomePos(P);
                n->AddSetPos(P, home.x, home.y, 0);
            }
        } else {
            n->AddNamedCommand(P, "pet_disappear_tianshi", FALSE, 0, 0.0f);
            n->AddRemoveFighter(P, 500);
        }
    }
    param.FlushSequence();
}

// Entry 5 names the fighter that strikes back. The counter is parsed by an object of its own, so
// the current entry and fighter of this parse are not disturbed, and then plays into the same
// param.
void CParse::AttackCounter(ParseParam& param) {
    if (param.pAction == nullptr)
        return;
    CFighter* C = EntryFighter(param.pAction->FindEntry(5));
    if (C == nullptr)
        return;
    param.pSecondTarget = C;
    CParseCounter counter;
    // The qualified call runs the base class version even if CParseCounter overrides Run. No
    // stream is passed.
    counter.CParse::Run(*param.pAction, nullptr);
    counter.PlayCounter(param);
}

// Plays a blow that misses: the strike and the miss in one sequence, then a reset of the target's
// view in the next.
void CParse::HitDodge(ParseParam& param) {
    if (param.pAction == nullptr)
        return;
    param.GetSequence();
    if (param.pAttacker == nullptr || param.pTarget == nullptr || m_pEntry == nullptr)
        return;
    if (IsDeadTarget(*param.pAction, m_pFighter))
        return;
    param.NextSequence();
    // A special actor has no strike to play, so the ranged hit takes over with the new sequence
    // already open.
    if (param.bSpecialActor) {
        HitRanged(param);
        return;
    }
    const int t0 = LookTime(m_pActor, 0);
    if (CBattleCommandSequence* s = param.pBattleCommandSequence) {
        s->AddStrike(param.pAttacker, FollowDir(param.pTarget, param.pAttacker->GetDir()),
                     m_pFighter, 1, t0, 0, 0);
        // IsDeadTarget lets a null fighter through, so it is tested here. The miss is timed at t0,
        // when the strike lands.
        if (m_pFighter != nullptr)
            s->AddMiss(m_pFighter, t0);
    }
    param.NextSequence();
    if (param.pBattleCommandSequence != nullptr)
        param.pBattleCommandSequence->AddResetView(param.pTarget);
    param.FlushSequence();
}

void CParse::HitLife(ParseParam& param) {
    if (param.pAction == nullptr)
        return;
    // Counted before the test for a dead target, so a dropped hit still counts.
    ++param.nHitCount;
    if (IsDeadTarget(*param.pAction, m_pFighter))
        return;
    const int nSkill = GetActionSkillId(param.pAction);
    const BattleTargetEntry* E109 = param.pAction->FindEntry(109);
    // The value is stored on the target before the hit is built, so that it is there when the hit
    // methods run.
    if ((nSkill == 621016 || nSkill == 611016) && E109 != nullptr && param.pTarget != nullptr)
        param.pTarget->SetPendingSkillValue(E109->nValue);
    if (param.bSpecialActor)
        HitRanged(param);
    else
        HitMelee(param);
}

// Chooses between ranged and melee as HitLife does, but neither raises the hit count nor stores a
// skill value.
void CParse::HitThwack(ParseParam& param) {
    if (param.pAction == nullptr || IsDeadTarget(*param.pAction, m_pFighter))
        return;
    if (param.bSpecialActor)
        HitRanged(param);
    else
        HitMelee(param);
}

// The target strikes the attacker back. The strike starts at 500 and its effects come at t0 + 500,
// so a look time of 300 puts them at 800.
void CParse::HitRetaliate(ParseParam& param) {
    CBattle* pBattle = Battle();
    if (param.pAction == nullptr || param.pAttacker == nullptr || param.pTarget == nullptr ||
        m_pEntry == nullptr || pBattle == nullptr)
        return;
    if (m_pEntry->nEffectType != 102 && m_pEntry->nEffectType != 108)
        return;
    if (IsDeadTarget(*param.pAction, m_pFighter))
        return;
    const int t0 = LookTime(param.pAttacker, 0);
    param.NextSequence();
    CBattleCommandSequence* s = param.pBattleCommandSequence;
    if (s == nullptr)
        return;
    // Entry 102 gives kind 1 and entry 108 kind 2; the hurt and the hit result both take it.
    const int n = m_pEntry->nEffectType == 102 ? 1 : 2;
    s->AddStrike(param.pTarget, FollowDir(param.pAttacker, param.pTarget->GetDir()), nullptr, 0, 0,
                 0, 500);
    s->AddNamedCommand(param.pAttacker, "retaliate_upon", FALSE, t0 + 500, 0.0f);
    const int nState = FighterStateWord(param.pAttacker);
    // State 10 is tested apart from IsDownState, and both lead to the down branch. This method
    // sets no state itself, so the attacker's must be up to date before the call.
    if (!IsDownState(nState) && nState != 10) {
        s->AddHurt(param.pAttacker, m_pEntry->nValue, t0 + 500, nullptr, n, TRUE,
                   GetHurtLevel(m_pEntry, param.pAttacker), 1);
    } else {
        if (HasTarget(m_pFighter))
            pBattle->AddStoneDieSequence(s, m_pFighter, t0 + 500);
        s->AddHitResult(param.pAttacker, m_pEntry->nValue, t0 + 500, n, 1, 1, 1);
        // The roles are reversed here: the target is recorded as the one who brought the fighter
        // down.
        pBattle->AddDownRecord(param.pTarget, m_pFighter, 0, 0);
    }
}

// Plays the skill038 effect and then one of three results by the fighter's state. They start 1200
// later, to which the two kinds of death add a look time of the actor.
void CParse::HitSkill038(ParseParam& param) {
    param.GetSequence();
    CBattle* pBattle = Battle();
    CFighter* F = m_pFighter;
    CBattleCommandSequence* s = param.pBattleCommandSequence;
    if (F == nullptr || m_pEntry == nullptr || s == nullptr || pBattle == nullptr)
        return;
    const int t0 = LookTime(m_pActor, 0);
    const int t2 = LookTime(m_pActor, 2);
    s->AddNamedCommand(F, "skill038", FALSE, 0, 0.0f);
    const int nState = FighterStateWord(F);
    // State 10 comes first because it has its own death command, with the casting.
    if (nState == 10)
        s->AddDieCasting(F, m_pEntry->nValue, t0 + 1200, 1);
    else if (IsDownState(nState))
        s->AddDie(F, m_pEntry->nValue, t2 + 1200, 1, nullptr);
    else
        s->AddLifeState(F, 0, m_pEntry->nValue, nState, 1200, nullptr, 1);
    if (IsDownState(nState) || nState == 10)
        pBattle->AddDownRecord(param.pAttacker, F, 0, 0);
}

// Attacker and target meet and the target strikes, for entries 110 and 111. The first meeting
// takes place half-way between their home places, later ones at the attacker's home.
void CParse::HitJoint(ParseParam& param) {
    CBattle* pBattle = Battle();
    if (param.pAction == nullptr || m_pEntry == nullptr || pBattle == nullptr)
        return;
    const std::uint32_t nType = m_pEntry->nEffectType;
    if (nType != 110 && nType != 111)
        return;
    const int nSkill = GetActionSkillId(param.pAction);
    // These two parameters only announce a skill. They return before nMeetCount is raised, so the
    // next real meeting can still be the first.
    if (m_pEntry->nParam == 611020 || m_pEntry->nParam == 621020) {
        param.NextSequence();
        if (param.pBattleCommandSequence != nullptr && param.pAttacker != nullptr)
            param.pBattleCommandSequence->AddNamedCommand(param.pAttacker,
                                                          m_pEntry->nParam == 611020
                                                              ? "Phl_Skill_61102001_start"
                                                              : "Phl_Skill_62102001_Start",
                                                          FALSE, 0, 0.0f);
        return;
    }
    if (param.pAttacker == nullptr || param.pTarget == nullptr)
        return;
    const int t0 = LookTime(param.pAttacker, 0);
    param.NextSequence();
    ++param.nMeetCount;
    CBattleCommandSequence* s = param.pBattleCommandSequence;
    if (s == nullptr)
        return;
    const POINT A = FighterHomePos(param.pAttacker);
    const POINT T = FighterHomePos(param.pTarget);
    // With A at (200, 400) and T at (400, 600), the first meeting is at (300, 500). With a step of
    // 80 the sign is 1, and the target stops at (380, 580).
    const POINT M = param.nMeetCount == 1 ? POINT{(A.x + T.x) / 2, (A.y + T.y) / 2} : A;
    const int k = CellStep();
    // The target's offset applies to x and y together. It is positive as soon as the attacker has
    // the smaller value in one of the two.
    const int sign = A.x < T.x || A.y < T.y ? 1 : -1;
    const POINT N{M.x + sign * k, M.y + sign * k};
    // The attacker sets off at 0 and the target at 200, so the attacker is on its way first.
    s->AddWalk(param.pAttacker, &M, param.pAttacker->GetHomeDir(), 0, 0, 128);
    if (param.pTarget->GetType() == 1)
        s->AddRun(param.pTarget, &N, 200);
    else
        s->AddWalk(param.pTarget, &N, param.pAttacker->GetHomeDir(), 200, 0, 128);
    s->AddNamedCommand(param.pTarget, "magic_400026_Attack", FALSE, 100, 0.0f);
    if (nSkill == 621014)
        s->AddNamedCommand(param.pTarget, "Phl_Skill_62101401_Start", FALSE, 0, 0.0f);
    else if (nSkill == 611014)
        s->AddNamedCommand(param.pTarget, "Phl_Skill_61101401_Start", FALSE, 0, 0.0f);
    param.NextSequence();
    s = param.pBattleCommandSequence;
    if (s == nullptr)
        return;
    const int n = nType == 110 ? 1 : 2;
    s->AddStrike(param.pTarget, FollowDir(param.pAttacker, param.pTarget->GetDir()), nullptr, 0, 0,
                 0, 0);
    if (IsDown(param.pAttacker) && HasTarget(m_pFighter))
        pBattle->AddStoneDieSequence(s, m_pFighter, t0);
    // Looks for a further meeting after the current entry, so nEntryIndex must be the index of the
    // entry being handled. Only the last one passes TRUE to the hit result.
    BOOL bLast = TRUE;
    for (int i = param.nEntryIndex + 1; i < param.pAction->GetEntryAmount(); ++i) {
        const BattleTargetEntry* p = param.pAction->GetEntry(i);
        if (p != nullptr && (p->nEffectType == 110 || p->nEffectType == 111))
            bLast = FALSE;
    }
    s->AddHitResult(param.pAttacker, m_pEntry->nValue, t0, n, bLast, 1, bLast);
    s->AddNamedCommand(param.pAttacker, nType == 111 ? "thwack" : "magic_400026_beat", FALSE, t0,
                       0.0f);
}

// The fighter of entry 114 takes the blow for the target and hits the attacker. It needs three
// sequences: changing places, the guard with the attacker's hurt, and going back.
void CParse::HitGuard(ParseParam& param) {
    if (param.pAction == nullptr)
        return;
    param.GetSequence();
    const BattleTargetEntry* E114 = param.pAction->FindEntry(114);
    CFighter* G = EntryFighter(E114);
    if (param.pAttacker == nullptr || param.pTarget == nullptr || G == nullptr ||
        m_pEntry == nullptr || param.pBattleCommandSequence == nullptr)
        return;
    CBattleCommandSequence* s = param.pBattleCommandSequence;
    if (GetActionSkillId(param.pAction) == 611015)
        s->AddNamedCommand(G, "Phl_Skill_61101501_start", FALSE, 0, 0.0f);
    // If the target guards itself, nobody changes places and the way back is left out as well.
    const bool bMoved = G != param.pTarget;
    // Both positions are kept before the moves are queued, as they are where the two return to in
    // the last sequence.
    const POINT gStart = PosOf(G);
    const POINT tStart = PosOf(param.pTarget);
    if (bMoved) {
        s->AddWalk(G, &tStart, param.pTarget->GetDir(), 0, 0, 128);
        POINT aside = tStart;
        // The target makes room by one cell: with a step of 80, y changes by -80 on side 2 and by
        // +80 otherwise.
        aside.y += param.pTarget->GetSide() == 2 ? -CellStep() : CellStep();
        s->AddPlace(param.pTarget, &aside, param.pTarget->GetHomeDir(), 0.0f, 0);
    }
    param.NextSequence();
    s = param.pBattleCommandSequence;
    if (s == nullptr)
        return;
    const int t0 = LookTime(G, 0);
    // The entry's state belongs to the attacker here, and IsDown below depends on it being set
    // first.
    param.pAttacker->SetState(static_cast<std::int64_t>(m_pEntry->nParam));
    s->AddMotion(G, 400, 0, -1, 0);
    if (!IsDown(param.pAttacker))
        s->AddHurt(param.pAttacker, m_pEntry->nValue, t0 + 10, nullptr, 1, TRUE, 1, 1);
    else
        s->AddHitResult(param.pAttacker, m_pEntry->nValue, t0 + 10, 1, 1, 1, 1);
    param.NextSequence();
    s = param.pBattleCommandSequence;
    if (bMoved && s != nullptr) {
        s->AddWalk(G, &gStart, -1, 10, 0, 128);
        // A target that is down stays where it was moved to; only the guard goes back.
        if (!IsDown(param.pTarget))
            s->AddWalk(param.pTarget, &tStart, -1, 10, 0, 128);
    }
    param.FlushSequence();
}

// Adds to the current sequence and leaves it open, so the fighter goes out together with whatever
// else is queued there.
void CParse::HitVanish(ParseParam& param) {
    param.GetSequence();
    if (param.pBattleCommandSequence != nullptr && m_pFighter != nullptr)
        param.pBattleCommandSequence->AddActivity(m_pFighter, 1, 0);
}

// Marks m_pFighter according to the monster id of the fighter in entry 521. Other monster ids add
// nothing.
void CParse::ShowSpecialMark(ParseParam& param) {
    if (param.pAction == nullptr)
        return;
    param.GetSequence();
    CBattle* pBattle = Battle();
    const BattleTargetEntry* E521 = param.pAction->FindEntry(521);
    CFighter* Q = EntryFighter(E521);
    CFighter* F = m_pFighter;
    CBattleCommandSequence* s = param.pBattleCommandSequence;
    if (param.pAttacker == nullptr || F == nullptr || Q == nullptr || s == nullptr ||
        pBattle == nullptr)
        return;
    const int t1 = LookTime(param.pAttacker, 1);
    if (Q->GetMonsterId() == 300300) {
        static const char* const kMark[] = {"special_guitaimei_1", "special_guitaimei_2",
                                            "special_guitaimei_3"};
        static const char* const kTip[] = {"special_guitaimei_tip1", "special_guitaimei_tip2",
                                           "special_guitaimei_tip3"};
        static const char* const kAppear[] = {"special_guitaimei_tip1apper",
                                              "special_guitaimei_tip2apper",
                                              "special_guitaimei_tip3apper"};
        const int e = E521->nValue % 4; // keeps the sign of the value
        // The value picks one of three marks: 7 % 4 is 3 and takes the third. A remainder of 0 or
        // a negative one gives no mark and must not reach the tables.
        const bool bMark = e >= 1 && e <= 3;
        if (bMark)
            s->AddNamedCommand(F, kMark[e - 1], FALSE, t1 + 200, 0.0f);
        if (pBattle->IsHeroOrOwnPhantling(Q)) {
            // All three tips are deleted before the new one is added, so only one is seen. This
            // also happens when there is no new mark.
            for (const char* pszTip : kTip)
                s->AddDelEffectOfAll(pszTip);
            if (bMark) {
                s->AddNamedCommand(F, kTip[e - 1], FALSE, t1 + 300, 0.0f);
                s->AddNamedCommand(F, kAppear[e - 1], FALSE, t1 + 400, 0.0f);
            }
        }
    } else if (Q->GetMonsterId() == 401800) {
        s->AddNamedCommand(F, "special_langren", FALSE, t1 + 200, 0.0f);
    }
}

// Runs a skill nested in the current action, for an entry of type 250 with a parameter. It works
// on a copy, so cutting down the entries does not touch the action that is still being parsed.
void CParse::RunSubAction(ParseParam& param, int nParam) {
    if (param.pAction == nullptr || m_pEntry == nullptr || m_pEntry->nEffectType != 250 ||
        nParam == 0)
        return;
    BattleActionInfo copy;
    param.pAction->CopyTo(copy, true, 0, 0);
    // The parameter packs magic and level together: 61102003 gives magic 611020 and level 3. The
    // level is at most 99 for a positive parameter and fits the byte.
    copy.idMagic = static_cast<std::uint32_t>(nParam / 100);
    copy.ucMagicLevel = static_cast<std::uint8_t>(nParam % 100);
    // Magic, level and entries must be final before CreateSkillParse, which gets the copy to
    // choose the parser from.
    KeepSubActionEntries(copy);
    // Declared after the copy and therefore destroyed before it, so the parser does not outlive
    // the action it runs on.
    std::unique_ptr<CParseSkill> pSkill(CreateSkillParse(&copy));
    if (pSkill != nullptr) {
        pSkill->m_bFlag = TRUE;
        pSkill->Run(copy, param.pStream);
    }
}

// Keeps the blocks that run from an entry 250 of value 6 to the next 251, both included, and
// removes the rest. From 22, 250, 22, 251, 50 the three in the middle remain. A block without a
// 251 runs to the end.
void CParse::KeepSubActionEntries(BattleActionInfo& action) {
    const int nAmount = action.GetEntryAmount();
    bool bInside = false;
    int i = 0;
    // The index moves on only past an entry that is kept, because a removal brings the next one to
    // the same place. nSeen limits the loop to the original number of entries.
    for (int nSeen = 0; nSeen < nAmount; ++nSeen) {
        const BattleTargetEntry* p = action.GetEntry(i);
        if (p == nullptr)
            break;
        const bool bOpen = p->nEffectType == 250 && p->nValue == 6;
        if (bOpen)
            bInside = true;
        if (bInside) {
            if (!bOpen && p->nEffectType == 251)
                bInside = false;
            ++i;
        } else {
            action.RemoveEntry(i);
        }
    }
    // Entries 52 and 53 are dropped even inside a block, so that the nested run does not apply
    // them. Going backwards keeps the indices still to be visited valid.
    for (int j = action.GetEntryAmount() - 1; j >= 0; --j) {
        const BattleTargetEntry* p = action.GetEntry(j);
        if (p != nullptr && (p->nEffectType == 52 || p->nEffectType == 53))
            action.RemoveEntry(j);
    }
}

// Plays what a companion does to a fighter that comes to its cell. One kind transforms the
// fighter; the other hurts or kills it, after which the attacker walks up to the target again.
// m_context must hold 4 and the companion's id.
void CParse::HitCompanion(ParseParam& param) {
    if (param.pAction == nullptr)
        return;
    param.GetSequence();
    CBattle* pBattle = Battle();
    CFighter* F = m_pFighter;
    if (param.pAttacker == nullptr || param.pTarget == nullptr || m_pEntry == nullptr ||
        F == nullptr || m_context.first != 4 || pBattle == nullptr ||
        param.pBattleCommandSequence == nullptr)
        return;
    CFighter* C = pBattle->GetFighter(32, static_cast<OBJID>(m_context.second));
    if (C == nullptr)
        return;
    const bool bModeA = C->IsMonster501224();
    const bool bModeB = !bModeA && C->IsMonster501225();
    if (!bModeA && !bModeB)
        return;
    // In this entry the two fields hold the column and row of a cell and not a state. The cell is
    // mirrored before it is turned into a world position.
    const POINT cell{static_cast<int>(m_pEntry->nParam), static_cast<int>(m_pEntry->dwReserved)};
    POINT mirrored = cell;
    pBattle->MirrorCell(&cell, &mirrored);
    POINT W{0, 0};
    if (ITessary* pMap = pBattle->GetBattleMap())
        pMap->CellToWorld(mirrored.x, mirrored.y, &W.x, &W.y);
    int u = 0;
    CBattleCommandSequence* s = param.pBattleCommandSequence;
    if (bModeA) {
        // A fighter that already has the look 885 is left alone, so the effect, the mark and the
        // card are not repeated.
        if (!F->IsLook885()) {
            s->AddWalk(F, &W, -1, 0, 0, 128);
            u = 100;
            s->AddTransform(F, 885, 100);
            s->AddMotion(F, 950, 0, 0, 110);
            ShowCompanionMark(s, W, 100);
            if (pBattle->IsHeroOrOwnPhantling(F))
                pBattle->PostCardId(40005, TRUE);
        }
        return;
    }
    // State and life change come from the action's first entry 22, because the current entry only
    // carries the cell.
    const BattleTargetEntry* E22 = param.pAction->FindEntry(22);
    if (E22 == nullptr)
        return;
    s->AddWalk(F, &W, -1, 0, 0, 128);
    // The walk gets its own sequence, so the hit starts once the fighter has arrived.
    param.NextSequence();
    s = param.pBattleCommandSequence;
    if (s == nullptr)
        return;
    if (pBattle->IsHeroOrOwnPhantling(F))
        pBattle->PostCardId(40006, FALSE);
    // Set before the state word is read, which decides between the two kinds of death and a hurt.
    F->SetState(static_cast<std::int64_t>(E22->nParam));
    ShowCompanionMark(s, W, u);
    const int nState = FighterStateWord(F);
    const bool bDown = IsDownState(nState);
    if (nState == 10)
        s->AddDieCasting(F, E22->nValue, u, 1);
    else if (bDown)
        s->AddDie(F, E22->nValue, u, 1, nullptr);
    else
        s->AddHurt(F, E22->nValue, u, nullptr, 1, TRUE, 1, 1);
    if (bDown && HasTarget(F))
        pBattle->AddStoneDieSequence(s, F, u);
    // The hit is flushed before the attacker moves, and GetSequence below then supplies the
    // sequence for its walk.
    param.FlushSequence();
    if (bDown) {
        pBattle->AddDownRecord(param.pAttacker, F, 0, 0);
        return;
    }
    // Only reached when the fighter is still up; the attacker then walks to its attack place at
    // the target.
    param.GetSequence();
    POINT X{0, 0};
    pBattle->GetAttackPos(param.pAttacker, param.pTarget, &X);
    if (param.pBattleCommandSequence != nullptr)
        param.pBattleCommandSequence->AddWalk(param.pAttacker, &X, -1, 0, 0, 128);
}

// Shows the two effects of the companion's mark record, each with its own flag: one on the map at
// pos after nDelay, the other on m_pFighter at once. The companion is taken from m_context, so the
// caller must have checked that it holds one.
void CParse::ShowCompanionMark(CBattleCommandSequence* pSequence, const POINT& pos, int nDelay) {
    CBattle* pBattle = Battle();
    if (pSequence == nullptr || pBattle == nullptr)
        return;
    CFighter* C = pBattle->GetFighter(32, static_cast<OBJID>(m_context.second));
    if (C == nullptr)
        return;
    const CRoleRecord* pRecord = RoleDataQuery()->GetRecord(
        ParseLayout::TABLE_COMPANION_MARK, static_cast<std::uint32_t>(C->GetMonsterType()));
    if (pRecord == nullptr)
        return;
    if (pRecord->I32(ParseLayout::MARK_EFFECT_FLAG) != 0) {
        const std::string name =
            pRecord->Text(ParseLayout::MARK_EFFECT_NAME, ParseLayout::NAME_SIZE);
        pSequence->AddMapEffect(&pos, name.c_str(), 0.0f, nDelay);
    }
    if (pRecord->I32(ParseLayout::MARK_FLAG) != 0 && m_pFighter != nullptr) {
        const std::string name = pRecord->Text(ParseLayout::MARK_NAME, ParseLayout::NAME_SIZE);
        pSequence->AddNamedCommand(m_pFighter, name.c_str(), FALSE, 0, 0.0f);
    }
}
