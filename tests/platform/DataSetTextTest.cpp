#include "dataset/GameDataSet.h"
#include "support/TestSupport.h"
#include "trace/DebugOutput.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class DataSetTexts : public ::testing::Test {
protected:
    void SetUp() override { GameDataSetQuery()->Clear(); }
    void TearDown() override { GameDataSetQuery()->Clear(); }
    // Gives each test a fresh temporary directory, where the relative paths below are written and
    // read.
    testsupport::TempCwd cwd;
};

TEST_F(DataSetTexts, TextsByIdLoadFromAFileOfOurs) {
    // One file holds several edge cases: both kinds of line end, a comment, a blank line, a second
    // = that belongs to the text, and the largest 32-bit id.
    cwd.Write("data/Text.txt", "; window texts\r\n"
                               "10047=Start the game from its launcher.\r\n"
                               "\n"
                               "10461=11\n"
                               "7=a=b %d\n"
                               "4294967295=\xC4\xE3\n");
    // Set before the load, to show that loading adds to the texts and leaves alone an id that the
    // file lacks.
    GameDataSetQuery()->SetStr(8, "kept");
    ASSERT_TRUE(GameDataSetQuery()->LoadStrFile("data/text.txt")); // any letter case
    EXPECT_STREQ(GameDataSetQuery()->GetStr(10047), "Start the game from its launcher.");
    EXPECT_STREQ(GameDataSetQuery()->GetStr(10461), "11");
    EXPECT_STREQ(GameDataSetQuery()->GetStr(7), "a=b %d");
    EXPECT_STREQ(GameDataSetQuery()->GetStr(4294967295u), "\xC4\xE3");
    EXPECT_STREQ(GameDataSetQuery()->GetStr(8), "kept");
}

TEST_F(DataSetTexts, AMissingTextShowsItsIdAndKeepsItsPlace) {
    const char* missing = GameDataSetQuery()->GetStr(987654);
    EXPECT_STREQ(missing, "text 987654");
    // Compares addresses, not characters: asking again must give the same pointer.
    EXPECT_EQ(GameDataSetQuery()->GetStr(987654), missing); // callers keep the pointer
    // A text set later is the text from then on.
    GameDataSetQuery()->SetStr(987654, "found");
    EXPECT_STREQ(GameDataSetQuery()->GetStr(987654), "found");
    EXPECT_STREQ(missing, "text 987654");
}

TEST_F(DataSetTexts, AnIdTheLoadedFileLacksIsTracedOnce) {
    std::vector<std::string> lines;
    auto previous = plat::trace::SetSink([&lines](const char* text) { lines.push_back(text); });
    GameDataSetQuery()->SetStr(876001, "set by hand");
    GameDataSetQuery()->GetStr(876002); // no file yet: the texts are a test's own
    cwd.Write("texts.txt", "876003=shipped\n");
    ASSERT_TRUE(GameDataSetQuery()->LoadStrFile("texts.txt"));
    GameDataSetQuery()->GetStr(876003);
    GameDataSetQuery()->GetStr(876004);
    GameDataSetQuery()->GetStr(876004);
    plat::trace::SetSink(previous);
    // Four lookups leave one line: 876002 was asked before any file was loaded, 876003 is in the
    // file, and the second request for 876004 is not traced again.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "dataset: no text 876004: the texts file has none\n");
}

// What the program's start says on stderr about its texts file.
std::string StderrOf(const std::function<void()>& run) {
    ::testing::internal::CaptureStderr();
    // Google Test allows one stderr capture at a time, so run must not start another.
    run();
    return ::testing::internal::GetCapturedStderr();
}

TEST_F(DataSetTexts, ABadLineIsRefusedAloneWithItsNumber) {
    // The bad line always stands between two good ones, so the checks on 1 and 3 show that reading
    // goes on past it. 4294967296 is one more than a 32-bit id can hold.
    const struct {
        const char* text;
        const char* refused;
    } cases[] = {
        {"1=one\nno equals\n3=three\n", "line 2: not <id>=<text>"},
        {"1=one\n=x\n3=three\n", "line 2: not <id>=<text>"},
        {"1=one\n-2=x\n3=three\n", "line 2: not <id>=<text>"},
        {"1=one\n4294967296=x\n3=three\n", "line 2: not <id>=<text>"},
        {"1=one\r\n12a=x\r\n3=three\r\n", "line 2: not <id>=<text>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        GameDataSetQuery()->Clear();
        cwd.Write("data/bad.txt", c.text);
        testsupport::TraceCapture trace;
        bool bLoaded = false;
        const std::string err =
            StderrOf([&] { bLoaded = GameDataSetQuery()->LoadStrFile("data/bad.txt"); });
        // A refused line does not make the load fail; only the trace and stderr tell of it.
        EXPECT_TRUE(bLoaded);
        EXPECT_NE(trace.Text().find(c.refused), std::string::npos) << trace.Text();
        EXPECT_STREQ(GameDataSetQuery()->GetStr(1), "one");
        EXPECT_STREQ(GameDataSetQuery()->GetStr(3), "three");
        // Said once on stderr, naming the first refused line.
        EXPECT_NE(err.find(std::string("1 line(s) refused, the first ") + c.refused),
                  std::string::npos)
            << err;
        // The first newline is also the last character, so stderr got exactly one line.
        EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
    }
    // An over-long line goes alone too; the texts around it stay.
    GameDataSetQuery()->Clear();
    cwd.Write("data/long.txt", "1=one\n2=" + std::string(5000, 'a') + "\n3=three\n");
    testsupport::TraceCapture trace;
    StderrOf([] { EXPECT_TRUE(GameDataSetQuery()->LoadStrFile("data/long.txt")); });
    EXPECT_NE(trace.Text().find("line 2: longer than 4096 bytes"), std::string::npos);
    EXPECT_STREQ(GameDataSetQuery()->GetStr(3), "three");
    EXPECT_STREQ(GameDataSetQuery()->GetStr(2), "text 2");
    // A clean file says nothing on stderr.
    cwd.Write("data/good.txt", "1=one\n");
    EXPECT_EQ(StderrOf([] { EXPECT_TRUE(GameDataSetQuery()->LoadStrFile("data/good.txt")); }), "");
}

TEST_F(DataSetTexts, AFileOfBadLinesTracesABoundedNumber) {
    std::string text;
    // With the only good line at the very end, finding id 9 proves that all 5000 bad ones were
    // read past.
    for (int i = 0; i < 5000; ++i)
        text += "bad line\n";
    text += "9=nine\n";
    cwd.Write("data/bad.txt", text);
    testsupport::TraceCapture trace;
    const std::string err =
        StderrOf([] { EXPECT_TRUE(GameDataSetQuery()->LoadStrFile("data/bad.txt")); });
    EXPECT_STREQ(GameDataSetQuery()->GetStr(9), "nine");
    std::size_t nLines = 0;
    // The comparison adds 1 for each newline, so this counts the traced lines.
    for (char c : trace.Text())
        nLines += c == '\n';
    EXPECT_LE(nLines, 40u);
    // 5000 refused less 4968 not shown leaves 32 traced one by one; this closing line makes 33,
    // within the 40 allowed above. The count on stderr still covers all 5000.
    EXPECT_NE(trace.Text().find("4968 more lines not shown"), std::string::npos) << trace.Text();
    EXPECT_NE(err.find("5000 line(s) refused, the first line 1"), std::string::npos) << err;
}

// A missing or oversized texts file leaves every text a stand-in: the
// person is told on stderr once, and each text shown then is a gap the
// demo runs' check sees, as with a file that lacks it.
TEST_F(DataSetTexts, AMissingOrOversizedFileIsToldAndItsGapsTraced) {
    // The text alone is 4 MiB; "1=" and the newline put the file 3 bytes above that.
    cwd.Write("data/huge.txt", "1=" + std::string(4u << 20, 'a') + "\n");
    // Stand-ins outlive Clear (callers keep them): each file asks its own id.
    const struct {
        const char* file;
        std::uint32_t idAsked;
    } cases[] = {{"data/none.txt", 876010}, {"data/huge.txt", 876011}};
    for (const auto& c : cases) {
        const char* file = c.file;
        const std::uint32_t idAsked = c.idAsked;
        SCOPED_TRACE(file);
        GameDataSetQuery()->Clear();
        GameDataSetQuery()->SetStr(5, "kept");
        testsupport::TraceCapture trace;
        const std::string err =
            StderrOf([&] { EXPECT_FALSE(GameDataSetQuery()->LoadStrFile(file)); });
        EXPECT_NE(err.find(std::string("dataset: the text file ") + file), std::string::npos)
            << err;
        EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
        // A failed load leaves the texts set earlier in place.
        EXPECT_STREQ(GameDataSetQuery()->GetStr(5), "kept");
        const std::string stand = "text " + std::to_string(idAsked);
        // One side is a std::string, so this compares characters, not pointers.
        EXPECT_EQ(GameDataSetQuery()->GetStr(idAsked), stand);
        // After a failed load a missing id is traced, whereas one asked for before any load, like
        // 876002 above, is not.
        EXPECT_NE(trace.Text().find("dataset: no " + stand), std::string::npos) << trace.Text();
    }
}

} // namespace
