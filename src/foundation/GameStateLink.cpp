/*
 * Sends reads and requests of the game state to the installed owner, or to a kept word while there
 * is none.
 */
#include "foundation/GameStateLink.h"

namespace {

int g_nKeptState = GAMESTATE_LOGIN;
IGameStateOwner* g_pOwner = nullptr;

} // namespace

int GameState() {
    return g_pOwner ? g_pOwner->GetGameState() : g_nKeptState;
}

void RequestGameState(int nState) {
    if (g_pOwner)
        g_pOwner->RequestGameState(nState);
    else
        g_nKeptState = nState;
}

void SetGameStateOwner(IGameStateOwner* pOwner) {
    g_pOwner = pOwner;
}
