// The formation, appear and status skills: magics without the walk to the
// target.
#include "battle/Battle.h"
#include "battle/BattleActionInfo.h"
#include "battle/BattleCommandSequence.h"
#include "battle/Fighter.h"
#include "battle/PlaybackFighter.h"
#include "battle/parse/EffectSet.h"
#include "battle/parse/ParseActions.h"
#include "battle/parse/ParseSkill.h"
#include "roledata/RoleData.h"

#include <cstdio>
#include <string>

using namespace playback;

namespace {

constexpr int BATTLE_STATE_ENDING = 1;
constexpr int TABLE_FORMATION = ParseLayout::TABLE_FORMATION;

// A fighter a magic reaches stays lit while the field is dimmed.
void NoteFighter(const CFighter* F) {
    // A null fighter is ignored, so callers can pass m_pFighter without a test.
    CBattle* pBattle = Battle();
    if (pBattle != nullptr && F != nullptr)
        pBattle->NoteFighterId(F->GetID());
}

// Puts a wait into a sequence of its own, which holds back what is handed over after it. Times of
// zero or less add nothing, so a record field can be passed as it is.
void HandWait(CFighter* pFighter, int nMs, CSequenceStream* pStream) {
    CBattle* pBattle = Battle();
    if (pBattle == nullptr || nMs <= 0)
        return;
    CBattleCommandSequence* S = pBattle->NewCommandSequence();
    if (S != nullptr)
        S->AddWait(pFighter, nMs);
    HandSequence(&S, pStream);
}

// May return null for an unknown formation; the callers test the old and the new record
// separately.
const CRoleRecord* FormationRecord(int nFormation) {
    return RoleDataExQuery()->GetRecord(TABLE_FORMATION, static_cast<std::uint32_t>(nFormation));
}

// The world position of the formation cell of a camp side.
POINT FormationPos(CBattle& battle, int nSide) {
    // The position stays at 0, 0 if GetMarkWorldPos does not fill it in.
    POINT pos{0, 0};
    battle.GetMarkWorldPos(nSide, &pos);
    return pos;
}

// The magic's cast name plays at the battle's origin point.
void PlayCastAtOrigin(CBattle& battle, const CRoleRecord* pMagic) {
    // This goes straight to the battle and not into a sequence, so it starts while the action is
    // still being parsed.
    const std::string strCast = MagicText(pMagic, MagicLayout::CAST_NAME);
    if (strCast.empty())
        return;
    const POINT origin{0, 0};
    battle.AddMapEffect(&origin, strCast.c_str(), 1, -1, 0.0);
}

// The magic's approach effect on the actor and its approach sound, at once.
void PlayApproachNow(CFighter* pActor, const CRoleRecord* pMagic) {
    // Effect and sound are independent: a missing actor drops the effect but not the sound.
    const std::string strEffect = MagicText(pMagic, MagicLayout::APPROACH_EFFECT);
    if (!strEffect.empty() && pActor != nullptr)
        pActor->AddEffect(strEffect.c_str(), false, true, 0, 0, 0.0f);
    const std::string strSound = MagicText(pMagic, MagicLayout::APPROACH_SOUND);
    if (!strSound.empty())
        CBattle::PlayNamedSound(strSound);
}

// The type is compared along with the id, because fighters are looked up by the two together.
bool IsHerosPlayer(const CBattle& battle, const BattleActionInfo& action) {
    return action.nActorType == 1 && action.idActor == battle.GetHeroId();
}

} // namespace

// Handles entry i and returns its fighter if there is still something to play, or null to skip it.
// Entries of type 50 are returned even when HandleEntry has dealt with them, since their status
// still has to be shown. After a non-null result m_pEntry is valid too, which the callers rely on.
CFighter* CParseSkill::EntryFighterToPlay(BattleActionInfo& action, int i) {
    if (HandleEntry(action, i) && (m_pEntry == nullptr || m_pEntry->nEffectType != 50))
        return nullptr;
    if (m_pFighter == nullptr || m_pEntry == nullptr)
        return nullptr;
    NoteFighter(m_pFighter);
    return m_pFighter;
}

// ---- Formation. ----

BOOL CParseSkillFormation::ParseAction(BattleActionInfo& action) {
    // Sorts the action by its entries. Entry 502 means that the entries are only applied, without
    // a cast. With neither 300 nor 301, only a magic of kind 4 is cast. Otherwise entry 300
    // decides between the cast and a result text.
    CBattle* pBattle = Battle();
    if (pBattle == nullptr)
        return FALSE;
    TakeAction(action);
    if (action.HasEntry(502))
        return ApplyEntries();
    if (!action.HasEntry(300) && !action.HasEntry(301)) {
        if (m_pMagic != nullptr && GetMagicKind(m_pMagic) == 4)
            return CastFormation();
        return TRUE;
    }
    // E is null when the action has only entry 301. That case cannot reach the cast below and goes
    // on to the result text with a null entry.
    const BattleTargetEntry* E = action.FindEntry(300);
    // Both must agree: the action's success flag is 1 and the entry's value is 0. A success with a
    // value of 3, for example, is shown as a result text.
    if (action.bSuccess == 1 && E != nullptr && E->nValue == 0)
        return CastFormation();
    // The result of a failed change concerns the hero's player alone; for other actors the entries
    // are not even handled.
    if (!IsHerosPlayer(*pBattle, action))
        return TRUE;
    for (int i = 0; i < action.GetEntryAmount(); ++i)
        HandleEntry(action, i);
    ShowResultText(&action, E, nullptr);
    return TRUE;
}

// Applies the entries without building a sequence, so no cast, motion or wait is played.
BOOL CParseSkillFormation::ApplyEntries() {
    if (m_pAction == nullptr)
        return FALSE;
    // Life entries 52 and 53 take effect in HandleEntry itself.
    for (int i = 0; i < m_pAction->GetEntryAmount(); ++i) {
        const BOOL bHandled = HandleEntry(*m_pAction, i);
        // The same exception for type 50 as in EntryFighterToPlay: the fighter is noted although
        // its entry was handled.
        if (!bHandled || (m_pEntry != nullptr && m_pEntry->nEffectType == 50))
            NoteFighter(m_pFighter);
    }
    return TRUE;
}

// Works in three parts: the cast effects, played at once on the battle and the fighters; one
// sequence for the hits, life changes and statuses; and the formation change itself. The last part
// depends on whether the battle is ending.
BOOL CParseSkillFormation::CastFormation() {
    CBattle* pBattle = Battle();
    if (m_pAction == nullptr || pBattle == nullptr)
        return FALSE;
    BattleActionInfo& action = *m_pAction;
    const CRoleRecord* M = m_pMagic;
    const int D = MagicInt(M, MagicLayout::HIT_DELAY);
    // Only the cast effects need actor, target and magic. Without them the entries and the
    // formation change below are still carried out.
    if (m_pActor != nullptr && m_pTarget != nullptr && M != nullptr) {
        PlayCastAtOrigin(*pBattle, M);
        PlayApproachNow(m_pActor, M);
        if (pBattle->IsHeroOrOwnPhantling(m_pActor))
            pBattle->PostCardId(MagicInt(M, MagicLayout::CARD), TRUE);
        if (pBattle->IsHeroOrOwnPhantling(m_pTarget))
            PlayMagicCast(m_pTarget, M);
        const std::string strCastEffect = MagicText(M, MagicLayout::CAST_EFFECT);
        if (!strCastEffect.empty()) {
            // The record chooses where the cast effect plays: 1 and 2 on the target, 7 to 9 at the
            // map point 0, 0, and 10 on the actor. With another value it is not played.
            switch (MagicInt(M, MagicLayout::CAST_PLACE)) {
            case 1:
            case 2:
                m_pTarget->AddEffect(strCastEffect.c_str(), false, true, 0, 0, 0.0f);
                break;
            case 7:
            case 8:
            case 9: {
                const POINT origin{0, 0};
                pBattle->AddMapEffect(&origin, strCastEffect.c_str(), 1, -1, 0.0);
                break;
            }
            case 10:
                m_pActor->AddEffect(strCastEffect.c_str(), false, true, 0, 0, 0.0f);
                break;
            default:
                break;
            }
        }
        const int nMotion = MagicInt(M, MagicLayout::APPROACH_MOTION);
        if (nMotion != 0)
            m_pActor->AddActionCmd(nMotion, -1, 0, 0, 0);
        CBattleCommandSequence* S = pBattle->NewCommandSequence();
        // The sequence covers the hit delay. A look change from entry 103 is timed at D and takes
        // the place of the plain wait.
        if (S != nullptr) {
            if (const BattleTargetEntry* E103 = action.FindEntry(103))
                S->AddLook(m_pActor, E103->nValue, D);
            else if (D != 0)
                S->AddWait(m_pActor, D);
        }
        HandSequence(&S, m_pStream);
    }
    PrepareEntries(action, nullptr);
    // All entries share this sequence and the delay D, so their results show together and not one
    // after another.
    CBattleCommandSequence* S = pBattle->NewCommandSequence();
    for (int i = 0; i < action.GetEntryAmount() && S != nullptr; ++i) {
        CFighter* F = EntryFighterToPlay(action, i);
        if (F == nullptr)
            continue;
        const int v = m_pEntry->nValue;
        switch (m_pEntry->nEffectType) {
        case 22:
            // The break leaves the switch only; the loop goes on with the next entry.
            if (IsDeadTarget(action, F))
                break;
            S->AddHitResult(F, v, D, 1, 1, 1, 1);
            PlayMagicCast(F, M);
            break;
        case 23:
        case 24:
        case 25:
            // Subtracting 22 turns the entry types 23, 24 and 25 into the life kinds 1, 2 and 3.
            S->AddLifeCommand(F, v, static_cast<int>(m_pEntry->nEffectType) - 22, D);
            PlayMagicCast(F, M);
            break;
        case 50:
            S->AddStatusRecord(F, v, static_cast<int>(m_pEntry->nParam), D);
            PlayMagicCast(F, M);
            break;
        default:
            break;
        }
    }
    HandSequence(&S, m_pStream);
    HandWait(m_pActor, 200, m_pStream);
    // The effects of the change are placed by the side of the actor's camp, not of the camp named
    // in the entry. Without an actor, camp 0 is used.
    const POINT P =
        FormationPos(*pBattle, pBattle->GetCampSide(m_pActor != nullptr ? m_pActor->GetCamp() : 0));
    if (pBattle->GetState() == BATTLE_STATE_ENDING) {
        // The battle ends: the first formation change only, at once.
        if (const BattleTargetEntry* E = action.FindEntry(300)) {
            // The lowest two decimal digits of the parameter are dropped to get the formation:
            // 1203 gives 12.
            const int nFormation = static_cast<int>(E->nParam / 100);
            // Sets the formation directly, where the other branch queues AddReformCamp in a
            // sequence.
            pBattle->SetCampFormation(static_cast<int>(E->idFighter), nFormation);
            if (const CRoleRecord* pNew = FormationRecord(nFormation)) {
                CBattleCommandSequence* T = pBattle->NewCommandSequence();
                if (T != nullptr)
                    T->AddTimedEffect(&P, pNew->Text(0, ParseLayout::NAME_SIZE).c_str(), 0.0f, 20);
                HandSequence(&T, m_pStream);
            }
        }
    } else {
        // Each entry 300 gets two sequences. The first removes the old formation's lasting effect,
        // plays the new formation's first effect and regroups the camp; the second adds the new
        // formation's lasting effect once that is done.
        for (int i = 0; i < action.GetEntryAmount(); ++i) {
            const BattleTargetEntry* E = action.GetEntry(i);
            if (E == nullptr || E->nEffectType != 300)
                continue;
            const int nCamp = static_cast<int>(E->idFighter);
            const int nFormation = static_cast<int>(E->nParam / 100);
            // The camp's present formation is the old one, so it has to be read before the
            // regrouping is queued. Either record may be missing, which only leaves out its
            // effects.
            const CRoleRecord* pOld =
                FormationRecord(pBattle->GetCampFormationRecord().GetFormation(nCamp));
            const CRoleRecord* pNew = FormationRecord(nFormation);
            CBattleCommandSequence* T = pBattle->NewCommandSequence();
            if (T == nullptr)
                break;
            // The name at offset NAME_SIZE is the one that the second sequence adds for a new
            // formation. Both places must use the same field, or a later change would not remove
            // the effect.
            if (pOld != nullptr)
                T->AddDelTimedEffect(
                    pOld->Text(ParseLayout::NAME_SIZE, ParseLayout::NAME_SIZE).c_str(), &P, 0);
            if (pNew != nullptr)
                T->AddTimedEffect(&P, pNew->Text(0, ParseLayout::NAME_SIZE).c_str(), 0.0f, 0);
            // Comes at 10, after the effects at 0 have been swapped.
            T->AddReformCamp(nCamp, nFormation, 10);
            PlayActionSkillEffect(&action, m_pStream, T, M, 1, 10);
            HandSequence(&T, m_pStream);
            if (pNew != nullptr) {
                CBattleCommandSequence* U = pBattle->NewCommandSequence();
                if (U != nullptr)
                    U->AddTimedEffect(
                        &P, pNew->Text(ParseLayout::NAME_SIZE, ParseLayout::NAME_SIZE).c_str(),
                        0.0f, 20);
                HandSequence(&U, m_pStream);
            }
        }
    }
    // Reached by both branches, also when no formation entry was found.
    Finish(&action, 100, nullptr);
    return TRUE;
}

// ---- Appear. ----

BOOL CParseSkillAppear::ParseAction(BattleActionInfo& action) {
    // CastAppear reads the action, magic, actor and target from the members that TakeAction fills.
    TakeAction(action);
    return CastAppear();
}

// Plays the cast at once, then goes through the entries: 401 brings a fighter in and 402 takes one
// out. An action without an actor skips the cast effects but still plays its entries.
BOOL CParseSkillAppear::CastAppear() {
    CBattle* pBattle = Battle();
    if (m_pAction == nullptr || m_pMagic == nullptr || pBattle == nullptr)
        return FALSE;
    BattleActionInfo& action = *m_pAction;
    const CRoleRecord* M = m_pMagic;
    if (m_pActor != nullptr) {
        PlayCastAtOrigin(*pBattle, M);
        PlayApproachNow(m_pActor, M);
        if (m_pTarget != nullptr && pBattle->IsHeroOrOwnPhantling(m_pTarget))
            PlayMagicCast(m_pTarget, M);
        const int nMotion = MagicInt(M, MagicLayout::APPROACH_MOTION);
        if (nMotion != 0)
            m_pActor->AddActionCmd(nMotion, -1, 0, 0, 0);
        if (pBattle->IsHeroOrOwnPhantling(m_pActor))
            pBattle->PostCardId(MagicInt(M, MagicLayout::CARD), TRUE);
    }
    CBattleCommandSequence* S = pBattle->NewCommandSequence();
    for (int i = 0; i < action.GetEntryAmount(); ++i) {
        CFighter* F = EntryFighterToPlay(action, i);
        if (F == nullptr)
            continue;
        if (m_pEntry->nEffectType == 401) {
            // Only fighters of the hero's camp are brought in this way; an entry for another camp
            // leaves the current sequence as it is.
            if (F->GetCamp() != pBattle->GetHeroCamp())
                continue;
            // Each arrival closes the current sequence and opens a new one, so fighters appear one
            // after another. Entries of type 402 join whichever sequence is open.
            HandSequence(&S, m_pStream);
            S = pBattle->NewCommandSequence();
            // S can stay null after this, which is why the branch for 402 tests it as well.
            if (S == nullptr)
                continue;
            // Activity 2 is also what SwapAttacker gives the fighter that steps in, and activity 1
            // the one that leaves.
            S->AddActivity(F, 2, 0);
            // Fighters of type 32 also get the two effects of their mark record, found by monster
            // type and played where the fighter stands now.
            if (F->GetType() == 32) {
                const CRoleRecord* pMark =
                    RoleDataQuery()->GetRecord(ParseLayout::TABLE_COMPANION_MARK,
                                               static_cast<std::uint32_t>(F->GetMonsterType()));
                if (pMark != nullptr) {
                    const POINT pos{F->GetPos().x, F->GetPos().y};
                    S->AddMapEffect(
                        &pos,
                        pMark->Text(ParseLayout::MARK_EFFECT_NAME, ParseLayout::NAME_SIZE).c_str(),
                        0.0f, 0);
                    S->AddMapEffect(
                        &pos, pMark->Text(ParseLayout::MARK_NAME, ParseLayout::NAME_SIZE).c_str(),
                        0.0f, 0);
                }
            }
        } else if (m_pEntry->nEffectType == 402 && S != nullptr) {
            S->AddActivity(F, 1, 0);
        }
    }
    HandSequence(&S, m_pStream);
    HandWait(m_pActor, 200, m_pStream);
    return TRUE;
}

// ---- Status. ----

BOOL CParseSkillStatus::ParseAction(BattleActionInfo& action) {
    // TakeAction fills the members that CastStatus works on, so the order matters.
    TakeAction(action);
    return CastStatus();
}

// Plays up to three stages, each switched on by its own flag in the magic record: approach, cast
// and hit. The approach is closed with a wait of its own, while the cast and all hits share one
// sequence and are kept apart by the hit delay.
BOOL CParseSkillStatus::CastStatus() {
    CBattle* pBattle = Battle();
    if (m_pAction == nullptr || m_pMagic == nullptr || pBattle == nullptr)
        return FALSE;
    BattleActionInfo& action = *m_pAction;
    const CRoleRecord* M = m_pMagic;
    PlayCastAtOrigin(*pBattle, M);
    CBattleCommandSequence* S = pBattle->NewCommandSequence();
    if (S != nullptr && MagicInt(M, MagicLayout::APPROACH_FLAG) != 0) {
        const int nMotion = MagicInt(M, MagicLayout::APPROACH_MOTION);
        if (nMotion != 0)
            S->AddMotion(m_pActor, nMotion, 0, -1, 0);
        AddStepEffects(S, m_pActor, M, MagicLayout::APPROACH_EFFECT, MagicLayout::APPROACH_ORIGIN,
                       MagicLayout::APPROACH_SOUND, 0, 0.0f);
        // This class plays its effect sets on the actor.
        PlayEffectSet(S, m_pActor, MagicInt(M, MagicLayout::APPROACH_EFFECT_SET), 0);
        // Handed over before the wait so that the wait follows the approach.
        HandSequence(&S, m_pStream);
        HandWait(m_pActor, MagicInt(M, MagicLayout::APPROACH_WAIT), m_pStream);
    }
    // After an approach the first sequence has been handed over and a new one is needed. Without
    // an approach the first is still empty and is used for the cast.
    if (S == nullptr)
        S = pBattle->NewCommandSequence();
    if (S != nullptr && MagicInt(M, MagicLayout::CAST_FLAG) != 0) {
        const int nMotion = MagicInt(M, MagicLayout::CAST_MOTION);
        if (nMotion != 0)
            S->AddMotion(m_pActor, nMotion, 0, -1, 0);
        AddStepEffects(S, m_pActor, M, MagicLayout::CAST_EFFECT, MagicLayout::CAST_ORIGIN,
                       MagicLayout::CAST_SOUND, 0, GetSideAngle(m_pActor));
        PlayEffectSet(S, m_pActor, MagicInt(M, MagicLayout::CAST_EFFECT_SET), 0);
        AddHitEffectChain(&action, S, m_pActor, m_pTarget, MagicInt(M, MagicLayout::CHAIN_RECORD),
                          MagicInt(M, MagicLayout::HIT_DELAY));
        // Inside the cast stage, so a magic without the cast flag posts no card.
        if (pBattle->IsHeroOrOwnPhantling(m_pActor))
            pBattle->PostCardId(MagicInt(M, MagicLayout::CARD), TRUE);
    }
    // One delay for all hits, worked out for the main target; effects, motions and status records
    // of the entries are timed from it.
    const int w = GetMagicHitDelay(m_pActor, m_pTarget, M);
    for (int i = 0; i < action.GetEntryAmount() && S != nullptr; ++i) {
        // The same filter as in EntryFighterToPlay, but the fighter is noted before the type is
        // tested, so unhandled entries of other types note theirs too.
        if (HandleEntry(action, i) && (m_pEntry == nullptr || m_pEntry->nEffectType != 50))
            continue;
        CFighter* F = m_pFighter;
        NoteFighter(F);
        if (F == nullptr || m_pEntry == nullptr || m_pEntry->nEffectType != 50 ||
            MagicInt(M, MagicLayout::HIT_FLAG) == 0 || m_setPowerShown.count(F) != 0)
            continue;
        const int nMotion = MagicInt(M, MagicLayout::HIT_MOTION);
        if (nMotion != 0)
            S->AddMotion(F, nMotion, 0, -1, w);
        AddStepEffects(S, F, M, MagicLayout::HIT_NAME, MagicLayout::HIT_ORIGIN,
                       MagicLayout::HIT_SOUND, w, 0.0f);
        PlayEffectSet(S, F, MagicInt(M, MagicLayout::HIT_EFFECT_SET), w);
        const std::uint32_t idStatus = m_pEntry->nParam;
        if (const CRoleRecord* pStatus =
                RoleDataQuery()->GetRecord(ActionLayout::TABLE_STATUS, idStatus)) {
            // Asked before this entry's status record is queued below. A fighter that already
            // carries the status gets the other name and no tip.
            const bool bCarried = F->HasStatus(idStatus);
            const std::string strName = pStatus->Text(bCarried ? ActionLayout::STATUS_NAME_CARRIED
                                                               : ActionLayout::STATUS_NAME,
                                                      ActionLayout::NAME_SIZE);
            if (!strName.empty())
                S->AddNamedCommand(F, strName.c_str(), FALSE, w + 100, 0.0f);
            if (!bCarried) {
                char szTip[200];
                // Status 12 gives "bufftip_12". The prefix and an int of any size fit well within
                // the buffer.
                std::snprintf(szTip, sizeof szTip, "bufftip_%d", static_cast<int>(idStatus));
                S->AddNamedCommand(F, szTip, FALSE, w + 100, 0.0f);
            }
            PlayEffectSet(S, F, pStatus->I32(ActionLayout::STATUS_FOLLOW_UP), w);
        }
        // Timed together with the name and the tip, 100 after the hit effects.
        S->AddStatusRecord(F, m_pEntry->nValue, static_cast<int>(idStatus), w + 100);
    }
    HandSequence(&S, m_pStream);
    // The end waits the magic's own hit delay, not the flight to the target.
    if (MagicInt(M, MagicLayout::END_WAIT) != 0)
        HandWait(m_pActor, MagicInt(M, MagicLayout::HIT_DELAY), m_pStream);
    return TRUE;
}
