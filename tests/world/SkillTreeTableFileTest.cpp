// The skill tree the program ships loads whole, and a bad skill tree row is
// refused while the rows around it still load.
#include "TableFileSupport.h"
#include "roledata/RoleData.h"
#include "support/TestSupport.h"
#include "world/RoleDataFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

class SkillTreeTableFile : public worldtest::TableFileTest {};

TEST_F(SkillTreeTableFile, TheShippedTreeLoadsEveryRow) {
    const auto path = testsupport::ShippedRoleData("skilltree.txt");
    const int nRows = testsupport::CountRoleDataRows(path);
    ASSERT_NO_FATAL_FAILURE(LoadEveryRow(path, nRows));
    // The first skill of page 1 costs nothing and sits at the root.
    const CRoleRecord* pEntry = RoleDataExQuery()->GetRecord(ROLETABLE_SKILLTREE_ENTRY, 1);
    ASSERT_NE(pEntry, nullptr);
    EXPECT_EQ(pEntry->U32(SkillTreeEntryLayout::MONEY), 0u);
    EXPECT_EQ(pEntry->U16(SkillTreeEntryLayout::ROW), 8);
}

TEST_F(SkillTreeTableFile, ABadRowIsRefusedAndTheOthersLoad) {
    std::ofstream("tree.txt")
        // A button before its page, a fourth page, a row past the grid, a
        // short entry, a name-less skill: each refused.
        << "skillpagebutton 1 1 1 0 0 10 10 P\n"
        << "skillpage 1 4 40 40 0 0 100 100 100 100 T 0 0 10 10 0 0 0 0\n"
        << "skilltree 9 1 1 77 1 1 0 9 0 0 0 0 0 0 0 0 0 0\n"
        << "skilltree 9 1 1 77 1 1 0 8 0 0 0\n"
        << "skillinfo 77 |text\n"
        // These load: the page's slots stand on its grid.
        << "skillpage 1 1 40 40 0 0 100 100 100 100 T 5 6 10 20 1 2 3 4\n"
        << "skillpagebutton 1 1 2 7 8 9 10 P2\n"
        << "skilltree 9 1 1 77 1 1 3 8 0 0 0 0 0 0 0 0 0 0\n"
        << "skillinfo 77 Strike|Hits.\n";
    EXPECT_EQ(LoadRoleDataFile("tree.txt"), 4);
    const CRoleRecord* pPage =
        RoleDataExQuery()->GetRecord(ROLETABLE_SKILLTREE_PAGE, RoleKey(1, 1));
    ASSERT_NE(pPage, nullptr);
    namespace L = SkillTreePageLayout;
    // Slot 35 (column 3, row 8), then the two fixed slots.
    EXPECT_EQ(pPage->I32(L::SLOTS + 8 * 35), 5 + 3 * 10);
    EXPECT_EQ(pPage->I32(L::SLOTS + 8 * 35 + 4), 6 + 8 * 20);
    EXPECT_EQ(pPage->I32(L::SLOTS + 8 * 37 + 4), 4);
    EXPECT_EQ(pPage->U32(L::BUTTONS + L::BUTTON_SIZE + L::BUTTON_SHOWN), 1u);
    EXPECT_EQ(pPage->U32(L::BUTTONS + L::BUTTON_SHOWN), 0u);
    EXPECT_EQ(pPage->Text(L::BUTTONS + L::BUTTON_SIZE + L::BUTTON_PICTURE, L::NAME_SIZE), "P2");
    EXPECT_EQ(RoleDataExQuery()->GetRecord(ROLETABLE_SKILLTREE_PAGE, RoleKey(1, 4)), nullptr);
    const CRoleRecord* pSkill = RoleDataExQuery()->GetRecord(ROLETABLE_SKILLTREE_SKILL, 77);
    ASSERT_NE(pSkill, nullptr);
    EXPECT_EQ(pSkill->Text(SkillTypeLayout::NAME, SkillTypeLayout::NAME_SIZE), "Strike");
}

} // namespace
