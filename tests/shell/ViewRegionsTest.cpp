// Camera regions: containment at the edges, the earlier of two overlapping
// regions, the pull from the centre to the rim, zero sizes and far-out
// values without overflow or NaN, fixed points, and region files as
// untrusted input.
#include "shell/ViewRegions.h"
#include "gamemap/IGamemap.h"
#include "gui/YvGui.h"
#include "shell/GameHooks.h"
#include "shell/MainDlg.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

SViewRegion Circle(int x, int y, int r, int ox, int oy, int fixed = 0) {
    SViewRegion e;
    e.x = x;
    e.y = y;
    e.kind = 0;
    e.size1 = r;
    e.fixed = fixed;
    e.offsetX = ox;
    e.offsetY = oy;
    return e;
}

SViewRegion Rect(int kind, int x, int y, int w, int h, int ox, int oy) {
    SViewRegion e = Circle(x, y, w, ox, oy);
    e.kind = kind;
    e.size2 = h;
    return e;
}

constexpr POINT kLo{-100000, -100000};
constexpr POINT kHi{100000, 100000};

TEST(ViewRegions, EdgesAndOrder) {
    const std::vector<SViewRegion> list = {Rect(1, 100, 100, 40, 20, 0, 0),
                                           Circle(100, 100, 50, 0, 0)};
    struct Case {
        int x, y, want;
    } cases[] = {
        {100, 100, 0}, // both hold it: the earlier wins
        {80, 90, 0},   // left and top edges are inside
        {120, 100, 1}, // the right edge is outside the rectangle, inside the circle
        {100, 110, 1}, // so is the bottom edge
        {150, 100, 1}, // the circle's rim is inside
        {151, 100, -1}, {136, 135, -1}, // 36^2 + 35^2 > 50^2
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindViewRegion(list, c.x, c.y), c.want) << c.x << "," << c.y;
    EXPECT_EQ(FindViewRegion({}, 0, 0), -1);
}

TEST(ViewRegions, PullIsFullAtTheCentreAndNoneAtTheRim) {
    const std::vector<SViewRegion> list = {Circle(0, 0, 100, 40, -20)};
    EXPECT_EQ(ApplyViewRegion(list, {0, 0}, kLo, kHi).x, 40);
    EXPECT_EQ(ApplyViewRegion(list, {0, 0}, kLo, kHi).y, -20);
    // Half way out: d = 1/4, f = 3/4.
    EXPECT_EQ(ApplyViewRegion(list, {50, 0}, kLo, kHi).x, 80);
    EXPECT_EQ(ApplyViewRegion(list, {50, 0}, kLo, kHi).y, -15);
    const POINT rim = ApplyViewRegion(list, {0, 100}, kLo, kHi);
    EXPECT_EQ(rim.x, 0);
    EXPECT_EQ(rim.y, 100);
    // Outside every region the point stays.
    EXPECT_EQ(ApplyViewRegion(list, {500, 7}, kLo, kHi).x, 500);
    // Rectangles fall off along their own axis.
    const std::vector<SViewRegion> rects = {Rect(1, 0, 0, 200, 100, 10, 10),
                                            Rect(2, 1000, 0, 200, 100, 10, 10)};
    EXPECT_EQ(ApplyViewRegion(rects, {90, 25}, kLo, kHi).y, 25 + 7); // 1 - (25/50)^2
    EXPECT_EQ(ApplyViewRegion(rects, {1050, 40}, kLo, kHi).x, 1050 + 7);
    // The result is kept inside the screen bounds.
    const POINT clamped = ApplyViewRegion(list, {0, 0}, POINT{-10, -10}, POINT{10, 10});
    EXPECT_EQ(clamped.x, 10);
    EXPECT_EQ(clamped.y, -10);
}

TEST(ViewRegions, ZeroSizesFarValuesAndFixedPoints) {
    // Radius 0: only the centre is inside, and it takes the full offset.
    const std::vector<SViewRegion> dot = {Circle(5, 5, 0, 30, 30)};
    EXPECT_EQ(ApplyViewRegion(dot, {5, 5}, kLo, kHi).x, 35);
    EXPECT_EQ(FindViewRegion(dot, 6, 5), -1);
    // A flat rectangle (height 0 or 1) holds nothing or one row.
    const std::vector<SViewRegion> flat = {Rect(1, 0, 0, 10, 1, 9, 9)};
    EXPECT_EQ(FindViewRegion(flat, 0, 0), -1);
    // Far coordinates: the squares do not wrap in 32 bits.
    const std::vector<SViewRegion> big = {Circle(0, 0, 1000, 1, 1)};
    EXPECT_EQ(FindViewRegion(big, 70000, 0), -1);
    EXPECT_EQ(FindViewRegion(big, 2000000000, -2000000000), -1);
    // A fixed region pins the camera even far from the hero, unclamped.
    const std::vector<SViewRegion> pin = {Circle(0, 0, 100, 90000, -90000, 1)};
    const POINT p = ApplyViewRegion(pin, {3, 3}, POINT{-10, -10}, POINT{10, 10});
    EXPECT_EQ(p.x, 90000);
    EXPECT_EQ(p.y, -90000);
}

TEST(ViewRegions, FilesAreUntrustedInput) {
    testsupport::TempCwd cwd;
    cwd.Write("r.txt", "# map 1\n"
                       "10 20 0 50 0 0 5 6\n"
                       "1 2 3\n"                     // too short
                       "1 2 7 1 1 0 0 0\n"           // unknown kind
                       "1 2 1 -5 1 0 0 0\n"          // negative size
                       "1 2 1 5 1 0 0 99999999999\n" // out of range
                       "1 2 1 5 1 0 0 0 extra\n"
                       "1 2 1 5x 1 0 0 0\n"
                       "\n"
                       "30 40 2 60 70 1 8 9 # fixed\n");
    const std::vector<SViewRegion> list = LoadViewRegions((cwd.Path() / "r.txt").string());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].size1, 50);
    EXPECT_EQ(list[1].kind, 2);
    EXPECT_EQ(list[1].fixed, 1);
    EXPECT_EQ(list[1].offsetY, 9);

    EXPECT_TRUE(LoadViewRegions((cwd.Path() / "missing.txt").string()).empty());
    cwd.Write("huge.txt", std::string(VIEW_REGION_FILE_MAX + 1, '#'));
    EXPECT_TRUE(LoadViewRegions((cwd.Path() / "huge.txt").string()).empty());
    std::string many;
    for (std::size_t i = 0; i < VIEW_REGIONS_MAX + 10; ++i)
        many += "0 0 0 1 0 0 0 0\n";
    cwd.Write("many.txt", many);
    EXPECT_EQ(LoadViewRegions((cwd.Path() / "many.txt").string()).size(), VIEW_REGIONS_MAX);
    EXPECT_NE(ViewRegionFile(101).find("data/regions/101.txt"), std::string::npos);
}

// The world frame's step: the map's regions pull the focus, kept within the
// screen around the hero; a map without a region file changes nothing.
TEST(ViewRegions, TheMainDialogAppliesTheCurrentMapsRegions) {
    testsupport::TempCwd cwd;
    InstallGameHooks();
    auto dlg = std::make_unique<COrlentDlg>();
    ASSERT_TRUE(dlg->Create(nullptr));
    IGamemap* pMap = QueryDefaultGamemap();
    ASSERT_NE(pMap, nullptr);
    const POINT hero{3000, 2000};
    const POINT same = dlg->ApplyViewRegion(pMap, hero);
    EXPECT_EQ(same.x, hero.x);
    EXPECT_EQ(same.y, hero.y);
    EXPECT_EQ(dlg->m_idViewRegionMap, pMap->GetMapId());

    dlg->m_vecViewRegions = {Circle(3000, 2000, 500, 100000, 0)};
    const POINT pulled = dlg->ApplyViewRegion(pMap, hero);
    EXPECT_GT(pulled.x, hero.x) << "pulled right";
    EXPECT_LT(pulled.x, hero.x + 1000) << "but kept on the screen";
    EXPECT_EQ(pulled.y, hero.y);

    dlg.reset();
    YvGuiMgrQuery()->Reset();
    RemoveGameHooks();
}

} // namespace
