/*
 * Checks the hero's side of sword flight: when take-off is allowed and which bytes the requests
 * carry. The fixture arms the hero, sets a profession and empties the send log; the tests then
 * change one condition of the global hero at a time, or call a request, and read back what was
 * sent. Since that hero is shared, a changed status, mount or battle flag is put back before the
 * next check.
 */
#include "HeroFlyTestSupport.h"

#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/Newbie.h"
#include "feature/Phantling.h"
#include "network/msg/MsgAction.h"
#include "network/msg/MsgPhantlingAction.h"
#include "network/msg/MsgRideFly.h"
#include "role/RideSwordFly.h"

namespace {

using namespace roletest;

TEST_F(HeroFlyTest, TakeOffAndLandingRequestsAreKindsOneAndTwo) {
    ASSERT_NE(m_pFly, nullptr);
    EXPECT_EQ(m_pFly->RequestTakeOff(), 1);
    EXPECT_EQ(m_pFly->RequestLanding(), 1);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(sent[i].type, _MSG_RIDEFLY);
        EXPECT_EQ(sent[i].size, 16);
        // Byte 4 is the kind, right after the four-byte header: 1 for the take-off sent first, 2
        // for the landing.
        EXPECT_EQ(sent[i].Get<std::uint8_t>(4), i + 1);
    }
}

TEST_F(HeroFlyTest, NoTakeOffInASpecialRegionInBattleMountedUnarmedOrOfAnotherProfession) {
    EXPECT_TRUE(m_pFly->CanFly());
    g_objHero.CRole::SetStatus(0x400, 0);
    EXPECT_FALSE(m_pFly->CanFly());
    g_objHero.CRole::SetStatus(0, 0);

    QueryDefaultBattle()->SetActive(true);
    EXPECT_FALSE(m_pFly->CanFly());
    QueryDefaultBattle()->SetActive(false);

    g_objHero.m_Info.nMount = 1100001;
    EXPECT_FALSE(m_pFly->CanFly());
    g_objHero.m_Info.nMount = 0;

    g_objHero.SetProfession(21);
    EXPECT_FALSE(m_pFly->IsFlyProfession());
    EXPECT_FALSE(m_pFly->CanFly());
    g_objHero.SetProfession(11);

    g_objHero.SetActiveWeaponPos(5);
    EXPECT_FALSE(m_pFly->CanFly()) << "nothing at the active weapon position";
    // Position 4 holds the fixture's weapon, so flight is allowed again; this shows that the
    // refusals above left nothing behind.
    g_objHero.SetActiveWeaponPos(4);
    EXPECT_TRUE(m_pFly->CanFly());
}

TEST_F(HeroFlyTest, TheXpBarsActionsCarryOnlyTheHerosIdAndTheirCode) {
    Sent();
    g_objHero.SetAction118Pending(true);
    g_objHero.SendAction118();
    EXPECT_FALSE(g_objHero.IsAction118Pending());

    // Action 120 needs every flying bit.
    g_objHero.CRole::SetStatus(0x80000000, 0);
    // 0x80000000 alone lacks the 0x08000000 bit, so this call sends nothing; that is why three
    // calls leave two messages.
    g_objHero.SendFlyAction120();
    g_objHero.CRole::SetStatus(0x88000000, 0);
    g_objHero.SendFlyAction120();
    g_objHero.CRole::SetStatus(0, 0);

    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    const int codes[] = {118, 120};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(codes[i]);
        EXPECT_EQ(sent[i].type, _MSG_ACTION);
        EXPECT_EQ(sent[i].size, 36);
        EXPECT_EQ(sent[i].Get<std::uint32_t>(8), kHeroId);
        EXPECT_EQ(sent[i].Get<std::uint32_t>(16), 0u) << "data";
        EXPECT_EQ(sent[i].Get<std::uint16_t>(20), 0) << "x";
        EXPECT_EQ(sent[i].Get<std::uint16_t>(22), 0) << "y";
        EXPECT_EQ(sent[i].Get<std::uint16_t>(24), 0) << "direction";
        EXPECT_EQ(sent[i].Get<std::uint16_t>(32), codes[i]);
    }
}

} // namespace
