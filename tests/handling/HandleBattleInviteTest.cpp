// Another player's challenge reaching the hero.
#include "foundation/uicmd/UiCommandIds.h"
#include "role/HeroPeerSupport.h"

#include "network/msg/MsgBattleInvite.h"
#include "role/HeroBattle.h"

namespace {

using namespace roletest;

class HandleBattleInvite : public HeroPeerTest {};

TEST_F(HandleBattleInvite, AChallengeFromARoleInViewIsKeptAndAsked) {
    AddRole(1000920, 0, 4, 4, "Challenger");
    peer::Bytes payload(16, 0);
    payload[0] = 1;
    peer::Put<std::uint32_t>(payload, 4, 4);       // mode
    peer::Put<std::uint32_t>(payload, 8, 1000920); // sender
    peer::Put<std::uint32_t>(payload, 12, 1000920);
    CHeroBattle& battle = g_objHero.GetHeroBattle();
    ASSERT_TRUE(Receive(_MSG_BATTLEINVITE, payload, [&] { return battle.GetInviter() != 0; }));
    EXPECT_EQ(battle.GetInviter(), 1000920u);
    EXPECT_EQ(battle.GetInviteMode(), 4);
    EXPECT_STREQ(battle.GetInviterName(), "Challenger");
    EXPECT_EQ(CountCommand(Commands(), UICMD_BATTLE_INVITE), 1);

    // A role out of view is ignored; the kept challenge stays.
    EXPECT_EQ(battle.OnInvite(7, 1000999), 0);
    EXPECT_EQ(battle.GetInviter(), 1000920u);
    EXPECT_EQ(battle.GetInviteMode(), 4);
    EXPECT_EQ(battle.SetInviter(1000999), 0);
    EXPECT_EQ(LogLinesWith("ASSERT(pPlayer)").size(), 1u);
    EXPECT_EQ(CountCommand(Commands(), UICMD_BATTLE_INVITE), 0);

    // The answer the message box gives goes to the kept inviter.
    battle.Accept(battle.GetInviteMode(), battle.GetInviter());
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 2);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 4u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(16), 1000920u);
}

} // namespace
