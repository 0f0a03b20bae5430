// A medicine used in battle: shown at once on each fighter it reaches, or
// thrown (entry 101) as a magic effect that heals on arrival.
#include "battle/parse/ParseActions.h"

#include "battle/Battle.h"
#include "battle/BattleActionInfo.h"
#include "battle/BattleCommandSequence.h"
#include "battle/Fighter.h"
#include "battle/MagicEffect.h"
#include "battle/PlaybackFighter.h"
#include "battle/parse/ParseDispatch.h"
#include "roledata/RoleData.h"
#include "world/RoleDataFile.h"

#include <string>

using namespace playback;

// The program's role data file writes these records.
static_assert(ActionLayout::TABLE_ITEM == ROLETABLE_BATTLE_ITEM);
// These offsets are declared in two headers; a mismatch stops the build here instead of making the
// parser read the wrong bytes of a record.
static_assert(ActionLayout::ITEM_MOTION == BATTLEITEM_MOTION);
static_assert(ActionLayout::ITEM_SOUND == BATTLEITEM_SOUND);
static_assert(ActionLayout::ITEM_EFFECT == BATTLEITEM_EFFECT);
static_assert(ActionLayout::NAME_SIZE == BATTLEITEM_NAME_SIZE);

namespace {

// Used only when the medicine is applied directly; a thrown item takes its motion from its own
// record.
constexpr int MOTION_USE = 281;
constexpr int THROW_KIND = 1000;
constexpr int THROW_SPEED = 20;
constexpr int ACTION_HIT_PLAYER = 780;
constexpr int ACTION_HIT_OTHER = 310;

// For this action idMagic holds the key of the item record, not a spell.
const CRoleRecord* ItemRecord(const BattleActionInfo& action) {
    return RoleDataQuery()->NeedRecord(ActionLayout::TABLE_ITEM, action.idMagic, "battleitem",
                                       "CParseUseMedicine");
}

} // namespace

BOOL CParseUseMedicine::ParseAction(BattleActionInfo& action) {
    CBattle* pBattle = Battle();
    if (pBattle == nullptr || m_pActor == nullptr || m_pTarget == nullptr)
        return FALSE;
    // The item window refuses a second item in the same round.
    if (m_pActor->GetType() == FIGHTER_PLAYER && m_pActor->GetID() == pBattle->GetHeroId())
        pBattle->SetItemUsed();
    // Both states are set before the paths split, so a thrown item updates them too.
    m_pActor->SetState(static_cast<std::int64_t>(action.ucActorState));
    m_pTarget->SetState(static_cast<std::int64_t>(action.ucTargetState));
    // A single entry 101 turns the whole action into a throw. The early return skips the use
    // motion, the closing wait and UpdateStatus below.
    if (action.HasEntry(101))
        return ThrowItem(action, m_pActor, m_pTarget);
    m_pActor->AddActionCmd(MOTION_USE, -1, 0, 0, 0);
    for (int i = 0; i < action.GetEntryAmount(); ++i) {
        if (HandleEntry(action, i))
            continue;
        CFighter* F = m_pFighter;
        int v = m_pEntry->nValue;
        switch (m_pEntry->nEffectType) {
        case 22:
            F->AddEffect("UseMedicine_red", false, true);
            // A zero value still plays the effect but leaves the life total alone.
            if (v != 0)
                F->AddLife(v, true, 1);
            break;
        case 24:
            F->AddEffect("UseMedicine_blue", false, true);
            F->ShowLifeChange(v, true);
            break;
        default:
            break;
        }
    }
    CBattleCommandSequence* S = pBattle->NewCommandSequence();
    // The wait is optional: if no sequence can be made, the medicine has already taken effect and
    // the action still succeeds.
    if (S != nullptr) {
        S->SetStrictIdle();
        S->AddWait(m_pTarget, 200);
        pBattle->AddCommandSequence(&S, nullptr, FALSE);
    }
    m_pActor->UpdateStatus();
    return TRUE;
}

// The target argument is left unnamed because each entry names the fighter its effect flies to.
// FALSE comes back before any motion or sound when the item record is missing.
BOOL CParseUseMedicine::ThrowItem(BattleActionInfo& action, CFighter* pActor, CFighter*) {
    CBattle* pBattle = Battle();
    const CRoleRecord* pItem = ItemRecord(action);
    if (pBattle == nullptr || pActor == nullptr || pItem == nullptr)
        return FALSE;
    pActor->AddActionCmd(pItem->I32(ActionLayout::ITEM_MOTION), -1, 0, 0, 0);
    const std::string strSound = pItem->Text(ActionLayout::ITEM_SOUND, ActionLayout::NAME_SIZE);
    if (!strSound.empty())
        RoleDataQuery()->PlaySound(strSound.c_str(), 0, 100, 1);
    for (int i = 0; i < action.GetEntryAmount(); ++i) {
        if (HandleEntry(action, i))
            continue;
        const std::uint32_t nType = m_pEntry->nEffectType;
        // Entries of other types, such as the 101 that led here, launch nothing.
        if (nType != 6 && nType != 22)
            continue;
        pItem = ItemRecord(action);
        if (pItem == nullptr)
            continue;
        const std::string strEffect =
            pItem->Text(ActionLayout::ITEM_EFFECT, ActionLayout::NAME_SIZE);
        // One effect is created per entry, flying from the thrower to that entry's fighter, so an
        // item with three matching entries launches three. If one can't be created, the loop goes
        // on with the next.
        CMagicEffect* pEffect = CMagicEffect::CreateNew(
            strEffect.c_str(), pActor->GetID(), pActor->GetType(), m_pEntry->idFighter,
            static_cast<int>(m_pEntry->nFighterType), THROW_KIND, THROW_SPEED, TRUE);
        if (pEffect == nullptr)
            continue;
        // Type 6 gets a hit action chosen by the thrower, not the target: 780 if IsPlayerAlive
        // holds for it, otherwise 310. Type 22 gets 0.
        const int nAction =
            nType == 6 ? (IsPlayerAlive(pActor) ? ACTION_HIT_PLAYER : ACTION_HIT_OTHER) : 0;
        // The value travels with the effect instead of being applied here, unlike the direct path,
        // which calls AddLife at once.
        pEffect->AddTarget(m_pEntry->idFighter, static_cast<int>(m_pEntry->nFighterType),
                           m_pEntry->nValue, static_cast<int>(m_pEntry->nParam), nAction);
        pBattle->AddMagicEffect(pEffect);
    }
    return TRUE;
}

int RunUseMedicineParse(BattleActionInfo& action) {
    return RunParseOnce<CParseUseMedicine>(action, "CParseUseMedicine");
}
