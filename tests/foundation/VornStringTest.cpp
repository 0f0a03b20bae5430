/*
 * Checks a reference-counted string whose copies share one block until one of them changes, plus
 * its printf-like Format and the bounded copy VornStrCopy. The tests look through GetData at the
 * count, length and capacity, and compare block addresses to see whether a step shared, reused or
 * replaced memory. Faulty calls are expected to log an assertion and go on, so many tests end by
 * counting assertion lines in the log. Format first measures an upper bound, opens a block of that
 * size and then writes, which is why capacity and length are checked apart.
 */
#include "foundation/VornString.h"
#include "foundation/BaseFunc.h"
#include "foundation/VornCommon.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

using testsupport::DebugLogLines;

namespace {

int Refs(const CVornString& s) {
    return s.GetData()->nRefs;
}

// Lines of today's log that start with `prefix`.
std::vector<std::string> LogLinesStartingWith(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& line : DebugLogLines()) {
        // Position 0 limits rfind to a match at the start of the line.
        if (line.rfind(prefix, 0) == 0)
            out.push_back(line);
    }
    return out;
}

int AssertLines() {
    int n = 0;
    // Counts lines with the marker at any position, since a log line can carry text before it.
    for (const auto& line : DebugLogLines())
        n += line.find("ASSERT(") != std::string::npos;
    return n;
}

TEST(VornString, EmptyStringsShareTheNilBlockAndLogNothing) {
    testsupport::TempCwd cwd;
    {
        CVornString a;
        CVornString b(a);
        CVornString c(static_cast<const char*>(nullptr));
        CVornString d("");
        CVornString e;
        e = b;
        e = std::string();
        // Each way to an empty string, from null, "", a copy or an assignment, must end at the
        // same nil block.
        for (const CVornString* s : {&a, &b, &c, &d, &e}) {
            EXPECT_EQ(s->GetData(), _VornDataNil);
            EXPECT_EQ(s->GetLength(), 0);
            EXPECT_STREQ(static_cast<const char*>(*s), "");
        }
    }
    // Copies of the nil block aren't counted: the count is still -1 after five strings have used
    // and left it.
    EXPECT_EQ(_VornDataNil->nRefs, -1);
    EXPECT_EQ(_VornDataNil->nDataLength, 0);
    EXPECT_EQ(_VornDataNil->nAllocLength, 0);
    EXPECT_EQ(AssertLines(), 0);
}

TEST(VornString, CopiesShareUntilOneWrites) {
    testsupport::TempCwd cwd;
    CVornString a("hello");
    EXPECT_EQ(Refs(a), 1);
    EXPECT_EQ(a.GetData()->nAllocLength, 5); // no spare room
    {
        CVornString b(a);
        CVornString c;
        c = a;
        // The casts compare addresses, not text: equal pointers prove that the block is shared.
        EXPECT_EQ(static_cast<const char*>(b), static_cast<const char*>(a));
        EXPECT_EQ(static_cast<const char*>(c), static_cast<const char*>(a));
        EXPECT_EQ(Refs(a), 3);

        // Writing moves b to a block of its own, which takes the count of the old one from 3 to 2.
        b += "!";
        EXPECT_NE(static_cast<const char*>(b), static_cast<const char*>(a));
        EXPECT_STREQ(b, "hello!");
        EXPECT_STREQ(a, "hello");
        EXPECT_EQ(Refs(a), 2);
        EXPECT_EQ(Refs(b), 1);

        const CVornString& self = c;
        // Releasing the old block before taking the new one would be wrong here, as both are the
        // same.
        c = self; // self-assignment keeps the share
        EXPECT_EQ(Refs(a), 2);
    }
    EXPECT_EQ(Refs(a), 1);
    EXPECT_EQ(AssertLines(), 0);
}

TEST(VornString, AssigningAnUnchangedTextKeepsTheBlock) {
    testsupport::TempCwd cwd;
    CVornString s;
    s = "abc";
    // Remembers the block's address, to tell later whether an assignment replaced it.
    const char* block = s;
    s = "abc";
    EXPECT_EQ(static_cast<const char*>(s), block);

    CVornString shared(s);
    s = "abc"; // equal text: still shared, no copy
    EXPECT_EQ(static_cast<const char*>(s), block);
    EXPECT_EQ(Refs(s), 2);

    // Different text while shared: s must move away, leaving the other string as sole owner of
    // "abc".
    s = "abd";
    EXPECT_NE(static_cast<const char*>(s), block);
    EXPECT_STREQ(shared, "abc");
    EXPECT_EQ(Refs(shared), 1);

    s = static_cast<const char*>(nullptr);
    EXPECT_EQ(s.GetLength(), 0);
    EXPECT_STREQ(s, "");

    // a text inside the string's own block
    CVornString t("abcdef");
    // The source lies in the block being replaced, so it has to be read before that block is
    // released or overwritten.
    t = static_cast<const char*>(t) + 2;
    EXPECT_STREQ(t, "cdef");
    EXPECT_EQ(t.GetLength(), 4);

    CVornString u;
    u = std::string("x\0y", 3); // a standard string may hold a zero byte
    EXPECT_EQ(u.GetLength(), 3);
    // A comparison that stopped at the zero byte would find "x" equal and keep the length 3; the
    // length has to count too.
    u = "x";
    EXPECT_EQ(u.GetLength(), 1);
    EXPECT_TRUE("x" == u);
    EXPECT_TRUE(u == "x");
    EXPECT_FALSE(u == "y");
    EXPECT_EQ(AssertLines(), 0);
}

TEST(VornString, AppendReallocatesUnlessThereIsRoom) {
    testsupport::TempCwd cwd;
    CVornString s("ab");
    const char* before = s;
    s += "cd";
    EXPECT_NE(static_cast<const char*>(s), before); // exact-size blocks: every append moves
    EXPECT_STREQ(s, "abcd");
    s += static_cast<const char*>(nullptr);
    // Null and "" add nothing, so the text stays as it was.
    s += "";
    EXPECT_STREQ(s, "abcd");
    s += s; // appending itself reads the old block before releasing it
    EXPECT_STREQ(s, "abcdabcd");
    EXPECT_EQ(s.GetLength(), 8);

    CVornString r("xy");
    // Grows the capacity to 10 and keeps the text; the length stays 2 until something is written.
    char* buf = r.OpenBuffer(10);
    EXPECT_STREQ(buf, "xy");
    EXPECT_EQ(r.GetLength(), 2);
    r.CloseBuffer();
    const char* roomy = r;
    // 2 + 3 + 2 = 7 characters fit into 10, so both appends stay in place. The four added later
    // make 11 and force a new block.
    r += "123";
    r += CVornString("45");
    EXPECT_EQ(static_cast<const char*>(r), roomy); // in place
    EXPECT_STREQ(r, "xy12345");
    EXPECT_EQ(r.GetData()->nAllocLength, 10);
    r += "6789";
    EXPECT_NE(static_cast<const char*>(r), roomy);
    EXPECT_STREQ(r, "xy123456789");
    EXPECT_EQ(AssertLines(), 0);
}

TEST(VornString, BufferWritesNeverTouchSharedOrOutOfBlockBytes) {
    testsupport::TempCwd cwd;
    CVornString a("text");
    CVornString b(a);
    // The request is smaller than the text, yet the four characters survive, as "TExt" shows
    // below.
    char* buf = b.OpenBuffer(2); // shared: b gets its own block first
    EXPECT_NE(static_cast<const char*>(buf), static_cast<const char*>(a));
    std::memcpy(buf, "TE", 2);
    b.CloseBuffer();
    EXPECT_STREQ(a, "text");
    EXPECT_STREQ(b, "TExt");

    buf = b.OpenBuffer(8);
    std::strcpy(buf, "12345678");
    // An explicit length cuts the text, although eight characters were written.
    b.CloseBuffer(3);
    EXPECT_STREQ(b, "123");
    buf = b.OpenBuffer(8); // room enough already: the same block
    // Writes no terminator; CloseBuffer has to set it, at the capped length 8 rather than at 50.
    std::memcpy(buf, "12345678", 8);
    b.CloseBuffer(50); // past the capacity: logged and held at the capacity
    EXPECT_EQ(b.GetLength(), 8);
    EXPECT_STREQ(b, "12345678");
    auto lines =
        LogLinesStartingWith(BRISEL_LOG_STAR "ASSERT(nNewLength <= GetData()->nAllocLength) in ");
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_NE(lines.at(0).find("VornString"), std::string::npos);

    CVornString e;
    // Asking for no room on an empty string allocates nothing and hands out the nil block's own
    // bytes, so the caller must not write there.
    char* nil = e.OpenBuffer(0);
    e.CloseBuffer();
    EXPECT_EQ(nil, _VornDataNil->data());
    EXPECT_EQ(e.GetData(), _VornDataNil);
}

struct FormatCase {
    const char* name;
    // A plain function pointer, which the lambdas below convert to because they capture nothing.
    CVornString (*make)();
    const char* text;
    int capacity; // the measured length the block was opened with
};

// Formats through a non-literal format, for the conversions that the
// compiler's printf check does not know.
CVornString FormatWith(const char* fmt, long long a, unsigned long long b) {
    CVornString s;
    s.Format(fmt, a, b);
    return s;
}

// The capacities show the measure at work. A plain integer counts as 32, so "%d items" gives 32 +
// 6 = 38 and "%I64d|%I64u" gives 32 + 1 + 32 = 65. "%c" counts as 2, so "%-6s|%c" gives 6 + 1 + 2
// = 9. A change to the measure changes these numbers even when the texts stay right.
const FormatCase kFormatCases[] = {
    {"NullText",
     [] {
         CVornString s;
         const char* volatile none = nullptr; // hidden from the compiler's check
         s.Format("%s", none);
         return s;
     },
     "(null)", 6},
    {"Integer",
     [] {
         CVornString s;
         s.Format("%d items", 42);
         return s;
     },
     "42 items", 38},
    {"FixedPointExact",
     [] {
         CVornString s;
         s.Format("%5.2f", 3.14159);
         return s;
     },
     " 3.14", 10}, // measured as "%*.*f" with 5 and 8: "3.14159000"
    {"WideFixedPoint",
     [] {
         CVornString s;
         s.Format("%12.1f|", -2.5);
         return s;
     },
     "        -2.5|", 13},
    {"PrecisionCutsText",
     [] {
         CVornString s;
         s.Format("%.3s", "abcdef");
         return s;
     },
     "abc", 3},
    {"WidthRaisesText",
     [] {
         CVornString s;
         s.Format("%-6s|%c", "ab", 'z');
         return s;
     },
     "ab    |z", 9},
    {"PercentAndDoubleByte",
     [] {
         CVornString s;
         s.Format("\xc4\xe3%%%u", 7u); // GBK character, "%%", number
         return s;
     },
     "\xc4\xe3%7", 35},
    {"Int64Prefix", [] { return FormatWith("%I64d|%I64u", -5, 18446744073709551615ull); },
     "-5|18446744073709551615", 65},
    {"AlternateHex",
     [] {
         CVornString s;
         s.Format("%#x", 255u);
         return s;
     },
     "0xff", 34},
};

// GoogleTest calls this to show a failing parameter; without it the struct would be printed as raw
// bytes.
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

class VornStringFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(VornStringFormat, WritesTheTextIntoTheMeasuredBlock) {
    testsupport::TempCwd cwd;
    const FormatCase& c = GetParam();
    CVornString s = c.make();
    EXPECT_STREQ(s, c.text);
    EXPECT_EQ(s.GetLength(), static_cast<int>(std::strlen(c.text)));
    // The block keeps its measured size after writing; it isn't shrunk to the text.
    EXPECT_EQ(s.GetData()->nAllocLength, c.capacity);
    EXPECT_EQ(AssertLines(), 0);
}

// The case name becomes part of the test name, so it must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, VornStringFormat, testing::ValuesIn(kFormatCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VornString, FormatKeepsLongResultsWholeAndLogsThemOnce) {
    testsupport::TempCwd cwd;
    std::string big(1500, 'x');
    CVornString s;
    s.Format("%s", big.c_str());
    EXPECT_EQ(s.GetLength(), 1500);
    EXPECT_EQ(std::string(s), big);
    // The log line carries the start of the long text after the condition.
    auto lines = LogLinesStartingWith("GetLength() >= 1024;xxxx");
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(DebugLogLines().size(), 1u);

    CVornString shortOne;
    // 1023 is the longest result that isn't logged, so the number of lines stays at 1.
    shortOne.Format("%s", std::string(1023, 'y').c_str());
    EXPECT_EQ(DebugLogLines().size(), 1u);
}

TEST(VornString, FormatMayReadItsOwnText) {
    testsupport::TempCwd cwd;
    CVornString s("abc");
    // Both arguments point into the block that Format replaces, so it must stay alive until the
    // new text is written.
    s.Format("%s-%s", static_cast<const char*>(s), static_cast<const char*>(s));
    EXPECT_STREQ(s, "abc-abc");

    // with room to spare the old text would be overwritten while it is read
    char* buf = s.OpenBuffer(64);
    std::strcpy(buf, "room");
    s.CloseBuffer();
    // The result needs just 6 of the 64 characters, so capacity alone would not force a new block.
    s.Format("[%s]", static_cast<const char*>(s));
    EXPECT_STREQ(s, "[room]");

    CVornString shared("keep");
    CVornString other(shared);
    // The argument is the block both strings share. Formatting must give other its own block and
    // drop one reference, leaving a count of 1.
    other.Format("%s!", static_cast<const char*>(shared));
    EXPECT_STREQ(shared, "keep");
    EXPECT_STREQ(other, "keep!");
    EXPECT_EQ(Refs(shared), 1);
}

TEST(VornString, FormatSoftAssertionsLogAndGoOn) {
    testsupport::TempCwd cwd;
    CVornString s("before");
    const char* noFormat = nullptr;
    // A null format is the fault under test, not a slip to warn of.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
    s.Format(noFormat);
#pragma GCC diagnostic pop
    // A null format is logged and leaves the old text in place.
    EXPECT_STREQ(s, "before");
    EXPECT_EQ(
        LogLinesStartingWith(BRISEL_LOG_STAR "ASSERT(CVornString::IsValidString(lpszFormat)) in ")
            .size(),
        1u);

    // The width comes from the argument: -6 logs once, then pads "12" on the right to six
    // characters.
    s.Format("%*d|", -6, 12); // a negative width aligns left
    EXPECT_STREQ(s, "12    |");
    EXPECT_EQ(LogLinesStartingWith(BRISEL_LOG_STAR "ASSERT(nWidth >= 0) in ").size(), 1u);

    // a conversion unknown to the measure is measured as 0; the written text
    // still fits because the written length is checked
    const char* unknown = "a%yb%s";
    s.Format(unknown, "cd");
    EXPECT_EQ(LogLinesStartingWith(BRISEL_LOG_STAR "ASSERT(FALSE) in ").size(), 1u);
    // Standard C doesn't define "%y", so the exact text isn't compared, only that it stays within
    // the block.
    EXPECT_GE(s.GetLength(), 2);
    EXPECT_LE(s.GetData()->nDataLength, s.GetData()->nAllocLength);
}

TEST(VornString, CopiesAcrossThreadsKeepTheCountExact) {
    CVornString shared("shared text");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&shared] {
            for (int i = 0; i < 20000; ++i) {
                // Each round takes two references and drops both, 80000 rounds over four threads.
                // A single lost update would leave the final count different from 1.
                CVornString copy(shared);
                CVornString other;
                other = copy;
            }
        });
    }
    // The count is read after the joins, when no thread still holds a copy.
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(Refs(shared), 1);
}

struct CopyCase {
    const char* name;
    const char* src;
    std::size_t size;
    bool result;
    const char* dest; // expected contents of the 8-byte destination
    bool logged;
};

// A cut still counts as success but is logged. Size zero and a null source are refused without a
// log line, while sizes that are negative as 32-bit numbers are refused with an assertion.
const CopyCase kCopyCases[] = {
    {"Fits", "abc", 4, true, "abc", false},
    {"CutToSize", "abcdef", 4, true, "abc", true},
    {"ExactlyOneShort", "abcd", 4, true, "abc", true},
    {"SizeOne", "abc", 1, true, "", true},
    {"SizeZero", "abc", 0, false, "#######", false},
    {"NullSource", nullptr, 4, false, "#######", false},
    {"NegativeSize", "abc", static_cast<std::size_t>(-1), false, "#######", false},
    {"NegativeAs32Bit", "abc", 0x80000000u, false, "#######", false},
};

void PrintTo(const CopyCase& c, std::ostream* os) {
    *os << c.name;
}

class VornStrCopyCase : public testing::TestWithParam<CopyCase> {};

TEST_P(VornStrCopyCase, CopiesBoundedOrRefuses) {
    testsupport::TempCwd cwd;
    const CopyCase& c = GetParam();
    char dest[8];
    // Seven marks and a terminator, so an untouched destination reads as "#######" and differs
    // from one that was emptied.
    std::memset(dest, '#', 7);
    dest[7] = '\0';
    // The size includes the terminator: with 4, "abc" fits and "abcd" loses its last character.
    EXPECT_EQ(VornStrCopy(dest, c.src, c.size), c.result);
    EXPECT_STREQ(dest, c.dest);
    EXPECT_EQ(LogLinesStartingWith(std::string("VornStrCopy Error;") + (c.src ? c.src : "")).size(),
              c.logged ? 1u : 0u);
    // Leaves the two negative sizes, the refusals that must log an assertion.
    bool refusedSize = c.src && c.size > 0 && !c.result;
    EXPECT_EQ(LogLinesStartingWith(BRISEL_LOG_STAR "ASSERT(false) in ").size(),
              refusedSize ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, VornStrCopyCase, testing::ValuesIn(kCopyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VornStrCopy, NullDestinationIsRefused) {
    EXPECT_FALSE(VornStrCopy(nullptr, "abc", 4));
}

} // namespace
