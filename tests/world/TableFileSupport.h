#pragma once
// What the role-data file tests ask of a table file and of the load: how many
// rows of a kind the shipped file holds, and whether the load's refusal of a
// line stands in today's debug log; and the fixture they run in.
#include "roledata/RoleData.h"
#include "support/LogLines.h"
#include "support/TestSupport.h"
#include "world/RoleDataFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace worldtest {

// The lines of the file that begin with `prefix` (a row's keyword, with the
// space after it where other keywords share its start).
inline int CountRowsStarting(const std::filesystem::path& path, const std::string& prefix) {
    std::ifstream in(path);
    int nRows = 0;
    for (std::string line; std::getline(in, line);)
        nRows += line.rfind(prefix, 0) == 0 ? 1 : 0;
    return nRows;
}

// Whether a line of today's debug log holds `what`.
inline bool Logged(const std::string& what) {
    return !testsupport::DebugLogLinesWith(what).empty();
}

// A table file test: it writes its files and its log in a scratch folder of
// its own, and leaves both role-data stores empty for the next test, whatever
// it loaded.
class TableFileTest : public ::testing::Test {
protected:
    ~TableFileTest() override { ClearTables(); }
    static void ClearTables() {
        RoleDataQuery()->Clear();
        RoleDataExQuery()->Clear();
    }
    // Loads the shipped table file at `path`, of which the test counted
    // `nRows` rows (more than `nFewest`), and checks that every row loaded.
    static void LoadEveryRow(const std::filesystem::path& path, int nRows, int nFewest = 0) {
        ASSERT_GT(nRows, nFewest) << path;
        EXPECT_EQ(LoadRoleDataFile(path.string()), nRows);
    }
    // A row the load refuses, and what is wrong with it.
    struct BadRow {
        const char* what;
        const char* row;
    };
    // Writes the file `name` in the scratch folder as a good row, the row
    // under test and another good row, loads it with no debug log yet, and
    // checks that the two good rows loaded and the middle one was refused
    // with its line.
    void LoadAroundBadRow(const std::string& name, const std::string& before,
                          const std::string& row, const std::string& after) {
        std::filesystem::remove_all(m_cwd.Path() / "Log");
        m_cwd.Write(name, before + "\n" + row + "\n" + after + "\n");
        EXPECT_EQ(LoadRoleDataFile((m_cwd.Path() / name).string()), 2);
        EXPECT_TRUE(Logged(name + " line 2 refused"));
    }
    testsupport::TempCwd m_cwd;
};

} // namespace worldtest
