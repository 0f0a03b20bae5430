#pragma once
// The skill parses (action code 99 and the skills nested in attacks): the
// base keeps the record, its magic record and the stream the skill plays on,
// and a factory picks the class for a record.
#include "battle/parse/Parse.h"

#include <string>

// Fields of the magic record (table ParseLayout::TABLE_MAGIC) beyond the
// chance and the stage names (our data layout).
namespace MagicLayout {
constexpr std::size_t TYPE = 260;      // type number; (type % 100) / 10 is the kind
constexpr std::size_t CAST_NAME = 264; // cast effect on the actor (64 bytes)
constexpr std::size_t HIT_FLAG = 328;
constexpr std::size_t HIT_NAME = 332; // 64 bytes
constexpr std::size_t CARD = 396;
constexpr std::size_t APPROACH_FLAG = 400;
constexpr std::size_t MOVE_MODE = 404;
constexpr std::size_t APPROACH_DISTANCE = 408;
constexpr std::size_t APPROACH_VALUE = 412;
constexpr std::size_t APPROACH_MOTION = 416;
constexpr std::size_t APPROACH_WAIT = 420;
constexpr std::size_t CAST_FLAG = 424;
constexpr std::size_t CAST_MOTION = 428;
constexpr std::size_t HIT_DELAY = 432;
constexpr std::size_t HIT_COUNT = 436;
constexpr std::size_t HIT_MOTION = 440;
constexpr std::size_t RETURN_MOTION = 444;
constexpr std::size_t END_WAIT = 448;
constexpr std::size_t STAGE1_FLAG = 452;
constexpr std::size_t STAGE2_FLAG = 456;
constexpr std::size_t HIT_INTERVAL = 460; // ms between two blows of a combo
constexpr std::size_t SIZE = 464;
// Effect sets and the effect chain (EffectSet.h).
constexpr std::size_t APPROACH_EFFECT_SET = 464;
constexpr std::size_t CAST_EFFECT_SET = 468;
constexpr std::size_t CHAIN_FLAG = 472;
constexpr std::size_t CHAIN_RECORD = 476;
constexpr std::size_t HIT_EFFECT_SET = 480;
// The effects, sounds and waits of the steps (the role data file's optional
// fields); a record without them reads 0 and empty names.
constexpr std::size_t PRE_WAIT = 484;
constexpr std::size_t CELL_APPROACH_FLAG = 488;
constexpr std::size_t CELL_X = 492;
constexpr std::size_t CELL_Y = 496;
constexpr std::size_t CELL_APPROACH_VALUE = 500;
constexpr std::size_t AIM_FLAG = 504;
// Where a formation magic shows its cast effect: 1 or 2 on the target, 7 to
// 9 at the origin, 10 on the actor.
constexpr std::size_t CAST_PLACE = 508;
constexpr std::size_t APPROACH_EFFECT = 512;
constexpr std::size_t APPROACH_ORIGIN = 576;
constexpr std::size_t APPROACH_SOUND = 640;
constexpr std::size_t CAST_EFFECT = 704;
constexpr std::size_t CAST_ORIGIN = 768;
constexpr std::size_t CAST_SOUND = 832;
constexpr std::size_t TARGET_EFFECT = 896;
constexpr std::size_t ACTOR_EFFECT = 960;
constexpr std::size_t HIT_ORIGIN = 1024;
constexpr std::size_t HIT_SOUND = 1088;
constexpr std::size_t RETURN_EFFECT = 1152;
constexpr std::size_t RETURN_ORIGIN = 1216;
constexpr std::size_t FULL_SIZE = 1280;
} // namespace MagicLayout

// The magic's kind: the tens digit of its type number.
int GetMagicKind(const CRoleRecord* pMagic);

// A step's named effect on the fighter, origin effect and sound, each when
// the magic record names it (fields at nEffect, nOrigin, nSound).
void AddStepEffects(CBattleCommandSequence* S, CFighter* pFighter, const CRoleRecord* pMagic,
                    std::size_t nEffect, std::size_t nOrigin, std::size_t nSound, int nDelay,
                    float fAngle);

class CParseSkill : public CParse {
public:
    CParseSkill() = default;
    ~CParseSkill() override = default;

    BOOL ParseAction(BattleActionInfo&) override { return TRUE; }
    BOOL Begin(BattleActionInfo& action) override;
    BOOL MakeHitSequence(BattleActionInfo& action) override;

    // The class's name, for the playback trace.
    virtual const char* GetClassName() const { return "CParseSkill"; }

    static BOOL ShowSkillFailText();
    void PlayMagicCast(CFighter* pFighter, const CRoleRecord* pMagic);
    void PostMagicCard(CFighter* pFighter, const CRoleRecord* pMagic);
    static float GetSideAngle(const CFighter* pFighter);
    static float GetOtherSideAngle(const CFighter* pFighter);
    // Handles entry i; its fighter, noted, when the entry is left to the
    // caller (unhandled, or a status entry), else null.
    CFighter* EntryFighterToPlay(BattleActionInfo& action, int i);
    // The escapes of a record (entries 2, 202 and 402) on m_pStream; FALSE
    // when it has none or no actor.
    BOOL ShowEscapes(BattleActionInfo& action);
    // The current entry's burst (250 with value 2: the magic's hit effect;
    // 104 on a cold fighter: the cold breaks) into *ppSequence, made when
    // null; FALSE for any other entry.
    BOOL AddBuffBurst(CBattleCommandSequence** ppSequence, const CRoleRecord* pMagic, int nDelay);
    // The current status entry's effects (the status's own, its tip, its
    // follow-up set, the magic's hit effect); FALSE unless it is one.
    BOOL AddStatusEffect(CBattleCommandSequence** ppSequence, const CRoleRecord* pMagic,
                         int nDelay);
    // The effect a hit of the magic shows on the target; FALSE without one.
    BOOL GetHitEffectName(const CFighter* pActor, const CFighter* pTarget,
                          const CRoleRecord* pMagic, std::string& strName) const;

    // The result batches of codes 101 and 102: every queued record of the
    // code that may play now is applied into one sequence on m_pStream and
    // leaves the queue.
    BOOL PlayResultBatch101();
    BOOL PlayResultBatch102();
    BOOL PlayResultBatch(std::uint32_t nCode);
    // Takes the record to play, and its magic unless one is already set.
    void TakeAction(BattleActionInfo& action);

    BattleActionInfo* m_pAction = nullptr;
    const CRoleRecord* m_pMagic = nullptr;
    BOOL m_bFlag = FALSE;
    CSequenceStream* m_pStream = nullptr;
};

// Formation magics (entries 300, 301, 502 or kind 4): a camp's formation
// changes, or the hero reads the result; entry 502 only changes values.
class CParseSkillFormation : public CParseSkill {
public:
    const char* GetClassName() const override { return "CParseSkillFormation"; }
    BOOL ParseAction(BattleActionInfo& action) override;
    BOOL ApplyEntries();
    BOOL CastFormation();
};

// Kind 5: fighters of the hero's camp appear (401), fighters vanish (402).
class CParseSkillAppear : public CParseSkill {
public:
    const char* GetClassName() const override { return "CParseSkillAppear"; }
    BOOL ParseAction(BattleActionInfo& action) override;
    BOOL CastAppear();
};

// Magic 300007: statuses put on fighters with their own effects and tip.
class CParseSkillStatus : public CParseSkill {
public:
    const char* GetClassName() const override { return "CParseSkillStatus"; }
    BOOL ParseAction(BattleActionInfo& action) override;
    BOOL CastStatus();
};

// Magic 500011: the shooter steps out, shoots every fighter of the record's
// life entries and walks back, all into the sequence its creator gives.
class CParseSkillAutoShoot : public CParseSkill {
public:
    const char* GetClassName() const override { return "CParseSkillAutoShoot"; }
    BOOL ParseAction(BattleActionInfo& action) override;

    // Set by the creator; never handed over or deleted here.
    CBattleCommandSequence* m_pSequence = nullptr;
};

// Magic 501003: the actor walks up and casts, and every fighter hit takes a
// quick series of blows that share the entry's life change.
class CParseSkillCombo : public CParseSkill {
public:
    const char* GetClassName() const override { return "CParseSkillCombo"; }
    BOOL ParseAction(BattleActionInfo& action) override;
    BOOL CastCombo();
    // One hit entry (m_pEntry, m_pFighter) into *ppSequence, which is then
    // handed over (a later entry starts a new one).
    void ComboHit(BOOL bStoned, CBattleCommandSequence** ppSequence, int nDelay);
};

// The skill that no special rule claims: approach, cast, hits and return as
// the magic record says.
class CParseSkillNormal : public CParseSkill {
public:
    const char* GetClassName() const override { return "CParseSkillNormal"; }
    BOOL ParseAction(BattleActionInfo& action) override;
    const CRoleRecord* GetMagicRecord(const BattleActionInfo* pAction) const;
    BOOL RunSkill();
    void ApproachStep(CBattleCommandSequence** ppSequence);
    void CastStep(CBattleCommandSequence** ppSequence);
    void HitEntries(CBattleCommandSequence** ppSequence, int nDelay);
    void Beckon(CBattleCommandSequence** ppSequence, int nDelay);
    void LifeHit(CBattleCommandSequence** ppSequence, int nDelay);
    void ShowPendingSkill(CBattleCommandSequence** ppSequence);

private:
    void Hand(CBattleCommandSequence** ppSequence);
    void Need(CBattleCommandSequence** ppSequence);
};

// The skill class for the record (a new object, the caller's), null without
// a record or a magic record.
CParseSkill* CreateSkillParse(const BattleActionInfo* pAction);
// The runner of action code 99.
int RunSkillAction(BattleActionInfo& action);
