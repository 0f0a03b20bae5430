/*
 * These tests follow a request of the player, such as a jump, walk, pose, approach, map change or
 * skill, from the hero's method to the network. A request is first checked and either refused,
 * silently or with a hint line, or stored as the hero's command. ProcessCommand then carries the
 * command out and sends or queues its record, which the test peer receives. Most tests therefore
 * run in the order connect, lay out a map, request, process, read. Reading the sent records, chat
 * lines or window messages also consumes them, so each check sees only what is new.
 */
#include "HeroMoveTestSupport.h"

#include "feature/Booth.h"
#include "feature/Item.h"
#include "network/msg/MsgAction.h"
#include "network/msg/MsgRoleLink.h"
#include "network/msg/MsgTeamPos.h"
#include "network/msg/MsgWalk.h"
#include "roledata/RoleData.h"
#include "world/RoleDataFile.h"

#include <gtest/gtest.h>

namespace {

using namespace roletest;

// The colour of the refusal hints.
constexpr std::uint32_t kRed = 0xff0000;

class HeroCommandTest : public HeroMoveTest {
protected:
    // The hints are looked up by number, so each refusal gets a short text of its own that the
    // tests can recognise.
    HeroCommandTest() {
        SetText(100032, "too far");
        SetText(100022, "cannot jump there");
        SetText(100023, "cell taken");
        SetText(251398, "not while mounted");
        SetText(10477, "not while lucky");
    }

    // The action record's fields.
    static int Action(const peer::Record& r) { return r.Get<std::uint16_t>(32); }
    static int TargetX(const peer::Record& r) { return r.Get<std::uint16_t>(16); }
    static int TargetY(const peer::Record& r) { return r.Get<std::uint16_t>(18); }
};

// ---------------------------------------------------------------------------
// Jumps and flights.

TEST_F(HeroCommandTest, JumpRefusalsShowTheirReasonAsRedHintLines) {
    // The hero stands at (2, 1), so x = 35 is 33 cells away and x = 34 is 32. The own cell is
    // refused without a word.
    const struct {
        const char* name;
        int x, y;
        const char* text; // null: dropped silently
    } cases[] = {
        {"distance 33 is too far", 35, 1, "too far"},
        {"distance 32 is in reach", 34, 1, nullptr},
        {"the own cell", 2, 1, nullptr},
        {"a wall", 5, 1, "cell taken"},
        {"a role on the cell", 8, 1, "cell taken"},
        {"a peak 250 above the hero", 12, 3, "cannot jump there"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The second row is y = 1, with the wall at x = 5. The surface line raises only cell (12,
        // 3), to 250.
        UseMap(40, 4, "surface 12 3 12 3 250\n", 2, 1,
               {"........................................",
                ".....#.................................."});
        AddRole(1000002, 8, 1);
        m_hero.ResetCommand();
        m_hero.JumpTo(c.x, c.y);
        if (c.text) {
            EXPECT_EQ(Chat(), (std::vector<ChatLine>{{c.text, 2017, kRed}}));
            EXPECT_NE(m_hero.GetCommand().iType, _COMMAND_JUMP);
        } else {
            EXPECT_TRUE(Chat().empty());
        }
        // The map is laid out anew for each case, and the role at (8, 1) is added again, so the
        // old one has to go first.
        g_objPlayerSet.DelAllPlayer(0);
    }
}

TEST_F(HeroCommandTest, JumpReachGrowsWhileMoveLockedUnlessTheMapIsStrict) {
    const struct {
        int height;
        const char* strict;
        bool locked;
        bool jumps;
    } cases[] = {
        {250, "strict 0\n", false, false}, // reach 200
        {250, "strict 0\n", true, true},   // reach 700
        {250, "strict 1\n", true, true},
        {800, "strict 0\n", true, true}, // above the reach, but locked on a free map
        {800, "strict 1\n", true, false},
        {1000, "strict 0\n", true, false}, // no peak of 1000 or more
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.height) + " " + c.strict + (c.locked ? " locked" : " free"));
        // The raised strip is column 6 over rows 0 to 3, so it holds the target cell (6, 1).
        UseMap(20, 4, std::string(c.strict) + "surface 6 0 6 3 " + std::to_string(c.height) + "\n",
               2, 1);
        m_hero.ResetCommand();
        // The special mount is the test's way to lock the hero's movement. A height of 250 is
        // beyond 200 but within 700. At 800 the locked hero still jumps where the map is free but
        // not where it is strict, and 1000 is refused even there.
        m_hero.m_bSpecialMount = c.locked ? 1 : 0;
        m_hero.JumpTo(6, 1);
        EXPECT_EQ(m_hero.GetCommand().iType == _COMMAND_JUMP, c.jumps);
        // Drops the hint of a refused jump.
        Chat();
    }
    m_hero.m_bSpecialMount = 0;
}

TEST_F(HeroCommandTest, NoJumpOutsideTheWorldOrInTheFirstSecondsOrWhenTheTransformForbidsIt) {
    UseMap(20, 4, "", 2, 1);
    // The same jump would be allowed in the game, so the state alone stops it.
    RequestGameState(GAMESTATE_ENTERING_MAP);
    m_hero.JumpTo(6, 1);
    EXPECT_NE(m_hero.GetCommand().iType, _COMMAND_JUMP);
    RequestGameState(GAMESTATE_IN_GAME);

    CMoveHero fresh; // built just now
    ASSERT_TRUE(fresh.CreateAt(1001, 1, kHeroId, nullptr));
    fresh.SetPos(2, 1);
    fresh.JumpTo(6, 1);
    EXPECT_NE(fresh.GetCommand().iType, _COMMAND_JUMP);
    // The time since the hero was built decides: at 0 ms the jump is dropped, after 3000 ms the
    // identical call is taken.
    m_clock.Advance(3000);
    fresh.JumpTo(6, 1);
    EXPECT_EQ(fresh.GetCommand().iType, _COMMAND_JUMP);
    // The local hero leaves the world before the test goes on with the fixture's hero.
    fresh.LeaveWorld();

    // Transformation 55 forbids jumping, 56 allows it (the role data file's
    // lines, through its reader).
    m_cwd.Write("transform.txt", "transform 55 0 9001 100 0 0 0 0\n"
                                 "transform 56 1 9002 100 0 0 0 0\n");
    ASSERT_EQ(LoadRoleDataFile((m_cwd.Path() / "transform.txt").string()), 2);
    // Only the transformation changes between the two jumps that follow, so it alone makes the
    // difference.
    m_hero.m_Info.nTransform = 55;
    m_hero.JumpTo(6, 1);
    EXPECT_NE(m_hero.GetCommand().iType, _COMMAND_JUMP);
    m_hero.m_Info.nTransform = 56;
    m_hero.JumpTo(6, 1);
    EXPECT_EQ(m_hero.GetCommand().iType, _COMMAND_JUMP);
    m_hero.m_Info.nTransform = 0;
    // The refusals above are silent; none of them may have shown a hint.
    EXPECT_TRUE(Chat().empty());
}

TEST_F(HeroCommandTest, AJumpRequestLeavesOneFrameLaterThroughTheDeferredQueue) {
    Connect();
    UseMap(20, 4, "", 2, 1);
    m_hero.JumpTo(7, 2);
    ASSERT_EQ(m_hero.GetCommand().iType, _COMMAND_JUMP);
    // The command keeps the time of the jump, and the record must carry this time rather than the
    // later one of sending. It is read now, before processing can change the command.
    const DWORD jumpTime = static_cast<DWORD>(m_hero.GetCommand().nParam);

    m_hero.ProcessCommand();
    // The window message is posted at once, although the record itself waits in the queue.
    EXPECT_TRUE(Posted(4019));
    EXPECT_TRUE(Sent().empty()) << "the first jump must not leave in its own frame";
    ASSERT_EQ(m_hero.GetJumpMessage()->GetCount(), 1);

    // The queue releases its entry only on a later frame, so the clock moves on 20 ms before it is
    // processed.
    m_clock.Advance(20);
    m_hero.GetJumpMessage()->Process();
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    const peer::Record& r = sent[0];
    EXPECT_EQ(r.type, _MSG_ACTION);
    EXPECT_EQ(r.size, 36);
    EXPECT_EQ(Action(r), 133);
    EXPECT_EQ(r.Get<std::uint32_t>(8), kHeroId);
    // Bytes 20 and 22 hold the cell the jump starts from, 16 and 18 the one it goes to.
    EXPECT_EQ(r.Get<std::uint16_t>(20), 2);
    EXPECT_EQ(r.Get<std::uint16_t>(22), 1);
    EXPECT_EQ(TargetX(r), 7);
    EXPECT_EQ(TargetY(r), 2);
    EXPECT_EQ(r.Get<std::uint32_t>(4), jumpTime);
    // This is the first jump of a chain, so the count is 1 and the field holds 1 + 129 = 130.
    EXPECT_EQ(r.Get<std::uint32_t>(28), 130u) << "the chain count + 129";
    EXPECT_EQ(r.Get<std::uint32_t>(12), 77u) << "the map data id";
}

TEST_F(HeroCommandTest, ATeamLeaderQueuesItsJumpAsATeamPositionAndAMemberSendsNothing) {
    Connect();
    UseMap(20, 4, "", 2, 1);
    // The first id of the team is its leader, here the hero.
    m_world.team = {kHeroId, 1000009};
    m_hero.JumpTo(7, 2);
    m_hero.ProcessCommand();
    EXPECT_TRUE(Posted(4019));
    m_clock.Advance(20);
    m_hero.GetJumpMessage()->Process();
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, _MSG_TEAMPOS);
    EXPECT_EQ(sent[0].size, 48);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), TEAMPOS_JUMP);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(12), 77u);
    EXPECT_EQ(sent[0].Get<std::int32_t>(16), 7);
    EXPECT_EQ(sent[0].Get<std::int32_t>(20), 2);
    // The number of members, followed from byte 28 on by their ids, four bytes each, with the
    // leader first.
    EXPECT_EQ(sent[0].Get<std::uint8_t>(25), 2);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(28), kHeroId);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(32), 1000009u);

    // With the order reversed the hero is a plain member. Its jump still posts the window message,
    // but neither the queue nor the peer gets anything.
    m_world.team = {1000009, kHeroId};
    // Time, command and jump state of the leader's jump are cleared, so that nothing left from it
    // can hold back the second one.
    m_clock.Advance(1000);
    m_hero.ResetCommand();
    m_hero.ClearJumpState();
    m_hero.JumpTo(3, 3);
    m_hero.ProcessCommand();
    EXPECT_TRUE(Posted(4019));
    EXPECT_EQ(m_hero.GetJumpMessage()->GetCount(), 0);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(HeroCommandTest, OnASeaMapAJumpIsAFlightSentAtOnceAndClippedBeforeAWall) {
    Connect();
    UseMap(30, 4, "type 0x8000\n", 2, 1,
           {"..............................", "..........#..................."});
    m_hero.JumpTo(19, 1);
    // From x = 2 to 19 are 17 cells, one more than a flight may cover; 18 is 16 away and accepted.
    EXPECT_EQ(Chat(), (std::vector<ChatLine>{{"too far", 2017, kRed}})) << "distance 17";
    m_hero.JumpTo(18, 1);
    ASSERT_EQ(m_hero.GetCommand().iType, _COMMAND_FLY);
    // The wall stands at x = 10 in the hero's row. The flight is shortened to the cell before it
    // rather than refused.
    EXPECT_EQ(m_hero.GetCommand().posCell.x, 9) << "the last cell before the wall";
    EXPECT_EQ(m_hero.GetCommand().posCell.y, 1);

    m_hero.ProcessCommand();
    const auto sent = Sent();
    // Unlike a jump, a flight does not pass the deferred queue, so the record is there without a
    // step of the clock.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Action(sent[0]), 143);
    EXPECT_EQ(TargetX(sent[0]), 9);
    EXPECT_EQ(TargetY(sent[0]), 1);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(28), 0xFFFFFFFFu);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(12), 0u);
}

// ---------------------------------------------------------------------------
// Turns, poses, walks.

TEST_F(HeroCommandTest, TurningAndPosingSendTheirActions) {
    Connect();
    UseMap(20, 6, "", 5, 3);
    ASSERT_TRUE(m_hero.TurnTo(5, 5));
    // From (5, 3) to (5, 5) only y grows, which is direction 0. TurnTo has already sent its
    // record, before any command is processed.
    EXPECT_EQ(m_hero.GetDir(), 0);
    m_hero.DoAction(7, nullptr, false);
    ASSERT_EQ(m_hero.GetCommand().iType, _COMMAND_EMOTE);
    m_hero.ProcessCommand();

    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(Action(sent[0]), 79);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(24), 0);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(20), 5);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(22), 3);
    EXPECT_EQ(Action(sent[1]), 81);
    EXPECT_EQ(sent[1].Get<std::uint32_t>(16), 7u) << "the pose";

    // No pose while lucky unless forced; none at all on a special mount.
    m_hero.ResetCommand();
    m_hero.CRole::SetStatus(0x80000000, 0);
    // The last argument forces the pose. It overrides the lucky status, but not the special mount,
    // as the second call shows.
    m_hero.DoAction(7, nullptr, false);
    EXPECT_NE(m_hero.GetCommand().iType, _COMMAND_EMOTE);
    m_hero.m_bSpecialMount = 1;
    m_hero.DoAction(7, nullptr, true);
    EXPECT_NE(m_hero.GetCommand().iType, _COMMAND_EMOTE);
    m_hero.m_bSpecialMount = 0;
    // The two refusals go to different chat channels, 2005 and 2017.
    EXPECT_EQ(Chat(), (std::vector<ChatLine>{{"not while lucky", 2005, kRed},
                                             {"not while mounted", 2017, kRed}}));
}

TEST_F(HeroCommandTest, RunStepsAreReportedWithAScrambledDirection) {
    Connect();
    UseMap(20, 6, "", 5, 3);
    m_hero.Walk(9, 3);
    ASSERT_EQ(m_hero.GetCommand().iType, _COMMAND_AUTOWALK);
    // A few frames are enough for at least one step. The number of records is left open; each of
    // them must be right.
    for (int i = 0; i < 5; ++i) {
        m_hero.ProcessCommand();
        m_clock.Advance(20);
    }
    const auto sent = Sent();
    ASSERT_FALSE(sent.empty());
    for (const auto& r : sent) {
        EXPECT_EQ(r.type, _MSG_WALK);
        EXPECT_EQ(r.size, 12);
        EXPECT_EQ(r.Get<std::uint32_t>(4), kHeroId);
        // Only the low three bits carry the direction. The higher bits are scrambled, so they have
        // to be masked off before comparing.
        EXPECT_EQ(r.Get<std::uint8_t>(8) & 7, 6) << "east";
        EXPECT_EQ(r.Get<std::uint8_t>(9), 1) << "a run step";
    }
    EXPECT_TRUE(Posted(4019));
}

TEST_F(HeroCommandTest, WalksAndStepsRespectTheCellAndTheHerosState) {
    UseMap(20, 6, "", 5, 3);
    AddRole(1000002, 8, 3);
    m_hero.Walk(8, 3);
    // The walk is refused only because its goal is occupied; the next one goes one cell farther
    // along the same row and is taken.
    EXPECT_NE(m_hero.GetCommand().iType, _COMMAND_AUTOWALK) << "a role stands there";
    m_hero.Walk(9, 3);
    EXPECT_EQ(m_hero.GetCommand().iType, _COMMAND_AUTOWALK);
    // A single step replaces the running walk command.
    m_hero.StepTo(6, 3);
    EXPECT_EQ(m_hero.GetCommand().iType, _COMMAND_WALK);

    // While flying a walk becomes a jump.
    m_hero.ResetCommand();
    m_hero.CRole::SetStatus(ROLESTATUS_FLYING, 0);
    m_hero.Walk(10, 4);
    // The same call that gives a walk on the ground gives a jump with the flying status.
    EXPECT_EQ(m_hero.GetCommand().iType, _COMMAND_JUMP);
    m_hero.CRole::SetStatus(0, 0);

    // Status bit 0x20: no walk outside a special region, a step inside one.
    m_hero.ResetCommand();
    // Bit 0x20 alone leaves the hero standing. With 0x400, the special region, added, the same
    // call gives a single step instead of an automatic walk.
    m_hero.CRole::SetStatus(0x20, 0);
    m_hero.Walk(10, 4);
    EXPECT_EQ(m_hero.GetCommand().iType, _COMMAND_STAND);
    m_hero.CRole::SetStatus(0x20 | 0x400, 0);
    m_hero.Walk(10, 4);
    EXPECT_EQ(m_hero.GetCommand().iType, _COMMAND_WALK);
    m_hero.CRole::SetStatus(0, 0);
}

TEST_F(HeroCommandTest, AMoveOnACarrierAsksToLeaveItAndIsReplayedWhenLetGo) {
    Connect();
    UseMap(20, 6, "", 5, 3);
    CPlayer* pCarrier = AddRole(1000050, 5, 3, "Carrier");
    ASSERT_NE(pCarrier, nullptr);
    // The role kind has to be set before the seats are created.
    pCarrier->SetRoleKind(212);
    // Planted: the carrier is a test role of look 1001, which no carrier
    // line names; only its seat count matters here.
    CRoleRecord rec;
    // The seat count is 2. The zero goes into the last four bytes of the second seat, which makes
    // the record long enough for both.
    rec.PutU32(RoleDataLayout::CARRIER_SEAT_COUNT, 2)
        .PutU32(RoleDataLayout::CARRIER_SEATS + 2 * RoleDataLayout::CARRIER_SEAT_SIZE - 4, 0);
    RoleDataQuery()->SetRecord(ROLETABLE_CARRIER, 1001, rec);
    // The slots are made from the record just planted, so this must come after it.
    pCarrier->CreateLinkSlots();
    ASSERT_EQ(pCarrier->GetSeatAmount(), 2);
    pCarrier->AddLinkedRole(&m_hero);
    ASSERT_EQ(m_hero.GetBoundRole(), pCarrier);

    // While the hero is seated neither call starts a command. Each asks the carrier to let it go
    // and stores the move, so there are two requests but just one stored move, the jump.
    m_hero.Walk(9, 4);
    m_hero.JumpTo(10, 5);
    EXPECT_EQ(m_hero.GetPendingMoveType(), _COMMAND_JUMP) << "the newer move replaces the older";
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].type, _MSG_ROLELINK);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(4), 1000050u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), kHeroId);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(12), 2);

    // The seat must be given up before the replay, because a move made while bound would only be
    // stored again.
    pCarrier->UnlinkRole(&m_hero, true);
    m_hero.ReplayPendingMove();
    // The stored move is used up by the replay, so it cannot run a second time.
    EXPECT_EQ(m_hero.GetPendingMoveType(), 0);
    EXPECT_EQ(m_hero.GetCommand().iType, _COMMAND_JUMP);
    EXPECT_EQ(m_hero.GetCommand().posCell.x, 10);
}

TEST_F(HeroCommandTest, SpecialCommandsSendTheirInteractions) {
    Connect();
    UseMap(20, 6, "", 5, 3);
    const struct {
        int type;
        int interaction;
        int data, second;
    } cases[] = {
        {_COMMAND_SPECIAL, 2, 0, 0},
        {_COMMAND_JUMPTO, 20, 9, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        CCommand cmd;
        cmd.iType = c.type;
        cmd.idTarget = 1000077;
        // Both commands get this cell, but only _COMMAND_JUMPTO sends it; _COMMAND_SPECIAL leaves
        // the two fields at 0.
        cmd.posCell = POINT{9, 4};
        m_hero.CRole::SetCommand(&cmd);
        m_hero.ProcessCommand();
        auto sent = Sent();
        // Only the first record is examined, so further ones may follow it.
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent[0].type, 1022);
        EXPECT_EQ(sent[0].size, 28);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(8), kHeroId);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(12), 1000077u);
        // Bytes 16 and 18 carry the hero's own cell, not the target's.
        EXPECT_EQ(sent[0].Get<std::uint16_t>(16), 5);
        EXPECT_EQ(sent[0].Get<std::uint16_t>(18), 3);
        EXPECT_EQ(sent[0].Get<std::uint16_t>(20), c.interaction);
        EXPECT_EQ(sent[0].Get<std::uint16_t>(24), c.data);
        EXPECT_EQ(sent[0].Get<std::uint16_t>(26), c.second);
        // Ends the command, so that the next case does not start on top of it.
        m_hero.ResetCommand();
    }
}

// The full effect needs the top grade at all eleven positions, and the
// eleventh never holds an item: only the armor number's short effect shows.
TEST_F(HeroCommandTest, ProfessionPoseShowsOnlyTheShortEffectByTheArmorNumber) {
    // The table is emptied so that none of the item types below has a next grade, which is what
    // makes them top grade.
    RoleDataExQuery()->Clear();
    m_hero.SetProfession(1);
    m_hero.SetLevel(50);
    // Types without a next grade in the role data are of the top grade.
    for (int pos = 1; pos <= 11; ++pos) {
        auto item = std::make_unique<CItem>(7000u + static_cast<unsigned>(pos),
                                            100000u * static_cast<unsigned>(pos) + 9);
        m_hero.SetEquipment(pos, std::move(item));
    }
    // Position 11 was offered an item like the others but did not keep it.
    ASSERT_EQ(m_hero.GetEquipment(11), nullptr);
    // Plays the pose once and tells which effect it brought. Effects and command are cleared
    // first; otherwise the effect of an earlier pose would be found again.
    const auto pose = [&] {
        m_hero.ClearEffects();
        m_hero.ResetCommand();
        m_hero.DoAction(231, nullptr, true);
        if (m_hero.TestEffect("warrior"))
            return std::string("full");
        if (m_hero.TestEffect("warrior-s"))
            return std::string("short");
        return std::string("none");
    };
    m_hero.m_Info.nArmor = 0;
    EXPECT_EQ(pose(), "none");
    // The last digit decides: 1309 ends in 9 and shows the short effect, 1300 below ends in 0 and
    // shows none.
    m_hero.m_Info.nArmor = 1309;
    EXPECT_EQ(pose(), "short") << "an armor number ending in 9";
    // Taking an item away changes nothing, so the short effect does not depend on the equipment.
    m_hero.SetEquipment(5, nullptr);
    EXPECT_EQ(pose(), "short");
    m_hero.m_Info.nArmor = 1300;
    EXPECT_EQ(pose(), "none");
    RoleDataExQuery()->Clear();
}

TEST_F(HeroCommandTest, ArrivingAtAPlayerOpensTheBoothWithThatPlayer) {
    Connect();
    UseMap(20, 6, "", 5, 3);
    ASSERT_NE(AddRole(1000077, 9, 3), nullptr);
    CCommand cmd;
    cmd.iType = _COMMAND_CHASE;
    cmd.idTarget = 1000077;
    // Both the command and its processing state are set to done, so the next ProcessCommand treats
    // the chase as arrived without walking it.
    cmd.iStatus = COMMAND_STATUS_DONE;
    m_hero.CRole::SetCommand(&cmd);
    m_hero.m_Info.cmdProc.iStatus = COMMAND_STATUS_DONE;
    m_hero.ProcessCommand();
    // The open request goes out; the booth opens with the server's answer.
    EXPECT_FALSE(m_hero.GetBooth().IsOpen());
    // The booth already knows whom it was asked for, although it is not open yet.
    EXPECT_EQ(m_hero.GetBooth().GetId(), 1000077u);
    const auto sent = Sent();
    ASSERT_FALSE(sent.empty());
    // The hero turns to the player as the last thing it sends.
    EXPECT_EQ(Action(sent.back()), 79);
    // Asked once: the hero stands there after, however often it steps
    // while no answer comes.
    EXPECT_EQ(m_hero.GetCommand().iType, _COMMAND_STAND);
    for (int i = 0; i < 8; ++i)
        m_hero.ProcessCommand();
    // The first Sent() emptied the peer's list, so a repeated request from these eight steps would
    // show up here.
    EXPECT_TRUE(Sent().empty());
    m_hero.GetBooth().Close();
}

TEST_F(HeroCommandTest, AnApproachEndsWhenItsTargetIsGone) {
    Connect();
    UseMap(20, 6, "", 5, 3);
    CPlayer* pTarget = AddRole(1000002, 9, 3);
    ASSERT_NE(pTarget, nullptr);
    m_hero.GoToRole(pTarget);
    ASSERT_EQ(m_hero.GetCommand().iType, _COMMAND_CHASE);
    EXPECT_EQ(m_hero.GetCommand().idTarget, 1000002u);
    // Whether a step of it ran already or not (an arrival ends it too), the
    // approach stops once its target has gone, without asking for anything.
    Sent();
    // The command holds the target's id, so the next step has to look the role up again and find
    // it missing.
    g_objPlayerSet.DelPlayer(1000002, 1);
    m_hero.ProcessCommand();
    EXPECT_EQ(m_hero.GetCommand().iType, _COMMAND_STAND);
    for (const peer::Record& r : Sent())
        EXPECT_NE(r.type, 1132) << "no booth is asked of a role gone";
}

TEST_F(HeroCommandTest, ANewSyncPositionDropsWhatIsOutOfSightOfTheOldOne) {
    UseMap(60, 60, "", 2, 2);
    // The qualified call runs the base version, which places the hero without applying the hero's
    // own clean-up.
    m_hero.CPlayer::SetSyncPos(2, 2);
    AddRole(1000002, 4, 4, "Near")->SetSyncPos(4, 4);
    AddRole(1000003, 50, 50, "Far")->SetSyncPos(50, 50);
    // Far stands exactly on the new position and is dropped all the same, since it was out of
    // sight from (2, 2). Near was in sight from there and stays, although it is now far away.
    m_hero.SetSyncPos(50, 50);
    EXPECT_NE(g_objPlayerSet.GetPlayer(1000002, 0), nullptr);
    EXPECT_EQ(g_objPlayerSet.GetPlayer(1000003, 0), nullptr) << "judged from the old position";
    EXPECT_EQ(m_hero.GetSyncX(), 50);
    EXPECT_EQ(m_hero.GetSyncY(), 50);
}

// ---------------------------------------------------------------------------
// Map change.

TEST_F(HeroCommandTest, AMapChangeTestsTheOwnCellFirstThenTheNeighboursInOrder) {
    // The hero is at (5, 3). Its own cell wins; then (6, 4) comes before (4, 2), (4, 2) before (6,
    // 3), and (4, 3) before (5, 2). The last pair shows that the order of the map's lines does not
    // matter. (7, 3) is two cells away and is not tried.
    const struct {
        const char* passages;
        int x, y; // the cell asked for; -1: none
    } cases[] = {
        {"passage 5 3 1\npassage 6 4 2\n", 5, 3},
        {"passage 6 4 1\npassage 4 2 2\n", 6, 4},
        {"passage 4 2 1\npassage 6 3 2\n", 4, 2},
        {"passage 5 2 1\npassage 4 3 2\n", 4, 3},
        {"passage 5 2 1\n", 5, 2},
        {"passage 7 3 1\n", -1, -1},
    };
    Connect();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.passages);
        UseMap(20, 6, c.passages, 5, 3);
        // A successful request leaves the state at entering map, so each case has to go back into
        // the game first.
        RequestGameState(GAMESTATE_IN_GAME);
        // The command must be finished and the motion a standing one; the next test shows that the
        // request is refused otherwise.
        m_hero.m_Info.cmdProc.iStatus = COMMAND_STATUS_DONE;
        m_hero.m_Info.nAction = 100;
        m_hero.SetDir(2);
        const bool asked = m_hero.RequestMapChange();
        EXPECT_EQ(asked, c.x >= 0);
        const auto sent = Sent();
        if (c.x < 0) {
            EXPECT_TRUE(sent.empty());
            EXPECT_EQ(GameState(), GAMESTATE_IN_GAME);
            EXPECT_FALSE(Posted(4020));
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(Action(sent[0]), 85);
        EXPECT_EQ(sent[0].Get<std::uint16_t>(20), 5);
        EXPECT_EQ(sent[0].Get<std::uint16_t>(22), 3);
        // The direction set above travels with the request, beside the hero's cell at 20 and 22.
        EXPECT_EQ(sent[0].Get<std::uint16_t>(24), 2);
        EXPECT_EQ(TargetX(sent[0]), c.x);
        EXPECT_EQ(TargetY(sent[0]), c.y);
        EXPECT_EQ(GameState(), GAMESTATE_ENTERING_MAP);
        EXPECT_TRUE(Posted(4020));
    }
}

TEST_F(HeroCommandTest, NoMapChangeWhileMovingUnfinishedOrInARegion) {
    Connect();
    UseMap(20, 6, "passage 5 3 1\n", 5, 3);
    // The hero stands on the passage, and each check below breaks just one condition and mends it
    // before the next, so each refusal has a single cause.
    m_hero.m_Info.cmdProc.iStatus = COMMAND_STATUS_DONE;
    m_hero.m_Info.nAction = 120;
    EXPECT_FALSE(m_hero.RequestMapChange()) << "a run motion";
    m_hero.m_Info.nAction = 100;
    m_hero.m_Info.cmdProc.iStatus = 1;
    EXPECT_FALSE(m_hero.RequestMapChange()) << "the command goes on";
    m_hero.m_Info.cmdProc.iStatus = COMMAND_STATUS_DONE;
    m_hero.CRole::SetStatus(0x400, 0);
    EXPECT_FALSE(m_hero.RequestMapChange()) << "a special region";
    m_hero.CRole::SetStatus(0, 0);
    EXPECT_TRUE(Sent().empty());
}

// ---------------------------------------------------------------------------
// Small operations.

TEST_F(HeroCommandTest, GaugeMaximumAndTheXpSkillChecks) {
    m_hero.SetLevel(1);
    // Both values fit 5 x level + 50: 5 + 50 = 55 at level 1 and 500 + 50 = 550 at level 100.
    EXPECT_EQ(m_hero.GetGaugeMax(), 55);
    m_hero.SetLevel(100);
    EXPECT_EQ(m_hero.GetGaugeMax(), 550);
    EXPECT_EQ(m_hero.GetMaxStamina(), 550U) << "the status panel reads the same gauge";
    m_hero.SetLevel(0xFFFFFFFFu);
    // Such a level would exceed the range of int, so the result is held at the largest int instead
    // of wrapping round.
    EXPECT_EQ(m_hero.GetGaugeMax(), INT_MAX) << "a wild level from the server";

    Connect();
    SetText(100033, "wait");
    SetText(10484, "not blessed");
    EXPECT_FALSE(m_hero.UseXpSkill(2)) << "outside a special region";
    // Setting the region bit through the hero itself lets it note the time of entry, which the
    // next check depends on.
    m_hero.SetStatus(0x400);
    // Both lists are emptied, so that the hint read below can only come from the second attempt.
    Commands();
    Chat();
    EXPECT_FALSE(m_hero.UseXpSkill(2)) << "just entered";
    EXPECT_EQ(Chat(), (std::vector<ChatLine>{{"wait", 2017, kRed}}));

    // After 11 seconds in the region the waiting time is over, and the check of the region time
    // tells the window so.
    m_clock.Advance(11000);
    m_hero.CheckRegionTime();
    EXPECT_TRUE(Posted(1326));
    Sent();
}

TEST_F(HeroCommandTest, TheXpSkillRequestNeedsAQuietHeroAndForTypeOneTheBlessingAndTheMap) {
    Connect();
    SetText(100034, "busy");
    SetText(10484, "not blessed");
    SetText(10485, "not on this map");
    const struct {
        const char* name;
        int type;
        int motion;
        bool blessed;
        const char* mapType;
        const char* text; // null: the request leaves
    } cases[] = {
        {"running", 2, 121, false, "", "busy"},
        {"jumping", 2, 775, false, "", "busy"},
        {"type 2 standing", 2, 100, false, "", nullptr},
        {"type 1 without the blessing", 1, 100, false, "type 0x2000\n", "not blessed"},
        {"type 1 on a map without the flag", 1, 100, true, "", "not on this map"},
        {"type 1", 1, 100, true, "type 0x2000\n", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseMap(20, 6, c.mapType, 5, 3);
        // The qualified call sets the region bit without the hero's own handling, and no case here
        // is held up by the waiting time after an entry.
        m_hero.CRole::SetStatus(0x400, 0);
        // The blessing is bit 0x2 of the second status word, index 1; the region bit is in the
        // first.
        m_hero.CRole::SetStatus(c.blessed ? 0x2 : 0, 1);
        m_hero.m_Info.nAction = c.motion;
        // Type 2 needs only a hero at rest. Type 1 needs the blessing and the map flag 0x2000 as
        // well, and the two cases in between each lack one of them.
        EXPECT_EQ(m_hero.UseXpSkill(c.type), c.text == nullptr);
        if (c.text) {
            EXPECT_EQ(Chat(), (std::vector<ChatLine>{{c.text, 2017, kRed}}));
            continue;
        }
        const auto sent = Sent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(Action(sent[0]), 94);
        // The skill type travels in the field that other actions use for the target cell.
        EXPECT_EQ(sent[0].Get<std::uint32_t>(16), static_cast<std::uint32_t>(c.type));
        EXPECT_EQ(sent[0].Get<std::uint16_t>(20), 0);
    }
    // Both status words are cleared, so the hero ends the test without region bit or blessing.
    m_hero.CRole::SetStatus(0, 0);
    m_hero.CRole::SetStatus(0, 1);
}

} // namespace
