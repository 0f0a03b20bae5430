// Every role data table the program reads has a line kind that fills it: a
// table line of the one list, a hand-written kind of the role data file, or
// a line of the item and shop files. A table that nothing could fill would
// leave its step acting only on records a test plants.
#include "roledata/RoleTablesRead.h"
#include "roledata/RoleData.h"
#include "support/TestSupport.h"
#include "world/RoleTableLines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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

// The docs page names every kind the program ships no line of, with the test
// data file that holds its lines; a kind that ships no line and is missing
// there would leave a reader of the page believing it ships.
TEST(RoleTablesRead, TheDocsPageNamesEveryKindThatShipsNoLine) {
    namespace fs = std::filesystem;
    std::set<std::string> shipped;
    const auto Gather = [&shipped](const fs::path& path) {
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string kind;
            if (words >> kind && kind[0] != ';')
                shipped.insert(kind);
        }
    };
    Gather(testsupport::RepoDir() / "data" / "roledata.txt");
    for (const auto& e : fs::directory_iterator(testsupport::RepoDir() / "data" / "roledata"))
        Gather(e.path());

    std::ifstream in(testsupport::RepoDir() / "docs" / "roledata.md");
    std::stringstream text;
    text << in.rdbuf();
    const std::string doc = text.str();
    const std::size_t begin = doc.find("<!-- ships-none");
    const std::size_t end = doc.find("<!-- end ships-none -->");
    ASSERT_NE(begin, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    const std::string section = doc.substr(begin, end - begin);

    std::vector<std::string> kinds(kRoleHandLineKinds, kRoleHandLineKinds + kRoleHandLineKindCount);
    for (std::size_t i = 0; i < kRoleTableLineCount; ++i)
        kinds.emplace_back(kRoleTableLines[i].kind);
    for (const std::string& kind : kinds) {
        if (shipped.count(kind) != 0)
            continue;
        SCOPED_TRACE(kind);
        const std::size_t at = section.find("| `" + kind + "` |");
        ASSERT_NE(at, std::string::npos) << "ships no line and the page does not say so";
        // The row's last column names the test data file first.
        const std::string row = section.substr(at, section.find('\n', at) - at);
        const std::size_t file = row.rfind("| `") + 3;
        const std::string name = row.substr(file, row.find('`', file) - file);
        std::ifstream lines(testsupport::DataDir() / "roledata" / name);
        ASSERT_TRUE(lines.good()) << name;
        bool bFound = false;
        for (std::string line; std::getline(lines, line) && !bFound;)
            bFound = line.rfind(kind + " ", 0) == 0;
        EXPECT_TRUE(bFound) << name << " holds no line of the kind";
    }
    // And it names no kind that does ship: its row would tell of a step
    // going without a line the program has.
    std::istringstream rows(section);
    for (std::string row; std::getline(rows, row);) {
        if (row.rfind("| `", 0) != 0)
            continue;
        const std::string kind = row.substr(3, row.find('`', 3) - 3);
        EXPECT_EQ(shipped.count(kind), 0u) << kind << " ships a line, yet the page says none";
    }
}

// Each kind the docs page lists under a shipped file has a line in that file,
// and each kind a file ships is listed in its row.
TEST(RoleTablesRead, TheDocsPageListsOnlyKindsTheirFilesShip) {
    std::ifstream in(testsupport::RepoDir() / "docs" / "roledata.md");
    std::stringstream text;
    text << in.rdbuf();
    const std::string doc = text.str();
    const std::size_t begin = doc.find("## Which kinds ship lines");
    ASSERT_NE(begin, std::string::npos);
    const std::size_t end = doc.find("<!-- ships-none", begin);
    std::istringstream rows(doc.substr(begin, end - begin));
    std::set<std::string> listedFiles;
    for (std::string row; std::getline(rows, row);) {
        if (row.rfind("| `data/", 0) != 0)
            continue;
        const std::size_t nameEnd = row.find('`', 3);
        const std::string file = row.substr(3, nameEnd - 3);
        SCOPED_TRACE(file);
        listedFiles.insert(file);
        std::set<std::string> kinds;
        std::ifstream lines(testsupport::RepoDir() / file);
        ASSERT_TRUE(lines.good());
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::string kind;
            if (words >> kind && kind[0] != ';')
                kinds.insert(kind);
        }
        std::set<std::string> listed;
        for (std::size_t at = row.find('`', nameEnd + 1); at != std::string::npos;
             at = row.find('`', row.find('`', at + 1) + 1)) {
            const std::string kind = row.substr(at + 1, row.find('`', at + 1) - at - 1);
            listed.insert(kind);
            EXPECT_EQ(kinds.count(kind), 1u) << kind;
        }
        for (const std::string& kind : kinds)
            EXPECT_EQ(listed.count(kind), 1u) << kind << " ships here and its row leaves it out";
    }
    // Every role data file but the item and shop files (their own readers)
    // has its row.
    namespace fs = std::filesystem;
    std::set<std::string> files{"data/roledata.txt"};
    for (const auto& e : fs::directory_iterator(testsupport::RepoDir() / "data" / "roledata")) {
        const std::string name = e.path().filename().string();
        if (name != "items.txt" && name != "shops.txt")
            files.insert("data/roledata/" + name);
    }
    EXPECT_EQ(listedFiles, files);
}

} // namespace
