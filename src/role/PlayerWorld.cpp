/*
 * Keeps the link to the installed world, which both free functions here share.
 */
#include "role/PlayerWorld.h"

#include "foundation/InstalledLink.h"

bool g_bShowAllNames = false;

namespace {

constinit CInstalledLink<IPlayerWorld> g_world;

} // namespace

void SetPlayerWorld(IPlayerWorld* pWorld) {
    g_world.Install(pWorld);
}

IPlayerWorld& PlayerWorld() {
    return g_world.Get();
}
