// The mini-map's place search tables the program ships: its groups and the
// places under them load in the file's order, and a place without its cell,
// with a cell out of reach or with a name too long is refused while the
// lines around it still load.
#include "TableFileSupport.h"
#include "roledata/RoleData.h"
#include "support/TestSupport.h"
#include "world/RoleDataFile.h"

#include <gtest/gtest.h>

#include <string>

namespace placetablefile {

using namespace PlaceLayout;

// Reads place groups and places back from the tables that LoadRoleDataFile fills in RoleDataQuery.
// One test compares the shipped file's raw lines with the loaded records and ties each place to a
// group; the other feeds small files of its own. The tables are global and records are fetched by
// index, so rows left from an earlier load would upset both amounts and positions.
class PlaceTableFile : public worldtest::TableFileTest {};

TEST_F(PlaceTableFile, TheSquaresPlacesStandUnderTheirGroups) {
    const auto path = testsupport::RepoDir() / "data/roledata.txt";
    ASSERT_GT(LoadRoleDataFile(path.string()), 0);
    IRoleData* pData = RoleDataQuery();
    const int nGroups = pData->GetRecordAmount(ROLETABLE_PLACE_GROUP);
    // Compared with the lines in the file that start with the word, so a refused row shows as a
    // shortfall. The trailing space keeps longer words out of the count.
    ASSERT_EQ(nGroups, worldtest::CountRowsStarting(path, "placegroup "));
    const int nPlaces = pData->GetRecordAmount(ROLETABLE_PLACE);
    ASSERT_EQ(nPlaces, worldtest::CountRowsStarting(path, "findplace "));
    // With no places both amounts would match at 0 and the loop below would check nothing.
    ASSERT_GT(nPlaces, 0);
    // Every place of the square names a group the file lists.
    for (int i = 0; i < nPlaces; ++i) {
        const CRoleRecord* pPlace = pData->GetRecordByIndex(ROLETABLE_PLACE, i);
        ASSERT_NE(pPlace, nullptr);
        EXPECT_EQ(pPlace->U32(PLACE_MAP), 1001u) << i;
        // Stays false when no group matches, also when there are no groups at all.
        bool bGroup = false;
        for (int k = 0; k < nGroups; ++k)
            bGroup = bGroup || pData->GetRecordByIndex(ROLETABLE_PLACE_GROUP, k)->U32(GROUP_ID) ==
                                   pPlace->U32(PLACE_GROUP);
        EXPECT_TRUE(bGroup) << pPlace->Text(PLACE_NAME, PLACE_NAME_SIZE);
    }
}

TEST_F(PlaceTableFile, PlacesKeepTheFilesOrderAndRefuseBadLines) {
    // In turn: no second coordinate or name, a coordinate too large, one below 0, a name of 35
    // bytes, a group without a name, and a group name with a plain space, whose second word is
    // left over.
    const char* const bad[] = {"findplace 1001 1 4",
                               "findplace 1001 1 4 70000 Far",
                               "findplace 1001 1 -1 3 Below",
                               "findplace 1001 1 4 3 NameOfMoreThanThirtyTwoBytesLongToo",
                               "placegroup 1",
                               "placegroup 2 Two words"};
    for (const char* row : bad) {
        SCOPED_TRACE(row);
        LoadAroundBadRow("places.txt", "placegroup 7 Old~Town", row,
                         "findplace 1001 7 4 3 Town~Well the old well");
        // Each round loads the same good rows again, and the exact amounts asserted after the loop
        // need empty tables.
        ClearTables();
    }

    m_cwd.Write("places.txt", "placegroup 7 Old~Town\n"
                              "findplace 1001 7 4 3 Town~Well the old well\n"
                              "findplace 1002 7 9 8 Gate\n");
    EXPECT_EQ(LoadRoleDataFile((m_cwd.Path() / "places.txt").string()), 3);
    IRoleData* pData = RoleDataQuery();
    ASSERT_EQ(pData->GetRecordAmount(ROLETABLE_PLACE_GROUP), 1);
    const CRoleRecord* pGroup = pData->GetRecordByIndex(ROLETABLE_PLACE_GROUP, 0);
    EXPECT_EQ(pGroup->U32(GROUP_ID), 7u);
    // A ~ in the file reads back as a space, which lets a one-word column hold "Old Town".
    EXPECT_EQ(pGroup->Text(GROUP_NAME, GROUP_NAME_SIZE), "Old Town");
    ASSERT_EQ(pData->GetRecordAmount(ROLETABLE_PLACE), 2);
    const CRoleRecord* pWell = pData->GetRecordByIndex(ROLETABLE_PLACE, 0);
    EXPECT_EQ(pWell->U32(PLACE_MAP), 1001u);
    EXPECT_EQ(pWell->U32(PLACE_GROUP), 7u);
    EXPECT_EQ(pWell->U32(PLACE_X), 4u);
    EXPECT_EQ(pWell->U32(PLACE_Y), 3u);
    EXPECT_EQ(pWell->Text(PLACE_NAME, PLACE_NAME_SIZE), "Town Well");
    // The tip is the rest of the line, so its spaces need no ~.
    EXPECT_EQ(pWell->Text(PLACE_TIP, PLACE_TIP_SIZE), "the old well");
    const CRoleRecord* pGate = pData->GetRecordByIndex(ROLETABLE_PLACE, 1);
    EXPECT_EQ(pGate->Text(PLACE_NAME, PLACE_NAME_SIZE), "Gate");
    // The tip may be left out; the row still loads and the text reads as empty.
    EXPECT_EQ(pGate->Text(PLACE_TIP, PLACE_TIP_SIZE), "");
}

} // namespace placetablefile
