// The brewing tables the program ships: every recipe and material name
// loads into the records the brewing windows read, in the file's order; a
// bad row is refused with its line number while the rows around it load.
#include "TableFileSupport.h"
#include "feature/BrewData.h"
#include "roledata/RoleData.h"
#include "support/TestSupport.h"
#include "world/RoleDataFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Loads the shipped brewing file and small files with one bad row, then checks them through the
// lookups for recipes and material names. A recipe can be reached by index, product or key, while
// a material name is reached through a code that splits into kind, sub-kind and grade. The tables
// are cleared before each bad-row case, so its counts cover that case alone.
class BrewTableFile : public worldtest::TableFileTest {};

TEST_F(BrewTableFile, TheShippedRecipesLoadInTheirOrder) {
    const auto path = testsupport::ShippedRoleData("brewing.txt");
    // The prefix "brew" takes in both brewrecipe and brewmaterial rows.
    const int nRows = worldtest::CountRowsStarting(path, "brew");
    ASSERT_NO_FATAL_FAILURE(LoadEveryRow(path, nRows));
    ASSERT_GE(BrewRecipeCount(), 2);
    SBrewRecipe first, found;
    ASSERT_TRUE(GetBrewRecipe(0, first));
    EXPECT_EQ(first.idProduct, 1200001u);
    EXPECT_EQ(first.strName, "Plum Wine");
    EXPECT_EQ(first.dwMaterial[1], 4012992u);
    EXPECT_EQ(first.dwValue, 10u);
    ASSERT_TRUE(FindBrewRecipe(1200003, found));
    EXPECT_EQ(found.nGroup, 2u);
    EXPECT_EQ(found.nKey, 5u);
    EXPECT_EQ(CBrewData::FindRecipeByKey(5), 1200003u);
    // No recipe has key 6, and the answer is 0, which cannot be a real product because a row with
    // product 0 is refused.
    EXPECT_EQ(CBrewData::FindRecipeByKey(6), 0u);
    // A code's name is its kind's and sub-kind's: 99 is a name of its own.
    EXPECT_EQ(BrewMaterialName(4011015), "Red Plum");
    EXPECT_EQ(BrewMaterialName(4012992), "Any Grain");
    EXPECT_EQ(BrewMaterialName(4015000), "");
}

TEST_F(BrewTableFile, MaterialCodesSplitIntoKindSubKindAndGrade) {
    struct Case {
        std::uint32_t code;
        bool valid;
        int kind, sub, grade;
    };
    // Valid codes run from 4010000 to 4099999. For 4012994 the part after 4000000 is 12994: kind
    // 12, sub-kind 99, grade 4. A refused code leaves all three fields zero.
    for (const Case& c : {Case{4009999, false, 0, 0, 0}, Case{4010000, true, 10, 0, 0},
                          Case{4012994, true, 12, 99, 4}, Case{4099999, true, 99, 99, 9},
                          Case{4100000, false, 0, 0, 0}, Case{0, false, 0, 0, 0}}) {
        SMaterialCode out;
        EXPECT_EQ(DecodeMaterialCode(c.code, out), c.valid) << c.code;
        EXPECT_EQ(out.nKind, c.kind) << c.code;
        EXPECT_EQ(out.nSubKind, c.sub) << c.code;
        EXPECT_EQ(out.nGrade, c.grade) << c.code;
    }
}

TEST_F(BrewTableFile, ABadRowIsRefusedWithItsLineAndTheOthersLoad) {
    // Columns are told apart by position: with five materials the value 5 is taken as the sixth
    // and "Wine" falls where the value belongs. A material name may hold spaces.
    for (const BadRow& c : {
             BadRow{"a key above 255", "brewrecipe 1200009 1 256 4011000 0 0 0 0 0 5 Wine"},
             BadRow{"five materials", "brewrecipe 1200009 1 2 4011000 0 0 0 0 5 Wine"},
             BadRow{"a zero product", "brewrecipe 0 1 2 4011000 0 0 0 0 0 5 Wine"},
             BadRow{"a name too long", "brewmaterial 11 2 A name of more than thirty-one bytes"},
             BadRow{"a kind below 10", "brewmaterial 9 2 Pear"},
             BadRow{"no name", "brewmaterial 11 2"},
         }) {
        SCOPED_TRACE(c.what);
        RoleDataExQuery()->Clear();
        LoadAroundBadRow("brewing.txt", "brewmaterial 11 0 Plum", c.row,
                         "brewrecipe 1200001 1 0 4011000 0 0 0 0 0 0 Wine");
        EXPECT_EQ(BrewRecipeCount(), 1);
        // Code 4011020 is kind 11, sub-kind 2, the slot that the overlong and the missing name
        // were meant for.
        EXPECT_EQ(BrewMaterialName(4011020), "");
        EXPECT_EQ(BrewMaterialName(4011000), "Plum");
    }
}

} // namespace
