// The gathering objects' tables and the tips the program ships: every shipped
// line loads, the records sit where their readers look, and a bad line is
// refused with its line number while the lines around it still load.
#include "TableFileSupport.h"
#include "roledata/RoleData.h"
#include "support/TestSupport.h"
#include "world/RoleDataFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

class GatheringTipsTableFile : public worldtest::TableFileTest {
protected:
    // The lines of a shipped file that are neither blank nor comments.
    static int DataLines(const std::filesystem::path& path) {
        std::ifstream in(path);
        int n = 0;
        for (std::string line; std::getline(in, line);)
            n += !line.empty() && line[0] != ';' ? 1 : 0;
        return n;
    }
};

TEST_F(GatheringTipsTableFile, EveryShippedLineLoads) {
    for (const char* name : {"gathering.txt", "tips.txt"}) {
        SCOPED_TRACE(name);
        const auto path = testsupport::ShippedRoleData(name);
        ASSERT_NO_FATAL_FAILURE(LoadEveryRow(path, DataLines(path)));
    }
    // The demo square's herb patch (look 1050), the herb sprites that work
    // it (type 201200, look 2012) and the demo magic's type code 1002.
    const CRoleRecord* pPatch = RoleDataExQuery()->GetRecord(ROLETABLE_GATHER, 1050);
    ASSERT_NE(pPatch, nullptr);
    EXPECT_EQ(pPatch->U32(GatherLayout::KIND), 1u);
    EXPECT_EQ(pPatch->Text(GatherLayout::NAME, GatherLayout::NAME_SIZE), "Herb Patch");
    const CRoleRecord* pSuit =
        RoleDataExQuery()->GetRecord(ROLETABLE_GATHER_SUIT, RoleKey(1050, 201200));
    ASSERT_NE(pSuit, nullptr);
    EXPECT_NE(pSuit->U32(GatherLayout::SUITS), 0u);
    const CRoleRecord* pWork = RoleDataQuery()->GetRecord(ROLETABLE_GATHER_WORK, 1);
    ASSERT_NE(pWork, nullptr);
    EXPECT_EQ(pWork->I32(GATHER_WORK_LOOK), 2012);
    const CRoleRecord* pType = RoleDataQuery()->GetRecord(ROLETABLE_SKILL_TYPE, 1002);
    ASSERT_NE(pType, nullptr);
    namespace SK = SkillTypeLayout;
    EXPECT_EQ(pType->Text(SK::NAME, SK::NAME_SIZE), "Bolt");
    EXPECT_EQ(pType->Text(SK::DESCRIPTION + SK::DESCRIPTION_SIZE, SK::DESCRIPTION_SIZE),
              "A stronger bolt on one enemy.");
    EXPECT_EQ(pType->Text(SK::DESCRIPTION + 8 * SK::DESCRIPTION_SIZE, SK::DESCRIPTION_SIZE), "");
}

TEST_F(GatheringTipsTableFile, ABadLineIsRefusedWithItsLineAndTheOthersLoad) {
    for (const BadRow& c : {
             BadRow{"a gathering name of 32 bytes",
                    "gather 1070 1 0 Herb~Patch~Herb~Patch~Herb~Patch"},
             BadRow{"a gathering without its name", "gather 1070 1 0"},
             BadRow{"a suit without its flag", "gathersuit 1070 201200"},
             BadRow{"a skill tip short of a level", "magictip 1070 Bolt - - - - - - - -"},
             BadRow{"a whole life that is no number", "mine 1070 lots"},
         }) {
        SCOPED_TRACE(c.what);
        ClearTables();
        LoadAroundBadRow("gathering.txt", "mine 1050 100", c.row, "gatherwork 1 2012");
        EXPECT_EQ(RoleDataExQuery()->GetRecord(ROLETABLE_GATHER, 1070), nullptr);
        EXPECT_EQ(RoleDataExQuery()->GetRecord(ROLETABLE_GATHER_SUIT, RoleKey(1070, 201200)),
                  nullptr);
        EXPECT_EQ(RoleDataQuery()->GetRecord(ROLETABLE_SKILL_TYPE, 1070), nullptr);
        EXPECT_EQ(RoleDataExQuery()->GetRecord(ROLETABLE_MINE, 1070), nullptr);
        EXPECT_NE(RoleDataExQuery()->GetRecord(ROLETABLE_MINE, 1050), nullptr);
        EXPECT_NE(RoleDataQuery()->GetRecord(ROLETABLE_GATHER_WORK, 1), nullptr);
    }
}

} // namespace
