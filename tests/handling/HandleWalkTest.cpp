// Steps (type 1005) and follower movement (type 2072) from the server move
// roles in view and the hero's synchronised cell.
#include "role/HeroPeerSupport.h"

#include "feature/Grazing.h"
#include "network/msg/MsgFollowMove.h"
#include "network/msg/MsgTeam.h"
#include "network/msg/MsgTeamPos.h"
#include "network/msg/MsgTypes.h"
#include "network/msg/MsgWalk.h"
#include "role/Command.h"

#include <climits>
#include <string>

namespace {

using namespace roletest;

class HandleWalk : public HeroPeerTest {
protected:
    HandleWalk() { g_objHero.SetSyncPos(5, 5); }

    static peer::Bytes Step(OBJID id, std::uint8_t dir, std::uint8_t run) {
        peer::Bytes p(sizeof(SMsgWalk) - 4, 0);
        peer::Put<std::uint32_t>(p, 0, id);
        p[4] = dir;
        p[5] = run;
        return p;
    }
    static peer::Bytes Follow(int kind, OBJID id, int x, int y, std::uint8_t dir) {
        peer::Bytes p(sizeof(SMsgFollowMove) - 4, 0);
        p[0] = static_cast<std::uint8_t>(kind);
        peer::Put<std::uint32_t>(p, 4, id);
        peer::Put<std::int32_t>(p, 12, x);
        peer::Put<std::int32_t>(p, 16, y);
        p[20] = dir;
        return p;
    }
    // A record's payload from its hex bytes.
    static peer::Bytes Hex(const std::string& text) {
        peer::Bytes p;
        for (std::size_t i = 0; i + 1 < text.size(); i += 2)
            p.push_back(static_cast<std::uint8_t>(std::stoul(text.substr(i, 2), nullptr, 16)));
        return p;
    }
    static peer::Bytes TeamJump(int x, int y, std::initializer_list<OBJID> ids) {
        peer::Bytes p(sizeof(SMsgTeamPos) - 4, 0);
        p[0] = TEAMPOS_JUMP;
        peer::Put<std::int32_t>(p, offsetof(SMsgTeamPos, nX) - 4, x);
        peer::Put<std::int32_t>(p, offsetof(SMsgTeamPos, nY) - 4, y);
        p[offsetof(SMsgTeamPos, ucMembers) - 4] = static_cast<std::uint8_t>(ids.size());
        std::size_t at = offsetof(SMsgTeamPos, idMember) - 4;
        for (OBJID id : ids) {
            peer::Put<std::uint32_t>(p, at, id);
            at += 4;
        }
        return p;
    }
    // Sends the record, then a hero step as a marker (it moves the hero's
    // synchronised cell one row down), and runs frames until that is done.
    void Deliver(std::uint16_t type, const peer::Bytes& payload) {
        const int y = g_objHero.GetSyncY();
        EXPECT_TRUE(m_peer.SendRecord(type, payload));
        EXPECT_TRUE(
            Receive(_MSG_WALK, Step(kHeroId, 0, 0), [&] { return g_objHero.GetSyncY() == y + 1; }));
    }
};

TEST_F(HandleWalk, AStepMovesTheRoleByTheLowBitsOfTheDirection) {
    CTestPlayer* pRole = AddRole(1000950, 1, 6, 6, "Walker", true);
    Deliver(_MSG_WALK, Step(1000950, 0xF9, 0));
    EXPECT_EQ(pRole->GetSyncX(), 5);
    EXPECT_EQ(pRole->GetSyncY(), 7);
    ASSERT_FALSE(pRole->GetCommandQueue().empty());
    EXPECT_EQ(pRole->GetCommandQueue().back().iType, _COMMAND_STEP);
    EXPECT_EQ(pRole->GetCommandQueue().back().nDir, 1);

    Deliver(_MSG_WALK, Step(1000950, 4, 1));
    EXPECT_EQ(pRole->GetSyncX(), 5);
    EXPECT_EQ(pRole->GetSyncY(), 6);
    EXPECT_EQ(pRole->GetCommandQueue().back().iType, _COMMAND_RUNSTEP);

    // The hero's own step: direction 6 is one column right.
    const int x = g_objHero.GetSyncX();
    Deliver(_MSG_WALK, Step(kHeroId, 6, 0));
    EXPECT_EQ(g_objHero.GetSyncX(), x + 1);
}

// A step of a role out of view: only a leader asks the server where its own
// member stands (team action 19).
TEST_F(HandleWalk, ALeaderAsksWhereAMemberOutOfViewStepped) {
    constexpr OBJID kMember = 1000960;
    constexpr OBJID kStranger = 1000961;
    constexpr OBJID kLeader = 1000962;
    struct Case {
        const char* what;
        std::vector<OBJID> team; // leader first
        OBJID idStep;
        bool bAsked;
    };
    const Case cases[] = {
        {"the hero leads, a member steps", {kHeroId, kMember}, kMember, true},
        {"the hero leads, a stranger steps", {kHeroId, kMember}, kStranger, false},
        {"the hero follows another leader", {kLeader, kHeroId, kMember}, kMember, false},
        {"no team", {}, kMember, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_objHero.ClearTeam();
        for (OBJID id : c.team)
            g_objHero.AddTeamMember(id);
        Sent();
        Deliver(_MSG_WALK, Step(c.idStep, 2, 0));
        std::vector<peer::Record> asks;
        for (peer::Record& r : Sent())
            if (r.type == _MSG_TEAM)
                asks.push_back(std::move(r));
        ASSERT_EQ(asks.size(), c.bAsked ? 1u : 0u);
        if (c.bAsked) {
            EXPECT_EQ(asks[0].Get<std::uint16_t>(offsetof(SMsgTeam, usAction)), 19);
            EXPECT_EQ(asks[0].Get<std::uint32_t>(offsetof(SMsgTeam, idRole)), c.idStep);
        }
    }
    g_objHero.ClearTeam();
}

TEST_F(HandleWalk, FollowersJumpOnlyToAnotherCellAndRunSteps) {
    CTestPlayer* pRole = AddRole(1000951, 1, 8, 8, "Follower", true);
    Deliver(_MSG_FOLLOWMOVE, Follow(1, 1000951, 8, 8, 0));
    EXPECT_TRUE(pRole->GetCommandQueue().empty()) << "already on the cell";

    Deliver(_MSG_FOLLOWMOVE, Follow(1, 1000951, 9, 10, 0));
    ASSERT_EQ(pRole->GetCommandQueue().size(), 1u);
    EXPECT_EQ(pRole->GetCommandQueue().back().iType, _COMMAND_JUMP);
    EXPECT_EQ(pRole->GetCommandQueue().back().posCell.x, 9);
    EXPECT_EQ(pRole->GetCommandQueue().back().posCell.y, 10);

    Deliver(_MSG_FOLLOWMOVE, Follow(0, 1000951, 0, 0, 3));
    ASSERT_EQ(pRole->GetCommandQueue().size(), 2u);
    EXPECT_EQ(pRole->GetCommandQueue().back().iType, _COMMAND_RUNSTEP);
    EXPECT_EQ(pRole->GetCommandQueue().back().nDir, 3);
}

TEST_F(HandleWalk, TheHerosGrazingPhantlingsDoNotTakeFollowerMoves) {
    CTestPlayer* pRole = AddRole(710005, 201, 8, 8, "Pip", true);
    ASSERT_NE(g_objHero.GetGrazing(), nullptr);
    g_objHero.GetGrazing()->AddRole(710005);
    Deliver(_MSG_FOLLOWMOVE, Follow(1, 710005, 9, 10, 0));
    Deliver(_MSG_FOLLOWMOVE, Follow(0, 710005, 0, 0, 3));
    EXPECT_TRUE(pRole->GetCommandQueue().empty());
    // Once it no longer grazes for the hero it follows again.
    g_objHero.GetGrazing()->Clear();
    Deliver(_MSG_FOLLOWMOVE, Follow(0, 710005, 0, 0, 3));
    EXPECT_EQ(pRole->GetCommandQueue().size(), 1u);
}

// A server's cell far off any map would overflow every distance to the
// role and its next step: a player copy in view, then a team jump to x =
// INT_MIN naming it, then steps of it. The jump moves nobody; the steps
// move it from where it stood.
TEST_F(HandleWalk, ATeamJumpOffEveryMapMovesNobodyAndTheNextStepStaysSound) {
    constexpr OBJID kCopy = 0x7FFFFFFF;
    Deliver(_MSG_USERCOPYINFO,
            Hex("ffffff7f010000000100000027010000ffffffffc22fffb2df0000800000000000000100590000"
                "004dce789f5d95a3f70000010000000101ff"));
    CPlayer* pCopy = g_objPlayerSet.GetPlayer(kCopy, 0);
    ASSERT_NE(pCopy, nullptr);
    const int x = pCopy->GetSyncX();
    const int y = pCopy->GetSyncY();
    Deliver(_MSG_TEAMPOS, Hex("01093d0001093d00010000000000008000000100c4a37ceeffff970000000000ff"
                              "ffff7f01093d0019000000010841252581ff25410a"));
    ASSERT_EQ(g_objPlayerSet.GetPlayer(kCopy, 0), pCopy);
    EXPECT_EQ(pCopy->GetSyncX(), x);
    EXPECT_EQ(pCopy->GetSyncY(), y);
    // Direction 6 is one column right, 2 one left.
    Deliver(_MSG_WALK, Step(kCopy, 6, 0));
    EXPECT_EQ(pCopy->GetSyncX(), x + 1);
    Deliver(_MSG_WALK, Step(kCopy, 2, 0));
    EXPECT_EQ(pCopy->GetSyncX(), x);
    EXPECT_EQ(pCopy->GetSyncY(), y);
}

// Cells from the 32-bit fields of team jumps and follower moves, and steps
// from the edge: a cell a 16-bit cell field can name is taken, any other is
// refused and the role stays where it stood.
TEST_F(HandleWalk, CellsOffTheRangeOfTheCellFieldsAreRefused) {
    constexpr OBJID kRole = 1000970;
    constexpr OBJID kLeader = 1000971; // out of view
    struct Case {
        const char* what;
        int x, y;
    };
    const Case refused[] = {
        {"one column past", 0x10000, 7},
        {"one row before", 7, -1},
        {"INT_MIN", INT_MIN, 7},
        {"INT_MAX", 7, INT_MAX},
    };
    CTestPlayer* pRole = AddRole(kRole, 1, 8, 8, "Jumper", true);
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        Deliver(_MSG_TEAMPOS, TeamJump(c.x, c.y, {kLeader, kRole}));
        Deliver(_MSG_FOLLOWMOVE, Follow(1, kRole, c.x, c.y, 0));
        ASSERT_EQ(g_objPlayerSet.GetPlayer(kRole, 0), pRole);
        EXPECT_EQ(pRole->GetSyncX(), 8);
        EXPECT_EQ(pRole->GetSyncY(), 8);
        EXPECT_TRUE(pRole->GetCommandQueue().empty());
    }
    // The far corner is a cell a record may name.
    Deliver(_MSG_FOLLOWMOVE, Follow(1, kRole, 0xFFFF, 0xFFFF, 0));
    ASSERT_EQ(pRole->GetCommandQueue().size(), 1u);
    EXPECT_EQ(pRole->GetCommandQueue().back().posCell.x, 0xFFFF);
    EXPECT_EQ(pRole->GetCommandQueue().back().posCell.y, 0xFFFF);

    // The origin is taken; a step left or up from it leaves the role where
    // it is, and the step back in is taken.
    Deliver(_MSG_TEAMPOS, TeamJump(0, 0, {kLeader, kRole}));
    ASSERT_EQ(g_objPlayerSet.GetPlayer(kRole, 0), pRole);
    EXPECT_EQ(pRole->GetSyncX(), 0);
    EXPECT_EQ(pRole->GetSyncY(), 0);
    Deliver(_MSG_WALK, Step(kRole, 2, 0));
    Deliver(_MSG_WALK, Step(kRole, 4, 0));
    ASSERT_EQ(g_objPlayerSet.GetPlayer(kRole, 0), pRole);
    EXPECT_EQ(pRole->GetSyncX(), 0);
    EXPECT_EQ(pRole->GetSyncY(), 0);
    EXPECT_EQ(pRole->GetCommandQueue().size(), 1u) << "no step command";
    Deliver(_MSG_WALK, Step(kRole, 0, 0));
    EXPECT_EQ(pRole->GetSyncY(), 1);
}

} // namespace
