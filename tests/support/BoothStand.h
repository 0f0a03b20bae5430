#pragma once
// The hero's booth as the game opens it: the server's open answer finds the
// booth role in view, and the hero stands on a booth map (the small field's
// map is one). Header only: the programs that use it link the role and world
// layers themselves.
#include "feature/Booth.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "world/GamePlayerSet.h"

#include <gtest/gtest.h>

namespace testsupport {

// The booth role idRole in the player set (added when missing), then the
// open answer with that booth number. The player set's clean-up takes the
// role.
inline void OpenHeroBoothAt(OBJID idRole, std::uint32_t nNumber) {
    if (g_objPlayerSet.GetPlayer(idRole, 0) == nullptr) {
        auto* pRole = new CPlayer;
        pRole->m_Info.id = idRole;
        pRole->SetName("Booth");
        EXPECT_TRUE(g_objPlayerSet.AddPlayer(pRole));
    }
    g_objHero.GetBooth().Open(idRole, nNumber, 0);
    EXPECT_TRUE(g_objHero.GetBooth().IsOpen()) << "a booth map and the role " << idRole;
}

} // namespace testsupport
