#include "foundation/BaseFunc.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using testsupport::DebugLogLines;
using testsupport::TempCwd;
using testsupport::TraceCapture;

namespace {

// Tokens, not lines: several entries may share a line and blanks split them.
const char* const kIni = "Lead=1\n"
                         "[setup]\n"
                         "Type=1 Name=abc\tEmpty=\r\n"
                         "Num=12px Word=abc Neg=-42 Plus=+7 Big=99999999999\n"
                         "Dup=x NotNum=abc NotNum=5\n"
                         "Spaced = 3 Later=[x]\n"
                         "Gone=1\n"
                         "[Setup]\n"
                         "Second=2\n"
                         "[other] Type=9 Only=5\n"
                         "[other]\n"
                         "Gone=2\n";

struct StringCase {
    const char* section;
    const char* key;
    bool found;
    const char* value; // output afterwards; it starts as "keep"
};

class IniFile : public ::testing::Test {
protected:
    void SetUp() override {
        ResetLogRing();
        cwd.Write("ini/test.ini", kIni);
    }
    TempCwd cwd;
};

TEST_F(IniFile, StringLookups) {
    TraceCapture quiet;
    const StringCase cases[] = {
        {"setup", "Type", true, "1"},
        {"SETUP", "Type", true, "1"},     // header compared without case
        {"setup", "type", false, "keep"}, // key compared with case
        {"setup", "Name", true, "abc"},
        {"setup", "Empty", true, "keep"}, // found, output unchanged
        {"setup", "Dup", true, "x"},
        {"setup", "NotNum", true, "abc"}, // the first key token wins
        {"setup", "Spaced", false, "keep"},
        {"setup", "Later", false, "keep"},  // "Later=[x]" ends the section
        {"setup", "Gone", false, "keep"},   // after the section ended
        {"setup", "Second", false, "keep"}, // second section of the name
        {"other", "Type", true, "9"},
        {"other", "Only", true, "5"},
        {"other", "Gone", false, "keep"},
        {"setup", "Lead", false, "keep"}, // before any header
        {"none", "Type", false, "keep"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        char out[32] = "keep";
        EXPECT_EQ(IniGetString("ini/test.ini", c.section, c.key, out, sizeof out, false), c.found);
        EXPECT_STREQ(out, c.value);
    }
}

TEST_F(IniFile, IntLookups) {
    TraceCapture quiet;
    struct Case {
        const char* key;
        bool found;
        int value; // starts as -7
    } const cases[] = {
        {"Type", true, 1},
        {"Num", true, 12},
        {"Neg", true, -42},
        {"Plus", true, 7},
        {"Empty", true, -7},
        {"Word", false, -7},
        // A value without a number doesn't match and the search goes on.
        {"NotNum", true, 5},
        {"Big", false, -7}, // out of range: refused, not wrapped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        int out = -7;
        EXPECT_EQ(IniGetInt("ini/test.ini", "Setup", c.key, &out, false), c.found);
        EXPECT_EQ(out, c.value);
    }
}

TEST_F(IniFile, MissingKeyGoesToTraceOrLog) {
    {
        TraceCapture trace;
        int out = 0;
        EXPECT_FALSE(IniGetInt("ini/test.ini", "Setup", "type", &out, false));
        EXPECT_EQ(trace.Text(), "Note: [Setup] type not found in ini/test.ini.\n");
        EXPECT_TRUE(DebugLogLines().empty());
    }
    {
        TraceCapture trace;
        char out[8];
        EXPECT_FALSE(IniGetString("ini/test.ini", "Setup", "type", out, sizeof out, true));
        EXPECT_EQ(trace.Text(), "");
        auto lines = DebugLogLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind("Error: [Setup] type not found in ini/test.ini. -- ", 0), 0u);
    }
}

TEST_F(IniFile, UnreadableFileIsSilent) {
    TraceCapture trace;
    char out[8] = "keep";
    int n = 3;
    EXPECT_FALSE(IniGetString("ini/missing.ini", "setup", "Type", out, sizeof out, true));
    EXPECT_FALSE(IniGetInt("ini/missing.ini", "setup", "Type", &n, true));
    EXPECT_FALSE(IniGetString("ini", "setup", "Type", out, sizeof out, true)); // a folder
    EXPECT_FALSE(IniGetString(nullptr, "setup", "Type", out, sizeof out, true));
    EXPECT_FALSE(IniGetString("ini/test.ini", nullptr, "Type", out, sizeof out, true));
    EXPECT_FALSE(IniGetString("ini/test.ini", "setup", nullptr, out, sizeof out, true));
    EXPECT_FALSE(IniGetString("ini/test.ini", "setup", "Type", nullptr, 8, true));
    EXPECT_FALSE(IniGetInt("ini/test.ini", "setup", "Type", nullptr, true));
    EXPECT_STREQ(out, "keep");
    EXPECT_EQ(n, 3);
    EXPECT_EQ(trace.Text(), "");
    EXPECT_TRUE(DebugLogLines().empty());
}

// Values that don't fit are refused whole rather than cut into a wrong value.
TEST_F(IniFile, OversizedInputIsRefusedNotCut) {
    const std::string longValue(1500, 'v');
    const std::string longSection(300, 's');
    cwd.Write("big.ini", "[a] Fit=12345 Long=" + longValue + " After=1 " + std::string(3000, 'x') +
                             "[b]" + std::string(3000, 'y') + " Gone=1\n[" + longSection +
                             "] K=1\n");
    TraceCapture trace;

    char small[6] = "keep";
    EXPECT_TRUE(IniGetString("big.ini", "a", "Fit", small, sizeof small, false));
    EXPECT_STREQ(small, "12345");
    char tiny[5] = "keep";
    EXPECT_FALSE(IniGetString("big.ini", "a", "Fit", tiny, sizeof tiny, false));
    EXPECT_STREQ(tiny, "keep");
    EXPECT_EQ(trace.Text(), "Error: [a] Fit has a bad value in big.ini.\n");

    // A token beyond 1023 bytes has lost its tail: its value is refused even
    // when the caller's output could hold it, and the search stops there.
    std::string huge(4096, '\0');
    EXPECT_FALSE(IniGetString("big.ini", "a", "Long", huge.data(), huge.size(), false));
    EXPECT_EQ(huge[0], '\0');

    // Tokens after a long one are still read from the right place, and a long
    // token with both brackets still ends the section.
    int n = 0;
    EXPECT_TRUE(IniGetInt("big.ini", "a", "After", &n, false));
    EXPECT_EQ(n, 1);
    EXPECT_FALSE(IniGetInt("big.ini", "a", "Gone", &n, false));

    // A section name too long for its header is never found, never cut.
    trace.Clear();
    EXPECT_FALSE(IniGetInt("big.ini", longSection.c_str(), "K", &n, false));
    EXPECT_NE(trace.Text().find(" K not found in big.ini."), std::string::npos);
}

TEST_F(IniFile, BinaryBytesStayInBounds) {
    std::string bin("[a]\nK=1\0junk]\n", 14);
    bin.append(std::string("\0\xff[\x01K=2\n", 8));
    for (int i = 0; i < 5000; ++i)
        bin.push_back(static_cast<char>(i * 37));
    cwd.Write("bin.ini", bin);
    char out[8] = "";
    EXPECT_TRUE(IniGetString("bin.ini", "a", "K", out, sizeof out, false));
    EXPECT_STREQ(out, "1"); // the text of a token ends at a NUL byte
}

} // namespace
