// The Phantling card: its fixed size, the ranking icon, and the lines that
// depend on the Phantling's life and experience.
#include "ui/base/PhantlingTip.h"
#include "dataset/GameDataSet.h"
#include "feature/Phantling.h"
#include "ui/base/TipWnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Stands in for the game behind the card: whatever a test has put into card is handed out, and the
// Phantling passed in is ignored. The lines a built tip shows therefore follow from the fields set
// in the test, not from the fixture's default Phantling.
class CardHost : public IPhantlingTipHost {
public:
    void FillCard(const CPhantling&, SPhantlingCard& c) override { c = card; }
    SPhantlingCard card;
};

class PhantlingTip : public ::testing::Test {
protected:
    void SetUp() override {
        // The texts are format strings with a recognisable word each. The agility text takes a
        // number and then a second, ready-made text for the bonus, which comes from one of the two
        // bracketed formats.
        for (auto [id, text] :
             std::initializer_list<std::pair<std::uint32_t, const char*>>{{160677, "fainted"},
                                                                          {201154, "name %s"},
                                                                          {160191, "exp %.1f"},
                                                                          {160558, "agility %d%s"},
                                                                          {170073, " (%d)"},
                                                                          {170072, " (+%d)"}})
            GameDataSetQuery()->SetStr(id, text);
        // The host is kept by address and is a member of the fixture, so TearDown has to take it
        // out before the fixture goes.
        InstallPhantlingTipHost(&host);
    }
    void TearDown() override {
        InstallPhantlingTipHost(nullptr);
        GameDataSetQuery()->Clear();
    }
    // The texts of one column, blanks left out.
    std::vector<std::string> Column(const CTipWnd& tip, int column) {
        // Only the first box is read, and at(0) throws if Build made none, so the test fails
        // instead of reading past the end. The order of the lines is kept.
        std::vector<std::string> out;
        for (const STipText& t : tip.GetBoxes().at(0).vecText)
            if (t.nColumn == column && !t.bBlank)
                out.push_back(t.strText);
        return out;
    }
    CardHost host;
    CPhantling phantling;
};

TEST_F(PhantlingTip, CardHasItsSizeRankIconAndLifeAndExperienceLines) {
    int cx = 0;
    int cy = 0;
    CPhantlingTip::GetSize(cx, cy);
    EXPECT_EQ(cx, 310);
    EXPECT_EQ(cy, 322);

    host.card.nRankTier = 1;
    host.card.nLife = 0;
    host.card.strShownName = "Pip";
    // With nothing needed for the next level there is nothing to divide by; the card is expected
    // to read 100.0.
    host.card.u64LevelUpExp = 0;
    // The shown value includes the bonus: 30 with -4 reads 26, followed by the bonus in brackets.
    host.card.nAgility = 30;
    host.card.nAgilityBonus = -4;
    CTipWnd tip;
    CPhantlingTip::Build(tip, phantling, 40, 50, true);
    EXPECT_TRUE(tip.m_bAlignBottomRight);
    EXPECT_EQ(tip.m_strBackAni, "Phl_SuspendInfoBG");
    const STipBox& box = tip.GetBoxes().at(0);
    ASSERT_EQ(box.vecPicture.size(), 1u);
    EXPECT_EQ(box.vecPicture[0].strAniName, "PetDA_firstBtn");
    EXPECT_EQ(box.vecPicture[0].x, 95);
    EXPECT_EQ(box.vecPicture[0].y, 15);
    const std::vector<std::string> right = Column(tip, 1);
    ASSERT_GE(right.size(), 2u);
    EXPECT_EQ(right[0], "fainted");
    EXPECT_EQ(right[1], "name Pip");
    EXPECT_NE(std::find(right.begin(), right.end(), "exp 100.0"), right.end());
    const std::vector<std::string> left = Column(tip, 0);
    EXPECT_NE(std::find(left.begin(), left.end(), "agility 26 (-4)"), left.end());

    // Alive, no ranking place: neither the icon nor the fainted line.
    host.card.nRankTier = 0;
    host.card.nLife = 10;
    host.card.u64Exp = 50;
    // 50 of 200 is a quarter, hence 25.0 below.
    host.card.u64LevelUpExp = 200;
    CTipWnd other;
    CPhantlingTip::Build(other, phantling, 0, 0, false);
    EXPECT_TRUE(other.GetBoxes().at(0).vecPicture.empty());
    const std::vector<std::string> right2 = Column(other, 1);
    ASSERT_FALSE(right2.empty());
    // Without the fainted line the name moves up from the second place to the first.
    EXPECT_EQ(right2[0], "name Pip");
    EXPECT_NE(std::find(right2.begin(), right2.end(), "exp 25.0"), right2.end());
}

} // namespace
