/*
 * Keeps one function pointer, null until set; each set replaces the last.
 */
#include "battle/BattleMapSource.h"

namespace {
BattleMapFactory g_pFactory = nullptr;
} // namespace

void SetBattleMapFactory(BattleMapFactory pFactory) {
    g_pFactory = pFactory;
}

BattleMapFactory GetBattleMapFactory() {
    return g_pFactory;
}
