#include "handling/MessageHandlers.h"

void RegisterMessageHandlers() {
    SetNetMsgHandler(_MSG_BATTLEINVITE, &HandleBattleInvite);
    SetNetMsgHandler(_MSG_FIGHTPOWER, &HandleFightPower);
    SetNetMsgHandler(_MSG_MINE, &HandleMine);
    SetNetMsgHandler(_MSG_NPC, &HandleNpc);
    SetNetMsgHandler(_MSG_RIDEFLY, &HandleRideFly);
    SetNetMsgHandler(_MSG_WEATHER, &HandleWeather);
}
