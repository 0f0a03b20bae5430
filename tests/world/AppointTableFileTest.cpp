// The Phantling positions' effect tables the program ships: the rows load
// into the tables the appointment data reads, the effect texts follow each
// position's wording, and a bad row is refused with its line number.
#include "TableFileSupport.h"
#include "dataset/GameDataSet.h"
#include "feature/PhantlingAppoint.h"
#include "roledata/RoleData.h"
#include "support/TestSupport.h"
#include "world/RoleDataFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t TEXT_NO_EFFECT = 160449;

class FakeHero : public CPhantlingAppoint::IHeroValues {
public:
    int GetBaseMaxLife() override { return 2000; }
    int GetBaseMaxMana() override { return 800; }
    int GetProfessionGroup() override { return 2; }
};

class AppointTableFile : public ::testing::Test {
protected:
    AppointTableFile() {
        m_appoint.SetHeroValues(&m_hero);
        GameDataSetQuery()->SetStr(TEXT_NO_EFFECT, "No effect");
        LoadRoleDataFile((testsupport::RepoDir() / "data" / "roledata" / "appoint.txt").string());
    }
    ~AppointTableFile() override {
        RoleDataQuery()->Clear();
        RoleDataExQuery()->Clear();
        GameDataSetQuery()->SetStr(TEXT_NO_EFFECT, "");
    }
    std::string Text(int nCode, std::uint32_t idType, std::uint32_t nStars) {
        char buf[256] = "untouched";
        if (m_appoint.GetEffectText(nCode, idType, nStars, buf, sizeof buf) == 0)
            return "(none: " + std::string(buf) + ")";
        return buf;
    }
    testsupport::TempCwd m_cwd;
    FakeHero m_hero;
    CPhantlingAppoint m_appoint;
};

TEST_F(AppointTableFile, EachPositionWordsItsValuesItsOwnWay) {
    struct Case {
        int nCode;
        std::uint32_t idType, nStars;
        const char* text;
    };
    for (const Case& c : {
             // One tenth of the value as a percentage.
             Case{1, 1101, 1, "Attack +2.5%"},
             // The life the bonus adds to the hero's base, then the share.
             Case{2, 1101, 1, "Max life +100 (5.0%)"},
             Case{6, 1101, 1, "Power +12"},
             // One value shown three times.
             Case{101, 1102, 2, "Capture +3.5%, escape +3.5%, flee -3.5%"},
             // e0, e2 x 0.1, e1: the zero leaves its piece out.
             Case{112, 1101, 1, "Guards 12 fighters, damage -0.5%"},
             Case{112, 1101, 3, "Guards 20 fighters, damage -1.5%, for 4 rounds"},
             // The second value first.
             Case{113, 1102, 1, "Leads 3 Phantlings, hit +0.2%"},
             // Every value 0: the no-effect text.
             Case{1, 1102, 1, "No effect"},
             // No row, no wording for the position, or an unknown position.
             Case{1, 1101, 3, "(none: untouched)"},
             Case{5, 1101, 1, "(none: untouched)"},
             Case{300, 1101, 1, "(none: untouched)"},
         }) {
        SCOPED_TRACE(c.nCode);
        EXPECT_EQ(Text(c.nCode, c.idType, c.nStars), c.text);
    }
}

TEST_F(AppointTableFile, TheTextNeedsRoomForItsTerminatorAndTheExactValueCount) {
    const std::string full = "Attack +2.5%";
    std::vector<char> buf(full.size() + 1, 'x');
    EXPECT_EQ(m_appoint.GetEffectText(1, 1101, 1, buf.data(), full.size()), 0);
    EXPECT_EQ(buf.front(), 'x') << "nothing is written when the terminator does not fit";
    EXPECT_EQ(m_appoint.GetEffectText(1, 1101, 1, buf.data(), buf.size()), 1);
    EXPECT_EQ(std::string(buf.data()), full);

    // Three values where position 113 takes two: no text at all.
    m_cwd.Write("more.txt", "posteffect 113 1101 1 12,0,5\n");
    LoadRoleDataFile((m_cwd.Path() / "more.txt").string());
    EXPECT_EQ(Text(113, 1101, 1), "(none: untouched)");
}

TEST_F(AppointTableFile, DescriptionsAndTheNextStarStepFrameTheEffectText) {
    char buf[256] = {};
    ASSERT_EQ(m_appoint.GetEffectDescription(1, 1101, 2, buf, sizeof buf), 1);
    EXPECT_STREQ(buf, "Raises the hero's attack: Attack +4.0%");
    ASSERT_EQ(m_appoint.GetPositionTipText(1, 1101, 1, buf, sizeof buf), 1);
    EXPECT_STREQ(buf, "In office: Attack +2.5%");
    EXPECT_EQ(m_appoint.GetPositionTipText(2, 1101, 1, buf, sizeof buf), 0) << "no tip format";

    // Rank 3 at one star, the step to three stars ranks 5: that step shows.
    EXPECT_EQ(CPhantlingAppoint::GetNextStarStep(112, 1101, 1), 3u);
    ASSERT_EQ(m_appoint.GetNextStepText(112, 1101, 1, buf, sizeof buf), 1);
    EXPECT_STREQ(buf, "At 3 stars: Guards 20 fighters, damage -1.5%, for 4 rounds");
    // The last step has none beyond it.
    EXPECT_EQ(CPhantlingAppoint::GetNextStarStep(112, 1101, 3), 3u);
    EXPECT_EQ(m_appoint.GetNextStepText(112, 1101, 3, buf, sizeof buf), 0);
}

TEST_F(AppointTableFile, PicturesSpellTheEffectAfterTheTitle) {
    struct Case {
        int nCode;
        std::uint32_t idType, nStars;
        bool bHandled;
        std::vector<std::string> pictures;
    };
    for (const Case& c : {
             Case{1,
                  1101,
                  1,
                  true,
                  {"PetAppoint_Title1", "PetAppoint_CiAddingPic", "PetAppoint_CiExpNum2",
                   "PetAppoint_CiPointPic", "PetAppoint_CiExpNum5", "PetAppoint_CiPercentPic"}},
             Case{6,
                  1101,
                  1,
                  true,
                  {"PetAppoint_Title6", "PetAppoint_CiAddingPic", "PetAppoint_CiExpNum1",
                   "PetAppoint_CiExpNum2"}},
             Case{112,
                  1101,
                  1,
                  true,
                  {"PetAppoint_Title112", "PetAppoint_WaExpNum3", "PetAppoint_WaStarPic"}},
             Case{101,
                  1102,
                  2,
                  true,
                  {"PetAppoint_Title101", "PetAppoint_WaExpNum3", "PetAppoint_WaPointPic",
                   "PetAppoint_WaExpNum5", "PetAppoint_WaExpNum0", "PetAppoint_WaPercentPic"}},
             // One value is needed for 101.
             Case{101, 1101, 2, false, {"PetAppoint_Title101"}},
             // Without a title picture: handled, nothing shown.
             Case{113, 1102, 1, true, {}},
         }) {
        SCOPED_TRACE(c.nCode);
        std::vector<std::string> pictures;
        EXPECT_EQ(m_appoint.GetEffectPictures(c.nCode, c.idType, c.nStars, pictures), c.bHandled);
        EXPECT_EQ(pictures, c.pictures);
    }
}

TEST_F(AppointTableFile, ABadRowIsRefusedWithItsLineAndTheOthersLoad) {
    for (const char* row : {
             "posteffect 7 1101 1 12,x",
             "posteffect 7 1101 1",
             "postrank 7 1101 3 5 6 3",
             "postrank 7 1101 1 5 6",
             "postformat 7 16 Power %d",
             "postformat 7 desc",
             "guard 1101 1 5 4 7",
             "guardregion 9 5 3 7 2 1",
             "posttip 7 open 0xffff00",
             "posttip 7 effect 0x00ff00 Green",
             "posttip 7 side 0xffffff Text",
             "posttip 7 open ffff00 Text",
             "posttip 7 open 0x1ffffff0 Text",
         }) {
        SCOPED_TRACE(row);
        std::filesystem::remove_all(m_cwd.Path() / "Log");
        m_cwd.Write("bad.txt",
                    std::string("postformat 8 0 Speed +%d\n") + row + "\nposteffect 8 1101 1 9\n");
        EXPECT_EQ(LoadRoleDataFile((m_cwd.Path() / "bad.txt").string()), 2);
        EXPECT_EQ(Text(8, 1101, 1), "Speed +9");
        EXPECT_EQ(Text(7, 1101, 1), "(none: untouched)");
        EXPECT_TRUE(worldtest::Logged("bad.txt line 2 refused"));
    }
}

TEST_F(AppointTableFile, APostsTipLinesCarryTheirColours) {
    std::string text;
    std::uint32_t dwColour = 0;
    ASSERT_TRUE(CPhantlingAppoint::QueryPositionTip(6, AppointTipSlot::OPEN, text, dwColour));
    EXPECT_EQ(text, "No Phantling keeps the treasury yet.");
    EXPECT_EQ(dwColour, 0xffff00u);
    ASSERT_TRUE(CPhantlingAppoint::QueryPositionTip(112, AppointTipSlot::NEXT, text, dwColour));
    EXPECT_EQ(text, "");
    EXPECT_EQ(dwColour, 0x00ffffu);
    EXPECT_FALSE(CPhantlingAppoint::QueryPositionTip(7, AppointTipSlot::LOCKED, text, dwColour));
}

TEST_F(AppointTableFile, AStepThatDoesNotClimbEndsTheSearch) {
    // A table whose step leads back down cannot load; one that a test
    // fills directly is stopped at the step instead of going round.
    CRoleRecord rec(AppointRankLayout::SIZE);
    rec.PutU32(AppointRankLayout::RANK, 1);
    rec.PutU32(AppointRankLayout::HAS_NEXT, 1);
    rec.PutU32(AppointRankLayout::NEXT_RANK, 1);
    rec.PutU32(AppointRankLayout::NEXT_STARS, 2);
    RoleDataExQuery()->SetRecordByName(ROLETABLE_APPOINT_RANK, "112_1200_2", rec);
    EXPECT_EQ(CPhantlingAppoint::GetNextStarStep(112, 1200, 2), 2u);
    EXPECT_TRUE(worldtest::Logged("the steps end there"));
}

// A board ordinal may have an entry per profession group: the entries are
// read in the file's order and the first one open to the hero counts; a
// closed entry alone still makes the position exist.
TEST_F(AppointTableFile, AnOrdinalTakesTheFirstEntryOpenToTheHero) {
    testsupport::TempCwd dir;
    dir.Write("posts.txt", "postentry civil 9 40 0 0 1 0\n"
                           "postentry civil 9 41 0 0 2 0\n"
                           "postentry civil 9 42 0 0 0 0\n"
                           "postentry civil 10 43 0 0 0 1\n");
    RoleDataExQuery()->ClearTable(ROLETABLE_POSITION_CIVIL);
    ASSERT_EQ(LoadRoleDataFile("posts.txt"), 4);
    struct Case {
        int nOrdinal;
        bool bExists, bOpen;
        std::uint16_t usPosition;
    };
    // The fake hero's profession group is 2.
    for (const Case& c :
         {Case{9, true, true, 41}, Case{10, true, false, 0}, Case{11, false, false, 0}}) {
        SCOPED_TRACE(c.nOrdinal);
        SPositionInfo info;
        m_appoint.GetPositionInfo(POSITION_TYPE_CIVIL, c.nOrdinal, info);
        EXPECT_EQ(info.bExists, c.bExists);
        EXPECT_EQ(info.bOpen, c.bOpen);
        EXPECT_EQ(info.holder.usPosition, c.usPosition);
    }
    EXPECT_EQ(CPhantlingAppoint::GetMaxPosition(POSITION_TYPE_CIVIL), 10);
}

} // namespace
