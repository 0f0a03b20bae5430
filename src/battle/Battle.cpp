#include "battle/Battle.h"

#include <memory>

namespace {
std::unique_ptr<CBattle> g_pDefaultBattle;
} // namespace

CBattle* QueryDefaultBattle() {
    if (!g_pDefaultBattle)
        g_pDefaultBattle = std::make_unique<CBattle>();
    return g_pDefaultBattle.get();
}
