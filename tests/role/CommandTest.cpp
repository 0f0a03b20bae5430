/*
 * Checks how a role takes, steps and finishes its commands, on a test role that notes the name of
 * each step it enters. SetCommand() stores a whole record, ProcessCommand() picks the step by the
 * record's type, and Process() adds time: it waits for the running action to end before stepping
 * again. A command marked done stays in the record but counts as standing. Time comes from the
 * fixture's clock, and frame counts are given to the role view before an action is selected, since
 * the selection reads them.
 */
#include "RoleTestSupport.h"

#include "time/TimeSource.h"

#include <climits>
#include <cstring>

namespace {

using namespace roletest;
using plat::roleview::ViewOp;

// A new record is all zero, so whatever a test does not set afterwards is known to be 0.
CCommand Command(int type, int status = 0) {
    CCommand cmd;
    cmd.iType = type;
    cmd.iStatus = status;
    return cmd;
}

TEST(CommandRecord, IsBuiltZeroedAndCopiedWhole) {
    CCommand cmd;
    // Looks at the raw bytes, so padding and reserved space count too. Other tests here compare
    // whole records with memcmp, which works only if building and copying leave no stray byte.
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&cmd);
    for (std::size_t i = 0; i < sizeof cmd; ++i)
        ASSERT_EQ(bytes[i], 0) << "byte " << i;
    cmd.iType = _COMMAND_WALK;
    cmd.posCell = {4, 5};
    cmd.ucReserved[219] = 0x5A;
    CCommand copy = cmd;
    EXPECT_EQ(std::memcmp(&copy, &cmd, sizeof cmd), 0);
}

TEST_F(RoleTest, SetCommandReplacesTheCurrentCommandAtOnce) {
    CTestRole role;
    CCommand walk = Command(_COMMAND_WALK, 2);
    walk.posCell = {7, 3};
    walk.idTarget = 1000009;
    EXPECT_TRUE(role.SetCommand(&walk));
    EXPECT_EQ(std::memcmp(&role.GetCommand(), &walk, sizeof walk), 0);
    EXPECT_EQ(role.GetCommandType(), _COMMAND_WALK);

    CCommand jump = Command(_COMMAND_JUMP);
    EXPECT_TRUE(role.SetCommand(&jump));
    EXPECT_EQ(role.GetCommandType(), _COMMAND_JUMP);
    EXPECT_EQ(role.GetCommand().posCell, (POINT{0, 0})) << "nothing of the walk is left";

    // A null command is refused and the jump stays current.
    EXPECT_FALSE(role.SetCommand(nullptr));
    EXPECT_EQ(role.GetCommandType(), _COMMAND_JUMP);
}

TEST_F(RoleTest, FinishedCommandCountsAsStandingAndResetKeepsTheArguments) {
    CTestRole role;
    CCommand walk = Command(_COMMAND_WALK, COMMAND_STATUS_DONE);
    walk.posCell = {7, 3};
    walk.nDir = 4;
    role.SetCommand(&walk);
    // GetCommandType() answers with the stand for a done command, while the record itself still
    // says walk. Code that needs to know what was finished has to read iType.
    EXPECT_EQ(role.GetCommandType(), _COMMAND_STAND);
    EXPECT_EQ(role.GetCommand().iType, _COMMAND_WALK);
    role.ResetCommand();
    EXPECT_EQ(role.GetCommand().iType, _COMMAND_STAND);
    EXPECT_EQ(role.GetCommand().iStatus, 0);
    // Not every argument survives the reset: the cell goes back to zero along with type and
    // status, and the direction stays.
    EXPECT_EQ(role.GetCommand().posCell, (POINT{0, 0}));
    EXPECT_EQ(role.GetCommand().nDir, 4);
}

TEST_F(RoleTest, InPlaceCommandsAreSixToTwelve) {
    CTestRole role;
    for (int type = 0; type <= 40; ++type) {
        CCommand cmd = Command(type);
        role.SetCommand(&cmd);
        // Both ends belong to the range, and the types around it, 0 to 5 and 13 to 40, do not.
        EXPECT_EQ(role.IsInPlaceCommand(), type >= 6 && type <= 12) << type;
    }
    CCommand done = Command(_COMMAND_WALK, COMMAND_STATUS_DONE);
    // A walk is outside the range while it runs; being done is what makes it count as in place.
    role.SetCommand(&done);
    EXPECT_TRUE(role.IsInPlaceCommand()) << "a finished command stands";
}

// The numbers are written out, not taken from the constants, so a renumbered constant cannot shift
// the table along with it. Types with no step of their own, such as 25 or 38, and values outside
// the range, down to INT_MIN, go to the stand step.
TEST_F(RoleTest, ProcessCommandDispatchesByType) {
    struct Case {
        int type;
        const char* step;
    } cases[] = {
        {1, "ProcessPickup"},     {2, "ProcessFollow"},      {3, "ProcessFlank"},
        {4, "ProcessFlank"},      {5, "ProcessApproach"},    {6, "ProcessRepeat"},
        {7, "ProcessStand"},      {8, "ProcessEmote"},       {9, "ProcessAction"},
        {10, "ProcessMine"},      {11, "ProcessSlide"},      {12, "ProcessStand"},
        {13, "ProcessChase"},     {14, "ProcessChase"},      {15, "ProcessTakeOff"},
        {16, "ProcessLand"},      {17, "ProcessWalk"},       {18, "ProcessAutoWalk"},
        {19, "ProcessJump"},      {20, "ProcessStep"},       {21, "ProcessRunStep"},
        {22, "ProcessFly"},       {23, "ProcessAction"},     {24, "ProcessSpecial"},
        {25, "ProcessStand"},     {26, "ProcessSpecial"},    {27, "ProcessJumpTo"},
        {28, "ProcessBump"},      {29, "ProcessStand"},      {30, "ProcessCast"},
        {31, "ProcessPoseBegin"}, {32, "ProcessPoseEnd"},    {33, "ProcessLinkBegin"},
        {34, "ProcessLinkHold"},  {35, "ProcessLinkEnd"},    {36, "ProcessLinkRemove"},
        {37, "ProcessLinkJoin"},  {38, "ProcessStand"},      {0, "ProcessStand"},
        {-1, "ProcessStand"},     {INT_MAX, "ProcessStand"}, {INT_MIN, "ProcessStand"},
    };
    CTestRole role;
    for (const auto& c : cases) {
        CCommand cmd = Command(c.type);
        role.SetCommand(&cmd);
        // The same role serves all cases, so the steps are emptied for front() to be this
        // command's own.
        role.steps.clear();
        role.ProcessCommand();
        // The fallbacks of the role base end in the stand step.
        ASSERT_FALSE(role.steps.empty()) << c.type;
        EXPECT_EQ(role.steps.front(), c.step) << c.type;
    }
}

TEST_F(RoleTest, FinishedCommandStepsAsStandAndOnlyNonStandStepsAreStamped) {
    CTestRole role;
    CCommand walk = Command(_COMMAND_WALK, COMMAND_STATUS_DONE);
    role.SetCommand(&walk);
    role.ProcessCommand();
    EXPECT_EQ(role.steps, std::vector<std::string>{"ProcessStand"});

    // Follow is not stepped by the role base: it reports done and changes nothing.
    m_clock.Advance(500);
    CCommand follow = Command(_COMMAND_FOLLOW);
    role.SetCommand(&follow);
    role.steps.clear();
    // The step returns true but leaves iStatus at 0, so the return value and the done mark are
    // separate things.
    EXPECT_TRUE(role.ProcessCommand());
    EXPECT_EQ(role.steps, std::vector<std::string>{"ProcessFollow"});
    EXPECT_EQ(role.GetCommand().iStatus, 0);
    // The clock moved 500 ms after the first step, so a stamp equal to the present time cannot
    // stem from it.
    EXPECT_EQ(role.m_Info.dwLastCommand, timeGetTime());
}

TEST_F(RoleTest, EveryUnhandledCommandEndsStandingInPlace) {
    CTestRole role;
    role.SetPos(3, 3);
    CCommand fly = Command(29); // no step of its own: it stands
    // The target cell is set to show that it is ignored: the role's move target ends up at its own
    // position, and the stand action 100 is selected.
    fly.posCell = {8, 6};
    role.SetCommand(&fly);
    EXPECT_TRUE(role.ProcessCommand());
    EXPECT_EQ(role.GetCommand().iStatus, COMMAND_STATUS_DONE);
    EXPECT_EQ(role.GetCommandType(), _COMMAND_STAND);
    EXPECT_EQ(role.m_Info.nAction, 100);
    EXPECT_EQ(role.m_Info.posMoveTo, role.m_Info.posWorld);
}

TEST_F(RoleTest, WeaponHiddenByAnEmoteComesBackAtTheNextStep) {
    // Three kinds of command are tried because the weapon must return whichever step follows, even
    // with a follow, which the role base does not carry out.
    for (int type : {_COMMAND_STAND, _COMMAND_WALK, _COMMAND_FOLLOW}) {
        SCOPED_TRACE(type);
        CTestRole role;
        ASSERT_TRUE(role.Create(1001, 1));
        role.SetRWeapon(0);
        role.m_nHiddenRWeapon = 410;
        CCommand cmd = Command(type);
        role.SetCommand(&cmd);
        role.ProcessCommand();
        EXPECT_EQ(role.m_nHiddenRWeapon, 0);
        EXPECT_EQ(role.m_Info.nRWeapon, 410);
        // The restored weapon has to reach the view as well as the role's data, or the hand would
        // still be drawn without it.
        EXPECT_EQ(role.GetView()->GetVariable(6), 410);
    }
}

TEST_F(RoleTest, BuildersMakeTheirCommands) {
    CTestRole role, carrier;
    role.SetDir(5);
    // A direction of -1 means the one the role already faces, here 5; the next call passes 2 and
    // gets 2.
    EXPECT_TRUE(role.PlayAction(401, -1, 0, 0));
    EXPECT_EQ(role.GetCommand().iType, _COMMAND_ACTION);
    EXPECT_EQ(role.GetCommand().iStatus, 0);
    EXPECT_EQ(role.GetCommand().nAction, 401);
    EXPECT_EQ(role.GetCommand().nDir, 5);

    EXPECT_TRUE(role.PlayAction(320, 2, 7, 1));
    EXPECT_EQ(role.GetCommand().nDir, 2);
    EXPECT_EQ(role.GetCommand().nParam, 7);
    // The one argument 7 can be read back both as nParam and as idTarget.
    EXPECT_EQ(role.GetCommand().idTarget, 7u);
    EXPECT_EQ(role.GetCommand().nParam2, 1);

    // Begin first ends the running action: a command not started yet takes
    // its step, then the role stands at the action's end.
    role.m_Info.posMoveTo = POINT{300, 100};
    role.steps.clear();
    EXPECT_TRUE(role.BeginLinkAction());
    EXPECT_EQ(role.steps.front(), "ProcessAction");
    EXPECT_EQ(role.GetCommand().iType, _COMMAND_LINK_BEGIN);
    EXPECT_TRUE(role.HoldLinkAction());
    EXPECT_EQ(role.GetCommand().iType, _COMMAND_LINK_HOLD);
    EXPECT_TRUE(role.EndLinkAction());
    EXPECT_EQ(role.GetCommand().iType, _COMMAND_LINK_END);

    carrier.m_Info.id = 1000321;
    EXPECT_TRUE(role.JoinRole(&carrier));
    EXPECT_EQ(role.GetCommand().iType, _COMMAND_LINK_JOIN);
    // The join keeps the carrier's id, so that id has to be set before the call.
    EXPECT_EQ(role.GetCommand().idTarget, 1000321u);
    EXPECT_FALSE(role.JoinRole(nullptr));
    // The refused null carrier leaves the earlier join command in place.
    EXPECT_EQ(role.GetCommand().iType, _COMMAND_LINK_JOIN);
}

TEST_F(RoleTest, ProcessRunsTheNextCommandWhenTheActionEndsAndRegistersTheRole) {
    plat::roleview::SetFrameAmount(100, 4);
    CTestRole role;
    ASSERT_TRUE(role.Create(1001, 1));
    role.SetPos(3, 3);
    role.m_Info.nAction = 100;
    role.SelectActionVariant();
    EXPECT_EQ(role.m_Info.nFrameAmount, 4);
    EXPECT_EQ(role.m_Info.dwFrameInterval, 33u);

    // No time has passed of the action's 4 * 33 = 132 ms, so no command is stepped. The call still
    // registers the role with the map, which is why the map's Show() below reaches it.
    role.Process();
    EXPECT_TRUE(role.steps.empty()) << "the stand action still plays";
    EXPECT_EQ(role.GetRegisteredMap(), Map());
    Map()->Show();
    EXPECT_EQ(role.shows, 1);

    // Drawing keeps the action selected (restart 0); only starts count here.
    auto starts = [&role] {
        std::size_t n = 0;
        // The second number of a SetAction call is the restart flag; 1 marks a real start.
        for (const auto& c : plat::roleview::Calls(ViewOf(role), ViewOp::SetAction))
            n += c.ints.at(1) == 1 ? 1 : 0;
        return n;
    };
    // Exactly the length of the stand action, so this call finds it over and steps the command.
    m_clock.Advance(4 * 33);
    role.Process();
    EXPECT_EQ(role.steps, std::vector<std::string>{"ProcessStand"});
    // A continuing stand is not restarted on the view.
    EXPECT_EQ(starts(), 1u);

    // A new action is started when the command picked one.
    role.steps.clear();
    CCommand pose = Command(_COMMAND_POSE_BEGIN);
    role.SetCommand(&pose);
    role.m_Info.nAction = 142;
    // The clock has not moved since the last call: a newly set command is stepped without waiting
    // for the stand to play out.
    role.Process();
    EXPECT_EQ(role.steps.front(), "ProcessPoseBegin");
    EXPECT_EQ(starts(), 2u);
}

TEST_F(RoleTest, ActionsMoveFromStartToEndInRealTime) {
    plat::roleview::SetFrameAmount(110, 8);
    CTestRole role;
    ASSERT_TRUE(role.Create(1001, 1));
    role.SetPos(3, 3);
    // 32 pixels right and 16 down lead to the next cell along x, so the role goes from cell (3, 3)
    // to (4, 3).
    role.m_Info.posMoveTo = POINT{role.m_Info.posWorld.x + 32, role.m_Info.posWorld.y + 16};
    // Taken before moving, as posWorld changes with each update and the half-way point is measured
    // from the start.
    const POINT from = role.m_Info.posMoveFrom;
    role.m_Info.nAction = 110;
    role.SelectActionVariant(); // 8 frames of 33 ms
    EXPECT_FALSE(role.UpdateMovement());
    EXPECT_EQ(role.m_Info.nFrame, 0);
    // The action lasts 8 * 33 = 264 ms. At 132 ms it is on frame 4 and has covered (16, 8) of the
    // (32, 16).
    m_clock.Advance(132); // half way
    EXPECT_FALSE(role.UpdateMovement());
    EXPECT_EQ(role.m_Info.nFrame, 4);
    EXPECT_EQ(role.m_Info.posWorld, (POINT{from.x + 16, from.y + 8}));
    m_clock.Advance(132);
    // True is returned only once the full time is over, and the role then stands exactly on its
    // target.
    EXPECT_TRUE(role.UpdateMovement());
    EXPECT_EQ(role.m_Info.posWorld, role.m_Info.posMoveTo);
    int x = 0, y = 0;
    role.GetCellPosXY(&x, &y);
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 3);
}

TEST_F(RoleTest, ActionWithoutFramesPlaysSixtySix) {
    plat::roleview::SetFrameAmount(110, 0);
    CTestRole role;
    ASSERT_TRUE(role.Create(1001, 1));
    role.m_Info.nAction = 110;
    role.SelectActionVariant();
    // With no frames known, the role falls back to 66, so the action still takes time and can end.
    EXPECT_EQ(role.m_Info.nFrameAmount, 66);
    // GetActionTime() does not use that fallback: it reports 0 for the same action, and 6 * 33 =
    // 198 ms for one with six frames.
    EXPECT_EQ(role.GetActionTime(110), 0);
    plat::roleview::SetFrameAmount(120, 6);
    EXPECT_EQ(role.GetActionTime(120), 6 * 33);
}

} // namespace
