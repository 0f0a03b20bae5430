#include "shell/GameState.h"

int g_nGameState = GAMESTATE_LOGIN;
