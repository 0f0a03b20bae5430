#include "HeroPeerSupport.h"

#include "feature/ChatMsgList.h"
#include "network/msg/MsgAction.h"
#include "network/msg/MsgPhantlingAction.h"
#include "network/msg/MsgRideFly.h"
#include "role/RideSwordFly.h"

namespace {

using namespace roletest;

class HeroFlyTest : public HeroPeerTest {
protected:
    HeroFlyTest() {
        plat::effect3d::SetEffectDuration("fly_landing", 0);
        g_objHero.SetProfession(11);
        g_objHero.SetLevel(40);
        Arm(1234560);
        m_pFly = g_objHero.GetRideSwordFly();
    }

    // A weapon of this type at the active weapon position.
    static void Arm(std::uint32_t idType) {
        auto weapon = std::make_shared<CItem>();
        weapon->m_id = 70001;
        weapon->m_idType = idType;
        weapon->m_usDurability = 100;
        g_objHero.SetActiveWeaponPos(4);
        g_objHero.SetEquipment(4, weapon);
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

TEST_F(HeroFlyTest, TakeOffAndLandingRequestsAreKindsOneAndTwo) {
    ASSERT_NE(m_pFly, nullptr);
    EXPECT_EQ(m_pFly->RequestTakeOff(), 1);
    EXPECT_EQ(m_pFly->RequestLanding(), 1);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(sent[i].type, _MSG_RIDEFLY);
        EXPECT_EQ(sent[i].size, 16);
        EXPECT_EQ(sent[i].Get<std::uint8_t>(4), i + 1);
    }
}

TEST_F(HeroFlyTest, TheServersTakeOffAndLandingMoveTheHeroBetweenGroundAndAir) {
    auto walker = std::make_unique<CPhantling>();
    walker->m_id = 3001;
    auto follower = std::make_unique<CPhantling>();
    follower->m_id = 3002;
    follower->m_bWalking = 1;
    auto second = std::make_unique<CPhantling>();
    second->m_id = 3003;
    second->m_bWalking = 1;
    g_objHero.AddPhantling(std::move(walker));
    g_objHero.AddPhantling(std::move(follower));
    g_objHero.AddPhantling(std::move(second));
    ASSERT_TRUE(m_pFly->CanFly());

    ASSERT_TRUE(Reply(RIDEFLY_TAKEOFF, 30));
    EXPECT_EQ(m_pFly->GetFlyTime(), 30u);
    EXPECT_EQ(g_objHero.IsSpecialMount(), 1);
    EXPECT_TRUE(g_objHero.IsPoseHeld());
    EXPECT_EQ(QueryDefaultGamemap()->IsHeroLanded(), 0);
    EXPECT_FALSE(m_pFly->CanFly()) << "already flying";
    auto cmds = Commands();
    EXPECT_EQ(CountCommand(cmds, UICMD_FLY_STATE), 1);
    EXPECT_EQ(CountCommand(cmds, UICMD_SEEK_RETRY), 1);
    // The first Phantling walking beside the hero is called back.
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, _MSG_PHANTLINGACTION);
    EXPECT_EQ(sent[0].size, 20);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(4), 3002u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(12), PHANTLINGACTION_STOP_WALK);
    EXPECT_EQ(g_objHero.GetPhantling(3002)->m_bWalking, 0);
    EXPECT_EQ(g_objHero.GetPhantling(3003)->m_bWalking, 1);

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
    EXPECT_EQ(CountCommand(cmds, UICMD_FLY_STATE), 1);
    EXPECT_EQ(CountCommand(cmds, UICMD_SEEK_RETRY), 1);

    // Three seconds of cool-down before the next take-off.
    for (int s = 0; s < 3; ++s) {
        EXPECT_FALSE(m_pFly->CanFly()) << s;
        m_clock.Advance(1000);
        m_pFly->Process();
    }
    EXPECT_TRUE(m_pFly->CanFly());
}

TEST_F(HeroFlyTest, AnotherPlayersFlightOnlyHoldsItsPose) {
    CTestPlayer* other = AddRole(1000950, 0, 4, 4, "Flyer");
    peer::Bytes payload(12, 0);
    payload[0] = RIDEFLY_TAKEOFF;
    peer::Put<std::uint32_t>(payload, 4, 1000950);
    peer::Put<std::uint32_t>(payload, 8, 99);
    ASSERT_TRUE(Receive(_MSG_RIDEFLY, payload, [&] { return other->IsPoseHeld(); }));
    EXPECT_FALSE(m_pFly->IsFlying());
    EXPECT_EQ(m_pFly->GetFlyTime(), 0u);
    EXPECT_EQ(CountCommand(Commands(), UICMD_FLY_STATE), 0);
}

TEST_F(HeroFlyTest, TheLandingWarningFollowsTheWeaponsLastDigit) {
    const struct {
        std::uint32_t type;
        int seconds;
    } cases[] = {{1234560, 3}, {1234561, 5}, {1234562, 10}, {1234563, 10},
                 {1234564, 0}, {1234567, 0}, {1234569, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(GetLandingWarningSeconds(c.type), c.seconds) << c.type;

    // Digit 1: nothing at five seconds left, the effect from four on.
    Arm(1234561);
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
    Arm(1234567);
    m_pFly->UpdateLandingWarning();
    EXPECT_FALSE(g_objHero.TestEffect("fly_landing"));
}

TEST_F(HeroFlyTest, MissedSecondsAreCaughtUpOneAFrame) {
    ASSERT_TRUE(Reply(RIDEFLY_TAKEOFF, 20));
    m_pFly->Reset();
    ASSERT_TRUE(Reply(RIDEFLY_TAKEOFF, 20));
    const DWORD start = m_pFly->GetTick();
    Commands();
    m_clock.Advance(3500);
    for (int frame = 1; frame <= 3; ++frame) {
        m_pFly->Process();
        EXPECT_EQ(m_pFly->GetFlyTime(), 20u - frame) << frame;
        EXPECT_EQ(m_pFly->GetTick(), start + 1000u * frame);
    }
    m_pFly->Process();
    EXPECT_EQ(m_pFly->GetFlyTime(), 17u) << "caught up";
    EXPECT_EQ(CountCommand(Commands(), UICMD_FLY_STATE), 3);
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
    g_objHero.SetActiveWeaponPos(4);
    EXPECT_TRUE(m_pFly->CanFly());
}

} // namespace

namespace {

using namespace roletest;

TEST_F(HeroFlyTest, AShortFlyingRecordIsDroppedAndTheNextOneStillRuns) {
    peer::Bytes shortOne(4, 0);
    shortOne[0] = RIDEFLY_TAKEOFF;
    ASSERT_TRUE(m_peer.SendRecord(_MSG_RIDEFLY, shortOne));
    ASSERT_TRUE(Reply(RIDEFLY_TAKEOFF, 12));
    EXPECT_EQ(m_pFly->GetFlyTime(), 12u);
    EXPECT_EQ(LogLinesWith("2080").size(), 1u);
}

} // namespace

namespace {

using namespace roletest;

TEST_F(HeroFlyTest, TheLandingHintIsToldOnceAsARedLineOnTheSecondHintPane) {
    GameDataSetQuery()->SetStr(251396, "Landed: press the key again to fly");
    g_objChatMsgList.Clear();
    g_objHero.GetNewbie()->SetLandingHint(1);
    ASSERT_TRUE(Reply(RIDEFLY_TAKEOFF, 30));
    ASSERT_TRUE(Reply(RIDEFLY_LANDING, 0));
    ASSERT_EQ(g_objChatMsgList.GetAmount(), 1u);
    const SChatLine* pLine = g_objChatMsgList.GetLine(0);
    EXPECT_EQ(pLine->text, "Landed: press the key again to fly");
    EXPECT_EQ(pLine->channel, CHAT_CHANNEL_HINT_SECOND);
    EXPECT_EQ(pLine->colour, CHAT_COLOUR_RED);

    // The hint was used up: the next landing says nothing.
    m_clock.Advance(3000);
    for (int i = 0; i < 3; ++i)
        m_pFly->Process();
    ASSERT_TRUE(Reply(RIDEFLY_TAKEOFF, 30));
    ASSERT_TRUE(Reply(RIDEFLY_LANDING, 0));
    EXPECT_EQ(g_objChatMsgList.GetAmount(), 1u);
    g_objChatMsgList.Clear();
}

TEST_F(HeroFlyTest, TheXpBarsActionsCarryOnlyTheHerosIdAndTheirCode) {
    Sent();
    g_objHero.SetAction118Pending(true);
    g_objHero.SendAction118();
    EXPECT_FALSE(g_objHero.IsAction118Pending());

    // Action 120 needs every flying bit.
    g_objHero.CRole::SetStatus(0x80000000, 0);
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
