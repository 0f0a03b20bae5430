/*
 * Turns one action record into command sequences, in steps that subclasses can override. Run looks
 * up the two fighters, then lets the preparing, parsing, hit and finishing steps build sequences
 * with NewSequence and pass them on with HandSequence. HandleEntry deals with single entries and
 * records what they change in shared members: the status map is emptied by ApplyStatusChanges, the
 * context stack follows entries 250 and 251, and the set of shown fighters lasts until Finish. The
 * remaining methods add cards, texts, knock-backs and camera paths, either into a sequence they
 * are given or into one of their own.
 */
#include "battle/parse/Parse.h"

#include "battle/Battle.h"
#include "battle/BattleCommandSequence.h"
#include "battle/Fighter.h"
#include "battle/PlaybackFighter.h"
#include "battle/PlaybackLog.h"
#include "dataset/GameDataSet.h"
#include "foundation/BaseFunc.h"
#include "foundation/gametext/DataSetText.h"
#include "roledata/RoleData.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <string>

using namespace playback;

namespace {

const char* const kModule = "battle/Parse/Parse";
// A knock-back the role data gives for a ratio goes at most this far.
constexpr float kMaxKnockBackCells = 32.0f;

// The hero's own fighter: its player, or a Phantling the hero owns.
bool IsHeroOwn(const CFighter* p) {
    CBattle* pBattle = Battle();
    if (p == nullptr || pBattle == nullptr)
        return false;
    // A fighter of type 1 is compared by its own id, one of type 2 by its owner's id; other types
    // never match.
    if (p->GetType() == 1)
        return p->GetID() == pBattle->GetHeroId();
    return p->GetType() == 2 && p->GetOwnerId() == pBattle->GetHeroId();
}

} // namespace

int GetActionSkillId(const BattleActionInfo* pAction) {
    if (pAction == nullptr)
        return 0;
    const BattleTargetEntry* pEntry = pAction->FindEntry(522);
    if (pEntry == nullptr)
        return 0;
    const std::uint32_t id = pEntry->nParam;
    // The integer division drops the last two digits: 1000123 gives 10001, while 999999 stays as
    // it is.
    return static_cast<int>(id >= 1000000 ? id / 100 : id);
}

const CRoleRecord* GetActionMagic(const BattleActionInfo* pAction) {
    if (pAction == nullptr)
        return nullptr;
    return RoleDataQuery()->GetRecord(ParseLayout::TABLE_MAGIC,
                                      RoleKey(pAction->idMagic, pAction->ucMagicLevel));
}

// The magic needs a record in both tables, under the same key of id and level.
BOOL IsFlaggedMagic(const BattleActionInfo* pAction) {
    if (pAction == nullptr || GetActionMagic(pAction) == nullptr)
        return FALSE;
    return RoleDataExQuery()->GetRecord(ParseLayout::TABLE_FLAGGED_MAGIC,
                                        RoleKey(pAction->idMagic, pAction->ucMagicLevel)) != nullptr
               ? TRUE
               : FALSE;
}

// The fighters are looked up first because the later steps read m_pActor and m_pTarget. Either may
// be null, so each step checks for itself.
BOOL CParse::Run(BattleActionInfo& action, CSequenceStream* pStream) {
    m_pActor = FindFighter(action.nActorType, action.idActor);
    m_pTarget = FindFighter(action.nTargetType, action.idTarget);
    // An actor of type 2 with a flagged magic gets ParseAction alone: no cards from
    // PrepareEntries, and no status changes or clean-up from Finish.
    if (IsFlaggedMagic(&action) && m_pActor != nullptr && m_pActor->GetType() == 2) {
        ParseAction(action);
        return TRUE;
    }
    PrepareEntries(action, pStream);
    Begin(action);
    ParseAction(action);
    MakeHitSequence(action);
    Finish(&action, 0, pStream);
    return TRUE;
}

void CParse::PrepareEntries(BattleActionInfo& action, CSequenceStream* pStream) {
    if (action.HasEntry(520))
        ShowHighFightPower(action, pStream);
    AwardStrikeCard(action, pStream);
}

// Accepts a null action: the battle's pending steps, the status changes and the wait still run,
// while the steps that need an entry are skipped.
void CParse::Finish(BattleActionInfo* pAction, int nWait, CSequenceStream* pStream) {
    if (CBattle* pBattle = Battle()) {
        pBattle->PlayPeriodicStep(pStream);
        pBattle->PlayPendingPairs(pStream);
    }
    if (pAction != nullptr)
        HandleSummonCure(pAction->FindEntry(501));
    // Comes before the wait, so the status commands are handed over ahead of it.
    ApplyStatusChanges(pStream);
    AddWait(nWait);
    if (pAction != nullptr)
        HandleMagicData(pAction, pAction->FindEntry(301), pStream);
    // The marks hold for one action; left in place, they would still name these fighters during
    // the next one.
    m_setPowerShown.clear();
}

// TRUE means the entry needs nothing more, which includes a missing entry. m_pEntry and m_pFighter
// stay set afterwards, so a caller that gets FALSE can go on with them.
BOOL CParse::HandleEntry(BattleActionInfo& action, int nIndex) {
    m_pEntry = action.GetEntry(nIndex);
    if (m_pEntry == nullptr)
        return TRUE;
    m_pFighter = FindFighter(m_pEntry->nFighterType, m_pEntry->idFighter);
    switch (m_pEntry->nEffectType) {
    case 50:
        if (m_pFighter == nullptr) {
            LogPlaybackAssert("m_pFighter", 208, kModule);
        } else {
            m_pFighter->AddHitRecord(50, m_pEntry->nValue, m_pEntry->nParam);
            // The map holds a fighter once however many entries of type 50 it gets, so
            // ApplyStatusChanges adds one command for it.
            m_mapStatusChanged[m_pFighter] = 1;
        }
        return TRUE;
    case 52:
        if (m_pFighter == nullptr) {
            LogPlaybackAssert("m_pFighter", 171, kModule);
        } else {
            int nValue = m_pEntry->nValue;
            m_pFighter->AddLife(nValue, true, 1);
        }
        return TRUE;
    case 53:
        if (m_pFighter == nullptr) {
            LogPlaybackAssert("m_pFighter", 178, kModule);
        } else {
            int nValue = m_pEntry->nValue;
            m_pFighter->ShowLifeChange(nValue, true);
        }
        return TRUE;
    case 106:
        PostHitCard(m_pEntry->nValue);
        return TRUE;
    case 250:
        // Contexts nest. After 250 with (6, 500) and 250 with (4, 7), the first 251 brings back
        // (6, 500) and the second (-1, 0), the value for no context.
        m_context = {m_pEntry->nValue, static_cast<int>(m_pEntry->nParam)};
        m_dequeContext.push_back(m_context);
        return TRUE;
    case 251:
        // A 251 without an open 250 must not pop, as pop_back on an empty deque is undefined.
        if (!m_dequeContext.empty())
            m_dequeContext.pop_back();
        m_context = m_dequeContext.empty() ? std::make_pair(-1, 0) : m_dequeContext.back();
        return TRUE;
    // These four go back to the caller untouched; under the default case their nParam would be set
    // as the fighter's state.
    case 504:
    case 505:
    case 506:
    case 507:
        return FALSE;
    default:
        // Without a fighter there is no state to set, and the entry counts as handled.
        if (m_pFighter == nullptr)
            return TRUE;
        m_pFighter->SetState(static_cast<std::int64_t>(m_pEntry->nParam));
        return FALSE;
    }
}

BOOL CParse::PostHitCard(int nKind) {
    // Kinds other than 1, 2 and 3 give 0, which posts no card. The result is TRUE either way.
    const int nCard = nKind == 1 ? 10048 : nKind == 2 ? 10031 : nKind == 3 ? 10033 : 0;
    CBattle* pBattle = Battle();
    if (nCard != 0 && pBattle != nullptr && pBattle->IsHeroOrOwnPhantling(m_pActor))
        pBattle->PostCardId(nCard, TRUE);
    return TRUE;
}

void CParse::ApplyStatusChanges(CSequenceStream* pStream) {
    if (m_mapStatusChanged.empty())
        return;
    CBattleCommandSequence* pSequence = NewSequence();
    if (pSequence != nullptr) {
        // The order follows the pointer values of the map's keys and carries no meaning; each
        // command has delay 0.
        for (const auto& changed : m_mapStatusChanged)
            pSequence->AddApplyStatus(changed.first, 0);
        HandSequence(pSequence, pStream);
    }
    // Cleared even when no sequence could be made, so the changes do not carry over into the next
    // action.
    m_mapStatusChanged.clear();
}

void CParse::AddWait(int nMs) {
    if (nMs <= 0)
        return;
    CBattleCommandSequence* pSequence = NewSequence();
    if (pSequence == nullptr)
        return;
    pSequence->AddWait(m_pActor, nMs);
    HandSequence(pSequence, nullptr);
}

// The entry names the healed fighter, its nValue goes into the life command and its nParam is the
// monster type of the healer. Without a monster record the life command is played alone; otherwise
// a healer is found or created and four sequences show it appearing, curing, leaving and being
// removed.
void CParse::HandleSummonCure(const BattleTargetEntry* pEntry) {
    if (pEntry == nullptr)
        return;
    CFighter* pHealed = FindFighter(pEntry->nFighterType, pEntry->idFighter);
    CBattle* pBattle = Battle();
    if (pHealed == nullptr || pBattle == nullptr)
        return;
    const CRoleRecord* pMonster =
        RoleDataQuery()->GetRecord(ParseLayout::TABLE_MONSTER, pEntry->nParam);
    if (pMonster == nullptr) {
        CBattleCommandSequence* pSequence = NewSequence();
        if (pSequence != nullptr) {
            pSequence->AddLifeState(pHealed, 0, pEntry->nValue, FighterStateWord(pHealed), 0,
                                    nullptr, 1);
            HandSequence(pSequence, nullptr);
        }
        return;
    }
    // A healer already found for this fighter is used again, which skips the creation and placing
    // below.
    CFighter* pSummoned = pBattle->GetSummonedHealer(pHealed->GetID());
    if (pSummoned == nullptr) {
        pSummoned = pBattle->CreateFighter(2, pEntry->nParam);
        if (pSummoned == nullptr)
            return;
        const POINT* pCell = pHealed->GetHomeCell();
        // The healer stands two cells from the healed fighter along x: from home cell x 10, at 12
        // on side 2 and at 8 otherwise. A missing home cell counts as (0, 0).
        const int nCellX = (pCell != nullptr ? pCell->x : 0) + (pHealed->GetSide() == 2 ? 2 : -2);
        POINT world{0, 0};
        if (ITessary* pMap = pBattle->GetBattleMap())
            pMap->CellToWorld(nCellX, pCell != nullptr ? pCell->y : 0, &world.x, &world.y);
        BattlePoint pos;
        pos.x = world.x;
        pos.y = world.y;
        pSummoned->SetPos(pos);
        pSummoned->SetType(2);
        pSummoned->SetID(100);
        pSummoned->SetCamp(pHealed->GetCamp());
        pSummoned->SetDir(pHealed->GetDir());
        pSummoned->SetLook(pMonster->I32(ParseLayout::MONSTER_LOOK));
        // After the look: the size follows the look's own scale.
        pSummoned->SetScalePercent(100);
        pSummoned->SetName(DataSetText(201156));
        pSummoned->SetMaxLife(1);
        pSummoned->SetLife(1);
        pSummoned->SetOwnerId(pHealed->GetID());
        pSummoned->SetActive(FALSE);
        pSummoned->SetFlagA(1);
        // Without a place in the battle the method ends here, before any of the four sequences is
        // made.
        if (!pBattle->InsertFighter(pSummoned))
            return;
    }
    // The sequences are handed over in playing order. The removal has to be last because the three
    // before it refer to pSummoned.
    CBattleCommandSequence* pA = NewSequence();
    if (pA != nullptr) {
        pA->AddActivity(pSummoned, 2, 0);
        pA->AddNamedCommand(pSummoned, "monsterappear_nebula", FALSE, 10, 0.0f);
        HandSequence(pA, nullptr);
    }
    CBattleCommandSequence* pB = NewSequence();
    if (pB != nullptr) {
        pB->AddMotion(pSummoned, 901, 0, -1, 0);
        pB->AddNamedCommand(pSummoned, "Cure", FALSE, 0, 0.0f);
        pB->AddLifeState(pHealed, 0, pEntry->nValue, FighterStateWord(pHealed), 0, nullptr, 1);
        HandSequence(pB, nullptr);
    }
    CBattleCommandSequence* pC = NewSequence();
    if (pC != nullptr) {
        // The position is read now, while the sequence is being built, and not when the effect
        // plays.
        const POINT at{pSummoned->GetPos().x, pSummoned->GetPos().y};
        pC->AddMapEffect(&at, "monsterretract", 0.0f, 0);
        pC->AddActivity(pSummoned, 1, 0);
        HandSequence(pC, nullptr);
    }
    CBattleCommandSequence* pD = NewSequence();
    if (pD != nullptr) {
        pD->AddRemoveFighter(pSummoned, 0);
        HandSequence(pD, nullptr);
    }
}

// The hero's player must be the actor or the target itself; unlike in IsHeroOwn, a fighter the
// hero owns does not count.
void CParse::AwardStrikeCard(BattleActionInfo&, CSequenceStream* pStream) {
    CBattle* pBattle = Battle();
    if (m_pActor == nullptr || m_pTarget == nullptr || pBattle == nullptr)
        return;
    const OBJID idHero = pBattle->GetHeroId();
    const bool bActorHero = m_pActor->GetType() == 1 && m_pActor->GetID() == idHero;
    const bool bTargetHero = m_pTarget->GetType() == 1 && m_pTarget->GetID() == idHero;
    if (!bActorHero && !bTargetHero)
        return;
    // The integer division accepts values from 50 to 59.
    if (m_pActor->GetValueC() / 10 != 5 || !IsPlayerAlive(m_pTarget))
        return;
    CBattleCommandSequence* pSequence = NewSequence();
    if (pSequence == nullptr)
        return;
    // The card is added for the actor, also when the hero is the target.
    pSequence->AddCardFor(m_pActor, 20014, 0);
    HandSequence(pSequence, pStream);
}

void CParse::ShowHighFightPower(BattleActionInfo& action, CSequenceStream* pStream) {
    CBattleCommandSequence* pSequence = NewSequence();
    if (pSequence == nullptr)
        return;
    // The actor's card is added once and differs from the one below, which is added for each entry
    // of type 520 whose fighter belongs to the hero.
    if (IsHeroOwn(m_pActor))
        pSequence->AddCardFor(m_pActor, 20016, 0);
    for (int i = 0; i < action.GetEntryAmount(); ++i) {
        const BattleTargetEntry* pEntry = action.GetEntry(i);
        if (pEntry == nullptr || pEntry->nEffectType != 520)
            continue;
        CFighter* p = FindFighter(pEntry->nFighterType, pEntry->idFighter);
        if (p == nullptr)
            continue;
        if (IsHeroOwn(p))
            pSequence->AddCardFor(p, 20015, 0);
        pSequence->AddNamedCommand(p, "High_FightPower", FALSE, 0, 0.0f);
        m_setPowerShown.insert(p);
    }
    HandSequence(pSequence, pStream);
}

// FALSE means only that there was no action; TRUE does not tell whether the magic had a card.
BOOL CParse::AwardMagicCard(BattleActionInfo* pAction) {
    if (pAction == nullptr)
        return FALSE;
    int nCard = 0;
    switch (pAction->idMagic) {
    case 100001:
        nCard = 30031;
        break;
    case 100703:
        nCard = 30034;
        break;
    case 100705:
        nCard = 30033;
        break;
    case 100706:
        nCard = 30032;
        break;
    default:
        break;
    }
    if (nCard == 0)
        return TRUE;
    CBattleCommandSequence* pSequence = NewSequence();
    if (pSequence != nullptr) {
        pSequence->AddCard(nCard);
        HandSequence(pSequence, nullptr);
    }
    return TRUE;
}

BOOL CParse::HandleMagicData(BattleActionInfo* pAction, const BattleTargetEntry* pEntry,
                             CSequenceStream* pStream) {
    using namespace ParseLayout;
    CBattle* pBattle = Battle();
    if (pAction == nullptr || pEntry == nullptr || pBattle == nullptr)
        return FALSE;
    // In this entry idFighter holds a camp number and not a fighter's id.
    const int nCamp = static_cast<int>(pEntry->idFighter);
    // The formation comes from the battle's own record of the camp, so that record must be up to
    // date before this runs.
    const int nFormation = pBattle->GetCampFormationRecord().GetFormation(nCamp);
    const CRoleRecord* pRecord =
        RoleDataExQuery()->GetRecord(TABLE_FORMATION, static_cast<std::uint32_t>(nFormation));
    CBattleCommandSequence* pSequence = NewSequence();
    if (pSequence != nullptr) {
        // Without a formation record the marks are left alone, but the camp still re-forms.
        if (pRecord != nullptr) {
            POINT pos{0, 0};
            pBattle->GetMarkWorldPos(pBattle->GetCampSide(nCamp), &pos);
            const std::string strOld = pRecord->Text(FORMATION_LEFT_MARK, NAME_SIZE);
            const std::string strNew = pRecord->Text(FORMATION_MARK, NAME_SIZE);
            // The mark named by FORMATION_LEFT_MARK is taken away before the one named by
            // FORMATION_MARK is shown, both at delay 0.
            pSequence->AddDelTimedEffect(strOld.c_str(), nullptr, 0);
            pSequence->AddTimedEffect(&pos, strNew.c_str(), 0.0f, 0);
        }
        pSequence->AddReformCamp(nCamp, nFormation, 0);
        HandSequence(pSequence, pStream);
    }
    ShowResultText(pAction, pEntry, pStream);
    return TRUE;
}

void CParse::ShowResultText(BattleActionInfo* pAction, const BattleTargetEntry* pEntry,
                            CSequenceStream* pStream) {
    if (pEntry == nullptr || pEntry->nEffectType != 300 || pEntry->nValue < 1 ||
        pEntry->nValue > 12)
        return;
    const int v = pEntry->nValue;
    // Values 1 to 8 each have their own text, 251205 to 251212. 9 and 10 share 251213, 11 gives
    // 251214 and 12 gives 251215.
    const int idText = v <= 8 ? 251204 + v : v <= 10 ? 251213 : v == 11 ? 251214 : 251215;
    if (CBattleCommandSequence* pSequence = NewSequence()) {
        const std::string strText = DataSetText(idText);
        pSequence->AddChatText(strText.c_str(), 0, FALSE);
        HandSequence(pSequence, pStream);
    }
    // The line comes first, then the card it announces.
    if (v == 9 || v == 10)
        AwardMagicCard(pAction);
}

// Moves a fighter back by a distance that grows with the damage as a share of its life, and adds
// dust on the cells it crosses. The sign of nDamage does not matter. The commands go into the
// caller's sequence, which the caller hands over.
void CParse::KnockBack(CBattleCommandSequence* pSequence, CFighter* pFighter, int nDamage,
                       int nDelay) {
    CBattle* pBattle = Battle();
    if (pSequence == nullptr || pFighter == nullptr || nDamage == 0 || pBattle == nullptr)
        return;
    // Any one of these statuses keeps the fighter in place.
    if (pFighter->HasStatus(501224) || pFighter->HasStatus(300027) || pFighter->HasStatus(300526))
        return;
    const int nLife = pFighter->GetLife();
    // The share is taken of the life at the time of this call, not of the maximum life. A life of
    // 0 gives 0 and so no knock-back.
    const float fRatio =
        nLife != 0 ? static_cast<float>(std::abs(nDamage)) / static_cast<float>(nLife) : 0.0f;
    if (!(fRatio > 0.0f))
        return;
    // Damage 30 at life 100 gives 0.3 and so 2 cells. The borders 0.25 and 0.5 still belong to the
    // shorter distance.
    float fDistance = fRatio <= 0.25f ? 1.0f : fRatio <= 0.5f ? 2.0f : 3.0f;
    // The role data may give the distance for the ratio (in percent).
    const float fPercent = std::min(fRatio * 100.0f, 1.0e6f);
    // The key is the percentage without its fraction: damage 25 at life 200 is 12.5 and looks up
    // 12. The cap of 1.0e6 keeps the conversion to an integer in range when life is tiny.
    if (const CRoleRecord* pDistance = RoleDataExQuery()->GetRecord(
            ParseLayout::TABLE_KNOCKBACK, static_cast<std::uint32_t>(fPercent))) {
        // The field stores the bits of a float, so it is read as a 32-bit word and reinterpreted.
        // A value that is not finite, negative or above the limit is logged, and the distance by
        // steps stays.
        const float fGiven = std::bit_cast<float>(pDistance->U32(ParseLayout::KNOCKBACK_CELLS));
        if (std::isfinite(fGiven) && fGiven >= 0.0f && fGiven <= kMaxKnockBackCells)
            fDistance = fGiven;
        else
            LogMsg("Knock-back distance %g for %u%% refused: not 0 to %g cells",
                   static_cast<double>(fGiven), static_cast<unsigned>(fPercent),
                   static_cast<double>(kMaxKnockBackCells));
    }
    // Side 2 is pushed towards smaller y, the other side towards larger y.
    const int d = pFighter->GetSide() == 2 ? -1 : 1;
    const POINT* pCell = pFighter->GetHomeCell();
    const POINT cell = pCell != nullptr ? *pCell : POINT{0, 0};
    POINT world[4] = {};
    // Takes the home cell and the next three in the push direction. Without a map the points stay
    // at (0, 0).
    if (ITessary* pMap = pBattle->GetBattleMap()) {
        for (int i = 0; i < 4; ++i)
            pMap->CellToWorld(cell.x, cell.y + i * d, &world[i].x, &world[i].y);
    }
    POINT pos = world[0];
    // The landing point is measured from the home cell, not from where the fighter stands now.
    // With a cell step of 64, side 2 and distance 2, y changes by -128.
    pos.y += static_cast<int>(static_cast<float>(pBattle->GetCellStepX() * d) * fDistance);
    const char* pszDust = GetCellMagicDesc(cell);
    // Copied because GetCellMagicDesc returns a pointer into a buffer that its next call
    // overwrites.
    const std::string strDust = pszDust != nullptr ? pszDust : "mouse-dust";
    pSequence->AddMoveMotionTo(pFighter, IsPlayerAlive(pFighter) ? 780 : 310, &pos, -1, 0, nDelay);
    // The limits lie half-way between cells: a distance of 2 raises dust on the first and second
    // cell, 100 ms apart. Longer distances add no more than the third.
    if (fDistance >= 0.5f)
        pSequence->AddMapEffect(&world[1], strDust.c_str(), 0.0f, nDelay + 400);
    if (fDistance >= 1.5f)
        pSequence->AddMapEffect(&world[2], strDust.c_str(), 0.0f, nDelay + 500);
    if (fDistance >= 2.5f)
        pSequence->AddMapEffect(&world[3], strDust.c_str(), 0.0f, nDelay + 600);
}

const char* CParse::GetCellMagicDesc(const POINT& cell) {
    using namespace ParseLayout;
    CBattle* pBattle = Battle();
    ITessary* pMap = pBattle != nullptr ? pBattle->GetBattleMap() : nullptr;
    if (pMap == nullptr)
        return nullptr;
    // GetCellAttr is given a pointer to this copy, since the caller's cell is const.
    POINT c = cell;
    const CRoleRecord* pRecord = RoleDataQuery()->GetRecord(TABLE_CELL_DESC, pMap->GetCellAttr(&c));
    if (pRecord == nullptr || pRecord->U32(CELL_DESC_FLAG) != 0)
        return nullptr;
    // The static string keeps the name alive after the return, but only until the next call on any
    // CParse object. Callers that need it longer must copy it.
    static std::string s_strName;
    s_strName = pRecord->Text(CELL_DESC_NAME, NAME_SIZE);
    return s_strName.c_str();
}

void CParse::HandleLinkedEntries(BattleActionInfo& action) {
    CBattle* pBattle = Battle();
    if (m_pActor == nullptr || pBattle == nullptr)
        return;
    // A link takes two neighbouring entries, 450 directly followed by 451, so the loop stops one
    // short of the end. A 450 without its 451 is passed over.
    for (int i = 0; i + 1 < action.GetEntryAmount(); ++i) {
        const BattleTargetEntry* p450 = action.GetEntry(i);
        const BattleTargetEntry* p451 = action.GetEntry(i + 1);
        if (p450 == nullptr || p451 == nullptr || p450->nEffectType != 450 ||
            p451->nEffectType != 451)
            continue;
        CFighter* pA = FindFighter(p450->nFighterType, p450->idFighter);
        CFighter* pB = pBattle->GetFighter(1, p451->idFighter);
        if (pA == nullptr || pB == nullptr)
            continue;
        // The third argument is the actor if it has type 4, else the first linked fighter if that
        // has type 4, else null; the link is added in each case.
        CFighter* pWild = m_pActor->GetType() == 4 ? m_pActor : pA->GetType() == 4 ? pA : nullptr;
        pBattle->AddFighterLink(m_pActor, pA, pWild, pB, static_cast<int>(p450->nParam),
                                p450->nValue, static_cast<int>(p451->nParam));
    }
}

// Rebuilds m_mapGuarded, which HasTarget reads, from the fighters of the entries that have status
// 300027 at this moment. A status gained or lost later does not show until the next call.
void CParse::ClearTargets(BattleActionInfo& action) {
    m_mapGuarded.clear();
    for (int i = 0; i < action.GetEntryAmount(); ++i) {
        const BattleTargetEntry* pEntry = action.GetEntry(i);
        if (pEntry == nullptr)
            continue;
        CFighter* p = FindFighter(pEntry->nFighterType, pEntry->idFighter);
        if (p != nullptr && p->HasStatus(300027))
            m_mapGuarded[p] = 1;
    }
}

// The other three stage methods end here. They differ only in where the fighters, the magic record
// and the delay come from, and they rely on this method to refuse a negative stage.
void CParse::PlaySkillEffect(CFighter* pActor, CFighter* pTarget, CSequenceStream* pStream,
                             CBattleCommandSequence* pSequence, const CRoleRecord* pMagic,
                             int nStage, int nDelay) {
    using namespace ParseLayout;
    CBattle* pBattle = Battle();
    if (pMagic == nullptr || nStage < 0 || nStage > 3 || pBattle == nullptr)
        return;
    // A chance equal to the number passes: with chance 30, a number of 30 plays the effect and 31
    // does not.
    if (pMagic->I32(MAGIC_CHANCE) < pBattle->GetActionRandom())
        return;
    // The names lie one after another behind the chance, so stage 2 starts at 4 + 2 * 64 = 132.
    const std::string strName =
        pMagic->Text(MAGIC_STAGE_NAME + static_cast<std::size_t>(nStage) * MAGIC_STAGE_NAME_SIZE,
                     MAGIC_STAGE_NAME_SIZE);
    if (strName.empty())
        return;
    const CRoleRecord* pKind =
        RoleDataExQuery()->GetRecordByName(TABLE_EFFECT_KIND, strName.c_str());
    if (pKind == nullptr)
        return;
    // Only one of the two is in use: a given sequence is filled and left to its caller, while one
    // made here is handed over at the end.
    CBattleCommandSequence* pOwn = pSequence == nullptr ? NewSequence() : nullptr;
    CBattleCommandSequence* pInto = pSequence != nullptr ? pSequence : pOwn;
    if (pInto == nullptr)
        return;
    switch (pKind->I32(0)) {
    case 1:
        pInto->AddCameraPathOn(strName.c_str(), pActor, nDelay);
        break;
    case 2:
        pInto->AddCameraPathOn(strName.c_str(), pTarget, nDelay);
        break;
    case 3:
        if (pTarget != nullptr) {
            // Kind 3 keeps the point where the target stands now, whereas kinds 1, 2 and 4 pass on
            // the fighter itself.
            const POINT at{pTarget->GetPos().x, pTarget->GetPos().y};
            pInto->AddCameraPathAt(strName.c_str(), &at, nDelay);
        }
        break;
    case 4:
        pInto->AddCameraPathAround(strName.c_str(), pActor, nDelay);
        break;
    default:
        pInto->AddCameraPath(strName.c_str(), nDelay);
        break;
    }
    if (pOwn != nullptr)
        HandSequence(pOwn, pStream);
}

// Looks the fighters up from the action instead of using m_pActor and m_pTarget, so it does not
// depend on Run having set them.
void CParse::PlayActionSkillEffect(BattleActionInfo* pAction, CSequenceStream* pStream,
                                   CBattleCommandSequence* pSequence, const CRoleRecord* pMagic,
                                   int nStage, int nDelay) {
    if (pAction == nullptr || pMagic == nullptr || nStage > 3)
        return;
    PlaySkillEffect(FindFighter(pAction->nActorType, pAction->idActor),
                    FindFighter(pAction->nTargetType, pAction->idTarget), pStream, pSequence,
                    pMagic, nStage, nDelay);
}

void CParse::PlayMagicStage(BattleActionInfo* pAction, CSequenceStream* pStream,
                            CBattleCommandSequence* pSequence, int nStage) {
    if (nStage > 3)
        return;
    // A null action gives a null magic record, and the callee refuses both.
    PlayActionSkillEffect(pAction, pStream, pSequence, GetActionMagic(pAction), nStage, 0);
}

void CParse::PlayOwnSkillEffect(const CRoleRecord* pMagic, CSequenceStream* pStream,
                                CBattleCommandSequence* pSequence, int nStage, int nDelay) {
    if (pMagic == nullptr || nStage > 3)
        return;
    // Uses the fighters of the current action, so Run or the caller must have set them first.
    PlaySkillEffect(m_pActor, m_pTarget, pStream, pSequence, pMagic, nStage, nDelay);
}
