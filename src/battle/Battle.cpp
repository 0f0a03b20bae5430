#include "battle/Battle.h"

#include <memory>

namespace {
std::unique_ptr<CBattle> g_pDefaultBattle;
} // namespace

CBattle::~CBattle() {
    if (&RoleBattleView() == this)
        SetRoleBattleView(nullptr);
}

CBattle* QueryDefaultBattle() {
    if (!g_pDefaultBattle) {
        g_pDefaultBattle = std::make_unique<CBattle>();
        SetRoleBattleView(g_pDefaultBattle.get());
    }
    return g_pDefaultBattle.get();
}

namespace {
// The roles see the battle from the start, so a switch set before anything
// asked for the battle (the hero's show-all-names) is not lost.
[[maybe_unused]] CBattle* const g_pStartupBattle = QueryDefaultBattle();
} // namespace
