// The map services the roles' drawing and movement ask for: heights, the
// peak cell of a jump, map roles, the mouse point, ambient light and shadows.
#include "gamemap/IGamemap.h"
#include "gamemap/MapData.h"
#include "support/MapHolder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testsupport::MapHolder;

// Later lines win where they overlap: the whole 8 x 4 map is raised to 10, then columns 6 and 7
// are set to -5. The surface lines put 40 on column 3 and 25 on column 5.
const char* kHills = "BRISEL-MAP 1\n"
                     "size 8 4\n"
                     "rows\n"
                     "........\n"
                     "........\n"
                     "........\n"
                     "........\n"
                     "height 0 0 7 3 10\n"
                     "height 6 0 7 3 -5\n"
                     "surface 3 0 3 3 40\n"
                     "surface 5 0 5 3 25\n";

class GamemapRoleServicesTest : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so no test works on a map that
    // did not load.
    void SetUp() override {
        std::FILE* f = std::fopen("hills.DMap", "wb");
        ASSERT_NE(f, nullptr);
        std::fputs(kHills, f);
        std::fclose(f);
        ASSERT_TRUE(map->LoadDataMap("hills.DMap"));
    }
    // Declared before the map, so it is built first and destroyed last.
    testsupport::TempCwd cwd;
    MapHolder map;
};

TEST_F(GamemapRoleServicesTest, SurfaceHeightsStandOnTheGround) {
    struct Case {
        // A surface adds to the ground below it: 10 + 40 = 50 in column 3 and 10 + 25 = 35 in
        // column 5. Column 9 lies outside the map and reads 0 for both.
        int x, y, ground, surface;
    } cases[] = {{0, 0, 10, 10}, {3, 2, 10, 50}, {5, 1, 10, 35}, {6, 3, -5, -5}, {9, 0, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(map->GetGroundHeight(c.x, c.y), c.ground) << c.x << "," << c.y;
        EXPECT_EQ(map->GetSurfaceHeight(c.x, c.y), c.surface) << c.x << "," << c.y;
        EXPECT_EQ(map->GetStandHeight(c.x, c.y), c.surface);
    }
}

TEST_F(GamemapRoleServicesTest, PeakCellIsTheHighestOnTheLine) {
    // Along row 1 the surface heights are 10, 10, 10, 50, 10, 35, -5, -5, so the peak is at column
    // 3.
    POINT from{0, 1}, to{7, 1}, peak{-1, -1};
    EXPECT_TRUE(map->GetPeakCell(&from, &to, &peak, 32));
    EXPECT_EQ(peak, (POINT{3, 1}));
    POINT shortTo{2, 1};
    EXPECT_TRUE(map->GetPeakCell(&from, &shortTo, &peak, 32));
    EXPECT_EQ(peak, from) << "flat ground: the start cell";
    EXPECT_TRUE(map->GetPeakCell(&to, &to, &peak, 0));
    EXPECT_EQ(peak, to);
    // A missing end makes the call fail, yet the peak is still set to the start cell: it held (7,
    // 1) before and holds (0, 1) after.
    EXPECT_FALSE(map->GetPeakCell(&from, nullptr, &peak, 32));
    EXPECT_EQ(peak, from);
}

TEST_F(GamemapRoleServicesTest, MapRolesAreHitOnTheirCellUnderTheMouse) {
    const POINT origin{64, 32};
    map->SetViewOrigin(&origin);
    int wx = 0, wy = 0, sx = 0, sy = 0;
    map->CellToWorld(2, 1, &wx, &wy);
    map->WorldToScreen(wx, wy, &sx, &sy);
    // The mouse goes in as a screen point and comes back as a world point, so the view origin
    // taken off by WorldToScreen has to be added again.
    map->SetMousePos(sx, sy);
    int mx = 0, my = 0;
    map->GetMousePos(&mx, &my);
    EXPECT_EQ(mx, wx);
    EXPECT_EQ(my, wy);

    const POINT cell{2, 1}, other{4, 1};
    EXPECT_FALSE(map->IsMapRoleFocus(9));
    map->AddMapRole(12, 3, 9, &cell);
    map->AddMapRole(12, 3, 10, &other);
    EXPECT_TRUE(map->IsMapRoleFocus(9));
    EXPECT_FALSE(map->IsMapRoleFocus(10));
    // The third argument is the id that focus and deletion go by; adding the same id again
    // replaces its cell instead of making a second role.
    map->AddMapRole(12, 3, 9, &other); // moves it
    EXPECT_FALSE(map->IsMapRoleFocus(9));
    map->AddMapRole(12, 3, 9, &cell);
    map->DelMapRole(9);
    EXPECT_FALSE(map->IsMapRoleFocus(9));
    map->AddMapRole(12, 3, 9, nullptr);
    map->Create(77); // no such file, but the roles of the last map are gone
    EXPECT_FALSE(map->IsMapRoleFocus(10));
}

TEST_F(GamemapRoleServicesTest, AmbientLightAndShadowModeAreKept) {
    EXPECT_EQ(map->GetAmbientColor(), 0xffffffffu);
    map->SetAmbientColor(0xff808080);
    EXPECT_EQ(map->GetAmbientColor(), 0xff808080u);
    EXPECT_EQ(map->GetShadowMode(), 2);
    map->SetShadowMode(1);
    EXPECT_EQ(map->GetShadowMode(), 1);
}

TEST(GamemapFileSurface, OutOfRangeSurfaceIsRefusedAlone) {
    // The first line has a height out of range, the second a rectangle reaching column 2 of a map
    // whose columns are 0 and 1.
    for (const std::string line : {"surface 0 0 1 1 40000\n", "surface 0 0 2 1 4\n"}) {
        plat::gamemap::CMapData data;
        std::string error;
        plat::gamemap::MapRefusals refusals;
        const std::string text = "BRISEL-MAP 1\nsize 2 2\nrows\n..\n..\n" + line;
        EXPECT_TRUE(plat::gamemap::ParseMapData(text.data(), text.size(), data, error, &refusals));
        ASSERT_EQ(refusals.lines.size(), 1u) << line;
        EXPECT_EQ(refusals.lines[0].rfind("line 6: ", 0), 0u) << refusals.lines[0];
        // Cell (0, 0) is the first cell of both rectangles, so a line applied in part before its
        // refusal would show here.
        EXPECT_EQ(data.Cell(0, 0)->surface, 0) << "the refused line marks nothing";
    }
}

} // namespace
