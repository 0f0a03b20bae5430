#pragma once
// The process-wide game state word. The main dialog's state machine runs one
// step of the state it names per frame; the network side and the hero write it
// to send the player back to the login screen or into a map.

// Values of g_nGameState.
constexpr int GAMESTATE_LOGIN = 1000;           // the login screen
constexpr int GAMESTATE_ACCOUNT_ANSWER = 1003;  // waiting for the account server's answer
constexpr int GAMESTATE_REGISTER_ANSWER = 1004; // waiting for the registration answer
constexpr int GAMESTATE_ENTERING_MAP = 1008;    // map-change request sent
constexpr int GAMESTATE_IN_GAME = 1010;         // in the game world
constexpr int GAMESTATE_BACK_TO_LOGIN = 1100;   // link lost or refused: back to the login screen

// 1000 at program start.
extern int g_nGameState;
