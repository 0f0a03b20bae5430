#pragma once
// The ordinary attack (action code 1). Before a single attack plays, like
// attacks at the front of the queue are gathered so that a group of fighters
// of one side and kind strikes at once, each on a stream of its own.
#include "battle/parse/Parse.h"

class CParseAttack : public CParse {
public:
    CParseAttack() = default;
    ~CParseAttack() override = default;

    // Only looks the actor and the target up; ParseAttack plays the record.
    BOOL Run(BattleActionInfo& action, CSequenceStream* pStream) override;
    BOOL ParseAction(BattleActionInfo&) override { return TRUE; }

    // The attack body on the stream; FALSE without a record or a stream.
    BOOL ParseAttack(BattleActionInfo* pAction, CSequenceStream* pStream);
    void AddSpecialEntries(ParseParam& param);
    // Whether the record may play in a batch with its neighbours.
    static BOOL IsBatchable(const BattleActionInfo* pAction);
    // Plays the batchable attacks at the queue's front, each on a new stream;
    // TRUE when it played at least one (it has then removed and deleted them).
    BOOL PlayAttackBatch();
};

// The runner of action code 1: a batch when one forms, else the record alone.
// Nonzero when a batch played (the records are gone from the queue then).
int RunAttackParse(BattleActionInfo& action);
