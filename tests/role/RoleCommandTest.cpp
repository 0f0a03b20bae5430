// The command steps: for each command type the actions a role plays, one per
// ended action, as the role view is asked to start them, and where the role
// ends up.
#include "RoleActTestSupport.h"

#include "crt/CrtRand.h"
#include "network/msg/MsgRoleLink.h"
#include "time/TimeSource.h"

#include <climits>
#include <cstring>
#include <functional>
#include <map>
#include <stdexcept>

namespace role_command_test {

namespace {

using namespace roletest;
using plat::roleview::ViewOp;

constexpr OBJID kRoleId = 1000001;
constexpr OBJID kTargetId = 1000002;
// This id belongs to the hero only in tests that put it into g_objHero; the auto-run test makes
// kRoleId the hero instead.
constexpr OBJID kHeroId = 1000003;
constexpr DWORD kFrameStep = 1000; // every test action ends within a second

// Holds plain pointers to fixture members and test locals and owns none of them. Where a loop
// makes its roles anew, the next Make under the same id has to replace the entry before anything
// looks it up.
std::map<OBJID, CRole*> g_roles;

CRole* FindInTestSet(OBJID id) {
    auto it = g_roles.find(id);
    // An unknown id gives nullptr, which is how the tests present a target that is not there.
    return it == g_roles.end() ? nullptr : it->second;
}

// Opens PlanFollowPath and RunTo to the tests, so that a single step can be called without a whole
// command, and can make the move-lock question throw.
class CCmdRole : public CActRole {
public:
    BOOL IsMoveLocked() override {
        // This is the hook through which a test makes a path search fail with an exception.
        if (throwInSearch)
            throw std::runtime_error("search state lost");
        return CActRole::IsMoveLocked();
    }
    bool throwInSearch = false;

    using CRole::PlanFollowPath;
    using CRole::RunTo;
};

CCommand Cmd(int type) {
    CCommand cmd;
    cmd.iType = type;
    return cmd;
}

class RoleCommandTest : public RoleActTest {
protected:
    RoleCommandTest() {
        // Four frames at the default interval of 33 ms last 132 ms, well inside kFrameStep, so
        // each step of Play finds the action before it ended.
        plat::roleview::SetDefaultFrameAmount(4);
        SetRoleFinder(&FindInTestSet);
        // A fixed seed makes the random choices of jumps and idle variants repeatable.
        CrtSrand(1);
        Make(m_role, kRoleId, 2, 1);
        Make(m_target, kTargetId, 9, 9); // off the field: not there unless placed
    }
    ~RoleCommandTest() override {
        // The entries and the command link point at objects of the finished test. Dropping both
        // here keeps the next test from reaching them, and this body runs before m_role and
        // m_target are destroyed.
        g_roles.clear();
        SetHeroCommandLink(nullptr);
    }

    static void Make(CCmdRole& role, OBJID id, int x, int y) {
        // A failed assertion returns from this helper only: the role then stays out of g_roles
        // while the calling test goes on.
        ASSERT_TRUE(role.Create(1001, 1));
        role.m_Info.id = id;
        role.SetPos(x, y);
        g_roles[id] = &role;
    }

    // Runs the role's frame `frames` times, each after the current action has
    // ended, and gives the actions started on the view meanwhile.
    std::vector<int> Play(CCmdRole& role, int frames) {
        // Starts gives the whole history of the view, so the size before the run marks where the
        // new part begins. Actions started earlier, for example by a direct ProcessCommand, are
        // left out of the result.
        const std::size_t before = Starts(role).size();
        for (int i = 0; i < frames; ++i) {
            // The clock moves before Process, not after it, so that the action started in the step
            // before has ended and the command can take its next step.
            m_clock.Advance(kFrameStep);
            role.Process();
        }
        std::vector<int> all = Starts(role);
        return std::vector<int>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    }

    static std::vector<int> Starts(const CRole& role) {
        std::vector<int> actions;
        for (const auto& c : plat::roleview::Calls(ViewOf(role), ViewOp::SetAction))
            if (c.ints.at(1) == 1)
                actions.push_back(static_cast<int>(c.ints.at(0)));
        return actions;
    }

    static POINT Cell(const CRole& role) {
        return POINT{role.m_Info.GetCellX(), role.m_Info.GetCellY()};
    }

    CCmdRole m_role;
    CCmdRole m_target;
};

// ---------------------------------------------------------------------------
// The handler table

struct HandlerCase {
    const char* name;
    // Fills in the command and may also change the two roles, such as mounting one, giving it a
    // view to carry or placing the target. It runs before SetCommand, so the command already meets
    // the changed role.
    std::function<void(CCmdRole& role, CCmdRole& target, CCommand& cmd)> setup;
    int frames;
    // Each row lists exactly as many actions as it has frames, because one Process after an ended
    // action starts the next one at once, including the stand after the last step.
    std::vector<int> actions;
    POINT endCell;
};

// Each row gives one command to a fresh role, runs it one ended action at a time and compares the
// sequence of actions and the final cell. A closing 100 is the stand after a finished command. It
// is 299 while the role carries something and 300 shortly after a special action.
TEST_F(RoleCommandTest, EachCommandTypeStepsThroughItsActions) {
    // The role starts on (2, 1) facing 0 (increasing y); the target, when a
    // case places it, stands on (2, 6).
    auto place = [](CCmdRole& target) { target.SetPos(2, 6); };
    const HandlerCase cases[] = {
        {"pick up on the own cell",
         [](CCmdRole&, CCmdRole&, CCommand& c) {
             c = Cmd(_COMMAND_PICKUP);
             c.posCell = {2, 1};
         },
         2,
         {280, 100},
         {2, 1}},
        {"pick up runs there first",
         [](CCmdRole&, CCmdRole&, CCommand& c) {
             // From (2, 1) to (2, 4) are three run steps, which alternate 120 and 121, then the
             // pick-up 280. The arrival takes no frame of its own.
             c = Cmd(_COMMAND_PICKUP);
             c.posCell = {2, 4};
         },
         5,
         {120, 121, 120, 280, 100},
         {2, 4}},
        {"mounted pick up runs four variants",
         [](CCmdRole& r, CCmdRole&, CCommand& c) {
             // A mount widens the run to the cycle 120 to 123, so the fifth step is 120 again.
             r.SetMount(7);
             c = Cmd(_COMMAND_PICKUP);
             c.posCell = {2, 6};
         },
         7,
         {120, 121, 122, 123, 120, 280, 100},
         {2, 6}},
        {"carrying pick up",
         [](CCmdRole& r, CCmdRole&, CCommand& c) {
             // Carrying swaps the run pair for 293 and 294 and the stand for 299. The view made
             // here is released at the end of the loop.
             r.m_pCarryView = SemmerCreate(1);
             c = Cmd(_COMMAND_PICKUP);
             c.posCell = {2, 3};
         },
         4,
         {293, 294, 280, 299},
         {2, 3}},
        {"walk",
         [](CCmdRole&, CCmdRole&, CCommand& c) {
             c = Cmd(_COMMAND_WALK);
             c.posCell = {2, 4};
         },
         4,
         {110, 110, 110, 100},
         {2, 4}},
        {"step",
         [](CCmdRole&, CCmdRole&, CCommand& c) { c = Cmd(_COMMAND_STEP); },
         2,
         {110, 100},
         {2, 2}},
        {"step in a direction beyond 7 takes it modulo 8",
         [](CCmdRole&, CCmdRole&, CCommand& c) {
             c = Cmd(_COMMAND_STEP);
             c.nDir = 14; // 6: increasing x
         },
         2,
         {110, 100},
         {3, 1}},
        {"run step",
         [](CCmdRole&, CCmdRole&, CCommand& c) { c = Cmd(_COMMAND_RUNSTEP); },
         2,
         {120, 100},
         {2, 2}},
        {"auto-walk",
         [](CCmdRole&, CCmdRole&, CCommand& c) {
             c = Cmd(_COMMAND_AUTOWALK);
             c.posCell = {2, 4};
         },
         4,
         {120, 121, 120, 100},
         {2, 4}},
        {"mounted auto-walk",
         [](CCmdRole& r, CCmdRole&, CCommand& c) {
             // A mounted auto-walk enters the cycle at 123 and then goes on with 120, unlike the
             // mounted pick-up above, which begins at 120.
             r.SetMount(7);
             c = Cmd(_COMMAND_AUTOWALK);
             c.posCell = {2, 6};
         },
         6,
         {123, 120, 121, 122, 123, 100},
         {2, 6}},
        {"jump",
         [](CCmdRole&, CCmdRole&, CCommand& c) {
             c = Cmd(_COMMAND_JUMP);
             c.nAction = 132;
             c.posCell = {4, 3};
         },
         2,
         {132, 100},
         {4, 3}},
        {"carrying jump",
         [](CCmdRole& r, CCmdRole&, CCommand& c) {
             // The jump asked for is 132, but a carrying role plays 295 in its place and still
             // lands on the cell of the command.
             r.m_pCarryView = SemmerCreate(1);
             c = Cmd(_COMMAND_JUMP);
             c.nAction = 132;
             c.posCell = {4, 3};
         },
         2,
         {295, 299},
         {4, 3}},
        {"fly",
         [](CCmdRole&, CCmdRole&, CCommand& c) {
             c = Cmd(_COMMAND_FLY);
             c.posCell = {5, 1};
         },
         2,
         {730, 100},
         {5, 1}},
        {"repeat",
         [](CCmdRole&, CCmdRole&, CCommand& c) {
             c = Cmd(_COMMAND_REPEAT);
             c.nAction = 150;
         },
         3,
         {150, 150, 150},
         {2, 1}},
        {"looping emote",
         [](CCmdRole&, CCmdRole&, CCommand& c) {
             // The number of an emote decides how it goes on: 151 repeats itself, 270 is played
             // once and followed by a repeated 271, and 240 plays once and gives way to the stand.
             c = Cmd(_COMMAND_EMOTE);
             c.nAction = 151;
         },
         2,
         {151, 151},
         {2, 1}},
        {"emote with a start and a loop",
         [](CCmdRole&, CCmdRole&, CCommand& c) {
             c = Cmd(_COMMAND_EMOTE);
             c.nAction = 270;
         },
         3,
         {270, 271, 271},
         {2, 1}},
        {"one-off emote",
         [](CCmdRole&, CCmdRole&, CCommand& c) {
             c = Cmd(_COMMAND_EMOTE);
             c.nAction = 240;
         },
         2,
         {240, 100},
         {2, 1}},
        {"action moving one cell",
         [](CCmdRole&, CCmdRole&, CCommand& c) {
             // With nParam 1 the action moves one cell along nDir, here from (2, 1) to (3, 1). The
             // next row has nParam 2 and moves to posCell instead.
             c = Cmd(_COMMAND_ACTION);
             c.nAction = 140;
             c.nParam = 1;
             c.nDir = 6;
         },
         2,
         {140, 100},
         {3, 1}},
        {"action to the target cell",
         [](CCmdRole&, CCmdRole&, CCommand& c) {
             c = Cmd(_COMMAND_ACTION2);
             c.nAction = 125;
             c.nParam = 2;
             c.posCell = {2, 3};
         },
         2,
         {125, 100},
         {2, 3}},
        {"special actions in a row",
         [](CCmdRole&, CCmdRole&, CCommand& c) {
             // The action asked for is not the one played: 470 is a special action, so the role
             // begins the combo with 401. The stand after it is 300 because the ten seconds of
             // special time are running.
             c = Cmd(_COMMAND_ACTION);
             c.nAction = 470;
         },
         2,
         {401, 300},
         {2, 1}},
        {"mine",
         [](CCmdRole&, CCmdRole&, CCommand& c) { c = Cmd(_COMMAND_MINE); },
         2,
         {60, 100},
         {2, 1}},
        {"slide in place",
         [](CCmdRole&, CCmdRole&, CCommand& c) {
             // With nParam2 at 0 the role slides where it stands and posCell has no effect. The
             // next row sets nParam2 to 1 and does reach its cell.
             c = Cmd(_COMMAND_SLIDE);
             c.nAction = 3;
             c.posCell = {5, 5};
         },
         1,
         {322},
         {2, 1}},
        {"slide to a cell",
         [](CCmdRole&, CCmdRole&, CCommand& c) {
             c = Cmd(_COMMAND_SLIDE);
             c.nParam2 = 1;
             c.posCell = {2, 3};
         },
         2,
         {320, 100},
         {2, 3}},
        {"take off and land",
         [](CCmdRole&, CCmdRole&, CCommand& c) { c = Cmd(_COMMAND_TAKEOFF); },
         1,
         {500},
         {2, 1}},
        {"land",
         [](CCmdRole&, CCmdRole&, CCommand& c) { c = Cmd(_COMMAND_LAND); },
         2,
         {501, 100},
         {2, 1}},
        {"pose begin",
         [](CCmdRole&, CCmdRole&, CCommand& c) { c = Cmd(_COMMAND_POSE_BEGIN); },
         1,
         {142},
         {2, 1}},
        {"pose end",
         [](CCmdRole&, CCmdRole&, CCommand& c) { c = Cmd(_COMMAND_POSE_END); },
         1,
         {143},
         {2, 1}},
        {"special",
         [](CCmdRole&, CCmdRole&, CCommand& c) { c = Cmd(COMMAND_SPECIAL_B); },
         1,
         {401},
         {2, 1}},
        {"chase to the cell before the target",
         [place](CCmdRole&, CCmdRole& t, CCommand& c) {
             // Side 4 of the target on (2, 6) is (2, 5), which is four run steps away from (2, 1).
             place(t);
             c = Cmd(_COMMAND_CHASE);
             c.idTarget = kTargetId;
             c.nDir = 4; // the cell on the target's decreasing-y side
         },
         5,
         {120, 121, 120, 121, 100},
         {2, 5}},
        {"approach runs far off and walks the last two cells",
         [place](CCmdRole& r, CCmdRole& t, CCommand& c) {
             // The second SetPos replaces the place given just before. nParam is the distance
             // kept: the goal is 7 - 2 = 5, five steps from (2, 0), of which three are run and two
             // walked. These runs repeat 120 and do not alternate with 121.
             place(t);
             t.SetPos(2, 7);
             r.SetPos(2, 0);
             c = Cmd(_COMMAND_APPROACH);
             c.idTarget = kTargetId;
             c.nParam = 2;
         },
         6,
         {120, 120, 120, 110, 110, 100},
         {2, 5}},
        {"bump runs to the target and bumps in place",
         [place](CCmdRole&, CCmdRole& t, CCommand& c) {
             // Four steps lead to the cell before the target, and the bump 470 happens there. It
             // counts as a special action, so the stand after it is 300.
             place(t);
             c = Cmd(_COMMAND_BUMP);
             c.idTarget = kTargetId;
         },
         6,
         {120, 121, 120, 121, 470, 300},
         {2, 5}},
        {"flank runs beside the target",
         [place](CCmdRole&, CCmdRole& t, CCommand& c) {
             // The goal (3, 6) is one column over, so five steps reach it with one of them
             // diagonal. The run begins with 121, as RunTo does from a stand.
             place(t);
             c = Cmd(_COMMAND_FLANK_A);
             c.idTarget = kTargetId;
         },
         6,
         {121, 120, 121, 120, 121, 100},
         {3, 6}},
        {"cast in phases",
         [](CCmdRole&, CCmdRole&, CCommand& c) {
             c = Cmd(_COMMAND_CAST);
             c.nParam = 6;
         },
         3,
         {550, 331, 331},
         {2, 1}},
        {"jump to the target, then a special action",
         [place](CCmdRole&, CCmdRole& t, CCommand& c) {
             // 131 rests on the seed set just before the command. Another draw from CrtRand ahead
             // of the jump would change the action played.
             place(t);
             c = Cmd(_COMMAND_JUMPTO);
             c.idTarget = kTargetId;
             c.nDir = 0;
         },
         3,
         {131, 401, 300},
         {2, 5}}, // the generator's first pick is 1
        {"jump to with the pose held",
         [place](CCmdRole& r, CCmdRole& t, CCommand& c) {
             // The held pose replaces both actions by those of its own set: 775 for the jump and
             // 795 for the special action.
             place(t);
             r.poseHeld = true;
             c = Cmd(_COMMAND_JUMPTO);
             c.idTarget = kTargetId;
             c.nDir = 0;
         },
         2,
         {775, 795},
         {2, 5}},
    };

    for (const HandlerCase& c : cases) {
        SCOPED_TRACE(c.name);
        plat::roleview::Reset();
        CCmdRole role, target;
        // Overwrites the entries of g_roles that still point at the roles of the row before, which
        // no longer exist.
        Make(role, kRoleId, 2, 1);
        Make(target, kTargetId, 9, 9);
        CrtSrand(1);
        m_clock.Advance(20000); // no special action in the last 10 s
        CCommand cmd;
        c.setup(role, target, cmd);
        role.SetCommand(&cmd);
        EXPECT_EQ(Play(role, c.frames), c.actions);
        EXPECT_EQ(Cell(role), c.endCell);
        // Gives back the reference that the row took with SemmerCreate. Clearing the pointer keeps
        // the role's own destruction from touching a released view.
        if (role.m_pCarryView) {
            role.m_pCarryView->Release();
            role.m_pCarryView = nullptr;
        }
    }
}

// ---------------------------------------------------------------------------
// Standing

TEST_F(RoleCommandTest, StandingPlaysIdleVariantsOneTimeInTen) {
    CCommand stand = Cmd(_COMMAND_STAND);
    m_role.SetCommand(&stand);
    CrtSrand(99);
    std::vector<int> expected;
    // Repeats the draws the role is expected to make: one number for each stand and a second one
    // only when the first is 1 modulo 10, which picks 101 to 104. Any extra or missing draw in the
    // stand would shift all later values, so the order of the calls is part of what is compared.
    for (int i = 0; i < 40; ++i) {
        const int pick = CrtRand() % 10;
        int action = 100;
        if (pick == 1)
            action = 101 + CrtRand() % 4;
        expected.push_back(action);
    }
    // The role has to start from the same point of the random sequence as the expected list.
    CrtSrand(99);
    std::vector<int> played;
    for (int i = 0; i < 40; ++i) {
        m_clock.Advance(kFrameStep);
        m_role.Process();
        played.push_back(m_role.m_Info.nAction);
    }
    EXPECT_EQ(played, expected);
    // Without this check the comparison would also hold for a seed that never picks a variant.
    EXPECT_NE(std::count(played.begin(), played.end(), 100), 40) << "some idle variant played";

    // A finished command of another type stands without variants.
    CCommand walk = Cmd(_COMMAND_WALK);
    walk.iStatus = COMMAND_STATUS_DONE;
    m_role.SetCommand(&walk);
    for (int i = 0; i < 30; ++i) {
        m_clock.Advance(kFrameStep);
        m_role.Process();
        ASSERT_EQ(m_role.m_Info.nAction, 100);
    }
}

// Special time comes before carrying: with both, the stand is 300 and not 299. A lifted role has
// its own pair, 510 and, in special time, 530.
TEST_F(RoleCommandTest, StandingStanceFollowsLiftSpecialTimeAndCarrying) {
    struct Case {
        int lift;
        bool special;
        bool carrying;
        int action;
    } cases[] = {
        {0, false, false, 100}, {0, true, false, 300}, {40, false, false, 510},
        {40, true, false, 530}, {0, false, true, 299}, {0, true, true, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        CCmdRole role;
        Make(role, kRoleId, 2, 1);
        CCommand walk = Cmd(_COMMAND_WALK);
        walk.iStatus = COMMAND_STATUS_DONE;
        role.SetCommand(&walk);
        role.m_Info.nLift = c.lift;
        // 9999 ms ago is just inside the ten seconds and 10000 ms ago is just outside.
        role.m_dwSpecialTime = c.special ? timeGetTime() - 9999 : timeGetTime() - 10000;
        if (c.carrying)
            role.m_pCarryView = SemmerCreate(1);
        EXPECT_TRUE(role.ProcessCommand());
        EXPECT_EQ(role.m_Info.nAction, c.action);
        // Standing sets both ends of the move to the present position. Ends left over from an
        // earlier move would let a later position update pull the role away.
        EXPECT_EQ(role.m_Info.posMoveFrom, role.m_Info.posWorld);
        EXPECT_EQ(role.m_Info.posMoveTo, role.m_Info.posWorld);
        if (role.m_pCarryView) {
            role.m_pCarryView->Release();
            role.m_pCarryView = nullptr;
        }
    }
}

TEST_F(RoleCommandTest, StandingOnASeatSitsAfterTwoSecondsAndTurnsToTheSeat) {
    // A seat line gives the cell, the direction, the first and the repeated action and an offset.
    // The seat on (2, 1) turns the role to 5, plays 610 once and then 611, with the offset (-7,
    // 12) written into the command.
    LoadFieldMap("seat 2 1 5 610 611 -7 12\nseat 4 1 -1 620 621 0 0\n");
    m_role.SetDir(1);
    CCommand walk = Cmd(_COMMAND_WALK);
    walk.posCell = {2, 1};
    m_role.SetCommand(&walk);
    m_clock.Advance(kFrameStep);
    m_role.Process(); // the walk ends at once: the role is there
    // The two seconds are measured from this stamp. A stand that renewed it would put off sitting
    // down for ever, so it is compared again after the loop.
    const DWORD stamped = m_role.m_Info.dwLastCommand;
    ASSERT_EQ(m_role.m_Info.nAction, 100);

    // Not within 2 s of the last command; the stand does not restamp it.
    std::vector<int> actions;
    // The passes fall at 500, 1000, 1500, 2000 and 2500 ms after the stamp. The fourth is at
    // exactly 2000 and still stands; the fifth sits down.
    for (int i = 0; i < 5; ++i) {
        m_clock.Advance(500);
        // Marks the stand as finished, so that Process goes on to the next command step on each
        // pass.
        m_role.m_Info.nFrame = m_role.m_Info.nFrameAmount;
        m_role.Process();
        actions.push_back(m_role.m_Info.nAction);
    }
    EXPECT_EQ(m_role.m_Info.dwLastCommand, stamped);
    EXPECT_EQ(actions, (std::vector<int>{100, 100, 100, 100, 610})) << "after 2 s, not at 2 s";
    EXPECT_EQ(m_role.GetDir(), 5);
    EXPECT_EQ(m_role.GetCommand().posOffset, (POINT{-7, 12}));
    EXPECT_EQ(Play(m_role, 2), (std::vector<int>{611, 611})) << "then the second action";

    // A seat of direction -1 keeps the role's direction; a mounted role, a
    // lifted one or one within 10 s of a special action does not sit.
    for (int variant = 0; variant < 4; ++variant) {
        SCOPED_TRACE(variant);
        CCmdRole role;
        Make(role, kRoleId, 4, 1);
        role.SetDir(3);
        if (variant == 1)
            role.SetMount(7);
        if (variant == 2)
            role.m_Info.nLift = 10;
        if (variant == 3)
            role.m_dwSpecialTime = timeGetTime() + 2000; // still within 10 s after 3 s
        // Together with the 3000 ms below this puts the last command beyond the two seconds, so
        // only the variant's own condition can keep the role from sitting.
        role.m_Info.dwLastCommand = timeGetTime();
        m_clock.Advance(3000);
        CCommand done = Cmd(_COMMAND_WALK);
        done.iStatus = COMMAND_STATUS_DONE;
        role.SetCommand(&done);
        role.ProcessCommand();
        if (variant == 0) {
            EXPECT_EQ(role.m_Info.nAction, 620);
            EXPECT_EQ(role.GetDir(), 3);
        } else {
            EXPECT_NE(role.m_Info.nAction, 620);
            EXPECT_EQ(role.GetCommand().posOffset, (POINT{0, 0}));
        }
    }
}

// ---------------------------------------------------------------------------
// Special actions, runs and steps

TEST_F(RoleCommandTest, SpecialActionsComboWithinTenSecondsAndStartAgainAfter) {
    // Gives a new command and runs its step directly, without waiting for the action before to
    // end. The number played thus depends only on the last special action and the time since then.
    auto special = [this] {
        CCommand cmd = Cmd(_COMMAND_SPECIAL);
        cmd.nDir = 10; // 2
        m_role.SetCommand(&cmd);
        m_role.ProcessCommand();
        return m_role.m_Info.nAction;
    };
    // Moves the clock well past ten seconds, so that the role's initial special time cannot count
    // as a recent one.
    m_clock.Advance(20000);
    std::vector<int> played;
    // Calls 9000 ms apart stay within the ten seconds, so the number climbs from 401 to 404 and
    // then wraps to 401.
    for (int i = 0; i < 5; ++i) {
        played.push_back(special());
        m_clock.Advance(9000);
    }
    EXPECT_EQ(played, (std::vector<int>{401, 402, 403, 404, 401}));
    EXPECT_EQ(m_role.GetDir(), 2) << "the direction is one of the eight";
    // The loop already left 9000 ms after the fifth call, so this makes exactly 10000. Had the
    // combo still been open, the next action would be 402 and not 401.
    m_clock.Advance(1000); // 10 s since the last one
    EXPECT_EQ(special(), 401);
    EXPECT_EQ(special(), 402);
}

// The next running action follows from the last one: 120 and 121 alternate on foot, 120 to 123
// cycle with a mount, and 293 and 294 alternate while carrying. A run-step command begins with the
// first of its set, but RunTo from a stand begins with the second.
TEST_F(RoleCommandTest, RunStepsAndRunsFollowTheLastMoveAction) {
    struct Case {
        int mount;
        bool carrying;
        std::vector<int> runSteps; // five run-step commands in a row
        std::vector<int> runTo;    // five RunTo steps from a stand
    } cases[] = {
        {0, false, {120, 121, 120, 121, 120}, {121, 120, 121, 120, 121}},
        {7, false, {120, 121, 122, 123, 120}, {121, 122, 123, 120, 121}},
        {0, true, {293, 294, 293, 294, 293}, {294, 293, 294, 293, 294}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mount * 10 + c.carrying);
        CCmdRole role;
        Make(role, kRoleId, 1, 7);
        role.SetMount(c.mount);
        if (c.carrying)
            role.m_pCarryView = SemmerCreate(1);
        std::vector<int> played;
        for (int i = 0; i < 5; ++i) {
            CCommand run = Cmd(_COMMAND_RUNSTEP);
            run.nDir = 6;
            role.SetCommand(&run);
            role.ProcessCommand();
            role.SelectActionVariant();
            played.push_back(role.m_Info.nAction);
            // Completes the step, so the next command starts one cell further on. Five steps in
            // direction 6 lead from (1, 7) to (6, 7). This works during a move because the role is
            // neither the hero nor owned by it.
            role.Stop();
        }
        EXPECT_EQ(played, c.runSteps);
        EXPECT_EQ(Cell(role), (POINT{6, 7}));

        // Puts the role back to a stand, so that the RunTo series does not continue from the last
        // run step.
        role.m_Info.nAction = 100;
        played.clear();
        for (int i = 0; i < 5; ++i) {
            role.m_Info.nDir = 0;
            role.RunTo();
            played.push_back(role.m_Info.nAction);
        }
        EXPECT_EQ(played, c.runTo);
        if (role.m_pCarryView) {
            role.m_pCarryView->Release();
            role.m_pCarryView = nullptr;
        }
    }
}

// The carrying walk begins with 292 and goes on with 291. The three steps from (2, 1) to (2, 4)
// therefore play 292, 291, 292 before the carrying stand 299.
TEST_F(RoleCommandTest, CarryingWalkAlternatesItsTwoSteps) {
    m_role.m_pCarryView = SemmerCreate(1);
    CCommand walk = Cmd(_COMMAND_WALK);
    walk.posCell = {2, 4};
    m_role.SetCommand(&walk);
    EXPECT_EQ(Play(m_role, 4), (std::vector<int>{292, 291, 292, 299}));
    m_role.m_pCarryView->Release();
    m_role.m_pCarryView = nullptr;
}

// An action of -1 asks for a random jump from 130 to 134. The expected value is drawn first and
// the seed is set again, so the role's pick has to be the first number that ProcessCommand draws.
TEST_F(RoleCommandTest, RandomJumpPicksOneOfFiveJumps) {
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        CCommand jump = Cmd(_COMMAND_JUMP);
        jump.nAction = -1;
        jump.posCell = {2, 1}; // in place: the direction stays
        m_role.SetDir(3);
        m_role.SetCommand(&jump);
        CrtSrand(seed);
        const int expected = 130 + CrtRand() % 5;
        CrtSrand(seed);
        EXPECT_TRUE(m_role.ProcessCommand());
        EXPECT_EQ(m_role.m_Info.nAction, expected);
        EXPECT_EQ(m_role.GetDir(), 3);
    }
}

// On a strict map each single step is tested. In the fourth row the cells up to y = 2 are raised
// by 30, so the step from (2, 2) to (2, 3) is the drop, and the role stays on (2, 2). A drop of 25
// is still walked, a drop of 30 is not, and a climb of 40 is no obstacle.
TEST_F(RoleCommandTest, WalkOnAStrictMapRefusesSteepCellsAndDrops) {
    struct Case {
        const char* extra;
        POINT end;
    } cases[] = {
        {"strict 1\n", {2, 4}},
        {"strict 0\nsteep 2 3 2 3\n", {2, 4}},       // not strict: steep cells walk
        {"strict 1\nsteep 2 3 2 3\n", {2, 2}},       // the step onto it is refused
        {"strict 1\nheight 0 0 11 2 30\n", {2, 2}},  // a drop of 30
        {"strict 1\nheight 0 0 11 2 25\n", {2, 4}},  // a drop of 25 walks
        {"strict 1\nheight 2 3 11 7 -30\n", {2, 2}}, // a drop of 30 into a pit
        {"strict 1\nheight 2 3 11 7 40\n", {2, 4}},  // climbing walks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra);
        LoadFieldMap(std::string("doc 1\n") + c.extra);
        CCmdRole role;
        Make(role, kRoleId, 2, 1);
        CCommand walk = Cmd(_COMMAND_WALK);
        walk.posCell = {2, 4};
        role.SetCommand(&walk);
        Play(role, 5);
        EXPECT_EQ(Cell(role), c.end);
        EXPECT_EQ(role.m_Info.nAction, 100);
        // A refused step ends the command: the role reads as standing and does not wait in front
        // of the cell to try again.
        EXPECT_EQ(role.GetCommandType(), _COMMAND_STAND);
    }
}

// ---------------------------------------------------------------------------
// Roles that go to other roles

TEST_F(RoleCommandTest, BumpLandsOnABigRoleWhoseFarSideIsOpen) {
    // The role on (2, 1) bumps the target on (3, 1), so the cell beyond is (4, 1). Kinds 11 and 13
    // are landed on, which makes the target's position the end of the move. Kinds 10 and 0 are
    // bumped from where the role stands, and so is kind 12 with a wall on (4, 1).
    struct Case {
        int kind;
        int blockX; // a wall beyond the target, or -1
        bool lands;
    } cases[] = {
        {11, -1, true}, {13, -1, true}, {10, -1, false}, {0, -1, false}, {12, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 100 + c.blockX);
        std::string extra;
        if (c.blockX >= 0) {
            std::string rows;
            for (int y = 0; y < 8; ++y)
                rows += y == 1 ? "....#.......\n" : "............\n";
            // The field's rows are written by LoadFieldMap; a wall line is a
            // second map of the same size.
            std::ofstream f("wall.DMap");
            f << "BRISEL-MAP 1\nsize 12 8\nrows\n" << rows;
            // Closing writes the buffered text out; the map is read from the same file right
            // after.
            f.close();
            ASSERT_TRUE(Map()->LoadDataMap("wall.DMap"));
        } else {
            LoadFieldMap("");
        }
        CCmdRole role, target;
        Make(role, kRoleId, 2, 1);
        Make(target, kTargetId, 3, 1);
        target.SetRoleKind(c.kind);
        CCommand bump = Cmd(_COMMAND_BUMP);
        bump.idTarget = kTargetId;
        role.SetCommand(&bump);
        // The role is already next to the target, so the first step is the bump itself and no run
        // comes before it. Like a special action, it stamps the special time.
        EXPECT_TRUE(role.ProcessCommand());
        EXPECT_EQ(role.m_Info.nAction, 470);
        EXPECT_EQ(role.GetDir(), 6);
        EXPECT_EQ(role.m_dwSpecialTime, timeGetTime());
        const POINT to = c.lands ? target.m_Info.posWorld : role.m_Info.posWorld;
        EXPECT_EQ(role.m_Info.posMoveTo, to);
    }
}

// With the target facing 0, side 6 is increasing x and side 2 is decreasing x. For the target on
// (4, 4) flank A therefore ends on (5, 4) and flank B on (3, 4).
TEST_F(RoleCommandTest, FlankFollowerRunsBesideTheTargetOrAppearsThereWhenFar) {
    // The target faces 0; flank A stands on its direction + 6 side, B on + 2.
    m_target.SetPos(4, 4);
    m_target.SetDir(0);
    CCommand flank = Cmd(_COMMAND_FLANK_A);
    flank.idTarget = kTargetId;
    m_role.SetPos(5, 2);
    m_role.SetCommand(&flank);
    Play(m_role, 4);
    EXPECT_EQ(Cell(m_role), (POINT{5, 4}));
    EXPECT_EQ(m_role.GetCommand().iStatus, 3) << "it waits beside the target";
    EXPECT_EQ(m_role.m_Info.nAction, 100);

    flank.iType = _COMMAND_FLANK_B;
    m_role.SetCommand(&flank);
    Play(m_role, 4);
    EXPECT_EQ(Cell(m_role), (POINT{3, 4}));

    // Far off (nine steps or more) the follower is put there at once.
    LoadFieldMap("");
    m_role.SetPos(0, 0);
    m_target.SetPos(11, 7);
    m_role.SetCommand(&flank);
    m_clock.Advance(kFrameStep);
    m_role.Process();
    // Flank B of the target on (11, 7) is (10, 7), ten steps from (0, 0). That is past the limit,
    // so a single Process is enough to get there, with a stand and no run.
    EXPECT_EQ(Cell(m_role), (POINT{10, 7}));
    EXPECT_EQ(m_role.m_Info.nAction, 100);
    EXPECT_EQ(Play(m_role, 2), (std::vector<int>{})) << "and stands there";
    EXPECT_EQ(Cell(m_role), (POINT{10, 7}));

    // A target whose side cell is off the map: the follower goes for the
    // target's own cell.
    m_target.SetPos(0, 3); // its + 2 side is (-1, 3)
    m_role.SetPos(3, 3);
    m_role.SetCommand(&flank);
    Play(m_role, 4);
    EXPECT_EQ(Cell(m_role), (POINT{0, 3}));
}

// The follower is away from its side cell and needs a path, and the search throws through
// IsMoveLocked. The command step catches the exception, logs it with its source file and goes on
// as if no path existed: the role stands, waits with status 3 and has not moved.
TEST_F(RoleCommandTest, FlankPathSearchThatThrowsIsLoggedAndTreatedAsNoPath) {
    m_target.SetPos(4, 4);
    CCommand flank = Cmd(_COMMAND_FLANK_A);
    flank.idTarget = kTargetId;
    m_role.SetCommand(&flank);
    m_role.throwInSearch = true;
    m_role.ProcessCommand();
    EXPECT_EQ(m_role.m_Info.nAction, 100);
    EXPECT_EQ(m_role.GetCommand().iStatus, 3);
    EXPECT_EQ(Cell(m_role), (POINT{2, 1}));
    EXPECT_FALSE(LogLinesWith("CATCH(...): *** ").empty());
    EXPECT_FALSE(LogLinesWith("RoleCommand.cpp").empty());
}

TEST_F(RoleCommandTest, ApproachToTheHeroAndFollowPlanning) {
    // The hero is found by its id for an approach, never for a chase.
    CCmdRole hero;
    Make(hero, kHeroId, 2, 5);
    hero.isHero = true;
    g_objHero.SetID(kHeroId);
    CCommand approach = Cmd(_COMMAND_APPROACH);
    // The distance kept is 1, so the role stops on (2, 4), in front of the hero on (2, 5).
    approach.idTarget = kHeroId;
    approach.nParam = 1;
    m_role.SetCommand(&approach);
    Play(m_role, 5);
    EXPECT_EQ(Cell(m_role), (POINT{2, 4}));
    EXPECT_EQ(m_role.GetCommand().iStatus, 3);

    CCommand chase = Cmd(_COMMAND_CHASE);
    // Make has put the hero into the finder's set, so the lookup would succeed. The chase still
    // ends as done, without a step.
    chase.idTarget = kHeroId;
    m_role.SetCommand(&chase);
    EXPECT_FALSE(m_role.ProcessCommand());
    EXPECT_EQ(m_role.GetCommand().iStatus, COMMAND_STATUS_DONE);
    EXPECT_EQ(Cell(m_role), (POINT{2, 4}));

    // Follow: the path leads 3 cells behind the followed role, 1 with
    // nParam2 set.
    LoadFieldMap("");
    m_target.SetPos(8, 4);
    m_target.SetDir(6); // it faces increasing x: behind is decreasing x
    m_role.SetPos(2, 4);
    CCommand follow = Cmd(_COMMAND_FOLLOW);
    follow.idTarget = kTargetId;
    m_role.SetCommand(&follow);
    // PlanFollowPath fills the role's path and moves nobody, so the last step shows the goal it
    // chose: 8 - 3 = 5 here, and 8 - 1 = 7 once nParam2 is set.
    ASSERT_TRUE(m_role.PlanFollowPath());
    std::deque<PathStep> steps;
    m_role.m_Info.pPath->CopySteps(&steps);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back().x, 5);
    follow.nParam2 = 1;
    m_role.SetCommand(&follow);
    ASSERT_TRUE(m_role.PlanFollowPath());
    steps.clear();
    m_role.m_Info.pPath->CopySteps(&steps);
    EXPECT_EQ(steps.back().x, 7);

    // posCell now equals the goal that would be computed, (8 - 1, 4). The role itself still stands
    // on (2, 4), yet that match alone is enough for no plan to be made.
    follow.posCell = {7, 4}; // already there
    m_role.SetCommand(&follow);
    EXPECT_FALSE(m_role.PlanFollowPath());
    // With the role on the goal cell the planned path is empty. An empty path counts as no plan,
    // so the result is false.
    m_role.SetPos(7, 4);
    follow.posCell = {0, 0};
    m_role.SetCommand(&follow);
    EXPECT_FALSE(m_role.PlanFollowPath()) << "no steps";
    EXPECT_EQ(m_role.m_Info.pPath->GetStepAmount(), 0);
    CCommand walk = Cmd(_COMMAND_WALK);
    m_role.SetCommand(&walk);
    EXPECT_FALSE(m_role.PlanFollowPath()) << "only for a follow command";
}

TEST_F(RoleCommandTest, MissingOrOwnTargetsStandWithoutMoving) {
    // Result is what ProcessCommand returns, and it differs by command although none of them
    // moves: jump-to and link-remove report 1, the others 0.
    struct Case {
        int type;
        OBJID target;
        BOOL result;
        int action = 100;
    } cases[] = {
        {_COMMAND_FLANK_A, 0, 0},
        {_COMMAND_FLANK_B, 424242, 0},
        {_COMMAND_APPROACH, 424242, 0},
        {_COMMAND_CHASE, 424242, 0},
        {COMMAND_CHASE_B, kRoleId, 0},
        {_COMMAND_JUMPTO, 424242, 1},
        {_COMMAND_JUMPTO, kRoleId, 1},
        {_COMMAND_BUMP, 424242, 0},
        {_COMMAND_BUMP, kRoleId, 0},
        {_COMMAND_LINK_JOIN, 424242, 0},
        {_COMMAND_LINK_REMOVE, 424242, 1, 133}, // nothing seated: the last action plays on
        {_COMMAND_APPROACH, kHeroId, 0},
    };
    g_objHero.SetID(kHeroId); // the hero is not in the test set
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type * 1000000000ull + c.target);
        CCmdRole role;
        Make(role, kRoleId, 2, 1);
        const POINT world = role.m_Info.posWorld;
        // An action other than the stand is put in first, so that a step which plays the stand can
        // be told from one that leaves the action alone.
        role.m_Info.nAction = 133;
        CCommand cmd = Cmd(c.type);
        cmd.idTarget = c.target;
        cmd.nDir = 6;
        role.SetCommand(&cmd);
        EXPECT_EQ(role.ProcessCommand(), c.result);
        EXPECT_EQ(role.m_Info.nAction, c.action);
        // Both ends of the move have to be the role's own position, so that no later position
        // update carries it anywhere.
        EXPECT_EQ(role.m_Info.posMoveFrom, world);
        EXPECT_EQ(role.m_Info.posMoveTo, world);
        EXPECT_EQ(Cell(role), (POINT{2, 1}));
    }
}

TEST_F(RoleCommandTest, CellsOffEveryMapAndBadDirectionsNeverMoveTheRoleAway) {
    const POINT world = m_role.m_Info.posWorld;
    for (int type : {_COMMAND_JUMP, _COMMAND_FLY}) {
        SCOPED_TRACE(type);
        CCommand cmd = Cmd(type);
        cmd.nAction = 131;
        // The extreme values lie outside any map, so the cell has no world position to move to.
        // The end of the move stays where the role is, and a line is logged.
        cmd.posCell = {INT_MAX, INT_MIN};
        m_role.SetCommand(&cmd);
        EXPECT_TRUE(m_role.ProcessCommand());
        EXPECT_EQ(m_role.m_Info.posMoveTo, world);
    }
    EXPECT_FALSE(LogLinesWith("is off every map").empty());

    // Directions beyond 0 to 7 have to end up inside that range. In C++ -1 % 8 is -1, so a bare
    // modulo is not enough for the negative values.
    for (int dir : {-1, 8, 15, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(dir);
        for (int type : {_COMMAND_SPECIAL, _COMMAND_SLIDE, _COMMAND_REPEAT, _COMMAND_CAST,
                         _COMMAND_EMOTE, _COMMAND_STEP}) {
            CCommand cmd = Cmd(type);
            cmd.nDir = dir;
            cmd.nAction = 151;
            m_role.SetCommand(&cmd);
            m_role.ProcessCommand();
            EXPECT_GE(m_role.GetDir(), 0);
            EXPECT_LE(m_role.GetDir(), 7);
        }
        // The step command can move the role, so it is put back before the next direction starts.
        m_role.SetPos(2, 1);
    }
}

// ---------------------------------------------------------------------------
// Emote, cast and the soft assertions

TEST_F(RoleCommandTest, EmoteWithoutDirectionKeepsTheRolesFacing) {
    // The coach greeting and a companion's first pose come without a
    // direction: the role poses where it faces.
    m_role.SetDir(3);
    CCommand emote = Cmd(_COMMAND_EMOTE);
    emote.nAction = 151;
    emote.nDir = -1;
    m_role.SetCommand(&emote);
    m_role.ProcessCommand();
    EXPECT_EQ(m_role.m_Info.nAction, 151);
    EXPECT_EQ(m_role.GetDir(), 3);
    // The facing is written back into the command, so the second step finds 3 there and no longer
    // -1.
    EXPECT_EQ(m_role.GetCommand().nDir, 3);
    m_role.ProcessCommand();
    EXPECT_EQ(m_role.GetDir(), 3);

    // A given direction still turns the role.
    emote.nDir = 6;
    m_role.SetCommand(&emote);
    m_role.ProcessCommand();
    EXPECT_EQ(m_role.GetDir(), 6);
}

// Hiding touches the view only: variable 6 becomes 0 while m_Info.nRWeapon keeps 410, and
// m_nHiddenRWeapon remembers what has to come back. The step that ends the emote only turns the
// command into a stand; the weapon returns one ProcessCommand later, in the step of that stand.
TEST_F(RoleCommandTest, EmoteHidesTheWeaponAndEndsFromTheSitEmote) {
    m_role.SetRWeapon(410);
    CCommand emote = Cmd(_COMMAND_EMOTE);
    emote.nAction = 180;
    emote.nParam2 = 1;
    emote.nDir = 3;
    m_role.SetCommand(&emote);
    m_role.ProcessCommand();
    EXPECT_EQ(m_role.m_Info.nAction, 180);
    EXPECT_EQ(m_role.GetView()->GetVariable(6), 0);
    EXPECT_EQ(m_role.m_nHiddenRWeapon, 410);
    EXPECT_EQ(m_role.m_Info.nRWeapon, 410);
    EXPECT_EQ(m_role.GetDir(), 3);

    // The next step ends it: the role stands, the weapon comes back after.
    EXPECT_TRUE(m_role.ProcessCommand());
    EXPECT_EQ(m_role.GetCommand().iType, _COMMAND_STAND);
    EXPECT_EQ(m_role.GetCommand().nParam2, 100);
    EXPECT_EQ(m_role.GetCommandType(), _COMMAND_STAND);
    m_role.ProcessCommand();
    EXPECT_EQ(m_role.GetView()->GetVariable(6), 410);
    EXPECT_EQ(m_role.m_nHiddenRWeapon, 0);
}

// A cast plays a start action and then repeats a second one, such as 332 and 333 for variant 3 or
// 334 and 335 for variant 4; variant 9 gets 330 and 331. Status is 3 during the start, 2 at the
// first repeat and 5 after that. Mode 5 puts the slide 320 in front, with status 1.
TEST_F(RoleCommandTest, CastPhasesAndTheLiftedCast) {
    struct Case {
        int mode;
        int variant;
        int lift;
        // -1 marks an action that depends on the random pick. It is replaced below by 330 or 332
        // at the second step and by that number plus one at the later ones.
        std::vector<int> actions; // per step
        std::vector<int> status;
    } cases[] = {
        {5, 0, 0, {320, -1, -1, -1, -1}, {1, 3, 2, 5, 5}},
        {6, 0, 0, {550, 331, 331, 331}, {3, 2, 5, 5}},
        {7, 0, 40, {550, 331, 331}, {3, 2, 5}}, // lifted: mode 6 whatever asked
        {8, 2, 0, {336, 337, 337, 337}, {3, 2, 5, 5}},
        {0, 3, 0, {332, 333, 333}, {3, 2, 5}},
        {1, 4, 0, {334, 335, 335}, {3, 2, 5}},
        {1, 9, 0, {330, 331, 331}, {3, 2, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode * 100 + c.variant);
        CCmdRole role;
        Make(role, kRoleId, 2, 1);
        role.m_Info.nLift = c.lift;
        CCommand cast = Cmd(_COMMAND_CAST);
        cast.nParam = c.mode;
        cast.nAction = c.variant;
        cast.nDir = 5;
        cast.posCell = {2, 3};
        role.SetCommand(&cast);
        CrtSrand(3);
        int expectedRandom = 0;
        {
            CrtSrand(3);
            expectedRandom = CrtRand() % 2 == 1 ? 330 : 332;
            // Seeding once more gives the role the number from which the expectation was made, as
            // long as the cast draws nothing before its pick.
            CrtSrand(3);
        }
        std::vector<int> actions, status;
        for (std::size_t i = 0; i < c.actions.size(); ++i) {
            EXPECT_FALSE(role.ProcessCommand());
            actions.push_back(role.m_Info.nAction);
            status.push_back(role.GetCommand().iStatus);
        }
        std::vector<int> expected = c.actions;
        for (std::size_t i = 1; i < expected.size(); ++i)
            if (expected[i] == -1)
                expected[i] = i == 1 ? expectedRandom : expectedRandom + 1;
        EXPECT_EQ(actions, expected);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(role.GetDir(), 5);
    }

    // Mode 8 moves to the target cell with its start action.
    CCommand cast = Cmd(_COMMAND_CAST);
    cast.nParam = 8;
    cast.posCell = {2, 3};
    m_role.SetCommand(&cast);
    m_role.ProcessCommand();
    POINT to{0, 0};
    Map()->CellToWorld(2, 3, &to.x, &to.y);
    EXPECT_EQ(m_role.m_Info.posMoveTo, to);
}

// These assertions log and carry on: with a jump command in place ProcessMine still plays 60. The
// local struct only makes the handlers callable from here. One log line for each handler shows
// that the check is made once per call.
TEST_F(RoleCommandTest, HandlersCalledForAnotherTypeLogTheirAssertionAndGoOn) {
    struct Probe : CCmdRole {
        using CRole::ProcessBump;
        using CRole::ProcessMine;
        using CRole::ProcessPickup;
    };
    Probe role;
    ASSERT_TRUE(role.Create(1001, 1));
    role.SetPos(2, 1);
    CCommand jump = Cmd(_COMMAND_JUMP);
    role.SetCommand(&jump);
    EXPECT_TRUE(role.ProcessMine());
    EXPECT_EQ(role.m_Info.nAction, 60);
    // Set again because the handler before may have changed the command, and the check has to meet
    // the wrong type once more.
    role.SetCommand(&jump);
    role.ProcessPickup();
    role.SetCommand(&jump);
    role.ProcessBump();
    EXPECT_EQ(LogLinesWith("ASSERT(_COMMAND_MINE == m_Info.cmdProc.iType)").size(), 1u);
    EXPECT_EQ(LogLinesWith("ASSERT(m_Info.cmdProc.iType == _COMMAND_PICKUP)").size(), 1u);
    EXPECT_EQ(LogLinesWith("ASSERT(m_Info.cmdProc.iType == _COMMAND_BUMP)").size(), 1u);
}

// ---------------------------------------------------------------------------
// Carriers

TEST_F(RoleCommandTest, CarrierPlaysItsLinkActionsAndHoldsWhileSomeoneSits) {
    // The seat data has to be there before CreateLinkSlots, whose number of seats comes from it.
    PutTwoSeatCarrier();
    m_role.CreateLinkSlots();
    ASSERT_EQ(m_role.GetSeatAmount(), 2);

    // Seating the first role begins the link.
    CCmdRole a, b;
    Make(a, kTargetId, 3, 3);
    Make(b, kHeroId, 4, 4);
    ASSERT_TRUE(m_role.AddLinkedRole(&a));
    m_role.AddLinkedRole(&b);
    ASSERT_EQ(m_role.GetLinkedRole(1), &b);
    EXPECT_EQ(m_role.GetCommand().iType, _COMMAND_LINK_BEGIN);
    EXPECT_EQ(Play(m_role, 1), (std::vector<int>{810}));
    // The link plays in three parts: 810 once at its beginning, 811 again and again while it is
    // held, and 812 once at its end, before the stand.
    m_role.HoldLinkAction();
    EXPECT_EQ(Play(m_role, 3), (std::vector<int>{811, 811, 811}));
    EXPECT_EQ(m_role.GetCommand().iStatus, 2);

    // The first leaves: the other still sits, so the carrier holds on.
    ASSERT_TRUE(m_role.UnlinkRole(&a, false));
    EXPECT_EQ(Play(m_role, 1), (std::vector<int>{811}));
    // The seats close up when one becomes free: b moves from seat 1 to seat 0, and the last seat
    // is empty. With someone still seated the command stays at status 2, and 811 plays on.
    EXPECT_EQ(m_role.GetLinkedRole(0), &b);
    EXPECT_EQ(m_role.GetLinkedRole(1), nullptr);
    EXPECT_EQ(a.GetBoundRoleId(), 0u);
    EXPECT_EQ(m_role.GetCommand().iType, _COMMAND_LINK_REMOVE);
    EXPECT_EQ(m_role.GetCommand().iStatus, 2);

    // The hero leaves last: its pending move is replayed, the carrier stops
    // holding and then stands.
    struct Link : IHeroCommandLink {
        bool IsAutoRunRunning() override { return false; }
        BOOL ProcessAutoRun() override { return 0; }
        void StopAutoRun() override {}
        void SetAutoRunSteps(const std::deque<PathStep>&) override {}
        bool GetAutoRunBlockedStep(POINT*) override { return false; }
        BOOL DetourAutoRun(const POINT&, int, IPath*) override { return 0; }
        void ReplayPendingMove() override { ++replays; }
        int replays = 0;
    } link;
    SetHeroCommandLink(&link);
    // Makes b the hero, which is what turns its departure into the case with a replayed move. It
    // has to be done before the unlinking step runs.
    g_objHero.SetID(kHeroId);
    ASSERT_TRUE(m_role.UnlinkRole(&b, false));
    m_clock.Advance(kFrameStep);
    m_role.Process();
    EXPECT_EQ(link.replays, 1);
    EXPECT_EQ(m_role.GetLinkedRole(0), nullptr);
    EXPECT_EQ(m_role.GetCommand().iStatus, COMMAND_STATUS_DONE);
    EXPECT_EQ(Play(m_role, 1), (std::vector<int>{100}));

    m_role.EndLinkAction();
    EXPECT_EQ(Play(m_role, 2), (std::vector<int>{812, 100}));

    // A role that is no carrier stands instead.
    CCmdRole plain;
    Make(plain, 1000077, 5, 5);
    // Without the role data there is no seat record, so this role is not a carrier.
    RoleDataQuery()->Clear();
    plain.BeginLinkAction();
    // No start is recorded on the view here, so the outcome is read from nAction.
    EXPECT_EQ(Play(plain, 1), (std::vector<int>{}));
    EXPECT_EQ(plain.m_Info.nAction, 100);
}

TEST_F(RoleCommandTest, LinkJoinRunsToTheCarrierThenAsksToBeSeated) {
    m_target.SetPos(2, 5);
    ASSERT_TRUE(m_role.JoinRole(&m_target));
    EXPECT_EQ(Play(m_role, 5), (std::vector<int>{120, 121, 120, 121, 100}));
    EXPECT_EQ(Cell(m_role), (POINT{2, 5})) << "nothing marks the carrier's cell here";
    EXPECT_EQ(m_role.GetCommand().iStatus, COMMAND_STATUS_DONE);

    // The message is 16 bytes long, with the carrier's id at offset 4, the joining role's id at 8
    // and a 16-bit value at 12. Create refuses a carrier id of 0 and leaves the object invalid,
    // even though an earlier call on it succeeded.
    CMsgRoleLink msg;
    ASSERT_TRUE(msg.Create(kTargetId, kRoleId, 1));
    ASSERT_EQ(msg.GetSize(), 16);
    EXPECT_EQ(msg.GetType(), 2100);
    const auto reader = msg.GetReader();
    EXPECT_EQ(reader.Get<std::uint32_t>(4), kTargetId);
    EXPECT_EQ(reader.Get<std::uint32_t>(8), kRoleId);
    EXPECT_EQ(reader.Get<std::uint16_t>(12), 1);
    EXPECT_FALSE(msg.Create(0, kRoleId, 1));
    EXPECT_FALSE(msg.IsValid());
}

// ---------------------------------------------------------------------------
// The hero's auto-run

struct AutoRun : IHeroCommandLink {
    bool IsAutoRunRunning() override { return running; }
    BOOL ProcessAutoRun() override {
        ++processed;
        // A nonzero result asks the walking hero to stop its auto-run.
        return wantsStop;
    }
    void StopAutoRun() override {
        running = false;
        ++stops;
    }
    void SetAutoRunSteps(const std::deque<PathStep>& s) override { steps = s; }
    // Gives the first step whose cell is blocked on the current map. Without one it returns false
    // and leaves the caller's cell as it was.
    bool GetAutoRunBlockedStep(POINT* cell) override {
        for (const PathStep& s : steps)
            if (QueryDefaultGamemap()->IsCellBlocked(s.x, s.y)) {
                *cell = POINT{s.x, s.y};
                return true;
            }
        return false;
    }
    BOOL DetourAutoRun(const POINT& from, int nFlag, IPath* pPath) override {
        // Plans from the given cell to the fixed goal, whatever steps were handed over before, and
        // writes the way into the caller's path. The flag is only recorded for the test to
        // compare.
        ++detours;
        flag = nFlag;
        POINT to = goal;
        return QueryDefaultGamemap()->FindPath(pPath, &from, &to, 50, nullptr, 1);
    }
    void ReplayPendingMove() override {}

    bool running = true;
    BOOL wantsStop = 0;
    int processed = 0, stops = 0, detours = 0, flag = -1;
    POINT goal{2, 6};
    std::deque<PathStep> steps;
};

TEST_F(RoleCommandTest, HeroAutoRunKeepsItsPathAndGoesRoundARoleInTheWay) {
    LoadFieldMap("strict 1\n");
    AutoRun run;
    SetHeroCommandLink(&run);
    m_role.isHero = true;
    g_objHero.SetID(kRoleId);

    // The hero's path comes from its auto-run: the walk does not plan one.
    POINT from{2, 1}, to{2, 6};
    ASSERT_TRUE(Map()->FindPath(m_role.m_Info.pPath.get(), &from, &to, 20, nullptr, 1));
    CCommand walk = Cmd(_COMMAND_AUTOWALK);
    // The cell lies off the 12 by 8 field on purpose. A hero that planned its own way could not
    // end on (2, 6), so arriving there shows that the prepared path was used.
    walk.posCell = {9, 9};
    m_role.SetCommand(&walk);
    EXPECT_EQ(Play(m_role, 1), (std::vector<int>{120}));

    // A role steps onto the path two cells ahead: the auto-run takes the
    // rest, finds a way round and the hero runs on.
    const POINT blocker{2, 4};
    // The hero has reached (2, 2) and is about to step to (2, 3), so the mark lies on the step
    // after that one.
    Map()->SetCellMark(&blocker, 1);
    m_clock.Advance(kFrameStep);
    m_role.Process();
    EXPECT_EQ(run.detours, 1);
    EXPECT_EQ(run.flag, 1);
    ASSERT_FALSE(run.steps.empty());
    EXPECT_EQ(run.steps.front().y, 3) << "the step it was about to take comes first";
    EXPECT_EQ(m_role.GetCommand().iStatus, 2);
    // More frames than the detour needs; the spare ones show that the hero stays on its goal.
    Play(m_role, 8);
    EXPECT_EQ(Cell(m_role), (POINT{2, 6}));
    EXPECT_EQ(m_role.m_Info.nAction, 100);
    EXPECT_EQ(run.processed, 1) << "the empty path asks the auto-run once";
    EXPECT_EQ(run.stops, 0);

    // The blocked step is the cell the hero stands on: the auto-run stops.
    run.steps.clear();
    run.running = true;
    m_role.SetPos(2, 2);
    // The path starts one cell behind the hero, so that its first step is the hero's own cell (2,
    // 2). It has to be made before that cell is marked, or the search would lead around it.
    from = POINT{2, 1};
    to = POINT{2, 3};
    Map()->FindPath(m_role.m_Info.pPath.get(), &from, &to, 20, nullptr, 0);
    to = POINT{2, 2};
    Map()->SetCellMark(&to, 1);
    m_role.SetCommand(&walk);
    EXPECT_TRUE(m_role.ProcessCommand());
    // The count is still that of the part before: no way round is looked for when the blocked step
    // is the hero's own cell.
    EXPECT_EQ(run.detours, 1);
    EXPECT_EQ(run.stops, 1);
    EXPECT_EQ(m_role.m_Info.nAction, 100);
    EXPECT_EQ(Cell(m_role), (POINT{2, 2}));
    Map()->SetCellMark(&to, 0);
    Map()->SetCellMark(&blocker, 0);

    // An empty path whose auto-run step asks to stop stops it.
    run.running = true;
    run.wantsStop = 1;
    m_role.m_Info.pPath->Clear();
    m_role.SetCommand(&walk);
    EXPECT_FALSE(m_role.ProcessCommand());
    // The count goes on from the part before, 1 + 1 = 2.
    EXPECT_EQ(run.stops, 2);
}

// The wall stands on (2, 7), directly behind the goal (2, 6). On the strict map the mounted role
// ends one cell before its goal; without the strict setting it runs all the way.
TEST_F(RoleCommandTest, MountedAutoWalkStopsShortOfAWallOnAStrictMap) {
    struct Case {
        const char* strict;
        POINT end;
    } cases[] = {{"strict 1\n", {2, 5}}, {"strict 0\n", {2, 6}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strict);
        std::ofstream f("pen.DMap");
        f << "BRISEL-MAP 1\nsize 12 8\n" << c.strict << "rows\n";
        for (int y = 0; y < 8; ++y)
            f << (y == 7 ? "..#.........\n" : "............\n");
        f.close();
        ASSERT_TRUE(Map()->LoadDataMap("pen.DMap"));
        CCmdRole role;
        Make(role, kRoleId, 2, 1);
        role.SetMount(7);
        CCommand walk = Cmd(_COMMAND_AUTOWALK);
        walk.posCell = {2, 6};
        role.SetCommand(&walk);
        Play(role, 8);
        EXPECT_EQ(Cell(role), c.end);
    }
}

} // namespace

} // namespace role_command_test
