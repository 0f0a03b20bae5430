// The role data file's table lines: the one list is sound (every kind stands
// once, beside the hand-written kinds too, and every row's fields read), a
// file of table lines loads through the role data file's own reader, and a
// bad line is refused alone with its file, line number and kind.
#include "world/RoleTableLines.h"
#include "TableFileSupport.h"
#include "roledata/RoleData.h"
#include "support/TestSupport.h"
#include "world/RoleDataFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

class RoleTableLines : public worldtest::TableFileTest {};

TEST_F(RoleTableLines, EveryKindStandsOnceAndEveryRowReads) {
    std::set<std::string> kinds;
    for (std::size_t i = 0; i < kRoleHandLineKindCount; ++i)
        EXPECT_TRUE(kinds.insert(kRoleHandLineKinds[i]).second) << kRoleHandLineKinds[i];
    for (std::size_t i = 0; i < kRoleTableLineCount; ++i) {
        const RoleTableLine& row = kRoleTableLines[i];
        SCOPED_TRACE(row.kind);
        EXPECT_TRUE(kinds.insert(row.kind).second) << "a second line kind of this name";
        EXPECT_NE(std::string(row.kind).rfind(ROLE_HAND_LINE_PREFIX, 0), 0u)
            << "the skill tree's reader takes this kind";
        EXPECT_EQ(FindRoleTableLine(row.kind), &row);
        std::vector<RoleLineField> fields;
        std::string why;
        EXPECT_TRUE(ParseRoleLineFields(row.fields, fields, why)) << why;
    }
}

TEST_F(RoleTableLines, TheFieldsAreWrittenFromTheLayoutConstants) {
    EXPECT_STREQ(ROLE_FIELDS(rolefield::U8(0), rolefield::U16(2), rolefield::U32(4),
                             rolefield::I32(8), rolefield::U64(16), rolefield::Text(24, 32),
                             rolefield::Rest(120, 256)),
                 "u8@0 u16@2 u32@4 i32@8 u64@16 text@24/32 rest@120/256");
    struct Case {
        const char* text;
        bool good;
    } const kCases[] = {
        {"u32@0 i32@4", true}, {"", true},          {"u32@0 u32@2", false}, // overlap
        {"text@0", false},     {"u32@0/4", false},  {"rest@0/8 u8@9", false}, {"float@0", false},
        {"u32@-4", false},     {"text@8/1", false}, {"u16@65536", false},
    };
    for (const Case& c : kCases) {
        std::vector<RoleLineField> fields;
        std::string why;
        EXPECT_EQ(ParseRoleLineFields(c.text, fields, why), c.good) << c.text << ": " << why;
    }
}

// Every field type and key kind, each value at its range's ends. The row is
// the test's own: this checks the reader's arithmetic, not a table.
TEST_F(RoleTableLines, EveryFieldTypeAndKeyReadsAtItsRangeEnds) {
    const char* const kSpec = "u8@0 u16@2 u32@4 i32@8 u64@16 text@24/8 rest@32/16";
    const RoleTableLine kOne{"t1", 9001, RoleLineStore::Ex, RoleLineKey::One, kSpec};
    std::string why;
    ASSERT_TRUE(TakeRoleTableLine(
        kOne, " 4294967295 255 65535 4294967295 -2147483648 18446744073709551615 a~b c  d ", why))
        << why;
    const CRoleRecord* r = RoleDataExQuery()->GetRecord(9001, 4294967295u);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->U8(0), 255u);
    EXPECT_EQ(r->U16(2), 65535u);
    EXPECT_EQ(r->U32(4), 4294967295u);
    EXPECT_EQ(r->I32(8), -2147483647 - 1);
    EXPECT_EQ(r->U64(16), 18446744073709551615ull);
    EXPECT_EQ(r->Text(24, 8), "a b");
    EXPECT_EQ(r->Text(32, 16), "c  d ");
    EXPECT_EQ(r->Size(), 48u);

    const RoleTableLine kPair{"t2", 9002, RoleLineStore::Base, RoleLineKey::Pair, "text@0/8"};
    ASSERT_TRUE(TakeRoleTableLine(kPair, "-1 7 -", why)) << why;
    const CRoleRecord* p = RoleDataQuery()->GetRecord(9002, RoleKey(0xFFFFFFFFu, 7));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Text(0, 8), "");

    const RoleTableLine kName{"t3", 9003, RoleLineStore::Base, RoleLineKey::Name, "i32@0"};
    ASSERT_TRUE(TakeRoleTableLine(kName, "Old~Smith -5", why)) << why;
    ASSERT_NE(RoleDataQuery()->GetRecordByName(9003, "Old Smith"), nullptr);
    EXPECT_EQ(RoleDataQuery()->GetRecordByName(9003, "Old Smith")->I32(0), -5);

    const RoleTableLine kIndex{"t4", 9004, RoleLineStore::Ex, RoleLineKey::Index, "u32@0"};
    ASSERT_TRUE(TakeRoleTableLine(kIndex, "11", why)) << why;
    ASSERT_TRUE(TakeRoleTableLine(kIndex, "12", why)) << why;
    ASSERT_EQ(RoleDataExQuery()->GetRecordAmount(9004), 2);
    EXPECT_EQ(RoleDataExQuery()->GetRecordByIndex(9004, 1)->U32(0), 12u);

    struct Bad {
        const RoleTableLine* row;
        const char* values;
    } const kBad[] = {
        {&kOne, "1 256 0 0 0 0 a b"},                  // u8 past 255
        {&kOne, "1 0 65536 0 0 0 a b"},                // u16 past 65535
        {&kOne, "1 0 0 4294967296 0 0 a b"},           // u32 past 32 bits
        {&kOne, "1 0 0 -1 0 0 a b"},                   // u32 negative
        {&kOne, "1 0 0 0 2147483648 0 a b"},           // i32 past its top
        {&kOne, "1 0 0 0 0 18446744073709551616 a b"}, // u64 past 64 bits
        {&kOne, "1 0 0 0 0 0 abcdefgh b"},             // text as long as its field
        {&kOne, "1 0 0 0 0 0 a 0123456789abcdef"},     // rest as long as its field
        {&kOne, "1 0 0 0 0 0x1 a b"},                  // not decimal
        {&kOne, "1 0 0 0 0"},                          // too few
        {&kOne, "4294967296 0 0 0 0 0 a b"},           // key past 32 bits
        {&kPair, "5 -"},                               // one key of two
        {&kPair, "5 6 a b"},                           // too many
        {&kName, "- 1"},                               // an empty name
        {&kIndex, ""},                                 // no value
    };
    for (const Bad& b : kBad) {
        const int nBefore = RoleDataExQuery()->GetRecordAmount(9001);
        EXPECT_FALSE(TakeRoleTableLine(*b.row, b.values, why)) << b.values;
        EXPECT_FALSE(why.empty()) << b.values;
        EXPECT_EQ(RoleDataExQuery()->GetRecordAmount(9001), nBefore) << b.values;
    }
}

// A list key: each line adds one entry, padded to the row's entry size,
// after the entries its key holds; a line that does not read adds nothing,
// and a list stops at what a record can hold.
TEST_F(RoleTableLines, AListKeyAddsOneEntryALineInTheirOrder) {
    const RoleTableLine kList{"t5", 9005, RoleLineStore::Ex, RoleLineKey::List, "text@0/8 i32@8",
                              16};
    std::string why;
    ASSERT_TRUE(TakeRoleTableLine(kList, "3 rise 200", why)) << why;
    EXPECT_FALSE(TakeRoleTableLine(kList, "3 fall", why));
    ASSERT_TRUE(TakeRoleTableLine(kList, "3 fall -150", why)) << why;
    ASSERT_TRUE(TakeRoleTableLine(kList, "4 alone 1", why)) << why;
    const CRoleRecord* r = RoleDataExQuery()->GetRecord(9005, 3);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->Size(), 32u);
    EXPECT_EQ(r->Text(0, 8), "rise");
    EXPECT_EQ(r->I32(8), 200);
    EXPECT_EQ(r->Text(16, 8), "fall");
    EXPECT_EQ(r->I32(24), -150);
    EXPECT_EQ(RoleDataExQuery()->GetRecord(9005, 4)->Size(), 16u);

    const RoleTableLine kWide{"t6", 9006, RoleLineStore::Ex, RoleLineKey::List, "u32@0", 0x1000};
    int nTaken = 0;
    while (nTaken < 100 && TakeRoleTableLine(kWide, "3 1", why))
        ++nTaken;
    EXPECT_EQ(nTaken, 16);
    EXPECT_NE(why.find("no more entries"), std::string::npos) << why;
    EXPECT_EQ(RoleDataExQuery()->GetRecord(9006, 3)->Size(), 0x10000u);
}

// A file of table lines through the role data file's reader, with bad lines
// among good ones: each bad line is refused alone and named in the log.
TEST_F(RoleTableLines, AFileLoadsItsGoodLinesAndRefusesEachBadOneAlone) {
    std::filesystem::remove_all(m_cwd.Path() / "Log");
    m_cwd.Write("lines.txt", "; the transformations and the forbidden words\n" // 1
                             "transform 7 0 1201 80 0 0 0 -1\n"                // 2
                             "forbiddenword darn it\n"                         // 3
                             "transform 8 0 1202 80 0 0 0\n"                   // 4: too few
                             "transform 9 0 1202 80 0 0 0 0 0\n"               // 5: too many
                             "transform 10 4294967296 1 1 0 0 0 0\n"           // 6: u32 range
                             "transform 11 0 2147483648 1 0 0 0 0\n"           // 7: i32 range
                             "transformation 12 0 1 1 0 0 0 0\n"               // 8: no such kind
                             "mapname x Square\n"                              // 9: hand-written
                             "forbiddenword drat\n"                            // 10
                             "transform 13 1 1203 100 0 0 0 0\n");             // 11
    EXPECT_EQ(LoadRoleDataFile((m_cwd.Path() / "lines.txt").string()), 4);
    const struct {
        int line;
        const char* kind;
        const char* why;
    } kRefused[] = {{4, "transform", "too few values"},
                    {5, "transform", "too many values"},
                    {6, "transform", "\"4294967296\" is no u32 value (at 0)"},
                    {7, "transform", "\"2147483648\" is no i32 value (at 4)"},
                    {8, "transformation", "no such line kind"},
                    {9, "mapname", "its values do not read"}};
    for (const auto& r : kRefused) {
        const std::string what = "lines.txt line " + std::to_string(r.line) + " refused: a \"" +
                                 r.kind + "\" line: " + r.why;
        EXPECT_TRUE(worldtest::Logged(what)) << what;
    }
    for (int nLine : {1, 2, 3, 10, 11})
        EXPECT_FALSE(worldtest::Logged("lines.txt line " + std::to_string(nLine) + " refused"))
            << nLine;
    for (std::uint32_t id : {8u, 9u, 10u, 11u, 12u})
        EXPECT_EQ(RoleDataQuery()->GetRecord(ROLETABLE_TRANSFORM, id), nullptr) << id;
    const CRoleRecord* pSeven = RoleDataQuery()->GetRecord(ROLETABLE_TRANSFORM, 7);
    ASSERT_NE(pSeven, nullptr);
    EXPECT_EQ(pSeven->U32(RoleDataLayout::TRANSFORM_JUMP), 0u);
    EXPECT_EQ(pSeven->I32(RoleDataLayout::TRANSFORM_BODY), 1201);
    EXPECT_EQ(pSeven->I32(RoleDataLayout::TRANSFORM_MOUNT), -1);
    ASSERT_EQ(RoleDataExQuery()->GetRecordAmount(ROLETABLE_FORBIDDEN_WORD), 2);
    const CRoleRecord* pWord = RoleDataExQuery()->GetRecordByIndex(ROLETABLE_FORBIDDEN_WORD, 0);
    EXPECT_EQ(pWord->Text(0, pWord->Size()), "darn it");
}

// Every line kind the reader takes has lines a test reads through it: the
// shipped files', or, for a kind the program ships none of, a test data
// file's (tests/data/roledata). Each of those test lines loads, and a table
// line lands in its own table of its own store.
TEST_F(RoleTableLines, EveryKindHasALineShippedOrInTheTestData) {
    namespace fs = std::filesystem;
    std::vector<fs::path> shipped{testsupport::RepoDir() / "data" / "roledata.txt"};
    for (const auto& e : fs::directory_iterator(testsupport::RepoDir() / "data" / "roledata")) {
        // The item and shop files have readers of their own.
        const std::string name = e.path().filename().string();
        if (name != "items.txt" && name != "shops.txt")
            shipped.push_back(e.path());
    }
    std::vector<fs::path> testData;
    for (const auto& e : fs::directory_iterator(testsupport::DataDir() / "roledata"))
        testData.push_back(e.path());
    ASSERT_FALSE(testData.empty());

    std::set<std::string> kinds;
    const auto Gather = [&kinds](const fs::path& path) {
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string kind;
            if (words >> kind && kind[0] != ';')
                kinds.insert(kind);
        }
    };
    for (const fs::path& path : shipped) {
        Gather(path);
        LoadRoleDataFile(path.string());
    }
    for (const fs::path& path : testData) {
        Gather(path);
        EXPECT_EQ(LoadRoleDataFile(path.string()), testsupport::CountRoleDataRows(path)) << path;
    }
    for (std::size_t i = 0; i < kRoleHandLineKindCount; ++i)
        EXPECT_EQ(kinds.count(kRoleHandLineKinds[i]), 1u) << kRoleHandLineKinds[i];
    for (std::size_t i = 0; i < kRoleTableLineCount; ++i) {
        const RoleTableLine& row = kRoleTableLines[i];
        SCOPED_TRACE(row.kind);
        EXPECT_EQ(kinds.count(row.kind), 1u) << "no line of this kind, shipped or for the tests";
        IRoleData* pStore = row.store == RoleLineStore::Ex ? RoleDataExQuery() : RoleDataQuery();
        EXPECT_GT(pStore->GetRecordAmount(row.table), 0);
    }
}

} // namespace
