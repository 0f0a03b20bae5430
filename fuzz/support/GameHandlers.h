#pragma once
// The program's start-up for targets that feed records to its handlers: the
// seams the handlers reach the game through, and the handlers themselves.
// Header only: the target links the shell and the message handling.
#include "battle/Battle.h"
#include "handling/MessageHandlers.h"
#include "network/NetMsg.h"
#include "role/Hero.h"
#include "shell/GameHooks.h"
#include "ui/battle/BattleUI.h"
#include "world/WorldScene.h"

namespace fuzzsupport {

inline void InstallGameHandlers() {
    InstallGameHooks();
    RegisterMessageHandlers();
    // The account server's answers move the link to the address they name:
    // an input must not make the fuzzer open connections. Their records are
    // still built and read.
    SetNetMsgHandler<CMsgLoginAnswer>(_MSG_LOGINANSWER, nullptr);
    SetNetMsgHandler<CMsgConnect>(_MSG_CONNECT, nullptr);
}

// What one input did to the game goes before the next input: the battle it
// began, the battle screen, the weather and the hero.
inline void ResetGame() {
    if (CBattle* pBattle = PeekDefaultBattle())
        pBattle->End();
    CBattleUI::Instance().Reset();
    g_objWorldScene.DelWeather(-1);
    g_objHero.Reset();
}

} // namespace fuzzsupport
