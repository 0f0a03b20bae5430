#pragma once
// The counter: an attack whose record holds an entry 5. The fighter of that
// entry steps into the target's place and takes the blow while the target
// is pushed one cell back and comes back afterwards.
#include "battle/parse/Parse.h"

class CParseCounter : public CParse {
public:
    CParseCounter() = default;
    ~CParseCounter() override = default;

    BOOL ParseAction(BattleActionInfo&) override { return TRUE; }
    BOOL PlayCounter(ParseParam& param);
};
