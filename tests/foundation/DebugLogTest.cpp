#include "foundation/BaseFunc.h"
#include "support/TestSupport.h"
#include "time/TimeSource.h"

#include <gtest/gtest.h>

using testsupport::DebugLogLines;

TEST(DebugLog, LineIsTextThenCtime) {
    testsupport::TempCwd cwd;
    plat::clock::SetWallTime(1236384000); // a fixed day keeps the file name stable
    EXPECT_EQ(LogMsg("abc"), 1);
    auto lines = DebugLogLines();
    plat::clock::ClearWallTime();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("abc -- ", 0), 0u);
    EXPECT_EQ(lines[0].size(), std::string("abc -- ").size() + 24); // ctime text without '\n'
}
