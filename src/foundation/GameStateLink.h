#pragma once
// The game state word as the layers below the application shell see it. The
// shell's state machine owns the word and runs one step of the state it names
// per frame; the network (a lost link), the hero (a map change) and the game
// main (a failed connect) ask it for a new state here, and the hero's moves
// read it. The shell installs its machine at start-up (shell/GameHooks.h).
// Until an owner is installed the word is kept here, so a layer's tests work
// without the shell.
//
// User-interface thread only.

// Values of the game state.
constexpr int GAMESTATE_LOGIN = 1000;           // the login screen
constexpr int GAMESTATE_ACCOUNT_ANSWER = 1003;  // waiting for the account server's answer
constexpr int GAMESTATE_REGISTER_ANSWER = 1004; // waiting for the registration answer
constexpr int GAMESTATE_ENTERING_MAP = 1008;    // map-change request sent
constexpr int GAMESTATE_IN_GAME = 1010;         // in the game world
constexpr int GAMESTATE_BACK_TO_LOGIN = 1100;   // link lost or refused: back to the login screen

class IGameStateOwner {
public:
    virtual ~IGameStateOwner() = default;
    virtual int GetGameState() const = 0;
    // The state becomes `nState` at once; the owner acts on it in its next step.
    virtual void RequestGameState(int nState) = 0;
};

// The current state: the owner's, or the kept word (1000 at program start).
int GameState();
// Asks the owner for a new state, or sets the kept word while there is none.
void RequestGameState(int nState);
// Installs the owner (null goes back to the kept word). The caller keeps it
// alive while it is installed.
void SetGameStateOwner(IGameStateOwner* pOwner);
