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

// A null entry gives a null fighter, so the result of FindEntry can be passed straight in. Callers
// can't tell a missing entry from a missing fighter and treat both as nothing to play.
CFighter* EntryFighter(const BattleTargetEntry* pEntry) {
    return pEntry != nullptr ? FindFighter(pEntry->nFighterType, pEntry->idFighter) : nullptr;
}

// The direction of an attack pose.

int LookTime(const CFighter* p, int nIndex) {
    // Without a battle the value comes from the default LookInfo. nIndex is used as it is, so it
    // must lie inside anTime; the calls here pass 0, 1 and 2.
    CBattle::LookInfo look;
    if (CBattle* pBattle = Battle())
        pBattle->GetFighterLookInfo(p, &look);
    return look.anTime[nIndex];
}

// State 10 is a separate case: callers that also treat it as a fall test for it next to this.
bool IsDown(const CFighter* p) {
    return IsDownState(FighterStateWord(p));
}

// "死亡后，不该出现的指令" in the data set's code page.
const char* const kDeadLine =
    "\xcb\xc0\xcd\xf6\xba\xf3\xa3\xac\xb2\xbb\xb8\xc3\xb3\xf6\xcf\xd6\xb5\xc4\xd6\xb8\xc1\xee"
    ", Action=%d, EffectType=%d, ";

} // namespace

// TRUE tells the caller to drop the entry, after a log line with the action and the current
// entry's effect type (0 without an entry). A null fighter gives FALSE, so callers still need
// their own null test.
BOOL CParse::IsDeadTarget(const BattleActionInfo& action, const CFighter* pFighter) const {
    if (pFighter == nullptr || !pFighter->IsDead())
        return FALSE;
    LogMsg(kDeadLine, static_cast<int>(action.nAction),
           m_pEntry != nullptr ? static_cast<int>(m_pEntry->nEffectType) : 0);
    return TRUE;
}

void CParse::RedirectTarget(ParseParam& param) {
    if (param.pAction == nullptr)
        return;
    // Entry 107 names the new target. When it is missing or its fighter isn't found, the old
    // target stays in place.
    if (CFighter* p = EntryFighter(param.pAction->FindEntry(107)))
        param.pTarget = p;
}

void CParse::SwapAttacker(ParseParam& param) {
    if (param.pAction == nullptr)
        return;
    param.GetSequence();
    if (param.pAttacker == nullptr || param.pBattleCommandSequence == nullptr)
        return;
    // Cleared before the lookup, so that when entry 151 yields no fighter the parameter block
    // shows no swap from an earlier step.
    param.pOrigAttacker = nullptr;
    CFighter* pSubstitute = EntryFighter(param.pAction->FindEntry(151));
    if (pSubstitute == nullptr)
        return;
    // The old attacker's activity 1 and the substitute's activity 2 go into different sequences,
    // with NextSequence between them, so the one follows the other instead of sharing a step.
    param.pBattleCommandSequence->AddActivity(param.pAttacker, 1, 0);
    param.NextSequence();
    if (param.pBattleCommandSequence != nullptr)
        param.pBattleCommandSequence->AddActivity(pSubstitute, 2, 0);
    param.NextSequence();
    // The old attacker has to be saved before the next line overwrites it; later steps then see
    // the substitute as the attacker.
    param.pOrigAttacker = param.pAttacker;
    param.pAttacker = pSubstitute;
}

// Brings a Phantling in beside the attacker and sends it against the companion of entry 400. While
// the companion stands, only the approach is queued and the partner and extra life are left in
// param; once it is down, the strike, the hit and the way back are queued here too.
void CParse::CompanionJoin(ParseParam& param) {
    if (param.pAction == nullptr)
        return;
    param.GetSequence();
    CBattle* pBattle = Battle();
    const BattleTargetEntry* pJoin = param.pAction->FindEntry(400);
    if (param.pAttacker == nullptr || pJoin == nullptr || pBattle == nullptr ||
        param.pBattleCommandSequence == nullptr)
        return;
    // This entry names two fighters: nFighterType holds the id of the kind 2 fighter and idFighter
    // that of the kind 32 one. EntryFighter, which reads the first as a kind, would not fit it.
    CFighter* pPhantling = pBattle->GetFighter(2, pJoin->nFighterType);
    CFighter* pCompanion = pBattle->GetFighter(32, pJoin->idFighter);
    if (pPhantling == nullptr || pCompanion == nullptr)
        return;
    const int tStrike = LookTime(param.pAttacker, 0);
    param.pPartner = pPhantling;
    // The state is set before the IsDown tests below, which decide between the short and the full
    // script.
    pCompanion->SetState(static_cast<std::int64_t>(pJoin->nParam));
    POINT posBeside = FighterHomePos(param.pAttacker);
    posBeside.y += FighterCamp(param.pAttacker) == HeroCamp() ? -CellStep() : CellStep();
    const int nIndex = pPhantling->GetPosIndex();
    // Positions 1 to 5 and 101 to 105 count as the line-up. A Phantling at one of them walks from
    // its place and back; one at another index, such as 6, is placed beside the attacker, shown
    // with activity 2 and later given activity 1.
    const bool bLineUp = (nIndex >= 1 && nIndex <= 5) || (nIndex >= 101 && nIndex <= 105);
    if (!bLineUp) {
        pPhantling->SetDir(param.pAttacker->GetDir());
        param.pBattleCommandSequence->AddPlace(pPhantling, &posBeside, pPhantling->GetDir(), 0.0f,
                                               0);
    }
    POINT posStrike{0, 0};
    pBattle->GetAttackPos(pPhantling, pCompanion, &posStrike);
    if (!IsDown(pCompanion)) {
        static constexpr int kDx[8] = {0, -1, -1, -1, 0, 1, 1, 1};
        static constexpr int kDy[8] = {1, 1, 0, -1, -1, -1, 0, 1};
        // Turns the direction by three eighths and keeps the index in 0 to 7 even for a negative
        // direction. Direction 6 gives 9 % 8 = 1, the offset (-1, 1); with a cell step of 80 the
        // strike point moves by (-80, 80). Direction -5 gives -2, then 6.
        const int nBackDir = ((pPhantling->GetDir() + 3) % 8 + 8) % 8;
        posStrike.x += kDx[nBackDir] * CellStep();
        posStrike.y += kDy[nBackDir] * CellStep();
    }
    if (!bLineUp)
        param.pBattleCommandSequence->AddActivity(pPhantling, 2, 10);
    param.pBattleCommandSequence->AddWalk(pPhantling, &posStrike, -1, 20, 0, 128);
    if (!IsDown(pCompanion)) {
        // For a companion that still stands the entry's value is only stored in nExtraLife, and
        // pPartner stays set.
        param.nExtraLife = pJoin->nValue;
    } else {
        param.NextSequence();
        if (CBattleCommandSequence* pSeq = param.pBattleCommandSequence) {
            pSeq->AddStrike(pPhantling, FollowDir(pCompanion, pPhantling->GetDir()), nullptr, 0, 0,
                            0, 0);
            // The hit falls at the attacker's first look time, taken above, although it is the
            // Phantling that strikes.
            pSeq->AddHitResult(pCompanion, pJoin->nValue, tStrike, 1, 1, 1, 1);
        }
        param.NextSequence();
        if (CBattleCommandSequence* pSeq = param.pBattleCommandSequence) {
            if (!bLineUp) {
                pSeq->AddActivity(pPhantling, 1, 0);
            } else {
                const POINT home = FighterHomePos(pPhantling);
                pSeq->AddWalk(pPhantling, &home, pPhantling->GetHomeDir(), 0, 0, 128);
            }
        }
        param.NextSequence();
        // The Phantling's part is over at this point, so later steps must not find it as a partner
        // any more.
        param.pPartner = nullptr;
    }
    if (pCompanion->IsMonster501224() || pCompanion->IsMonster501225()) {
        param.GetSequence();
        const bool bDown = IsDown(pCompanion);
        // The effect depends on which of the two monsters it is and on whether it is down, so four
        // names are possible. A companion that is down is also made inactive below, by a direct
        // call and not by a queued command.
        const char* pszName = pCompanion->IsMonster501224()
                                  ? (bDown ? "buff_424_erupt" : "buff_424_cold")
                                  : (bDown ? "blast" : "trample_mine1");
        const POINT pos = PosOf(pCompanion);
        if (param.pBattleCommandSequence != nullptr)
            param.pBattleCommandSequence->AddMapEffect(&pos, pszName, 0.0f, 0);
        if (bDown)
            pCompanion->SetActive(FALSE);
        param.NextSequence();
    }
}

// Entry 505 names an owner and entry 506 the fighter that walks towards the target. The owner's
// Phantling then sends the arrow, with the fighter of entry 506 as the target of the magic, and is
// put back or removed afterwards.
void CParse::PhantlingShot(ParseParam& param) {
    if (param.pAction == nullptr)
        return;
    param.GetSequence();
    CBattle* pBattle = Battle();
    const BattleTargetEntry* pOwnerEntry = param.pAction->FindEntry(505);
    const BattleTargetEntry* pShotEntry = param.pAction->FindEntry(506);
    CFighter* pOwner = EntryFighter(pOwnerEntry);
    CFighter* pShooter = EntryFighter(pShotEntry);
    if (param.pTarget == nullptr || pOwner == nullptr || pShooter == nullptr ||
        pBattle == nullptr || param.pBattleCommandSequence == nullptr)
        return;
    // An id of 0 means the owner has no such Phantling and the step ends below. With an id but no
    // fighter on the field, one is made for the owner.
    const OBJID id = pBattle->FindSupportId(pOwner);
    CFighter* pPhantling = id != 0 ? pBattle->GetFighter(2, id) : nullptr;
    if (pPhantling == nullptr && id != 0)
        pPhantling = pBattle->MakeOwnedPhantling(pOwner, id, 2);
    if (pPhantling == nullptr || IsDown(pPhantling))
        return;
    POINT posShot{0, 0};
    pBattle->GetPointBetween(pShooter, param.pTarget, 0.3f, &posShot);
    CBattleCommandSequence* pSeq = param.pBattleCommandSequence;
    pSeq->AddWalk(pShooter, &posShot, -1, 200, 0, 128);
    POINT pos = PosOf(pOwner);
    pBattle->GetSideOffset(pPhantling, &pos);
    pSeq->AddSetPos(pPhantling, pos.x, pos.y, 0);
    pSeq->AddNamedCommand(pPhantling, "pet_appear_tianshi", FALSE, 0, 0.0f);
    // Read once, before any activation is queued, because the part after the shot uses it to
    // return the Phantling to the condition it was found in.
    const bool bActive = pPhantling->IsActive();
    if (!bActive) {
        pSeq->AddResetDisplay(pPhantling, 0);
        pSeq->AddSetActive(pPhantling, 1, 0);
        pSeq->AddSetPos(pPhantling, pos.x, pos.y, 10);
        pSeq->AddNamedCommand(pPhantling, "pet_appear_tianshi", FALSE, 0, 0.0f);
    }
    MagicCommandParam magic;
    magic.pActor = pPhantling;
    magic.pTarget = pShooter;
    // Life change and state come from entry 506, the same entry that names the fighter aimed at.
    magic.nLifeChange = pShotEntry->nValue;
    magic.nState = static_cast<std::int32_t>(pShotEntry->nParam);
    magic.pszName = "arrow";
    magic.nParam1 = 1002;
    magic.nDelay = 10;
    magic.nParam2 = 50;
    magic.bFlag = 1;
    magic.bFlagEx = 1;
    magic.posTarget = posShot;
    pSeq->AddMagicFrom(&magic);
    param.NextSequence();
    if (CBattleCommandSequence* pSeq = param.pBattleCommandSequence) {
        // Without flag A an inactive Phantling is made inactive again and an active one is set
        // back at its home place. With the flag it plays its disappearing effect and is removed
        // 500 later, which leaves the effect time to show.
        if (!pPhantling->GetFlagA()) {
            if (!bActive) {
                pSeq->AddSetActive(pPhantling, 0, 0);
            } else {
                const POINT home = FighterHomePos(pPhantling);
                pSeq->AddSetPos(pPhantling, home.x, home.y, 0);
            }
        } else {
            pSeq->AddNamedCommand(pPhantling, "pet_disappear_tianshi", FALSE, 0, 0.0f);
            pSeq->AddRemoveFighter(pPhantling, 500);
        }
    }
    param.FlushSequence();
}

void CParse::AttackCounter(ParseParam& param) {
    if (param.pAction == nullptr)
        return;
    CFighter* pCounter = EntryFighter(param.pAction->FindEntry(5));
    if (pCounter == nullptr)
        return;
    // PlayCounter gives up when the second target is null, so it is set here from entry 5 before
    // the counter is started.
    param.pSecondTarget = pCounter;
    CParseCounter counter;
    // The record goes through the base's Run first. The counter's own ParseAction just returns
    // TRUE, so the picture comes from PlayCounter on the caller's param.
    counter.CParse::Run(*param.pAction, nullptr);
    counter.PlayCounter(param);
}

void CParse::HitDodge(ParseParam& param) {
    if (param.pAction == nullptr)
        return;
    param.GetSequence();
    if (param.pAttacker == nullptr || param.pTarget == nullptr || m_pEntry == nullptr)
        return;
    if (IsDeadTarget(*param.pAction, m_pFighter))
        return;
    param.NextSequence();
    // A ranged attacker leaves the whole picture to HitRanged; the miss below belongs to the melee
    // strike.
    if (param.bSpecialActor) {
        HitRanged(param);
        return;
    }
    const int nFirstTiming = LookTime(m_pActor, 0);
    if (CBattleCommandSequence* pSeq = param.pBattleCommandSequence) {
        // Strike and miss share the same timing, so the dodge shows at the moment the blow would
        // land.
        pSeq->AddStrike(param.pAttacker, FollowDir(param.pTarget, param.pAttacker->GetDir()),
                        m_pFighter, 1, nFirstTiming, 0, 0);
        if (m_pFighter != nullptr)
            pSeq->AddMiss(m_pFighter, nFirstTiming);
    }
    param.NextSequence();
    if (param.pBattleCommandSequence != nullptr)
        param.pBattleCommandSequence->AddResetView(param.pTarget);
    param.FlushSequence();
}

void CParse::HitLife(ParseParam& param) {
    if (param.pAction == nullptr)
        return;
    // Counted before the test for a dead target, so a hit that is dropped there still raises the
    // count.
    ++param.nHitCount;
    if (IsDeadTarget(*param.pAction, m_pFighter))
        return;
    const int nSkill = GetActionSkillId(param.pAction);
    const BattleTargetEntry* pPending = param.pAction->FindEntry(109);
    // For these two skills the value of entry 109 is stored on the target before the hit is built,
    // so it is already there when HitRanged or HitMelee runs.
    if ((nSkill == 621016 || nSkill == 611016) && pPending != nullptr && param.pTarget != nullptr)
        param.pTarget->SetPendingSkillValue(pPending->nValue);
    if (param.bSpecialActor)
        HitRanged(param);
    else
        HitMelee(param);
}

// Takes the same two ways as HitLife, but leaves nHitCount and the pending skill value alone.
void CParse::HitThwack(ParseParam& param) {
    if (param.pAction == nullptr || IsDeadTarget(*param.pAction, m_pFighter))
        return;
    if (param.bSpecialActor)
        HitRanged(param);
    else
        HitMelee(param);
}

// The roles are turned round here: the target strikes and the attacker takes the entry's value.
// Only entries 102 and 108 are accepted; they differ in the hurt kind passed on, 1 and 2.
void CParse::HitRetaliate(ParseParam& param) {
    CBattle* pBattle = Battle();
    if (param.pAction == nullptr || param.pAttacker == nullptr || param.pTarget == nullptr ||
        m_pEntry == nullptr || pBattle == nullptr)
        return;
    if (m_pEntry->nEffectType != 102 && m_pEntry->nEffectType != 108)
        return;
    if (IsDeadTarget(*param.pAction, m_pFighter))
        return;
    const int nFirstTiming = LookTime(param.pAttacker, 0);
    param.NextSequence();
    CBattleCommandSequence* pSeq = param.pBattleCommandSequence;
    if (pSeq == nullptr)
        return;
    const int nHurtKind = m_pEntry->nEffectType == 102 ? 1 : 2;
    // The strike starts 500 late, and everything that answers it carries the same 500: with a
    // first look time of 300 the effect and the loss of life come at 800. Change one and the
    // others must follow.
    pSeq->AddStrike(param.pTarget, FollowDir(param.pAttacker, param.pTarget->GetDir()), nullptr, 0,
                    0, 0, 500);
    pSeq->AddNamedCommand(param.pAttacker, "retaliate_upon", FALSE, nFirstTiming + 500, 0.0f);
    // An attacker that still stands is hurt; one that is down or in state 10 gets the hit result
    // and a down record with the target as the one who felled it.
    const int nState = FighterStateWord(param.pAttacker);
    if (!IsDownState(nState) && nState != 10) {
        pSeq->AddHurt(param.pAttacker, m_pEntry->nValue, nFirstTiming + 500, nullptr, nHurtKind,
                      TRUE, GetHurtLevel(m_pEntry, param.pAttacker), 1);
    } else {
        if (HasTarget(m_pFighter))
            pBattle->AddStoneDieSequence(pSeq, m_pFighter, nFirstTiming + 500);
        pSeq->AddHitResult(param.pAttacker, m_pEntry->nValue, nFirstTiming + 500, nHurtKind, 1, 1,
                           1);
        pBattle->AddDownRecord(param.pTarget, m_pFighter, 0, 0);
    }
}

// No strike is queued here: the effect starts at 0 on the entry's fighter and the life change
// follows about 1200 later.
void CParse::HitSkill038(ParseParam& param) {
    param.GetSequence();
    CBattle* pBattle = Battle();
    CFighter* pHit = m_pFighter;
    CBattleCommandSequence* pSeq = param.pBattleCommandSequence;
    if (pHit == nullptr || m_pEntry == nullptr || pSeq == nullptr || pBattle == nullptr)
        return;
    const int nFirstTiming = LookTime(m_pActor, 0);
    const int nThirdTiming = LookTime(m_pActor, 2);
    pSeq->AddNamedCommand(pHit, "skill038", FALSE, 0, 0.0f);
    const int nState = FighterStateWord(pHit);
    // The delays differ by outcome. With look times of 300 and 700, state 10 dies at 1500 and a
    // down state at 1900, while a fighter that stands gets its new life at 1200 with no look time
    // added.
    if (nState == 10)
        pSeq->AddDieCasting(pHit, m_pEntry->nValue, nFirstTiming + 1200, 1);
    else if (IsDownState(nState))
        pSeq->AddDie(pHit, m_pEntry->nValue, nThirdTiming + 1200, 1, nullptr);
    else
        pSeq->AddLifeState(pHit, 0, m_pEntry->nValue, nState, 1200, nullptr, 1);
    if (IsDownState(nState) || nState == 10)
        pBattle->AddDownRecord(param.pAttacker, pHit, 0, 0);
}

// Lets attacker and target walk towards each other and the target strike, for entries 110 and 111.
// The loss of life is the attacker's. With several such entries in a record, nMeetCount and the
// search for later entries decide where they meet and which hit closes the series.
void CParse::HitJoint(ParseParam& param) {
    CBattle* pBattle = Battle();
    if (param.pAction == nullptr || m_pEntry == nullptr || pBattle == nullptr)
        return;
    const std::uint32_t nType = m_pEntry->nEffectType;
    if (nType != 110 && nType != 111)
        return;
    const int nSkill = GetActionSkillId(param.pAction);
    // An entry with one of these two parameters only plays the skill's effect on the attacker; it
    // returns before nMeetCount is raised, so it doesn't use up the first meeting.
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
    const int nFirstTiming = LookTime(param.pAttacker, 0);
    param.NextSequence();
    ++param.nMeetCount;
    CBattleCommandSequence* pSeq = param.pBattleCommandSequence;
    if (pSeq == nullptr)
        return;
    const POINT posAttacker = FighterHomePos(param.pAttacker);
    const POINT posTarget = FighterHomePos(param.pTarget);
    // The first meeting lies half-way between the home places, later ones at the attacker's home.
    // Homes (100, 200) and (500, 600) give (300, 400).
    const POINT posMeet = param.nMeetCount == 1 ? POINT{(posAttacker.x + posTarget.x) / 2,
                                                        (posAttacker.y + posTarget.y) / 2}
                                                : posAttacker;
    const int nCellStep = CellStep();
    // One smaller coordinate of the attacker is enough for +1, and the sign applies to both axes.
    // In the example above, with a cell step of 80, the target stops at (380, 480), one cell past
    // the meeting point on its own side.
    const int sign = posAttacker.x < posTarget.x || posAttacker.y < posTarget.y ? 1 : -1;
    const POINT posTargetStop{posMeet.x + sign * nCellStep, posMeet.y + sign * nCellStep};
    pSeq->AddWalk(param.pAttacker, &posMeet, param.pAttacker->GetHomeDir(), 0, 0, 128);
    if (param.pTarget->GetType() == 1)
        pSeq->AddRun(param.pTarget, &posTargetStop, 200);
    else
        pSeq->AddWalk(param.pTarget, &posTargetStop, param.pAttacker->GetHomeDir(), 200, 0, 128);
    pSeq->AddNamedCommand(param.pTarget, "magic_400026_Attack", FALSE, 100, 0.0f);
    if (nSkill == 621014)
        pSeq->AddNamedCommand(param.pTarget, "Phl_Skill_62101401_Start", FALSE, 0, 0.0f);
    else if (nSkill == 611014)
        pSeq->AddNamedCommand(param.pTarget, "Phl_Skill_61101401_Start", FALSE, 0, 0.0f);
    param.NextSequence();
    pSeq = param.pBattleCommandSequence;
    if (pSeq == nullptr)
        return;
    const int nHurtKind = nType == 110 ? 1 : 2;
    pSeq->AddStrike(param.pTarget, FollowDir(param.pAttacker, param.pTarget->GetDir()), nullptr, 0,
                    0, 0, 0);
    if (IsDown(param.pAttacker) && HasTarget(m_pFighter))
        pBattle->AddStoneDieSequence(pSeq, m_pFighter, nFirstTiming);
    // The hit is the last one only if no entry 110 or 111 follows the current index. With two such
    // entries at 2 and 3, the first passes FALSE and the second TRUE, so nEntryIndex has to be the
    // index of the entry being played.
    BOOL bLast = TRUE;
    for (int i = param.nEntryIndex + 1; i < param.pAction->GetEntryAmount(); ++i) {
        const BattleTargetEntry* p = param.pAction->GetEntry(i);
        if (p != nullptr && (p->nEffectType == 110 || p->nEffectType == 111))
            bLast = FALSE;
    }
    pSeq->AddHitResult(param.pAttacker, m_pEntry->nValue, nFirstTiming, nHurtKind, bLast, 1, bLast);
    pSeq->AddNamedCommand(param.pAttacker, nType == 111 ? "thwack" : "magic_400026_beat", FALSE,
                          nFirstTiming, 0.0f);
}

// The fighter of entry 114 takes the target's place, answers the attacker and goes back. Nothing
// is queued when the record has no such entry or the guard isn't found.
void CParse::HitGuard(ParseParam& param) {
    if (param.pAction == nullptr)
        return;
    param.GetSequence();
    const BattleTargetEntry* pGuardEntry = param.pAction->FindEntry(114);
    CFighter* pGuard = EntryFighter(pGuardEntry);
    if (param.pAttacker == nullptr || param.pTarget == nullptr || pGuard == nullptr ||
        m_pEntry == nullptr || param.pBattleCommandSequence == nullptr)
        return;
    CBattleCommandSequence* pSeq = param.pBattleCommandSequence;
    if (GetActionSkillId(param.pAction) == 611015)
        pSeq->AddNamedCommand(pGuard, "Phl_Skill_61101501_start", FALSE, 0, 0.0f);
    // A guard that is the target itself has nowhere to go, so neither the change of places nor the
    // way back is queued.
    const bool bMoved = pGuard != param.pTarget;
    // Both start points are read before the moves are queued; the last part of the step sends the
    // fighters back to them.
    const POINT gStart = PosOf(pGuard);
    const POINT tStart = PosOf(param.pTarget);
    if (bMoved) {
        pSeq->AddWalk(pGuard, &tStart, param.pTarget->GetDir(), 0, 0, 128);
        POINT aside = tStart;
        // The target makes room by one cell along y: towards smaller y on side 2, towards larger y
        // otherwise.
        aside.y += param.pTarget->GetSide() == 2 ? -CellStep() : CellStep();
        pSeq->AddPlace(param.pTarget, &aside, param.pTarget->GetHomeDir(), 0.0f, 0);
    }
    param.NextSequence();
    pSeq = param.pBattleCommandSequence;
    if (pSeq == nullptr)
        return;
    const int nFirstTiming = LookTime(pGuard, 0);
    // The new state has to be set before the IsDown test below, which picks between a hurt and a
    // plain hit result.
    param.pAttacker->SetState(static_cast<std::int64_t>(m_pEntry->nParam));
    pSeq->AddMotion(pGuard, 400, 0, -1, 0);
    if (!IsDown(param.pAttacker))
        pSeq->AddHurt(param.pAttacker, m_pEntry->nValue, nFirstTiming + 10, nullptr, 1, TRUE, 1, 1);
    else
        pSeq->AddHitResult(param.pAttacker, m_pEntry->nValue, nFirstTiming + 10, 1, 1, 1, 1);
    param.NextSequence();
    pSeq = param.pBattleCommandSequence;
    if (bMoved && pSeq != nullptr) {
        pSeq->AddWalk(pGuard, &gStart, -1, 10, 0, 128);
        // The guard walks back in either case, but a target that is down isn't moved.
        if (!IsDown(param.pTarget))
            pSeq->AddWalk(param.pTarget, &tStart, -1, 10, 0, 128);
    }
    param.FlushSequence();
}

// Gives the entry's fighter activity 1, the same one SwapAttacker gives the attacker that makes
// way.
void CParse::HitVanish(ParseParam& param) {
    param.GetSequence();
    if (param.pBattleCommandSequence != nullptr && m_pFighter != nullptr)
        param.pBattleCommandSequence->AddActivity(m_pFighter, 1, 0);
}

// Puts a mark on the fighter just hit, depending on which monster entry 521 names. Mark, tip and
// the tip's appearing follow the attacker's second look time by 200, 300 and 400, so they show one
// after the other.
void CParse::ShowSpecialMark(ParseParam& param) {
    if (param.pAction == nullptr)
        return;
    param.GetSequence();
    CBattle* pBattle = Battle();
    const BattleTargetEntry* pMarkEntry = param.pAction->FindEntry(521);
    CFighter* pMarked = EntryFighter(pMarkEntry);
    CFighter* pHit = m_pFighter;
    CBattleCommandSequence* pSeq = param.pBattleCommandSequence;
    if (param.pAttacker == nullptr || pHit == nullptr || pMarked == nullptr || pSeq == nullptr ||
        pBattle == nullptr)
        return;
    const int nSecondTiming = LookTime(param.pAttacker, 1);
    if (pMarked->GetMonsterId() == 300300) {
        static const char* const kMark[] = {"special_guitaimei_1", "special_guitaimei_2",
                                            "special_guitaimei_3"};
        static const char* const kTip[] = {"special_guitaimei_tip1", "special_guitaimei_tip2",
                                           "special_guitaimei_tip3"};
        static const char* const kAppear[] = {"special_guitaimei_tip1apper",
                                              "special_guitaimei_tip2apper",
                                              "special_guitaimei_tip3apper"};
        // Only remainders 1 to 3 name a mark: 7 gives 3 and the third name, while 8 gives 0 and -3
        // stays -3, and neither shows one. The range test must stay ahead of the array access.
        const int nMarkIndex = pMarkEntry->nValue % 4; // keeps the sign of the value
        const bool bMark = nMarkIndex >= 1 && nMarkIndex <= 3;
        if (bMark)
            pSeq->AddNamedCommand(pHit, kMark[nMarkIndex - 1], FALSE, nSecondTiming + 200, 0.0f);
        // The tips are for the hero or the hero's own Phantling only. Old tips are deleted even
        // when no new mark comes, so a value of 0 clears the tip.
        if (pBattle->IsHeroOrOwnPhantling(pMarked)) {
            for (const char* pszTip : kTip)
                pSeq->AddDelEffectOfAll(pszTip);
            if (bMark) {
                pSeq->AddNamedCommand(pHit, kTip[nMarkIndex - 1], FALSE, nSecondTiming + 300, 0.0f);
                pSeq->AddNamedCommand(pHit, kAppear[nMarkIndex - 1], FALSE, nSecondTiming + 400,
                                      0.0f);
            }
        }
    } else if (pMarked->GetMonsterId() == 401800) {
        pSeq->AddNamedCommand(pHit, "special_langren", FALSE, nSecondTiming + 200, 0.0f);
    }
}

// Plays the skill nested in an entry 250 as an action of its own. A parameter of 0 means there is
// none.
void CParse::RunSubAction(ParseParam& param, int nParam) {
    if (param.pAction == nullptr || m_pEntry == nullptr || m_pEntry->nEffectType != 250 ||
        nParam == 0)
        return;
    // The trimming below removes entries, so it works on a copy while the caller goes on with the
    // full record.
    BattleActionInfo copy;
    param.pAction->CopyTo(copy, true, 0, 0);
    // Skill and level share one decimal number, the level in the last two digits: 123405 gives
    // magic 1234 at level 5.
    copy.idMagic = static_cast<std::uint32_t>(nParam / 100);
    copy.ucMagicLevel = static_cast<std::uint8_t>(nParam % 100);
    // The copy must have its new magic, level and entries before the factory sees it, since the
    // class is created from that copy.
    KeepSubActionEntries(copy);
    std::unique_ptr<CParseSkill> pSkill(CreateSkillParse(&copy));
    if (pSkill != nullptr) {
        pSkill->m_bFlag = TRUE;
        pSkill->Run(copy, param.pStream);
    }
}

// Cuts the record down to the stretches that open with an entry 250 of value 6 and close with an
// entry 251, both ends included. Of the types 1, 250, 22, 251, 1 the middle three stay.
void CParse::KeepSubActionEntries(BattleActionInfo& action) {
    const int nAmount = action.GetEntryAmount();
    bool bInside = false;
    int i = 0;
    // nSeen counts the original entries while i moves on only past a kept one, because a removal
    // brings the next entry to the same index. Raising i in both cases would skip entries.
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
    // Entries 52 and 53 go even from inside a kept stretch. The walk runs backwards so that a
    // removal doesn't shift the entries still to be tested.
    for (int j = action.GetEntryAmount() - 1; j >= 0; --j) {
        const BattleTargetEntry* p = action.GetEntry(j);
        if (p != nullptr && (p->nEffectType == 52 || p->nEffectType == 53))
            action.RemoveEntry(j);
    }
}

// Plays what happens when the hit fighter lands on the cell of a companion. The context must be of
// kind 4 with the companion's id as its second value, and just two monsters are handled: one
// transforms the fighter, the other hurts it.
void CParse::HitCompanion(ParseParam& param) {
    if (param.pAction == nullptr)
        return;
    param.GetSequence();
    CBattle* pBattle = Battle();
    CFighter* pHit = m_pFighter;
    if (param.pAttacker == nullptr || param.pTarget == nullptr || m_pEntry == nullptr ||
        pHit == nullptr || m_context.first != 4 || pBattle == nullptr ||
        param.pBattleCommandSequence == nullptr)
        return;
    CFighter* pCompanion = pBattle->GetFighter(32, static_cast<OBJID>(m_context.second));
    if (pCompanion == nullptr)
        return;
    const bool bTransform = pCompanion->IsMonster501224();
    const bool bTrap = !bTransform && pCompanion->IsMonster501225();
    if (!bTransform && !bTrap)
        return;
    // The landing cell is packed into nParam and dwReserved. It has to be mirrored before it is
    // turned into a world position, since that position is used for both the walk and the effect.
    const POINT cell{static_cast<int>(m_pEntry->nParam), static_cast<int>(m_pEntry->dwReserved)};
    POINT mirrored = cell;
    pBattle->MirrorCell(&cell, &mirrored);
    POINT posCell{0, 0};
    if (ITessary* pMap = pBattle->GetBattleMap())
        pMap->CellToWorld(mirrored.x, mirrored.y, &posCell.x, &posCell.y);
    int tHit = 0;
    CBattleCommandSequence* pSeq = param.pBattleCommandSequence;
    if (bTransform) {
        // A fighter that already has look 885 isn't moved or transformed again. Otherwise the
        // change comes at 100 and the motion at 110, so the motion plays on the new look.
        if (!pHit->IsLook885()) {
            pSeq->AddWalk(pHit, &posCell, -1, 0, 0, 128);
            tHit = 100;
            pSeq->AddTransform(pHit, 885, 100);
            pSeq->AddMotion(pHit, 950, 0, 0, 110);
            ShowCompanionMark(pSeq, posCell, 100);
            if (pBattle->IsHeroOrOwnPhantling(pHit))
                pBattle->PostCardId(40005, TRUE);
        }
        return;
    }
    // The hurt comes from the record's entry 22, not from the current entry, which only gives the
    // cell. Without it not even the walk is queued.
    const BattleTargetEntry* pHitEntry = param.pAction->FindEntry(22);
    if (pHitEntry == nullptr)
        return;
    pSeq->AddWalk(pHit, &posCell, -1, 0, 0, 128);
    param.NextSequence();
    pSeq = param.pBattleCommandSequence;
    if (pSeq == nullptr)
        return;
    // The trap's card comes with the hurt, in its sequence.
    if (pBattle->IsHeroOrOwnPhantling(pHit))
        pSeq->AddCard(40006);
    // The state must be in place before it is read two steps below, where it chooses between dying
    // while casting, dying and being hurt.
    pHit->SetState(static_cast<std::int64_t>(pHitEntry->nParam));
    ShowCompanionMark(pSeq, posCell, tHit);
    const int nState = FighterStateWord(pHit);
    const bool bDown = IsDownState(nState);
    if (nState == 10)
        pSeq->AddDieCasting(pHit, pHitEntry->nValue, tHit, 1);
    else if (bDown)
        pSeq->AddDie(pHit, pHitEntry->nValue, tHit, 1, nullptr);
    else
        pSeq->AddHurt(pHit, pHitEntry->nValue, tHit, nullptr, 1, TRUE, 1, 1);
    if (bDown && HasTarget(pHit))
        pBattle->AddStoneDieSequence(pSeq, pHit, tHit);
    param.FlushSequence();
    // When the fighter is down there is nobody left to strike: the fall is recorded and the
    // attacker stays. Otherwise the attacker walks up to the target, as the earlier walk changed
    // the places.
    if (bDown) {
        pBattle->AddDownRecord(param.pAttacker, pHit, 0, 0);
        return;
    }
    param.GetSequence();
    POINT posStrike{0, 0};
    pBattle->GetApproachPos(param.pAttacker, param.pTarget, &posStrike);
    if (param.pBattleCommandSequence != nullptr)
        param.pBattleCommandSequence->AddWalk(param.pAttacker, &posStrike, -1, 0, 0, 128);
}

void CParse::ShowCompanionMark(CBattleCommandSequence* pSequence, const POINT& pos, int nDelay) {
    CBattle* pBattle = Battle();
    if (pSequence == nullptr || pBattle == nullptr)
        return;
    // The companion is looked up again through the parse's context, so this works only while
    // m_context still holds the id that HitCompanion checked.
    CFighter* pCompanion = pBattle->GetFighter(32, static_cast<OBJID>(m_context.second));
    if (pCompanion == nullptr)
        return;
    const CRoleRecord* pRecord =
        RoleDataQuery()->GetRecord(ParseLayout::TABLE_COMPANION_MARK,
                                   static_cast<std::uint32_t>(pCompanion->GetMonsterType()));
    if (pRecord == nullptr)
        return;
    // The two flags work independently, so a record can give the effect on the map, the one on the
    // fighter, both or neither. nDelay applies to the map effect alone; the fighter's effect
    // starts at 0.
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
