// The capture requirements and the battle places the program ships: every
// shipped row loads into the record the battle reads, and a bad row is
// refused with its line number while the rows around it still load.
#include "TableFileSupport.h"
#include "feature/CardManager.h"
#include "roledata/RoleData.h"
#include "support/TestSupport.h"
#include "world/RoleDataFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class CaptureTableFile : public worldtest::TableFileTest {};

TEST_F(CaptureTableFile, TheShippedRequirementsLoadByLook) {
    const auto path = testsupport::ShippedRoleData("capture.txt");
    // The count is taken from the file itself, so rows can be added to the shipped data without
    // touching this test.
    const int nRows = worldtest::CountRowsStarting(path, "captureneed ");
    // A fatal failure inside the helper only returns from the helper; the wrapper ends this test
    // as well, before records that may be absent are looked up.
    ASSERT_NO_FATAL_FAILURE(LoadEveryRow(path, nRows));
    // The look is the key, and a row gives look, flag, level and item in that order, so this
    // record matches "captureneed 1102 0 5 0".
    const CRoleRecord* pFree = RoleDataExQuery()->GetRecord(ROLETABLE_CAPTURE_NEED, 1102);
    ASSERT_NE(pFree, nullptr);
    EXPECT_EQ(pFree->U16(CaptureNeedLayout::FLAG), 0);
    EXPECT_EQ(pFree->U16(CaptureNeedLayout::LEVEL), 5);
    EXPECT_EQ(pFree->U32(CaptureNeedLayout::ITEM_TYPE), 0u);
    const CRoleRecord* pRare = RoleDataExQuery()->GetRecord(ROLETABLE_CAPTURE_NEED, 1205);
    ASSERT_NE(pRare, nullptr);
    EXPECT_EQ(pRare->U16(CaptureNeedLayout::FLAG), 1);
    EXPECT_EQ(pRare->U16(CaptureNeedLayout::LEVEL), 20);
    // 1000000 does not fit in 16 bits, so the item is read as a 32-bit field, unlike the flag and
    // the level.
    EXPECT_EQ(pRare->U32(CaptureNeedLayout::ITEM_TYPE), 1000000u);
}

TEST_F(CaptureTableFile, TheDemoBattlePlacesKeepTheirFighterApart) {
    const auto path = testsupport::RepoDir() / "data" / "roledata.txt";
    ASSERT_GT(worldtest::CountRowsStarting(path, "place "), 0);
    LoadRoleDataFile(path.string());
    // The record's name joins the first four numbers of its row with underscores: "place 9001 1
    // 101 0 ..." is found as "9001_1_101_0".
    const CRoleRecord* pHero =
        RoleDataQuery()->GetRecordByName(ROLETABLE_BATTLE_PLACE, "9001_1_101_0");
    const CRoleRecord* pPhantling =
        RoleDataQuery()->GetRecordByName(ROLETABLE_BATTLE_PLACE, "9001_1_102_0");
    ASSERT_NE(pHero, nullptr);
    ASSERT_NE(pPhantling, nullptr);
    // The fields lie 4 bytes apart in row order: the cell 4, 0, the facing 6, then the first
    // number of the entry cell, 6.
    EXPECT_EQ(pHero->I32(BATTLEPLACE_CELL), 4);
    EXPECT_EQ(pHero->I32(BATTLEPLACE_CELL + 4), 0);
    EXPECT_EQ(pHero->I32(BATTLEPLACE_CELL + 8), 6);
    EXPECT_EQ(pHero->I32(BATTLEPLACE_CELL + 12), 6);
    EXPECT_NE(pHero->I32(BATTLEPLACE_CELL + 4), pPhantling->I32(BATTLEPLACE_CELL + 4));
}

TEST_F(CaptureTableFile, ABadRowIsRefusedWithItsLineAndTheOthersLoad) {
    for (const BadRow& c : {
             BadRow{"a flag above 1", "captureneed 1300 2 5 0"},
             BadRow{"a level above 16 bits", "captureneed 1300 0 65536 0"},
             BadRow{"the item missing", "captureneed 1300 0 5"},
             BadRow{"a word too many", "captureneed 1300 0 5 0 9"},
             BadRow{"a negative look", "captureneed -1 0 5 0"},
             BadRow{"a place without its entry cell", "place 9001 1 101 0 4 0 6"},
             BadRow{"a facing above 7", "place 9001 1 101 0 4 0 8 6 0 6"},
             BadRow{"a place cell that is no number", "place 9001 1 101 0 4x 0 6 6 0 6"},
         }) {
        SCOPED_TRACE(c.what);
        // Without this, the good rows' records from the previous pass would satisfy the checks
        // below even if this pass loaded nothing.
        ClearTables();
        LoadAroundBadRow("capture.txt", "captureneed 1200 1 7 0", c.row,
                         "place 9001 2 203 0 -4 3 2 -6 3 2");
        // Look 1300 and place 9001_1_101_0 occur only in the bad rows, so finding either one means
        // a refused row still left a record.
        EXPECT_EQ(RoleDataExQuery()->GetRecord(ROLETABLE_CAPTURE_NEED, 1300), nullptr);
        EXPECT_EQ(RoleDataQuery()->GetRecordByName(ROLETABLE_BATTLE_PLACE, "9001_1_101_0"),
                  nullptr);
        EXPECT_NE(RoleDataExQuery()->GetRecord(ROLETABLE_CAPTURE_NEED, 1200), nullptr);
        EXPECT_NE(RoleDataQuery()->GetRecordByName(ROLETABLE_BATTLE_PLACE, "9001_2_203_0"),
                  nullptr);
    }
}

} // namespace
