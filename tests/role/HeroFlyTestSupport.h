#pragma once
// The hero armed for flight, with the server's answers to its take-off and
// landing requests: the role tests send the requests, the handling tests
// receive the answers.
#include "HeroPeerSupport.h"

#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "network/msg/MsgPhantlingAction.h"
#include "network/msg/MsgRideFly.h"
#include "role/RideSwordFly.h"

namespace roletest {

class HeroFlyTest : public HeroPeerTest {
protected:
    HeroFlyTest() {
        plat::effect3d::SetEffectDuration("fly_landing", 0);
        g_objHero.SetProfession(11);
        g_objHero.SetLevel(40);
        Arm(1234560);
        m_pFly = g_objHero.GetRideSwordFly();
        Sent(); // what wearing the weapon asked
    }

    // A weapon of this type at the active weapon position.
    static void Arm(std::uint32_t idType) {
        auto weapon = std::make_unique<CItem>();
        weapon->m_id = 70001;
        weapon->m_idType = idType;
        weapon->m_usDurability = 100;
        g_objHero.SetActiveWeaponPos(4);
        g_objHero.SetEquipment(4, std::move(weapon));
    }
    // The server's answer for the hero.
    bool Reply(int nKind, std::uint32_t dwFlyTime) {
        peer::Bytes payload(12, 0);
        payload[0] = static_cast<std::uint8_t>(nKind);
        peer::Put<std::uint32_t>(payload, 4, kHeroId);
        peer::Put<std::uint32_t>(payload, 8, dwFlyTime);
        const bool bWant = nKind == RIDEFLY_TAKEOFF;
        return Receive(_MSG_RIDEFLY, payload, [&] { return m_pFly->IsFlying() == bWant; });
    }

    CRideSwordFly* m_pFly = nullptr;
};

} // namespace roletest
