// The hero levels' experience rows of the role data file: the shipped rows
// give the demo hero a next level to work towards, and a bad row is refused
// with its line number while the rows around it still load.
#include "TableFileSupport.h"
#include "role/HeroExams.h"
#include "roledata/RoleData.h"
#include "support/TestSupport.h"
#include "world/RoleDataFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

class LevelTableFile : public worldtest::TableFileTest {};

TEST_F(LevelTableFile, TheShippedLevelsRiseWithTheLevel) {
    const auto path = testsupport::RepoDir() / "data" / "roledata.txt";
    const int nRows = worldtest::CountRowsStarting(path, "levelexp ");
    ASSERT_GT(nRows, 12);
    ASSERT_GT(LoadRoleDataFile(path.string()), nRows);
    std::uint64_t u64Before = 0;
    for (std::uint32_t nLevel = 1; nLevel <= static_cast<std::uint32_t>(nRows); ++nLevel) {
        SCOPED_TRACE(nLevel);
        const std::uint64_t u64Need = CHeroExams::LevelExpOf(nLevel);
        EXPECT_GT(u64Need, u64Before);
        EXPECT_GT(CHeroExams::LevelExp2Of(nLevel), 0u);
        u64Before = u64Need;
    }
}

TEST_F(LevelTableFile, BadRowsAreRefusedWithTheirLinesAndTheOthersLoad) {
    m_cwd.Write("levels.txt", "levelexp 4 400 40\n"           // 1
                              "levelexp 0 500 500\n"          // 2: level 0
                              "levelexp 255 500 500\n"        // 3: above 254
                              "levelexp 5 500\n"              // 4: no second
                              "levelexp 5 500 4294967296\n"   // 5: second above 32 bits
                              "levelexp 5 -1 500\n"           // 6: negative
                              "levelexp 5 500 500 9\n"        // 7: a word more
                              "levelexp 6 8000000000 600\n"); // 8
    EXPECT_EQ(LoadRoleDataFile((m_cwd.Path() / "levels.txt").string()), 2);
    for (int nLine = 2; nLine <= 7; ++nLine) {
        const std::string what = "levels.txt line " + std::to_string(nLine) + " refused";
        EXPECT_TRUE(worldtest::Logged(what)) << what;
    }
    for (std::uint32_t nLevel : {0u, 5u, 255u})
        EXPECT_EQ(RoleDataQuery()->GetRecord(ROLETABLE_LEVEL_EXP, nLevel), nullptr) << nLevel;
    EXPECT_EQ(CHeroExams::LevelExpOf(4), 400u);
    EXPECT_EQ(CHeroExams::LevelExp2Of(4), 40u);
    EXPECT_EQ(CHeroExams::LevelExpOf(6), 8000000000u);
}

} // namespace
