// The look counts of the look choice, the gathering backpack's levels and
// the window layouts come from the role data file: the shipped file holds
// the demo's, and a bad row is refused with its line number while the rows
// around it still load.
#include "TableFileSupport.h"
#include "roledata/RoleData.h"
#include "support/TestSupport.h"
#include "world/RoleDataFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

int LookCount(int nList) {
    const CRoleRecord* pRec =
        RoleDataQuery()->GetRecord(ROLETABLE_LOOK_CHOICE, static_cast<std::uint64_t>(nList));
    return pRec != nullptr ? pRec->I32(LOOKCOUNT_COUNT) : -1;
}

// Stars and cells of a backpack level, or {-1, -1}.
std::pair<long long, long long> BackpackLevel(int nLevel) {
    const CRoleRecord* pRec =
        RoleDataExQuery()->GetRecord(ROLETABLE_BAG_LEVEL, static_cast<std::uint64_t>(nLevel));
    if (pRec == nullptr)
        return {-1, -1};
    return {pRec->U32(BACKPACKLEVEL_STARS), pRec->U32(BACKPACKLEVEL_CELLS)};
}

class LookAndBackpackRows : public worldtest::TableFileTest {};

TEST_F(LookAndBackpackRows, TheShippedFileHoldsTheDemosLooksAndBackpack) {
    const auto path = testsupport::RepoDir() / "data" / "roledata.txt";
    ASSERT_GT(LoadRoleDataFile(path.string()), 0);
    EXPECT_GT(LookCount(1), 6); // more than a page: the next page shows the rest
    EXPECT_GT(LookCount(2), 0);
    // Level 0 opens the cells of a new backpack; each next level asks for
    // more stars.
    EXPECT_EQ(BackpackLevel(0).first, 0);
    EXPECT_GT(BackpackLevel(0).second, 0);
    EXPECT_GT(BackpackLevel(1).first, 0);
}

TEST_F(LookAndBackpackRows, BadRowsAreRefusedWithTheirLineNumber) {
    struct Case {
        const char* pszRow;
        bool bTaken;
        int nLookList; // -1: a backpack row
        long long nLooks;
        std::pair<long long, long long> level; // of level 2
    };
    const Case cases[] = {
        {"lookcount 1 8", true, 1, 8, {}},
        {"lookcount 2 0", true, 2, 0, {}},
        {"lookcount 2 200", true, 2, 200, {}},
        {"lookcount 1 201", false, 1, -1, {}}, // would reach the second list's looks
        {"lookcount 3 4", false, 3, -1, {}},
        {"lookcount 0 4", false, 0, -1, {}},
        {"lookcount 1 -1", false, 1, -1, {}},
        {"lookcount 1", false, 1, -1, {}},
        {"lookcount 1 4x", false, 1, -1, {}},
        {"lookcount 1 4 5", false, 1, -1, {}},
        {"backpacklevel 2 5 12", true, -1, 0, {5, 12}},
        {"backpacklevel 2 0 20", true, -1, 0, {0, 20}},
        {"backpacklevel 2 5 21", false, -1, 0, {-1, -1}}, // more than a backpack holds
        {"backpacklevel 2 5 0", false, -1, 0, {-1, -1}},
        {"backpacklevel 2 -1 4", false, -1, 0, {-1, -1}},
        {"backpacklevel 2 5", false, -1, 0, {-1, -1}},
        {"backpacklevel 2 5 4 1", false, -1, 0, {-1, -1}},
    };
    int nFile = 0;
    for (const Case& c : cases) {
        ClearTables();
        // The row stands on line 3, between two good rows; each case has a
        // file of its own, so its refusal is told apart in the log.
        const std::string name = "rows" + std::to_string(++nFile) + ".txt";
        m_cwd.Write(name,
                    std::string("; rows\nmapname 1001 Square\n") + c.pszRow + "\nnpc 100 Smith\n");
        EXPECT_EQ(LoadRoleDataFile((m_cwd.Path() / name).string()), c.bTaken ? 3 : 2) << c.pszRow;
        if (c.nLookList >= 0)
            EXPECT_EQ(LookCount(c.nLookList), c.nLooks) << c.pszRow;
        else
            EXPECT_EQ(BackpackLevel(2), c.level) << c.pszRow;
        EXPECT_EQ(worldtest::Logged(name + " line 3 refused"), !c.bTaken) << c.pszRow;
        EXPECT_NE(RoleDataQuery()->GetRecord(ROLETABLE_NPC_TYPE, 100), nullptr) << c.pszRow;
    }
}

// A window layout's places count up in the order of their rows; the
// shipped file places the bag beside the upgrade and improve windows
// (layout 6) and beside the weapon composition (layout 8).
TEST_F(LookAndBackpackRows, WindowLayoutsTakeTheirPlacesInRowOrder) {
    const auto entry = [](std::uint32_t nLayout, std::uint32_t nIndex) {
        const CRoleRecord* pRec =
            RoleDataExQuery()->GetRecord(ROLETABLE_WINDOW_LAYOUT, RoleKey(nLayout, nIndex));
        return pRec != nullptr ? std::vector<int>{pRec->I32(0), pRec->I32(4), pRec->I32(8)}
                               : std::vector<int>{};
    };
    const auto count = [](std::uint32_t nLayout) {
        const CRoleRecord* pRec =
            RoleDataExQuery()->GetRecord(ROLETABLE_WINDOW_LAYOUT_COUNT, nLayout);
        return pRec != nullptr ? pRec->I32(0) : 0;
    };
    ASSERT_GT(LoadRoleDataFile((testsupport::RepoDir() / "data" / "roledata.txt").string()), 0);
    for (std::uint32_t nLayout : {6u, 8u}) {
        ASSERT_EQ(count(nLayout), 1) << nLayout;
        EXPECT_EQ(entry(nLayout, 0).at(0), 288) << nLayout;
    }
    RoleDataExQuery()->Clear();
    m_cwd.Write("layouts.txt", "windowlayout 3 288 10 -20\n"
                               "windowlayout 3 0 1 1\n"      // no window
                               "windowlayout 3 289 5000 1\n" // out of reach
                               "windowlayout 3 289 1\n"
                               "windowlayout 3 290 30 40\n");
    EXPECT_EQ(LoadRoleDataFile((m_cwd.Path() / "layouts.txt").string()), 2);
    EXPECT_EQ(count(3), 2);
    EXPECT_EQ(entry(3, 0), (std::vector<int>{288, 10, -20}));
    EXPECT_EQ(entry(3, 1), (std::vector<int>{290, 30, 40}));
    EXPECT_TRUE(worldtest::Logged("layouts.txt line 2 refused"));
}

} // namespace
