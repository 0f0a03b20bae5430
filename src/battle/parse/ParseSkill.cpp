/*
 * Turns a magic action into command sequences for playback. RunSkillAction has CreateSkillParse
 * choose a parse class, gives it a stream and runs it between an opening and a closing skill
 * effect. The normal skill goes from ParseAction to RunSkill, which plays an optional wait, the
 * approach, the cast and the hits, then the escapes and the finish. Its steps share one open
 * sequence through a pointer to a pointer: Hand passes it to the stream, and Need makes a new one
 * when none is open. The per-entry methods read m_pEntry and m_pFighter, so HandleEntry must have
 * run for that entry.
 */
#include "battle/parse/ParseSkill.h"

#include "battle/Battle.h"
#include "battle/BattleActionInfo.h"
#include "battle/BattleCommandSequence.h"
#include "battle/Fighter.h"
#include "battle/PlaybackFighter.h"
#include "battle/SequenceStreamManager.h"
#include "battle/parse/EffectSet.h"
#include "battle/parse/ParseActions.h"
#include "battle/parse/ParseDispatch.h"
#include "dataset/GameDataSet.h"
#include "feature/CardManager.h"
#include "feature/ChatMsgList.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "world/RoleDataFile.h"

#include <cstdio>
#include <memory>
#include <new>

using namespace playback;

// The program's role data file writes magic records in this layout.
static_assert(ParseLayout::TABLE_MAGIC == ROLETABLE_BATTLE_MAGIC);
// A field moved on one side alone stops the build here, instead of letting the parser read a
// neighbouring field at run time.
static_assert(MagicLayout::TYPE == BATTLEMAGIC_TYPE);
static_assert(MagicLayout::APPROACH_FLAG == BATTLEMAGIC_APPROACH_FLAG);
static_assert(MagicLayout::CAST_FLAG == BATTLEMAGIC_CAST_FLAG);
static_assert(MagicLayout::HIT_DELAY == BATTLEMAGIC_HIT_DELAY);
static_assert(MagicLayout::HIT_COUNT == BATTLEMAGIC_HIT_COUNT);
static_assert(ParseLayout::MAGIC_CHANCE == BATTLEMAGIC_CHANCE);
static_assert(ParseLayout::MAGIC_STAGE_NAME == BATTLEMAGIC_STAGE_EFFECT);
static_assert(ParseLayout::MAGIC_STAGE_NAME_SIZE == BATTLEMAGIC_NAME_SIZE);
static_assert(MagicLayout::STAGE1_FLAG == BATTLEMAGIC_STAGE1_FLAG);
static_assert(MagicLayout::STAGE2_FLAG == BATTLEMAGIC_STAGE2_FLAG);
static_assert(MagicLayout::APPROACH_EFFECT_SET == BATTLEMAGIC_APPROACH_EFFECT_SET);
static_assert(MagicLayout::CAST_EFFECT_SET == BATTLEMAGIC_CAST_EFFECT_SET);
static_assert(MagicLayout::CHAIN_FLAG == BATTLEMAGIC_CHAIN_FLAG);
static_assert(MagicLayout::CHAIN_RECORD == BATTLEMAGIC_CHAIN_RECORD);
static_assert(MagicLayout::HIT_EFFECT_SET == BATTLEMAGIC_HIT_EFFECT_SET);
static_assert(MagicLayout::SIZE == BATTLEMAGIC_SIZE);
static_assert(MagicLayout::PRE_WAIT == BATTLEMAGIC_PRE_WAIT);
static_assert(MagicLayout::CELL_APPROACH_FLAG == BATTLEMAGIC_CELL_APPROACH_FLAG);
static_assert(MagicLayout::CELL_X == BATTLEMAGIC_CELL_X);
static_assert(MagicLayout::CELL_Y == BATTLEMAGIC_CELL_Y);
static_assert(MagicLayout::CELL_APPROACH_VALUE == BATTLEMAGIC_CELL_APPROACH_VALUE);
static_assert(MagicLayout::AIM_FLAG == BATTLEMAGIC_AIM_FLAG);
static_assert(MagicLayout::CAST_PLACE == BATTLEMAGIC_CAST_PLACE);
static_assert(MagicLayout::APPROACH_EFFECT == BATTLEMAGIC_APPROACH_EFFECT);
static_assert(MagicLayout::APPROACH_ORIGIN == BATTLEMAGIC_APPROACH_ORIGIN);
static_assert(MagicLayout::APPROACH_SOUND == BATTLEMAGIC_APPROACH_SOUND);
static_assert(MagicLayout::CAST_EFFECT == BATTLEMAGIC_CAST_EFFECT);
static_assert(MagicLayout::CAST_ORIGIN == BATTLEMAGIC_CAST_ORIGIN);
static_assert(MagicLayout::CAST_SOUND == BATTLEMAGIC_CAST_SOUND);
static_assert(MagicLayout::TARGET_EFFECT == BATTLEMAGIC_TARGET_EFFECT);
static_assert(MagicLayout::ACTOR_EFFECT == BATTLEMAGIC_ACTOR_EFFECT);
static_assert(MagicLayout::HIT_ORIGIN == BATTLEMAGIC_HIT_ORIGIN);
static_assert(MagicLayout::HIT_SOUND == BATTLEMAGIC_HIT_SOUND);
static_assert(MagicLayout::RETURN_EFFECT == BATTLEMAGIC_RETURN_EFFECT);
static_assert(MagicLayout::RETURN_ORIGIN == BATTLEMAGIC_RETURN_ORIGIN);
static_assert(MagicLayout::FULL_SIZE == BATTLEMAGIC_FULL_SIZE);

namespace {

constexpr int TEXT_SKILL_FAILED = 150105;
constexpr int CARD_ENTRY_530 = 30004;
constexpr std::uint32_t MAGIC_COUNTED = 810004;

// A failed allocation gives null instead of throwing, so callers test the result. The object
// belongs to the caller; RunSkillAction keeps it in a unique_ptr.
template <class T> T* Make() {
    return new (std::nothrow) T;
}

} // namespace

// The kind is the tens digit of the type: 1047 % 100 is 47, and 47 / 10 gives 4. A missing record
// gives -1, which matches none of the kinds tested in this code.
int GetMagicKind(const CRoleRecord* pMagic) {
    if (pMagic == nullptr)
        return -1;
    const int nType = pMagic->I32(MagicLayout::TYPE);
    return (nType % 100) / 10;
}

// The choice runs from the special to the general: entries that call for the formation class, then
// magics with a class of their own, then the kind of the magic. The entries are tested before the
// record is looked up, so they decide even without one. The caller owns the result and has to
// expect null.
CParseSkill* CreateSkillParse(const BattleActionInfo* pAction) {
    if (pAction == nullptr)
        return nullptr;
    if (pAction->HasEntry(502) || pAction->HasEntry(300) || pAction->HasEntry(301))
        return Make<CParseSkillFormation>();
    const CRoleRecord* pMagic = GetActionMagic(pAction);
    if (pMagic == nullptr)
        return nullptr;
    CParseSkill* p = nullptr;
    switch (pAction->idMagic) {
    case 300007:
        p = Make<CParseSkillStatus>();
        break;
    case 500011:
        p = Make<CParseSkillAutoShoot>();
        break;
    case 501003:
        p = Make<CParseSkillCombo>();
        break;
    default:
        break;
    }
    // p is still null for a magic without a class of its own, and the kind decides then.
    if (p != nullptr)
        return p;
    switch (GetMagicKind(pMagic)) {
    case 4:
        return Make<CParseSkillFormation>();
    case 5:
        return Make<CParseSkillAppear>();
    default:
        return Make<CParseSkillNormal>();
    }
}

// Fills m_pAction and m_pMagic and sets off the side effects that belong to the action as a whole
// rather than to a step. Each of them has its own guard, so a missing battle, actor or target
// drops just the parts that need it, and the result is TRUE regardless.
BOOL CParseSkill::Begin(BattleActionInfo& action) {
    m_pAction = &action;
    CBattle* pBattle = Battle();
    const int nSkill = GetActionSkillId(&action);
    const BattleTargetEntry* E109 = action.FindEntry(109);
    // These two skills leave the value of entry 109 on the target here. ShowPendingSkill returns
    // early for the same two ids, so both tests have to be changed together.
    if ((nSkill == 621016 || nSkill == 611016) && E109 != nullptr && m_pTarget != nullptr)
        m_pTarget->SetPendingSkillValue(E109->nValue);
    m_pMagic = GetActionMagic(&action);
    if (m_pActor != nullptr)
        m_pActor->SetState(static_cast<std::int64_t>(action.ucActorState));
    if (action.HasEntry(450))
        HandleLinkedEntries(action);
    if (pBattle != nullptr && pBattle->HasPhantlingShot(&action))
        pBattle->ShowPhantlingShot(&action, nullptr);
    if (pBattle != nullptr && action.idMagic == MAGIC_COUNTED)
        pBattle->CountMagic810004();
    const OBJID idHero = pBattle != nullptr ? pBattle->GetHeroId() : 0;
    // The card is added when the actor is the player's own hero; the same action by another
    // fighter leaves the card manager alone.
    if (action.HasEntry(530) && m_pActor != nullptr && m_pActor->GetID() == idHero) {
        if (CCardManager* pCards = g_objHero.GetCardManager())
            pCards->AddCard(CARD_ENTRY_530);
    }
    // The hint is for the player's own failed magic alone: the actor must be of type 1 and carry
    // the hero's id. Kind 4, which CreateSkillParse gives to the formation class, shows none.
    if (m_pMagic != nullptr && GetMagicKind(m_pMagic) != 4 && action.bSuccess == 0 &&
        m_pActor != nullptr && m_pActor->GetType() == 1 && m_pActor->GetID() == idHero)
        ShowSkillFailText();
    return TRUE;
}

// The action is not read: the sequence consists of three fighter commands for m_pActor, in the
// order 8, 10, 11. It goes to m_pStream, so the stream must be set beforehand. Having no actor or
// no sequence still counts as TRUE.
BOOL CParseSkill::MakeHitSequence(BattleActionInfo&) {
    CBattle* pBattle = Battle();
    if (pBattle == nullptr || m_pActor == nullptr)
        return TRUE;
    CBattleCommandSequence* pSequence = pBattle->NewCommandSequence();
    if (pSequence == nullptr)
        return TRUE;
    pSequence->AddFighterCommand(8, m_pActor, nullptr, 0, 0);
    pSequence->AddFighterCommand(10, m_pActor, nullptr, 0, 0);
    pSequence->AddFighterCommand(11, m_pActor, nullptr, 0, 0);
    pBattle->AddCommandSequence(&pSequence, m_pStream, FALSE);
    return TRUE;
}

BOOL CParseSkill::ShowSkillFailText() {
    IGameDataSet* pData = GameDataSetQuery();
    const char* psz = pData != nullptr ? pData->GetStr(TEXT_SKILL_FAILED) : nullptr;
    // A missing data set or text becomes an empty string, so AddMsg is not given a null pointer.
    g_objChatMsgList.AddMsg(psz != nullptr ? psz : "", CHAT_CHANNEL_HINT_SECOND, 0xff0000, 0, 0);
    return TRUE;
}

void CParseSkill::PlayMagicCast(CFighter* pFighter, const CRoleRecord* pMagic) {
    if (pFighter == nullptr)
        return;
    // The effect is put on the fighter directly, not on a sequence, so it does not wait for the
    // stream.
    pFighter->AddEffect(MagicText(pMagic, MagicLayout::CAST_NAME).c_str(), false, false);
    PostMagicCard(pFighter, pMagic);
}

void CParseSkill::PostMagicCard(CFighter* pFighter, const CRoleRecord* pMagic) {
    CBattle* pBattle = Battle();
    if (pFighter == nullptr || pMagic == nullptr || pBattle == nullptr)
        return;
    // Cards are posted for the hero and the hero's own Phantling; for other fighters the call does
    // nothing, so callers need not check whose fighter it is.
    if (pBattle->IsHeroOrOwnPhantling(pFighter))
        pBattle->PostCardId(pMagic->I32(MagicLayout::CARD), TRUE);
}

// The angle is 0 or about half a turn, in radians. Side 2 and a null fighter give 0, any other
// side 3.14.
float CParseSkill::GetSideAngle(const CFighter* pFighter) {
    return pFighter != nullptr && pFighter->GetSide() != 2 ? 3.14f : 0.0f;
}

// Mirrors GetSideAngle for sides 1 and 2: side 1 gives 0 here and 3.14 there, side 2 the reverse.
// A null fighter gives 0 in both.
float CParseSkill::GetOtherSideAngle(const CFighter* pFighter) {
    return pFighter != nullptr && pFighter->GetSide() != 1 ? 3.14f : 0.0f;
}

// A named effect, an origin effect and a sound of a step, each when named.
void AddStepEffects(CBattleCommandSequence* S, CFighter* pFighter, const CRoleRecord* pMagic,
                    std::size_t nEffect, std::size_t nOrigin, std::size_t nSound, int nDelay,
                    float fAngle) {
    const std::string strEffect = MagicText(pMagic, nEffect);
    if (!strEffect.empty())
        S->AddNamedCommand(pFighter, strEffect.c_str(), FALSE, nDelay, fAngle);
    // The origin effect is added with 0 whatever nDelay is; the named effect and the sound follow
    // the delay.
    const std::string strOrigin = MagicText(pMagic, nOrigin);
    if (!strOrigin.empty())
        S->AddOriginEffect(strOrigin.c_str(), 0);
    const std::string strSound = MagicText(pMagic, nSound);
    if (!strSound.empty())
        S->AddSound(pFighter, strSound.c_str(), nDelay);
}

// Returns 1 on each path, including those where nothing can be played, so the result does not tell
// whether the skill was shown. The skill effect is called with 0 before the run and with 3 after
// it; stages 1 and 2 are played inside RunSkill and CastStep.
int RunSkillAction(BattleActionInfo& action) {
    CBattle* pBattle = Battle();
    const CRoleRecord* pMagic = GetActionMagic(&action);
    if (pBattle == nullptr || pMagic == nullptr)
        return 1;
    CSequenceStreamManager* pManager = pBattle->GetStreamManager();
    // A flagged magic is performed twice, by the actor and by its Phantling. Each run gets its own
    // parse object and its own stream, because a parse keeps its action, fighters and stream in
    // members.
    if (IsFlaggedMagic(&action)) {
        CFighter* pPhantling = pBattle->GetReplayPhantling(&action);
        if (pPhantling == nullptr)
            return 1;
        BattleActionInfo copy;
        // The copy names the Phantling as its actor. RunSkill takes a flagged magic with an actor
        // of type 2 for a replay and leaves out the entries, so the hits are not played a second
        // time.
        action.MakeActorCopy(copy, pPhantling->GetID());
        CSequenceStream* A = new (std::nothrow) CSequenceStream;
        CSequenceStream* B = new (std::nothrow) CSequenceStream;
        pManager->AddStream(A);
        pManager->AddStream(B);
        std::unique_ptr<CParseSkill> P(CreateSkillParse(&action));
        std::unique_ptr<CParseSkill> Q(CreateSkillParse(&action));
        if (A != nullptr && B != nullptr && P != nullptr && Q != nullptr) {
            TraceParseClass(P->GetClassName());
            // The streams are set before either run, since the steps hand their sequences to
            // m_pStream.
            P->m_pStream = A;
            Q->m_pStream = B;
            // The opening and closing effects go to the actor's stream alone; the Phantling's run
            // gets none, so they appear once.
            P->PlayActionSkillEffect(&action, A, nullptr, pMagic, 0, 0);
            P->Run(action, A);
            Q->Run(copy, B);
            P->PlayActionSkillEffect(&action, A, nullptr, pMagic, 3, 0);
        }
        return 1;
    }
    std::unique_ptr<CParseSkill> p(CreateSkillParse(&action));
    if (p == nullptr)
        return 1;
    TraceParseClass(p->GetClassName());
    CSequenceStream* S = pManager->GetDefaultStream();
    p->m_pStream = S;
    p->PlayActionSkillEffect(&action, S, nullptr, pMagic, 0, 0);
    p->Run(action, S);
    p->PlayActionSkillEffect(&action, S, nullptr, pMagic, 3, 0);
    return 1;
}

// ---- Per-entry effects of the skill classes. ----

void CParseSkill::TakeAction(BattleActionInfo& action) {
    m_pAction = &action;
    // A record that was set earlier is kept, so a caller may choose a different one beforehand.
    if (m_pMagic == nullptr)
        m_pMagic = GetActionMagic(&action);
}

// FALSE means that the action has none of the entries 2, 202 and 402, or that there is no battle
// or actor. Otherwise the result is TRUE, even when no sequence could be made; the actor's state
// and status are brought up to date in that case too.
BOOL CParseSkill::ShowEscapes(BattleActionInfo& action) {
    CBattle* pBattle = Battle();
    if (pBattle == nullptr || m_pActor == nullptr ||
        (!action.HasEntry(2) && !action.HasEntry(202) && !action.HasEntry(402)))
        return FALSE;
    m_pActor->SetState(static_cast<std::int64_t>(action.ucActorState));
    CBattleCommandSequence* S = pBattle->NewCommandSequence();
    if (S != nullptr) {
        S->SetStrictIdle();
        for (int i = 0; i < action.GetEntryAmount(); ++i) {
            if (HandleEntry(action, i) || m_pEntry == nullptr)
                continue;
            switch (m_pEntry->nEffectType) {
            case 2:
                // Entry 2 passes its own value to the escape, while entry 202 uses the fixed pair
                // 1 and 100.
                S->AddEscape(m_pFighter, m_pEntry->nValue, 0);
                break;
            case 202:
                S->AddEscape(m_pFighter, 1, 100);
                break;
            case 402:
                // The actor's companions leave with it.
                pBattle->RemoveTraps(action.idActor);
                break;
            default:
                break;
            }
        }
        HandSequence(&S, m_pStream);
    }
    m_pActor->UpdateStatus();
    return TRUE;
}

// TRUE tells HitEntries that the entry is done, FALSE that it should go on with its other checks.
// TRUE therefore also comes back when the burst was recognised but no sequence or effect name was
// there to show it.
BOOL CParseSkill::AddBuffBurst(CBattleCommandSequence** ppSequence, const CRoleRecord* pMagic,
                               int nDelay) {
    CBattle* pBattle = Battle();
    if (m_pFighter == nullptr || pMagic == nullptr || m_pEntry == nullptr ||
        ppSequence == nullptr || pBattle == nullptr)
        return FALSE;
    const bool bBurst250 = m_pEntry->nEffectType == 250 && m_pEntry->nValue == 2;
    // Type 104 counts as a burst just while the fighter still carries status 501224, the one whose
    // look is taken off below.
    const bool bBurst104 = m_pEntry->nEffectType == 104 && m_pFighter->HasStatus(501224);
    if (!bBurst250 && !bBurst104)
        return FALSE;
    // The sequence is made after the tests, so an entry that is no burst does not leave an empty
    // one open.
    if (*ppSequence == nullptr)
        *ppSequence = pBattle->NewCommandSequence();
    CBattleCommandSequence* S = *ppSequence;
    if (S == nullptr)
        return TRUE;
    if (bBurst250) {
        const std::string strHit = MagicText(pMagic, MagicLayout::HIT_NAME);
        if (MagicInt(pMagic, MagicLayout::HIT_FLAG) != 0 && !strHit.empty())
            S->AddNamedCommand(m_pFighter, strHit.c_str(), FALSE, nDelay, 0.0f);
        return TRUE;
    }
    // The cold breaks: its burst where the fighter stands, its own look back.
    const POINT pos = PosOf(m_pFighter);
    // The three commands share nDelay, so the burst, the change back and the removal of the old
    // effect fall together. The position is the one read while the sequence is built.
    S->AddMapEffect(&pos, "buff_424_erupt", 0.0f, nDelay);
    S->AddTransform(m_pFighter, 0, nDelay);
    S->AddDelEffect(m_pFighter, "buff_424_cold", nDelay);
    return TRUE;
}

// Handles entries of type 50. With its inputs present it returns TRUE even for a status without a
// record, and HitEntries then leaves the entry alone; FALSE means it was not an entry for this
// method.
BOOL CParseSkill::AddStatusEffect(CBattleCommandSequence** ppSequence, const CRoleRecord* pMagic,
                                  int nDelay) {
    CBattle* pBattle = Battle();
    if (pMagic == nullptr || m_pFighter == nullptr || m_pEntry == nullptr ||
        m_pEntry->nEffectType != 50 || ppSequence == nullptr || pBattle == nullptr)
        return FALSE;
    const std::uint32_t idStatus = m_pEntry->nParam;
    const CRoleRecord* pStatus = RoleDataQuery()->GetRecord(ActionLayout::TABLE_STATUS, idStatus);
    if (pStatus == nullptr)
        return TRUE;
    if (*ppSequence == nullptr)
        *ppSequence = pBattle->NewCommandSequence();
    CBattleCommandSequence* S = *ppSequence;
    if (S == nullptr)
        return TRUE;
    // Asked while the sequence is built, before its commands play. A fighter that already has the
    // status gets the effect for a carried one and no tip; a new status gets the normal effect and
    // the tip.
    const bool bCarried = m_pFighter->HasStatus(idStatus);
    const std::string strName =
        pStatus->Text(bCarried ? ActionLayout::STATUS_NAME_CARRIED : ActionLayout::STATUS_NAME,
                      ActionLayout::NAME_SIZE);
    S->AddNamedCommand(m_pFighter, strName.c_str(), FALSE, nDelay, 0.0f);
    if (!bCarried) {
        char szTip[200];
        // Status 501224 gives the effect name "bufftip_501224".
        std::snprintf(szTip, sizeof szTip, "bufftip_%d", static_cast<int>(idStatus));
        S->AddNamedCommand(m_pFighter, szTip, FALSE, nDelay, 0.0f);
    }
    // A follow-up of 0 means that the status has none.
    if (const int idFollow = pStatus->I32(ActionLayout::STATUS_FOLLOW_UP))
        PlayEffectSet(S, m_pFighter, idFollow, nDelay);
    // HIT_FLAG is not asked here, unlike in AddBuffBurst and GetHitEffectName, so a status entry
    // shows the magic's hit effect even when the flag is 0.
    const std::string strHit = MagicText(pMagic, MagicLayout::HIT_NAME);
    if (!strHit.empty())
        S->AddNamedCommand(m_pFighter, strHit.c_str(), FALSE, nDelay, 0.0f);
    return TRUE;
}

// strName is written when the flag is set and the record names an effect; otherwise it keeps what
// the caller put in. The result just tells whether it is non-empty, so it has to be passed in
// empty, as LifeHit does.
BOOL CParseSkill::GetHitEffectName(const CFighter* pActor, const CFighter* pTarget,
                                   const CRoleRecord* pMagic, std::string& strName) const {
    if (pActor == nullptr || pTarget == nullptr || pMagic == nullptr)
        return FALSE;
    const std::string strHit = MagicText(pMagic, MagicLayout::HIT_NAME);
    if (MagicInt(pMagic, MagicLayout::HIT_FLAG) != 0 && !strHit.empty()) {
        // A shooter's blow shows the wind beat on a living player.
        const bool bBeat =
            m_pActor != nullptr && m_pActor->GetValueC() / 10 == 5 && IsPlayerAlive(pTarget);
        strName = bBeat ? "wyfly_beat" : strHit;
    }
    return strName.empty() ? FALSE : TRUE;
}

// ---- The normal skill. ----

void CParseSkillNormal::Hand(CBattleCommandSequence** ppSequence) {
    HandSequence(ppSequence, m_pStream);
}

// Keeps a sequence that is already open, so steps can go on adding to it. Without a battle, or
// when the battle gives none, the pointer stays null, and callers have to test it after the call.
void CParseSkillNormal::Need(CBattleCommandSequence** ppSequence) {
    CBattle* pBattle = Battle();
    if (*ppSequence == nullptr && pBattle != nullptr)
        *ppSequence = pBattle->NewCommandSequence();
}

BOOL CParseSkillNormal::ParseAction(BattleActionInfo& action) {
    // An action that is already set means the object was prepared before, and its record is taken
    // as it stands; RunSkill refuses a null one. Otherwise the action and the record are filled in
    // here.
    if (m_pAction == nullptr) {
        m_pAction = &action;
        if (m_pMagic == nullptr)
            m_pMagic = GetMagicRecord(&action);
        if (m_pMagic == nullptr)
            return FALSE;
    }
    return RunSkill();
}

// The lookup goes through the actor, because the key depends on whether it is of type 1 as well as
// on the magic's id and level. An actor that is not found therefore gives null, even if the magic
// exists.
const CRoleRecord* CParseSkillNormal::GetMagicRecord(const BattleActionInfo* pAction) const {
    if (pAction == nullptr)
        return nullptr;
    CFighter* pActor = FindFighter(pAction->nActorType, pAction->idActor);
    if (pActor == nullptr)
        return nullptr;
    // A player walks up by the player's record, any other actor by its own.
    char szKey[32];
    // The same key as text: magic 300007 at level 3 gives "300007 3". Two 10-digit numbers, the
    // space and the terminator take 22 of the 32 characters.
    std::snprintf(szKey, sizeof szKey, "%u %u", static_cast<unsigned>(pAction->idMagic),
                  static_cast<unsigned>(pAction->ucMagicLevel));
    return RoleDataQuery()->NeedRecord(
        ParseLayout::TABLE_MAGIC,
        BattleMagicKey(pAction->idMagic, pAction->ucMagicLevel, pActor->GetType() == 1), "magic",
        "battle skill", szKey);
}

// Runs the steps in playing order. S may be handed over and replaced several times on the way, so
// a step that adds commands first makes sure that one is open. FALSE means a precondition or a
// sequence was missing; in the wait branch that can happen after sequences have already gone out.
BOOL CParseSkillNormal::RunSkill() {
    CBattle* pBattle = Battle();
    if (m_pAction == nullptr || m_pMagic == nullptr || m_pActor == nullptr || pBattle == nullptr)
        return FALSE;
    BattleActionInfo& action = *m_pAction;
    // In a replay the Phantling repeats the movement and the cast. The actor's state, the entries
    // and the hits belong to the original run and would otherwise be applied twice.
    const bool bReplay = IsFlaggedMagic(&action) && m_pActor->GetType() == 2;
    const CRoleRecord* M = bReplay ? GetActionMagic(&action) : m_pMagic;
    if (M == nullptr)
        return FALSE;
    if (!bReplay) {
        m_pActor->SetState(static_cast<std::int64_t>(action.ucActorState));
        PrepareEntries(action, nullptr);
    }
    CBattleCommandSequence* S = NewSequence(true);
    if (S == nullptr)
        return FALSE;
    ClearTargets(action);
    if (const int nPreWait = MagicInt(M, MagicLayout::PRE_WAIT); nPreWait > 0) {
        // The actor holds still before the skill starts.
        Hand(&S);
        // The wait is a sequence of its own between the opening one and the cast. The commands
        // added below go into a fresh S and so come after it in the stream.
        CBattleCommandSequence* W = pBattle->NewCommandSequence();
        if (W != nullptr)
            W->AddWait(m_pActor, nPreWait);
        Hand(&W);
        Need(&S);
        if (S == nullptr)
            return FALSE;
    }
    const std::string strCast = MagicText(M, MagicLayout::CAST_NAME);
    if (!strCast.empty())
        S->AddNamedCommand(m_pActor, strCast.c_str(), FALSE, 0, 0.0f);
    if (pBattle->IsHeroOrOwnPhantling(m_pActor))
        pBattle->PostCardId(MagicInt(M, MagicLayout::CARD), TRUE);
    // The approach may hand S over and leave none open. That needs no test here, because CastStep
    // and the hit methods call Need themselves.
    ApproachStep(&S);
    if (MagicInt(M, MagicLayout::CAST_FLAG) != 0)
        CastStep(&S);
    if (!bReplay) {
        // One delay serves the stage 2 effect and the hits, so both start at the same moment of
        // the cast.
        const int D = GetMagicHitDelay(m_pActor, m_pTarget, M);
        if (MagicInt(M, MagicLayout::STAGE2_FLAG) > 0) {
            Need(&S);
            PlayOwnSkillEffect(M, m_pStream, S, 2, D);
        }
        HitEntries(&S, D);
    }
    // For a replay this is the closing hand-over, since HitEntries, which ends with one of its
    // own, was skipped.
    Hand(&S);
    // With m_bFlag set the escapes and the finish are left out; the same flag suppresses the
    // approach in ApproachStep and the way home in CastStep.
    if (!m_bFlag) {
        ShowEscapes(action);
        Finish(&action, MagicInt(M, MagicLayout::END_WAIT), nullptr);
    }
    return TRUE;
}

// The world position of a cell of the battle map, (0, 0) without one.
static POINT CellPos(const POINT& cell) {
    POINT pos{0, 0};
    CBattle* pBattle = Battle();
    if (pBattle != nullptr && pBattle->GetBattleMap() != nullptr)
        pBattle->GetBattleMap()->CellToWorld(cell.x, cell.y, &pos.x, &pos.y);
    return pos;
}

// The cell a target is walked up to from: its start cell, or where a
// packaged target stands now.
static POINT ApproachCell(const CFighter* pTarget) {
    // The target is used without a test, so it must not be null; ApproachStep calls this when
    // bStands holds, which covers that.
    POINT cell = *pTarget->GetHomeCell();
    CBattle* pBattle = Battle();
    if (pTarget->HasStatus(501224) && pBattle != nullptr && pBattle->GetBattleMap() != nullptr)
        pBattle->GetBattleMap()->WorldToCell(pTarget->GetPos().x, pTarget->GetPos().y, &cell.x,
                                             &cell.y);
    return cell;
}

// Picks one movement, in this order: a fixed cell, a walk up to the target for modes 21 and 22, or
// a motion on the spot. The step's effects join it and the sequence is handed over, so the cast
// starts in a new one. The record is looked up afresh from the action instead of taken from
// m_pMagic.
void CParseSkillNormal::ApproachStep(CBattleCommandSequence** ppSequence) {
    CBattle* pBattle = Battle();
    const CRoleRecord* M = GetMagicRecord(m_pAction);
    if (M == nullptr || ppSequence == nullptr || *ppSequence == nullptr || pBattle == nullptr)
        return;
    // Without an approach the sequence stays open for the cast, but a combo magic below still
    // shows its support.
    const bool bApproach = MagicInt(M, MagicLayout::APPROACH_FLAG) != 0 && !m_bFlag;
    if (bApproach) {
        CBattleCommandSequence* s = *ppSequence;
        const int nMode = MagicInt(M, MagicLayout::MOVE_MODE);
        const int nMotion = MagicInt(M, MagicLayout::APPROACH_MOTION);
        // A missing or dead target is not walked up to. The actor then stays where it is, while
        // the effects of the step are still added.
        const bool bStands = m_pTarget != nullptr && !m_pTarget->IsDead();
        if (MagicInt(M, MagicLayout::CELL_APPROACH_FLAG) != 0) {
            // A fixed cell, given from the actor's side.
            const int nSign = m_pActor->GetSide() == 2 ? 1 : -1;
            // Cell (3, 5) is used as it stands for side 2 and becomes (-3, -5) for any other side.
            const POINT P = CellPos(POINT{MagicInt(M, MagicLayout::CELL_X) * nSign,
                                          MagicInt(M, MagicLayout::CELL_Y) * nSign});
            s->AddMoveMotionEx(m_pActor, &P, MagicInt(M, MagicLayout::CELL_APPROACH_VALUE), nMotion,
                               0);
        } else if (nMode == 21 || nMode == 22) {
            const int nValue = MagicInt(M, MagicLayout::APPROACH_VALUE);
            const int nCells = MagicInt(M, MagicLayout::APPROACH_DISTANCE);
            if (nValue > 0 && bStands) {
                const POINT C = ApproachCell(m_pTarget);
                const int nSign = m_pActor->GetSide() == 2 ? -1 : 1;
                // The actor stops nCells from the target along y, on a side chosen by its own
                // side. For a target at (10, 20) and 2 cells, side 2 goes to (10, 18) and another
                // side to (10, 22).
                const POINT P = CellPos(POINT{C.x, C.y + nCells * nSign});
                s->AddMoveMotion(m_pActor, &P, nValue, 10);
            } else if (nMotion != 0 && bStands) {
                // Without an approach value the walk is given by its motion. This branch uses the
                // target's start cell even if the target has moved, and takes the sign from the
                // target's side: a target of side 1 at (10, 20) with 2 cells gives (10, 18).
                const POINT C = *m_pTarget->GetHomeCell();
                const int nSign = m_pTarget->GetSide() == 1 ? -1 : 1;
                const POINT P = CellPos(POINT{C.x, C.y + nCells * nSign});
                s->AddMoveMotionTo(m_pActor, nMotion, &P, m_pActor->GetHomeDir(), 0, 10);
            }
        } else if (nMotion > 0) {
            s->AddMotion(m_pActor, nMotion, 0, -1, 0);
        }
        AddStepEffects(s, m_pActor, M, MagicLayout::APPROACH_EFFECT, MagicLayout::APPROACH_ORIGIN,
                       MagicLayout::APPROACH_SOUND, 0, GetSideAngle(m_pActor));
        PlayEffectSet(s, m_pTarget, MagicInt(M, MagicLayout::APPROACH_EFFECT_SET), 0);
        Hand(ppSequence);
    }
    // A magic that calls a Phantling shows it beside the caster.
    if (m_pAction != nullptr && CBattle::IsComboMagic(static_cast<int>(m_pAction->idMagic)))
        pBattle->ShowSupportNearOwner(m_pAction, m_pStream);
    // The wait below belongs to the approach, so a skill without one goes straight on to the cast.
    if (!bApproach)
        return;
    const int nWait = MagicInt(M, MagicLayout::APPROACH_WAIT);
    if (nWait > 0) {
        // The approach has just been handed over, so the wait gets a sequence of its own and
        // follows it in the stream.
        Need(ppSequence);
        if (*ppSequence != nullptr)
            (*ppSequence)->AddWait(m_pActor, nWait);
        Hand(ppSequence);
    }
}

// Puts the cast, its effects and the effects of supporters into one sequence and, for modes 21 and
// 22, adds the way home. Except in a replay the sequence stays open at the end, so that the hits
// join it and are timed by their delay from the start of the cast.
void CParseSkillNormal::CastStep(CBattleCommandSequence** ppSequence) {
    CBattle* pBattle = Battle();
    const CRoleRecord* M = m_pMagic;
    if (m_pAction == nullptr || M == nullptr || MagicInt(M, MagicLayout::CAST_FLAG) == 0 ||
        pBattle == nullptr)
        return;
    // After an approach no sequence is open, so one is made here; without an approach the opening
    // one is continued.
    Need(ppSequence);
    CBattleCommandSequence* s = *ppSequence;
    if (s == nullptr)
        return;
    if (pBattle->HasSupportEntry(m_pAction))
        pBattle->AddSupportShot(m_pAction, s, FALSE, 0);
    if (pBattle->FindGuardId(m_pActor->GetID()) != 0)
        pBattle->AddGuardAttack(m_pAction, s, 0, 0);
    // Stage 1 starts with the cast at 0; stage 2 is added by RunSkill with the hit delay.
    if (MagicInt(M, MagicLayout::STAGE1_FLAG) > 0)
        PlayOwnSkillEffect(M, m_pStream, s, 1, 0);
    const int nMotion = MagicInt(M, MagicLayout::CAST_MOTION);
    if (nMotion > 0) {
        // For this magic the status change is queued ahead of the motion. The same id is left out
        // of the run back below.
        if (m_pAction->idMagic == 400020)
            s->AddStatusChange(m_pActor, 910019, 1);
        s->AddMotion(m_pActor, nMotion, 0, -1, 0);
    }
    AddStepEffects(s, m_pActor, M, MagicLayout::CAST_EFFECT, MagicLayout::CAST_ORIGIN,
                   MagicLayout::CAST_SOUND, 0, GetSideAngle(m_pActor));
    PlayEffectSet(s, m_pTarget, MagicInt(M, MagicLayout::CAST_EFFECT_SET), 0);
    AddHitEffectChain(m_pAction, s, m_pActor, m_pTarget, MagicInt(M, MagicLayout::CHAIN_RECORD),
                      MagicInt(M, MagicLayout::HIT_DELAY));
    const std::string strTargetEffect = MagicText(M, MagicLayout::TARGET_EFFECT);
    if (m_pTarget != nullptr && !strTargetEffect.empty()) {
        // The effect is tied to a point, the one where the target stands while the sequence is
        // built, and not to the fighter.
        const POINT pos = PosOf(m_pTarget);
        s->AddTimedEffect(&pos, strTargetEffect.c_str(), GetOtherSideAngle(m_pTarget), 100);
    }
    const std::string strActorEffect = MagicText(M, MagicLayout::ACTOR_EFFECT);
    if (!strActorEffect.empty()) {
        const POINT pos = PosOf(m_pActor);
        // Just the value 1 asks for aiming; any other value of the field counts as no aim.
        const BOOL bAim = MagicInt(M, MagicLayout::AIM_FLAG) == 1 ? TRUE : FALSE;
        s->AddTimedEffect(&pos, strActorEffect.c_str(),
                          static_cast<float>(pBattle->GetFacingAngle(m_pActor, m_pTarget, bAim)),
                          0);
    }
    const int nMode = MagicInt(M, MagicLayout::MOVE_MODE);
    // The way home belongs to modes 21 and 22, where the actor walks up to the target. With
    // m_bFlag set no approach was made, so there is nothing to return from.
    if (m_bFlag || (nMode != 21 && nMode != 22))
        return;
    int R = 1200;
    const bool bReplay = IsFlaggedMagic(m_pAction) && m_pActor->GetType() == 2;
    // A replay adds no hits, so its way home can go into a sequence of its own after the cast and
    // needs no delay. Otherwise it shares the sequence with the cast and the hits and is held back
    // by 1200.
    if (bReplay) {
        Hand(ppSequence);
        Need(ppSequence);
        s = *ppSequence;
        if (s == nullptr)
            return;
        R = 0;
    }
    // The way back uses the value that belongs to the approach made: the one of the fixed cell
    // when that flag is set, else the one of the walk to the target.
    const int V = MagicInt(M, MagicLayout::CELL_APPROACH_FLAG) != 0
                      ? MagicInt(M, MagicLayout::CELL_APPROACH_VALUE)
                      : MagicInt(M, MagicLayout::APPROACH_VALUE);
    const std::string strReturnOrigin = MagicText(M, MagicLayout::RETURN_ORIGIN);
    if (!strReturnOrigin.empty())
        s->AddOriginEffect(strReturnOrigin.c_str(), R);
    const std::string strReturn = MagicText(M, MagicLayout::RETURN_EFFECT);
    if (!strReturn.empty())
        s->AddNamedCommand(m_pActor, strReturn.c_str(), FALSE, R, 0.0f);
    // With a positive value the actor moves home with the record's return motion. Without one it
    // runs back to its home position, except for magic 400020, which adds no return move here.
    if (V > 0) {
        s->AddMoveHomeEx(m_pActor, V, MagicInt(M, MagicLayout::RETURN_MOTION), R);
    } else if (m_pAction->idMagic != 400020) {
        const POINT home = FighterHomePos(m_pActor);
        s->AddRunBack(m_pActor, &home, R);
    }
    if (bReplay)
        Hand(ppSequence);
}

// Takes the entries in order, offering each first to the burst, then to the status effect and last
// to the switch. The commands gather in the open sequence, though Beckon and ShowPendingSkill hand
// it over in between and go on in a new one. Nothing is left open at the end.
void CParseSkillNormal::HitEntries(CBattleCommandSequence** ppSequence, int nDelay) {
    if (m_pAction == nullptr)
        return;
    BattleActionInfo& action = *m_pAction;
    for (int i = 0; i < action.GetEntryAmount(); ++i) {
        if (HandleEntry(action, i)) {
            // Types 50 and 250 still need their effects shown after HandleEntry has dealt with
            // them; other handled entries are done.
            if (m_pEntry == nullptr ||
                (m_pEntry->nEffectType != 50 && m_pEntry->nEffectType != 250))
                continue;
        }
        if (m_pEntry == nullptr)
            continue;
        const std::uint32_t nType = m_pEntry->nEffectType;
        if ((nType == 250 && m_pEntry->nValue == 2) || nType == 104) {
            if (AddBuffBurst(ppSequence, m_pMagic, nDelay))
                continue;
        }
        if (nType == 50) {
            if (action.idMagic == 300027 && m_pFighter != nullptr) {
                // The stone magic: the fighter is locked and turns to stone.
                Need(ppSequence);
                if (*ppSequence != nullptr) {
                    (*ppSequence)->AddCommandLock(m_pFighter, 1, nDelay);
                    // The call returns the command it made, and the name is written into it
                    // afterwards; the test covers the case that it made none.
                    if (BattleCommandInfo* pView =
                            (*ppSequence)->AddViewValues(m_pFighter, 1000000002, 15, 0, nDelay))
                        pView->strName = CBattle::GetMaterialName(5);
                }
            }
            if (AddStatusEffect(ppSequence, m_pMagic, nDelay))
                continue;
        }
        if (m_pFighter == nullptr)
            continue;
        switch (nType) {
        case 3:
            Beckon(ppSequence, nDelay);
            break;
        case 22:
            LifeHit(ppSequence, nDelay);
            break;
        case 23:
        case 24:
        case 25:
            // The type minus 22 selects the value to change: 23 gives 1, 24 gives 2 and 25 gives
            // 3, next to the 0 that the result actions pass for type 22. The delay comes straight
            // from the record here, not from nDelay.
            Need(ppSequence);
            if (*ppSequence != nullptr)
                (*ppSequence)
                    ->AddLifeCommand(m_pFighter, m_pEntry->nValue, static_cast<int>(nType) - 22,
                                     MagicInt(m_pMagic, MagicLayout::HIT_DELAY));
            PostMagicCard(m_pFighter, m_pMagic);
            break;
        case 109:
            ShowPendingSkill(ppSequence);
            break;
        default:
            break;
        }
    }
    Hand(ppSequence);
}

// The delay is not used, because the entering fighter starts a sequence of its own. Mark and state
// are set at once, while the effect and the move to the home position are queued.
void CParseSkillNormal::Beckon(CBattleCommandSequence** ppSequence, int) {
    CBattle* pBattle = Battle();
    CFighter* F = m_pFighter;
    if (F == nullptr || m_pEntry == nullptr || pBattle == nullptr)
        return;
    PostCmdToMainWnd(UICMD_PHANTLING_MARK, static_cast<int>(F->GetID()));
    F->SetState(static_cast<std::int64_t>(m_pEntry->nParam));
    // Closes the sequence with the hits so far, so that the fighter enters after them and later
    // entries join the new one.
    Hand(ppSequence);
    Need(ppSequence);
    CBattleCommandSequence* s = *ppSequence;
    if (s == nullptr)
        return;
    s->AddNamedCommand(F, "action_beckon", FALSE, 0, 0.0f);
    const POINT home = FighterHomePos(F);
    s->AddMove(F, &home, F->GetHomeDir(), 0, 0, 0, 128, 0);
    s->AddFighterCommand(25, F, nullptr, 0, 1);
    if (pBattle->IsHeroOrOwnPhantling(F))
        pBattle->SetHeroPhantlingId(F->GetID());
}

// Adds the blow of one entry: the loss of life in one or more parts, the records for a fighter
// that goes down, then the effects and the sound. The hit is added before the state is tested,
// because a blow in parts sets the final state on the way.
void CParseSkillNormal::LifeHit(CBattleCommandSequence** ppSequence, int nDelay) {
    CBattle* pBattle = Battle();
    CFighter* F = m_pFighter;
    const CRoleRecord* M = m_pMagic;
    if (m_pAction == nullptr || M == nullptr || F == nullptr || m_pEntry == nullptr ||
        pBattle == nullptr)
        return;
    // Posted ahead of the checks below, so a fighter that gets no hit still has its card shown.
    PostMagicCard(F, M);
    if (IsDeadTarget(*m_pAction, F))
        return;
    // A fighter in this set gets neither the hit nor its effects here.
    if (m_setPowerShown.count(F) != 0)
        return;
    Need(ppSequence);
    CBattleCommandSequence* s = *ppSequence;
    if (s == nullptr)
        return;
    const int N = MagicInt(M, MagicLayout::HIT_COUNT);
    // A count of 0 or 1 both mean a single blow with the full value.
    if (N <= 1) {
        s->AddHitResult(F, m_pEntry->nValue, nDelay, 1, 1, 1, 1);
    } else {
        const int nMotion = MagicInt(M, MagicLayout::HIT_MOTION);
        // The fighter holds state 1 while the parts before the last are added; the state from the
        // entry is set just ahead of the last one. Setting it earlier would give the first parts
        // the final state.
        F->SetState(1);
        for (int k = 0; k < N; ++k) {
            // The parts follow each other at steps of 200: with a delay of 400 and three parts
            // they come at 400, 600 and 800.
            const int d = nDelay + 200 * k;
            if (k == N - 1)
                F->SetState(static_cast<std::int64_t>(m_pEntry->nParam));
            s->AddHitResult(F, CBattle::SplitValue(m_pEntry->nValue, N, k), d, 1, 1, 1, 1);
            if (nMotion > 0)
                s->AddMotion(F, nMotion, 0, -1, d);
        }
    }
    // Reads the state the fighter has now, which after a blow in parts is the one the last part
    // has just set.
    if (IsDownState(FighterStateWord(F))) {
        pBattle->AddDownRecord(m_pActor, F, static_cast<int>(m_pAction->idMagic), 0);
        if (HasTarget(F))
            pBattle->AddStoneDieSequence(s, F, nDelay);
    }
    std::string strHit;
    if (GetHitEffectName(m_pActor, F, M, strHit))
        s->AddNamedCommand(F, strHit.c_str(), FALSE, nDelay, 0.0f);
    const std::string strOrigin = MagicText(M, MagicLayout::HIT_ORIGIN);
    // The origin effect needs a magic with a cast step and starts at 0, while the sound and the
    // effect set come with the hit.
    if (MagicInt(M, MagicLayout::CAST_FLAG) != 0 && !strOrigin.empty())
        s->AddOriginEffect(strOrigin.c_str(), 0);
    const std::string strSound = MagicText(M, MagicLayout::HIT_SOUND);
    if (!strSound.empty())
        s->AddSound(F, strSound.c_str(), nDelay);
    PlayEffectSet(s, F, MagicInt(M, MagicLayout::HIT_EFFECT_SET), nDelay);
}

// Plays entry 109 in two sequences: the revival first, then the life value and the removal from
// the grave list. Both are asked for through Need, and the second one stays open for the entries
// that follow.
void CParseSkillNormal::ShowPendingSkill(CBattleCommandSequence** ppSequence) {
    CFighter* F = m_pFighter;
    if (m_pMagic == nullptr || m_pAction == nullptr || F == nullptr || m_pEntry == nullptr)
        return;
    // Begin has already left the value of these two skills on the target, so nothing is shown for
    // them here.
    const int nSkill = GetActionSkillId(m_pAction);
    if (nSkill == 621016 || nSkill == 611016)
        return;
    PostMagicCard(F, m_pMagic);
    Need(ppSequence);
    // The flag tells whether the same action also has an entry 3, the type that HitEntries gives
    // to Beckon.
    if (*ppSequence != nullptr)
        (*ppSequence)->AddRevive(F, m_pAction->HasEntry(3) ? TRUE : FALSE, 0);
    // Handing the revival over alone puts the hit result into the next sequence, after the fighter
    // is back.
    Hand(ppSequence);
    Need(ppSequence);
    CBattleCommandSequence* s = *ppSequence;
    if (s == nullptr)
        return;
    // Type 1 gets its life value, the hit effect and its grave entry removed; type 2 has just the
    // Phantling's grave entry removed. Other types add nothing beyond the revival.
    if (m_pEntry->nFighterType == 1) {
        s->AddHitResult(F, m_pEntry->nValue, MagicInt(m_pMagic, MagicLayout::HIT_DELAY), 1, 1, 1,
                        1);
        const std::string strHit = MagicText(m_pMagic, MagicLayout::HIT_NAME);
        if (!strHit.empty()) {
            // The effect is placed at the fighter's home position, not at the point where it
            // stands now.
            const POINT home = FighterHomePos(F);
            s->AddMapEffect(&home, strHit.c_str(), 0.0f, 0);
        }
        s->AddUICommand(UICMD_GRAVE_REMOVE_ENTRY, static_cast<int>(m_pEntry->idFighter), 0);
    } else if (m_pEntry->nFighterType == 2) {
        s->AddUICommand(UICMD_GRAVE_REMOVE_PHANTLING, static_cast<int>(m_pEntry->idFighter), 0);
    }
}
