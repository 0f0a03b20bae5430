#include "UiFixture.h"

#include "dataset/DataPath.h"
#include "dataset/GameDataSet.h"
#include "support/TestSupport.h"
#include "ui/base/PictureText.h"
#include "world/RoleDataFile.h"

using uitest::UiTest;

namespace {

class PictureText : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        GameDataSetQuery()->Clear();
        for (char c : std::string("123")) {
            const std::string section = std::string("Digit") + c;
            CRoleRecord r;
            r.PutText(0, section, 64);
            RoleDataExQuery()->SetRecord(ROLETABLE_PICTURE_CHAR,
                                         RoleKey(1, static_cast<unsigned char>(c)), r);
            GameDataSetQuery()->SetAni(kControlAni, section, {CMySize{20, 24}});
        }
        // "4" has a section name, but the data set has no such picture.
        CRoleRecord r;
        r.PutText(0, "Digit4", 64);
        RoleDataExQuery()->SetRecord(ROLETABLE_PICTURE_CHAR, RoleKey(1, '4'), r);
        const int size[2] = {100, 24};
        t.SetSize(size);
    }
    void TearDown() override {
        GameDataSetQuery()->Clear();
        UiTest::TearDown();
    }
    // The x of each picture drawn by one Show at the origin.
    std::vector<std::pair<std::string, int>> Drawn(CPictureText& text) {
        plat::gfx::Reset();
        text.Show(0, 0);
        std::vector<std::pair<std::string, int>> out;
        for (const auto& c : plat::gfx::Calls(plat::gfx::DrawKind::Picture)) {
            const auto a = c.text.find(':'), b = c.text.find(':', a + 1);
            out.emplace_back(c.text.substr(a + 1, b - a - 1), c.x1);
        }
        return out;
    }
    using Row = std::vector<std::pair<std::string, int>>;

    testsupport::ManualClock clock{1000};
    // 100 x 24, laid out as each case asks.
    CPictureText t;
};

TEST_F(PictureText, DigitsSlideInOneAfterTheOtherFromTheFarEdge) {
    t.SetLayoutMode(1);
    t.SetStyle(1);
    t.SetText("123");
    EXPECT_EQ(Drawn(t), (Row{{"Digit1", 80}}));
    clock.Advance(200);
    // Each picture is drawn where its last step left it, then steps on.
    EXPECT_EQ(Drawn(t), (Row{{"Digit1", 80}, {"Digit2", 80}}));
    clock.Advance(200);
    EXPECT_EQ(Drawn(t), (Row{{"Digit1", 30}, {"Digit2", 80}, {"Digit3", 80}}));
    clock.Advance(1000);
    Drawn(t); // every picture reaches its end
    EXPECT_EQ(Drawn(t), (Row{{"Digit1", 0}, {"Digit2", 20}, {"Digit3", 40}}));
}

// The shipped style 0 (levels, stars, the combat power) draws each digit
// with its own picture of the program's picture folder, one after the other.
TEST_F(PictureText, TheShippedDigitsDrawTheirOwnPictures) {
    RoleDataExQuery()->ClearTable(ROLETABLE_PICTURE_CHAR);
    ASSERT_GT(LoadRoleDataFile(testsupport::ShippedRoleData("windows.txt").string()), 0);
    plat::data::SetPictureFolder((testsupport::RepoDir() / "data" / "pictures").string());
    t.SetStyle(0);
    t.SetText("38+");
    const Row drawn = Drawn(t);
    // The status head's level and stars: every character has its picture.
    std::vector<Row> heads;
    for (const char* pszText : {"Lv12", "5*"}) {
        t.SetText(pszText);
        heads.push_back(Drawn(t));
    }
    plat::data::SetPictureFolder("data/pictures");
    RoleDataQuery()->Clear();
    RoleDataExQuery()->Clear();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].first, "PicNum_3");
    EXPECT_EQ(drawn[1].first, "PicNum_8");
    EXPECT_EQ(drawn[2].first, "PicNum_Plus");
    EXPECT_EQ(drawn[1].second - drawn[0].second, 8) << "a digit's picture is 8 wide";
    EXPECT_EQ(heads[0],
              (Row{{"PicNum_L", 0}, {"PicNum_v", 8}, {"PicNum_1", 16}, {"PicNum_2", 24}}));
    EXPECT_EQ(heads[1], (Row{{"PicNum_5", 0}, {"PicNum_Star", 8}}));
}

TEST_F(PictureText, FarEdgeOrderPacksRightAndStartsWithTheLast) {
    t.SetOrder(1, false);
    t.SetLayoutMode(1);
    t.SetStyle(1);
    t.SetText("123");
    EXPECT_EQ(Drawn(t), (Row{{"Digit3", 0}}));
    ASSERT_EQ(t.GetLayout().size(), 3u);
    EXPECT_EQ(t.GetLayout()[2].dwDelay, 400u); // "1" comes last
    clock.Advance(2000);
    Drawn(t);
    EXPECT_EQ(Drawn(t), (Row{{"Digit3", 80}, {"Digit2", 60}, {"Digit1", 40}}));
}

TEST_F(PictureText, MissingPicturesLeaveNoGapButKeepTheirDelay) {
    t.SetStyle(1);
    t.SetText("1x42"); // x: no section; 4: no picture
    ASSERT_EQ(t.GetPictures().size(), 3u);
    ASSERT_EQ(t.GetLayout().size(), 2u);
    EXPECT_EQ(t.GetLayout()[1].dwDelay, 400u);
    EXPECT_EQ(Drawn(t), (Row{{"Digit1", 0}, {"Digit2", 20}}));
    // Switching the mode alone moves nothing; the next layout does.
    t.SetLayoutMode(1);
    EXPECT_EQ(Drawn(t), (Row{{"Digit1", 0}, {"Digit2", 20}}));
    t.Relayout();
    EXPECT_EQ(Drawn(t), (Row{{"Digit1", 80}}));
    int out[2] = {1, 1};
    EXPECT_FALSE(CPictureText::GetPictureSize(kControlAni, nullptr, out));
    EXPECT_EQ(out[0], 0);
}

} // namespace
