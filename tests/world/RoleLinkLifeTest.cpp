// Links between roles die with the role: whichever end of a link the player
// set deletes first (a role leaving the view, a server record deleting it, a
// map change), no role left behind keeps a pointer to it, and a frame of the
// roles left runs clean. Run under the sanitizers, a pointer left behind is a
// use after free.
#include "world/GamePlayerSet.h"

#include "TeamWorldTestSupport.h"
#include "battle/Battle.h"
#include "effect3d/IMy3DEffect.h"
#include "role/Hero.h"
#include "role/PlayerHeap.h"
#include "role/PlayerWorld.h"
#include "roledata/RoleData.h"
#include "roleview/IRoleView.h"
#include "support/TestSupport.h"
#include "time/TimeSource.h"
#include "world/RoleDataFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace role_link_life_test {

namespace {

constexpr OBJID kFirst = 1000301;
constexpr OBJID kSecond = 1000302;
constexpr OBJID kThird = 1000303;
constexpr OBJID kHeroId = 1000900;
constexpr std::uint32_t kCompanionType = 1101;
constexpr int kCarrierLook = 1001;

using worldtest::CTeamWorld;

class RoleLinkLifeTest : public ::testing::Test {
protected:
    RoleLinkLifeTest() : m_before(&PlayerWorld()) {
        plat::roleview::Reset();
        plat::effect3d::Reset();
        const std::string map = (testsupport::DataDir() / "maps" / "small.DMap").string();
        EXPECT_TRUE(QueryDefaultGamemap()->LoadDataMap(map.c_str()));
        QueryDefaultBattle()->SetActive(false);
        g_objHero.SetID(kHeroId);
        g_objPlayerSet.DelAllPlayer(0);
        SetPlayerWorld(&m_world);
        // The companion the program ships.
        EXPECT_GT(
            LoadRoleDataFile((testsupport::RepoDir() / "data" / "roledata" / "world.txt").string()),
            0);
        // A carrier look with two seats, as the role data file gives it.
        m_cwd.Write("carrier.txt", "carrier 1001 810 811 812 2"
                                   " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n");
        EXPECT_EQ(LoadRoleDataFile((m_cwd.Path() / "carrier.txt").string()), 1);
    }
    ~RoleLinkLifeTest() override {
        g_objPlayerSet.DelAllPlayer(0);
        g_objHero.ClearFollowLinks();
        RoleDataDestroy();
        SetPlayerWorld(m_before);
        g_objHero.SetID(0);
        plat::roleview::Reset();
        plat::effect3d::Reset();
    }

    // A role with a view in the set.
    static CPlayer* Add(OBJID id, int x, int y) {
        auto* role = new CPlayer;
        EXPECT_NE(role, nullptr);
        EXPECT_TRUE(role->CreateAt(kCarrierLook, 1, id, nullptr));
        role->SetPos(x, y);
        role->SetSyncPos(x, y);
        EXPECT_TRUE(g_objPlayerSet.AddPlayer(role));
        return role;
    }
    static CPlayer* Role(OBJID id) { return g_objPlayerSet.GetPlayer(id, 0); }
    static void Team(OBJID idLeader, std::initializer_list<OBJID> members) {
        g_objPlayerSet.AddTeam(idLeader);
        for (OBJID id : members)
            g_objPlayerSet.AddTeamMember(id, idLeader);
    }

    // Every live role: the set's, the hero, and the roles each of them owns.
    static std::vector<CPlayer*> LiveRoles() {
        std::vector<CPlayer*> out{&g_objHero};
        for (int i = 0; i < g_objPlayerSet.GetPlayerAmount(); ++i)
            if (CPlayer* p = g_objPlayerSet.GetPlayerByIndex(static_cast<unsigned>(i)))
                out.push_back(p);
        const std::size_t owners = out.size();
        for (std::size_t i = 0; i < owners; ++i)
            for (CPlayer* owned :
                 {out[i]->GetCompanion(), out[i]->GetCompanion2(), out[i]->GetCompanion3()})
                if (owned != nullptr)
                    out.push_back(owned);
        return out;
    }
    // A role about to go, with the roles it owns (they go with it).
    static std::set<const void*> Going(CPlayer* role) {
        std::set<const void*> out;
        for (const CPlayer* p :
             {role, role->GetCompanion(), role->GetCompanion2(), role->GetCompanion3()})
            if (p != nullptr)
                out.insert(p);
        return out;
    }
    // Which live role still points at a role that went, and through what.
    static std::string LinksTo(const std::set<const void*>& gone) {
        std::string found;
        for (CPlayer* p : LiveRoles()) {
            const std::string who = std::to_string(p->GetID()) + " ";
            if (gone.count(p->GetLeader()))
                found += who + "leader; ";
            for (const CPlayer* f : p->GetFollowers())
                if (gone.count(f))
                    found += who + "follower; ";
            if (gone.count(p->GetCarriedRole()))
                found += who + "carried; ";
            if (gone.count(p->GetBoundRole()))
                found += who + "seat host; ";
            for (int s = 0; s < p->GetSeatAmount(); ++s)
                if (gone.count(p->GetLinkedRole(s)))
                    found += who + "passenger; ";
        }
        return found;
    }
    // A frame of every role left, late enough for the follow check to look
    // at each leader.
    void Frame() {
        m_clock.Advance(600);
        for (CPlayer* p : LiveRoles())
            if (p != &g_objHero)
                p->Process();
    }

    testsupport::TempCwd m_cwd;
    testsupport::ManualClock m_clock{300000};
    CTeamWorld m_world;
    IPlayerWorld* m_before;
};

// Each kind of link between two roles of the set, built the way the program
// builds it; `linked` tells that the link is there before anything goes.
struct LinkKind {
    const char* name;
    std::function<void(RoleLinkLifeTest&)> build;
    OBJID a; // the two ends the cases delete in either order
    OBJID b;
    std::function<bool()> linked;
};

class RoleLinkLifeCases : public RoleLinkLifeTest {
protected:
    std::vector<LinkKind> Kinds() {
        return {
            {"a team member behind its leader",
             [](RoleLinkLifeTest&) {
                 Add(kFirst, 5, 4);
                 Add(kSecond, 5, 5);
                 Team(kFirst, {kSecond});
             },
             kFirst, kSecond, [] { return Role(kSecond)->GetLeader() == Role(kFirst); }},
            // The companion of a member of the hero's team walks behind that
            // member; a player of the companions' id in the member's own
            // team walks there too. Two followers of one id: both are links.
            {"two followers of one id behind a member of the hero's team",
             [this](RoleLinkLifeTest&) {
                 m_world.team = {kHeroId, kFirst};
                 CPlayer* member = Add(kFirst, 5, 4);
                 Add(ID_COMPANION, 5, 6);
                 ASSERT_TRUE(member->SetCompanion(kCompanionType));
                 Team(kFirst, {ID_COMPANION});
             },
             kFirst, ID_COMPANION,
             [] {
                 CPlayer* member = Role(kFirst);
                 return member->GetCompanion()->GetLeader() == member &&
                        Role(ID_COMPANION)->GetLeader() == member;
             }},
            {"a companion behind another role's companion",
             [](RoleLinkLifeTest&) {
                 CPlayer* leader = Add(kFirst, 5, 4);
                 CPlayer* member = Add(kSecond, 5, 5);
                 Team(kFirst, {kSecond});
                 ASSERT_TRUE(leader->SetCompanion(kCompanionType));
                 ASSERT_TRUE(member->SetCompanion(kCompanionType));
             },
             kFirst, kSecond,
             [] {
                 return Role(kSecond)->GetCompanion()->GetLeader() == Role(kFirst)->GetCompanion();
             }},
            {"a passenger on a carrier's seat",
             [](RoleLinkLifeTest&) {
                 CPlayer* carrier = Add(kFirst, 5, 4);
                 carrier->SetRoleKind(212);
                 carrier->CreateLinkSlots();
                 carrier->LinkRoleAt(Add(kSecond, 5, 5), 1);
             },
             kFirst, kSecond, [] { return Role(kSecond)->GetBoundRole() == Role(kFirst); }},
            {"a role on another's back",
             [](RoleLinkLifeTest&) { Add(kFirst, 5, 4)->CarryRole(Add(kSecond, 5, 5)); }, kFirst,
             kSecond, [] { return Role(kFirst)->GetCarriedRole() == Role(kSecond); }},
        };
    }
};

TEST_F(RoleLinkLifeCases, EitherEndOfEveryLinkGoesFirstAndNothingPointsAtItAfter) {
    const int nHeap = PlayerHeapGetCount();
    for (const LinkKind& kind : Kinds()) {
        for (const bool aFirst : {true, false}) {
            SCOPED_TRACE(std::string(kind.name) + (aFirst ? ", first end first" : ", other first"));
            kind.build(*this);
            ASSERT_TRUE(kind.linked());
            // A third role in view keeps the frames honest about the rest.
            Add(kThird, 8, 8);
            const OBJID first = aFirst ? kind.a : kind.b;
            const OBJID second = aFirst ? kind.b : kind.a;

            const std::set<const void*> gone = Going(Role(first));
            ASSERT_TRUE(g_objPlayerSet.DelPlayer(first, 1));
            EXPECT_EQ(LinksTo(gone), "");
            Frame();

            const std::set<const void*> goneToo = Going(Role(second));
            ASSERT_TRUE(g_objPlayerSet.DelPlayer(second, 1));
            EXPECT_EQ(LinksTo(goneToo), "");
            Frame();
            g_objPlayerSet.DelAllPlayer(0);
            m_world.team.clear();
            EXPECT_EQ(PlayerHeapGetCount(), nHeap);
        }
    }
}

// A map change empties the set in one sweep, the last role in first (the
// kinds add their first end first, so here the other end goes first; the
// test above takes both orders one role at a time).
TEST_F(RoleLinkLifeCases, AMapChangeDeletesLinkedRolesInEitherOrder) {
    const int nHeap = PlayerHeapGetCount();
    for (const LinkKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        kind.build(*this);
        ASSERT_TRUE(kind.linked());
        std::set<const void*> gone;
        for (OBJID id : {kind.a, kind.b})
            gone.merge(Going(Role(id)));
        g_objPlayerSet.DelAllPlayer(0);
        EXPECT_EQ(LinksTo(gone), "");
        m_world.team.clear();
        EXPECT_EQ(PlayerHeapGetCount(), nHeap);
    }
}

// The hero never goes, but it resets at every connection: the roles that
// followed it and the role it followed let go of it both ways.
TEST_F(RoleLinkLifeTest, ARoleThatResetsLeavesNoLinkOnEitherSide) {
    CPlayer* leader = Add(kFirst, 5, 4);
    CPlayer* role = Add(kSecond, 5, 5);
    CPlayer* follower = Add(kThird, 5, 6);
    leader->AddFollower(role);
    role->AddFollower(follower);
    ASSERT_EQ(follower->GetLeader(), role);

    role->Reset();
    EXPECT_TRUE(leader->GetFollowers().empty());
    EXPECT_EQ(follower->GetLeader(), nullptr);
    EXPECT_EQ(role->GetLeader(), nullptr);
    EXPECT_TRUE(role->GetFollowers().empty());
}

} // namespace

} // namespace role_link_life_test
