#include "world/GamePlayerSet.h"

#include "TeamWorldTestSupport.h"

#include "battle/Battle.h"
#include "dataset/GameDataSet.h"
#include "effect3d/IMy3DEffect.h"
#include "foundation/BaseFunc.h"
#include "gfx/GfxRecorder.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "peer/PeerConnect.h"
#include "role/Hero.h"
#include "role/PlayerHeap.h"
#include "role/PlayerWorld.h"
#include "roledata/RoleData.h"
#include "roleview/IRoleView.h"
#include "support/LogLines.h"
#include "support/SmallFieldStage.h"
#include "support/TestRoleData.h"
#include "support/TestSupport.h"
#include "time/TimeSource.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Cells = std::set<std::pair<int, int>>;

// A player role whose mouse hit the tests can set.
class CTestPlayer : public CPlayer {
public:
    using CRole::m_nMouseHit;
};

// Puts the hero's sync cell.
void PlaceHero(int x, int y) {
    g_objHero.SetSyncPos(x, y);
}

// The hero's answers the set asks through the player role's world.
class CHeroWorld : public CPlayerSetWorld {
public:
    bool IsTeamMember(OBJID id) override { return team.count(id) != 0; }
    bool IsGrazingRole(OBJID id) override { return grazing.count(id) != 0; }
    bool IsEnteringBattle() override { return enteringBattle; }

    std::set<OBJID> team;
    std::set<OBJID> grazing;
    bool enteringBattle = false;
};

// Installs a hero world for the scope.
class ScopedHeroWorld {
public:
    CHeroWorld world;

private:
    worldtest::ScopedPlayerWorld m_installed{&world};
};

constexpr OBJID kNpc = 400100;
constexpr OBJID kPlayer = 1000100;
constexpr const char* kNoLegion = "no legion";

// Every test starts with the 12 x 8 test field as the default map (all of it
// on the 800 x 600 screen), an empty player set and legion cache, the manual
// clock, no battle shown and the stand-ins reset; the set is emptied again
// after the test.
class PlayerSetTest : public ::testing::Test {
protected:
    PlayerSetTest() {
        testsupport::EnterSmallFieldStage();
        QueryDefaultBattle()->SetActive(false);
        g_objHero.SetID(0);
        PlaceHero(0, 0);
        g_objPlayerSet.DelAllPlayer(0);
        g_objPlayerSet.ClearSyndicateCache();
        GameDataSetQuery()->Clear();
        GameDataSetQuery()->SetStr(TEXTID_NO_SYNDICATE, kNoLegion);
    }
    ~PlayerSetTest() override {
        g_objPlayerSet.DelAllPlayer(0);
        g_objPlayerSet.ClearSyndicateCache();
        PlaceHero(0, 0);
        g_objNetwork.Destroy();
        GameDataSetQuery()->Clear();
        QueryDefaultBattle()->SetActive(false);
        testsupport::LeaveSmallFieldStage();
    }

    static IGamemap* Map() { return QueryDefaultGamemap(); }

    // A role of the private heap on cell (x, y), its sync cell the same.
    static CTestPlayer* Make(OBJID id, int kind = 0, int x = 5, int y = 4, int dir = 0) {
        auto* role = new CTestPlayer;
        EXPECT_NE(role, nullptr);
        role->m_Info.id = id;
        role->SetRoleKind(kind);
        role->SetPos(x, y);
        role->SetSyncPos(x, y);
        role->SetDir(dir);
        return role;
    }
    static CTestPlayer* Add(OBJID id, int kind = 0, int x = 5, int y = 4, int dir = 0) {
        CTestPlayer* role = Make(id, kind, x, y, dir);
        EXPECT_TRUE(g_objPlayerSet.AddPlayer(role));
        return role;
    }
    // A role with a view whose body covers the whole screen, under the mouse.
    static CTestPlayer* AddPickable(OBJID id, int x, int y) {
        auto* role = new CTestPlayer;
        EXPECT_TRUE(role->CreateAt(1001, 1, id, nullptr));
        role->SetPos(x, y);
        role->SetSyncPos(x, y);
        role->m_nMouseHit = 1;
        plat::roleview::SetHitBox(role->GetView(), -1000, -1000, 2000, 2000);
        EXPECT_TRUE(g_objPlayerSet.AddPlayer(role));
        return role;
    }

    // Every blocked cell of the test field and around it.
    static Cells Blocked() {
        Cells cells;
        for (int x = -2; x < 14; ++x)
            for (int y = -2; y < 10; ++y)
                if (Map()->GetCellMask(x, y) != 0 && Map()->IsCellBlocked(x, y))
                    cells.insert({x, y});
        return cells;
    }
    static Cells Minus(Cells a, const Cells& b) {
        for (const auto& c : b)
            a.erase(c);
        return a;
    }

    testsupport::TempCwd m_cwd;
    testsupport::ManualClock m_clock{300000};
};

TEST_F(PlayerSetTest, AddRefusesInvalidPointersAndDuplicateIds) {
    CTestPlayer* first = Add(kNpc, 1);
    EXPECT_EQ(first->GetRegisteredMap(), Map());

    CTestPlayer onStack; // not a block of the private heap
    onStack.m_Info.id = kNpc + 1;
    EXPECT_FALSE(g_objPlayerSet.AddPlayer(&onStack));
    EXPECT_FALSE(g_objPlayerSet.AddPlayer(nullptr));

    const Cells before = Blocked();
    CTestPlayer* twin = Make(kNpc, 1, 9, 2);
    EXPECT_FALSE(g_objPlayerSet.AddPlayer(twin));
    // The refused role stays with the caller: nothing marked, not registered.
    EXPECT_EQ(Blocked(), before);
    EXPECT_EQ(twin->GetRegisteredMap(), nullptr);
    EXPECT_EQ(g_objPlayerSet.GetPlayerAmount(), 1);
    EXPECT_EQ(g_objPlayerSet.GetPlayer(kNpc, 0), first);
    delete twin;
}

TEST_F(PlayerSetTest, CellsMarkedByKindAndClearedWhenTheRoleLeaves) {
    // Every role stands on cell (3, 4), clear of the field's walls.
    const Cells square = {{2, 3}, {2, 4}, {2, 5}, {3, 3}, {3, 4}, {3, 5}, {4, 3}, {4, 4}, {4, 5}};
    struct Case {
        int kind;
        int dir;
        Cells marked;
    } cases[] = {
        {1, 0, square},
        {7, 3, square},
        {10, 0, square},
        {9, 0, {{3, 4}}},
        {23, 0, {{3, 4}}},
        {14, 0, {{2, 4}, {3, 4}, {4, 4}}},
        {14, 5, {{2, 4}, {3, 3}, {3, 4}, {4, 4}, {3, 5}}},
        {14, 6, {{3, 5}, {3, 4}, {3, 3}}},
        {14, 11, {{3, 5}, {2, 4}, {3, 4}, {3, 3}, {4, 4}}}, // direction 3
        {8, 0, {}},
        {28, 0, {}},
    };
    const Cells walls = Blocked();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " dir " << c.dir);
        Add(kNpc, c.kind, 3, 4, c.dir);
        EXPECT_EQ(Minus(Blocked(), walls), c.marked);
        EXPECT_TRUE(g_objPlayerSet.DelPlayer(kNpc, 1));
        EXPECT_EQ(Blocked(), walls);
    }
    // A role that walked and turned since it came gives back the cells it
    // marked then.
    for (int kind : {1, 9, ROLEKIND_BOOTH}) {
        SCOPED_TRACE(kind);
        CTestPlayer* walker = Add(kNpc, kind, 3, 4, 1);
        walker->SetPos(1, 6);
        walker->SetDir(2);
        EXPECT_TRUE(g_objPlayerSet.DelPlayer(kNpc, 1));
        EXPECT_EQ(Blocked(), walls);
    }
    // Marks count: a second role on the square keeps it blocked.
    Add(kNpc, 1, 3, 4);
    Add(kNpc + 1, 1, 3, 4);
    g_objPlayerSet.DelPlayer(kNpc, 1);
    EXPECT_EQ(Minus(Blocked(), walls), square);
    EXPECT_FALSE(g_objPlayerSet.DelPlayer(kNpc, 1));
}

TEST_F(PlayerSetTest, DelPlayerWithoutDeleteHandsTheRoleBack) {
    const Cells walls = Blocked();
    CTestPlayer* role = Add(kNpc, 1);
    EXPECT_TRUE(g_objPlayerSet.DelPlayer(kNpc, 0));
    EXPECT_EQ(g_objPlayerSet.GetPlayerAmount(), 0);
    EXPECT_EQ(Blocked(), walls);
    EXPECT_TRUE(CPlayer::IsValidPtr(role));
    delete role;
}

TEST_F(PlayerSetTest, LeavingBoothClearsItsCryAndBossPlaysItsExitEffect) {
    CTestPlayer* booth = Add(kNpc, ROLEKIND_BOOTH);
    booth->SetBoothCry("cheap swords");
    EXPECT_TRUE(g_objPlayerSet.DelPlayer(kNpc, 0));
    EXPECT_STREQ(booth->GetBoothCry(), "");
    delete booth;

    Add(kNpc, ROLEKIND_BOSS, 3, 2);
    plat::gfx::Reset();
    EXPECT_TRUE(g_objPlayerSet.DelPlayer(kNpc, 1));
    Map()->Show();
    const auto effects = plat::gfx::Calls(plat::gfx::DrawKind::Effect);
    ASSERT_EQ(effects.size(), 1u);
    int wx = 0, wy = 0;
    Map()->CellToWorld(3, 2, &wx, &wy);
    EXPECT_EQ(effects[0].text, "boss_out");
    EXPECT_EQ(effects[0].x1, wx);
    EXPECT_EQ(effects[0].y1, wy);
    EXPECT_EQ(effects[0].a, -1);
}

TEST_F(PlayerSetTest, CullDeletesRolesOutOfSightWithTheFullCleanUp) {
    const Cells walls = Blocked();
    // Every role stands on the field; its sync cell says where the server
    // last saw it. The sight range is 18 cells.
    auto place = [](OBJID id, int kind, int syncX, int syncY) {
        CTestPlayer* role = Add(id, kind, 5, 4);
        role->SetSyncPos(syncX, syncY);
        return role;
    };
    place(kNpc, 1, 40, 4);                  // out of sight: culled
    place(kNpc + 1, ROLEKIND_BOOTH, 4, 40); // out of sight: culled
    place(kNpc + 2, 9, 19, 19);             // 18 cells away: in sight
    place(kNpc + 3, ROLEKIND_NEVER_CULLED, 40, 40);
    place(ID_PLACEMENT_PREVIEW, 1, 40, 40);
    place(kPlayer, 1, 40, 40); // a member of another player's team
    place(kPlayer + 1, 1, 40, 40);
    g_objPlayerSet.AddTeam(kPlayer + 1);
    g_objPlayerSet.AddTeamMember(kPlayer, kPlayer + 1);
    ASSERT_TRUE(g_objPlayerSet.IsInOtherTeam(kPlayer));
    ASSERT_FALSE(g_objPlayerSet.IsInOtherTeam(kPlayer + 1)); // a leader
    ScopedHeroWorld hero;
    place(kPlayer + 2, 1, 40, 40); // a member of the hero's team
    hero.world.team.insert(kPlayer + 2);
    place(kNpc + 4, ROLEKIND_CALLED_PHANTLING, 40, 40); // follows the hero
    hero.world.grazing.insert(kNpc + 4);
    place(kNpc + 5, ROLEKIND_CALLED_PHANTLING, 40, 40);

    // No hero cell yet: nothing is culled.
    g_objPlayerSet.DelOutOfRangePlayers(0, 1);
    g_objPlayerSet.DelOutOfRangePlayers(1, -3);
    EXPECT_EQ(g_objPlayerSet.GetPlayerAmount(), 10);

    g_objPlayerSet.DelOutOfRangePlayers(1, 1);
    std::vector<OBJID> left;
    for (int i = 0; i < g_objPlayerSet.GetPlayerAmount(); ++i)
        left.push_back(g_objPlayerSet.GetPlayerByIndex(static_cast<unsigned>(i))->GetID());
    EXPECT_EQ(left, (std::vector<OBJID>{kNpc + 2, kNpc + 3, ID_PLACEMENT_PREVIEW, kPlayer,
                                        kPlayer + 2, kNpc + 4}));
    // Once the survivors that mark cells are gone, no cell is left blocked:
    // the culled roles took their marks with them.
    g_objPlayerSet.DelPlayer(kPlayer, 1);
    g_objPlayerSet.DelPlayer(kPlayer + 2, 1);
    g_objPlayerSet.DelPlayer(ID_PLACEMENT_PREVIEW, 1);
    g_objPlayerSet.DelPlayer(kNpc + 2, 1);
    EXPECT_EQ(Blocked(), walls);
}

TEST_F(PlayerSetTest, AFullSetDropsRolesOutOfSightFirstThenRefusesWithOneLine) {
    // Half the set stands out of the hero's sight, half in it.
    PlaceHero(5, 4);
    for (int i = 0; i < PLAYER_SET_CAPACITY; ++i)
        Add(kPlayer + static_cast<OBJID>(i), 0, 5, 4)->SetSyncPos(i % 2 == 0 ? 5 : 40, 4);
    EXPECT_EQ(g_objPlayerSet.GetPlayerAmount(), PLAYER_SET_CAPACITY);
    // A new role makes room by the cull.
    EXPECT_TRUE(g_objPlayerSet.HasRoomForRole());
    EXPECT_EQ(g_objPlayerSet.GetPlayerAmount(), PLAYER_SET_CAPACITY / 2);
    for (int i = g_objPlayerSet.GetPlayerAmount(); i < PLAYER_SET_CAPACITY; ++i)
        Add(kPlayer + 5000 + static_cast<OBJID>(i), 0, 5, 4);
    // All in sight: the next roles are refused, in one log line.
    for (int i = 0; i < 3; ++i) {
        CTestPlayer* extra = Make(kPlayer + 9000 + static_cast<OBJID>(i));
        EXPECT_FALSE(g_objPlayerSet.AddPlayer(extra));
        delete extra;
    }
    EXPECT_FALSE(g_objPlayerSet.HasRoomForRole());
    EXPECT_EQ(g_objPlayerSet.GetPlayerAmount(), PLAYER_SET_CAPACITY);
    EXPECT_EQ(testsupport::DebugLogLinesWith("the most it keeps").size(), 1u);
    // With room again, a later flood is told anew.
    g_objPlayerSet.DelPlayer(kPlayer + 9999, 1);
    g_objPlayerSet.DelPlayer(kPlayer + 5000 + PLAYER_SET_CAPACITY - 1, 1);
    EXPECT_TRUE(g_objPlayerSet.HasRoomForRole());
}

TEST_F(PlayerSetTest, ProcessCullsAroundTheHerosSyncCell) {
    Add(kNpc, 1)->SetSyncPos(30, 30);
    Add(kNpc + 1, 1)->SetSyncPos(12, 12);
    g_objPlayerSet.Process(); // no hero cell yet
    EXPECT_EQ(g_objPlayerSet.GetPlayerAmount(), 2);
    PlaceHero(5, 5);
    g_objPlayerSet.Process();
    ASSERT_EQ(g_objPlayerSet.GetPlayerAmount(), 1);
    EXPECT_EQ(g_objPlayerSet.GetPlayerByIndex(0)->GetID(), kNpc + 1);

    // A role found in sight stays while nothing moves; the frame after its own
    // sync cell or the hero's is stored checks it again.
    auto amountAfterFrames = [] {
        for (int i = 0; i < 3; ++i)
            g_objPlayerSet.Process();
        return g_objPlayerSet.GetPlayerAmount();
    };
    EXPECT_EQ(amountAfterFrames(), 1);
    g_objPlayerSet.GetPlayerByIndex(0)->SetSyncPos(30, 5);
    EXPECT_EQ(amountAfterFrames(), 0);

    Add(kNpc + 2, 1)->SetSyncPos(20, 5); // 15 cells from the hero
    EXPECT_EQ(amountAfterFrames(), 1);
    PlaceHero(1, 5); // now 19
    EXPECT_EQ(amountAfterFrames(), 0);

    // A role that takes the place of one found in sight is checked afresh.
    Add(kNpc + 3, 1)->SetSyncPos(2, 5);
    EXPECT_EQ(amountAfterFrames(), 1);
    g_objPlayerSet.DelPlayer(kNpc + 3, 1);
    Add(kNpc + 4, 1)->SetSyncPos(30, 5);
    EXPECT_EQ(amountAfterFrames(), 0);
}

TEST_F(PlayerSetTest, LookupsScanNewestFirstAndByNameFindPlayersOnly) {
    CTestPlayer* npc = Add(kNpc, 1, 2, 2);
    npc->SetName("Gus");
    CTestPlayer* companion = Add(ID_COMPANION, 0, 3, 3);
    companion->SetName("Gus");
    CTestPlayer* player = Add(kPlayer, 11, 2, 2);
    player->SetName("Ann");
    CTestPlayer* other = Add(kPlayer + 1, 11, 7, 1);
    other->SetName("Gus");

    EXPECT_EQ(g_objPlayerSet.GetPlayerByName("Gus"), other);
    EXPECT_EQ(g_objPlayerSet.GetPlayerByName("gus"), nullptr);
    EXPECT_EQ(g_objPlayerSet.GetPlayerByName(nullptr), nullptr);
    g_objPlayerSet.DelPlayer(kPlayer + 1, 1);
    EXPECT_EQ(g_objPlayerSet.GetPlayerByName("Gus"), nullptr); // NPC and companion never

    EXPECT_EQ(g_objPlayerSet.GetPlayerAtCell(2, 2, 0), player);
    EXPECT_EQ(g_objPlayerSet.GetPlayerAtCell(2, 2, 1), npc);
    EXPECT_EQ(g_objPlayerSet.GetPlayerAtCell(2, 3, 0), nullptr);
    EXPECT_EQ(g_objPlayerSet.GetPlayerByIndex(0), npc);
    EXPECT_EQ(g_objPlayerSet.GetPlayerByIndex(3), nullptr);

    // With the hero flag the hero's id gives the hero (once the hero is a
    // role), even when a role of the set has that id; without it the role.
    g_objHero.SetID(kNpc);
    EXPECT_EQ(g_objPlayerSet.GetPlayer(kNpc, 0), npc);
    EXPECT_EQ(g_objPlayerSet.GetPlayer(kNpc, 1), &g_objHero);
    EXPECT_EQ(FindRoleById(kPlayer), player);
}

TEST_F(PlayerSetTest, ProcessDropsRolesDeletedBehindItsBack) {
    const Cells walls = Blocked();
    Add(kNpc);
    CTestPlayer* gone = Add(kNpc + 1, 1, 3, 4);
    Add(kNpc + 2);
    delete gone; // takes itself off the map; the set still lists it
    EXPECT_EQ(g_objPlayerSet.GetPlayer(kNpc + 1, 0), nullptr);
    EXPECT_EQ(g_objPlayerSet.GetPlayerByIndex(1), nullptr);
    EXPECT_NE(Blocked(), walls);
    g_objPlayerSet.Process();
    ASSERT_EQ(g_objPlayerSet.GetPlayerAmount(), 2);
    EXPECT_EQ(g_objPlayerSet.GetPlayerByIndex(1)->GetID(), kNpc + 2);
    EXPECT_EQ(Blocked(), walls); // its cells were freed without touching it
}

TEST_F(PlayerSetTest, FocusGoesToTheNearerRoleTiesToTheLowerIndexAndNonPlayersFirst) {
    SetMousePick(400, 300, 1);
    struct Case {
        const char* what;
        std::vector<std::pair<OBJID, POINT>> roles; // in the order added
        OBJID focus;
    } cases[] = {
        {"nearer wins", {{kNpc, {2, 2}}, {kNpc + 1, {3, 3}}}, kNpc + 1},
        {"nearer wins, added first", {{kNpc + 1, {3, 3}}, {kNpc, {2, 2}}}, kNpc + 1},
        {"tie: the lower index", {{kNpc, {3, 2}}, {kNpc + 1, {2, 3}}}, kNpc},
        // The walk meets the player first: the NPC behind it still wins.
        {"player met first", {{kNpc, {1, 1}}, {kPlayer, {4, 4}}}, kNpc},
        // The walk meets the NPC first: the player in front takes the focus.
        {"NPC met first", {{kPlayer, {4, 4}}, {kNpc, {1, 1}}}, kPlayer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [id, cell] : c.roles)
            AddPickable(id, cell.x, cell.y);
        g_objPlayerSet.Process();
        CPlayer* focus = g_objPlayerSet.GetFocusRole(0);
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->GetID(), c.focus);
        g_objPlayerSet.DelAllPlayer(1);
    }

    // Roles with status bit 0x20 are never the frame's focus.
    AddPickable(kNpc, 2, 2)->SetStatus(ROLESTATUS_BIT5, 0);
    g_objPlayerSet.Process();
    EXPECT_EQ(g_objPlayerSet.GetFocusRole(0), nullptr);
    // ... but a pick with bit 2 may take them.
    EXPECT_NE(g_objPlayerSet.GetFocusRole(2), nullptr);
    EXPECT_EQ(g_objPlayerSet.GetFocusRole(4), nullptr);
}

TEST_F(PlayerSetTest, PickModesPreferPlayersOrNonPlayers) {
    SetMousePick(400, 300, 1);
    using Layout = std::vector<std::pair<OBJID, POINT>>; // in the order added
    // The walk meets the NPC first, then the player in front of it.
    const Layout npcFirst = {{kPlayer, {4, 4}}, {kNpc, {2, 2}}};
    // The walk meets the player first: any non-player after it wins.
    const Layout playerFirst = {{kNpc, {2, 2}}, {kPlayer, {4, 4}}, {kNpc + 1, {1, 1}}};
    struct Case {
        const char* what;
        const Layout* roles;
        int mode;
        OBJID chosen;
    } cases[] = {
        {"plain: the player in front", &npcFirst, 1, kPlayer},
        {"non-players preferred", &npcFirst, 4, kNpc},
        {"players preferred", &npcFirst, 8, kPlayer},
        {"a non-player always beats a player", &playerFirst, 8, kNpc},
        {"the first under the mouse from the back, whatever it is", &playerFirst, 32,
         ID_PLACEMENT_PREVIEW},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [id, cell] : *c.roles)
            AddPickable(id, cell.x, cell.y);
        AddPickable(ID_PLACEMENT_PREVIEW, 9, 7); // never picked by the bit modes
        CPlayer* chosen = g_objPlayerSet.GetFocusRole(c.mode);
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen->GetID(), c.chosen);
        EXPECT_EQ(g_objPlayerSet.GetFocusRole(16), nullptr); // no focus with a companion
        g_objPlayerSet.DelAllPlayer(1);
    }
}

// A role whose name carries a mark (blinking or black) stands in front of an
// unmarked one wherever the two stand.
TEST_F(PlayerSetTest, ANameMarkPutsARoleInFrontOfTheNearerOne) {
    SetMousePick(400, 300, 1);
    struct Case {
        const char* what;
        DWORD mark; // on the farther player
        OBJID chosen;
    } cases[] = {
        {"no mark: the nearer one", 0, kPlayer + 1},
        {"blinking name", 0x1, kPlayer},
        {"black name", 0x8000, kPlayer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AddPickable(kPlayer, 1, 1)->SetStatus(c.mark, 0);
        AddPickable(kPlayer + 1, 4, 4); // met first by the walk from the back
        CPlayer* chosen = g_objPlayerSet.GetFocusRole(1);
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen->GetID(), c.chosen);
        g_objPlayerSet.DelAllPlayer(1);
    }
}

// A pick of a player finds the player under the mouse though a companion or
// an NPC stands over it (the bit modes give those the focus), the nearer of
// two players, and nobody where no player is.
TEST_F(PlayerSetTest, ThePlayerUnderTheMouseIsFoundBehindCompanionsAndNpcs) {
    SetMousePick(400, 300, 1);
    using Layout = std::vector<std::pair<OBJID, POINT>>; // in the order added
    struct Case {
        const char* what;
        Layout roles;
        OBJID player; // 0: none
    } cases[] = {
        {"a companion in front", {{kPlayer, {4, 4}}, {ID_COMPANION, {5, 5}}}, kPlayer},
        {"an NPC in front", {{kNpc, {6, 6}}, {kPlayer, {4, 4}}}, kPlayer},
        {"the nearer of two players", {{kPlayer, {2, 2}}, {kPlayer + 1, {4, 4}}}, kPlayer + 1},
        {"no player", {{kNpc, {2, 2}}, {ID_COMPANION, {3, 3}}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [id, cell] : c.roles)
            AddPickable(id, cell.x, cell.y);
        AddPickable(ID_PLACEMENT_PREVIEW, 9, 7);
        CPlayer* player = g_objPlayerSet.GetFocusPlayer();
        EXPECT_EQ(player != nullptr ? player->GetID() : 0u, c.player);
        if (c.player == kPlayer && c.roles.size() == 2 && c.roles[1].first == ID_COMPANION) {
            CPlayer* focus = g_objPlayerSet.GetFocusRole(8);
            ASSERT_NE(focus, nullptr);
            EXPECT_EQ(focus->GetID(), ID_COMPANION) << "the hover's focus is the companion";
        }
        g_objPlayerSet.DelAllPlayer(1);
    }
}

TEST_F(PlayerSetTest, ShowDrawsEveryRolesInfoEffectsUnlessABattleIsShown) {
    for (OBJID id : {kNpc, kNpc + 1, kNpc + 2})
        Add(id, 0, 3, static_cast<int>(id - kNpc) + 2)->AddInfoEffect("halo");
    auto drawn = [] {
        plat::gfx::Reset();
        g_objPlayerSet.Show();
        return plat::gfx::Calls(plat::gfx::DrawKind::Effect).size();
    };
    const std::size_t all = drawn();
    EXPECT_GT(all, 0u);
    EXPECT_EQ(all % 3, 0u);
    QueryDefaultBattle()->SetActive(true);
    EXPECT_EQ(drawn(), 0u);
    ScopedHeroWorld hero; // the hero's battle-entry delay still shows the world
    hero.world.enteringBattle = true;
    EXPECT_EQ(drawn(), all);
}

TEST_F(PlayerSetTest, DelAllPlayerDeletesEveryRoleAndOnlyAFullClearDropsTeams) {
    Add(kPlayer);
    Add(kPlayer + 1);
    g_objPlayerSet.AddTeam(kPlayer);
    g_objPlayerSet.AddTeamMember(kPlayer + 1, kPlayer);
    const int before = PlayerHeapGetCount();
    g_objPlayerSet.DelAllPlayer(1);
    EXPECT_EQ(g_objPlayerSet.GetPlayerAmount(), 0);
    EXPECT_EQ(PlayerHeapGetCount(), before - 2);
    EXPECT_TRUE(g_objPlayerSet.IsInOtherTeam(kPlayer + 1));
    g_objPlayerSet.DelAllPlayer(0);
    EXPECT_FALSE(g_objPlayerSet.IsInOtherTeam(kPlayer + 1));
}

TEST_F(PlayerSetTest, LostTeamsTakeTheirMembersAlong) {
    Add(kPlayer);
    Add(kPlayer + 1);
    Add(kPlayer + 2);
    Add(kPlayer + 3);
    g_objPlayerSet.AddTeam(kPlayer);
    g_objPlayerSet.AddTeamMember(kPlayer + 1, kPlayer);
    g_objPlayerSet.AddTeamMember(kPlayer + 2, kPlayer);
    g_objPlayerSet.Process();
    EXPECT_EQ(g_objPlayerSet.GetPlayerAmount(), 4);
    g_objPlayerSet.DelPlayer(kPlayer, 1);
    g_objPlayerSet.Process();
    ASSERT_EQ(g_objPlayerSet.GetPlayerAmount(), 1);
    EXPECT_EQ(g_objPlayerSet.GetPlayerByIndex(0)->GetID(), kPlayer + 3);
    EXPECT_FALSE(g_objPlayerSet.IsInOtherTeam(kPlayer + 1));
}

TEST_F(PlayerSetTest, PlayerRolesAskTheSetThroughTheirWorld) {
    SetMousePick(400, 300, 1);
    CTestPlayer* npc = AddPickable(kNpc, 2, 2);
    g_objPlayerSet.Process();
    g_objPlayerSet.Show(); // the focus's portrait last
    IPlayerWorld& world = PlayerWorld();
    EXPECT_EQ(world.GetFocusRole(0), npc);
    EXPECT_EQ(world.FindPlayer(kNpc, false), npc);
    EXPECT_EQ(world.FindPlayer(kNpc + 1, true), nullptr);
    EXPECT_STREQ(world.GetSyndicateName(0), kNoLegion);
    g_objPlayerSet.GetSyndicateName(31);
    g_objPlayerSet.SetSyndicateName(31, "Owls", "");
    EXPECT_STREQ(world.GetSyndicateName(31), "Owls");
}

// ---- Legion names ----

TEST_F(PlayerSetTest, UnknownLegionIsAskedOnceThroughTheNetwork) {
    peer::GamePeer server;
    ASSERT_NO_FATAL_FAILURE(peer::ConnectNetwork(server));

    EXPECT_STREQ(g_objPlayerSet.GetSyndicateName(0), kNoLegion);
    EXPECT_STREQ(g_objPlayerSet.GetSyndicateName(77), "");
    EXPECT_STREQ(g_objPlayerSet.GetSyndicateName(77), "");
    g_objPlayerSet.SetSyndicateState(78, 2); // asks for 78 as well
    g_objNetwork.ProcessNetMsg();            // the frame's records leave

    for (std::uint32_t id : {77u, 78u}) {
        peer::Record rec;
        ASSERT_TRUE(server.ExpectRecord(1107, &rec));
        EXPECT_EQ(rec.size, 32);
        EXPECT_EQ(rec.Get<std::uint16_t>(4), SYNACTION_QUERY_NAME);
        EXPECT_EQ(rec.Get<std::uint32_t>(8), id);
        EXPECT_EQ(rec.Get<std::uint8_t>(24), 0); // an empty string list
    }
    EXPECT_EQ(server.PendingBytes(100), 0u);

    const SyndicateNameEntry* entry = g_objPlayerSet.FindSyndicate(78);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->nState, 2);
    EXPECT_EQ(g_objPlayerSet.FindSyndicate(77)->nState, SYNSTATE_ASKED);
    EXPECT_EQ(g_objPlayerSet.FindSyndicate(0), nullptr);
}

TEST_F(PlayerSetTest, LegionNamesAreStoredBoundedAndStatesReset) {
    // Without a connection the request is refused; the entry is still made.
    EXPECT_STREQ(g_objPlayerSet.GetSyndicateName(5), "");
    g_objPlayerSet.SetSyndicateName(5, "Wolves", nullptr); // both texts needed
    EXPECT_STREQ(g_objPlayerSet.GetSyndicateName(5), "");
    g_objPlayerSet.SetSyndicateName(5, "Wolves", "of the north");
    EXPECT_STREQ(g_objPlayerSet.GetSyndicateName(5), "Wolves");
    EXPECT_STREQ(g_objPlayerSet.FindSyndicate(5)->szText, "of the north");
    g_objPlayerSet.SetSyndicateName(6, "Never asked", ""); // no entry: nothing
    EXPECT_EQ(g_objPlayerSet.FindSyndicate(6), nullptr);

    const std::string longName(40, 'x');
    g_objPlayerSet.SetSyndicateName(5, longName.c_str(), "");
    EXPECT_EQ(std::string(g_objPlayerSet.GetSyndicateName(5)), std::string(31, 'x'));

    g_objPlayerSet.SetSyndicateState(5, 2);
    g_objPlayerSet.ResetSyndicateStates();
    EXPECT_EQ(g_objPlayerSet.FindSyndicate(5)->nState, SYNSTATE_ASKED);
    g_objPlayerSet.ClearSyndicateCache();
    EXPECT_EQ(g_objPlayerSet.GetSyndicateAmount(), 0);
}

TEST_F(PlayerSetTest, DissolvedLegionLeavesEveryRoleOfIt) {
    CTestPlayer* member = Add(kPlayer);
    CTestPlayer* other = Add(kPlayer + 1);
    for (CTestPlayer* role : {member, other}) {
        role->SetSyndicateId(role == member ? 9 : 10);
        role->SetSyndicateRank(SYNRANK_LEADER);
        role->SetSyndicateFunds(500, 1);
        role->SetSyndicateLeaderName("Boss");
        role->SetSyndicateMemberCount(12);
        role->SetSyndicateContribution(30);
    }
    g_objPlayerSet.ClearSyndicate(9);
    EXPECT_EQ(member->GetSyndicateId(), 0u);
    EXPECT_EQ(member->GetSyndicateRank(), 0u);
    EXPECT_EQ(member->GetSyndicateFunds(), 0);
    EXPECT_STREQ(member->GetSynLeaderName(), "");
    EXPECT_EQ(member->GetSyndicateMemberCount(), 0);
    EXPECT_EQ(member->GetSyndicateContribution(), 0);
    EXPECT_EQ(other->GetSyndicateId(), 10u);
    EXPECT_EQ(other->GetSyndicateMemberCount(), 12);
}

TEST_F(PlayerSetTest, ARemovedGatherPointAndTheHerosDissolvedLegionReachTheHero) {
    Add(kNpc, ROLEKIND_GATHER_POINT);
    Add(kNpc + 1, ROLEKIND_GATHER_POINT, 8, 4);
    g_objHero.StartAttendWork(kNpc, 0);
    ASSERT_EQ(g_objHero.GetAttendTarget(), kNpc);
    EXPECT_TRUE(g_objPlayerSet.DelPlayer(kNpc + 1, 1));
    EXPECT_EQ(g_objHero.GetAttendTarget(), kNpc) << "another point goes";
    EXPECT_TRUE(g_objPlayerSet.DelPlayer(kNpc, 1));
    EXPECT_TRUE(g_objHero.HasNoAttendTarget());

    g_objHero.SetSyndicateId(9);
    g_objHero.SetSynBillboard("our words");
    g_objPlayerSet.ClearSyndicate(10);
    EXPECT_STREQ(g_objHero.GetSynBillboard(), "our words");
    g_objPlayerSet.ClearSyndicate(9);
    EXPECT_STREQ(g_objHero.GetSynBillboard(), "");
    EXPECT_EQ(g_objHero.GetSyndicateId(), 0u);
    g_objHero.SetSynBillboard("NULL");
}

TEST_F(PlayerSetTest, NpcRelationFromTheRoleData) {
    // The names' and the relation's lines, through the role data file's
    // reader.
    ASSERT_EQ(testsupport::LoadTestRoleData("relations.txt"), 3);

    CTestPlayer* player = Add(kPlayer);
    CTestPlayer* elder = Add(kNpc);
    elder->SetName("Elder");
    CTestPlayer* hermit = Add(kNpc + 1);
    hermit->SetName("Hermit");
    CTestPlayer* monster = Add(500001);
    monster->SetName("Elder");

    EXPECT_EQ(g_objPlayerSet.GetNpcRelation(player, elder), 1); // no key yet
    player->SetRelationKey(1, 3);
    EXPECT_EQ(g_objPlayerSet.GetNpcRelation(player, elder), 5);
    EXPECT_EQ(g_objPlayerSet.GetNpcRelation(player, hermit), 2); // no relation record
    player->SetRelationKey(1, 4);
    EXPECT_EQ(g_objPlayerSet.GetNpcRelation(player, elder), 1); // the key does not match
    EXPECT_EQ(g_objPlayerSet.GetNpcRelation(player, monster), 1);
    EXPECT_EQ(g_objPlayerSet.GetNpcRelation(elder, hermit), 1);
    EXPECT_EQ(g_objPlayerSet.GetNpcRelation(nullptr, elder), 1);
    RoleDataQuery()->Clear();
}

} // namespace
