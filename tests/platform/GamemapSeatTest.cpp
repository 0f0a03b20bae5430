// The map's answers to the role commands: seats, steep cells and passing in a
// straight line, read from the map file.
#include "gamemap/IGamemap.h"
#include "gamemap/MapData.h"
#include "support/MapHolder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// For texts expected to load whole; it asks for no list of refusals.
bool Parse(const std::string& text, plat::gamemap::CMapData& out, std::string& error) {
    return plat::gamemap::ParseMapData(text.data(), text.size(), out, error);
}

// A bad line is refused alone: the map loads without it, and its one refusal
// names the reason.
std::string RefusedAlone(const std::string& text) {
    // EXPECT is used throughout because ASSERT returns without a value and cannot stand in a
    // function that returns a string. As the checks therefore do not stop, the return must handle
    // an empty list itself.
    plat::gamemap::CMapData data;
    std::string error;
    plat::gamemap::MapRefusals refusals;
    EXPECT_TRUE(plat::gamemap::ParseMapData(text.data(), text.size(), data, error, &refusals))
        << error;
    EXPECT_EQ(refusals.lines.size(), 1u);
    return refusals.lines.empty() ? std::string() : refusals.lines.front();
}

const std::string kHead = "BRISEL-MAP 1\nsize 6 4\nstrict 1\nrows\n"
                          "......\n"
                          "...#..\n"
                          "......\n"
                          "......\n";

using testsupport::MapHolder;

TEST(GamemapSeats, SeatsAndSteepCellsComeFromTheMapFile) {
    testsupport::TempCwd cwd;
    {
        std::FILE* f = std::fopen("seats.DMap", "wb");
        ASSERT_NE(f, nullptr);
        // The numbers are cell x and y, direction, two actions and the x and y offset, as the
        // checks on cell (1, 1) below read them back.
        const std::string text = kHead + "seat 1 1 3 610 611 -7 12\n"
                                         "seat 2 2 -1 620 621 0 5\n"
                                         "seat 2 2 4 630 631 1 2\n" // replaces the one before
                                         "steep 4 0 5 1\n";
        // The file is closed before the load; text still in the stream's buffer might otherwise
        // not be on disk yet.
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    MapHolder map;
    ASSERT_TRUE(map->LoadDataMap("seats.DMap"));
    MapSeat seat;
    ASSERT_TRUE(map->GetSeat(1, 1, &seat));
    EXPECT_EQ(seat.nDir, 3);
    EXPECT_EQ(seat.nAction1, 610);
    EXPECT_EQ(seat.nAction2, 611);
    EXPECT_EQ(seat.nOffsetX, -7);
    EXPECT_EQ(seat.nOffsetY, 12);
    ASSERT_TRUE(map->GetSeat(2, 2, &seat));
    EXPECT_EQ(seat.nAction1, 630);
    EXPECT_EQ(seat.nDir, 4);
    MapSeat none;
    // A cell without a seat, a cell off the map and a null result pointer all answer false, and
    // the first two leave the caller's struct as it was.
    EXPECT_FALSE(map->GetSeat(0, 0, &none));
    EXPECT_FALSE(map->GetSeat(-1, 99, &none));
    EXPECT_FALSE(map->GetSeat(1, 1, nullptr));
    EXPECT_EQ(none.nDir, -1) << "untouched";

    // Both corners of a steep rectangle belong to it: "4 0 5 1" covers columns 4 to 5 and rows 0
    // to 1. Outside the map no cell is steep.
    EXPECT_TRUE(map->IsSteepCell(4, 0));
    EXPECT_TRUE(map->IsSteepCell(5, 1));
    EXPECT_FALSE(map->IsSteepCell(3, 0));
    EXPECT_FALSE(map->IsSteepCell(-1, -1));
    EXPECT_FALSE(map->IsSteepCell(6, 0));
}

TEST(GamemapSeats, BadSeatAndSteepLinesAreRefusedAlone) {
    // Directions 8 and -2 fall just past the accepted range. For the rectangles, column 6 is one
    // past the last, and "2 2 1 1" has its corners in the wrong order.
    struct Case {
        const char* line;
        const char* reason;
    } cases[] = {
        {"seat 1 1 8 610 611 0 0\n", "bad number"},
        {"seat 1 1 -2 610 611 0 0\n", "bad number"},
        {"seat 9 1 0 610 611 0 0\n", "seat outside the map"},
        {"seat 1 1 0 610 611 0\n", "takes 7 numbers"},
        {"seat 1 1 0 610 70000 0 0\n", "bad number"},
        {"seat 1 1 0 610 611 0 2000\n", "bad number"},
        {"steep 0 0 6 1\n", "rectangle outside the map"},
        {"steep 2 2 1 1\n", "rectangle outside the map"},
        {"steep 0 0 1\n", "takes 4 numbers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string why = RefusedAlone(kHead + c.line);
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
}

TEST(GamemapSeats, MapObjectsNameTheirCursorAndOffsetAndBadLinesAreRefusedAlone) {
    plat::gamemap::CMapData data;
    std::string error;
    ASSERT_TRUE(Parse(kHead + "object 1 1 2 -3 Data2/Cursor/Gate.ani\n"
                              "object 2 2 0 0\n"
                              "object 2 2 1 1 NULL\n", // replaces the one before
                      data, error))
        << error;
    // Three lines give two objects, since a cell holds one and the later line for (2, 2) wins. The
    // cursor "NULL" is kept as plain text.
    ASSERT_EQ(data.objects.size(), 2u);
    EXPECT_EQ(data.objects[0].offsetX, 2);
    EXPECT_EQ(data.objects[0].offsetY, -3);
    EXPECT_EQ(data.objects[0].cursor, "Data2/Cursor/Gate.ani");
    EXPECT_EQ(data.objects[1].offsetX, 1);
    EXPECT_EQ(data.objects[1].cursor, "NULL");

    testsupport::TempCwd cwd;
    {
        std::FILE* f = std::fopen("objects.DMap", "wb");
        ASSERT_NE(f, nullptr);
        const std::string text = kHead + "object 4 3 -1 0\n";
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    MapHolder map;
    ASSERT_TRUE(map->LoadDataMap("objects.DMap"));
    MapCellObject object;
    // Filled beforehand so that the empty string below can only come from the call, which must
    // clear the name when the file gives none.
    object.szCursor[0] = 'x';
    ASSERT_TRUE(map->GetCellObject(4, 3, &object));
    EXPECT_EQ(object.nOffsetX, -1);
    EXPECT_STREQ(object.szCursor, "") << "no name given";
    MapCellObject none;
    none.nOffsetX = 7;
    EXPECT_FALSE(map->GetCellObject(3, 3, &none));
    EXPECT_FALSE(map->GetCellObject(4, 3, nullptr));
    EXPECT_EQ(none.nOffsetX, 7) << "untouched";

    struct Case {
        // A std::string rather than a pointer, because the last case is put together at run time
        // and must own its text.
        std::string line;
        const char* reason;
    };
    // A cursor name is a single word, so "a b" fails the count of numbers. The last case is one
    // byte over the longest name allowed, 64 against 63.
    const Case cases[] = {
        {"object 6 0 0 0\n", "object outside the map"},
        {"object 1 1 0 2000\n", "bad number"},
        {"object 1 1 0\n", "takes 4 numbers"},
        {"object 1 1 0 0 a b\n", "takes 4 numbers"},
        {"object 1 1 0 0 " + std::string(64, 'c') + "\n", "longer than 63 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string why = RefusedAlone(kHead + c.line);
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
}

TEST(GamemapSeats, PassingNeedsAStraightOpenLineWithinRange) {
    testsupport::TempCwd cwd;
    {
        std::FILE* f = std::fopen("pass.DMap", "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(kHead.data(), 1, kHead.size(), f);
        std::fclose(f);
    }
    MapHolder map;
    ASSERT_TRUE(map->LoadDataMap("pass.DMap"));
    // Standing still is not passing: (0, 0) to itself is false. The range counts cells, so the
    // open line to (5, 0) passes with 20 and fails with 4. The diagonal from (2, 0) to (4, 2) runs
    // through the wall at (3, 1).
    struct Case {
        POINT from, to;
        int range;
        bool pass;
    } cases[] = {
        {{0, 1}, {2, 1}, 20, true},  {{0, 1}, {4, 1}, 20, false}, // the wall at (3, 1)
        {{0, 0}, {5, 0}, 20, true},  {{0, 0}, {5, 0}, 4, false},  // out of range
        {{0, 0}, {0, 0}, 20, false}, {{2, 0}, {4, 2}, 20, false}, // the diagonal crosses it
        {{0, 3}, {5, 2}, 20, true},  {{5, 3}, {6, 3}, 20, false}, // off the map
    };
    for (const Case& c : cases) {
        // Packs the four coordinates into one number for the failure message: (0, 1) to (2, 1)
        // gives 121.
        SCOPED_TRACE(c.from.x * 1000 + c.from.y * 100 + c.to.x * 10 + c.to.y);
        EXPECT_EQ(map->CanPass(&c.from, &c.to, c.range) != 0, c.pass);
    }
    EXPECT_FALSE(map->CanPass(nullptr, &cases[0].to, 20));
    const POINT marked{1, 0};
    // Cell (1, 0) is open ground in the file, so only the mark can block the way from (0, 0) to
    // (2, 0).
    map->SetCellMark(&marked, 1);
    const POINT a{0, 0}, b{2, 0};
    EXPECT_FALSE(map->CanPass(&a, &b, 20)) << "a role on the way blocks it";
}

} // namespace
