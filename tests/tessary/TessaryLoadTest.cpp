// Battle-map files, the height file and the shake files.
#include "TessaryMapFixture.h"

#include "3DTessary.h"
#include "3DTessaryEffect.h"

#include "effect3d/IMy3DEffect.h"
#include "model3d/ISimple3DObj.h"
#include "roledata/RoleData.h"
#include "support/TestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

// Feeds map, height and shake files to a map and checks the grid, cells, background and effects
// that come out of them. The data folder is copied into the temporary working folder before the
// fixture is set up, so tests can overwrite, rename or remove files without touching the
// originals. A failed read does not show in LoadMap's result, which is 1 even then; tests tell by
// the size, the cell count or the log.
class TessaryLoadTest : public tesstest::TessaryMapFixture {
protected:
    void SetUp() override {
        std::filesystem::copy(testsupport::DataDir() / "tessary", m_cwd.Path(),
                              std::filesystem::copy_options::recursive);
        TessaryMapFixture::SetUp();
    }

    SIZE Size() {
        // Starts at -1 so that a size left unwritten is not mistaken for the empty map's 0 x 0.
        SIZE s{-1, -1};
        m_map->GetMapSize(&s);
        return s;
    }
    // Reads a map written into the temp folder as map/battle/<n>.Tsry.
    void Load(int n, const std::string& text) {
        // The file is overwritten on each call, so one test can load many texts under the same
        // number.
        m_cwd.Write("map/battle/" + std::to_string(n) + ".Tsry", text);
        EXPECT_EQ(m_map->LoadMap(n), 1);
    }
};

TEST_F(TessaryLoadTest, FixtureMapGivesCellsRecordsBackgroundAndEffects) {
    EXPECT_EQ(m_map->LoadMap(7), 1);
    EXPECT_EQ(Size().cx, 5);
    EXPECT_EQ(Size().cy, 3);
    EXPECT_EQ(m_map->GetMapValueE(), 11);
    EXPECT_EQ(m_map->GetMapValueF(), 12);
    // 5 x 3 cells with (0, 0) in the middle: columns run from -2 to 2 and rows from -1 to 1.
    ASSERT_EQ(m_map->GetCellCount(), 15);

    // (2, -1, -40, 9, 70000): the 16-bit fields are taken modulo 65536, and
    // the key (y & 0xFFFF) << 16 | (x & 0xFFFF) = 0xFFFF0002 is the same for
    // the column 2 and the row 65535.
    const CellRecord* rec = m_map->FindCellRecord(2, -1);
    EXPECT_EQ(rec->wValue, 9);
    EXPECT_EQ(rec->wAttr, 4464);
    EXPECT_EQ(rec->fHeight, -40.0f);
    EXPECT_EQ(m_map->FindCellRecord(2, 0xFFFF), rec);
    EXPECT_EQ(m_map->FindCellRecord(0, 0)->wAttr, 2);
    const CellRecord* none = m_map->FindCellRecord(1, 1);
    EXPECT_EQ(none->wAttr, 0) << "a line of three values is ignored";
    EXPECT_EQ(none->fHeight, 0.0f);
    // A missing record comes back as one shared default record and not as null, so the same
    // pointer is returned for an empty cell and for a place off the grid.
    EXPECT_EQ(m_map->FindCellRecord(9, 9), none) << "outside the 5 x 3 grid: the default";
    EXPECT_TRUE(LogHas("ASSERT(IsInGrid(x, y))"));

    // The cells carry the records and the mesh of both vertex lists.
    const POINT at{2, -1};
    EXPECT_EQ(m_map->GetCellAttr(&at), 4464);
    C3DBattleCell* sunk = m_map->Cells().FindCell(2, -1);
    ASSERT_NE(sunk, nullptr);
    EXPECT_EQ(sunk->GetHeight(), -40.0f);
    EXPECT_EQ(sunk->GetLayerCount(), 2u);
    int procObjects = 0;
    for (const auto& call : plat::model3d::Calls()) {
        if (call.op == "createproc") {
            ++procObjects;
            EXPECT_EQ(call.args[0], 21) << "CellTx's texture wins over the Map line's";
        }
        if (call.op == "addprocphy") {
            EXPECT_THAT(call.args, ElementsAre(2)) << "3 surface + 3 side vertices";
        }
    }
    // Without this the checks inside the loop would pass on a journal holding no such call.
    EXPECT_GT(procObjects, 0);

    // "3 0 5" then "7": the last Bg line wins; its object is made.
    EXPECT_THAT(m_map->GetBgIds(), ElementsAre(7));
    EXPECT_EQ(m_map->BgObjects().size(), 1u);

    // The Effect line placed a self-removing effect, direction untouched.
    m_map->DelEffect("flambeau", nullptr);
    EXPECT_EQ(plat::effect3d::LiveSets(), 0) << "the file's effect was on the map";
}

TEST_F(TessaryLoadTest, DataSetCameraBecomesTheCurrentCamera) {
    const float values[9] = {1, 2, 3, 4, 5, -900, 0.5f, 1.5f, 2.5f};
    CRoleRecord record;
    for (int i = 0; i < 9; ++i) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &values[i], sizeof bits);
        // The nine floats are stored by their bits, 4 bytes each, so value i sits at byte 4 * i
        // and the record is 36 bytes long. It must be in the data set before LoadMap, which reads
        // it.
        record.PutU32(static_cast<std::size_t>(i) * 4, bits);
    }
    RoleDataQuery()->SetRecord(ROLETABLE_BATTLE_CAMERA, 0, record);
    m_map->LoadMap(7);
    const CameraRecord* cam = m_map->GetCamera();
    EXPECT_EQ(std::memcmp(cam, values, sizeof values), 0);

    // A short record is not a camera: the defaults stay.
    RoleDataQuery()->SetRecord(ROLETABLE_BATTLE_CAMERA, 0, CRoleRecord(32));
    m_map->LoadMap(7);
    EXPECT_EQ(m_map->GetCamera()->fEyeZ, -1600.0f);
    // The data set is shared beyond this map, so it is dropped here to keep the record from
    // reaching other tests.
    RoleDataDestroy();
}

TEST_F(TessaryLoadTest, EffectLineIsAutoRemovingWithItsDirectionLeftAlone) {
    plat::effect3d::SetEffectDuration("flambeau", 100);
    Load(3, "[Map]\n0 0 3 3 0 0\n[Effect]\n160 -80 flambeau\n");
    m_map->BuildCamera();
    m_map->Show();
    const auto draws = plat::effect3d::Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].setTranslate.x, 160.0f);
    EXPECT_EQ(draws[0].setRotate.z, 0.0f) << "direction -1: angle 1 stays 0";
    EXPECT_EQ(plat::effect3d::LiveSets(), 1);
    m_clock.Advance(100);
    // Processing alone releases the finished effect; no Show is needed.
    m_map->BuildCamera();
    EXPECT_EQ(plat::effect3d::LiveSets(), 0) << "finished and auto-removed";
}

TEST_F(TessaryLoadTest, RefusedMapFallsBackToMapZeroKeepingWhatItRead) {
    // Map 8 is refused and map 0 is loaded in its place, 3 x 3 = 9 cells. What the refused file
    // had already read is not undone: its background 4 and its effect stay.
    EXPECT_EQ(m_map->LoadMap(8), 1);
    EXPECT_EQ(Size().cx, 3) << "map 0";
    EXPECT_EQ(m_map->GetCellCount(), 9);
    EXPECT_THAT(m_map->GetBgIds(), ElementsAre(4)) << "map 0 has no Bg line of its own";
    EXPECT_EQ(plat::effect3d::LiveSets(), 1) << "the refused file's effect stays placed";
    EXPECT_TRUE(LogHas("ASSERT(SetMapSize(nWidth, nHeight))"));

    // With no map 0, the grid, background and effects the refused file read
    // before its bad Map line are built.
    std::filesystem::rename(m_cwd.Path() / "map/battle/0.Tsry", m_cwd.Path() / "zero.Tsry");
    // The first Map line sets 5 x 3 and the later one, 4 wide, is refused. With no map 0 to fall
    // back on, the 5 x 3 grid stands and gives 15 cells.
    Load(9, "[Map]\n1 0 5 3 0 0\n[Bg]\n6\n[Effect]\n0 0 torch\n[Map]\n1 0 4 3 0 0\n");
    EXPECT_EQ(Size().cx, 5);
    EXPECT_EQ(Size().cy, 3);
    EXPECT_EQ(m_map->GetCellCount(), 15);
    EXPECT_THAT(m_map->GetBgIds(), ElementsAre(6));
    EXPECT_EQ(plat::effect3d::LiveSets(), 1) << "the map's earlier effect went with the load";
    // Put back so that the missing-file step below has a map 0 to fall back to.
    std::filesystem::rename(m_cwd.Path() / "zero.Tsry", m_cwd.Path() / "map/battle/0.Tsry");

    // A missing file falls back too; with map 0 missing the field is empty.
    EXPECT_EQ(m_map->LoadMap(55), 1);
    EXPECT_EQ(m_map->GetCellCount(), 9);
    std::filesystem::remove(m_cwd.Path() / "map/battle/0.Tsry");
    // The result is still 1 with neither file present, and the previous 3 x 3 grid does not
    // survive the failed load.
    EXPECT_EQ(m_map->LoadMap(55), 1);
    EXPECT_EQ(Size().cx, 0);
    EXPECT_EQ(m_map->GetCellCount(), 0);
}

TEST_F(TessaryLoadTest, MapLinesThatDoNotScanFailTheRead) {
    struct Case {
        const char* text;
        int width; // 3: the file was read, 0: it failed (no map 0 here)
    } cases[] = {
        {"[Map]\n1 0 3 3 0 0\n", 3},
        {"[MAP]\n1 0 3 3 0\n", 0},                  // five values
        {"[Map]\n1 0 3 -3 0 0\n", 0},               // negative height
        {"[Map]\n1 0 3 3 0 99999999999\n", 0},      // outside int
        {"[Map]\n[Unknown]\n1 0 3 3 0 0\n", 0},     // a foreign section line is Map data
        {"1 0 10 10 0 0\n[Map]\n1 0 3 3 0 0\n", 3}, // data before any section
        {"[Map\n1 0 3 3 0 0\n", 0},                 // no ']': skipped, no section
    };
    // With map 0 in place a failed read would end in its 3 x 3 grid and look like success; without
    // it a failure leaves width 0.
    std::filesystem::remove(m_cwd.Path() / "map/battle/0.Tsry");
    for (const Case& c : cases) {
        Load(4, c.text);
        EXPECT_EQ(Size().cx, c.width) << c.text;
    }
}

TEST_F(TessaryLoadTest, CellLinesAreJudgedByTheGridReadSoFar) {
    // Each cell line is checked against the size known when it is read. Before the Map line the
    // size is 0, so only (0, 0) is taken and (1, 0) is dropped. After 3 x 3 the half width is 3 /
    // 2 = 1, so (1, 0) and (-1, -1) fit and column 2 does not.
    Load(4, "[Cell]\n0 0 5 1 1\n1 0 5 1 1\n[Map]\n0 0 3 3 0 0\n[Cell]\n1 0 6 2 2\n"
            "-1 -1 -7 3 65535\n2 0 0 0 0\n");
    EXPECT_EQ(m_map->FindCellRecord(0, 0)->wAttr, 1) << "(0, 0) fits a grid of size 0";
    EXPECT_EQ(m_map->FindCellRecord(1, 0)->wAttr, 2) << "the later line";
    EXPECT_EQ(m_map->FindCellRecord(-1, -1)->wAttr, 65535);
    EXPECT_EQ(m_map->FindCellRecord(-1, -1)->wValue, 3);
    EXPECT_EQ(m_map->FindCellRecord(2, 0)->wAttr, 0) << "half width is 1";
}

TEST_F(TessaryLoadTest, BackgroundLinesTakeEveryNonZeroNumber) {
    struct Case {
        const char* bg;
        std::vector<int> ids;
    } cases[] = {
        {"3 0 5\n7\n", {7}},           {"3 0 5\n", {3, 5}},
        {"12 x 4\n", {12, 4}},         {"  8  9 \n", {8, 9}}, // runs of spaces separate like one
        {"6\n[Other]\n", {}}, // a foreign section line empties the list
        {"5 99999999999 6\n", {5, 6}},
    };
    for (const Case& c : cases) {
        Load(4, std::string("[Map]\n0 0 1 1 0 0\n[Bg]\n") + c.bg);
        EXPECT_EQ(m_map->GetBgIds(), c.ids) << c.bg;
        // One object is made for each id, so an empty list leaves no background object from the
        // previous case.
        EXPECT_EQ(m_map->BgObjects().size(), c.ids.size());
    }
}

TEST_F(TessaryLoadTest, EffectNamesAreBoundedAndVertexAndTextureLinesScanAsFarAsTheyGo) {
    const std::string name63(63, 'e');
    const std::string name64(64, 'f');
    // The "1 2" line has no name and places nothing. The surface line has four values where a
    // vertex takes five, so it adds no mesh, but the cell itself is still built.
    Load(4, "[Map]\n0 0 1 1 0 0\n[Effect]\n0 0 " + name63 + "\n80 0 " + name64 +
                "\n1 2\n[CellSurfaceInfo]\n1 2 3 4\n[CellTx]\n9 0.5\n");
    EXPECT_EQ(plat::effect3d::LiveSets(), 1) << "only the 63-byte name is placed";
    EXPECT_TRUE(LogHas("effect name longer than 63 bytes"));
    // Deleting by the full 63 characters shows that the name was kept whole.
    m_map->DelEffect(name63.c_str(), nullptr);
    EXPECT_EQ(plat::effect3d::LiveSets(), 0);
    EXPECT_EQ(m_map->GetCellCount(), 1);
    EXPECT_EQ(m_map->Cells().FindCell(0, 0)->GetLayerCount(), 0u) << "no vertex line scanned";
}

TEST_F(TessaryLoadTest, LongLinesReadInPiecesAndCountsAreBounded) {
    // A 1500-byte comment: its tail (after 1023 bytes) reads as a data line.
    std::string longLine = ";" + std::string(1022, 'x') + "[Map]" + std::string(470, ' ') + "\n";
    Load(4, longLine + "1 0 5 5 0 0\n");
    EXPECT_EQ(Size().cx, 5) << "the comment's tail '[Map]' is a section line";

    // The same split, but now the second piece is a Map data line: its 1 x 1 size is what the map
    // ends up with.
    std::string tail = ";" + std::string(1022, 'x') + "7 0 1 1 0 0\n";
    Load(4, "[Map]\n" + tail);
    EXPECT_EQ(Size().cx, 1);

    std::string many = "[Map]\n1 0 1 1 0 0\n[Effect]\n";
    // Six lines more than the limit of 1024; the extra ones are left out and logged, and the load
    // goes on.
    for (int i = 0; i < 1030; ++i)
        many += "0 0 torch\n";
    Load(4, many);
    EXPECT_EQ(plat::effect3d::LiveSets(), 1024);
    EXPECT_TRUE(LogHas("places more than 1024 effects"));
    m_map->DelEffect("torch", nullptr);

    // 1001 x 1001 is over a million cells. The size is accepted and reported, but no cell is
    // built, so code must not take the size as proof that cells exist.
    std::string big = "[Map]\n1 0 1001 1001 0 0\n[CellSurfaceInfo]\n";
    for (int i = 0; i < 3; ++i)
        big += "0 0 0 0 0\n";
    Load(4, big);
    EXPECT_EQ(Size().cx, 1001);
    EXPECT_EQ(m_map->GetCellCount(), 0);
    EXPECT_TRUE(LogHas("is too large; no cells built"));
}

TEST_F(TessaryLoadTest, HeightFileSetsCellsAndShakeFileStartsBumps) {
    EXPECT_FALSE(m_map->ResetCellHeights(1)) << "no cells yet";
    EXPECT_FALSE(m_map->LoadShake(1));

    ASSERT_EQ(m_map->LoadMap(7), 1);
    C3DBattleCell* sunk = m_map->Cells().FindCell(2, -1);
    // Number 0 flattens the cells: the one at (2, -1) goes from the map file's -40 to 0.
    EXPECT_TRUE(m_map->ResetCellHeights(0));
    EXPECT_EQ(sunk->GetHeight(), 0.0f);

    // "0 0 -80", "1 1 30", "9 9 20" (outside), then "end" stops the read.
    EXPECT_TRUE(m_map->ResetCellHeights(1));
    EXPECT_EQ(m_map->Cells().FindCell(0, 0)->GetHeight(), -80.0f);
    EXPECT_EQ(m_map->Cells().FindCell(1, 1)->GetHeight(), 30.0f);
    EXPECT_EQ(m_map->Cells().FindCell(-1, -1)->GetHeight(), 0.0f) << "after the stop";
    const POINT origin{0, 0};
    // The map file had given this cell attribute 2, so resetting heights also overwrites
    // attributes.
    EXPECT_EQ(m_map->GetCellAttr(&origin), 0) << "heights come with attribute 0";

    // "0 0 400" and "7 7 100" (outside): TRUE, and the cell bumps.
    EXPECT_TRUE(m_map->LoadShake(1));
    C3DBattleCell* cell = m_map->Cells().FindCell(0, 0);
    EXPECT_EQ(cell->GetHeight(), 0.0f) << "shakes start from flat cells";
    m_clock.Advance(100);
    // Show alone brings the bump up to the clock's time; a cell the shake file does not name stays
    // at 0.
    m_map->Show();
    EXPECT_FLOAT_EQ(cell->GetBumpOffset(), 40.0f);
    EXPECT_FLOAT_EQ(m_map->Cells().FindCell(1, 0)->GetBumpOffset(), 0.0f);

    EXPECT_FALSE(m_map->LoadShake(2)) << "no such file";
    // The heights come from this file, so without it number 1 fails even though the cells exist.
    std::filesystem::remove(m_cwd.Path() / "ini/tessary0.ini");
    EXPECT_FALSE(m_map->ResetCellHeights(1));
}

} // namespace
