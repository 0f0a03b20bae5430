#include "world/AutoRun.h"
#include "foundation/GameStateLink.h"
#include "foundation/uicmd/UiCommandIds.h"

#include "battle/Battle.h"
#include "crt/CrtRand.h"
#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "foundation/GlobalFunc.h"
#include "foundation/uicmd/UiCommand.h"
#include "role/Command.h"
#include "role/Hero.h"
#include "role/PlayerWorld.h"
#include "support/TestSupport.h"
#include "window/Window.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

IGamemap* Map() {
    return QueryDefaultGamemap();
}

POINT HeroCell() {
    return POINT{g_objHero.m_Info.GetCellX(), g_objHero.m_Info.GetCellY()};
}

// The random offsets RunTo will draw after CrtSrand(seed).
POINT OffsetsOfSeed(std::uint32_t seed) {
    CrtSrand(seed);
    const int dx = RandomBetween(0, 2) - 1;
    const int dy = RandomBetween(0, 2) - 1;
    CrtSrand(seed);
    return POINT{dx, dy};
}

// A seed whose offsets are (dx, dy); the generator is seeded with it.
std::uint32_t SeedFor(int dx, int dy) {
    for (std::uint32_t seed = 1; seed < 10000; ++seed) {
        const POINT o = OffsetsOfSeed(seed);
        if (o.x == dx && o.y == dy)
            return seed;
    }
    ADD_FAILURE() << "no seed gives the offsets " << dx << ", " << dy;
    return 1;
}

// The auto-run on the small fixture map, with the main dialog's window
// receiving the auto-run's UI commands. The hero stands in the left half; a
// wall runs down column 6 with a gap in rows 6 and 7.
class AutoRunTest : public ::testing::Test {
protected:
    AutoRunTest() {
        m_hWnd = plat::window::CreateWnd([this](HWND, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
            if (msg == WM_MAINCMD && static_cast<int>(w) == UICMD_AUTORUN_EVENT)
                m_codes.push_back(static_cast<int>(l));
            return 0;
        });
        g_hMainDlgWnd = m_hWnd;
        LoadSmallMap();
        IGameDataSet* data = GameDataSetQuery();
        data->SetStr(TEXTID_AUTORUN_NEW_TARGET, "Now heading for %s");
        data->SetStr(TEXTID_AUTORUN_GAVE_UP, "The way is lost");
        data->SetStr(TEXTID_AUTORUN_NOT_HERE, "No auto-run here");
        data->SetStr(TEXTID_AUTORUN_BROKEN, "Auto-run broken off");
        QueryDefaultBattle()->SetActive(false);
        // The hero walks only in the game world.
        m_nGameState = GameState();
        RequestGameState(GAMESTATE_IN_GAME);
        g_objHero.SetStatus(0, 0);
        g_objHero.SetPos(1, 1);
        g_objChatMsgList.Clear();
        Run().Reset();
        Run().SetSearchMode(1);
        Codes();
    }
    ~AutoRunTest() override {
        RequestGameState(m_nGameState);
        Run().Reset();
        g_objHero.Reset();
        g_objHero.SetPos(0, 0);
        g_objChatMsgList.Clear();
        GameDataSetQuery()->Clear();
        g_hMainDlgWnd = nullptr;
        DestroyWindow(m_hWnd);
    }

    static CAutoRun& Run() { return QueryAutoRun(); }

    static void LoadSmallMap() {
        // Absolute, so the map is found again from a test's own folder.
        static const std::string map =
            std::filesystem::absolute(testsupport::DataDir() / "maps" / "small.DMap").string();
        ASSERT_TRUE(Map()->LoadDataMap(map.c_str()));
    }

    // The codes that have arrived so far.
    std::vector<int> Codes() {
        plat::window::PumpMessages();
        return std::exchange(m_codes, {});
    }

    // Waits for the next code from the search thread; 0 when none comes
    // within the guard.
    int WaitCode() {
        testsupport::WaitUntil([this] {
            plat::window::WaitMessage(20);
            plat::window::PumpMessages();
            return !m_codes.empty();
        });
        if (m_codes.empty())
            return 0;
        const int code = m_codes.front();
        m_codes.erase(m_codes.begin());
        return code;
    }

    // The chat lines added since the fixture began.
    static std::vector<std::string> Lines() {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < g_objChatMsgList.GetAmount(); ++i) {
            const SChatReport* line = g_objChatMsgList.GetLine(i);
            EXPECT_EQ(line->channel, CHAT_CHANNEL_SYSTEM);
            EXPECT_EQ(line->colour, CHAT_COLOUR_RED);
            out.push_back(line->text);
        }
        return out;
    }

    // Starts a run whose target is exactly the cell and waits for the search.
    int RunExactlyTo(POINT cell, const char* name) {
        const std::uint32_t seed = SeedFor(0, 0);
        CrtSrand(seed);
        Run().RunTo(cell.x, cell.y, name);
        return Run().HasSearchThread() ? WaitCode() : 0;
    }

    HWND m_hWnd = nullptr;
    int m_nGameState = 0;
    std::vector<int> m_codes;
};

TEST_F(AutoRunTest, FindsAPathOnTheWorkerAndTheHeroWalksIt) {
    // The first call links the role commands to the hero's auto-run.
    ASSERT_NE(GetHeroCommandLink(), nullptr);
    EXPECT_FALSE(GetHeroCommandLink()->IsAutoRunRunning());

    CrtSrand(SeedFor(1, -1));
    Run().RunTo(9, 7, "Well");
    EXPECT_TRUE(Run().IsRunning());
    EXPECT_FALSE(Run().IsWalking());
    EXPECT_EQ(Run().GetStart(), (POINT{1, 1}));
    EXPECT_EQ(Run().GetTargetName(), "Well");
    EXPECT_TRUE(GetHeroCommandLink()->IsAutoRunRunning());

    ASSERT_EQ(WaitCode(), AUTORUN_EVENT_FOUND);
    IPath* path = g_objHero.m_Info.pPath.get();
    std::deque<PathStep> steps;
    path->CopySteps(&steps);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back().x, 10) << "one cell off the asked cell, as drawn";
    EXPECT_EQ(steps.back().y, 6);
    for (const PathStep& s : steps)
        EXPECT_FALSE(Map()->IsCellBlocked(s.x, s.y)) << s.x << ", " << s.y;

    // The main dialog answers code 1 with the walk.
    Run().StartWalk();
    EXPECT_TRUE(Run().IsWalking());
    EXPECT_EQ(Run().GetTarget(), (POINT{10, 6}));
    EXPECT_EQ(g_objHero.m_Info.cmdProc.iType, _COMMAND_AUTOWALK);
    EXPECT_EQ(g_objHero.m_Info.cmdProc.posCell, (POINT{10, 6}));
    EXPECT_TRUE(Codes().empty());
    EXPECT_TRUE(Lines().empty());
}

TEST_F(AutoRunTest, AnUnreachableTargetTakesThePathToTheNearestCellAndArrivesThere) {
    // The pen's inside cell: the map gives the reached cell nearest to it.
    ASSERT_EQ(RunExactlyTo({9, 2}, "Pen"), AUTORUN_EVENT_FOUND);
    Run().StartWalk();
    const POINT end = Run().GetTarget();
    EXPECT_NE(end, (POINT{9, 2})) << "the target became the reached end";
    EXPECT_FALSE(Map()->IsCellBlocked(end.x, end.y));

    // The walk ends there: arrived.
    g_objHero.SetPos(end.x, end.y);
    EXPECT_TRUE(Run().Process());
    EXPECT_EQ(Codes(), (std::vector<int>{AUTORUN_EVENT_ARRIVED}));
    // The caller stops the run.
    Run().Stop();
    EXPECT_EQ(Codes(), (std::vector<int>{AUTORUN_EVENT_STOPPED}));
    EXPECT_FALSE(Run().IsRunning());
    EXPECT_EQ(Run().GetTarget(), (POINT{0, 0}));
    EXPECT_EQ(g_objHero.m_Info.pPath->GetStepAmount(), 0);
}

TEST_F(AutoRunTest, NoStepToTakeReportsNoPath) {
    // The hero stands inside the pen: not one step leads out.
    g_objHero.SetPos(9, 2);
    ASSERT_EQ(RunExactlyTo({1, 1}, "Out"), AUTORUN_EVENT_NO_PATH);
    EXPECT_TRUE(Run().IsRunning()) << "the main dialog resets the run on code 4";
    Run().StartWalk();
    EXPECT_FALSE(Run().IsWalking()) << "nothing to walk";
    Run().Reset();
    EXPECT_FALSE(Run().IsRunning());
    EXPECT_TRUE(Codes().empty()) << "a reset tells nobody";
}

TEST_F(AutoRunTest, RunToOntoTheHerosOwnCellStartsNothing) {
    CrtSrand(SeedFor(-1, 1));
    Run().RunTo(2, 0, "Here");
    EXPECT_FALSE(Run().IsRunning());
    EXPECT_FALSE(Run().HasSearchThread());
    EXPECT_EQ(Run().GetTarget(), (POINT{1, 1}));
    EXPECT_TRUE(Codes().empty());
}

TEST_F(AutoRunTest, InASpecialRegionTheRunIsRefusedWithALine) {
    g_objHero.SetStatus(ROLESTATUS_SPECIAL_REGION | 0x1, 0);
    Run().RunTo(10, 6, "Well");
    EXPECT_FALSE(Run().IsRunning());
    EXPECT_FALSE(Run().HasSearchThread());
    EXPECT_EQ(Lines(), (std::vector<std::string>{"No auto-run here"}));
    EXPECT_TRUE(Codes().empty());
}

TEST_F(AutoRunTest, AnotherNameSaysSoAndCountsTheSearchesAfresh) {
    ASSERT_EQ(RunExactlyTo({10, 6}, "Well"), AUTORUN_EVENT_FOUND);
    Run().StartWalk();
    // Two walks that make progress: two more searches.
    for (POINT cell : {POINT{2, 2}, POINT{3, 3}}) {
        g_objHero.SetPos(cell.x, cell.y);
        EXPECT_FALSE(Run().Process());
        EXPECT_EQ(Run().GetStart(), cell);
        ASSERT_EQ(WaitCode(), AUTORUN_EVENT_FOUND);
        Run().StartWalk();
    }
    EXPECT_EQ(Run().GetSearchTimes(), 2);

    // The same name again keeps the count; another name says so and resets it.
    ASSERT_EQ(RunExactlyTo({10, 7}, "Well"), AUTORUN_EVENT_FOUND);
    EXPECT_EQ(Run().GetSearchTimes(), 2);
    EXPECT_TRUE(Lines().empty());
    ASSERT_EQ(RunExactlyTo({4, 7}, "Mill"), AUTORUN_EVENT_FOUND);
    EXPECT_EQ(Run().GetSearchTimes(), 0);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Now heading for Mill"}));
    EXPECT_EQ(Run().GetTargetName(), "Mill");
}

TEST_F(AutoRunTest, AServerTextWithConversionsDoesNotTakeTheNameAsAFormat) {
    ASSERT_EQ(RunExactlyTo({10, 6}, "Well"), AUTORUN_EVENT_FOUND);
    GameDataSetQuery()->SetStr(TEXTID_AUTORUN_NEW_TARGET, "%s and %d");
    ASSERT_EQ(RunExactlyTo({4, 7}, "%s%n"), AUTORUN_EVENT_FOUND);
    // A mismatched format is shown as it stands; the name is never a format.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"%s and %d"}));
}

TEST_F(AutoRunTest, AWalkThatMadeNoProgressGivesUp) {
    ASSERT_EQ(RunExactlyTo({10, 6}, "Well"), AUTORUN_EVENT_FOUND);
    EXPECT_FALSE(Run().Process()) << "not walking yet: nothing to check";
    Run().StartWalk();
    // The walk ended where the search started.
    EXPECT_TRUE(Run().Process());
    EXPECT_EQ(Codes(), (std::vector<int>{AUTORUN_EVENT_GAVE_UP}));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"The way is lost"}));
    EXPECT_FALSE(Run().HasSearchThread());
}

TEST_F(AutoRunTest, ThirtySearchesFollowTheFirstAtMost) {
    ASSERT_EQ(RunExactlyTo({10, 6}, "Well"), AUTORUN_EVENT_FOUND);
    Run().StartWalk();
    // Every walk makes progress between the same two cells.
    int searches = 0;
    for (int i = 0; i < 40; ++i) {
        g_objHero.SetPos(i % 2 == 0 ? 2 : 1, 2);
        if (Run().Process())
            break;
        ++searches;
        ASSERT_EQ(WaitCode(), AUTORUN_EVENT_FOUND);
        Run().StartWalk();
    }
    EXPECT_EQ(searches, AUTORUN_MAX_SEARCHES);
    EXPECT_EQ(Codes(), (std::vector<int>{AUTORUN_EVENT_GAVE_UP}));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"The way is lost"}));
}

TEST_F(AutoRunTest, FailEndsARunningRunWithALineAndIgnoresAnIdleOne) {
    EXPECT_FALSE(Run().Fail());
    EXPECT_TRUE(Codes().empty());
    EXPECT_TRUE(Lines().empty());

    ASSERT_EQ(RunExactlyTo({10, 6}, "Well"), AUTORUN_EVENT_FOUND);
    EXPECT_TRUE(Run().Fail());
    EXPECT_FALSE(Run().IsRunning());
    EXPECT_EQ(Run().GetTargetName(), "");
    EXPECT_EQ(Codes(), (std::vector<int>{AUTORUN_EVENT_STOPPED}));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Auto-run broken off"}));
}

TEST_F(AutoRunTest, TheRolesAskTheWorldForTheHerosRun) {
    EXPECT_FALSE(PlayerWorld().IsAutoRunning());
    ASSERT_EQ(RunExactlyTo({10, 6}, "Well"), AUTORUN_EVENT_FOUND);
    EXPECT_TRUE(PlayerWorld().IsAutoRunning());
    EXPECT_EQ(g_objHero.GetAutoRun(), &Run());

    // Walking up to a role while the run goes on tells the main dialog
    // (code 5); the walk's command then breaks the run off.
    g_objHero.ApproachNpc(&g_objHero);
    EXPECT_FALSE(Run().IsRunning());
    EXPECT_EQ(Codes(), (std::vector<int>{AUTORUN_EVENT_GAVE_UP, AUTORUN_EVENT_STOPPED}));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Auto-run broken off"}));
}

// How far each search got is counted in expanded cells, not timed, so a busy
// machine that runs the worker slowly gives the same answers.
TEST_F(AutoRunTest, AStopDuringALongSearchCancelsItAndReturnsPromptly) {
    testsupport::TempCwd cwd;
    cwd.Write("big.DMap", testsupport::BigFieldWithPen());
    ASSERT_TRUE(Map()->LoadDataMap("big.DMap"));
    g_objHero.SetPos(2, 2);

    // One whole search: the pen is out of reach, so it expands its limit and
    // ends short.
    ASSERT_EQ(RunExactlyTo({1021, 1020}, "Pen"), AUTORUN_EVENT_FOUND);
    EXPECT_EQ(Run().GetSearchProgress(), AUTORUN_SEARCH_LIMIT);
    Run().Reset();

    // Stopped at once, again and again: each search is cancelled before it
    // begins or early in its run, and each stop waits for its thread.
    constexpr int kRuns = 10;
    for (int i = 0; i < kRuns; ++i) {
        CrtSrand(SeedFor(0, 0));
        Run().RunTo(1021, 1020, "Pen");
        ASSERT_TRUE(Run().HasSearchThread());
        Run().Stop();
        EXPECT_FALSE(Run().HasSearchThread());
        EXPECT_LT(Run().GetSearchProgress(), AUTORUN_SEARCH_LIMIT) << "run " << i;
    }

    // A stop well inside a running search ends it within a cell of the
    // cancel, far short of its limit.
    constexpr int kUnderWay = 2000;
    CrtSrand(SeedFor(0, 0));
    Run().RunTo(1021, 1020, "Pen");
    ASSERT_TRUE(testsupport::WaitUntil([] { return Run().GetSearchProgress() >= kUnderWay; }));
    Run().Stop();
    EXPECT_FALSE(Run().HasSearchThread());
    EXPECT_GE(Run().GetSearchProgress(), kUnderWay);
    EXPECT_LT(Run().GetSearchProgress(), AUTORUN_SEARCH_LIMIT);
    EXPECT_EQ(g_objHero.m_Info.pPath->GetStepAmount(), 0);

    // Only the stops reported: a cancelled search says nothing, and every
    // search thread has been joined, so nothing can come later.
    EXPECT_EQ(Codes(), std::vector<int>(kRuns + 1, AUTORUN_EVENT_STOPPED));
    LoadSmallMap();
}

TEST_F(AutoRunTest, ANewRunCancelsTheSearchOfTheLastOneWithoutEndingItself) {
    testsupport::TempCwd cwd;
    cwd.Write("big.DMap", testsupport::BigFieldWithPen());
    ASSERT_TRUE(Map()->LoadDataMap("big.DMap"));
    g_objHero.SetPos(2, 2);
    CrtSrand(SeedFor(0, 0));
    Run().RunTo(1021, 1020, "Pen");
    // A second click goes somewhere near: the long search is dropped and the
    // new one reports; the cancelled one posts no "no path" that would make
    // the main dialog reset the new run.
    ASSERT_EQ(RunExactlyTo({8, 8}, "Near"), AUTORUN_EVENT_FOUND);
    EXPECT_TRUE(Run().IsRunning());
    EXPECT_EQ(Run().GetTarget(), (POINT{8, 8}));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(Codes().empty());
    LoadSmallMap();
}

// ---------------------------------------------------------------------------
// The step list: the role commands' detours round roles in the way

struct Drawn {
    int x, y, dir;
    bool operator==(const Drawn&) const = default;
};

struct StepRecorder : IAutoRunStepDrawer {
    void ShowStep(int x, int y, int nDir) override { steps.push_back({x, y, nDir}); }
    std::vector<Drawn> steps;
};

std::deque<PathStep> Steps(std::initializer_list<POINT> cells) {
    std::deque<PathStep> out;
    for (POINT c : cells)
        out.push_back(PathStep{0, c.x, c.y});
    return out;
}

TEST_F(AutoRunTest, FindFreeStepDropsTheBlockedStepsBeforeTheFirstFreeOne) {
    Run().SetSteps(Steps({{1, 3}, {1, 4}, {1, 5}}));
    const POINT role{1, 3};
    Map()->SetCellMark(&role, 1);
    POINT free{};
    EXPECT_EQ(Run().FindFreeStep(&free), &free);
    EXPECT_EQ(free, (POINT{1, 4}));
    EXPECT_EQ(Run().GetSteps().size(), 2u);

    // Every step blocked: the hero's cell, and the list is empty.
    const POINT more[] = {{1, 4}, {1, 5}};
    for (const POINT& c : more)
        Map()->SetCellMark(&c, 1);
    EXPECT_FALSE(GetHeroCommandLink()->GetAutoRunBlockedStep(&free));
    EXPECT_EQ(free, HeroCell());
    EXPECT_TRUE(Run().GetSteps().empty());
    for (const POINT& c : more)
        Map()->SetCellMark(&c, 0);
    Map()->SetCellMark(&role, 0);
}

TEST_F(AutoRunTest, ADetourLeadsRoundTheRoleAndJoinsTheRestOfTheSteps) {
    // The hero at (1, 1) runs down column 1; a role stands on (1, 3).
    GetHeroCommandLink()->SetAutoRunSteps(Steps({{1, 3}, {1, 4}, {1, 5}}));
    const POINT role{1, 3};
    Map()->SetCellMark(&role, 1);
    POINT free{};
    ASSERT_TRUE(GetHeroCommandLink()->GetAutoRunBlockedStep(&free));
    EXPECT_EQ(free, (POINT{1, 4}));

    IPath* path = g_objHero.m_Info.pPath.get();
    const POINT from{1, 2};
    ASSERT_TRUE(GetHeroCommandLink()->DetourAutoRun(from, 1, path));
    Map()->SetCellMark(&role, 0);

    std::deque<PathStep> steps;
    path->CopySteps(&steps);
    ASSERT_GE(steps.size(), 3u);
    EXPECT_EQ(steps.back().x, 1);
    EXPECT_EQ(steps.back().y, 5);
    EXPECT_EQ(steps[steps.size() - 2].y, 4) << "the detour joins the steps at the free one";
    EXPECT_EQ(steps.size(), Run().GetSteps().size()) << "the path holds the whole step list";
    // Each step leads on from the one before, starting at the detour's cell.
    POINT at = from;
    for (const PathStep& s : steps) {
        EXPECT_NE((POINT{s.x, s.y}), role);
        EXPECT_EQ(s.ucDir, (Map()->GetDirection(at.x, at.y, s.x, s.y) + 1) % 8);
        EXPECT_LE(Map()->GetDistance(at.x, at.y, s.x, s.y), 1);
        at = POINT{s.x, s.y};
    }

    StepRecorder drawer;
    Run().ShowPath(&drawer);
    ASSERT_EQ(drawer.steps.size(), steps.size());
    EXPECT_EQ(drawer.steps.back(), (Drawn{1, 5, steps.back().ucDir}));
}

TEST_F(AutoRunTest, ADetourThatCannotReachTheFreeStepFails) {
    // The free step lies inside the pen.
    Run().SetSteps(Steps({{9, 2}}));
    IPath* path = g_objHero.m_Info.pPath.get();
    EXPECT_FALSE(Run().Detour(POINT{1, 1}, 1, path));
    EXPECT_EQ(path->GetStepAmount(), 0);
    EXPECT_EQ(Run().GetSteps().size(), 1u) << "the step list stays as it was";

    // No steps at all, or a path without steps.
    Run().ClearSteps();
    EXPECT_FALSE(Run().Detour(POINT{1, 1}, 1, path));
    Run().SetPath(1, 1, nullptr);
    Run().SetPath(1, 1, path); // an empty path is reported and changes nothing
    EXPECT_TRUE(Run().GetSteps().empty());
}

// The whole loop as the main dialog and the frames drive it: the search
// reports, the hero walks the path frame by frame, the end of its walk
// command asks the auto-run, which finds the hero arrived; the run stops.
TEST_F(AutoRunTest, TheHeroWalksTheFoundPathToItsEndAndArrives) {
    testsupport::ManualClock clock{900000};
    ASSERT_TRUE(g_objHero.CreateAt(1001, 1, 0, nullptr));
    g_objHero.SetPos(1, 1);
    // Round the wall through its gap in rows 6 and 7, and up past the pen.
    ASSERT_EQ(RunExactlyTo({11, 2}, "Gate"), AUTORUN_EVENT_FOUND);
    Run().StartWalk();
    ASSERT_TRUE(Run().IsWalking());

    std::vector<int> codes;
    for (int frame = 0; frame < 2000 && codes.empty(); ++frame) {
        clock.Advance(20);
        g_objHero.RunCommandQueue();
        codes = Codes();
    }
    EXPECT_EQ(HeroCell(), (POINT{11, 2}));
    EXPECT_EQ(codes, (std::vector<int>{AUTORUN_EVENT_ARRIVED, AUTORUN_EVENT_STOPPED}));
    EXPECT_FALSE(Run().IsRunning());
    EXPECT_TRUE(Lines().empty());
    g_objHero.ReleaseView();
}

} // namespace
