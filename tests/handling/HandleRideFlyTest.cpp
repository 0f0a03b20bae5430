// The server's answers to the hero's flight: its own take-off and landing,
// another player's flight, and what follows from them.
#include "foundation/uicmd/UiCommandIds.h"
#include "role/HeroFlyTestSupport.h"

#include "feature/Newbie.h"
#include "feature/Phantling.h"

namespace {

using namespace roletest;

// Plays the server's flight answers to the hero and checks what changes on the hero, the map, the
// Phantlings, the commands and the chat. Reply() brings a take-off with its seconds or a landing,
// and time passes only when a test advances m_clock and then calls m_pFly->Process(), which counts
// at most one second a call. Flight time, landing warning and cool-down all depend on that pairing
// of calls.
class HandleRideFly : public HeroFlyTest {};

TEST_F(HandleRideFly, TheServersTakeOffAndLandingMoveTheHeroBetweenGroundAndAir) {
    auto walker = std::make_unique<CPhantling>();
    // This one isn't following the hero, so the take-off must pass over it although it comes first
    // in the list.
    walker->m_id = 3001;
    auto follower = std::make_unique<CPhantling>();
    follower->m_id = 3002;
    follower->m_bFollowing = 1;
    auto second = std::make_unique<CPhantling>();
    second->m_id = 3003;
    second->m_bFollowing = 1;
    g_objHero.AddPhantling(std::move(walker));
    g_objHero.AddPhantling(std::move(follower));
    g_objHero.AddPhantling(std::move(second));
    ASSERT_TRUE(m_pFly->CanFly());

    ASSERT_TRUE(Reply(RIDEFLY_TAKEOFF, 30));
    EXPECT_EQ(m_pFly->GetFlyTime(), 30u);
    EXPECT_EQ(g_objHero.IsSpecialMount(), 1);
    EXPECT_TRUE(g_objHero.IsPoseHeld());
    // The map keeps its own note of whether the hero is on the ground, which must change together
    // with the hero's mount.
    EXPECT_EQ(QueryDefaultGamemap()->IsHeroLanded(), 0);
    EXPECT_FALSE(m_pFly->CanFly()) << "already flying";
    auto cmds = Commands();
    EXPECT_EQ(CountCommand(cmds, UICMD_SKILL_BAR_STATE), 1);
    EXPECT_EQ(CountCommand(cmds, UICMD_SEEK_RETRY), 1);
    // The first Phantling walking beside the hero is called back.
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, _MSG_PHANTLINGACTION);
    EXPECT_EQ(sent[0].size, 20);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(4), 3002u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(12), PHANTLINGACTION_STOP_WALK);
    EXPECT_EQ(g_objHero.GetPhantling(3002)->m_bFollowing, 0);
    EXPECT_EQ(g_objHero.GetPhantling(3003)->m_bFollowing, 1);

    // The warning effect and the hint are set by hand, so their absence after the landing shows
    // that the landing itself cleared them.
    g_objHero.AddEffect("fly_landing");
    g_objHero.GetNewbie()->SetLandingHint(1);
    ASSERT_TRUE(Reply(RIDEFLY_LANDING, 0));
    EXPECT_EQ(g_objHero.IsSpecialMount(), 0);
    EXPECT_FALSE(g_objHero.IsPoseHeld());
    EXPECT_FALSE(g_objHero.TestEffect("fly_landing"));
    EXPECT_EQ(g_objHero.GetNewbie()->GetLandingHint(), 0);
    EXPECT_EQ(QueryDefaultGamemap()->IsHeroLanded(), 1);
    EXPECT_EQ(m_pFly->GetCoolDown(), 3u);
    cmds = Commands();
    EXPECT_EQ(CountCommand(cmds, UICMD_SKILL_BAR_STATE), 1);
    EXPECT_EQ(CountCommand(cmds, UICMD_SEEK_RETRY), 1);

    // Three seconds of cool-down before the next take-off.
    for (int s = 0; s < 3; ++s) {
        // Checked before each second is counted: with 3, 2 and 1 seconds left the hero can't fly,
        // and at 0 it can.
        EXPECT_FALSE(m_pFly->CanFly()) << s;
        m_clock.Advance(1000);
        m_pFly->Process();
    }
    EXPECT_TRUE(m_pFly->CanFly());
}

TEST_F(HandleRideFly, AnotherPlayersFlightOnlyHoldsItsPose) {
    CTestPlayer* other = AddRole(1000950, 0, 4, 4, "Flyer");
    // The action is at byte 0, the role's id at 4 and the seconds at 8. The 99 seconds must not
    // turn up in the hero's own flight time.
    peer::Bytes payload(12, 0);
    payload[0] = RIDEFLY_TAKEOFF;
    peer::Put<std::uint32_t>(payload, 4, 1000950);
    peer::Put<std::uint32_t>(payload, 8, 99);
    ASSERT_TRUE(Receive(_MSG_RIDEFLY, payload, [&] { return other->IsPoseHeld(); }));
    EXPECT_FALSE(m_pFly->IsFlying());
    EXPECT_EQ(m_pFly->GetFlyTime(), 0u);
    EXPECT_EQ(CountCommand(Commands(), UICMD_SKILL_BAR_STATE), 0);
}

TEST_F(HandleRideFly, TheLandingWarningFollowsTheWeaponsLastDigit) {
    const struct {
        // The last digit picks the seconds: 0 gives 3, 1 gives 5, 2 and 3 give 10. The higher
        // digits tried here give 0, which means no warning.
        std::uint32_t type;
        int seconds;
    } cases[] = {{1234560, 3}, {1234561, 5}, {1234562, 10}, {1234563, 10},
                 {1234564, 0}, {1234567, 0}, {1234569, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(GetLandingWarningSeconds(c.type), c.seconds) << c.type;

    // Digit 1: nothing at five seconds left, the effect from four on.
    Arm(1234561);
    // Six seconds pass through the limit of 5 in two ticks. The effect starts only below the
    // limit, so 5 left is still quiet and 4 is not.
    ASSERT_TRUE(Reply(RIDEFLY_TAKEOFF, 6));
    m_pFly->Process(); // the tick starts
    m_clock.Advance(1000);
    m_pFly->Process();
    EXPECT_EQ(m_pFly->GetFlyTime(), 5u);
    EXPECT_FALSE(g_objHero.TestEffect("fly_landing"));
    m_clock.Advance(1000);
    m_pFly->Process();
    EXPECT_EQ(m_pFly->GetFlyTime(), 4u);
    EXPECT_TRUE(g_objHero.TestEffect("fly_landing"));
    m_clock.Advance(1000);
    m_pFly->Process();
    EXPECT_TRUE(g_objHero.TestEffect("fly_landing"));

    // Digit 7 never warns.
    g_objHero.DelEffect("fly_landing");
    // The flight has 3 seconds left, which would warn with the weapon before. With a limit of 0 no
    // time left is below it.
    Arm(1234567);
    m_pFly->UpdateLandingWarning();
    EXPECT_FALSE(g_objHero.TestEffect("fly_landing"));
}

TEST_F(HandleRideFly, MissedSecondsAreCaughtUpOneAFrame) {
    ASSERT_TRUE(Reply(RIDEFLY_TAKEOFF, 20));
    m_pFly->Reset();
    ASSERT_TRUE(Reply(RIDEFLY_TAKEOFF, 20));
    const DWORD start = m_pFly->GetTick();
    Commands();
    // 3500 ms are three whole seconds and a half. Each call takes one second and moves the tick by
    // 1000, not to the present time, so the half second isn't lost and the fourth call finds
    // nothing to count.
    m_clock.Advance(3500);
    for (int frame = 1; frame <= 3; ++frame) {
        m_pFly->Process();
        EXPECT_EQ(m_pFly->GetFlyTime(), 20u - frame) << frame;
        EXPECT_EQ(m_pFly->GetTick(), start + 1000u * frame);
    }
    m_pFly->Process();
    EXPECT_EQ(m_pFly->GetFlyTime(), 17u) << "caught up";
    // One command for each second counted. The take-off's own command was dropped by the
    // Commands() call before the clock moved.
    EXPECT_EQ(CountCommand(Commands(), UICMD_SKILL_BAR_STATE), 3);
}

TEST_F(HandleRideFly, AShortFlyingRecordIsDroppedAndTheNextOneStillRuns) {
    // Four bytes hold the action but neither id nor seconds. The next record must still be read
    // correctly, and the dropped one leaves a single log line.
    peer::Bytes shortOne(4, 0);
    shortOne[0] = RIDEFLY_TAKEOFF;
    ASSERT_TRUE(m_peer.SendRecord(_MSG_RIDEFLY, shortOne));
    ASSERT_TRUE(Reply(RIDEFLY_TAKEOFF, 12));
    EXPECT_EQ(m_pFly->GetFlyTime(), 12u);
    EXPECT_EQ(LogLinesWith("2080").size(), 1u);
}

TEST_F(HandleRideFly, TheLandingHintIsToldOnceAsARedLineOnTheSecondHintPane) {
    GameDataSetQuery()->SetStr(251396, "Landed: press the key again to fly");
    g_objChatMsgList.Clear();
    // The hint has to be set before the landing, which tells it and then clears it.
    g_objHero.GetNewbie()->SetLandingHint(1);
    ASSERT_TRUE(Reply(RIDEFLY_TAKEOFF, 30));
    ASSERT_TRUE(Reply(RIDEFLY_LANDING, 0));
    ASSERT_EQ(g_objChatMsgList.GetAmount(), 1u);
    const SChatReport* pLine = g_objChatMsgList.GetLine(0);
    EXPECT_EQ(pLine->text, "Landed: press the key again to fly");
    EXPECT_EQ(pLine->channel, CHAT_CHANNEL_HINT_SECOND);
    EXPECT_EQ(pLine->colour, CHAT_COLOUR_RED);

    // The hint was used up: the next landing says nothing.
    m_clock.Advance(3000);
    // The cool-down loses one second a call, so a single call after 3000 ms wouldn't end it.
    for (int i = 0; i < 3; ++i)
        m_pFly->Process();
    ASSERT_TRUE(Reply(RIDEFLY_TAKEOFF, 30));
    ASSERT_TRUE(Reply(RIDEFLY_LANDING, 0));
    EXPECT_EQ(g_objChatMsgList.GetAmount(), 1u);
    g_objChatMsgList.Clear();
}

} // namespace
