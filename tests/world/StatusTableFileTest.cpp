// The battle statuses the program ships: every row loads into the record the
// battle and its skill-status panel read, and a bad row is refused with its
// line number while the rows around it still load.
#include "TableFileSupport.h"
#include "roledata/RoleData.h"
#include "support/TestSupport.h"
#include "world/RoleDataFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Looks the id up in the main role-data store, not the RoleDataExQuery one, and gives null for an
// id with no row. The tests below rely on that null to tell a refused row from a loaded one.
const CRoleRecord* Status(std::uint32_t idStatus) {
    return RoleDataQuery()->GetRecord(ROLETABLE_BATTLE_STATUS, idStatus);
}

class StatusTableFile : public worldtest::TableFileTest {};

TEST_F(StatusTableFile, TheShippedStatusesLoadWithTheirListsRoundsAndTexts) {
    const auto path = testsupport::ShippedRoleData("statuses.txt");
    // The space in the prefix keeps longer keywords that begin with the same letters out of the
    // count. The load's result must equal this count, so the equality holds only while the rows
    // that load are all status rows.
    const int nRows = worldtest::CountRowsStarting(path, "status ");
    // A fatal assertion inside LoadEveryRow returns from that helper alone; this wrapper ends the
    // test too, so no lookups run after a failed count.
    ASSERT_NO_FATAL_FAILURE(LoadEveryRow(path, nRows));
    // The demo battle's two statuses on the hero's Phantling.
    const CRoleRecord* pGuard = Status(120101);
    ASSERT_NE(pGuard, nullptr);
    EXPECT_EQ(pGuard->I32(BattleRoleLayout::STATUS_KIND), 1);
    EXPECT_EQ(pGuard->I32(BattleRoleLayout::STATUS_DURATION), 3);
    EXPECT_EQ(pGuard->I32(BattleRoleLayout::STATUS_GOOD), 1);
    EXPECT_EQ(pGuard->U32(BattleRoleLayout::STATUS_FLAG), 1u);
    EXPECT_EQ(pGuard->Text(BattleRoleLayout::STATUS_EFFECT, BattleRoleLayout::EFFECT_NAME_SIZE),
              "Fx_Status_Guard");
    EXPECT_EQ(
        pGuard->Text(BattleRoleLayout::STATUS_EFFECT_CARRIED, BattleRoleLayout::EFFECT_NAME_SIZE),
        "Fx_Status_Guard_More");
    EXPECT_EQ(pGuard->Text(BattleRoleLayout::STATUS_NAME, BattleRoleLayout::NAME_SIZE),
              "Stone Guard");
    EXPECT_EQ(pGuard->Text(BattleRoleLayout::STATUS_DESCRIPTION,
                           BattleRoleLayout::STATUS_DESCRIPTION_SIZE),
              "Takes less harm from blows while it lasts.");
    const CRoleRecord* pPoison = Status(130102);
    ASSERT_NE(pPoison, nullptr);
    EXPECT_EQ(pPoison->I32(BattleRoleLayout::STATUS_KIND), 0);
    EXPECT_EQ(pPoison->I32(BattleRoleLayout::STATUS_GOOD), 0);
    EXPECT_EQ(pPoison->I32(BattleRoleLayout::STATUS_DURATION), 2);
    // Each level is a status of its own; the monster's daze shows no icon.
    EXPECT_EQ(Status(130100), nullptr);
    // With the guard on list 1 and the poison on list 0, this status on list 2 completes the
    // accepted range; the next test shows 3 refused.
    const CRoleRecord* pDaze = Status(7);
    ASSERT_NE(pDaze, nullptr);
    EXPECT_EQ(pDaze->I32(BattleRoleLayout::STATUS_KIND), 2);
}

TEST_F(StatusTableFile, ABadRowIsRefusedWithItsLineAndTheOthersLoad) {
    // Exactly as many characters as the field has bytes is already too long, so a name that loads
    // must be shorter than NAME_SIZE. The same holds for the text below.
    const std::string longName(BattleRoleLayout::NAME_SIZE, 'n');
    const std::string longText(BattleRoleLayout::STATUS_DESCRIPTION_SIZE, 't');
    // BadRow keeps bare pointers, so these strings must be named and outlive the loop that reads
    // them through c_str().
    const std::string rowLongName = "status 150000 1 0 2 1 - - 0 " + longName + "|Text";
    const std::string rowLongText = "status 150000 1 0 2 1 - - 0 Name|" + longText;
    // The cases vary a row that would otherwise load. In "150000 1 0 2 1 - - 0 Name|Text" the 1
    // after the id is the list, the 2 is the rounds, the next 1 the good flag, and the last 0 the
    // follow-up set.
    for (const BadRow& c : {
             BadRow{"a list above 2", "status 150000 3 0 2 1 - - 0 Name|Text"},
             BadRow{"a good flag above 1", "status 150000 1 0 2 2 - - 0 Name|Text"},
             BadRow{"rounds that are no number", "status 150000 1 0 two 1 - - 0 Name|Text"},
             BadRow{"a negative id", "status -15 1 0 2 1 - - 0 Name|Text"},
             BadRow{"a follow-up set that is no number", "status 150000 1 0 2 1 - - x Name|Text"},
             BadRow{"no bar between name and text", "status 150000 1 0 2 1 - - 0 Name Text"},
             BadRow{"an empty name", "status 150000 1 0 2 1 - - 0 |Text"},
             BadRow{"the effects and texts missing", "status 150000 1 0 2 1"},
             BadRow{"a name too long for its field", rowLongName.c_str()},
             BadRow{"a text too long for its field", rowLongText.c_str()},
         }) {
        SCOPED_TRACE(c.what);
        // Without this, the good rows of the case before would still be found and could hide a
        // failed load.
        RoleDataQuery()->Clear();
        LoadAroundBadRow("statuses.txt", "status 140000 0 0 0 0 - - 0 Slow|Later.", c.row,
                         "status 160000 1 0 1 1 glow - 3 Haste|Sooner.");
        EXPECT_EQ(Status(150000), nullptr);
        EXPECT_NE(Status(140000), nullptr);
        // This check is fatal, unlike the one above it, because the record is dereferenced next.
        // The row's effect and follow-up values show that reading resumes correctly after the
        // refused line.
        ASSERT_NE(Status(160000), nullptr);
        EXPECT_EQ(Status(160000)->Text(BattleRoleLayout::STATUS_EFFECT,
                                       BattleRoleLayout::EFFECT_NAME_SIZE),
                  "glow");
        EXPECT_EQ(Status(160000)->I32(BattleRoleLayout::STATUS_FOLLOW_UP), 3);
    }
}

} // namespace
