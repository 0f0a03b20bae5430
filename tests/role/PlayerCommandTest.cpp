/*
 * Exercises how a role takes in, queues and runs commands, and how jumps, follow links, held poses
 * and timed effects feed into that. A test places roles, describes players, teams, friends and
 * grazing Phantlings in m_world, then calls Process or ProcessCommand and reads back the running
 * command, the waiting queue or the records at the peer. Delays depend on m_clock, which moves
 * only when a test advances it. Roles are locals joined by raw pointers, so tests that link them
 * cut the links before they end.
 */
#include "PlayerWorldTestSupport.h"

#include "network/Network.h"
#include "network/msg/MsgFollowMove.h"
#include "peer/GamePeer.h"
#include "peer/PeerConnect.h"
#include "time/TimeSource.h"

#include <vector>

namespace {

using namespace roletest;

class PlayerCommandTest : public PlayerWorldTest {
protected:
    static CCommand Cmd(int nType, int nAction = 0) {
        CCommand c;
        c.iType = nType;
        c.nAction = nAction;
        return c;
    }
    // A role placed as Place does, then moved to the cell (nX, nY).
    static void PlaceAt(CPlayer& role, OBJID id, int nX, int nY) {
        Place(role, id);
        role.SetPos(nX, nY);
    }
    // Lists what still waits; the command now running is not in the queue and is read through
    // GetCommand.
    static std::vector<int> Types(const CPlayer& role) {
        std::vector<int> out;
        for (const CCommand& c : role.GetCommandQueue())
            out.push_back(c.iType);
        return out;
    }
};

TEST_F(PlayerCommandTest, MovesReplaceWaitingInPlaceCommandsAndQueueBehindWalks) {
    CTestPlayer role;
    Place(role, 1000001);
    // A null command is refused with 0; an accepted one returns 1.
    EXPECT_EQ(role.SetCommand(nullptr), 0);

    const CCommand walk = Cmd(_COMMAND_WALK);
    const CCommand act = Cmd(_COMMAND_ACTION, 200);
    const CCommand run = Cmd(_COMMAND_AUTOWALK);
    EXPECT_EQ(role.SetCommand(&walk), 1);
    role.SetCommand(&act);
    // The autowalk removes the waiting action 200, which is done in place, but lines up behind the
    // walk, so two commands remain out of three.
    role.SetCommand(&run);
    EXPECT_EQ(Types(role), (std::vector<int>{_COMMAND_WALK, _COMMAND_AUTOWALK}));
}

TEST_F(PlayerCommandTest, Action315DropsTheQueueAndRunsAtOnce) {
    CTestPlayer role;
    Place(role, 1000001);
    const CCommand walk = Cmd(_COMMAND_WALK);
    const CCommand act = Cmd(_COMMAND_ACTION, 200);
    role.SetCommand(&walk);
    role.SetCommand(&act);
    // Both waiting commands vanish and the action becomes the current one without any Process
    // call.
    const CCommand drop = Cmd(_COMMAND_ACTION, 315);
    role.SetCommand(&drop);
    EXPECT_TRUE(role.GetCommandQueue().empty());
    EXPECT_EQ(role.GetCommand().iType, _COMMAND_ACTION);
    EXPECT_EQ(role.GetCommand().nAction, 315);

    // The immediate kinds run what waited first, then take over.
    role.SetCommand(&walk);
    const CCommand special = Cmd(_COMMAND_SPECIAL);
    role.SetCommand(&special);
    EXPECT_TRUE(role.GetCommandQueue().empty());
    EXPECT_EQ(role.GetCommand().iType, _COMMAND_SPECIAL);
}

TEST_F(PlayerCommandTest, ASixthChainedJumpIsIgnored) {
    CTestPlayer role;
    Place(role, 1000001);
    role.Jump(3, 3, 133, 1);
    EXPECT_EQ(role.GetJumpAmount(), 1);
    EXPECT_EQ(role.GetCommand().iType, _COMMAND_JUMP);
    EXPECT_EQ(role.GetCommand().posCell.x, 3);

    role.m_Info.nAction = 130; // the jump plays
    // Four more jumps to x = 4, 5, 6 and 7 bring the amount from 1 to 5, and each one replaces the
    // target, so the last leaves 7.
    for (int i = 0; i < 4; ++i)
        role.Jump(4 + i, 3, 133, 1);
    EXPECT_EQ(role.GetJumpAmount(), 5);
    EXPECT_TRUE(role.m_bJumpChained);
    EXPECT_EQ(role.GetCommand().posCell.x, 7);

    // At the limit of five the call is dropped whole: neither the amount nor the target cell
    // moves, so x stays 7 and does not become 9.
    role.Jump(9, 5, 133, 1);
    EXPECT_EQ(role.GetJumpAmount(), 5);
    EXPECT_EQ(role.GetCommand().posCell.x, 7) << "the sixth jump changed nothing";

    role.ClearJumpState();
    EXPECT_EQ(role.GetJumpAmount(), 0);
}

TEST_F(PlayerCommandTest, JumpRequestsRunByTheirDelays) {
    CTestPlayer role;
    Place(role, 1000001);
    // The delays 0, 400 and 800 all count from the moment of adding, not from the jump before.
    role.AddJumpRequest(3, 2, -1, 0);
    role.AddJumpRequest(4, 2, -1, 400);
    role.AddJumpRequest(5, 2, -1, 800);

    // The first runs at the first frame; each later one when its delay is
    // up, not a tick before.
    const struct {
        // The advances add up to 0, 399, 401, 799 and 801 ms. The second request is thus seen
        // waiting at 399 and gone at 401, the third waiting at 799 and gone at 801.
        std::uint32_t dwAdvance;
        std::size_t nWaiting;
    } steps[] = {{0, 2}, {399, 2}, {2, 1}, {398, 1}, {2, 0}};
    for (const auto& step : steps) {
        m_clock.Advance(step.dwAdvance);
        role.Process();
        EXPECT_EQ(role.m_vecJump.size(), step.nWaiting) << "after " << step.dwAdvance;
    }
}

TEST_F(PlayerCommandTest, AFollowerFarBehindIsPutOnItsLeadersCell) {
    CTestPlayer leader;
    PlaceAt(leader, 1000001, 0, 0);
    CTestPlayer near;
    PlaceAt(near, 1000002, 10, 0);
    CTestPlayer far;
    PlaceAt(far, 1000003, 11, 7);
    const CCommand walk = Cmd(_COMMAND_WALK);
    // The queued walk has to go when the role is put on its leader's cell, since it belongs to the
    // place the role was taken from.
    far.SetCommand(&walk);
    for (CTestPlayer* f : {&near, &far}) {
        leader.AddFollower(f);
        f->SetLeader(&leader);
    }

    near.Process();
    far.Process();
    EXPECT_EQ(near.m_Info.GetCellX(), 10) << "10 cells is close enough";
    EXPECT_EQ(far.m_Info.GetCellX(), 0);
    EXPECT_EQ(far.m_Info.GetCellY(), 0);
    EXPECT_TRUE(far.GetCommandQueue().empty());
    // Cuts the links while all the roles still exist; they are locals, and the pointers would
    // otherwise outlast them.
    leader.ClearFollowLinks();
}

TEST_F(PlayerCommandTest, FollowersLandBehindTheJumpAndStepAfterARun) {
    CTestPlayer leader;
    PlaceAt(leader, 1000001, 1, 1);
    CTestPlayer follower;
    PlaceAt(follower, 1000002, 1, 0);
    leader.AddFollower(&follower);
    follower.SetLeader(&leader);

    // The jump goes from (1, 1) to (1, 4), so its direction is one step in y, and the follower's
    // landing cell is (1, 4 - 1) = (1, 3).
    leader.Jump(1, 4, 133, 1);
    // The follower learns of the jump when the leader runs the command, not when Jump is called.
    leader.ProcessCommand();
    EXPECT_TRUE(follower.m_bJumpPending);
    EXPECT_EQ(follower.m_posJumpPending.x, 1);
    EXPECT_EQ(follower.m_posJumpPending.y, 3) << "one cell back along the jump";

    // Due 100 ms later.
    follower.Process();
    EXPECT_TRUE(follower.m_bJumpPending);
    m_clock.Advance(100);
    follower.Process();
    EXPECT_FALSE(follower.m_bJumpPending);
    EXPECT_EQ(follower.GetCommand().iType, _COMMAND_JUMP);

    CTestPlayer runner;
    PlaceAt(runner, 1000003, 4, 4);
    CTestPlayer behind;
    PlaceAt(behind, 1000004, 4, 1);
    // Only the runner's side of the link is set here, and that is enough: the runner hands the
    // step to the roles in its own follower list.
    runner.AddFollower(&behind);
    runner.runAction = 121;
    const CCommand step = Cmd(_COMMAND_RUNSTEP);
    // The qualified call uses CRole's version and passes by the player's queueing, so the run step
    // is the current command when ProcessCommand runs.
    runner.CRole::SetCommand(&step);
    runner.ProcessCommand();
    ASSERT_EQ(Types(behind), (std::vector<int>{_COMMAND_AUTOWALK}));
    // The follower at (4, 1) is sent towards y = 4, the row where the runner was placed.
    EXPECT_EQ(behind.GetCommandQueue().back().posCell.y, 4);
    leader.ClearFollowLinks();
    runner.ClearFollowLinks();
}

TEST_F(PlayerCommandTest, AGrazingRoleReportsItsJumpsAndRunStepsToTheServer) {
    peer::GamePeer peer;
    // A fatal failure inside the helper only returns from the helper; this wrapper ends the test
    // as well, so it does not go on without a connection.
    ASSERT_NO_FATAL_FAILURE(peer::ConnectNetwork(peer));

    CTestPlayer role;
    Place(role, 1000005, 201);
    role.SetPos(2, 2);
    m_world.grazing.insert(1000005);

    role.Jump(5, 6, 133, 1);
    role.ProcessCommand();
    role.runAction = 122;
    role.SetDir(3);
    const CCommand step = Cmd(_COMMAND_RUNSTEP);
    role.CRole::SetCommand(&step);
    role.ProcessCommand();
    // One call flushes both reports, which then arrive in the order in which they were made.
    g_objNetwork.ProcessNetMsg();

    auto jump = peer.ReadRecord();
    ASSERT_TRUE(jump.has_value()) << peer.LastError();
    EXPECT_EQ(jump->type, _MSG_FOLLOWMOVE);
    EXPECT_EQ(jump->size, 28);
    EXPECT_EQ(jump->Get<std::uint8_t>(4), FOLLOWMOVE_JUMP);
    EXPECT_EQ(jump->Get<std::uint32_t>(8), 1000005u);
    // An exact match is possible because the manual clock has not moved since the jump.
    EXPECT_EQ(jump->Get<std::uint32_t>(12), timeGetTime());
    EXPECT_EQ(jump->Get<std::int32_t>(16), 5);
    EXPECT_EQ(jump->Get<std::int32_t>(20), 6);

    auto run = peer.ReadRecord();
    ASSERT_TRUE(run.has_value()) << peer.LastError();
    EXPECT_EQ(run->type, _MSG_FOLLOWMOVE);
    EXPECT_EQ(run->Get<std::uint8_t>(4), FOLLOWMOVE_RUNSTEP);
    // Byte 24 carries the direction given to SetDir above.
    EXPECT_EQ(run->Get<std::uint8_t>(24), 3);

    // A role that is not the hero's grazing Phantling sends nothing.
    m_world.grazing.clear();
    role.Jump(6, 6, 133, 1);
    role.ProcessCommand();
    g_objNetwork.ProcessNetMsg();
    EXPECT_FALSE(peer.ReadRecord(200).has_value());
    // The network object is global and the peer is local, so the connection is closed before the
    // peer goes away.
    g_objNetwork.Destroy();
}

TEST_F(PlayerCommandTest, FollowRecordRefusesAMismatchedForm) {
    CMsgFollowMove msg;
    // A run step takes one direction, not a pair of coordinates, so the two-number form is
    // refused. Directions run from 0 to 7: 8 fails and 7 passes.
    EXPECT_FALSE(msg.Create(FOLLOWMOVE_RUNSTEP, 1u, 2, 3));
    EXPECT_FALSE(msg.Create(FOLLOWMOVE_RUNSTEP, 1u, 8));
    EXPECT_TRUE(msg.Create(FOLLOWMOVE_RUNSTEP, 1u, 7));
    EXPECT_EQ(msg.GetSize(), 28);
}

TEST_F(PlayerCommandTest, SelectionRuleOfTheCoachSearch) {
    CTestPlayer role;
    Place(role, 1000001);
    EXPECT_TRUE(role.CanBeSelected());
    role.SetSelectRule(0);
    EXPECT_FALSE(role.CanBeSelected());
    m_world.friends.insert(1000001);
    EXPECT_TRUE(role.CanBeSelected()) << "the hero's friends stay selectable";

    CTestPlayer npc;
    // Rule 0 hides the role with id 1000001 but has no effect on this one, whose id 5000 lies far
    // below the player ids used here.
    Place(npc, 5000);
    npc.SetSelectRule(0);
    EXPECT_TRUE(npc.CanBeSelected());
}

TEST_F(PlayerCommandTest, TeamMembersFollowTheMemberBeforeThemAndCompanionsTheirOwner) {
    CTestPlayer hero;
    Place(hero, 1000009);
    // The hero's id is global state; it is set back to 0 at the end so that later tests do not see
    // it.
    g_objHero.SetID(1000009);
    m_world.hero = &hero;
    CTestPlayer first;
    Place(first, 1000001);
    CTestPlayer second;
    Place(second, 1000002);
    CTestPlayer other;
    Place(other, 1000003);
    CTestPlayer otherLeader;
    Place(otherLeader, 1000004);
    CTestPlayer pet;
    Place(pet, ID_COMPANION);
    pet.m_Info.idOwner = 1000003;
    m_world.players = {&first, &second, &other, &otherLeader, &pet};
    // The order of the list decides who follows whom: 1000001 follows the hero and 1000002 follows
    // 1000001. The cached team below works the same way, with 1000004 ahead of 1000003.
    m_world.team = {1000009, 1000001, 1000002};
    m_world.cachedTeams = {{1000004, 1000003}};

    for (CTestPlayer* p : {&first, &second, &other, &pet})
        p->UpdateFollowLink();
    EXPECT_EQ(first.GetLeader(), &hero);
    EXPECT_EQ(second.GetLeader(), &first);
    EXPECT_EQ(other.GetLeader(), &otherLeader);
    EXPECT_EQ(pet.GetLeader(), nullptr) << "an owner in a team: the player set picks the target";
    // Updating the follower also fills the leader's list; UpdateFollowLink was not called on the
    // hero.
    EXPECT_EQ(hero.GetFollowers(), (std::vector<CPlayer*>{&first}));

    // Leaving the team's order: the old leader forgets the role.
    m_world.team = {1000009, 1000002, 1000001};
    // The second role moves to the hero before the first moves to the second, so at no point do
    // the two follow each other.
    second.UpdateFollowLink();
    first.UpdateFollowLink();
    EXPECT_EQ(first.GetLeader(), &second);
    EXPECT_EQ(second.GetLeader(), &hero);
    EXPECT_TRUE(first.GetFollowers().empty());

    // With the cached team gone the owner 1000003 is in no team, and the companion now takes its
    // owner as leader.
    m_world.cachedTeams.clear();
    pet.UpdateFollowLink();
    EXPECT_EQ(pet.GetLeader(), &other);
    for (CTestPlayer* p : {&hero, &first, &second, &other, &otherLeader, &pet})
        p->ClearFollowLinks();
    g_objHero.SetID(0);
}

TEST_F(PlayerCommandTest, HeldPosesLockTheTeamOnlyWhenEveryMemberHoldsOne) {
    CTestPlayer a;
    Place(a, 1000001);
    CTestPlayer b;
    Place(b, 1000002);
    m_world.players = {&a, &b};
    EXPECT_FALSE(a.IsMoveLocked());

    a.SetPoseHold(1);
    EXPECT_EQ(Types(a), (std::vector<int>{_COMMAND_POSE_BEGIN}));
    EXPECT_TRUE(a.IsMoveLocked()) << "alone: locked";

    m_world.team = {1000001, 1000002};
    // The second member holds no pose yet, so the first one's hold no longer locks it.
    EXPECT_FALSE(a.IsMoveLocked());
    b.SetPoseHold(1);
    EXPECT_TRUE(a.IsMoveLocked());
    // The second role still holds its pose; it is merely absent from the visible players, and a
    // member that cannot be found counts as not holding.
    m_world.players = {&a};
    EXPECT_FALSE(a.IsMoveLocked()) << "a member out of sight unlocks";

    // The same rule is now checked through a cached team; the hero's own team is emptied first so
    // that it cannot be the source of the lock.
    m_world.team.clear();
    m_world.players = {&a, &b};
    m_world.cachedTeams = {{1000001, 1000002}};
    EXPECT_TRUE(a.IsMoveLocked());
    b.SetPoseHold(0);
    EXPECT_FALSE(a.IsMoveLocked());
    // Only the last entry is compared, because this role was never processed and its earlier pose
    // command may still wait ahead.
    EXPECT_EQ(Types(b).back(), _COMMAND_POSE_END);
}

TEST_F(PlayerCommandTest, ATwoMemberTeamLeaderCarriesItsPartnerWhenClose) {
    CTestPlayer leader;
    PlaceAt(leader, 1000001, 4, 4);
    CTestPlayer partner;
    PlaceAt(partner, 1000002, 7, 4);
    m_world.players = {&leader, &partner};
    m_world.cachedTeams = {{1000001, 1000002}};
    leader.CRole::SetStatus(0x40 | 0x200000, 0);

    leader.Process();
    EXPECT_EQ(leader.GetCarriedRole(), nullptr) << "three cells away";
    // From (4, 4) the partner was three cells off at (7, 4); at (5, 5) it is one cell away
    // diagonally, and the next Process picks it up.
    partner.SetPos(5, 5);
    leader.Process();
    EXPECT_EQ(leader.GetCarriedRole(), &partner);
}

// Kept outside the test because the sink's lambda captures nothing and can reach only objects with
// static storage.
std::vector<std::string> g_said;

TEST_F(PlayerCommandTest, BoothCryEveryTenSecondsAndTheLiftMovesBySix) {
    g_said.clear();
    SetGreetingSink([](OBJID, int, const char* text, int) { g_said.push_back(text); });
    CTestPlayer role;
    Place(role, 1000001);
    role.SetBoothCry("Fresh fish");
    role.Process();
    EXPECT_EQ(g_said.size(), 1u);
    // The first cry comes at the first Process. The next is due exactly 10000 ms later: 9999 is
    // too early, and one more millisecond brings it.
    m_clock.Advance(9999);
    role.Process();
    EXPECT_EQ(g_said.size(), 1u);
    m_clock.Advance(1);
    role.Process();
    EXPECT_EQ(g_said.size(), 2u);
    SetGreetingSink(nullptr);

    role.CRole::SetStatus(0x88000000, 0);
    // The clock stands still in this loop, so the lift moves per Process call, not per elapsed
    // time: 3 calls of 6 make 18.
    for (int i = 0; i < 3; ++i)
        role.Process();
    EXPECT_EQ(role.m_Info.nLiftTarget, 100);
    EXPECT_EQ(role.m_Info.nLift, 18);
    // A full step would give 98 + 6 = 104, past the target of 100, so the last step has to be cut
    // short.
    role.m_Info.nLift = 98;
    role.Process();
    EXPECT_EQ(role.m_Info.nLift, 100) << "stops on its target";
}

} // namespace
