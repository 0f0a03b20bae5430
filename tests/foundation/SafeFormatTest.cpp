/*
 * Checks a printf-like formatter that compares each conversion with the type of its argument
 * before writing. A match returns the full text length, even when the buffer cuts the text. A
 * mismatch returns -1, leaves the format itself in the buffer and logs the reason. The Fmt helper
 * folds result and buffer into one string, so tables can list accepted and refused calls alike.
 */
#include "foundation/SafeFormat.h"
#include "foundation/BaseFunc.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using testsupport::DebugLogLines;
using testsupport::TempCwd;

namespace {

// A negative result becomes the prefix "refused:", so a refusal can't pass for a text that happens
// to equal its format.
template <class... A> std::string Fmt(const char* format, const A&... args) {
    char buf[256];
    int n = SafeFormat(buf, format, args...);
    return n < 0 ? "refused:" + std::string(buf) : std::string(buf);
}

TEST(SafeFormat, FormatsMatchingArguments) {
    const std::int64_t big = 1000000000000LL;
    const std::uint64_t huge = UINT64_MAX;
    const char* none = nullptr;
    const std::string name = "Hero";
    // Narrow conversions keep the low bits: 70000 - 65536 = 4464 for "%hd", and 4000000002 -
    // 4294967296 = -294967294 for "%d".
    struct Case {
        std::string got, want;
    } cases[] = {
        {Fmt("%d gold", 5), "5 gold"},
        {Fmt("%s has %u items", name, 3u), "Hero has 3 items"},
        {Fmt("%I64d exp", big), "1000000000000 exp"},
        {Fmt("%I64u", huge), "18446744073709551615"},
        {Fmt("%lld", big), "1000000000000"},
        {Fmt("%I64d", 7), "7"},             // a 32-bit value for a 64-bit conversion
        {Fmt("%ld", std::int64_t{7}), "7"}, // 'l' is 32-bit; the value fits
        {Fmt("%d", 4000000002u), "-294967294"},
        {Fmt("%u", -1), "4294967295"},
        {Fmt("%hd", 70000), "4464"},
        {Fmt("%5.2f|%e", 3.14159, 0.5f), " 3.14|5.000000e-01"},
        {Fmt("%-4s|%4s", "ab", "cd"), "ab  |  cd"},
        {Fmt("%*d|%-*d|", 5, 42, 3, 1), "   42|1  |"},
        {Fmt("%.*s|%.*f", 2, "abcdef", -1, 1.5), "ab|1.500000"},
        {Fmt("%c%c", 'o', 'k'), "ok"},
        {Fmt("%x %X %o %#x", 255, 255, 8, 16), "ff FF 10 0x10"},
        {Fmt("100%% %s", none), "100% (null)"},
        {Fmt("no conversions", 1, 2), "no conversions"}, // surplus arguments are ignored
        {Fmt("\xb0\xa1%d", 1), "\xb0\xa1"
                               "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want);
}

TEST(SafeFormat, RefusesTextsThatDoNotMatchTheirArguments) {
    TempCwd cwd;
    ResetLogRing();
    // Too large for 32 bits, so "%d" refuses it, while the other test's 64-bit 7 passes through
    // "%ld".
    const std::int64_t big = 1000000000000LL;
    struct Case {
        std::string got;
        const char* format;
    } cases[] = {
        {Fmt("%d and %d", 1), "%d and %d"},
        {Fmt("%s", 5), "%s"},
        {Fmt("%d", "text"), "%d"},
        {Fmt("%n", 1), "%n"},
        {Fmt("%p", 1), "%p"},
        {Fmt("%S", "x"), "%S"},
        {Fmt("%ls", "x"), "%ls"},
        {Fmt("%1$d", 1), "%1$d"},
        {Fmt("%d", big), "%d"},
        {Fmt("%f", 1), "%f"},
        {Fmt("%Lf", 1.0), "%Lf"},
        {Fmt("%I64d", "x"), "%I64d"},
        {Fmt("%10000d", 1), "%10000d"},
        {Fmt("%*d", 99999, 1), "%*d"},
        {Fmt("%*d", 1.5, 1), "%*d"},
        {Fmt("%zu", 1), "%zu"},
        {Fmt("50%", 1), "50%"},
        {Fmt("%lc", 'x'), "%lc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, std::string("refused:") + c.format);
    auto lines = DebugLogLines();
    ASSERT_FALSE(lines.empty());
    // The first table row must also be the first line logged; rfind with position 0 tests for a
    // prefix.
    EXPECT_EQ(lines[0].rfind("SafeFormat refused \"%d and %d\": missing argument", 0), 0u);
}

TEST(SafeFormat, CutsToTheBufferOnCharacterBoundaries) {
    char six[6];
    EXPECT_EQ(SafeFormat(six, "%s", "abcdefgh"), 8); // the full length, as snprintf
    EXPECT_STREQ(six, "abcde");
    char five[5];
    // Five bytes leave room for four of text. Four would split the second two-byte character, so
    // three are kept while the result still reports 5.
    EXPECT_EQ(SafeFormat(five, "a%s", "\xb0\xa1\xb0\xa1"), 5);
    EXPECT_STREQ(five, "a\xb0\xa1"); // never half a character
    char one[1];
    EXPECT_EQ(SafeFormat(one, "%d", 12), 2);
    EXPECT_STREQ(one, "");
    char buf[8] = "x";
    // A null format gives -1 and empties the buffer.
    EXPECT_EQ(SafeFormat(buf, nullptr), -1);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(SafeFormatN(nullptr, 8, "%d", 1), -1);
    EXPECT_EQ(SafeFormatN(buf, 0, "%d", 1), -1);
}

} // namespace
