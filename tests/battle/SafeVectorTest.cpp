// The safe vector answers a wrong index with a reset scratch element.
#include "battle/SafeVector.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Counts matching log lines, not matches: a line that holds the needle twice still adds 1.
int CountLines(const char* needle) {
    int n = 0;
    for (const std::string& line : testsupport::DebugLogLines())
        n += line.find(needle) != std::string::npos ? 1 : 0;
    return n;
}

struct Entry {
    int a = 0;
    int b = 0;
};

TEST(SafeVector, AWrongIndexIsLoggedAndAnsweredWithADefaultElement) {
    testsupport::TempCwd cwd;
    CSafeVector<Entry> v;
    // The vector is still empty, so even index 0 is wrong and the reference leads to the scratch
    // element, not to a stored one.
    Entry& e = v[0];
    EXPECT_EQ(e.a, 0);
    EXPECT_EQ(CountLines("CSafeVector()"), 1);
    EXPECT_EQ(CountLines("position error: *** include/SafeVector 39 crash! ***"), 1);

    e.a = 42; // writes through the scratch element reach nothing
    EXPECT_EQ(v.size(), 0u);
    EXPECT_EQ(v[0].a, 0) << "reset on every wrong index";

    v.push_back(Entry{1, 2});
    v.push_back(Entry{3, 4});
    v.push_back(Entry{5, 6});
    EXPECT_EQ(v[2].a, 5);
    EXPECT_EQ(v[-1].a, 0);
    EXPECT_EQ(v[3].a, 0);
    // A write through index -1 must not land in a neighbour: the stored b values stay 2, 4 and 6.
    v[-1].b = 9;
    EXPECT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].b, 2);
    EXPECT_EQ(v[1].b, 4);
    EXPECT_EQ(v[2].b, 6);
}

TEST(SafeVector, TheDefaultElementIsTheOneGiven) {
    testsupport::TempCwd cwd;
    CSafeVector<std::string> v(std::string(""));
    v[5] = "changed";
    EXPECT_EQ(v[5], "");
    // With no default given, a pointer element is answered as null.
    CSafeVector<int*> p;
    EXPECT_EQ(p[0], nullptr);
}

} // namespace
