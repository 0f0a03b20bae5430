#include "feature/ChatText.h"

#include "dataset/GameDataSet.h"
#include "gfx/GfxRecorder.h"
#include "time/TimeSource.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct PieceCase {
    const char* text;
    std::vector<STextPiece> expected;
};

TEST(ChatTextSplit, CodesSplitTheTextIntoColouredPieces) {
    const DWORD Y = 0xffff00;
    const PieceCase cases[] = {
        {"plain", {{0, Y, "plain"}}},
        {"a#Rred#Ggreen", {{0, Y, "a"}, {0, 0xff0000, "red"}, {0, 0x00ff00, "green"}}},
        {"#Bb#Kk#Ww#Yy", {{0, 0x0000ff, "b"}, {0, 0, "k"}, {0, 0xffffff, "w"}, {0, Y, "y"}}},
        {"x#Ff#uu", {{0, Y, "x"}, {1, Y, "f"}, {2, Y, "u"}}},
        {"a##b", {{0, Y, "a#b"}}},
        {"smile#12 and #Q", {{0, Y, "smile#12 and #Q"}}},
        {"end#", {{0, Y, "end#"}}},
        {"#R", {}},
        {"#RHello #Gworld", {{0, 0xff0000, "Hello "}, {0, 0x00ff00, "world"}}},
        // Only #u ends an underlined run; the colour named inside it follows.
        {"#uunder#R line#u after", {{2, Y, "under#R line"}, {0, 0xff0000, " after"}}},
    };
    for (const PieceCase& c : cases) {
        TextPieceList list;
        BuildTextPieces(list, c.text, Y);
        ASSERT_EQ(list.size(), c.expected.size()) << c.text;
        for (std::size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i].nKind, c.expected[i].nKind) << c.text << " piece " << i;
            EXPECT_EQ(list[i].dwColor, c.expected[i].dwColor) << c.text << " piece " << i;
            EXPECT_EQ(list[i].strText, c.expected[i].strText) << c.text << " piece " << i;
        }
    }
}

TEST(ChatTextSplit, NullEmptyAndOverlongTexts) {
    TextPieceList list;
    BuildTextPieces(list, nullptr, 0);
    BuildTextPieces(list, "", 0);
    EXPECT_TRUE(list.empty());

    // Only the first 512 bytes count; pieces are appended to what is there.
    const std::string longText(600, 'a');
    BuildTextPieces(list, "x", 0);
    BuildTextPieces(list, longText.c_str(), 0);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].strText.size(), TEXTPIECE_TEXT_MAX);
}

TEST(ChatTextSplit, ATwoByteCharacterIsNeverTakenForACode) {
    // 0x81 0x23 is not a valid pair, but a lead byte takes its next byte.
    TextPieceList list;
    BuildTextPieces(list, "\x81#R", 0xffff00);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].strText, "\x81#R");
}

class ChatTextLayout : public ::testing::Test {
protected:
    void SetUp() override {
        plat::gfx::Reset();
        GameDataSetQuery()->Clear();
    }
    void TearDown() override { GameDataSetQuery()->Clear(); }
};

TEST_F(ChatTextLayout, MeasuresWithoutDrawingAndWrapsAtTheWidth) {
    // The game font here: 6 pixels a single-byte character, 12 high.
    TextPieceList list;
    BuildTextPieces(list, "abc", 0xffff00);
    CMySize size{99, 99};
    ShowTextPieces(0, 0, list, 0, 98, size);
    EXPECT_EQ(size.cx, 18);
    EXPECT_EQ(size.cy, 14);
    EXPECT_TRUE(plat::gfx::Strings().empty());

    list.clear();
    BuildTextPieces(list, std::string(20, 'x').c_str(), 0xffff00); // 120 pixels
    ShowTextPieces(0, 0, list, 0, 98, size);
    EXPECT_EQ(size.cx, 98);
    EXPECT_EQ(size.cy, 28);
}

TEST_F(ChatTextLayout, NeverSplitsATwoByteCharacterOrAnEmotion) {
    // 16 single bytes fit in 98 pixels; the 17th starts a two-byte character.
    TextPieceList list;
    BuildTextPieces(list, (std::string(16, 'a') + "\xb0\xa1" + "b").c_str(), 0xffff00);
    CMySize size{};
    ShowTextPieces(10, 20, list, 1, 98, size);
    ASSERT_EQ(plat::gfx::Strings().size(), 2u);
    EXPECT_EQ(plat::gfx::Strings()[0], std::string(16, 'a'));
    EXPECT_EQ(plat::gfx::Strings()[1], "\xb0\xa1"
                                       "b");

    plat::gfx::Reset();
    list.clear();
    BuildTextPieces(list, (std::string(15, 'a') + "#12").c_str(), 0xffff00);
    ShowTextPieces(0, 0, list, 1, 98, size);
    ASSERT_EQ(plat::gfx::Strings().size(), 2u);
    EXPECT_EQ(plat::gfx::Strings()[1], "#12");
    // The emotion line is at least the emotion height (16 by default) + 2.
    EXPECT_EQ(size.cy, 14 + 18);
    GameDataSetQuery()->SetStr(TEXTID_EMOTION_HEIGHT, "30");
    ShowTextPieces(0, 0, list, 0, 98, size);
    EXPECT_EQ(size.cy, 14 + 32);
}

TEST_F(ChatTextLayout, DrawsEachPieceInItsColourAtItsPlace) {
    TextPieceList list;
    BuildTextPieces(list, "ab#Rcd", 0xffff00);
    CMySize size{};
    ShowTextPieces(10, 20, list, 1, 98, size);
    const auto calls = plat::gfx::Calls(plat::gfx::DrawKind::String);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, "ab");
    EXPECT_EQ(calls[0].x1, 10);
    EXPECT_EQ(calls[0].y1, 20);
    EXPECT_EQ(calls[0].colour, 0xffffff00u);
    EXPECT_EQ(calls[1].text, "cd");
    EXPECT_EQ(calls[1].x1, 22);
    EXPECT_EQ(calls[1].colour, 0xffff0000u);
    EXPECT_EQ(size.cx, 24);
}

TEST_F(ChatTextLayout, EnglishLinesBreakAtTheLastBlank) {
    GameDataSetQuery()->SetLanguageName("English");
    TextPieceList list;
    BuildTextPieces(list, "hello there wonderful", 0xffff00); // 21 characters
    CMySize size{};
    ShowTextPieces(0, 0, list, 1, 98, size);
    const auto strings = plat::gfx::Strings();
    ASSERT_EQ(strings.size(), 2u);
    EXPECT_EQ(strings[0], "hello there ");
    EXPECT_EQ(strings[1], "wonderful");
}

struct CutCase {
    const char* text;
    int cells;
    bool fresh;
    int expected;
};

TEST_F(ChatTextLayout, RowCutsKeepCharactersAndEmotionsWhole) {
    const CutCase cases[] = {
        {"abc", 5, false, 3}, // fits
        {"a\xb0\xa1"
         "b",
         2, false, 1},              // would split a two-byte character
        {"aaaa#12", 5, false, 4},   // would leave # behind its digits
        {"aaa#12", 5, false, 3},    // would split # and one digit from the next
        {"\xb0\xa1x", 0, false, 0}, // a used row ends
        {"\xb0\xa1x", 0, true, 2},  // a fresh row takes one whole character
        {"#12x", 1, true, 3},       // or one whole emotion
    };
    for (const CutCase& c : cases)
        EXPECT_EQ(
            ChatRowCut(c.text, static_cast<int>(std::string(c.text).size()), c.cells, c.fresh),
            c.expected)
            << c.text;
    GameDataSetQuery()->SetLanguageName("English");
    EXPECT_EQ(ChatRowCut("hello there", 11, 8, false), 6);
}

TEST_F(ChatTextLayout, ALineTooNarrowForACharacterStillLaysOutOnePerRow) {
    CChatLine line(10, 100);
    line.m_nChannel = 2005;
    line.m_strText = "ab\xb0\xa1";
    line.BuildPieces();
    EXPECT_EQ(line.GetRowCount(0), 3);
    SChatPointer pointer;
    line.Show(0, 0, 0, 0, false, 0, pointer);
    const auto strings = plat::gfx::Strings();
    ASSERT_EQ(strings.size(), 3u);
    EXPECT_EQ(strings[2], "\xb0\xa1");
}

TEST_F(ChatTextLayout, BlinkingPiecesStepTheirColourEveryTwoHundredMs) {
    plat::clock::SetManual(true);
    plat::clock::Set(1000);
    CChatLine line(600, 100);
    line.m_nChannel = 2008;
    line.m_dwColour = 0x00e000;
    line.m_strText = "blink";
    line.BuildPieces();
    line.SetPieceFlags(TEXTPIECE_KIND_F);
    SChatPointer pointer;
    line.Show(0, 0, 0, 0, false, 0, pointer);
    EXPECT_EQ(line.GetPieces()[0].dwColor, 0x00f000u);
    plat::clock::Advance(199);
    line.Show(0, 0, 0, 0, false, 0, pointer);
    EXPECT_EQ(line.GetPieces()[0].dwColor, 0x00f000u);
    plat::clock::Advance(1);
    line.Show(0, 0, 0, 0, false, 0, pointer);
    EXPECT_EQ(line.GetPieces()[0].dwColor, 0x007700u); // past 0x00ff00
    plat::clock::Reset();
}

TEST_F(ChatTextLayout, UnderlinedPiecesAreUnderlinedWhereTheyFit) {
    CChatLine line(600, 100);
    line.m_nChannel = 2008;
    line.m_strText = "#uhere#u";
    line.BuildPieces();
    SChatPointer pointer;
    line.Show(0, 0, 0, 0, false, 0, pointer);
    const auto lines = plat::gfx::Calls(plat::gfx::DrawKind::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].x1, 0);
    EXPECT_EQ(lines[0].x2, 24);
    EXPECT_EQ(lines[0].y1, 13);
    EXPECT_EQ(lines[0].colour, 0xffff0000u);
}

} // namespace
