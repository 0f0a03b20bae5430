// The combo and auto-shot skills.
#include "battle/Battle.h"
#include "battle/BattleActionInfo.h"
#include "battle/BattleCommandSequence.h"
#include "battle/Fighter.h"
#include "battle/PlaybackFighter.h"
#include "battle/PlaybackLog.h"
#include "battle/parse/EffectSet.h"
#include "battle/parse/ParseSkill.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "roledata/RoleData.h"

#include <string>

using namespace playback;

namespace {

constexpr std::uint32_t COMBO_STATUS_PACKAGED = 501224;
// Played in a sequence of its own after the hit, and only for a fighter that is still up after the
// last blow.
constexpr int MOTION_AFTER_COMBO = 61;
constexpr int SHAKE_AMPLITUDE = 5;
constexpr int SHOT_KIND = 1001;
// The same delay serves each shot. It falls between the shooter's slide at 20 and the walk home at
// 810, so the shooter is in place when the shot leaves.
constexpr int SHOT_DELAY = 500;

} // namespace

// ---- Combo. ----

BOOL CParseSkillCombo::ParseAction(BattleActionInfo& action) {
    // TakeAction has to come first: CastCombo has no parameters and reads the action, magic, actor
    // and target from members, returning FALSE when one of them is null.
    TakeAction(action);
    return CastCombo();
}

// Builds the playback in stages: an optional walk to the target, the cast, one ComboHit for each
// hit entry, then the finish. S holds the commands that are not handed over yet, and its address
// is passed on so that a later stage can start a new sequence.
BOOL CParseSkillCombo::CastCombo() {
    CBattle* pBattle = Battle();
    if (m_pAction == nullptr || m_pMagic == nullptr || m_pTarget == nullptr ||
        m_pActor == nullptr || pBattle == nullptr)
        return FALSE;
    BattleActionInfo& action = *m_pAction;
    const CRoleRecord* M = m_pMagic;
    m_pActor->SetState(static_cast<std::int64_t>(action.ucActorState));
    PrepareEntries(action, nullptr);
    CBattleCommandSequence* S = NewSequence(true);
    if (S == nullptr)
        return FALSE;
    // Only fighter types 1 and 2 have a grave command; an entry 109 with another type sends
    // nothing.
    if (const BattleTargetEntry* E109 = action.FindEntry(109)) {
        if (E109->nFighterType == 1)
            S->AddUICommand(UICMD_GRAVE_REMOVE_ENTRY, static_cast<int>(E109->idFighter), 0);
        else if (E109->nFighterType == 2)
            S->AddUICommand(UICMD_GRAVE_REMOVE_PHANTLING, static_cast<int>(E109->idFighter), 0);
    }
    const std::string strCast = MagicText(M, MagicLayout::CAST_NAME);
    if (!strCast.empty())
        S->AddNamedCommand(m_pActor, strCast.c_str(), FALSE, 0, 0.0f);
    // Actor and target are tested separately, so a cast between the hero and the hero's own
    // Phantling posts for both.
    if (pBattle->IsHeroOrOwnPhantling(m_pActor))
        pBattle->PostCardId(MagicInt(M, MagicLayout::CARD), TRUE);
    if (pBattle->IsHeroOrOwnPhantling(m_pTarget))
        PostMagicCard(m_pTarget, M);
    // The cell the actor walks up to: from the target's place, or from where
    // a packaged target stands now.
    ITessary* pMap = pBattle->GetBattleMap();
    POINT C = *m_pTarget->GetHomeCell();
    // The home cell stays in C unless the target has the status and there is a map to convert its
    // position with.
    if (m_pTarget->HasStatus(COMBO_STATUS_PACKAGED) && pMap != nullptr)
        pMap->WorldToCell(m_pTarget->GetPos().x, m_pTarget->GetPos().y, &C.x, &C.y);
    // ComboHit reads the same record field again for the way back, so a change to it affects both
    // walks.
    const int nApproach = MagicInt(M, MagicLayout::APPROACH_VALUE);
    // Where the actor casts from: the cell before the target, or its place.
    POINT A = PosOf(m_pActor);
    // Without the flag, or with a dead target, the actor casts from where it stands: A keeps its
    // position and the cast goes into the first sequence.
    if (MagicInt(M, MagicLayout::APPROACH_FLAG) != 0 && !m_pTarget->IsDead()) {
        const int nCells = MagicInt(M, MagicLayout::APPROACH_DISTANCE);
        // The stop lies in the target's column, on a side that depends on the actor's. With C.y =
        // 10 and nCells = 2, an actor of side 2 stops at y = 8 and another at y = 12.
        const POINT stop{C.x, m_pActor->GetSide() == 2 ? C.y - nCells : C.y + nCells};
        A = POINT{0, 0};
        if (pMap != nullptr)
            pMap->CellToWorld(stop.x, stop.y, &A.x, &A.y);
        S->AddMoveMotion(m_pActor, &A, nApproach, 10);
        // The walk is handed over alone, so the cast below starts in a fresh sequence. That one
        // may be null, which is why the cast tests S again.
        HandSequence(&S, m_pStream);
        S = pBattle->NewCommandSequence();
    }
    if (S != nullptr && MagicInt(M, MagicLayout::CAST_FLAG) != 0) {
        if (pBattle->HasSupportEntry(&action))
            pBattle->AddSupportShot(&action, S, FALSE, 0);
        const int nMotion = MagicInt(M, MagicLayout::CAST_MOTION);
        if (nMotion != 0) {
            S->AddMotion(m_pActor, nMotion, 0, -1, 0);
            S->AddMotion(m_pActor, nMotion, 0, -1, 0);
        }
        if (MagicInt(M, MagicLayout::STAGE1_FLAG) > 0)
            PlayOwnSkillEffect(M, m_pStream, S, 1, 0);
        AddStepEffects(S, m_pActor, M, MagicLayout::CAST_EFFECT, MagicLayout::CAST_ORIGIN,
                       MagicLayout::CAST_SOUND, 0, GetSideAngle(m_pActor));
        PlayEffectSet(S, m_pTarget, MagicInt(M, MagicLayout::CAST_EFFECT_SET), 0);
        AddHitEffectChain(&action, S, m_pActor, m_pTarget, MagicInt(M, MagicLayout::CHAIN_RECORD),
                          MagicInt(M, MagicLayout::HIT_DELAY));
        const std::string strTargetEffect = MagicText(M, MagicLayout::TARGET_EFFECT);
        if (!strTargetEffect.empty()) {
            const POINT pos = PosOf(m_pTarget);
            S->AddMapEffect(&pos, strTargetEffect.c_str(), GetOtherSideAngle(m_pTarget), 100);
        }
        // The effect goes to A and not to the actor's present position: after an approach, A is
        // the end of a walk that is only queued so far.
        const std::string strActorEffect = MagicText(M, MagicLayout::ACTOR_EFFECT);
        if (!strActorEffect.empty())
            S->AddMapEffect(&A, strActorEffect.c_str(),
                            static_cast<float>(pBattle->GetFacingAngle(m_pActor, m_pTarget, TRUE)),
                            0);
    }
    // Worked out once for the action's main target and used for each hit, also when an entry names
    // another fighter.
    const int D = GetMagicHitDelay(m_pActor, m_pTarget, M);
    for (int i = 0; i < action.GetEntryAmount(); ++i) {
        const BOOL bStoned = pBattle->HasPetrifiedEntry(&action, i);
        // HandleEntry leaves the entry in m_pEntry and its fighter in m_pFighter, where ComboHit
        // picks them up. A TRUE result means that the entry needs no hit here.
        if (HandleEntry(action, i))
            continue;
        if (m_pEntry->nEffectType == 22 || m_pEntry->nEffectType == 520)
            ComboHit(bStoned, &S, D);
    }
    // A record without a hit still plays its cast.
    HandSequence(&S, m_pStream);
    Finish(&action, MagicInt(M, MagicLayout::END_WAIT), nullptr);
    return TRUE;
}

// Plays the full series of blows for the current entry on m_pFighter. The entry's value is split
// over the blows, while its state is applied with the last one only, so the fighter cannot go down
// half-way through.
void CParseSkillCombo::ComboHit(BOOL bStoned, CBattleCommandSequence** ppSequence, int D) {
    CBattle* pBattle = Battle();
    CFighter* F = m_pFighter;
    const BattleTargetEntry* E = m_pEntry;
    const CRoleRecord* M = m_pMagic;
    if (E == nullptr || F == nullptr || M == nullptr || pBattle == nullptr ||
        ppSequence == nullptr || m_pAction == nullptr)
        return;
    // The pointer belongs to the caller. A null one gets a new sequence here, so a hit can follow
    // one whose sequence has already been handed over.
    if (*ppSequence == nullptr)
        *ppSequence = pBattle->NewCommandSequence();
    CBattleCommandSequence* S = *ppSequence;
    // Leaving here keeps the sequence in the caller's pointer, where the next hit or CastCombo's
    // closing HandSequence picks it up.
    if (S == nullptr || IsDeadTarget(*m_pAction, F))
        return;
    // A fighter listed in m_setPowerShown gets no hit name, sound, blows or closing motion. The
    // origin effect, the effect set and the actor's way home are still queued.
    const bool bPlain = m_setPowerShown.count(F) == 0;
    std::string strHit;
    if (GetHitEffectName(m_pActor, F, M, strHit) && bPlain)
        S->AddNamedCommand(F, strHit.c_str(), FALSE, D, 0.0f);
    const std::string strOrigin = MagicText(M, MagicLayout::HIT_ORIGIN);
    if (!strOrigin.empty())
        S->AddOriginEffect(strOrigin.c_str(), 0);
    const std::string strSound = MagicText(M, MagicLayout::HIT_SOUND);
    if (!strSound.empty() && bPlain)
        S->AddSound(F, strSound.c_str(), D);
    const int idHitSet = MagicInt(M, MagicLayout::HIT_EFFECT_SET);
    PlayEffectSet(S, F, idHitSet, D);
    const POINT P = PosOf(F);
    // Integer division, so the values 50 to 59 match: 57 / 10 is 5, and 60 / 10 is 6.
    const bool bShooterKind = m_pActor != nullptr && m_pActor->GetValueC() / 10 == 5;
    bool bDown = false;
    if (bPlain) {
        // A provisional state for the time of the blows; the last blow replaces it with the
        // entry's own.
        F->SetState(1);
        const int nCount = MagicInt(M, MagicLayout::HIT_COUNT);
        // At least one blow is needed, because the final state, the hit pose and the death are
        // handled in the last pass of the loop.
        const int N = nCount <= 1 ? 1 : nCount;
        const int nInterval = MagicInt(M, MagicLayout::HIT_INTERVAL);
        for (int k = 0; k < N; ++k) {
            // With three blows and an interval of 200, t is 0, 200 and 400. The hurts then come at
            // 120 and 320, the final hit pose at 520 and a death at 700.
            const int t = k * nInterval;
            const bool bLast = k == N - 1;
            if (MagicInt(M, MagicLayout::STAGE2_FLAG) > 0)
                PlayOwnSkillEffect(M, m_pStream, S, 2, nInterval);
            const POINT up{P.x, P.y + 10};
            S->AddStand(F, t + 100);
            S->AddPlace(F, &up, -1, 0.0f, t + 100);
            S->AddBattleCommand(9, SHAKE_AMPLITUDE, t + 100);
            // Each blow but the last moves the fighter down again 10 later, from y + 10 to y - 15,
            // paired with battle command 10 instead of 9.
            if (!bLast) {
                const POINT down{P.x, P.y - 15};
                S->AddPlace(F, &down, -1, 0.0f, t + 110);
                S->AddBattleCommand(10, SHAKE_AMPLITUDE, t + 110);
            }
            // The first blow plays the hit's effect set once more.
            if (k == 0)
                PlayEffectSet(S, F, idHitSet, D);
            const int nPart = CBattle::SplitValue(E->nValue, N, k);
            if (bLast) {
                // The state must be set before FighterStateWord reads it back, since that decides
                // whether the death commands are added.
                F->SetState(static_cast<std::int64_t>(E->nParam));
                S->AddHitPose(F, nPart, t + 120, 1, nullptr);
                bDown = IsDownState(FighterStateWord(F));
                if (bDown) {
                    if (F->IsLook885())
                        S->AddTransform(F, 0, t + 130);
                    // The value is 0 because the last share of the damage is already in the hit
                    // pose above.
                    S->AddDie(F, 0, t + 300, 1, nullptr);
                    if (bStoned)
                        pBattle->AddStoneDieSequence(S, F, t + 300);
                }
                if (bShooterKind && IsPlayerAlive(F))
                    S->AddNamedCommand(F, "wyfly_beat", FALSE, t + 300, 0.0f);
            } else if (nPart != 0) {
                S->AddHurt(F, nPart, t + 120, nullptr, 1, FALSE, 1, TRUE);
                if (bShooterKind && IsPlayerAlive(F))
                    S->AddNamedCommand(F, "wyfly_beat", FALSE, t + 120, 0.0f);
            }
        }
    }
    // Queued with each hit that gets this far, also for a fighter whose blows were skipped.
    S->AddMoveHome(m_pActor, MagicInt(M, MagicLayout::APPROACH_VALUE), 1200);
    HandSequence(ppSequence, m_pStream);
    if (bPlain && !bDown) {
        CBattleCommandSequence* pAfter = pBattle->NewCommandSequence();
        if (pAfter != nullptr) {
            pAfter->AddMotion(F, MOTION_AFTER_COMBO, 0, -1, 0);
            HandSequence(&pAfter, m_pStream);
        }
    }
}

// ---- Auto-shot. ----

BOOL CParseSkillAutoShoot::ParseAction(BattleActionInfo& action) {
    // Adds shots to m_pSequence, which must be set before the call. The sequence is not handed
    // over here, so that stays with whoever supplied it.
    CBattle* pBattle = Battle();
    if (m_pSequence == nullptr || pBattle == nullptr)
        return FALSE;
    CFighter* pShooter = pBattle->GetFighter(static_cast<int>(action.nActorType), action.idActor);
    if (pShooter == nullptr || !CBattle::CanAutoShoot(pShooter))
        return FALSE;
    CBattleCommandSequence* S = m_pSequence;
    const POINT home = FighterHomePos(pShooter);
    const int nHomeDir = pShooter->GetHomeDir();
    // Counts the shots queued and not the entries read, so skipped entries do not use up the slide
    // and the walk home. With no usable entry nothing is queued, and the result is still TRUE.
    int k = 0;
    for (int i = 0; i < action.GetEntryAmount(); ++i) {
        const BattleTargetEntry* E = action.GetEntry(i);
        if (E == nullptr || E->nEffectType != 22)
            continue;
        CFighter* T = pBattle->GetFighter(static_cast<int>(E->nFighterType), E->idFighter);
        if (T == nullptr)
            continue;
        // The projectile is looked up by the shooter's right weapon. A missing record is logged
        // and costs this entry only.
        const CRoleRecord* pShot = RoleDataExQuery()->NeedRecord(
            ParseLayout::TABLE_PROJECTILE, static_cast<std::uint32_t>(pShooter->GetRWeapon()),
            "projectile", "auto shoot");
        if (pShot == nullptr) {
            LogPlaybackAssert("false", 63, "battle/Parse/ParseSkillAutoShoot");
            continue;
        }
        const std::string strShot =
            pShot->Text(ParseLayout::PROJECTILE_NAME, ParseLayout::NAME_SIZE);
        if (k == 0) {
            S->AddStand(pShooter, 10);
            S->AddSlide(415, pShooter, &home, nHomeDir, 20, 0, 256);
        }
        // The command is returned so that its extra flag can be set; a null result leaves the flag
        // alone.
        if (BattleCommandInfo* pMagic =
                S->AddMagic(pShooter, T, E->nValue, static_cast<int>(E->nParam), strShot.c_str(),
                            SHOT_KIND, SHOT_DELAY, 0, TRUE))
            pMagic->bFlagEx = 1;
        // The shooter's support Phantling shoots beside it.
        if (pBattle->FindSupportId(pShooter) != 0)
            pBattle->SupportShootsArrow(S, pShooter, T, 510);
        // The way home is queued with the first shot, at 800 and 810. That is later than the shots
        // at 500 and the support's at 510, so further targets need no second return.
        if (k == 0) {
            S->AddStand(pShooter, 800);
            S->AddWalk(pShooter, &home, nHomeDir, 810, 0, 128);
        }
        ++k;
    }
    return TRUE;
}
