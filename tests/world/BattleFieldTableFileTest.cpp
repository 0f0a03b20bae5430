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
#include <string>

namespace {

class BattleFieldTableFile : public worldtest::TableFileTest {};

TEST_F(BattleFieldTableFile, EveryKindLoadsIntoItsRecordAndBadRowsAreRefused) {
    using namespace BattleTableLayout;
    {
        std::ofstream out("rows.txt");
        out << "formation 3 Old_Mark New_Mark\n"                    // 1
            << "formation 4 - -\n"                                  // 2
            << "markcell 2 5 -1\n"                                  // 3
            << "pitchmark 9001 Blue_9001 Red_9001\n"                // 4
            << "weaponrecord 1 7 3012 10 20 30 250\n"               // 5
            << "flatlook 705 40 -30\n"                              // 6
            << "celleffect 1 2 30 Fx_Rise\n"                        // 7
            << "celleffect -3 0 60 -\n"                             // 8
            << "weaponrecord 3 7 3012 10 20 30 250\n"               // 9: side 3
            << "markcell 1 5\n"                                     // 10: no y
            << "flatlook 70000 1 1\n"                               // 11: look too big
            << "celleffect 1 2 30 Fx_Rise extra\n"                  // 12: a word more
            << "formation 5 " << std::string(64, 'x') << " Mark\n"; // 13: name too long
    }
    EXPECT_EQ(LoadRoleDataFile("rows.txt"), 8);
    for (int nLine : {9, 10, 11, 12, 13}) {
        const std::string what = "rows.txt line " + std::to_string(nLine) + " refused";
        EXPECT_TRUE(worldtest::Logged(what)) << what;
    }
    const CRoleRecord* pFormation = RoleDataExQuery()->GetRecord(TABLE_FORMATION, 3);
    ASSERT_NE(pFormation, nullptr);
    EXPECT_EQ(pFormation->Text(FORMATION_LEFT_MARK, TABLE_NAME_SIZE), "Old_Mark");
    EXPECT_EQ(pFormation->Text(FORMATION_MARK, TABLE_NAME_SIZE), "New_Mark");
    ASSERT_NE(RoleDataExQuery()->GetRecord(TABLE_FORMATION, 4), nullptr);
    EXPECT_EQ(
        RoleDataExQuery()->GetRecord(TABLE_FORMATION, 4)->Text(FORMATION_MARK, TABLE_NAME_SIZE),
        "");
    const CRoleRecord* pCell = RoleDataQuery()->GetRecord(TABLE_MARKED_CELL, 2);
    ASSERT_NE(pCell, nullptr);
    EXPECT_EQ(pCell->I32(0), 5);
    EXPECT_EQ(pCell->I32(4), -1);
    const CRoleRecord* pPitch =
        RoleDataExQuery()->GetRecord(BattleTableLayout::TABLE_PITCH_MARK, 9001);
    ASSERT_NE(pPitch, nullptr);
    EXPECT_EQ(pPitch->Text(PITCH_RED, TABLE_NAME_SIZE), "Red_9001");
    const CRoleRecord* pWeapon = RoleDataExQuery()->GetRecord(
        BattleTableLayout::TABLE_WEAPON_RECORD, RoleKey(65536 + 7, 3012));
    ASSERT_NE(pWeapon, nullptr);
    EXPECT_EQ(pWeapon->I32(WEAPON_LAUNCH_B), 20);
    EXPECT_EQ(pWeapon->I32(WEAPON_HIT_DELAY), 250);
    const CRoleRecord* pFlat =
        RoleDataExQuery()->GetRecord(BattleTableLayout::TABLE_LOOK_RECORD, 705);
    ASSERT_NE(pFlat, nullptr);
    EXPECT_EQ(pFlat->Text(LOOK_KIND, LOOK_KIND_SIZE), "2D");
    EXPECT_EQ(pFlat->I32(LOOK_OFFSET_Y), -30);
    ASSERT_EQ(RoleDataExQuery()->GetRecordAmount(BattleTableLayout::TABLE_CELL_EFFECT), 2);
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
    EXPECT_FALSE(pFormation->Text(FORMATION_MARK, TABLE_NAME_SIZE).empty());
    EXPECT_NE(RoleDataQuery()->GetRecord(TABLE_MARKED_CELL, 1), nullptr);
    EXPECT_NE(RoleDataQuery()->GetRecord(TABLE_MARKED_CELL, 2), nullptr);
}

} // namespace
