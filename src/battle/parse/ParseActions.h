#pragma once
// The small parse classes of the actions that carry no attack: results,
// escapes, battle texts, Phantlings called in, and medicines used or thrown.
#include "battle/parse/Parse.h"

class CBattleCommandSequence;

// Role-data tables these classes read (our data layouts).
namespace ActionLayout {
// Status records by status id (BattleRoleLayout): the effect flag, the
// effect name, the name of the effect for a status the fighter carries
// already, and the effect set that follows a status put on by a status
// magic.
constexpr int TABLE_STATUS = ROLETABLE_BATTLE_STATUS;
constexpr std::size_t STATUS_FLAG = BattleRoleLayout::STATUS_FLAG;
constexpr std::size_t STATUS_NAME = BattleRoleLayout::STATUS_EFFECT;
constexpr std::size_t STATUS_NAME_CARRIED = BattleRoleLayout::STATUS_EFFECT_CARRIED;
constexpr std::size_t STATUS_FOLLOW_UP = BattleRoleLayout::STATUS_FOLLOW_UP;
// Item records by item kind (the action's idMagic): the motion at 0, the
// sound name from 4, the thrown effect from 68 (64 bytes each).
constexpr int TABLE_ITEM = ROLETABLE_BATTLE_ITEM;
constexpr std::size_t ITEM_MOTION = 0;
constexpr std::size_t ITEM_SOUND = 4;
constexpr std::size_t ITEM_EFFECT = 68;
constexpr std::size_t NAME_SIZE = 64;
// Summon records (extended role data) by a fighter's monster id: what an
// entering fighter shows and the companion it may bring.
constexpr int TABLE_SUMMON = ROLETABLE_SUMMON;
constexpr std::size_t SUMMON_APPEAR_NAME = 0; // 64 bytes
constexpr std::size_t SUMMON_APPEAR_ACTION = 64;
constexpr std::size_t SUMMON_APPEAR_DELAY = 68;
constexpr std::size_t SUMMON_ACTIVATION_DELAY = 72;
constexpr std::size_t SUMMON_EXTRA = 76;
constexpr std::size_t SUMMON_COMPANION_TYPE = 80;
constexpr std::size_t SUMMON_COMPANION_WALK = 84;
constexpr std::size_t SUMMON_COMPANION_ACTION_DELAY = 88;
constexpr std::size_t SUMMON_COMPANION_ACTION = 92;
constexpr std::size_t SUMMON_COMPANION_OFF = 96;
constexpr std::size_t SUMMON_SIZE = 100;
} // namespace ActionLayout

// The per-entry switch of the result actions: every entry that HandleEntry
// leaves to the caller (and every status entry) changes its fighter. nCode
// is the record's action code: 100 applies queued statuses, 101 and 102 set
// them at once and play the record's status effect with each life change.
void ApplyResultEntries(CParse& parse, BattleActionInfo& action, CBattleCommandSequence* pSequence,
                        int nCode);

// Action code 100: the results of one record.
class CParseResult : public CParse {
public:
    BOOL ParseAction(BattleActionInfo& action) override;
};

// Action code 9: escape attempts; the hero's own escape refreshes the
// interface and sets the hero's camp.
class CParseEscape : public CParse {
public:
    BOOL ParseAction(BattleActionInfo& action) override;
};

// Action code 6: escape attempts; a monster's companions follow it.
class CParseEscapeEx : public CParse {
public:
    BOOL ParseAction(BattleActionInfo& action) override;
};

// A text action: the text shows as a chat line in its turn.
class CParseText : public CParse {
public:
    BOOL ShowText(BattleActionInfo& action);
};

// Action codes 105 and 106: Phantlings called in by their owners, and their
// withdrawal.
class CParseJoin : public CParse {
public:
    BOOL JoinPhantlings(BattleActionInfo& action);
    BOOL RecallPhantlings(BattleActionInfo& action);
};

// Action code 4: a medicine used on a fighter, or thrown (entry 101) as a
// magic effect that heals on arrival.
class CParseUseMedicine : public CParse {
public:
    BOOL ParseAction(BattleActionInfo& action) override;
    BOOL ThrowItem(BattleActionInfo& action, CFighter* pActor, CFighter* pTarget);
};

// Action 13: a player and its Phantling change places.
class CParseTransposition : public CParse {
public:
    BOOL ParseAction(BattleActionInfo& action) override;
};

// Actions 11 and 12: conjured replacements, with companions.
class CParseReplace : public CParse {
public:
    BOOL ParseAction(BattleActionInfo& action) override;
};

// The runners of the dispatch table.
int RunResultParse(BattleActionInfo& action);
int RunResultBatch(BattleActionInfo& action);
int RunEscapeParse(BattleActionInfo& action);
int RunTextParse(BattleActionInfo& action);
int RunJoinParse(BattleActionInfo& action);
int RunUseMedicineParse(BattleActionInfo& action);
int RunTranspositionParse(BattleActionInfo& action);
int RunReplaceParse(BattleActionInfo& action);
