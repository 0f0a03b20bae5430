#pragma once
// The base of every parse class: one object per action record turns the
// record into command sequences. It holds the fixed order of the steps of
// Run, the handling of single entries by effect type, the end-of-action work
// and the presentation operations (cards for the hero, fighting power,
// summoned healers, formations, result texts, knock-backs, stage effects)
// that the subclasses and the attack steps call.
#include "battle/BattleActionInfo.h"
#include "battle/PlaybackTypes.h"
#include "roledata/BattlePlayTables.h"
#include "roledata/BattleTables.h"

#include <deque>
#include <map>
#include <set>
#include <utility>

class CFighter;
class CSequenceStream;
class CBattleCommandSequence;
class CRoleRecord;
struct ParseParam;

// Role-data tables the parse classes read (our data layouts).
namespace ParseLayout {
// Magic records by RoleKey(magic id, level): the effect chance in percent at
// 0, then the names of the four stage effects, 64 bytes each.
constexpr int TABLE_MAGIC = ROLETABLE_BATTLE_MAGIC;
constexpr std::size_t MAGIC_CHANCE = 0;
constexpr std::size_t MAGIC_STAGE_NAME = 4;
constexpr std::size_t MAGIC_STAGE_NAME_SIZE = 64;
// Effect kinds of stage effects by name: the kind (1 to 4) at 0.
constexpr int TABLE_EFFECT_KIND = ROLETABLE_EFFECT_KIND;
// Magics a Phantling plays on its own, by the magic record's key: any record.
constexpr int TABLE_FLAGGED_MAGIC = ROLETABLE_FLAGGED_MAGIC;
// Knock-back distances in cells by the damage ratio in percent (extended,
// BattlePlayLayout).
constexpr int TABLE_KNOCKBACK = ROLETABLE_KNOCKBACK;
using BattlePlayLayout::KNOCKBACK_CELLS;
// Monster records by monster type (BattlePlayLayout).
constexpr int TABLE_MONSTER = ROLETABLE_MONSTER_RECORD;
using BattlePlayLayout::MONSTER_LOOK;
// Cell descriptions by cell attribute (BattlePlayLayout).
constexpr int TABLE_CELL_DESC = ROLETABLE_CELL_DESC;
using BattlePlayLayout::CELL_DESC_FLAG;
using BattlePlayLayout::CELL_DESC_NAME;
// Companion marks by the companion's monster type (BattlePlayLayout).
constexpr int TABLE_COMPANION_MARK = ROLETABLE_COMPANION_MARK;
using BattlePlayLayout::MARK_EFFECT_FLAG;
using BattlePlayLayout::MARK_EFFECT_NAME;
using BattlePlayLayout::MARK_FLAG;
using BattlePlayLayout::MARK_NAME;
// Formation records by formation value (BattleTableLayout).
constexpr int TABLE_FORMATION = BattleTableLayout::TABLE_FORMATION;
constexpr std::size_t NAME_SIZE = 64;
using BattleTableLayout::FORMATION_LEFT_MARK;
using BattleTableLayout::FORMATION_MARK;
// Projectiles by right-hand weapon id (extended, BattlePlayLayout).
constexpr int TABLE_PROJECTILE = ROLETABLE_PROJECTILE;
using BattlePlayLayout::PROJECTILE_NAME;
// Walking speed of a fighter led to a new cell by a parse step.
constexpr int WALK_SPEED = 128;
} // namespace ParseLayout

class CParse {
public:
    CParse() = default;
    virtual ~CParse() = default;
    CParse(const CParse&) = delete;
    CParse& operator=(const CParse&) = delete;

    virtual BOOL Run(BattleActionInfo& action, CSequenceStream* pStream);
    virtual BOOL ParseAction(BattleActionInfo&) { return TRUE; }
    virtual void PrepareEntries(BattleActionInfo& action, CSequenceStream* pStream);
    virtual void Finish(BattleActionInfo* pAction, int nWait, CSequenceStream* pStream);
    virtual BOOL Begin(BattleActionInfo&) { return TRUE; }
    virtual BOOL MakeHitSequence(BattleActionInfo&) { return TRUE; }
    // FALSE for the entries it leaves to the caller.
    virtual BOOL HandleEntry(BattleActionInfo& action, int nIndex);
    virtual void ApplyStatusChanges(CSequenceStream* pStream);
    virtual BOOL PostHitCard(int nKind);
    virtual BOOL ReturnTrueA(BattleActionInfo*) { return TRUE; }
    virtual BOOL ReturnTrueB(int, int, int, int) { return TRUE; }
    virtual BOOL IsCurrentContext(int nValue, int nParam) const {
        return m_context.first == nValue && m_context.second == nParam;
    }
    virtual void AddWait(int nMs);
    virtual void HandleSummonCure(const BattleTargetEntry* pEntry);
    virtual void AwardStrikeCard(BattleActionInfo& action, CSequenceStream* pStream);
    virtual void ShowHighFightPower(BattleActionInfo& action, CSequenceStream* pStream);
    virtual BOOL HandleMagicData(BattleActionInfo* pAction, const BattleTargetEntry* pEntry,
                                 CSequenceStream* pStream);
    virtual void ShowResultText(BattleActionInfo* pAction, const BattleTargetEntry* pEntry,
                                CSequenceStream* pStream);
    virtual BOOL AwardMagicCard(BattleActionInfo* pAction);
    virtual void KnockBack(CBattleCommandSequence* pSequence, CFighter* pFighter, int nDamage,
                           int nDelay);
    // The dust name of a cell, null when it has none.
    virtual const char* GetCellMagicDesc(const POINT& cell);
    virtual void HandleLinkedEntries(BattleActionInfo& action);
    virtual void ClearTargets(BattleActionInfo& action);
    virtual BOOL HasTarget(CFighter* pFighter) const {
        return pFighter != nullptr && m_mapGuarded.count(pFighter) != 0;
    }
    virtual void PlaySkillEffect(CFighter* pActor, CFighter* pTarget, CSequenceStream* pStream,
                                 CBattleCommandSequence* pSequence, const CRoleRecord* pMagic,
                                 int nStage, int nDelay);
    virtual void PlayActionSkillEffect(BattleActionInfo* pAction, CSequenceStream* pStream,
                                       CBattleCommandSequence* pSequence, const CRoleRecord* pMagic,
                                       int nStage, int nDelay);
    virtual void PlayMagicStage(BattleActionInfo* pAction, CSequenceStream* pStream,
                                CBattleCommandSequence* pSequence, int nStage);
    virtual void PlayOwnSkillEffect(const CRoleRecord* pMagic, CSequenceStream* pStream,
                                    CBattleCommandSequence* pSequence, int nStage, int nDelay);

    // ---- Attack steps, on a parameter block. ----
    void AttackApproach(ParseParam& param);
    void AttackEntries(ParseParam& param);
    void AttackEntry(ParseParam& param);
    void AttackReturn(ParseParam& param);
    void HitMelee(ParseParam& param);
    void HitRanged(ParseParam& param);
    void ShowPhantlingSkill(ParseParam& param, int& nDelay);
    void StartHitWarp(BattleActionInfo* pAction, int nExtraLife);
    void AddTrumpEffects(CBattleCommandSequence* pSequence, CFighter* pFighter, int nDelay);
    void TrumpFinish(ParseParam& param);
    // 0, 1, 2, 3 or 5 by the share of the fighter's maximum life the value is.
    int GetHurtLevel(const BattleTargetEntry* pEntry, CFighter* pFighter) const;
    void HitReflect(ParseParam& param, int nDelay);
    void HitStateEight(ParseParam& param, int nDelay);
    // The trap's companion fighter an action names (entry 250 with value 4).
    const CFighter* TrapCompanion(const BattleActionInfo* pAction) const;
    BOOL IsTrapCompanionA(const BattleActionInfo* pAction) const;
    BOOL IsTrapCompanionB(const BattleActionInfo* pAction) const;
    BOOL IsTrapCompanion(const BattleActionInfo* pAction) const {
        return IsTrapCompanionB(pAction) || IsTrapCompanionA(pAction);
    }
    BOOL IsLastLifeEntry(const BattleActionInfo* pAction) const;

    // ---- Steps for particular entries of an attack. ----
    void RedirectTarget(ParseParam& param);
    void SwapAttacker(ParseParam& param);
    void CompanionJoin(ParseParam& param);
    void PhantlingShot(ParseParam& param);
    void AttackCounter(ParseParam& param);
    void HitDodge(ParseParam& param);
    void HitLife(ParseParam& param);
    void HitThwack(ParseParam& param);
    void HitRetaliate(ParseParam& param);
    void HitSkill038(ParseParam& param);
    void HitJoint(ParseParam& param);
    void HitGuard(ParseParam& param);
    void HitVanish(ParseParam& param);
    void HitCompanion(ParseParam& param);
    void ShowCompanionMark(CBattleCommandSequence* pSequence, const POINT& pos, int nDelay);
    void ShowSpecialMark(ParseParam& param);
    // A nested skill of the attack: the entries between the first (250, 6)
    // and its 251 play as a skill of magic nParam / 100, level nParam % 100.
    void RunSubAction(ParseParam& param, int nParam);
    // Leaves in the record only the first (250, 6) bracket up to its 251,
    // without life display entries 52 and 53.
    static void KeepSubActionEntries(BattleActionInfo& action);
    // Logs an entry addressed to a fighter that has died already; TRUE then.
    BOOL IsDeadTarget(const BattleActionInfo& action, const CFighter* pFighter) const;
    BOOL IsTrumpContext() const { return m_context.first == 0 && m_context.second / 100 == 809747; }
    static BOOL IsPlainEntry(const BattleTargetEntry* pEntry);

    // What the step operations left behind (read by the attack steps and tests).
    const std::pair<int, int>& GetContext() const { return m_context; }
    const std::map<CFighter*, int>& GetStatusChanged() const { return m_mapStatusChanged; }
    const std::set<CFighter*>& GetPowerShown() const { return m_setPowerShown; }

    CFighter* m_pActor = nullptr;
    CFighter* m_pTarget = nullptr;
    CFighter* m_pFighter = nullptr;
    BattleTargetEntry* m_pEntry = nullptr;
    std::deque<std::pair<int, int>> m_dequeContext;
    std::pair<int, int> m_context{-1, 0};
    std::set<CFighter*> m_setPowerShown;
    std::map<CFighter*, int> m_mapStatusChanged;
    std::map<CFighter*, int> m_mapGuarded;
};

// The skill id of the record: the nParam of its entry 522, divided by 100
// from 1000000 up; 0 without one.
int GetActionSkillId(const BattleActionInfo* pAction);
// The magic record of the record's magic and level, null without one.
const CRoleRecord* GetActionMagic(const BattleActionInfo* pAction);
// Whether the record's magic is one a Phantling plays through ParseAction only.
BOOL IsFlaggedMagic(const BattleActionInfo* pAction);
