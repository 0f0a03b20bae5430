/*
 * These tests cover what the hero does around a battle: the invitation records it sends, the short
 * time it stays visible after a battle starts, the map and watch mode it reports, the marks over
 * fighting roles and the records kept for the battle. Most of them work on the global hero and the
 * default battle, and some install a fake player world. Time is moved by hand, so the deadlines
 * can be tested to the millisecond.
 */
#include "HeroPeerSupport.h"

#include "network/msg/MsgBattleInvite.h"
#include "role/HeroBattle.h"
#include "role/PlayerWorld.h"
#include "role/StringInfoView.h"

#include <cstring>

namespace {

using namespace roletest;

// Adds two helpers to the connected hero of the base fixture: one measures whether the hero was
// drawn, the other builds battle records.
class HeroBattleTest : public HeroPeerTest {
protected:
    // What the hero's drawing queued in the frame's texts.
    static int ShownTexts() {
        // Drawing the hero queues texts, so their number tells whether Show drew it. The list is
        // emptied on each call, so a count covers only what came since the last one. -1 means
        // there is no list, which a check for 0 does not mistake for an undrawn hero.
        CStringInfoViewSet* texts = PlayerWorld().GetFrameTexts();
        if (texts == nullptr)
            return -1;
        const int n = texts->GetAmount();
        texts->Clear();
        return n;
    }
    // Places the two ids at bytes 8 and 12. The tag fills all other bytes, so byte 0 tells
    // afterwards which record was found.
    static CHero::SBattlePhantling Record(std::uint32_t at8, std::uint32_t at12, std::uint8_t tag) {
        CHero::SBattlePhantling rec{};
        rec.fill(tag);
        std::memcpy(rec.data() + 8, &at8, 4);
        std::memcpy(rec.data() + 12, &at12, 4);
        return rec;
    }
};

TEST_F(HeroBattleTest, ChallengeAcceptRefuseAndWatchGoOutAsKindsOneToFour) {
    CTestPlayer* rival = AddRole(1000900, 0, 4, 4, "Rival");
    CHeroBattle& battle = g_objHero.GetHeroBattle();
    battle.Challenge(3, rival);
    battle.Accept(5, 1000901);
    EXPECT_EQ(battle.Refuse(6, 1000902), 1);
    EXPECT_TRUE(battle.Watch(rival));

    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 4u);
    const struct {
        int kind;
        // Challenge, Accept and Refuse send the value they are given; Watch takes none and its
        // record carries 8. Each record holds the kind at byte 4, the value at 8, the hero at 12
        // and the other role at 16.
        std::uint32_t value;
        std::uint32_t other;
    } expected[] = {{1, 3, 1000900}, {2, 5, 1000901}, {3, 6, 1000902}, {4, 8, 1000900}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(sent[i].type, _MSG_BATTLEINVITE);
        EXPECT_EQ(sent[i].size, 20);
        EXPECT_EQ(sent[i].Get<std::uint8_t>(4), expected[i].kind);
        EXPECT_EQ(sent[i].Get<std::uint32_t>(8), expected[i].value);
        EXPECT_EQ(sent[i].Get<std::uint32_t>(12), kHeroId);
        EXPECT_EQ(sent[i].Get<std::uint32_t>(16), expected[i].other);
    }
}

TEST_F(HeroBattleTest, TheHeroAndTeamMembersByNameAreNotWatched) {
    CFakeWorld world;
    world.hero = &g_objHero;
    CTestPlayer* mate = AddRole(1000910, 0, 4, 4, "Mate");
    CTestPlayer* twin = AddRole(1000911, 0, 5, 4, "Mate");
    world.players = {mate, twin};
    // Only the first Mate is in the team by id. The twin shares just the name, and that is what
    // the comparison uses.
    world.team = {kHeroId, 1000910};
    // The fake world lives on this test's stack, so the former one must be back in place before
    // the test ends.
    IPlayerWorld* before = &PlayerWorld();
    SetPlayerWorld(&world);

    EXPECT_FALSE(g_objHero.GetHeroBattle().Watch(&g_objHero));
    EXPECT_FALSE(g_objHero.GetHeroBattle().Watch(mate));
    // Another role with a team member's name is refused as well.
    EXPECT_FALSE(g_objHero.GetHeroBattle().Watch(twin));
    EXPECT_FALSE(g_objHero.GetHeroBattle().Watch(nullptr));
    SetPlayerWorld(before);
    // A refused watch must not send a record either.
    EXPECT_TRUE(Sent().empty());
}

TEST_F(HeroBattleTest, TheHeroStaysOnTheWorldMapFor1300MsAfterTheBattleStarts) {
    QueryDefaultBattle()->SetActive(true);
    // Throws away texts queued earlier, so that the next count shows only what this Show added.
    ShownTexts();
    g_objHero.Show();
    EXPECT_EQ(ShownTexts(), 0) << "not drawn in a battle";

    const DWORD end = g_objHero.StartBattleEntry();
    EXPECT_EQ(end, timeGetTime() + 1300);
    // At 1299 ms the hero is still entering and is drawn despite the battle; at 1300 ms the time
    // is over. The end itself no longer belongs to the entry.
    m_clock.Advance(1299);
    EXPECT_TRUE(g_objHero.IsEnteringBattle());
    EXPECT_TRUE(PlayerWorld().IsEnteringBattle());
    g_objHero.Show();
    EXPECT_GT(ShownTexts(), 0);

    m_clock.Advance(1);
    EXPECT_FALSE(g_objHero.IsEnteringBattle());
    g_objHero.Show();
    EXPECT_EQ(ShownTexts(), 0);
    // The update drops the entering flag once the deadline has passed. Setting the clock back to
    // 10 ms before the deadline proves it: by time alone the hero would be entering again.
    g_objHero.UpdateBattleEntry();
    m_clock.Set(end - 10);
    EXPECT_FALSE(g_objHero.IsEnteringBattle()) << "the flag went with the deadline";

    // Outside a battle the hero is drawn.
    QueryDefaultBattle()->SetActive(false);
    g_objHero.Show();
    EXPECT_GT(ShownTexts(), 0);
}

TEST_F(HeroBattleTest, TheActiveMapIsTheBattleFieldOnlyWhileTheBattleIsShown) {
    EXPECT_EQ(g_objHero.GetActiveMap(), QueryDefaultGamemap());
    // This is only an address to compare with. It must never be dereferenced, so nothing in this
    // test may use the map behind it.
    IGamemap* field = reinterpret_cast<IGamemap*>(0x1000);
    QueryDefaultBattle()->SetMap(field);
    // Setting the battle's map is not enough: while the battle is not shown the world map stays
    // active.
    EXPECT_EQ(g_objHero.GetActiveMap(), QueryDefaultGamemap());
    QueryDefaultBattle()->SetActive(true);
    EXPECT_EQ(g_objHero.GetActiveMap(), field);
}

TEST_F(HeroBattleTest, WatchModeFollowsTheBattlesModeAndTheHerosTeam) {
    CFakeWorld world;
    world.hero = &g_objHero;
    IPlayerWorld* before = &PlayerWorld();
    SetPlayerWorld(&world);
    CBattle* battle = QueryDefaultBattle();
    // Mode 1 counts as watching for a hero without a team, mode 2 for a hero in one. The checks
    // below go through all four combinations, after one showing that a mode means nothing while no
    // battle is shown.
    battle->SetWatchMode(1);
    EXPECT_FALSE(g_objHero.IsBattleWatchMode()) << "no battle shown";
    battle->SetActive(true);
    EXPECT_TRUE(g_objHero.IsBattleWatchMode());
    battle->SetWatchMode(2);
    EXPECT_FALSE(g_objHero.IsBattleWatchMode());
    world.team = {kHeroId, 1000930};
    EXPECT_TRUE(g_objHero.IsBattleWatchMode());
    battle->SetWatchMode(1);
    EXPECT_FALSE(g_objHero.IsBattleWatchMode());
    SetPlayerWorld(before);
}

TEST_F(HeroBattleTest, BattleMarksCycleAfterAppearingAndGoWithTheStatusBit) {
    // The appearing effect ends after 500 ms, so that advancing 600 ms is sure to finish it.
    plat::effect3d::SetEffectDuration("battletop_appear", 500);
    plat::effect3d::SetEffectDuration("battletop_Cyc", 0);
    CTestPlayer* fighter = AddRole(1000940, 0, 4, 4, "Fighter");
    CTestPlayer* idle = AddRole(1000941, 0, 5, 5, "Idle");
    fighter->SetStatus(0x20000, 0);
    // The battle record starts the appearing marks.
    fighter->AddEffect("battletop_appear");
    // The mark's state goes from 0, none, through 1, appearing, to 2, cycling.
    fighter->SetBattleMark(1);

    g_objHero.UpdateBattleMarks();
    // The appearing effect still runs, so the update must leave the mark alone and not start the
    // cycling effect early.
    EXPECT_EQ(fighter->GetBattleMark(), 1);
    EXPECT_FALSE(fighter->TestEffect("battletop_Cyc"));

    m_clock.Advance(600);
    // The effect set has to be processed first, because the update moves on to cycling only when
    // the appearing effect has gone.
    fighter->m_pEffect->Process();
    g_objHero.UpdateBattleMarks();
    EXPECT_EQ(fighter->GetBattleMark(), 2);
    EXPECT_TRUE(fighter->TestEffect("battletop_Cyc"));
    EXPECT_FALSE(idle->TestEffect("battletop_Cyc"));

    // A watchable role without marks gets the cycling ones.
    idle->SetStatus(0x20000, 0);
    g_objHero.UpdateBattleMarks();
    EXPECT_TRUE(idle->TestEffect("battletop_Cyc"));

    // The bit goes while the marks still appear: both stop.
    idle->AddEffect("battletop_appear");
    idle->SetBattleMark(1);
    // Without the status bit the update takes the mark back to 0 and removes both effects,
    // whichever stage they were in.
    idle->SetStatus(0, 0);
    g_objHero.UpdateBattleMarks();
    EXPECT_EQ(idle->GetBattleMark(), 0);
    EXPECT_FALSE(idle->TestEffect("battletop_appear"));
    EXPECT_FALSE(idle->TestEffect("battletop_Cyc"));
}

TEST_F(HeroBattleTest, BattlePhantlingsAreFoundByEitherIdButNeverByZero) {
    // Zero stands for an unused id. The first two records both contain one, yet a search for 0
    // must find nothing.
    g_objHero.AddBattlePhantling(Record(0, 77, 1));
    g_objHero.AddBattlePhantling(Record(88, 0, 2));
    g_objHero.AddBattlePhantling(Record(77, 99, 3));
    EXPECT_EQ(g_objHero.FindBattlePhantling(0), nullptr);
    ASSERT_NE(g_objHero.FindBattlePhantling(77), nullptr);
    // 77 is in the first record at byte 12 and in the third at byte 8; the order of adding
    // decides, not the field.
    EXPECT_EQ((*g_objHero.FindBattlePhantling(77))[0], 1) << "the first record holding it";
    EXPECT_EQ((*g_objHero.FindBattlePhantling(88))[0], 2);
    EXPECT_EQ((*g_objHero.FindBattlePhantling(99))[0], 3);
    EXPECT_EQ(g_objHero.FindBattlePhantling(5), nullptr);
    EXPECT_EQ(g_objHero.GetBattlePhantlingList().size(), 3u);
    // Clearing the pending list also empties the phantling records.
    g_objHero.ClearPendingList();
    EXPECT_EQ(g_objHero.FindBattlePhantling(77), nullptr);
}

TEST_F(HeroBattleTest, DangerAndTheBattleResultAreClearedByTheReset) {
    g_objHero.SetDanger();
    EXPECT_EQ(g_objHero.IsInDanger(), 1);
    // The result is held by reference, so these writes change the hero's own record and give the
    // reset something to clear.
    CHero::SBattleResult& result = g_objHero.GetBattleResult();
    result.ucResult = 1;
    result.dwValue[5] = 9;
    result.vecItem = {1, 2};
    g_objHero.AddBattlePhantling(Record(1, 2, 3));
    g_objHero.StartBattleEntry();
    g_objHero.Reset();
    // The hero is global, so the test gives it the fixture's id again after the reset.
    g_objHero.SetID(kHeroId);
    EXPECT_EQ(g_objHero.IsInDanger(), 0);
    EXPECT_EQ(g_objHero.GetBattleResult().ucResult, 0);
    EXPECT_EQ(g_objHero.GetBattleResult().dwValue[5], 0u);
    EXPECT_TRUE(g_objHero.GetBattleResult().vecItem.empty());
    EXPECT_TRUE(g_objHero.GetBattlePhantlingList().empty());
    EXPECT_FALSE(g_objHero.IsEnteringBattle());
}

} // namespace
