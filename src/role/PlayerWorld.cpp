#include "role/PlayerWorld.h"

bool g_bShowAllNames = false;

namespace {

IPlayerWorld g_emptyWorld;
IPlayerWorld* g_pWorld = nullptr;

} // namespace

void SetPlayerWorld(IPlayerWorld* pWorld) {
    g_pWorld = pWorld;
}

IPlayerWorld& PlayerWorld() {
    return g_pWorld ? *g_pWorld : g_emptyWorld;
}
