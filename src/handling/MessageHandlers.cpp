/*
 * Ties record types to the functions that act on them. Nothing is processed here: each call only
 * enters one handler for one type, and the handler runs later, when a record of that type is
 * received. Each type is set once, so the order of the calls does not matter. Declaring a handler
 * in the header does not register it; it also needs a call that sets it for its type.
 */
#include "handling/MessageHandlers.h"

void RegisterMessageHandlers() {
    SetNetMsgHandler(_MSG_TALK, &HandleTalk);
    SetNetMsgHandler(_MSG_WALK, &HandleWalk);
    SetNetMsgHandler(_MSG_FOLLOWMOVE, &HandleFollowMove);
    SetNetMsgHandler(_MSG_USERINFO, &HandleUserInfo);
    SetNetMsgHandler(_MSG_ITEM, &HandleItem);
    SetNetMsgHandler(_MSG_MAPITEM, &HandleMapItem);
    SetNetMsgHandler(_MSG_MAPFIGHTER, &HandleMapFighter);
    SetNetMsgHandler(_MSG_ACTION, &HandleAction);
    SetNetMsgHandler(_MSG_TICK, &HandleTick);
    SetNetMsgHandler(_MSG_PLAYER, &HandlePlayer);
    SetNetMsgHandler(_MSG_NAME, &HandleName);
    SetNetMsgHandler(_MSG_CONNECT, &HandleConnect);
    SetNetMsgHandler(_MSG_LOGINANSWER, &HandleLoginAnswer);
    SetNetMsgHandler(_MSG_LOGINSEED, &HandleLoginSeed);
    SetNetMsgHandler(_MSG_NPCINFOEX, &HandleNpcInfoEX);
    SetNetMsgHandler(_MSG_NPCINFO, &HandleNpcInfo);
    SetNetMsgHandler(_MSG_CALLPHANTLINGINFO, &HandleCallPhantlingInfo);
    SetNetMsgHandler(_MSG_USERCOPYINFO, &HandleUserCopyInfo);
    SetNetMsgHandler(_MSG_BATTLEINVITE, &HandleBattleInvite);
    SetNetMsgHandler(_MSG_FIGHTPOWER, &HandleFightPower);
    SetNetMsgHandler(_MSG_MINE, &HandleMine);
    SetNetMsgHandler(_MSG_NPC, &HandleNpc);
    SetNetMsgHandler(_MSG_RIDEFLY, &HandleRideFly);
    SetNetMsgHandler(_MSG_WEATHER, &HandleWeather);
}
