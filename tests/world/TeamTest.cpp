// Other players' teams in the player set: the cache of leaders and members,
// the change of leader, the line a team is arranged in behind its leader,
// the role a companion walks behind, and the sweep of lost teams.
#include "world/GamePlayerSet.h"

#include "TeamWorldTestSupport.h"
#include "battle/Battle.h"
#include "effect3d/IMy3DEffect.h"
#include "foundation/BaseFunc.h"
#include "gfx/GfxRecorder.h"
#include "role/Hero.h"
#include "role/PlayerHeap.h"
#include "role/PlayerWorld.h"
#include "roledata/RoleData.h"
#include "roleview/IRoleView.h"
#include "support/LogLines.h"
#include "support/TestSupport.h"
#include "time/TimeSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr OBJID kLeader = 1000200;
constexpr OBJID kA = 1000201;
constexpr OBJID kB = 1000202;
constexpr OBJID kC = 1000203;
constexpr OBJID kHeroId = 1000900;

using worldtest::CTeamWorld;

class TeamTest : public ::testing::Test {
protected:
    TeamTest() : m_before(&PlayerWorld()) {
        plat::clock::SetWallTime(1700000000); // one debug-log file through the test
        ResetLogRing();
        plat::roleview::Reset();
        plat::effect3d::Reset();
        const std::string map = (testsupport::DataDir() / "maps" / "small.DMap").string();
        EXPECT_TRUE(Map()->LoadDataMap(map.c_str()));
        QueryDefaultBattle()->SetActive(false);
        g_objHero.SetID(kHeroId);
        g_objPlayerSet.DelAllPlayer(0);
        SetPlayerWorld(&m_world);
    }
    ~TeamTest() override {
        g_objPlayerSet.DelAllPlayer(0);
        for (const POINT& cell : m_blocked)
            Map()->SetCellMark(&cell, 0);
        SetPlayerWorld(m_before);
        g_objHero.SetCellPos(0, 0);
        g_objHero.SetID(0);
        plat::roleview::Reset();
        plat::effect3d::Reset();
        plat::clock::ClearWallTime();
    }

    static IGamemap* Map() { return QueryDefaultGamemap(); }

    // A role with a view in the set on (x, y), facing dir.
    static CPlayer* Add(OBJID id, int x = 5, int y = 4, int dir = 0) {
        auto* role = new CPlayer;
        EXPECT_NE(role, nullptr);
        EXPECT_TRUE(role->CreateAt(1001, 1, id, nullptr));
        role->SetPos(x, y);
        role->SetSyncPos(x, y);
        role->SetDir(dir);
        EXPECT_TRUE(g_objPlayerSet.AddPlayer(role));
        return role;
    }
    void Block(int x, int y) {
        const POINT cell{x, y};
        Map()->SetCellMark(&cell, 1);
        m_blocked.push_back(cell);
    }
    static POINT Cell(CPlayer* role) {
        POINT cell{0, 0};
        role->GetCellPos(&cell);
        return cell;
    }
    static std::vector<OBJID> Line(OBJID idLeader) {
        std::vector<OBJID> out;
        for (unsigned i = 0;; ++i) {
            const OBJID id = g_objPlayerSet.GetTeamMemberId(idLeader, i);
            if (id == 0)
                return out;
            out.push_back(id);
        }
    }
    // The direction the role's view was last told to face.
    static std::int64_t ViewDir(CPlayer* role) {
        const auto calls = plat::roleview::Calls(plat::roleview::SerialOf(role->GetView()),
                                                 plat::roleview::ViewOp::SetVariable);
        std::int64_t dir = -1;
        for (const auto& c : calls)
            if (c.ints.size() == 2 && c.ints[0] == 20)
                dir = c.ints[1];
        return dir;
    }
    static void Team(OBJID idLeader, std::initializer_list<OBJID> members) {
        g_objPlayerSet.AddTeam(idLeader);
        for (OBJID id : members)
            g_objPlayerSet.AddTeamMember(id, idLeader);
    }

    testsupport::TempCwd m_cwd;
    testsupport::ManualClock m_clock{300000};
    CTeamWorld m_world;
    IPlayerWorld* m_before;
    std::vector<POINT> m_blocked;
};

TEST_F(TeamTest, NewLeaderTakesTheFrontAndTheOldLeaderWalksLast) {
    CPlayer* leader = Add(kLeader);
    CPlayer* a = Add(kA);
    CPlayer* b = Add(kB);
    CPlayer* c = Add(kC);
    Team(kLeader, {kA, kB, kC});
    EXPECT_EQ(b->GetLeader(), a); // the line was linked as members came

    g_objPlayerSet.SetTeamLeader(kB);
    EXPECT_EQ(Line(kB), (std::vector<OBJID>{kB, kA, kC, kLeader}));
    EXPECT_TRUE(Line(kLeader).empty());
    EXPECT_EQ(g_objPlayerSet.GetTeamLeaderId(kLeader), kB);
    // Each walks behind the one before it in the new line.
    EXPECT_EQ(b->GetLeader(), nullptr);
    EXPECT_EQ(a->GetLeader(), b);
    EXPECT_EQ(c->GetLeader(), a);
    EXPECT_EQ(leader->GetLeader(), c);

    // An id that is no member (or is the leader) changes nothing.
    g_objPlayerSet.SetTeamLeader(kB);
    g_objPlayerSet.SetTeamLeader(kLeader + 50);
    EXPECT_EQ(Line(kB), (std::vector<OBJID>{kB, kA, kC, kLeader}));
}

TEST_F(TeamTest, LookUpsOfTheCachedLine) {
    Team(kLeader, {kA, kB});
    struct Case {
        OBJID id;
        OBJID leader;
        OBJID prev;
        bool member;
    };
    const Case cases[] = {
        {kLeader, kLeader, 0, false},
        {kA, kLeader, kLeader, true},
        {kB, kLeader, kA, true},
        {kC, 0, 0, false},
        {0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(g_objPlayerSet.GetTeamLeaderId(c.id), c.leader);
        EXPECT_EQ(g_objPlayerSet.GetPrevTeamMemberId(c.id), c.prev);
        EXPECT_EQ(g_objPlayerSet.IsInOtherTeam(c.id), c.member);
    }
    EXPECT_EQ(Line(kLeader), (std::vector<OBJID>{kLeader, kA, kB}));
    EXPECT_EQ(g_objPlayerSet.GetTeamMemberId(kLeader, 3), 0u);
    EXPECT_EQ(g_objPlayerSet.GetTeamMemberId(kA, 0), 0u); // no node of its own
    // The player roles see the same line through their world.
    EXPECT_EQ(PlayerWorld().GetCachedTeamMember(kB, 1), kA);
    EXPECT_EQ(PlayerWorld().GetPrevTeamMemberId(kA), kLeader);
}

TEST_F(TeamTest, AMemberListedTwiceChangesNothingAndRelinksNothing) {
    Add(kLeader);
    CPlayer* a = Add(kA);
    Team(kLeader, {kA});
    a->ClearFollowLinks();
    g_objPlayerSet.AddTeamMember(kA, kLeader);
    EXPECT_EQ(Line(kLeader), (std::vector<OBJID>{kLeader, kA}));
    EXPECT_EQ(a->GetLeader(), nullptr);
}

TEST_F(TeamTest, ArrangeTeamLinesMembersThenCompanionsBehindTheLeader) {
    // Facing direction 0 (dy 1), "behind" is one row up.
    CPlayer* leader = Add(kLeader, 3, 6, 0);
    CPlayer* a = Add(kA, 1, 1);
    CPlayer* b = Add(kB, 1, 1);
    Team(kLeader, {kA, kB});
    Block(3, 4); // b's first choice: it turns to direction 2 (dx -1)
    RoleDataQuery()->SetRecord(ROLETABLE_COMPANION, 7, CRoleRecord().PutU32(4, 1001));
    ASSERT_TRUE(leader->SetCompanion(7));
    CPlayer* companion = leader->GetCompanion();

    g_objPlayerSet.ArrangeTeam(kLeader);
    EXPECT_EQ(Cell(a).x, 3);
    EXPECT_EQ(Cell(a).y, 5);
    EXPECT_EQ(a->GetSyncX(), 3);
    EXPECT_EQ(a->GetSyncY(), 6); // the previous role's cell
    EXPECT_EQ(a->GetDir(), 0);
    EXPECT_EQ(Cell(b).x, 4);
    EXPECT_EQ(Cell(b).y, 5);
    EXPECT_EQ(b->GetDir(), 2);
    EXPECT_EQ(ViewDir(b), 2);
    EXPECT_EQ(Cell(leader).x, 3); // the leader stays
    EXPECT_EQ(Cell(leader).y, 6);
    // The leader's companion comes after the last member.
    EXPECT_EQ(Cell(companion).x, 5);
    EXPECT_EQ(Cell(companion).y, 5);
    EXPECT_EQ(companion->GetSyncX(), 4);

    // A mounted member keeps two cells from the one before it, and so does
    // a companion that walks behind it.
    b->SetMount(1);
    g_objPlayerSet.ArrangeTeam(kLeader);
    EXPECT_EQ(Cell(b).x, 3);
    EXPECT_EQ(Cell(b).y, 3);
    EXPECT_EQ(Cell(companion).x, 3);
    EXPECT_EQ(Cell(companion).y, 1);
    RoleDataDestroy();
}

TEST_F(TeamTest, PlaceBehindWithEveryTrialCellBlockedTakesThePreviousCell) {
    CPlayer* prev = Add(kLeader, 5, 4, 0);
    CPlayer* role = Add(kA, 1, 1);
    Block(5, 3);
    Block(6, 4);
    Block(5, 5);
    Block(4, 4);
    int dir = 0;
    POINT pos{5, 4};
    g_objPlayerSet.PlaceBehind(role, prev, &dir, &pos);
    EXPECT_EQ(pos.x, 5);
    EXPECT_EQ(pos.y, 4);
    EXPECT_EQ(dir, 0);
    EXPECT_EQ(Cell(role).x, 5);
    EXPECT_EQ(Cell(role).y, 4);
    g_objPlayerSet.PlaceBehind(nullptr, prev, &dir, &pos); // ignored
}

TEST_F(TeamTest, TheHerosTeamIsArrangedFromItsLeaderOrLogsTheMissingLeader) {
    g_objHero.SetCellPos(5, 6);
    g_objHero.SetDir(0);
    CPlayer* a = Add(kA, 1, 1);
    m_world.team = {kHeroId, kA, kB}; // kB is out of view
    g_objPlayerSet.ArrangeTeam(kHeroId);
    EXPECT_EQ(Cell(a).x, 5);
    EXPECT_EQ(Cell(a).y, 5);

    m_world.team = {kLeader, kA};
    g_objPlayerSet.ArrangeTeam(kLeader);
    // "Leader not found: %s, line %d" in the game's code page.
    EXPECT_FALSE(
        testsupport::DebugLogLinesStarting("\xd5\xd2\xb2\xbb\xb5\xbd\xb6\xd3\xb3\xa4").empty());
}

TEST_F(TeamTest, CompanionsFollowTheNearestEarlierCompanionOrTheLastMember) {
    Add(kLeader);
    Add(kA);
    CPlayer* b = Add(kB);
    CPlayer* c = Add(kC);
    Team(kLeader, {kA, kB, kC});
    RoleDataQuery()->SetRecord(ROLETABLE_COMPANION, 7, CRoleRecord().PutU32(4, 1001));
    ASSERT_TRUE(b->SetCompanion(7));
    ASSERT_TRUE(c->SetCompanion(7));
    // c's companion walks behind b's; b's, with no earlier companion and
    // none on the leader, behind the team's last member.
    EXPECT_EQ(g_objPlayerSet.GetCompanionFollowTarget(c->GetCompanion()), b->GetCompanion());
    EXPECT_EQ(g_objPlayerSet.GetCompanionFollowTarget(b->GetCompanion()), c);
    EXPECT_EQ(g_objPlayerSet.GetCompanionFollowTarget(nullptr), nullptr);
    // The companions' follow links agree.
    EXPECT_EQ(c->GetCompanion()->GetLeader(), b->GetCompanion());
    RoleDataDestroy();
}

TEST_F(TeamTest, IsTeamInViewNeedsEveryMember) {
    Add(kLeader);
    Add(kA);
    Team(kLeader, {kA, kB});
    EXPECT_FALSE(g_objPlayerSet.IsTeamInView(kA));
    Add(kB);
    EXPECT_TRUE(g_objPlayerSet.IsTeamInView(kA));
    EXPECT_FALSE(g_objPlayerSet.IsTeamInView(kC)); // in no team
    m_world.team = {kHeroId, kC};
    EXPECT_FALSE(g_objPlayerSet.IsTeamInView(kC));
    Add(kC);
    EXPECT_TRUE(g_objPlayerSet.IsTeamInView(kC));
}

TEST_F(TeamTest, ALostTeamDeletesItsLinkedMembersAndLeavesNoLinkBehind) {
    Add(kLeader);
    CPlayer* a = Add(kA);
    CPlayer* b = Add(kB);
    Add(kC); // no member
    Team(kLeader, {kA, kB});
    ASSERT_EQ(b->GetLeader(), a);
    const int before = PlayerHeapGetCount();
    g_objPlayerSet.DelPlayer(kLeader, 1);
    g_objPlayerSet.DelLostTeams();
    EXPECT_EQ(PlayerHeapGetCount(), before - 3);
    ASSERT_EQ(g_objPlayerSet.GetPlayerAmount(), 1);
    EXPECT_EQ(g_objPlayerSet.GetPlayerByIndex(0)->GetID(), kC);
    EXPECT_EQ(g_objPlayerSet.GetTeamLeaderId(kA), 0u);
    EXPECT_TRUE(Line(kLeader).empty());
    // A second sweep finds nothing left to delete.
    g_objPlayerSet.DelLostTeams();
    EXPECT_EQ(g_objPlayerSet.GetPlayerAmount(), 1);
}

} // namespace
