// A player role's companions, its attendant miner, the roles waiting for its
// seats and the coach timers.
#include "PlayerCompanionTestSupport.h"

#include "feature/CardManager.h"

namespace {

using namespace roletest;

TEST_F(PlayerCompanionTest, SecondCompanionSlotIsCheckedBeforeAnyRoleIsMade) {
    CTestPlayer owner;
    Place(owner, kOwner);
    const int blocks = PlayerHeapGetCount();
    EXPECT_EQ(owner.SetCompanion2(kCompanionType, 3), 0);
    EXPECT_EQ(owner.SetCompanion2(kCompanionType, 0), 0);
    EXPECT_EQ(PlayerHeapGetCount(), blocks);                  // nothing made, nothing lost
    EXPECT_EQ(owner.SetCompanion2(kCompanionType + 1, 1), 0); // no such type
    EXPECT_EQ(owner.GetCompanion2(), nullptr);

    ASSERT_EQ(owner.SetCompanion2(kCompanionType, 2), 1);
    ASSERT_NE(owner.GetCompanion3(), nullptr);
    EXPECT_EQ(owner.GetCompanion3()->GetID(), ID_COMPANION);
    EXPECT_EQ(owner.GetCompanion3()->GetCommand().iType, _COMMAND_FLANK_B);
    EXPECT_EQ(owner.GetCompanion3()->GetCommand().idTarget, kOwner);
    EXPECT_EQ(owner.SetCompanion2(0, 2), 1);
    EXPECT_EQ(owner.GetCompanion3(), nullptr);
    EXPECT_EQ(PlayerHeapGetCount(), blocks);
}

TEST_F(PlayerCompanionTest, SecondCompanionStandsAsFarBehindAsTheWayIsFree) {
    struct Case {
        int x, y, dir;
        std::vector<POINT> blocked;
        POINT expected;
    };
    // Facing direction 0 (dy 1), behind is up the column. The field's top
    // row is row 0; column 6 is a wall down to row 5.
    const Case cases[] = {
        {2, 5, 0, {}, {2, 2}},       // three cells free
        {2, 2, 0, {}, {2, 0}},       // the map ends after two
        {2, 5, 0, {{2, 3}}, {2, 4}}, // blocked on the second cell
        {2, 5, 0, {{2, 4}}, {2, 5}}, // all blocked: the owner's own cell
        {5, 3, 2, {}, {5, 3}},       // facing dx -1, the wall right behind
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " dir " << c.dir);
        for (const POINT& b : c.blocked)
            Map()->SetCellMark(&b, 1);
        CTestPlayer owner;
        Place(owner, kOwner);
        owner.SetPos(c.x, c.y);
        owner.SetDir(c.dir);
        ASSERT_EQ(owner.SetCompanion2(kCompanionType, 1), 1);
        EXPECT_EQ(Cell(owner.GetCompanion2()).x, c.expected.x);
        EXPECT_EQ(Cell(owner.GetCompanion2()).y, c.expected.y);
        EXPECT_EQ(owner.GetCompanion2()->GetCommand().iType, _COMMAND_FLANK_A);
        for (const POINT& b : c.blocked)
            Map()->SetCellMark(&b, 0);
    }
}

TEST_F(PlayerCompanionTest, FirstCompanionIsOwnedAndItsRemovalRelinksTheHerosTeam) {
    CTestPlayer leader;
    CTestPlayer owner;
    Enter(leader, kOwner + 1, 11, 2, 2);
    Enter(owner, kOwner, 11, 2, 3);
    EXPECT_EQ(owner.SetCompanion(kCompanionType + 1), 0); // no record
    EXPECT_EQ(owner.GetCompanion(), nullptr);

    owner.SetCompanionPos(POINT{4, 4});
    owner.SetCompanionAction(200, timeGetTime() + 1000);
    ASSERT_EQ(owner.SetCompanion(kCompanionType), 1);
    CPlayer* companion = owner.GetCompanion();
    ASSERT_NE(companion, nullptr);
    EXPECT_EQ(companion->m_Info.idOwner, kOwner);
    EXPECT_EQ(companion->GetID(), ID_COMPANION);
    EXPECT_EQ(Cell(companion).x, 4);
    EXPECT_EQ(Cell(companion).y, 4);
    EXPECT_EQ(LastCommand(companion).iType, _COMMAND_EMOTE);
    EXPECT_EQ(LastCommand(companion).nAction, 200);

    // In the hero's team, taking the companion off re-links the team's line.
    m_world.team = {kOwner + 1, kOwner};
    owner.ClearFollowLinks();
    ASSERT_EQ(owner.SetCompanion(0), 1);
    EXPECT_EQ(owner.GetCompanion(), nullptr);
    EXPECT_EQ(owner.GetLeader(), &leader);
    owner.ClearFollowLinks();
}

TEST_F(PlayerCompanionTest, CompanionChangeTimersPutOnAndTakeOff) {
    CTestPlayer owner;
    Enter(owner, kOwner, 11, 2, 3);
    owner.SetCompanionChange(1, GetTickCount() + 500, kCompanionType);
    owner.Process();
    EXPECT_EQ(owner.GetCompanion(), nullptr);
    m_clock.Advance(500);
    owner.Process();
    ASSERT_NE(owner.GetCompanion(), nullptr);

    owner.SetCompanionChange(2, GetTickCount(), 0);
    m_clock.Advance(1000);
    owner.Process();
    EXPECT_NE(owner.GetCompanion(), nullptr); // not more than 1 s yet
    m_clock.Advance(1);
    owner.Process();
    EXPECT_EQ(owner.GetCompanion(), nullptr);
}

TEST_F(PlayerCompanionTest, TheHerosAttendantStepWalksToAFarTargetAndAsksOnce) {
    peer::GamePeer peer;
    Connect(peer);
    CTestPlayer hero;
    CTestPlayer mine;
    Enter(hero, kOwner, 11, 1, 2);
    Enter(mine, kMine, 204, 9, 7);
    g_objHero.SetID(kOwner); // this role is the hero
    m_world.hero = &hero;

    hero.ShowAttendant(kMine, 1001); // no work of its own: ignored
    EXPECT_EQ(hero.GetAttendant(), nullptr);

    EXPECT_EQ(hero.StartAttendWork(kMine, 0), 0); // far, but no parameter: asked
    EXPECT_TRUE(hero.IsAttendAsked());
    g_objNetwork.ProcessNetMsg();
    ASSERT_TRUE(peer.ReadRecord().has_value());

    // The step walks the hero to a target out of reach.
    m_clock.Advance(800);
    hero.Process();
    EXPECT_EQ(LastCommand(&hero).iType, _COMMAND_AUTOWALK);
    // Busy with an auto-run, the hero gives the far work up.
    m_world.autoRunning = true;
    m_clock.Advance(800);
    hero.Process();
    EXPECT_TRUE(hero.HasNoAttendTarget());
    EXPECT_FALSE(hero.IsAttendAsked());

    // In reach the work is asked once: the step does not ask again.
    m_world.autoRunning = false;
    hero.ResetCommand();
    hero.SetPos(8, 7);
    hero.StartAttendWork(kMine, 0);
    g_objNetwork.ProcessNetMsg();
    ASSERT_TRUE(peer.ReadRecord().has_value());
    m_clock.Advance(800);
    hero.Process();
    g_objNetwork.ProcessNetMsg();
    EXPECT_FALSE(peer.ReadRecord(200).has_value());
    m_world.hero = nullptr;
}

TEST_F(PlayerCompanionTest, AnotherPlayersAttendantStepAsksTheServerNothing) {
    peer::GamePeer peer;
    Connect(peer);
    CTestPlayer other;
    CTestPlayer mine;
    Enter(other, kOwner, 11, 2, 5);
    Enter(mine, kMine, 204, 2, 2);
    other.ShowAttendant(kMine, 1001);
    ASSERT_NE(other.GetAttendant(), nullptr);
    m_clock.Advance(800);
    other.Process();
    EXPECT_EQ(LastCommand(other.GetAttendant()).iType, _COMMAND_REPEAT);
    g_objNetwork.ProcessNetMsg();
    EXPECT_FALSE(peer.ReadRecord(200).has_value());
    EXPECT_FALSE(other.IsAttendAsked());
}

TEST_F(PlayerCompanionTest, CoachTimersActThreeSecondsLater) {
    ASSERT_NE(g_objHero.GetCardManager(), nullptr);
    g_objHero.GetCardManager()->Clear();
    g_objHero.SetID(kOwner + 5);
    ASSERT_TRUE(g_objHero.CreateAt(1001, 1, kOwner + 5, nullptr));
    g_objHero.SetPos(2, 2);
    m_world.hero = &g_objHero;

    g_objHero.SetDir(2);
    g_objHero.StartCoachGreeting();
    m_clock.Advance(2999);
    g_objHero.Process();
    EXPECT_EQ(g_objHero.GetCardManager()->GetCardAmount(), 0);
    m_clock.Advance(1);
    g_objHero.Process();
    ASSERT_EQ(g_objHero.GetCardManager()->GetCardAmount(), 1);
    EXPECT_EQ(g_objHero.GetCardManager()->GetCardType(0), CARD_TYPE_COACH_GREETING);
    const CCommand& greet = LastCommand(&g_objHero);
    EXPECT_EQ(greet.iType, _COMMAND_EMOTE);
    EXPECT_EQ(greet.nAction, 180);
    EXPECT_EQ(greet.nParam2, 1);
    m_clock.Advance(5000);
    g_objHero.Process();
    EXPECT_EQ(g_objHero.GetCardManager()->GetCardAmount(), 1); // once only
    // The greeting pose is played where the hero faces.
    EXPECT_EQ(g_objHero.m_Info.nAction, 180);
    EXPECT_EQ(g_objHero.GetDir(), 2);

    // Another player gets no card; its mount comes more than 3 s later.
    CTestPlayer other;
    Enter(other, kOwner, 11, 3, 3);
    other.StartCoachGreeting();
    other.StartDelayedMount(5);
    m_clock.Advance(3000);
    other.Process();
    EXPECT_EQ(g_objHero.GetCardManager()->GetCardAmount(), 1);
    EXPECT_EQ(other.GetMount(), 0);
    m_clock.Advance(1);
    other.Process();
    EXPECT_EQ(other.GetMount(), 5);

    m_world.hero = nullptr;
    g_objHero.ResetCommand();
    g_objHero.RemoveFromMap();
    g_objHero.ReleaseView();
    g_objHero.GetCardManager()->Clear();
}

TEST_F(PlayerCompanionTest, PendingSeatsWaitForTheirRolesThenTheListEmpties) {
    CTestPlayer carrier;
    CTestPlayer rider;
    Enter(carrier, kOwner, 11, 2, 2);
    carrier.SetPendingSeat(kOwner + 1, 2);
    carrier.SetPendingSeat(kOwner + 2, -1);   // refused
    carrier.SetPendingSeat(kOwner + 2, 1000); // refused
    ASSERT_EQ(carrier.GetPendingSeats().size(), 3u);
    carrier.Process();
    EXPECT_EQ(carrier.GetPendingSeats().size(), 3u); // its role is not in view
    Enter(rider, kOwner + 1, 11, 3, 3);
    carrier.Process();
    EXPECT_TRUE(carrier.GetPendingSeats().empty());
}

} // namespace
