#pragma once
// Wires the seams through which the layers below the shell reach up: the game
// state owner (foundation/GameStateLink.h) and the network core's host
// (network/NetworkHost.h), answered by the hero, its team and the login text
// queue; and the roles' greeting sink (role/Role.h), which fills the chat
// bubbles of shell/SayHelloBoard.h. The program's start-up runs it, with RegisterMessageHandlers()
// (handling/MessageHandlers.h), before the first frame; tests that run those
// paths install it too. Installing again changes nothing.
void InstallGameHooks();
// Takes the hooks out again (the layers' defaults answer). For tests.
void RemoveGameHooks();
