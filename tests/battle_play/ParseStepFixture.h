#pragma once
// One parse step of an attack taken on its own: the hero's fighter 1:80
// attacks the Phantling 4:81, and the test hands the parse its entries.
#include "BattleFixture.h"

#include "battle/parse/Parse.h"
#include "battle/parse/ParseParam.h"

namespace playtest {

class ParseStepFixture : public BattleFixture {
protected:
    // A phase still open goes to the battle while the battle is this test's:
    // handed over later, it would stand in the next test's stream.
    void TearDown() override {
        param.FlushSequence();
        BattleFixture::TearDown();
    }
    // Places the two fighters and aims the attack `a` and the parse at them.
    void PlaceFighters(BattleActionInfo& a) {
        attacker = Fighter(1, 80, 1, {0, 200});
        target = Fighter(4, 81, 2, {0, -200});
        Aim(a, 1, 1, 80, 4, 81);
        param.pAction = &a;
        param.pAttacker = attacker;
        param.pTarget = target;
        parse.m_pActor = attacker;
        parse.m_pTarget = target;
    }

    CParse parse;
    ParseParam param;
    CFighter* attacker = nullptr;
    CFighter* target = nullptr;
};

} // namespace playtest
