#pragma once
// What a login leaves in the game's objects, undone for the next test.
// Header only: the programs that use it link the world and network layers.
#include "foundation/EncryptData.h"
#include "network/Network.h"
#include "role/Hero.h"
#include "world/GamePlayerSet.h"
#include "world/LoginSession.h"
#include "world/TextQueue.h"

namespace testsupport {

// Closes the connection, drops the roles in view and the hero's id, and
// forgets the login's texts, key and seed.
inline void UndoLogin() {
    g_objNetwork.Destroy();
    g_objPlayerSet.DelAllPlayer(0);
    g_objHero.Reset();
    g_objHero.SetID(0);
    g_objLoginTextQueue.Clear();
    ResetLoginKey();
    ResetLoginSeed();
}

} // namespace testsupport
