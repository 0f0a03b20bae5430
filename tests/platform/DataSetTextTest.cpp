#include "dataset/GameDataSet.h"
#include "support/TestSupport.h"
#include "trace/DebugOutput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class DataSetTexts : public ::testing::Test {
protected:
    void SetUp() override { GameDataSetQuery()->Clear(); }
    void TearDown() override { GameDataSetQuery()->Clear(); }
    testsupport::TempCwd cwd;
};

TEST_F(DataSetTexts, TextsByIdLoadFromAFileOfOurs) {
    cwd.Write("data/Text.txt", "; window texts\r\n"
                               "10047=Start the game from its launcher.\r\n"
                               "\n"
                               "10461=11\n"
                               "7=a=b %d\n"
                               "4294967295=\xC4\xE3\n");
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
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "dataset: no text 876004: the texts file has none\n");
}

TEST_F(DataSetTexts, AMalformedFileIsRefusedWhole) {
    const char* bad[] = {"1=one\nno equals\n", "1=one\n=x\n", "1=one\n-2=x\n",
                         "1=one\n4294967296=x\n", "1=one\n12a=x\n"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        cwd.Write("data/bad.txt", text);
        testsupport::TraceCapture trace;
        EXPECT_FALSE(GameDataSetQuery()->LoadStrFile("data/bad.txt"));
        EXPECT_NE(trace.Text().find("line 2"), std::string::npos);
        EXPECT_STREQ(GameDataSetQuery()->GetStr(1), "text 1");
    }
    cwd.Write("data/long.txt", "1=" + std::string(5000, 'a') + "\n");
    EXPECT_FALSE(GameDataSetQuery()->LoadStrFile("data/long.txt"));
    EXPECT_FALSE(GameDataSetQuery()->LoadStrFile("data/none.txt"));
}

} // namespace
