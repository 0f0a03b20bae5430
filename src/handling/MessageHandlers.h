#pragma once
// What received records do to the game: one handler per record type, in one
// file per record family, set for their types in the network factory's table
// (network/NetMsg.h) by RegisterMessageHandlers(). The program's start-up
// calls it with InstallGameHooks() (shell/GameHooks.h) before the first frame;
// tests of the handling call it too. A record type without a handler keeps
// the message base's processing (one "Process Msg" log line).
#include "network/msg/MsgBattleInvite.h"
#include "network/msg/MsgFightPower.h"
#include "network/msg/MsgMine.h"
#include "network/msg/MsgNpc.h"
#include "network/msg/MsgRideFly.h"
#include "network/msg/MsgWeather.h"

// Sets every handler below for its type. Calling it again changes nothing.
void RegisterMessageHandlers();

// Kind 1: another player's challenge reaches the hero.
void HandleBattleInvite(const CMsgBattleInvite& msg);
// Action 4 keeps the item's value in the hero's cache (UI command 3004);
// action 1 (UI command 3003) asks the server for the changed item's value
// again.
void HandleFightPower(const CMsgFightPower& msg);
// Action 1: the gatherer in view shows its attendant at the target; action 2:
// its attendant stops. A gatherer out of view changes nothing.
void HandleMine(const CMsgMine& msg);
// Events 2 and 3 remove and delete the role; event 5 starts the hero's
// placement preview of the data's type, placed on the map for the values 25,
// 26, 102 and 103.
void HandleNpc(const CMsgNpc& msg);
// The hero's own flight: the take-off or landing is confirmed (UI commands
// 1850 and 1776); another player's flight holds or frees its pose.
void HandleRideFly(const CMsgRideFly& msg);
// The world scene's weather mask becomes the received mask (0 clears every
// kind).
void HandleWeather(const CMsgWeather& msg);
