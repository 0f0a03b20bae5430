/*
 * Exercises the map from file text to drawn frame: parsing with its refusals, cell queries,
 * coordinate conversions, view and direction arithmetic, and the objects and effects the map runs.
 * Most tests load one small fixture map and query it, while the file tests write their own maps
 * into a temporary directory or hand text straight to the parser. Scene objects must be registered
 * to be processed and refreshed before a Show to be drawn. What effects draw is read from a global
 * journal, which is reset between frames.
 */
#include "gamemap/IGamemap.h"
#include "gamemap/MapData.h"
#include "gfx/GfxRecorder.h"
#include "support/MapHolder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::DataDir;

std::string SmallMap() {
    return (DataDir() / "maps" / "small.DMap").string();
}

using testsupport::MapHolder;

class GamemapTest : public ::testing::Test {
protected:
    // The journal is shared by the whole program, so it is emptied before and after each test;
    // leftover draws would upset the counts of the effect test.
    void SetUp() override {
        plat::gfx::Reset();
        // The temporary string lives until the end of this full expression, which is long enough
        // for the pointer passed to the load.
        ASSERT_TRUE(map->LoadDataMap(SmallMap().c_str()));
    }
    void TearDown() override { plat::gfx::Reset(); }
    MapHolder map;
};

TEST_F(GamemapTest, LoadsCellsAndHeaderOfTheFixture) {
    EXPECT_EQ(map->GetMapDocId(), 7);
    EXPECT_EQ(map->GetMapType(), 0x10);
    EXPECT_EQ(map->IsStrictMap(), 0);
    EXPECT_EQ(map->GetCellMask(0, 0), 0);
    EXPECT_EQ(map->GetCellMask(6, 0), 1);
    // The fixture has columns 0 to 11, so 12 is the first one outside.
    EXPECT_EQ(map->GetCellMask(12, 0), 1) << "outside the map counts as blocked";
    EXPECT_FALSE(map->IsCellBlocked(6, 6));
    EXPECT_TRUE(map->IsCellBlocked(6, 5));
    EXPECT_TRUE(map->IsCellBlocked(-1, 0));
    EXPECT_EQ(map->GetGroundHeight(2, 2), 12);
    // A cell that no height line covers reads 0, just as an unmarked cell has terrain 0 and a cell
    // without a passage has code -1.
    EXPECT_EQ(map->GetGroundHeight(3, 2), 0);
    EXPECT_EQ(map->GetTerrain(4, 4), 4096);
    EXPECT_EQ(map->GetTerrain(5, 4), 0);
    EXPECT_EQ(map->GetPassageCode(11, 7), 5);
    EXPECT_EQ(map->GetPassageCode(10, 7), -1);
    EXPECT_TRUE(map->IsInRegion(101, 3, 3));
    EXPECT_FALSE(map->IsInRegion(101, 4, 3));
    // The region number is part of the question: (3, 3) lies in region 101 but not in region 1.
    EXPECT_FALSE(map->IsInRegion(1, 3, 3));
    EXPECT_TRUE(map->IsInRegion(1, 8, 4));
}

TEST_F(GamemapTest, CellMarksCountRolesOnACell) {
    POINT c{3, 5};
    // The marks on the cell count 1, 2, then 1, 0 and again 0. An unsigned count taken below zero
    // would wrap to a huge value and leave the cell blocked for good.
    map->SetCellMark(&c, 1);
    map->SetCellMark(&c, 1);
    EXPECT_EQ(map->GetCellMask(3, 5), 1);
    EXPECT_TRUE(map->IsCellBlocked(3, 5));
    map->SetCellMark(&c, 0);
    EXPECT_TRUE(map->IsCellBlocked(3, 5)) << "one of two roles still stands there";
    map->SetCellMark(&c, 0);
    map->SetCellMark(&c, 0); // an extra leave does not underflow
    EXPECT_FALSE(map->IsCellBlocked(3, 5));
    POINT outside{40, 40};
    map->SetCellMark(&outside, 1); // ignored
}

// The map's picture spans the effect space from (0, 0) to GetBgSize: every
// cell of the 12 x 8 fixture, on either side of the top corner, has its
// centre inside it, and a picture point converts back to its cell.
TEST_F(GamemapTest, EveryCellHasItsPointInsideTheMapPicture) {
    int w = 0, h = 0;
    map->GetBgSize(&w, &h);
    // Both sides use columns plus rows, 12 + 8 = 20, because the grid is drawn as a diamond: one
    // step along either axis moves half a cell width, 32, and half a cell height, 16.
    ASSERT_EQ(w, 20 * 32);
    ASSERT_EQ(h, 20 * 16);
    // A centre lies at x = 256 + (cx - cy) * 32 and y = 16 + (cx + cy) * 16. For (2, 5) that is
    // 256 - 96 = 160 and 16 + 112 = 128.
    struct Case {
        int cx, cy, ex, ey; // a cell and its centre in the picture
    } cases[] = {
        {0, 0, 256, 16},   // the top corner
        {0, 7, 32, 128},   // the left corner: y > x
        {11, 0, 608, 192}, // the right corner
        {11, 7, 384, 304}, // the bottom corner
        {2, 5, 160, 128},
    };
    for (const Case& c : cases) {
        int wx = 0, wy = 0, ex = 0, ey = 0;
        map->CellToWorld(c.cx, c.cy, &wx, &wy);
        map->WorldToEffectPos(wx, wy, &ex, &ey);
        EXPECT_EQ(ex, c.ex) << c.cx << "," << c.cy;
        EXPECT_EQ(ey, c.ey) << c.cx << "," << c.cy;
        int bx = 0, by = 0, cx = 0, cy = 0;
        // The point is moved off the centre but stays inside the diamond: 10/32 + 4/16 is about
        // 0.56, and the edge is at 1.
        map->EffectPosToWorld(ex + 10, ey - 4, &bx, &by);
        map->WorldToCell(bx, by, &cx, &cy);
        EXPECT_EQ(cx, c.cx) << c.cx << "," << c.cy;
        EXPECT_EQ(cy, c.cy) << c.cx << "," << c.cy;
    }
    // The picture's leftmost pixels (at the height of the map's left corner,
    // rows x 16) hold the last row's first cell.
    int wx = 0, wy = 0, cx = 0, cy = 0;
    // The centre of cell (0, 7) is at (32, 128) in the picture, so x = 2 is 30 to its left, just
    // inside the half width of 32.
    map->EffectPosToWorld(2, 8 * 16, &wx, &wy);
    map->WorldToCell(wx, wy, &cx, &cy);
    EXPECT_EQ(cx, 0);
    EXPECT_EQ(cy, 7);
}

TEST_F(GamemapTest, CellWorldScreenAndEffectConversionsAgree) {
    // Rows = 8: cell (0, 0) has its centre at world (256, 16).
    int x = 0, y = 0;
    map->CellToWorld(0, 0, &x, &y);
    EXPECT_EQ(x, 256);
    EXPECT_EQ(y, 16);
    // Three columns and one row on from the origin cell: x moves by (3 - 1) * 32 and y by (3 + 1)
    // * 16.
    map->CellToWorld(3, 1, &x, &y);
    EXPECT_EQ(x, 256 + 2 * 32);
    EXPECT_EQ(y, 16 + 4 * 16);

    // Every point of a cell's diamond maps back to that cell.
    struct Case {
        // Points near the edges of a diamond 32 wide and 16 high to each side of its centre. The
        // top corner itself, dy = -16, belongs to the cell, so on the lower side the list stops at
        // 15. (-15, -8) gives 15/32 + 8/16, about 0.97, still inside.
        int dx, dy;
    } offsets[] = {{0, 0}, {31, 0}, {-31, 0}, {0, 15}, {0, -16}, {15, 7}, {-15, -8}};
    for (int cx : {0, 5, 11})
        for (int cy : {0, 3, 7}) {
            int wx, wy;
            map->CellToWorld(cx, cy, &wx, &wy);
            for (auto o : offsets) {
                map->WorldToCell(wx + o.dx, wy + o.dy, &x, &y);
                EXPECT_EQ(x, cx) << cx << "," << cy << " +" << o.dx << "," << o.dy;
                EXPECT_EQ(y, cy) << cx << "," << cy << " +" << o.dx << "," << o.dy;
            }
        }
    // Just past a corner of the diamond lies the neighbour.
    int wx, wy;
    map->CellToWorld(5, 3, &wx, &wy);
    // Going right on screen raises the column and lowers the row, hence (6, 2); going down raises
    // both, hence (6, 4) below.
    map->WorldToCell(wx + 33, wy, &x, &y);
    EXPECT_EQ(x, 6);
    EXPECT_EQ(y, 2);
    map->WorldToCell(wx, wy + 17, &x, &y);
    EXPECT_EQ(x, 6);
    EXPECT_EQ(y, 4);
    // Points left of the map convert to negative cells, not to cell 0.
    map->WorldToCell(-200, 16, &x, &y);
    EXPECT_LT(x, 0);

    POINT origin{100, 50};
    map->SetViewOrigin(&origin, 0, 1);
    map->CellToScreen(5, 3, &x, &y);
    // Screen is world minus view origin. Cell (5, 3) has its centre at world (320, 144), so it
    // appears at (220, 94).
    EXPECT_EQ(x, wx - 100);
    EXPECT_EQ(y, wy - 50);
    int sx = x, sy = y;
    map->ScreenToCell(sx, sy, &x, &y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 3);
    map->ScreenToWorld(sx, sy, &x, &y);
    EXPECT_EQ(x, wx);
    EXPECT_EQ(y, wy);
    int ex, ey;
    // The direct way from the world and the way through the screen must meet in the same effect
    // point, whatever the view origin is.
    map->WorldToEffectPos(wx, wy, &ex, &ey);
    map->ScreenToEffectPos(sx, sy, &x, &y);
    EXPECT_EQ(x, ex);
    EXPECT_EQ(y, ey);
}

TEST_F(GamemapTest, ViewZoomIsAppliedAroundTheScreenCentreAndUndoneForTheMouse) {
    EXPECT_EQ(map->GetNormalViewScale(), 100);
    EXPECT_EQ(map->GetViewScale(), 100);
    int x = 100, y = 500;
    map->AdjustScreenPos(&x, &y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 500);
    map->SetViewScale(200);
    // The refused value leaves the 200 set before it in force.
    map->SetViewScale(0); // refused
    EXPECT_EQ(map->GetViewScale(), 200);
    // Distances from the centre are doubled: 400 + (100 - 400) * 2 = -200 and 300 + (500 - 300) *
    // 2 = 700. AdjustMousePos halves them again, which brings back (100, 500).
    map->AdjustScreenPos(&x, &y); // centre (400, 300)
    EXPECT_EQ(x, -200);
    EXPECT_EQ(y, 700);
    map->AdjustMousePos(&x, &y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 500);
}

TEST_F(GamemapTest, InViewFollowsTheScreenWithAMarginOfCells) {
    // Put cell (5, 3) at the screen's top-left corner.
    int wx, wy;
    map->CellToWorld(5, 3, &wx, &wy);
    // With the cell's own world point as origin, (5, 3) is drawn at screen (0, 0), the outermost
    // point that needs no margin.
    POINT origin{wx, wy};
    map->SetViewOrigin(&origin);
    POINT c{5, 3};
    EXPECT_TRUE(map->IsInView(&c, 0));
    POINT left{4, 4}; // one cell to the left on screen: x - 64
    EXPECT_FALSE(map->IsInView(&left, 0));
    EXPECT_TRUE(map->IsInView(&left, 1));
    // Relative to cell (5, 3) this is 42 half widths to the left, 1344 pixels, far beyond a margin
    // of two cells.
    POINT far{-20, 20};
    EXPECT_FALSE(map->IsInView(&far, 2));
    EXPECT_FALSE(map->IsInView(nullptr, 2));
}

TEST_F(GamemapTest, DirectionsAndDistances) {
    // Role direction = map direction + 1 (mod 8) with the role table
    // dx = 0,-1,-1,-1,0,1,1,1 and dy = 1,1,0,-1,-1,-1,0,1.
    const int dx[8] = {0, -1, -1, -1, 0, 1, 1, 1};
    // Read together with dx, entry i is the step taken by role direction i: direction 0 is (0, 1),
    // direction 6 is (1, 0).
    const int dy[8] = {1, 1, 0, -1, -1, -1, 0, 1};
    for (int role = 0; role < 8; ++role) {
        int d = map->GetDirection(5, 5, 5 + dx[role], 5 + dy[role]);
        EXPECT_EQ((d + 1) % 8, role) << role;
        d = map->GetDirection(5, 5, 5 + 9 * dx[role], 5 + 9 * dy[role]);
        EXPECT_EQ((d + 1) % 8, role) << "far " << role;
    }
    // A shallow slope counts as straight, a steep one as diagonal.
    EXPECT_EQ((map->GetDirection(0, 0, 10, 3) + 1) % 8, 6);
    EXPECT_EQ((map->GetDirection(0, 0, 10, 6) + 1) % 8, 7);
    // Without any movement there is no direction to find, and the answer is 0.
    EXPECT_EQ(map->GetDirection(2, 2, 2, 2), 0);

    // The distance is the larger of the two differences, here max(3, 6) = 6, and does not depend
    // on which end comes first.
    EXPECT_EQ(map->GetDistance(1, 1, 4, 7, 1), 6);
    EXPECT_EQ(map->GetDistance(4, 7, 1, 1, 1), 6);
    // Eighteen columns away is still in view, nineteen rows away is not; the sign of the
    // difference does not matter to the second case.
    POINT a{0, 0}, b{18, 0}, c{0, -19};
    EXPECT_EQ(map->IsOutOfView(&a, &b), 0);
    EXPECT_NE(map->IsOutOfView(&a, &c), 0);
}

TEST_F(GamemapTest, LineCellsRunFromBesideTheStartToTheEnd) {
    // The start is left out and the end included, so a line from a cell to itself is empty. The
    // longer axis advances one cell per step and the other is rounded: from (0, 0) to (4, 2) the
    // rows 0.5, 1, 1.5, 2 become 1, 1, 2, 2.
    const struct {
        POINT from, to;
        std::vector<POINT> cells;
    } cases[] = {
        {{2, 2}, {2, 2}, {}},
        {{2, 2}, {5, 2}, {{3, 2}, {4, 2}, {5, 2}}},
        {{5, 5}, {2, 2}, {{4, 4}, {3, 3}, {2, 2}}},
        {{0, 0}, {4, 2}, {{1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        {{0, 0}, {-1, 3}, {{0, 1}, {-1, 2}, {-1, 3}}},
    };
    for (const auto& c : cases) {
        std::vector<POINT> cells;
        map->GetLineCells(&c.from, &c.to, &cells);
        ASSERT_EQ(cells.size(), c.cells.size());
        for (std::size_t i = 0; i < cells.size(); ++i) {
            EXPECT_EQ(cells[i].x, c.cells[i].x) << i;
            EXPECT_EQ(cells[i].y, c.cells[i].y) << i;
        }
    }
    std::vector<POINT> none;
    map->GetLineCells(nullptr, nullptr, &none);
    EXPECT_TRUE(none.empty());
}

TEST(GamemapFile, RegionTriggersAreFoundByTheCellTheyCover) {
    // The trigger's first four numbers are the corners of its area, both included, and the last
    // two its target cell. Columns 1 to 2 are covered, so (2, 1) is found and (3, 1) is not.
    const char* text = "BRISEL-MAP 1\nsize 6 4\nregionmode 100\nrows\n......\n......\n"
                       "......\n......\ntrigger 1 1 2 2 5 3\n";
    testsupport::TempCwd cwd;
    cwd.Write("trig.DMap", text);
    MapHolder map;
    // A map that has loaded nothing yet has region mode 0, so the 100 below must come from the
    // file.
    EXPECT_EQ(map->GetRegionMode(), 0);
    ASSERT_TRUE(map->LoadDataMap("trig.DMap"));
    EXPECT_EQ(map->GetRegionMode(), 100);
    const MapTriggerRegion* pRegion = map->FindRegion(2, 1);
    ASSERT_NE(pRegion, nullptr);
    EXPECT_EQ(pRegion->nTargetX, 5);
    EXPECT_EQ(pRegion->nTargetY, 3);
    EXPECT_EQ(map->FindRegion(3, 1), nullptr);
    EXPECT_EQ(map->FindRegion(0, 0), nullptr);
}

// A line that adds to the grid is refused alone, with its number and reason:
// an edited height or passage costs that line, not the whole map.
TEST(GamemapFile, ABadLineIsRefusedAloneAndTheMapLoads) {
    // The map is a single row of three cells, so column 3 is the first outside. In the first
    // trigger the area is good and the target is off the map; in the second it is the other way
    // round.
    struct Case {
        const char* line;
        const char* reason;
    } cases[] = {
        {"height 0 0 3 0 1", "rectangle outside"},
        {"height 2 0 1 0 1", "rectangle outside"},
        {"height 0 0 1 0 40000", "bad number"},
        {"passage 3 0 1", "passage outside"},
        {"passage 1 0", "takes 3 numbers"},
        {"water 1", "unknown item 'water'"},
        {"trigger 0 0 1 0 3 0", "trigger target outside"},
        {"trigger 0 0 3 0 1 0", "rectangle outside"},
        {"regionmode 70000", "bad number"},
        {"size 2 1", "second 'size'"},
    };
    for (const auto& c : cases) {
        // The tested line is always the fifth, after header, size, rows and the one grid row. The
        // passage after it shows that reading goes on past a refusal.
        const std::string text =
            std::string("BRISEL-MAP 1\nsize 3 1\nrows\n.#.\n") + c.line + "\npassage 2 0 7\n";
        plat::gamemap::CMapData data;
        std::string error;
        plat::gamemap::MapRefusals refusals;
        ASSERT_TRUE(plat::gamemap::ParseMapData(text.data(), text.size(), data, error, &refusals))
            << c.line << " -> " << error;
        ASSERT_EQ(refusals.lines.size(), 1u) << c.line;
        EXPECT_EQ(refusals.lines[0].rfind("line 5: ", 0), 0u) << refusals.lines[0];
        EXPECT_NE(refusals.lines[0].find(c.reason), std::string::npos) << refusals.lines[0];
        // Guards the "size 2 1" case: a second size must not change the grid already read.
        EXPECT_EQ(data.columns, 3) << c.line;
        EXPECT_EQ(data.Cell(1, 0)->mask, 1) << c.line;
        ASSERT_EQ(data.passages.size(), 1u) << "the line after it loads: " << c.line;
        EXPECT_EQ(data.regionMode, 0) << c.line;
    }
    // A line over the reader's limit is refused alone too, and so are the
    // refusals past the hundredth, which are counted.
    std::string text = "BRISEL-MAP 1\n; " + std::string(5000, 'x') + "\nsize 3 1\nrows\n...\n";
    for (int i = 0; i < 120; ++i)
        text += "water 1\n";
    plat::gamemap::CMapData data;
    std::string error;
    plat::gamemap::MapRefusals refusals;
    ASSERT_TRUE(plat::gamemap::ParseMapData(text.data(), text.size(), data, error, &refusals))
        << error;
    ASSERT_EQ(refusals.lines.size(), 100u);
    EXPECT_NE(refusals.lines[0].find("line 2: line longer than 4096"), std::string::npos);
    EXPECT_EQ(refusals.more, 21u);

    // Loading says each refused line in the debug log and keeps the map.
    testsupport::TempCwd cwd;
    // In place before the load, so that what the load writes to the debug log is captured.
    testsupport::TraceCapture trace;
    MapHolder map;
    cwd.Write("map/map/edited.DMap", "BRISEL-MAP 1\nsize 3 1\nrows\n...\nwater 1\n");
    ASSERT_TRUE(map->LoadDataMap("map/map/edited.DMap"));
    EXPECT_NE(trace.Text().find("map file map/map/edited.DMap line 5: unknown item 'water': the "
                                "line is refused"),
              std::string::npos)
        << trace.Text();
}

TEST(GamemapFile, RefusedFilesAreNamedWithLineAndReasonAndKeepTheOldMap) {
    // Without its grid (the header, the size, the rows) there is no map.
    struct Case {
        // Here the text is refused as a whole because the grid cannot be built. "size 100 100"
        // promises 10,000 cells in a text of a few dozen bytes, and 1025 columns exceed the
        // accepted size.
        const char* text;
        const char* reason;
    } cases[] = {
        {"", "empty file"},
        {"BRISEL-MAP 2\n", "line 1: not a map file"},
        {"BRISEL-MAP 1\nrows\n", "line 2: 'rows' before 'size'"},
        {"BRISEL-MAP 1\nsize 0 4\n", "line 2: bad number '0'"},
        {"BRISEL-MAP 1\nsize 1025 1\n", "bad number '1025'"},
        {"BRISEL-MAP 1\nsize 100 100\nrows\n", "more cells than bytes"},
        {"BRISEL-MAP 1\nsize 3 2\nrows\n...\n..\n", "line 5: row of 2 cells, expected 3"},
        {"BRISEL-MAP 1\nsize 3 2\nrows\n...\n", "missing rows"},
        {"BRISEL-MAP 1\nsize 3 1\nrows\n.x.\n", "bad cell character"},
        {"BRISEL-MAP 1\nsize 3 1\n", "no 'rows'"},
        {"BRISEL-MAP 1\nsize 3 1\nrows\n...\nrows\n", "second 'rows'"},
    };
    for (const auto& c : cases) {
        plat::gamemap::CMapData data;
        std::string error;
        EXPECT_FALSE(plat::gamemap::ParseMapData(c.text, std::strlen(c.text), data, error))
            << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
    }
    testsupport::TempCwd cwd;
    testsupport::TraceCapture trace;
    MapHolder map;
    // A good map is loaded first; its document id, 7, is the sign at the end that three failed
    // loads did not replace it.
    ASSERT_TRUE(map->LoadDataMap(SmallMap().c_str()));
    cwd.Write("map/map/bad.DMap", "BRISEL-MAP 1\nsize 3 1\nrows\n.x.\n");
    EXPECT_FALSE(map->LoadDataMap("map/map/bad.DMap"));
    EXPECT_NE(trace.Text().find("map file map/map/bad.DMap not loaded: line 4: bad cell character"),
              std::string::npos)
        << trace.Text();
    EXPECT_FALSE(map->LoadDataMap("map/map/none.DMap"));
    EXPECT_FALSE(map->LoadDataMap(nullptr));
    EXPECT_EQ(map->GetMapDocId(), 7) << "a refused file leaves the loaded map in place";
}

TEST(GamemapFile, CreateLoadsTheMapOfItsIdFoundWithoutLetterCase) {
    testsupport::TempCwd cwd;
    // Directory, file name and extension differ in case from the "map/map/<id>.DMap" form used
    // elsewhere, so an exact match would not find the file on a case-sensitive file system.
    cwd.Write("Map/MAP/1000.dmap",
              "BRISEL-MAP 1\nsize 2 2\ndoc 1000\nstrict 1\ntype 0x8000\nrows\n..\n.#\n");
    MapHolder map;
    EXPECT_TRUE(map->Create(1000));
    EXPECT_EQ(map->GetMapId(), 1000);
    EXPECT_EQ(map->GetMapDocId(), 1000);
    EXPECT_EQ(map->IsStrictMap(), 1);
    EXPECT_EQ(map->GetMapType(), 0x8000);
    EXPECT_TRUE(map->IsCellBlocked(1, 1));
    EXPECT_FALSE(map->Create(1001));
    // A failed Create still takes over the new id, so the id alone does not tell whether that
    // map's data is loaded.
    EXPECT_EQ(map->GetMapId(), 1001);
    map->SetMapId(1000);
    EXPECT_EQ(map->GetMapId(), 1000);
}

TEST(GamemapDefault, QueryGivesOneMapUntilItIsDestroyed) {
    IGamemap* a = QueryDefaultGamemap();
    EXPECT_EQ(QueryDefaultGamemap(), a);
    // The pointer stays valid after this call and is used on the next line; only
    // DestroyDefaultGamemap ends the default map, and from then on the pointer must not be used.
    a->Release(); // the default map is not released this way
    a->SetMapId(55);
    EXPECT_EQ(QueryDefaultGamemap()->GetMapId(), 55);
    DestroyDefaultGamemap();
    EXPECT_EQ(QueryDefaultGamemap()->GetMapId(), 0) << "a fresh map after the old one went";
    // The query just above made a new default map, which would otherwise live on into later tests.
    DestroyDefaultGamemap();
}

// A scene object that notes what the map asked of it.
class FakeObj : public IMapObj {
public:
    // The log is held by reference and must outlive the object. The world y is the only part of
    // the position that varies, so it alone can decide the drawing order.
    FakeObj(std::vector<std::string>& log, std::string name, int worldY)
        : m_log(log), m_name(std::move(name)), m_worldY(worldY) {}
    // Frees nothing: the tests own these objects, on the stack, in a unique_ptr or by an explicit
    // delete.
    int Release() override { return 0; }
    void Show() override { m_log.push_back("show " + m_name); }
    int Process() override {
        m_log.push_back("process " + m_name);
        // Runs after the entry is logged, so a hook can change the map's object list in the middle
        // of its Process loop while this object's own call is already recorded.
        if (onProcess)
            onProcess();
        return 0;
    }
    int QueryMapFlag() override { return 0; }
    int GetObjType() override { return 0; }
    void GetWorldPos(POINT* p) override { *p = {0, m_worldY}; }
    void GetCellPos(POINT* p) override { *p = {0, 0}; }
    void SetCellPos(int, int) override {}
    void GetFootprint(POINT* p) override { *p = {1, 1}; }
    void OnMapNotify(int, int) override {}
    void SetColor(DWORD) override {}
    void SetTag(int) override {}
    int IsSpecialMount() override { return 0; }
    DWORD GetColor() override { return 0; }

    std::function<void()> onProcess;

private:
    std::vector<std::string>& m_log;
    std::string m_name;
    int m_worldY;
};

TEST_F(GamemapTest, ProcessesListedObjectsAndDrawsTheRefreshedOnesNearestLast) {
    std::vector<std::string> log;
    // A larger world y is nearer to the viewer and drawn later, so the expected order is b at 100,
    // c at 200, a at 300, whatever the order of the refreshes.
    FakeObj a(log, "a", 300), b(log, "b", 100), c(log, "c", 200);
    map->AddMapObj(&a);
    map->AddMapObj(&b);
    map->AddMapObj(&a); // registered again: still once
    map->AddMapObj(nullptr);
    map->Process();
    EXPECT_EQ(log, (std::vector<std::string>{"process a", "process b"}));

    log.clear();
    map->RefreshMapObj(&a);
    map->RefreshMapObj(&c); // drawn for this frame even though not in the list
    map->RefreshMapObj(&b);
    map->RefreshMapObj(&a);
    map->Show();
    EXPECT_EQ(log, (std::vector<std::string>{"show b", "show c", "show a"}));
    log.clear();
    // Nothing was refreshed since the last Show, and being registered is not enough to be drawn.
    map->Show();
    EXPECT_TRUE(log.empty()) << "the refresh lasts one frame";
}

TEST_F(GamemapTest, AnObjectThatLeavesWhileTheMapRunsIsNotCalledAgain) {
    std::vector<std::string> log;
    FakeObj a(log, "a", 0), b(log, "b", 0);
    auto* gone = new FakeObj(log, "gone", 0);
    a.onProcess = [&] {
        // The object must leave the map before it is deleted. It sits between a and b in the list,
        // so the running loop has to skip it without touching its memory and still reach b.
        map->DelMapObj(gone);
        delete gone;
    };
    map->AddMapObj(&a);
    map->AddMapObj(gone);
    map->AddMapObj(&b);
    // Refreshed before the run, so DelMapObj has to take it out of the drawing list as well as the
    // processing list.
    map->RefreshMapObj(gone);
    map->Process();
    EXPECT_EQ(log, (std::vector<std::string>{"process a", "process b"}));
    log.clear();
    map->Show();
    EXPECT_TRUE(log.empty()) << "a removed object is not drawn either";

    // Entering another map forgets every object.
    testsupport::TempCwd cwd;
    cwd.Write("map/map/3.DMap", "BRISEL-MAP 1\nsize 1 1\nrows\n.\n");
    // The hook captured a pointer that is deleted by now; if a were processed again, it would
    // delete the object a second time.
    a.onProcess = nullptr;
    // Leaves a drawing pending, so the empty log after Create shows that the refresh list is
    // dropped along with the registered objects.
    map->RefreshMapObj(&b);
    EXPECT_TRUE(map->Create(3));
    map->Process();
    map->Show();
    EXPECT_TRUE(log.empty());
}

TEST_F(GamemapTest, ManyObjectsKeepTheirOrderThroughLeavingAndComingBack) {
    // Forty objects, every third one leaving during the run and half of
    // those coming back at the end of the list; the rest keep their order,
    // run once per frame and are drawn once however often refreshed.
    std::vector<std::string> log;
    std::vector<std::unique_ptr<FakeObj>> objs;
    // The world y takes the values 97 to 100 in turn, ten objects to a row, so the order within a
    // row is tested too.
    for (int i = 0; i < 40; ++i)
        objs.push_back(std::make_unique<FakeObj>(log, std::to_string(i), 100 - i % 4));
    for (auto& o : objs)
        map->AddMapObj(o.get());
    // Object 0 runs first and removes 3, 6, up to 39, thirteen objects that are all still waiting
    // in the same loop. The other 27 must run in their old order.
    objs[0]->onProcess = [&] {
        for (int i = 3; i < 40; i += 3)
            map->DelMapObj(objs[static_cast<std::size_t>(i)].get());
    };
    map->Process();
    std::vector<std::string> expected;
    for (int i = 0; i < 40; ++i)
        if (i % 3 != 0 || i == 0)
            expected.push_back("process " + std::to_string(i));
    EXPECT_EQ(log, expected) << "the leaving ones are not run";

    objs[0]->onProcess = nullptr;
    // Takes every second one of those removed: 3, 9, 15, 21, 27, 33 and 39. They are appended, so
    // 3 now runs after 38.
    for (int i = 3; i < 40; i += 6)
        map->AddMapObj(objs[static_cast<std::size_t>(i)].get());
    log.clear();
    map->Process();
    for (int i = 3; i < 40; i += 6)
        expected.push_back("process " + std::to_string(i));
    EXPECT_EQ(log, expected) << "the ones back run after the others";

    log.clear();
    // Refreshes all forty, including those no longer registered, from last to first. The first
    // round fixes an object's place and the two repeats add nothing.
    for (int round = 0; round < 3; ++round)
        for (int i = 39; i >= 0; --i)
            map->RefreshMapObj(objs[static_cast<std::size_t>(i)].get());
    // Takes back a pending refresh, so 39 objects are drawn.
    map->DelMapObj(objs[5].get());
    map->Show();
    std::vector<std::string> shown;
    // Rebuilds the order by brute force: rows by rising y, and inside a row the falling index of
    // the refreshes. Row 97 holds 39, 35, down to 3.
    for (int y = 97; y <= 100; ++y)
        for (int i = 39; i >= 0; --i)
            if (i != 5 && 100 - i % 4 == y)
                shown.push_back("show " + std::to_string(i));
    EXPECT_EQ(log, shown) << "farther rows first, each row in refresh order, each object once";
}

TEST_F(GamemapTest, EffectsPlayUntilOverOrUntilTheCallerGivesThemBack) {
    // Stands in for real time from before the effects are added, so that their age changes only
    // through Advance.
    testsupport::ManualClock clock;
    POINT at{400, 200};
    // The third argument decides ownership: with 1 the map drops the effect once it has played, so
    // this pointer must not be used after that; with 0 the caller keeps it and has to release it.
    IMapEffect* once = map->AddEffect(&at, "phantlingmine", 1, -1);
    IMapEffect* kept = map->AddEffect(&at, "terrain_fire", 0, 3);
    ASSERT_NE(once, nullptr);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(map->AddEffect(&at, "", 1, -1), nullptr);
    EXPECT_EQ(map->AddEffect(nullptr, "x", 1, -1), nullptr);

    map->Show();
    auto effects = plat::gfx::Calls(plat::gfx::DrawKind::Effect);
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0].text, "phantlingmine");
    EXPECT_EQ(effects[0].x1, 400);
    EXPECT_EQ(effects[0].y1, 200);
    EXPECT_EQ(effects[1].text, "terrain_fire");
    EXPECT_EQ(effects[1].a, 3);
    // Drawn as their pictures are, opaque and untinted: a screen draws a
    // picture in the call's colour.
    for (const auto& e : effects)
        EXPECT_EQ(e.colour, 0xFFFFFFFFu) << e.text;
    EXPECT_EQ(kept->IsOver(), 0);

    clock.Advance(1000);
    // Being over does not remove a kept effect. It is still drawn by the next Show and disappears
    // only with its Release.
    EXPECT_NE(kept->IsOver(), 0);
    plat::gfx::Reset();
    map->Show();
    effects = plat::gfx::Calls(plat::gfx::DrawKind::Effect);
    ASSERT_EQ(effects.size(), 1u) << "the played-once effect is gone";
    EXPECT_EQ(effects[0].text, "terrain_fire");
    kept->Release();
    plat::gfx::Reset();
    map->Show();
    EXPECT_TRUE(plat::gfx::Calls(plat::gfx::DrawKind::Effect).empty());

    // An effect the caller keeps outlives the map it was placed on.
    IGamemap* other = CreateNewGamemap();
    IMapEffect* late = other->AddEffect(&at, "late", 0, -1);
    // The effect was added with 0, so releasing its map must not free it: IsOver still answers,
    // and the caller's Release ends it.
    other->Release();
    EXPECT_EQ(late->IsOver(), 0);
    late->Release();
}

} // namespace
