// The rich-text layout: tags into runs, runs into rows by byte widths,
// escapes, the English break at a blank, and drawing with blink and
// underline.
#include "ui/chat/RichTextLayout.h"
#include "dataset/GameDataSet.h"
#include "gfx/GfxRecorder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using SRun = CRichTextLayout::SRun;

// The texts drawn, the empty runs between two tags left out.
std::vector<plat::gfx::DrawCall> DrawnTexts() {
    std::vector<plat::gfx::DrawCall> out;
    for (const auto& call : plat::gfx::Calls(plat::gfx::DrawKind::String))
        if (!call.text.empty())
            out.push_back(call);
    return out;
}

std::vector<std::string> RunTexts(const CRichTextLayout& layout) {
    std::vector<std::string> out;
    for (const SRun& r : layout.GetRuns())
        out.push_back(r.strText);
    return out;
}

class RichTextLayout : public ::testing::Test {
protected:
    RichTextLayout() : m_strLanguage(GameDataSetQuery()->GetLanguageName()) {}
    ~RichTextLayout() override { GameDataSetQuery()->SetLanguageName(m_strLanguage); }
    std::string m_strLanguage;
};

TEST_F(RichTextLayout, TagsCutTheTextIntoRunsOfTheirLook) {
    struct Case {
        const char* text;
        std::vector<std::string> runs;
        std::vector<std::uint32_t> colours;
    };
    const Case cases[] = {
        {"Hello</#R>red</D>back", {"Hello", "red", "back"}, {0xFFFFFF, 0xFF0000, 0xFFFFFF}},
        // Letters come before the hexadecimal form.
        {"a</#B0C0D0>b", {"a", "b"}, {0xFFFFFF, 0x0000FF}},
        {"a</#00ff80>b", {"a", "b"}, {0xFFFFFF, 0x00FF80}},
        // One character after # that is no colour letter, an unknown letter
        // and a tag without its end are text.
        {"a</#F>b", {"a</#F>b"}, {0xFFFFFF}},
        {"a</Q>b", {"a</Q>b"}, {0xFFFFFF}},
        {"a</#Rb", {"a</#Rb"}, {0xFFFFFF}},
        {"a<b>c", {"a<b>c"}, {0xFFFFFF}},
        {"", {""}, {0xFFFFFF}},
    };
    for (const Case& c : cases) {
        CRichTextLayout layout;
        ASSERT_EQ(layout.SetText(c.text, true, true), 1) << c.text;
        EXPECT_EQ(RunTexts(layout), c.runs) << c.text;
        std::vector<std::uint32_t> colours;
        for (const SRun& r : layout.GetRuns())
            colours.push_back(r.dwColour);
        EXPECT_EQ(colours, c.colours) << c.text;
        EXPECT_EQ(layout.GetRowCount(), 1) << c.text;
    }
    // Tags off: all of it is one text.
    CRichTextLayout plain;
    plain.SetText("Hello</#R>red", true, false);
    EXPECT_EQ(RunTexts(plain), (std::vector<std::string>{"Hello</#R>red"}));
    // A null text keeps what was laid out.
    EXPECT_EQ(plain.SetText(nullptr, true, true), 0);
    EXPECT_EQ(plain.GetRuns().size(), 1u);
}

TEST_F(RichTextLayout, WidthsComeFromBytesAndSizes) {
    CRichTextLayout layout;
    layout.SetCharSpacing(1);
    // 3 bytes of 14 / 2 + 1, then a double-byte character (中) of 14 + 1.
    layout.SetText("abc\xd6\xd0", true, true);
    int w = 0, h = 0;
    layout.GetSize(w, h);
    EXPECT_EQ(w, 5 * 8) << "the run advances by its bytes x (spacing + size / 2)";
    EXPECT_EQ(h, 14 + 2);

    // Wrap 300 at size 14: 42 bytes of 7 fill a row, the 43rd starts the
    // next one; wrap off, only line feeds break.
    CRichTextLayout wrapped;
    wrapped.SetText(std::string(50, 'x').c_str(), true, false);
    ASSERT_EQ(wrapped.GetRowCount(), 2);
    EXPECT_EQ(wrapped.GetRuns()[0].strText.size(), 42u);
    EXPECT_EQ(wrapped.GetRows()[1].y, 16);
    CRichTextLayout unwrapped;
    unwrapped.SetText((std::string(50, 'x') + "\\nend").c_str(), false, false);
    EXPECT_EQ(unwrapped.GetRowCount(), 2);
    EXPECT_EQ(RunTexts(unwrapped).back(), "end");

    // The line width never goes below the default size.
    layout.SetLineWidth(3);
    EXPECT_EQ(layout.GetLineWidth(), 14);
}

TEST_F(RichTextLayout, ALargerSizeRaisesItsRowAndMovesEarlierRunsDown) {
    CRichTextLayout layout;
    layout.SetText("small</S20>big", true, true);
    ASSERT_EQ(layout.GetRuns().size(), 2u);
    EXPECT_EQ(layout.GetRuns()[0].y, 6) << "the 14-pixel run stands on the row's bottom";
    EXPECT_EQ(layout.GetRuns()[1].y, 0);
    EXPECT_EQ(layout.GetRuns()[1].nSize, 20);
    EXPECT_EQ(layout.GetRows()[0].nHeight, 20 + 2);

    // A size above the wrap width ends the layout there.
    CRichTextLayout stopped;
    stopped.SetLineWidth(100);
    stopped.SetText("kept</S200>dropped", true, true);
    EXPECT_EQ(RunTexts(stopped), (std::vector<std::string>{"kept"}));
    EXPECT_EQ(stopped.GetRowCount(), 0);
}

TEST_F(RichTextLayout, EscapesBreakRowsAndEnglishBreaksAtABlank) {
    CRichTextLayout layout;
    layout.SetText("one\\ntwo/bthree\\bfour\nfive", true, true);
    EXPECT_EQ(layout.GetRowCount(), 4) << "the real line feed goes, each pair breaks";
    EXPECT_EQ(RunTexts(layout).back(), "fourfive");

    // 14 bytes of 7 pixels fit a row of 100 in any language; English moves
    // the break back to the blank.
    const std::string text = "aaaaaaaaa bbbbbbbbb";
    GameDataSetQuery()->SetLanguageName("Chinese");
    CRichTextLayout other;
    other.SetLineWidth(100);
    other.SetText(text.c_str(), true, false);
    EXPECT_EQ(other.GetRuns()[0].strText, "aaaaaaaaa bbbb");
    GameDataSetQuery()->SetLanguageName("English");
    CRichTextLayout english;
    english.SetLineWidth(100);
    english.SetText(text.c_str(), true, false);
    EXPECT_EQ(RunTexts(english), (std::vector<std::string>{"aaaaaaaaa", " bbbbbbbbb"}));
}

TEST_F(RichTextLayout, BlinkingRunsTurnTheirColourAndUnderlinedOnesGetALine) {
    testsupport::ManualClock clock(1000);
    CRichTextLayout layout;
    layout.SetText("</F></#R>blink</D></u>line", true, true);
    plat::gfx::Reset();
    layout.Show(10, 20);
    auto strings = DrawnTexts();
    ASSERT_EQ(strings.size(), 2u);
    EXPECT_EQ(strings[0].colour, 0xFF0000u);
    EXPECT_EQ(strings[0].x1, 10);
    EXPECT_EQ(strings[1].x1, 10 + 5 * 7);
    const auto lines = plat::gfx::Calls(plat::gfx::DrawKind::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].y1, 20 + 14 + 2);
    EXPECT_EQ(lines[0].x2 - lines[0].x1, 4 * 14 / 2);

    clock.Advance(300);
    plat::gfx::Reset();
    layout.Show(10, 20);
    strings = DrawnTexts();
    ASSERT_EQ(strings.size(), 2u);
    EXPECT_EQ(strings[0].colour, 0xFFFFFFu - 0xFF0000u);
}

} // namespace
