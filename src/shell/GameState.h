#pragma once
// The owner of the game state word: the main dialog's state machine runs one
// step of the state it names per frame (the frame loop comes later). It is the
// one place the word is written; the layers below ask it for a change through
// foundation/GameStateLink.h once InstallGameHooks() has installed it.
#include "foundation/GameStateLink.h"

class CGameStateMachine : public IGameStateOwner {
public:
    int GetGameState() const override { return m_nState; }
    void RequestGameState(int nState) override { SetGameState(nState); }
    // The one setter of the word.
    void SetGameState(int nState) { m_nState = nState; }

private:
    int m_nState = GAMESTATE_LOGIN; // 1000 at program start
};

// The process-wide machine.
CGameStateMachine& GameStateMachine();
