// Every role data table the program reads has a line kind that fills it: a
// table line of the one list, a hand-written kind of the role data file, or
// a line of the item and shop files. A table that nothing could fill would
// leave its step acting only on records a test plants.
#include "roledata/RoleTablesRead.h"
#include "roledata/RoleData.h"
#include "support/TestSupport.h"
#include "world/RoleTableLines.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

// The item file's and the shop file's own readers fill these
// (ui/base/ItemTypes.cpp, feature/ShopTable.cpp).
constexpr int kOtherFileTables[] = {
    ROLETABLE_ITEM_TYPE_INFO, ROLETABLE_ITEM_ADDITION, ROLETABLE_ITEM_FACE,
    ROLETABLE_ITEM_MATERIAL,  ROLETABLE_ITEM_TIP_TEXT, ROLETABLE_WEAPON_NAME,
    ROLETABLE_WEAPON_KIND,    ROLETABLE_WEAPON_LEVEL,  ROLETABLE_WEAPON_LEVEL_TOP,
    ROLETABLE_SHOP,           ROLETABLE_EMONEY_GOODS,
};

TEST(RoleTablesRead, EveryTableTheProgramReadsHasALineKind) {
    std::set<int> filled(kOtherFileTables, kOtherFileTables + std::size(kOtherFileTables));
    filled.insert(kRoleHandLineTables, kRoleHandLineTables + kRoleHandLineTableCount);
    for (std::size_t i = 0; i < kRoleTableLineCount; ++i)
        filled.insert(kRoleTableLines[i].table);
    for (const RoleTableRead& t : kRoleTablesRead) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(filled.count(t.id), 1u) << "no line kind fills this table";
    }
}

TEST(RoleTablesRead, EveryLineKindFillsATableTheProgramReads) {
    std::set<int> read;
    for (const RoleTableRead& t : kRoleTablesRead)
        read.insert(t.id);
    for (std::size_t i = 0; i < kRoleTableLineCount; ++i)
        EXPECT_EQ(read.count(kRoleTableLines[i].table), 1u) << kRoleTableLines[i].kind;
    for (std::size_t i = 0; i < kRoleHandLineTableCount; ++i)
        EXPECT_EQ(read.count(kRoleHandLineTables[i]), 1u) << kRoleHandLineTables[i];
}

// The docs page gives every kind: a table line's row carries its field text
// as the list has it, and each hand-written kind is named.
TEST(RoleTablesRead, TheDocsPageGivesEveryLineKind) {
    std::ifstream in(testsupport::RepoDir() / "docs" / "roledata.md");
    std::stringstream text;
    text << in.rdbuf();
    const std::string doc = text.str();
    ASSERT_FALSE(doc.empty());
    for (std::size_t i = 0; i < kRoleTableLineCount; ++i) {
        const RoleTableLine& row = kRoleTableLines[i];
        const std::size_t at = doc.find(std::string("| `") + row.kind + "` |");
        ASSERT_NE(at, std::string::npos) << row.kind;
        const std::string line = doc.substr(at, doc.find('\n', at) - at);
        EXPECT_NE(line.find(std::string("`") + row.fields + "`"), std::string::npos)
            << row.kind << ": " << row.fields;
    }
    for (std::size_t i = 0; i < kRoleHandLineKindCount; ++i)
        EXPECT_NE(doc.find(std::string("  ") + kRoleHandLineKinds[i] + " "), std::string::npos)
            << kRoleHandLineKinds[i];
}

} // namespace
