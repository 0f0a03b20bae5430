// The card types and durations the program ships: every row of the shipped
// file is taken, and a bad row is refused with its line number while the
// rows around it still load.
#include "TableFileSupport.h"
#include "feature/CardManager.h"
#include "feature/Guide.h"
#include "roledata/RoleData.h"
#include "support/TestSupport.h"
#include "world/RoleDataFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace {

class CardTableFile : public worldtest::TableFileTest {
protected:
    ~CardTableFile() override {
        // The durations are the process's: put the defaults back (the
        // fixture then empties the tables).
        const SCardTimes defaults;
        CRoleRecord times(12);
        times.PutU32(0, defaults.dwShown).PutU32(4, defaults.dwFlight).PutU32(8, defaults.dwPile);
        RoleDataExQuery()->SetRecord(ROLETABLE_CARD_TIMES, 0, times);
        LoadCardTimes();
    }
};

TEST_F(CardTableFile, TheShippedRowsAllLoadAndCardsFindTheirRecords) {
    const auto path = testsupport::RepoDir() / "data" / "roledata" / "cards.txt";
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    int nRows = 0;
    for (std::string line; std::getline(in, line);) {
        const auto first = line.find_first_not_of(" \t");
        nRows += first != std::string::npos && line[first] != ';' ? 1 : 0;
    }
    EXPECT_EQ(LoadRoleDataFile(path.string()), nRows);
    // The kinds the program adds find a record, so their cards draw.
    for (int nType : {CARD_TYPE_CAPTURE, CARD_TYPE_COACH_GREETING, 10023, 10024, 20011, 20012,
                      40004, 50006, 50007, 50008})
        EXPECT_NE(GetCardTypeRecord(nType), nullptr) << nType;
    EXPECT_STREQ(GetCardText(50007), "Captures need level %d.");
    const CRoleRecord* r = GetCardTypeRecord(20012);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->U8(CardTypeLayout::GRADE), 2);
    EXPECT_EQ(r->Text(CardTypeLayout::SECTION, CardTypeLayout::SECTION_SIZE), "Card_EquipBroken");
    EXPECT_EQ(r->Text(CardTypeLayout::EFFECT, CardTypeLayout::EFFECT_SIZE), "");
    // A name line adds the name to the type's record and keeps the rest.
    EXPECT_EQ(r->Text(CardTypeLayout::NAME, CardTypeLayout::NAME_SIZE), "Equip Broken");
    EXPECT_STREQ(GetCardText(20012), "A piece of your equipment is broken.");
    LoadCardTimes();
    EXPECT_EQ(GetCardTimes().dwShown, 10000u);
    EXPECT_EQ(GetCardTimes().dwFlight, 1000u);
    EXPECT_EQ(GetCardTimes().dwPile, 120000u);
}

TEST_F(CardTableFile, ABadRowIsRefusedWithItsLineAndTheOthersLoad) {
    const std::string longText(300, 'x');
    const std::string longRow = "card 7 1 Sec - - - " + longText;
    for (const BadRow& c : {
             BadRow{"grade above 4", "card 7 5 Sec - - - Text"},
             BadRow{"type 0", "card 0 1 Sec - - - Text"},
             BadRow{"a type that is no number", "card 7x 1 Sec - - - Text"},
             BadRow{"effects missing", "card 7 1 Sec"},
             BadRow{"a section of 32 bytes", "card 7 1 ABCDEFGHIJKLMNOPQRSTUVWXYZ012345 - - - T"},
             BadRow{"text of 256 bytes or more", longRow.c_str()},
             BadRow{"durations missing one", "cardtimes 1 2"},
             BadRow{"a negative duration", "cardtimes 1 -2 3"},
             BadRow{"a name before its type", "cardname 8 Eight"},
             BadRow{"a name of 32 bytes", "cardname 6 ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"},
             BadRow{"a name missing", "cardname 6"},
         }) {
        SCOPED_TRACE(c.what);
        RoleDataExQuery()->Clear();
        LoadAroundBadRow("cards.txt", "card 6 1 Sec6 Fx - Arrive Six %d", c.row, "cardtimes 0 5 6");
        EXPECT_EQ(GetCardTypeRecord(7), nullptr);
        EXPECT_STREQ(GetCardText(6), "Six %d");
    }
    // A name after its type's line: the name joins the record.
    RoleDataExQuery()->Clear();
    m_cwd.Write("cards.txt", "card 6 1 Sec6 - - - Six\ncardname 6 The Six\n");
    EXPECT_EQ(LoadRoleDataFile((m_cwd.Path() / "cards.txt").string()), 2);
    ASSERT_NE(GetCardTypeRecord(6), nullptr);
    EXPECT_EQ(GetCardTypeRecord(6)->Text(CardTypeLayout::NAME, CardTypeLayout::NAME_SIZE),
              "The Six");
    EXPECT_STREQ(GetCardText(6), "Six");
    // A duration of 0 becomes 1.
    m_cwd.Write("cards.txt", "cardtimes 0 5 6\n");
    LoadRoleDataFile((m_cwd.Path() / "cards.txt").string());
    LoadCardTimes();
    EXPECT_EQ(GetCardTimes().dwShown, 1u);
    EXPECT_EQ(GetCardTimes().dwPile, 6u);
}

// The guide's hint card takes the text of its card type (80001, from the
// shipped cards) formatted with the VIP grade and its quota, once per
// guide; without the type's text no card goes up.
TEST_F(CardTableFile, TheGuideHintCardTakesItsCardTypesText) {
    const auto path = testsupport::RepoDir() / "data" / "roledata" / "cards.txt";
    ASSERT_GT(LoadRoleDataFile(path.string()), 0);
    const int nGradeBefore = g_nGuideLevel;
    g_nGuideLevel = 4;
    struct Case {
        const char* what;
        bool bRecord;
        const char* text; // null: no card
    };
    for (const Case& c : {Case{"the shipped card type", true, "Grade 4: 200 points are yours."},
                          Case{"a type without a record", false, nullptr}}) {
        SCOPED_TRACE(c.what);
        if (!c.bRecord)
            RoleDataExQuery()->ClearTable(ROLETABLE_CARD_TYPE);
        CGuide guide;
        CCardManager cards;
        EXPECT_TRUE(guide.IsHintPending()) << "pending from its making";
        guide.ShowHintCard(cards);
        EXPECT_FALSE(guide.IsHintPending());
        ASSERT_EQ(cards.GetCardAmount(), c.text ? 1 : 0);
        if (c.text) {
            EXPECT_EQ(cards.GetCardType(0), GUIDE_HINT_CARD_TEXT);
            EXPECT_EQ(cards.GetCardOwnText(0), c.text);
        }
        guide.ShowHintCard(cards);
        EXPECT_EQ(cards.GetCardAmount(), c.text ? 1 : 0) << "at most once";
        // A reset keeps the flag as it is.
        guide.SetHintPending(true);
        guide.Reset();
        EXPECT_TRUE(guide.IsHintPending());
    }
    g_nGuideLevel = nGradeBefore;
}

} // namespace
