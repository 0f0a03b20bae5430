#include "gamemap/IGamemap.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <string>
#include <thread>

namespace path_find_test {

namespace {

const int kDx[8] = {0, -1, -1, -1, 0, 1, 1, 1};
const int kDy[8] = {1, 1, 0, -1, -1, -1, 0, 1};

std::string SmallMap() {
    return (testsupport::DataDir() / "maps" / "small.DMap").string();
}

struct Fixture {
    IGamemap* map = CreateNewGamemap();
    IPath* path = PathCreateNew();
    IAStar* astar = AStarCreateNew();
    ~Fixture() {
        astar->Release();
        path->Release();
        map->Release();
    }
    std::deque<PathStep> Steps() {
        std::deque<PathStep> steps;
        path->CopySteps(&steps);
        return steps;
    }
};

// Every step goes to a neighbour in its direction, onto a free cell, without
// cutting the corner of a wall.
void ExpectWalkable(IGamemap* map, POINT from, const std::deque<PathStep>& steps) {
    POINT at = from;
    for (const PathStep& s : steps) {
        ASSERT_LT(s.ucDir, 8);
        EXPECT_EQ(s.x, at.x + kDx[s.ucDir]);
        EXPECT_EQ(s.y, at.y + kDy[s.ucDir]);
        EXPECT_EQ(map->GetCellMask(s.x, s.y), 0) << s.x << "," << s.y;
        if (kDx[s.ucDir] && kDy[s.ucDir]) {
            EXPECT_EQ(map->GetCellMask(s.x, at.y), 0) << "corner cut at " << s.x << "," << at.y;
            EXPECT_EQ(map->GetCellMask(at.x, s.y), 0) << "corner cut at " << at.x << "," << s.y;
        }
        at = {s.x, s.y};
    }
}

TEST(PathFind, GoesAroundTheWallThroughItsGap) {
    Fixture f;
    ASSERT_TRUE(f.map->LoadDataMap(SmallMap().c_str()));
    POINT from{2, 2}, to{10, 5};
    ASSERT_TRUE(f.map->FindPath(f.path, &from, &to, 1000, f.astar, 1));
    EXPECT_EQ(to.x, 10);
    EXPECT_EQ(to.y, 5);
    auto steps = f.Steps();
    // Down to the gap in rows 6-7 of column 6 and back up: 9 steps at best.
    ASSERT_EQ(steps.size(), 9u);
    ExpectWalkable(f.map, from, steps);
    EXPECT_EQ(steps.back().x, 10);
    EXPECT_EQ(steps.back().y, 5);
    bool throughGap = false;
    for (auto& s : steps)
        throughGap |= s.x == 6 && s.y >= 6;
    EXPECT_TRUE(throughGap);

    // The same search gives the same steps, also on another thread.
    std::deque<PathStep> first = steps;
    IPath* again = PathCreateNew();
    std::thread worker([&] {
        POINT t{10, 5};
        f.map->FindPath(again, &from, &t, 1000, nullptr, 1);
    });
    worker.join();
    std::deque<PathStep> second;
    again->CopySteps(&second);
    again->Release();
    ASSERT_EQ(second.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(second[i].ucDir, first[i].ucDir);
        EXPECT_EQ(second[i].x, first[i].x);
        EXPECT_EQ(second[i].y, first[i].y);
    }
}

TEST(PathFind, PathStepsArePoppedPeekedAndCopiedFromWhereTheWalkerIs) {
    Fixture f;
    ASSERT_TRUE(f.map->LoadDataMap(SmallMap().c_str()));
    POINT from{0, 0}, to{3, 0};
    ASSERT_TRUE(f.map->FindPath(f.path, &from, &to, 100, nullptr, 1));
    EXPECT_EQ(f.path->GetStepAmount(), 3);
    EXPECT_EQ(f.path->GetNextIndex(), 0);
    PathStep s{};
    ASSERT_TRUE(f.path->PopStep(&s, 1));
    EXPECT_EQ(s.x, 1);
    EXPECT_EQ(s.ucDir, 6);
    EXPECT_EQ(f.path->GetStepAmount(), 3) << "a peek takes nothing";
    ASSERT_TRUE(f.path->PopStep(&s, 0));
    EXPECT_EQ(f.path->GetNextIndex(), 1);
    EXPECT_EQ(f.path->GetStepAmount(), 2);
    auto rest = f.Steps();
    ASSERT_EQ(rest.size(), 2u);
    EXPECT_EQ(rest.front().x, 2);
    f.path->PopStep(&s, 0);
    f.path->PopStep(&s, 0);
    EXPECT_FALSE(f.path->PopStep(&s, 0));
    EXPECT_EQ(f.path->GetNextIndex(), -1);
    EXPECT_EQ(f.path->GetStepAmount(), 0);

    POINT same{4, 4};
    POINT target = same;
    EXPECT_FALSE(f.map->FindPath(f.path, &same, &target, 100, nullptr, 1));
    EXPECT_EQ(f.path->GetStepAmount(), 0);
    EXPECT_FALSE(f.map->FindPath(nullptr, &same, &target, 100, nullptr, 1));
}

TEST(PathFind, NoPathOutOfAWalledInCellAndTheNearestEndForAWalledInTarget) {
    Fixture f;
    ASSERT_TRUE(f.map->LoadDataMap(SmallMap().c_str()));
    POINT pen{9, 2}, out{2, 2};
    POINT to = out;
    EXPECT_FALSE(f.map->FindPath(f.path, &pen, &to, 100000, f.astar, 1));
    EXPECT_EQ(f.path->GetStepAmount(), 0);
    EXPECT_EQ(to.x, 9) << "the reached end is the start itself";
    EXPECT_EQ(to.y, 2);

    to = pen;
    ASSERT_TRUE(f.map->FindPath(f.path, &out, &to, 100000, f.astar, 1));
    EXPECT_EQ(std::max(std::abs(to.x - 9), std::abs(to.y - 2)), 2)
        << "ends next to the pen: " << to.x << "," << to.y;
    auto steps = f.Steps();
    ExpectWalkable(f.map, out, steps);
    EXPECT_EQ(steps.back().x, to.x);
    EXPECT_EQ(steps.back().y, to.y);
}

TEST(PathFind, TheLimitCutsTheSearchShortTowardsTheTarget) {
    Fixture f;
    ASSERT_TRUE(f.map->LoadDataMap(SmallMap().c_str()));
    POINT from{0, 6}, to{11, 6};
    ASSERT_TRUE(f.map->FindPath(f.path, &from, &to, 4, nullptr, 1));
    EXPECT_EQ(to.y, 6);
    EXPECT_GT(to.x, 0);
    EXPECT_LT(to.x, 11);
    ExpectWalkable(f.map, from, f.Steps());
}

TEST(PathFind, MarkedCellsAreAvoidedInModeOneAndOnStrictMaps) {
    Fixture f;
    ASSERT_TRUE(f.map->LoadDataMap(SmallMap().c_str()));
    POINT gap1{6, 6}, gap2{6, 7};
    f.map->SetCellMark(&gap1, 1);
    f.map->SetCellMark(&gap2, 1);
    POINT from{2, 2}, to{10, 5};
    EXPECT_TRUE(f.map->FindPath(f.path, &from, &to, 1000, nullptr, 1));
    EXPECT_LT(to.x, 6) << "the roles in the gap stop the walk on this side";

    to = {10, 5};
    EXPECT_TRUE(f.map->FindPath(f.path, &from, &to, 1000, nullptr, 0));
    EXPECT_EQ(to.x, 10) << "mode 0 walks over marked cells";
    EXPECT_EQ(to.y, 5);

    // A role standing on the start cell does not stop its own walk.
    f.map->SetCellMark(&from, 1);
    to = {3, 2};
    EXPECT_TRUE(f.map->FindPath(f.path, &from, &to, 1000, nullptr, 1));

    testsupport::TempCwd cwd;
    cwd.Write("strict.DMap", "BRISEL-MAP 1\nsize 5 1\nstrict 1\nrows\n.....\n");
    ASSERT_TRUE(f.map->LoadDataMap("strict.DMap"));
    POINT mid{2, 0};
    f.map->SetCellMark(&mid, 1);
    POINT a{0, 0}, b{4, 0};
    f.map->FindPath(f.path, &a, &b, 1000, nullptr, 0);
    EXPECT_EQ(b.x, 1) << "a strict map never walks over marked cells";
}

TEST(PathFind, ACancelBeforeTheSearchIsForgotten) {
    Fixture f;
    ASSERT_TRUE(f.map->LoadDataMap(SmallMap().c_str()));
    f.astar->Cancel();
    POINT from{2, 2}, to{10, 5};
    EXPECT_TRUE(f.map->FindPath(f.path, &from, &to, 1000, f.astar, 1));
}

TEST(PathFind, AnArmedSearchKeepsACancelMadeBeforeItBegins) {
    Fixture f;
    ASSERT_TRUE(f.map->LoadDataMap(SmallMap().c_str()));
    // The thread that starts a search elsewhere arms it, then cancels before
    // the other thread got to it: the search ends at once.
    f.astar->Arm();
    f.astar->Cancel();
    POINT from{2, 2}, to{10, 5};
    EXPECT_FALSE(f.map->FindPath(f.path, &from, &to, 1000, f.astar, 1));
    EXPECT_EQ(f.path->GetStepAmount(), 0);
    EXPECT_EQ(to, (POINT{10, 5}));
    // The arming lasts one search.
    f.astar->Cancel();
    EXPECT_TRUE(f.map->FindPath(f.path, &from, &to, 1000, f.astar, 1));
}

TEST(PathFind, TheUserInterfaceThreadCancelsASearchOnTheWorkerAndGoesOnUsingTheMap) {
    testsupport::TempCwd cwd;
    cwd.Write("big.DMap", testsupport::BigFieldWithPen());
    Fixture f;
    ASSERT_TRUE(f.map->LoadDataMap("big.DMap"));
    // The pen is out of reach: a whole search would expand every open cell.
    constexpr int kLimit = 2000000;
    constexpr int kUnderWay = 2000;
    POINT from{0, 0}, to{1021, 1020};
    std::atomic<BOOL> result{-1};
    std::thread worker([&] { result = f.map->FindPath(f.path, &from, &to, kLimit, f.astar, 1); });

    // Meanwhile the user-interface thread keeps working with the map. How far
    // the search got is counted, not timed, so a slow worker changes nothing.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return f.astar->GetExpanded() >= kUnderWay; }));
    POINT cell{3, 3};
    for (int i = 0; i < 100; ++i) {
        f.map->SetCellMark(&cell, i % 2 == 0);
        (void)f.map->IsCellBlocked(3, 3);
    }
    ASSERT_TRUE(f.map->LoadDataMap(SmallMap().c_str())); // the search keeps its own map
    const int beforeCancel = f.astar->GetExpanded();
    f.astar->Cancel();
    worker.join();

    EXPECT_EQ(result, 0);
    EXPECT_EQ(f.path->GetStepAmount(), 0) << "a cancelled search leaves no path";
    EXPECT_EQ(to.x, 1021) << "and leaves the target alone";
    EXPECT_GE(f.astar->GetExpanded(), beforeCancel);
    EXPECT_LT(f.astar->GetExpanded(), 1000 * 1000) << "ended early, not after the whole field";
    EXPECT_EQ(f.map->GetMapDocId(), 7);

    // The count is that of one search: the next one starts again from 0.
    POINT near{4, 4};
    from = {2, 2};
    EXPECT_TRUE(f.map->FindPath(f.path, &from, &near, 1000, f.astar, 1));
    EXPECT_EQ(f.astar->GetExpanded(), 2) << "two steps along the diagonal";
}

} // namespace

} // namespace path_find_test
