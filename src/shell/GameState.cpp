/*
 * Holds the one state machine, built on the first call.
 */
#include "shell/GameState.h"

CGameStateMachine& GameStateMachine() {
    static CGameStateMachine machine;
    return machine;
}
