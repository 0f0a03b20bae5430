#include "feature/ChatText.h"
#include "feature/ScreenNotice.h"

#include "dataset/GameDataSet.h"
#include "gfx/CMyBitmap.h"
#include "gfx/GfxRecorder.h"
#include "support/TestSupport.h"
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

    // Only the first 511 bytes count (the 512-byte buffer keeps its end);
    // pieces are appended to what is there.
    const std::string longText(600, 'a');
    BuildTextPieces(list, "x", 0);
    BuildTextPieces(list, longText.c_str(), 0);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].strText.size(), TEXTPIECE_TEXT_MAX - 1);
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
    EXPECT_EQ(size.cy, 12) << "the bottom of the last row's text";
    EXPECT_TRUE(plat::gfx::Strings().empty());

    list.clear();
    BuildTextPieces(list, std::string(20, 'x').c_str(), 0xffff00); // 120 pixels
    ShowTextPieces(0, 0, list, 0, 98, size);
    EXPECT_EQ(size.cx, 98);
    EXPECT_EQ(size.cy, 14 + 12);
}

// Bubbles and notices cut their rows as chat lines do: in the English
// setting after the row's last blank, a word longer than a row where the
// row ends; a piece ending mid-row leaves the next piece the rest.
TEST_F(ChatTextLayout, RowsAreCutByTheChatLineRule) {
    struct Case {
        const char* language;
        const char* text;
        std::vector<std::string> rows;
    };
    const std::string b26(26, 'b');
    const std::string text = "aaaa " + b26;
    const Case cases[] = {
        {"English", text.c_str(), {"aaaa ", std::string(16, 'b'), std::string(10, 'b')}},
        {"Chinese", text.c_str(), {"aaaa " + std::string(11, 'b'), std::string(15, 'b')}},
        {"English", "aaaaaaaaaa#Rbb cc dd", {"aaaaaaaaaa", "bb cc ", "dd"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        plat::gfx::Reset();
        GameDataSetQuery()->SetLanguageName(c.language);
        TextPieceList list;
        BuildTextPieces(list, c.text, 0xffff00);
        CMySize size{};
        ShowTextPieces(0, 0, list, 1, 98, size);
        EXPECT_EQ(plat::gfx::Strings(), c.rows);
    }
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
    EXPECT_EQ(plat::gfx::Strings(), std::vector<std::string>{std::string(15, 'a')});
    const auto pictures = plat::gfx::Calls(plat::gfx::DrawKind::Picture);
    ASSERT_EQ(pictures.size(), 1u) << "the emotion goes whole to the next row";
    EXPECT_EQ(pictures[0].text, "ani/EmotionIco.ani:ICON12:0");
    EXPECT_EQ(pictures[0].x1, 0);
    // The emotion's row is lifted by what the emotion (16 by default) is
    // taller than the font (12).
    EXPECT_EQ(size.cy, 14 + 12 + 4);
    GameDataSetQuery()->SetStr(TEXTID_EMOTION_HEIGHT, "30");
    ShowTextPieces(0, 0, list, 0, 98, size);
    EXPECT_EQ(size.cy, 14 + 12 + 18);
}

TEST_F(ChatTextLayout, EmotionCodesAreTwoDigitPicturesAndTheirRowsAreLifted) {
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, int>> strings;  // text and x
        std::vector<std::pair<std::string, int>> emotions; // tile and x
        int lift;
    };
    const Case cases[] = {
        {"hi#05there", {{"hi", 0}, {"there", 30}}, {{"ICON5", 12}}, 4},
        // Two digits make the code; a third is text after it.
        {"#123", {{"3", 18}}, {{"ICON12", 0}}, 4},
        // One digit is no emotion, and no lift.
        {"a#5b", {{"a#5b", 0}}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        plat::gfx::Reset();
        TextPieceList list;
        BuildTextPieces(list, c.text, 0xffff00);
        CMySize size{};
        ShowTextPieces(0, 100, list, 1, 200, size);
        std::vector<std::pair<std::string, int>> strings;
        for (const auto& call : plat::gfx::Calls(plat::gfx::DrawKind::String)) {
            strings.emplace_back(call.text, call.x1);
            EXPECT_EQ(call.y1, 100 + c.lift);
        }
        EXPECT_EQ(strings, c.strings);
        std::vector<std::pair<std::string, int>> emotions;
        for (const auto& call : plat::gfx::Calls(plat::gfx::DrawKind::Picture)) {
            emotions.emplace_back(
                std::string(call.text).substr(19, std::string(call.text).size() - 21), call.x1);
            // Standing on the text's bottom.
            EXPECT_EQ(call.y1 + call.y2, 100 + c.lift + 12);
        }
        EXPECT_EQ(emotions, c.emotions);
        EXPECT_EQ(size.cy, 12 + c.lift);
    }
}

// The screen notice draws its codes as the chat does: the picture, never
// the code's text.
TEST_F(ChatTextLayout, TheScreenNoticeDrawsEmotionCodesAsPictures) {
    testsupport::ManualClock clock{1000};
    GameDataSetQuery()->SetStr(SCREENNOTICE_TEXT_PREFIX, "");
    CScreenNotice notice;
    notice.SetText("sale#07now");
    plat::gfx::Reset();
    notice.Show();
    EXPECT_EQ(plat::gfx::Strings(), (std::vector<std::string>{"sale", "now"}));
    std::vector<std::string> tiles;
    for (const auto& call : plat::gfx::Calls(plat::gfx::DrawKind::Picture))
        tiles.push_back(call.text);
    EXPECT_EQ(tiles, (std::vector<std::string>{std::string(CHAT_EMOTION_FILE) + ":ICON7:0"}));
}

TEST_F(ChatTextLayout, ABlankAtARowBreakStartsTheNextRow) {
    TextPieceList list;
    BuildTextPieces(list, (std::string(16, 'a') + " bbb").c_str(), 0xffff00);
    CMySize size{};
    ShowTextPieces(0, 0, list, 1, 98, size);
    EXPECT_EQ(plat::gfx::Strings(), (std::vector<std::string>{std::string(16, 'a'), " bbb"}));
}

TEST_F(ChatTextLayout, TheFirstRowKeepsTheButtonsRoomOnEveryChannel) {
    // (200 - 2 x 6 - 27) / 6 = 26 cells on the first row, 31 on the next.
    for (int nChannel : {2000, 2008, 2011, 2110}) {
        CChatLine line(200, 100);
        line.m_nChannel = static_cast<std::int16_t>(nChannel);
        line.m_strText = std::string(27, 'x');
        line.BuildPieces();
        EXPECT_EQ(line.GetRowCount(0), 2) << nChannel;
        line.ClearPieces();
        line.m_strText = std::string(26, 'x');
        line.BuildPieces();
        EXPECT_EQ(line.GetRowCount(0), 1) << nChannel;
    }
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

// The chat history's text area is 412 wide: a long line stays inside it as
// the screen draws it, each run in the cell the wrap measured by (the
// screen's cell is half the size a run asks).
TEST_F(ChatTextLayout, ALongLineIsDrawnInTheCellItWasWrappedBy) {
    CMySize font{};
    CMyBitmap::GetFontSize(font);
    const int nRight = 412;
    // The history viewer passes its text area's width; a line of exactly
    // that many cells still keeps its channel button's room on the first row.
    const std::string words = [] {
        std::string text;
        for (int i = 0; i < 20; ++i)
            text += "word" + std::to_string(i) + " ";
        return text;
    }();
    const struct {
        const char* what;
        std::string text;
        int nWidth;
    } cases[] = {
        {"wrapped by the layout", words, 0},
        {"with an emotion", words + " #12 smile", 0},
        {"at the viewer's width", words, nRight},
        {"one row of cells", std::string(nRight / font.cx - 2, 'x'), nRight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        plat::gfx::Reset();
        CChatLine line(nRight, 100);
        line.m_nChannel = 2008;
        line.m_strText = c.text;
        line.BuildPieces();
        SChatPointer pointer;
        line.Show(0, 0, 0, 0, false, c.nWidth, pointer);
        const auto calls = plat::gfx::Calls(plat::gfx::DrawKind::String);
        ASSERT_GE(calls.size(), 2u);
        for (const auto& call : calls) {
            EXPECT_EQ(call.a / 2, font.cx) << call.text;
            EXPECT_LE(call.x1 + static_cast<int>(call.text.size()) * (call.a / 2), nRight)
                << call.text;
        }
    }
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
