/*
 * Holds the one installed battle view and hands it to the roles by reference.
 */
#include "role/RoleBattleView.h"

#include "foundation/InstalledLink.h"

namespace {

constinit CInstalledLink<IRoleBattleView> g_battleView;

} // namespace

void SetRoleBattleView(IRoleBattleView* pView) {
    g_battleView.Install(pView);
}

IRoleBattleView& RoleBattleView() {
    return g_battleView.Get();
}
