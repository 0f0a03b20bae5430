#include "foundation/DebugLog.h"
#include "foundation/BaseFunc.h"
#include "support/LocalTime.h"
#include "support/TestSupport.h"
#include "time/TimeSource.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>

using testsupport::DebugLogLines;
using testsupport::TempCwd;
using testsupport::TraceCapture;

namespace {

class DebugLog : public ::testing::Test {
protected:
    TempCwd cwd;
    // File names and ctime texts read the same on every machine.
    testsupport::UtcWallClock day{1236427200}; // Sat Mar  7 12:00:00 2009 UTC
};

TEST_F(DebugLog, LineIsTextThenCtime) {
    EXPECT_EQ(LogMsg("abc"), 1);
    // Day without a leading zero, the text first, then ctime with its line feed.
    EXPECT_EQ(cwd.Read("debug/2009_3_7.log"), "abc -- Sat Mar  7 12:00:00 2009\n");
    EXPECT_EQ(LogText("%s=%d", "n", 5), 1);
    EXPECT_EQ(cwd.Read("debug/2009_3_7.log"),
              "abc -- Sat Mar  7 12:00:00 2009\nn=5 -- Sat Mar  7 12:00:00 2009\n");
}

TEST_F(DebugLog, RingDropsRecentRepeats) {
    EXPECT_EQ(LogMsg("%s", ""), 0); // the empty ring slots hold the empty text
    EXPECT_EQ(LogMsg("first"), 1);
    EXPECT_EQ(LogMsg("first"), 0);
    EXPECT_EQ(LogMsg("%s", "first"), 0); // compared after formatting
    EXPECT_EQ(LogText("first"), 0);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(LogMsg("other %d", i), 1);
    EXPECT_EQ(LogMsg("first"), 0); // still one of the last eight
    EXPECT_EQ(LogMsg("other 7"), 1);
    EXPECT_EQ(LogMsg("first"), 1); // eight others since: written again
    EXPECT_EQ(LogMsg(nullptr), 0);
    auto lines = DebugLogLines();
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines.front().rfind("first -- ", 0), 0u);
    EXPECT_EQ(lines.back().rfind("first -- ", 0), 0u);
}

TEST_F(DebugLog, LongTextsAreCutAt1023Bytes) {
    EXPECT_EQ(LogMsg("%s", std::string(2000, 'a').c_str()), 1);
    // A cut through a double-byte character drops its first half as well.
    std::string split = std::string(1022, 'b') + "\xb0\xa1" + "tail";
    EXPECT_EQ(LogText("%s", split.c_str()), 1);
    auto lines = DebugLogLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string(1023, 'a') + " -- Sat Mar  7 12:00:00 2009");
    EXPECT_EQ(lines[1], std::string(1022, 'b') + " -- Sat Mar  7 12:00:00 2009");

    TraceCapture trace;
    DebugTrace("%s", std::string(2000, 'c').c_str());
    EXPECT_EQ(trace.Text(), std::string(1023, 'c') + "\n");
    EXPECT_TRUE(std::filesystem::exists("debug/2009_3_7.log"));
    EXPECT_EQ(DebugLogLines().size(), 2u); // the trace never goes to the file
}

TEST_F(DebugLog, TheFileHoldsUtf8OfTheGameText) {
    // "中文" in the game's code page, then a byte that is no character.
    EXPECT_EQ(LogMsg("%s \xd6\xd0\xce\xc4 \xff", "text:"), 1);
    EXPECT_EQ(cwd.Read("debug/2009_3_7.log"),
              "text: \xe4\xb8\xad\xe6\x96\x87 ? -- Sat Mar  7 12:00:00 2009\n");
}

TEST_F(DebugLog, UnwritableLogLosesTheLineQuietly) {
    cwd.Write("debug", "a file where the folder should be");
    EXPECT_EQ(LogMsg("lost"), 0);
}

int FailingCheck(int v) {
    IF_NOT(v % 2 == 0) return -1;
    return v / 2;
}

TEST_F(DebugLog, SoftAssertionsLogOnceAndGoOn) {
    int v = 3;
    for (int i = 0; i < 3; ++i)
        ASSERT(v % 2 == 0); // a '%' in the expression is text, not a conversion
    ASSERT(v == 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(FailingCheck(v), -1);
    EXPECT_EQ(FailingCheck(4), 2);

    auto lines = DebugLogLines();
    ASSERT_EQ(lines.size(), 2u);
    const std::string star = "\xa1\xef"; // the star in the game's code page
    // The source file as the tree names it, not the folder it was built in.
    const std::string file = "tests/foundation/DebugLogTest.cpp";
    EXPECT_EQ(std::string(__FILE__), file);
    EXPECT_EQ(lines[0].rfind(star + "ASSERT(v % 2 == 0) in ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(" line of " + file + star + " -- "), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1].rfind(star + "IF_NOT(v % 2 == 0)" + star + " in " + file + ", ", 0), 0u)
        << lines[1];
}

// A day's file with a small cap, restored afterwards.
class CappedLog : public DebugLog {
protected:
    static constexpr std::size_t kCap = 1024;
    CappedLog() : m_oldCap(SetLogFileCap(kCap)) {}
    ~CappedLog() override { SetLogFileCap(m_oldCap); }
    std::size_t FileSize() const { return std::filesystem::file_size("debug/2009_3_7.log"); }

private:
    std::size_t m_oldCap;
};

TEST_F(CappedLog, FullFileKeepsItsFirstLinesAndCountsTheRestInOneLine) {
    const long long droppedBefore = LogLinesDroppedAtCap();
    int written = 0;
    for (int i = 0; i < 100; ++i)
        written += LogMsg("line %d of the flood", i);
    ASSERT_GT(written, 5);
    ASSERT_LT(written, 100);
    EXPECT_LE(FileSize(), kCap);

    auto lines = DebugLogLines();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(written) + 1);
    for (int i = 0; i < written; ++i)
        EXPECT_EQ(lines[i].rfind("line " + std::to_string(i) + " of the flood -- ", 0), 0u);
    const int dropped = 100 - written;
    const std::string notice = "Debug log full at 1024 bytes; later lines of this day dropped: ";
    char count[16];
    std::snprintf(count, sizeof count, "%010d", dropped);
    EXPECT_EQ(lines.back(), notice + count + " -- Sat Mar  7 12:00:00 2009");
    EXPECT_EQ(LogLinesDroppedAtCap() - droppedBefore, dropped);

    // A later run of the program on the same day (a fresh ring) goes on
    // counting in the same line; the file stays at its size.
    const auto sizeWhenFull = FileSize();
    ResetLogRing();
    EXPECT_EQ(LogMsg("after a restart"), 0);
    lines = DebugLogLines();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(written) + 1);
    std::snprintf(count, sizeof count, "%010d", dropped + 1);
    EXPECT_EQ(lines.back(), notice + count + " -- Sat Mar  7 12:00:00 2009");
    EXPECT_EQ(FileSize(), sizeWhenFull);

    // The next day starts a file of its own.
    plat::clock::SetWallTime(1236427200 + 86400);
    EXPECT_EQ(LogMsg("a new day"), 1);
    EXPECT_EQ(cwd.Read("debug/2009_3_8.log"), "a new day -- Sun Mar  8 12:00:00 2009\n");
}

TEST_F(CappedLog, FileFilledByOthersGetsNoNoticeBeyondItsCap) {
    // Whatever filled the file left no room for the notice: the line is
    // counted but the file is not touched.
    const std::string full(kCap - 10, 'x');
    cwd.Write("debug/2009_3_7.log", full + "\n");
    const long long droppedBefore = LogLinesDroppedAtCap();
    EXPECT_EQ(LogMsg("one more"), 0);
    EXPECT_EQ(cwd.Read("debug/2009_3_7.log"), full + "\n");
    EXPECT_EQ(LogLinesDroppedAtCap() - droppedBefore, 1);
}

TEST_F(DebugLog, LineBudgetKeepsTheFirstLinesAndSumsUpTheRest) {
    {
        CLogLineBudget budget("Source", 3);
        EXPECT_EQ(LogMsg("a"), 1);
        EXPECT_EQ(LogMsg("a"), 0); // a repeat costs nothing from the budget
        EXPECT_EQ(LogMsg("b"), 1);
        EXPECT_EQ(LogMsg("c"), 1);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(LogMsg("over %d", i), 0);
        // Lines of another thread are not this stretch's.
        int other = -1;
        std::thread([&] { other = LogMsg("from a helper thread"); }).join();
        EXPECT_EQ(other, 1);
        EXPECT_EQ(budget.Written(), 3);
        EXPECT_EQ(budget.Dropped(), 5);
    }
    EXPECT_EQ(LogMsg("after"), 1); // the budget ended with its scope
    {
        CLogLineBudget quiet("Quiet", 3);
        EXPECT_EQ(LogMsg("within"), 1);
    } // nothing dropped: no summary

    auto lines = DebugLogLines();
    ASSERT_EQ(lines.size(), 7u);
    const char* expected[] = {"a",
                              "b",
                              "c",
                              "from a helper thread",
                              "Source: 5 log lines dropped over a budget of 3",
                              "after",
                              "within"};
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], std::string(expected[i]) + " -- Sat Mar  7 12:00:00 2009");
}

TEST_F(DebugLog, NestedBudgetsCountInTheInnermostAndItsSummaryInTheOuter) {
    {
        CLogLineBudget outer("Outer", 2);
        EXPECT_EQ(LogMsg("outer 1"), 1);
        {
            CLogLineBudget inner("Inner", 1);
            EXPECT_EQ(LogMsg("inner 1"), 1);
            EXPECT_EQ(LogMsg("inner 2"), 0);
        } // its summary is the outer budget's second line
        EXPECT_EQ(LogMsg("outer 2"), 0);
        EXPECT_EQ(outer.Written(), 2);
        EXPECT_EQ(outer.Dropped(), 1);
    }
    auto lines = DebugLogLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2].rfind("Inner: 1 log lines dropped over a budget of 1 -- ", 0), 0u);
    EXPECT_EQ(lines[3].rfind("Outer: 1 log lines dropped over a budget of 2 -- ", 0), 0u);
}

} // namespace
