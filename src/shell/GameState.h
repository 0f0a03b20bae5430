#pragma once
// The owner of the game state word: the main dialog's state machine
// (shell/MainDlg.h) runs one step of the state it names per frame. It is the
// one place the word is written; the layers below ask it for a change through
// foundation/GameStateLink.h once InstallGameHooks() has installed it.
#include "foundation/GameStateLink.h"

#include <functional>
#include <utility>

class CGameStateMachine : public IGameStateOwner {
public:
    // Told of every change of the word (old, new); the shell traces them.
    using ChangeFn = std::function<void(int, int)>;

    int GetGameState() const override { return m_nState; }
    void RequestGameState(int nState) override { SetGameState(nState); }
    // The one setter of the word.
    void SetGameState(int nState) {
        const int nOld = m_nState;
        m_nState = nState;
        if (nOld != nState && m_fnChange)
            m_fnChange(nOld, nState);
    }
    void SetChangeListener(ChangeFn fn) { m_fnChange = std::move(fn); }

private:
    int m_nState = GAMESTATE_LOGIN; // 1000 at program start
    ChangeFn m_fnChange;
};

// The process-wide machine.
CGameStateMachine& GameStateMachine();
