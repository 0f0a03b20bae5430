// The Phantling windows' tables the program ships: the type names, the
// attribute window's type pictures, the advisor rules and texts load into
// the tables the windows read, and a bad row is refused with its line number
// while the others load.
#include "TableFileSupport.h"
#include "feature/Phantling.h"
#include "roledata/RoleData.h"
#include "support/TestSupport.h"
#include "world/RoleDataFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

// Loads role data text files and reads the results back through global record stores, so every
// check covers parser and tables together. Files from the repository are checked against known
// values, while files written into the test's own folder mix good and bad rows. Records come from
// two stores, RoleDataQuery and RoleDataExQuery, and a lookup has to ask the one that holds its
// table. A refused row shows in three ways: a lower return count, a missing record and a logged
// message.
class PhantlingTableFile : public worldtest::TableFileTest {
protected:
    // Packs type and stars into one key with RoleKey, as the advisor tables are keyed by both.
    // Null means no such row was taken, and the tests rely on that as much as on a found record.
    static const CRoleRecord* Rule(int idTable, std::uint32_t idType, std::uint32_t nStars) {
        return RoleDataExQuery()->GetRecord(idTable, RoleKey(idType, nStars));
    }
    // A whole type line of type 7 with that name and first share.
    static std::string TypeRow(const std::string& name, const std::string& share) {
        // Columns are split at spaces, so a name of several words has to be passed with ~ between
        // them or all later columns shift. The share is text rather than a number so that a caller
        // can pass something like nan.
        return "phantlingtype 7 1101 0 0 " + name + " - 0 0 1 1 1 1 1 1 1 " + share +
               " 0 0 0 0 0 0" + " 0 1 1 0 1 1 0 1 1 0 1 1 0 1 1 0 1 1 0 1 1 0 1 1" +
               " 1 1 1 1 1 1 1 1 0 0 9 0";
    }
};

TEST_F(PhantlingTableFile, TheShippedRowsFillTheTablesTheWindowsRead) {
    const int nTaken = LoadRoleDataFile(
        (testsupport::RepoDir() / "data" / "roledata" / "phantlings.txt").string());
    EXPECT_GT(nTaken, 0);
    // The loader carries on after a refused row, so a count above 0 alone would not reveal one;
    // the log does.
    EXPECT_FALSE(worldtest::Logged("phantlings.txt line"));
    ASSERT_NE(GetPhantlingTypeName(1101), nullptr);
    EXPECT_STREQ(GetPhantlingTypeName(1101), "Ember Fox");
    EXPECT_EQ(GetPhantlingFace(1101), 1003u);

    const CRoleRecord* pShow = RoleDataExQuery()->GetRecord(ROLETABLE_PHANTLING_TYPE_SHOW, 1101);
    ASSERT_NE(pShow, nullptr);
    EXPECT_EQ(pShow->Text(PHANTLING_TYPE_SHOW_PICTURE, PHANTLING_TYPE_SHOW_NAME), "Phl_Type_Fire");
    EXPECT_EQ(pShow->Text(PHANTLING_TYPE_SHOW_SPECIAL_TIP, PHANTLING_TYPE_SHOW_TIP),
              "Sees wild Phantlings from afar.");
    // This table is read from RoleDataQuery, unlike the type, advisor and ranking tables around
    // it, which are in RoleDataExQuery.
    const CRoleRecord* pFigure = RoleDataQuery()->GetRecord(ROLETABLE_PREVIEW_FIGURE, 1102);
    ASSERT_NE(pFigure, nullptr) << "the Phantling windows turn the type's figure";
    EXPECT_EQ(pFigure->U32(PREVIEWFIGURE_LOOK), 1102u) << "Moss's own look";
    EXPECT_EQ(pFigure->I32(PREVIEWFIGURE_ZOOM), 100);
    // "-" leaves a name empty.
    const CRoleRecord* pDefault = RoleDataExQuery()->GetRecord(ROLETABLE_PHANTLING_TYPE_SHOW, 0);
    // The record has to exist first, so that the empty text below comes from a loaded row.
    ASSERT_NE(pDefault, nullptr);
    EXPECT_EQ(pDefault->Text(PHANTLING_TYPE_SHOW_EFFECT, PHANTLING_TYPE_SHOW_NAME), "");

    const CRoleRecord* pA = Rule(ROLETABLE_ADVISOR_RULE_A, 1101, 0);
    ASSERT_NE(pA, nullptr);
    // The argument is a byte offset: rule A holds three 32-bit values, so 4 reads the second one.
    EXPECT_EQ(pA->U32(4), 5u);
    const CRoleRecord* pB = Rule(ROLETABLE_ADVISOR_RULE_B, 1102, 0);
    ASSERT_NE(pB, nullptr);
    EXPECT_EQ(pB->U32(0), 120u);
    EXPECT_EQ(pB->U32(8), 30u);
    const CRoleRecord* pText = Rule(ROLETABLE_ADVISOR_TEXT, 1101, 0);
    ASSERT_NE(pText, nullptr);
    EXPECT_EQ(pText->Text(0, ADVISOR_TEXT_SIZE), "Keeps the team's guard up from the second rank.");

    // The demo kind's rankings, counted up to the highest position.
    const CRoleRecord* pCount = RoleDataExQuery()->GetRecord(ROLETABLE_PHANTLING_RANK_COUNT, 110);
    ASSERT_NE(pCount, nullptr);
    // The count is the highest position plus one, so 4 means that the last position of kind 110 is
    // 3.
    EXPECT_EQ(pCount->U32(0), 4u);
    const CRoleRecord* pItem =
        RoleDataExQuery()->GetRecord(ROLETABLE_PHANTLING_RANK_ITEM, RoleKey(110, 1));
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(pItem->U8(PhantlingRankItemLayout::LIST_KIND), 2);
    EXPECT_EQ(pItem->Text(PhantlingRankItemLayout::TYPE_NAME, PhantlingRankItemLayout::TEXT_SIZE),
              "Field Kin");
    EXPECT_EQ(pItem->Text(PhantlingRankItemLayout::CAPTION, PhantlingRankItemLayout::TEXT_SIZE),
              "Attack");
}

// The crafting and window tables the program ships load whole.
TEST_F(PhantlingTableFile, TheShippedCraftingAndWindowTablesLoadWhole) {
    for (const char* name : {"crafting.txt", "windows.txt"}) {
        SCOPED_TRACE(name);
        // The expected number is counted from the file itself, so adding rows needs no change
        // here, while a single refused row makes the two numbers differ.
        EXPECT_EQ(LoadRoleDataFile(testsupport::ShippedRoleData(name).string()),
                  testsupport::CountRoleDataRows(testsupport::ShippedRoleData(name)));
        EXPECT_FALSE(worldtest::Logged(std::string(name) + " line"));
    }
    const CRoleRecord* pGain = RoleDataExQuery()->GetRecord(ROLETABLE_COMPOSE_GAIN, RoleKey(0, 0));
    ASSERT_NE(pGain, nullptr);
    EXPECT_EQ(pGain->U32(ComposeGainLayout::GAIN), 2500u);
    // Unlike the row count above, this amount is fixed and has to follow when the shipped file
    // gains or loses such a row.
    EXPECT_EQ(RoleDataQuery()->GetRecordAmount(ROLETABLE_CHAT_ACTION), 8);
    EXPECT_EQ(RoleDataQuery()->GetRecordAmount(ROLETABLE_LINK_KEY), 0) << "no web link ships";
}

// A rankitem row gives kind, position, list kind, type name and caption. Kind and position form
// the item's key, and the kind alone is the key of the count.
TEST_F(PhantlingTableFile, RankItemsKeepTheHighestPositionAsTheKindsCount) {
    m_cwd.Write("ranks.txt", "rankitem 7 5 1 Kin Speed\nrankitem 7 2 1 Kin Score\n"
                             "rankitem 7 1 256 Kin Wide\nrankitem 7 3 1 Kin\n");
    EXPECT_EQ(LoadRoleDataFile((m_cwd.Path() / "ranks.txt").string()), 2);
    const CRoleRecord* pCount = RoleDataExQuery()->GetRecord(ROLETABLE_PHANTLING_RANK_COUNT, 7);
    ASSERT_NE(pCount, nullptr);
    // Position 5 comes first and sets the count to 5 + 1 = 6; position 2 would give only 3 and
    // must not lower it. Positions 1 and 3 are refused.
    EXPECT_EQ(pCount->U32(0), 6u) << "a lower position after a higher one keeps the count";
    // A list kind beyond a byte and a row without its caption are refused.
    EXPECT_EQ(RoleDataExQuery()->GetRecord(ROLETABLE_PHANTLING_RANK_ITEM, RoleKey(7, 1)), nullptr);
    EXPECT_EQ(RoleDataExQuery()->GetRecord(ROLETABLE_PHANTLING_RANK_ITEM, RoleKey(7, 3)), nullptr);
    EXPECT_TRUE(worldtest::Logged("ranks.txt line 3 refused"));
    EXPECT_TRUE(worldtest::Logged("ranks.txt line 4 refused"));
}

TEST_F(PhantlingTableFile, ABadRowIsRefusedWithItsLineAndTheOthersLoad) {
    // As many characters as the field has bytes, which is the shortest text that no longer fits
    // once its terminator is added.
    const std::string tooLong(ADVISOR_TEXT_SIZE, 'x');
    // Each row has one defect and uses key 7, while the good rows around it use key 8. The plain
    // literals are wrapped in std::string because the loop deduces the list's type, which needs
    // all elements to be of one type.
    for (const std::string& row : {
             std::string("advisorrule A 7 1 1 2"),                     // two values for three
             std::string("advisorrule B 7 1 1 2 3 4 5 6 7 8 9 10 11"), // eleven for ten
             std::string("advisorrule C 7 1 1 2 3"),                   // no such rule
             std::string("advisorrule A 7 1 1 -2 3"),                  // below 0
             std::string("advisorrule A 7 1 1 4294967296 3"),          // above 32 bits
             std::string("advisortext 7 1"),                           // no text
             "advisortext 7 1 " + tooLong,                             // no room for its end
             std::string("typeshow 7 Pic Fx"),                         // no special picture
             TypeRow("A~name~of~thirty~two~bytes~long!", "0.3"),       // 32 bytes
             TypeRow("Name", "nan"),                                   // no real share
             TypeRow("Name", "0.3") + " 5",                            // what follows
             std::string("previewfigure 7 1 0 0 0"),                   // no zoom
             std::string("previewfigure 7 1 -1001 0 100"),             // too far off
             std::string("previewfigure 7 1 0 0 100 more"),            // what follows
         }) {
        SCOPED_TRACE(row);
        // Every round expects the same message for bad.txt, so a log left from the round before
        // would satisfy the check even if this row had been accepted.
        std::filesystem::remove_all(m_cwd.Path() / "Log");
        m_cwd.Write("bad.txt", "advisortext 8 2 Before\n" + row + "\nadvisorrule A 8 2 0 0 7\n");
        // Two of three rows: the one before the bad row and the one after it, which shows that
        // loading neither stops nor rolls back.
        EXPECT_EQ(LoadRoleDataFile((m_cwd.Path() / "bad.txt").string()), 2);
        EXPECT_NE(Rule(ROLETABLE_ADVISOR_TEXT, 8, 2), nullptr);
        EXPECT_NE(Rule(ROLETABLE_ADVISOR_RULE_A, 8, 2), nullptr);
        // Whatever kind of row was tried, key 7 must be absent from every table it could have
        // reached, so a partly stored row is noticed too.
        EXPECT_EQ(Rule(ROLETABLE_ADVISOR_RULE_A, 7, 1), nullptr);
        EXPECT_EQ(Rule(ROLETABLE_ADVISOR_RULE_B, 7, 1), nullptr);
        EXPECT_EQ(Rule(ROLETABLE_ADVISOR_TEXT, 7, 1), nullptr);
        EXPECT_EQ(RoleDataExQuery()->GetRecord(ROLETABLE_PHANTLING_TYPE_SHOW, 7), nullptr);
        EXPECT_EQ(GetPhantlingTypeName(7), nullptr);
        EXPECT_EQ(RoleDataQuery()->GetRecord(ROLETABLE_PREVIEW_FIGURE, 7), nullptr);
        EXPECT_TRUE(worldtest::Logged("bad.txt line 2 refused"));
    }
}

} // namespace
