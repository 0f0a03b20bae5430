#include "battle/parse/ParseDispatch.h"
#include "battle/Battle.h"
#include "battle/BattleActionInfo.h"

#include <gtest/gtest.h>

namespace {

TEST(ParseDispatch, ACodeWithoutItsClassPlaysNothing) {
    EXPECT_EQ(DispatchBattleAction(nullptr), 0);
    for (std::uint32_t code : {0u, 2u, 7u, 1000u}) {
        BattleActionInfo a;
        a.nAction = code;
        EXPECT_EQ(FindParseRunner(code), nullptr);
        EXPECT_EQ(DispatchBattleAction(&a), 0) << code;
    }
    BattleActionInfo text;
    text.bText = 1;
    text.nAction = 1;
    EXPECT_EQ(DispatchBattleAction(&text), FindTextParseRunner() ? 1 : 0);
    // The dispatch made the default battle without a battle map; the
    // battle tests that follow make theirs with one.
    if (CBattle* pBattle = PeekDefaultBattle())
        pBattle->Release();
}

} // namespace
