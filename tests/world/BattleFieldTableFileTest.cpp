// The battle field's rows of the role data file: the shipped demo rows load
// into the records the battle reads, and a bad row is refused with its line
// number while the rows around it still load.
#include "TableFileSupport.h"
#include "roledata/BattleTables.h"
#include "roledata/RoleData.h"
#include "support/TestSupport.h"
#include "world/RoleDataFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Feeds role data files to LoadRoleDataFile, then reads the stored records back by id, combined
// key, name or index and compares their fields at fixed offsets. The load returns the number of
// rows accepted, so a refused row shows in that count, in the log and as a missing record. Records
// land in two stores, reached through RoleDataQuery and RoleDataExQuery, and a lookup has to go to
// the one that holds its table. The load must come before the lookups, which see only what it left
// in those stores.
class BattleFieldTableFile : public worldtest::TableFileTest {};

TEST_F(BattleFieldTableFile, EveryKindLoadsIntoItsRecordAndBadRowsAreRefused) {
    using namespace BattleTableLayout;
    {
        // The inner block closes the stream, so the rows are on disk before the loader opens the
        // file. The numbers at the right are the line numbers the log must name; inserting a row
        // shifts the list checked below.
        std::ofstream out("rows.txt");
        out << "formation 3 Old_Mark New_Mark\n"                   // 1
            << "formation 4 - -\n"                                 // 2
            << "markcell 2 5 -1\n"                                 // 3
            << "pitchmark 9001 Blue_9001 Red_9001\n"               // 4
            << "weaponrecord 1 7 3012 10 20 30 250\n"              // 5
            << "flatlook 705 40 -30\n"                             // 6
            << "celleffect 1 2 30 Fx_Rise\n"                       // 7
            << "celleffect -3 0 60 -\n"                            // 8
            << "weaponrecord 3 7 3012 10 20 30 250\n"              // 9: side 3
            << "markcell 1 5\n"                                    // 10: no y
            << "flatlook 70000 1 1\n"                              // 11: look too big
            << "celleffect 1 2 30 Fx_Rise extra\n"                 // 12: a word more
            << "formation 5 " << std::string(64, 'x') << " Mark\n" // 13: name too long
            << "startplace 9001 1 101 4 -2 6\n"                    // 14
            << "startplace 9001 1 102 4 0 8\n"                     // 15: facing above 7
            << "startplace 9001 1 103 4 0\n"                       // 16: no facing
            << "startplace 4294967295 01 7 1 1 0\n";               // 17: map id -1
    }
    // Seventeen rows less the seven refused ones leave ten.
    EXPECT_EQ(LoadRoleDataFile("rows.txt"), 10);
    for (int nLine : {9, 10, 11, 12, 13, 15, 16}) {
        const std::string what = "rows.txt line " + std::to_string(nLine) + " refused";
        EXPECT_TRUE(worldtest::Logged(what)) << what;
    }
    const CRoleRecord* pFormation = RoleDataExQuery()->GetRecord(TABLE_FORMATION, 3);
    ASSERT_NE(pFormation, nullptr);
    EXPECT_EQ(pFormation->Text(FORMATION_LEFT_MARK, TABLE_NAME_SIZE), "Old_Mark");
    EXPECT_EQ(pFormation->Text(FORMATION_MARK, TABLE_NAME_SIZE), "New_Mark");
    ASSERT_NE(RoleDataExQuery()->GetRecord(TABLE_FORMATION, 4), nullptr);
    // A lone dash in a name column means no name: the row still loads and the mark reads back
    // empty.
    EXPECT_EQ(
        RoleDataExQuery()->GetRecord(TABLE_FORMATION, 4)->Text(FORMATION_MARK, TABLE_NAME_SIZE),
        "");
    const CRoleRecord* pCell = RoleDataQuery()->GetRecord(TABLE_MARKED_CELL, 2);
    ASSERT_NE(pCell, nullptr);
    // The cell's x lies at byte 0 and its y at byte 4, and the -1 shows that the sign survives.
    EXPECT_EQ(pCell->I32(0), 5);
    EXPECT_EQ(pCell->I32(4), -1);
    const CRoleRecord* pPitch =
        RoleDataExQuery()->GetRecord(BattleTableLayout::TABLE_PITCH_MARK, 9001);
    ASSERT_NE(pPitch, nullptr);
    EXPECT_EQ(pPitch->Text(PITCH_RED, TABLE_NAME_SIZE), "Red_9001");
    // The row's first two numbers share one half of the key, with the side above the low 16 bits:
    // side 1 and 7 give 65536 + 7 = 65543. The 3012 is the other half.
    const CRoleRecord* pWeapon = RoleDataExQuery()->GetRecord(
        BattleTableLayout::TABLE_WEAPON_RECORD, RoleKey(65536 + 7, 3012));
    ASSERT_NE(pWeapon, nullptr);
    EXPECT_EQ(pWeapon->I32(WEAPON_LAUNCH_B), 20);
    EXPECT_EQ(pWeapon->I32(WEAPON_HIT_DELAY), 250);
    const CRoleRecord* pFlat =
        RoleDataExQuery()->GetRecord(BattleTableLayout::TABLE_LOOK_RECORD, 705);
    ASSERT_NE(pFlat, nullptr);
    // The row holds just the look and its two offsets, so the "2D" comes from the loader.
    EXPECT_EQ(pFlat->Text(LOOK_KIND, LOOK_KIND_SIZE), "2D");
    EXPECT_EQ(pFlat->I32(LOOK_OFFSET_Y), -30);
    // Start places are found by name, the map, camp and place numbers joined with underscores. The
    // cell's x, its y and the facing follow as three 32-bit integers from STARTPLACE_CELL.
    const CRoleRecord* pStart =
        RoleDataQuery()->GetRecordByName(ROLETABLE_BATTLE_START_PLACE, "9001_1_101");
    ASSERT_NE(pStart, nullptr);
    EXPECT_EQ(pStart->I32(STARTPLACE_CELL), 4);
    EXPECT_EQ(pStart->I32(STARTPLACE_CELL + 4), -2);
    EXPECT_EQ(pStart->I32(STARTPLACE_CELL + 8), 6);
    EXPECT_EQ(RoleDataQuery()->GetRecordByName(ROLETABLE_BATTLE_START_PLACE, "9001_1_102"),
              nullptr);
    // Found as the battle asks, with the map id written signed and no
    // leading zeros.
    EXPECT_NE(RoleDataQuery()->GetRecordByName(ROLETABLE_BATTLE_START_PLACE, "-1_1_7"), nullptr);
    // Row 12 repeats row 7 with a word added, so a count of 2 shows that it was not stored. The
    // assertion is fatal because the next lookup is used without a null check.
    ASSERT_EQ(RoleDataExQuery()->GetRecordAmount(BattleTableLayout::TABLE_CELL_EFFECT), 2);
    // Indexes follow the file's order: row 7 is index 0 and row 8, with x -3, is index 1.
    EXPECT_EQ(RoleDataExQuery()
                  ->GetRecordByIndex(BattleTableLayout::TABLE_CELL_EFFECT, 1)
                  ->I32(CELL_EFFECT_X),
              -3);
}

TEST_F(BattleFieldTableFile, TheDemoBattleHasItsFormationMarkAndItsPoints) {
    using namespace BattleTableLayout;
    const auto path = testsupport::RepoDir() / "data" / "roledata.txt";
    ASSERT_GT(LoadRoleDataFile(path.string()), 0);
    const CRoleRecord* pFormation = RoleDataExQuery()->GetRecord(TABLE_FORMATION, 0);
    ASSERT_NE(pFormation, nullptr);
    // The record existing is not enough, since a formation row with a dash for its mark loads as
    // well.
    EXPECT_FALSE(pFormation->Text(FORMATION_MARK, TABLE_NAME_SIZE).empty());
    EXPECT_NE(RoleDataQuery()->GetRecord(TABLE_MARKED_CELL, 1), nullptr);
    EXPECT_NE(RoleDataQuery()->GetRecord(TABLE_MARKED_CELL, 2), nullptr);
}

// Every fighter placed on a demo battle map has a start place, at its own
// cell and facing: a fighter without one logs a soft assertion as the
// battle starts.
TEST_F(BattleFieldTableFile, EveryDemoBattlePlaceHasItsStartPlace) {
    const auto path = testsupport::RepoDir() / "data" / "roledata.txt";
    ASSERT_GT(LoadRoleDataFile(path.string()), 0);
    // The same file is read a second time as plain text, so its place rows can be compared with
    // the records the loader made from its startplace rows.
    std::ifstream in(path);
    int nPlaces = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string kind;
        int idMap = 0, nCamp = 0, nPlace = 0, nFormation = 0, x = 0, y = 0, nDir = 0;
        // On a line of another kind the numeric reads can fail and leave zeros; that does no harm,
        // as the kind is read first and the line is then skipped. The formation is read just to
        // step over its column.
        words >> kind >> idMap >> nCamp >> nPlace >> nFormation >> x >> y >> nDir;
        if (kind != "place")
            continue;
        ++nPlaces;
        SCOPED_TRACE(line);
        const std::string key =
            std::to_string(idMap) + "_" + std::to_string(nCamp) + "_" + std::to_string(nPlace);
        const CRoleRecord* pStart =
            RoleDataQuery()->GetRecordByName(ROLETABLE_BATTLE_START_PLACE, key.c_str());
        ASSERT_NE(pStart, nullptr);
        EXPECT_EQ(pStart->I32(STARTPLACE_CELL), x);
        EXPECT_EQ(pStart->I32(STARTPLACE_CELL + 4), y);
        EXPECT_EQ(pStart->I32(STARTPLACE_CELL + 8), nDir);
    }
    // Without this, a file with no place rows would pass with nothing compared.
    EXPECT_GT(nPlaces, 0);
}

} // namespace
