#pragma once
// Wires the seams through which the layers below the shell reach up: the game
// state owner (foundation/GameStateLink.h) and the network core's host
// (network/NetworkHost.h), answered by the hero, its team and the login text
// queue; the roles' greeting sink (role/Role.h), which fills the hero's chat
// bubbles (role/SayHelloMgr.h), and the battle's view those bubbles place
// fighters by. The program's start-up runs it, with RegisterMessageHandlers()
// (handling/MessageHandlers.h), before the first frame; tests that run those
// paths install it too. Installing again changes nothing.
void InstallGameHooks();
// Takes the hooks out again (the layers' defaults answer). For tests.
void RemoveGameHooks();
// The frame's drawing of the bubbles over the roles or the fighters.
void ShowGreetingBubbles();
