/*
 * Passes a battle challenge to the hero's battle data and drops other kinds.
 */
#include "handling/MessageHandlers.h"
#include "role/Hero.h"
#include "role/HeroBattle.h"

void HandleBattleInvite(const CMsgBattleInvite& msg) {
    if (msg.GetKind() == BATTLEINVITE_CHALLENGE)
        g_objHero.GetHeroBattle().OnInvite(static_cast<int>(msg.GetValue()), msg.GetSender());
}
