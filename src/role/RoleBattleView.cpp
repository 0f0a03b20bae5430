#include "role/RoleBattleView.h"

namespace {

IRoleBattleView g_noBattle;
IRoleBattleView* g_pBattleView = nullptr;

} // namespace

void SetRoleBattleView(IRoleBattleView* pView) {
    g_pBattleView = pView;
}

IRoleBattleView& RoleBattleView() {
    return g_pBattleView ? *g_pBattleView : g_noBattle;
}
