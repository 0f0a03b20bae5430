/*
 * Checks shared helpers for text, numbers, folders and registry values, then the masking of
 * forbidden words and the breaking and drawing of text blocks. The GlobalUtil fixture empties the
 * log ring and provides a temporary folder, so a test can count log lines and look at the folders
 * it made; WordFilter adds a word table in the global role data. Several text cases use
 * double-byte characters whose second byte equals a special ASCII character, since code that walks
 * single bytes would take half of one for an escape or separator. The drawing test reads back the
 * calls kept by the graphics recorder.
 */
#include "crt/CrtRand.h"
#include "dataset/GameDataSet.h"
#include "foundation/BaseFunc.h"
#include "foundation/GlobalFunc.h"
#include "foundation/SafePath.h"
#include "foundation/gametext/GameText.h"
#include "foundation/regwrite/RegWrite.h"
#include "gfx/GfxRecorder.h"
#include "registry/Registry.h"
#include "roledata/RoleData.h"
#include "support/LocalTime.h"
#include "support/TestSupport.h"
#include "time/TimeSource.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using testsupport::DebugLogLines;
using testsupport::TempCwd;

namespace {

// "啊" (b0a1) and a character whose second byte has the value of '\\' (955c)
// or '~' (817e).
const std::string kA = "\xb0\xa1";
const std::string kBackslashTrail = "\x95\x5c";
const std::string kTildeTrail = "\x81\x7e";

class GlobalUtil : public ::testing::Test {
protected:
    // Tests compare the exact number of log lines, so lines left by an earlier test have to go
    // first.
    void SetUp() override { ResetLogRing(); }
    TempCwd cwd;
};

TEST_F(GlobalUtil, InsertThousandsCommas) {
    // Commas are set by counting characters from the right, digits or not: the seven characters of
    // "-123456" give "-,123,456". In the last case size 6 leaves five characters and the
    // terminator, so "1,234,567" is cut to "1,234".
    struct Case {
        const char* in;
        int size;
        const char* out;
    } cases[] = {
        {"1234567", 32, "1,234,567"}, {"123", 32, "123"},        {"-123456", 32, "-,123,456"},
        {"1234", 32, "1,234"},        {"abcdef", 32, "abc,def"}, {"1234567", 6, "1,234"},
    };
    for (const auto& c : cases) {
        char buf[32];
        std::strcpy(buf, c.in);
        InsertThousandsCommas(buf, c.size);
        EXPECT_STREQ(buf, c.out) << c.in;
    }
    InsertThousandsCommas(nullptr, 10);
    auto lines = DebugLogLines(); // the cut copy reports itself
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("VornStrCopy Error;1,234,567 -- ", 0), 0u);
}

TEST_F(GlobalUtil, ConvertTextModes) {
    // Mode 0 turns the written escapes for tab, line end and backspace into the characters, mode 1
    // turns "~" into a blank, and mode 2 sets at most two commas, so "1234567890" keeps four
    // digits in front. Mode 7 stands for an unknown mode and leaves the text as it is.
    struct Case {
        std::string in;
        int mode;
        std::string out;
    } cases[] = {
        {"a\\tb\\nc\\bd\\n", 0, "a\tb\nc\bd\n"},
        {"no escapes", 0, "no escapes"},
        {kBackslashTrail + "n" + "\\n", 0, kBackslashTrail + "n\n"}, // a second byte is no escape
        {"a~b~c", 1, "a b~c"},
        {kTildeTrail + "~x", 1, kTildeTrail + " x"},
        {"1234567890", 2, "1234,567,890"},
        {"1234567", 2, "1,234,567"},
        {"123456", 2, "123,456"},
        {"1234", 2, "1,234"},
        {"123", 2, "123"},
        {"a~b\\n", 7, "a~b\\n"},
        {"", 0, ""},
    };
    for (const auto& c : cases) {
        char buf[64];
        std::strcpy(buf, c.in.c_str());
        EXPECT_EQ(ConvertText(buf, c.mode), buf);
        EXPECT_EQ(std::string(buf), c.out) << c.in << " mode " << c.mode;
    }
    EXPECT_EQ(ConvertText(nullptr, 0, 10), nullptr);
    // Nine characters and a terminator would need ten bytes. InsertThousandsCommas cuts in such a
    // case; here the digits stay complete, as a cut amount would read as a smaller one.
    char tight[8] = "1234567"; // two commas would not fit: the number stays whole
    ConvertText(tight, 2);
    EXPECT_STREQ(tight, "1234567");
}

// The whole range fits the grouped texts' own buffer, and the sign is one of
// the characters mode 2 counts, as every window showing an amount relies on.
TEST_F(GlobalUtil, GroupedNumbersCoverTheirWholeRange) {
    EXPECT_EQ(GroupedNumber(0), "0");
    EXPECT_EQ(GroupedNumber(4294967295u), "4294,967,295");
    EXPECT_EQ(GroupedNumber(UINT64_MAX), "18446744073709,551,615");
    EXPECT_EQ(GroupedSignedNumber(1234567), "1,234,567");
    EXPECT_EQ(GroupedSignedNumber(-1234), "-1,234");
    EXPECT_EQ(GroupedSignedNumber(INT64_MIN), "-9223372036854,775,808");
}

TEST_F(GlobalUtil, ReplaceAllText) {
    char buf[32] = "aaaa";
    ReplaceAllText(buf, "aa", "b");
    EXPECT_STREQ(buf, "bb");
    std::strcpy(buf, "one two one");
    ReplaceAllText(buf, "one", "three");
    EXPECT_STREQ(buf, "three two three");
    // An empty search text or a null replacement changes nothing; an empty search would otherwise
    // match at each position.
    ReplaceAllText(buf, "", "x");
    ReplaceAllText(buf, "two", nullptr);
    EXPECT_STREQ(buf, "three two three");

    char small[9] = "abab"; // would grow to "axyzzaxyzz", ten bytes
    ReplaceAllText(small, "b", "xyzz");
    EXPECT_STREQ(small, "axyzzaxy"); // cut to the buffer
    std::string gbk = "x" + kA + kA + "y";
    char wide[16];
    std::strcpy(wide, gbk.c_str());
    // The bytes a1 b0 do occur in the buffer, as the end of the first character and the start of
    // the second, so a plain strstr would find them.
    ReplaceAllText(wide, "\xa1\xb0", "!"); // straddles two characters: no match
    EXPECT_EQ(std::string(wide), gbk);
    ReplaceAllText(wide, kA.c_str(), "<>");
    EXPECT_STREQ(wide, "x<><>y");
}

TEST_F(GlobalUtil, CopyDbcsTextKeepsWholeCharacters) {
    const std::string src = "ab" + kA + "cd";
    // The size is in bytes and bounds the copy without room for a terminator. With 3 the third
    // byte is only the first half of a character, so two bytes are copied; with 50 the copy ends
    // with the source.
    struct Case {
        int size;
        std::string copied;
    } cases[] = {{0, ""}, {1, "a"}, {3, "ab"}, {4, "ab" + kA}, {5, "ab" + kA + "c"}, {50, src}};
    for (const auto& c : cases) {
        char buf[64];
        std::memset(buf, '#', sizeof buf);
        EXPECT_EQ(CopyDbcsText(buf, src.c_str(), c.size), buf);
        EXPECT_EQ(std::string(buf, c.copied.size()), c.copied) << c.size;
        EXPECT_EQ(buf[c.copied.size()], '#') << "no terminator is written";
    }
    char buf[8];
    std::memset(buf, '#', sizeof buf);
    CopyDbcsText(buf, "a\xb0", 8); // half a character at the end is not copied
    EXPECT_EQ(std::string(buf, 2), "a#");
    EXPECT_EQ(CopyDbcsText(nullptr, "a", 4), nullptr);
}

TEST_F(GlobalUtil, RandomBetweenNeverDividesByZero) {
    CrtSrand(7);
    const int first = CrtRand(), second = CrtRand();
    CrtSrand(7);
    // The same seed replays the draws above. Both ends are included: 10 to 20 are 11 values, hence
    // the remainder by 11.
    EXPECT_EQ(RandomBetween(10, 20), 10 + first % 11);
    EXPECT_EQ(RandomBetween(-5, -1), -5 + second % 5);
    EXPECT_EQ(RandomBetween(3, 3), 3);
    EXPECT_EQ(RandomBetween(10, 1), 10); // high below low: low, nothing drawn
    CrtSrand(7);
    // The full range has 2^32 values, a count that wraps to 0 in 32 bits and would then be the
    // divisor of the remainder; the expected result is the draw added to the low end as it is.
    EXPECT_EQ(RandomBetween(INT_MIN, INT_MAX), INT_MIN + first);
}

TEST_F(GlobalUtil, GetTimeTextIsTheLocalTime) {
    const testsupport::UtcWallClock clock(1236427200); // 2009-03-07 12:00:00 UTC
    const char* text = GetTimeText();
    EXPECT_STREQ(text, "2009/03/07 12:00:00");
    plat::clock::SetWallTime(1236427201);
    // A caller that keeps the pointer sees its text change with the next call, so it has to copy
    // what it wants to keep.
    EXPECT_EQ(GetTimeText(), text); // the same shared buffer, overwritten
    EXPECT_STREQ(text, "2009/03/07 12:00:01");
}

TEST_F(GlobalUtil, MakeDirsCreatesTheFoldersOfAPath) {
    // What follows the last slash counts as a file name and is not created; a path ending in a
    // slash has all its parts made, as "day" below shows.
    EXPECT_TRUE(MakeDirs("a/b/c.txt"));
    EXPECT_TRUE(fs::is_directory("a/b"));
    EXPECT_FALSE(fs::exists("a/b/c.txt"));
    EXPECT_TRUE(MakeDirs("a/b/c.txt")); // existing folders are fine
    EXPECT_TRUE(MakeDirs("./shots//day/"));
    EXPECT_TRUE(fs::is_directory("shots/day"));
    EXPECT_TRUE(MakeDirs((cwd.Path() / "abs/x").string().c_str()));
    EXPECT_TRUE(fs::is_directory("abs"));
    EXPECT_TRUE(MakeDirs("just_a_file.txt"));
    // A game-text name reaches the file system as UTF-8.
    EXPECT_TRUE(MakeDirs(("save/" + kA + "/x").c_str()));
    EXPECT_TRUE(fs::is_directory(fs::path("save") / "\xe5\x95\x8a"));

    // Null and empty paths fail without a log line: the first line found below is about the path
    // after them.
    EXPECT_FALSE(MakeDirs(nullptr));
    EXPECT_FALSE(MakeDirs(""));
    EXPECT_FALSE(MakeDirs("a/../../escape/x"));
    EXPECT_FALSE(MakeDirs("a/..\\x/y"));
    EXPECT_FALSE(MakeDirs("a/b\x01/c"));
    EXPECT_FALSE(fs::exists("escape"));
    cwd.Write("plain", "a file where a folder should be");
    EXPECT_FALSE(MakeDirs("plain/sub/x"));
    auto lines = DebugLogLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("MakeDirs refused the path \"a/../../escape/x\"", 0), 0u);
}

TEST(SafePath, ReducesANameToOneComponent) {
    struct Case {
        const char* in;
        // Separators and control characters become "_", and so does a dot that follows a dot. In
        // "../../etc/passwd" each ".." turns into "._" and each slash into "_", which gives
        // ".__.__etc_passwd". A null or empty name and a single dot end up as "_".
        std::string out;
    } cases[] = {
        {"Hero01", "Hero01"},
        {"../../etc/passwd", ".__.__etc_passwd"},
        {"..", "._"},
        {".", "_"},
        {"a\\b", "a_b"},
        {"tab\there\n", "tab_here_"},
        {"", "_"},
        {nullptr, "_"},
        {"\x95\x5c"
         "x",
         "\x95\x5c"
         "x"},            // the second byte of a character is no separator
        {"ok\xb0", "ok"}, // half a character is dropped
        {"a..b", "a._b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SafePathComponent(c.in), c.out) << (c.in ? c.in : "(null)");
    EXPECT_EQ(SafePathComponent(std::string(300, 'n').c_str()), std::string(255, 'n'));
    std::string wide;
    for (int i = 0; i < 130; ++i)
        wide += kA;
    // The 130 characters take 260 bytes; the limit of 255 falls inside the 128th, so 127
    // characters, 254 bytes, remain.
    EXPECT_EQ(SafePathComponent(wide.c_str()).size(), 254u); // never half a character
}

TEST_F(GlobalUtil, RegWriteValueWritesUnderLocalMachine) {
    plat::registry::SetStoreFile(cwd.Path() / "config" / "registry.ini");
    const char path[] = "/opt/brisel/brisel";
    EXPECT_TRUE(RegWriteValue("Software\\Brisel\\Setup", "Path", path, sizeof path, REG_SZ));
    HKEY key = nullptr;
    // The key is opened in lower case although it was written in mixed case, since registry key
    // names ignore case.
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "software\\brisel\\setup", 0, KEY_READ, &key),
              ERROR_SUCCESS);
    char out[64] = {};
    std::uint32_t type = 0, size = sizeof out;
    EXPECT_EQ(
        RegQueryValueExA(key, "Path", nullptr, &type, reinterpret_cast<unsigned char*>(out), &size),
        ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, sizeof path);
    EXPECT_STREQ(out, path);
    RegCloseKey(key);

    EXPECT_FALSE(RegWriteValue(nullptr, "Path", path, sizeof path, REG_SZ));
    EXPECT_FALSE(RegWriteValue("", "Path", path, sizeof path, REG_SZ));
    // A store that cannot be written makes the write fail.
    cwd.Write("blocked", "a file where the configuration folder should be");
    plat::registry::SetStoreFile(cwd.Path() / "blocked" / "registry.ini");
    EXPECT_FALSE(RegWriteValue("Software\\Brisel", "Path", path, sizeof path, REG_SZ));
    plat::registry::SetStoreFile({});
}

class WordFilter : public GlobalUtil {
protected:
    // The old role data is destroyed first, so words from an earlier call do not remain. Each word
    // goes into field 0 of its own record, filed under its index, with one byte more for the
    // terminator.
    void SetWords(const std::vector<std::string>& words) {
        RoleDataDestroy();
        for (std::size_t i = 0; i < words.size(); ++i) {
            CRoleRecord r;
            r.PutText(0, words[i], words[i].size() + 1);
            RoleDataExQuery()->SetRecord(ROLETABLE_FORBIDDEN_WORD, i, r);
        }
    }
    void TearDown() override { RoleDataDestroy(); }
};

TEST_F(WordFilter, MasksMatchesAndKeepsWhatIsUnderAStar) {
    // A "*" in a word matches any one character and leaves it readable, while the other matched
    // characters are overwritten: "a*c" turns "axc" into "*x*". The empty word must match nothing.
    SetWords({"a*c", kA + kA, std::string(33, 'z'), ""});
    struct Case {
        std::string in, out;
    } cases[] = {
        {"abc", "*b*"},
        {"axc", "*x*"},
        {"xxabcxaxc", "xx*b*x*x*"},
        {"ab", "ab"},
        {"say " + kA + kA + "!", "say **!"}, // each double-byte character becomes one '*'
        {kA + "c", kA + "c"},
        {std::string(33, 'z'), std::string(33, 'z')}, // the 33-character word takes no part
        {"", ""},
    };
    for (const auto& c : cases) {
        char buf[64];
        std::strcpy(buf, c.in.c_str());
        MaskForbiddenWords(buf);
        EXPECT_EQ(std::string(buf), c.out) << c.in;
    }
    MaskForbiddenWords(nullptr);
}

TEST_F(WordFilter, NoWordsLeavesTheTextAlone) {
    SetWords({});
    char buf[] = "abc";
    MaskForbiddenWords(buf);
    EXPECT_STREQ(buf, "abc");
}

// Cuts the text by the returned start and length pairs, so the expectations below check both
// values as readable lines.
std::vector<std::string> Lines(const std::string& text, int columns, bool english) {
    std::vector<std::string> out;
    for (const auto& l : BreakTextLines(text.c_str(), columns, english))
        out.push_back(text.substr(l.nStart, l.nLength));
    return out;
}

TEST(TextBlock, BreaksLinesWithoutSplittingCharacters) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Lines("abcdefghijklmnop", 10, false), (V{"abcdefghij", "klmnop"}));
    // A double-byte character that does not fit ends the line before it, also
    // after an odd number of single-byte characters.
    EXPECT_EQ(Lines("abcdefghi" + kA + "xyz", 10, false), (V{"abcdefghi", kA + "xyz"}));
    EXPECT_EQ(Lines(kA + kA + kA, 4, false), (V{kA + kA, kA}));
    EXPECT_EQ(Lines(kA + "a", 1, false), (V{kA, "a"})); // wider than the line: a line of its own
    // English texts break at the last '~' of a full line; the '~' starts the next.
    EXPECT_EQ(Lines("hello~world~again", 8, true), (V{"hello", "~world", "~again"}));
    EXPECT_EQ(Lines("hello~world~again", 8, false), (V{"hello~wo", "rld~agai", "n"}));
    EXPECT_EQ(Lines("nobreakshere", 5, true), (V{"nobre", "akshe", "re"}));
    EXPECT_EQ(Lines("abcde~fgh", 5, true), (V{"abcde", "~fgh"}));
    EXPECT_EQ(Lines("", 10, false), V{});
    EXPECT_EQ(Lines("abc", 0, false), V{});
    EXPECT_EQ(BreakTextLines(nullptr, 10, false).size(), 0u);
    // Results are bounded: 99 lines here, and 199 bytes in one line even when 400 columns are
    // asked for.
    EXPECT_EQ(BreakTextLines(std::string(500, 'x').c_str(), 1, false).size(), 99u);
    EXPECT_EQ(Lines(std::string(500, 'x'), 400, false).front().size(), 199u);
}

TEST(TextBlock, DrawsTheLinesItCounts) {
    plat::gfx::Reset();
    // The language name picks the way of breaking: "English" breaks at "~" and "Chinese" cuts at
    // the full width, so the same text gives other lines further down.
    GameDataSetQuery()->SetLanguageName("English");
    CMySize font{};
    CMyBitmap::GetFontSize(font);
    const int width = 8 * font.cx;
    const char* text = "hello~world~again";
    EXPECT_EQ(ShowTextBlock(10, 20, width, 100, text, 0xffffff00, true, 0x55000000), 3);
    EXPECT_EQ(CountTextLines(width, text), 3);
    auto blocks = plat::gfx::Calls(plat::gfx::DrawKind::Block);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].x1, 10);
    EXPECT_EQ(blocks[0].y1, 20);
    EXPECT_EQ(blocks[0].x2, 10 + width + 2);
    // The background is sized by the lines counted, not by the height of 100 passed in: three
    // lines, each the font height plus 2.
    EXPECT_EQ(blocks[0].y2, 20 + 3 * (font.cy + 2));
    EXPECT_EQ(blocks[0].colour, 0x55000000u);
    auto strings = plat::gfx::Calls(plat::gfx::DrawKind::String);
    ASSERT_EQ(strings.size(), 3u);
    const char* expected[] = {"hello", " world", " again"}; // the first '~' drawn as a blank
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(strings[i].text, expected[i]);
        EXPECT_EQ(strings[i].x1, 10);
        EXPECT_EQ(strings[i].y1, 20 + i * (font.cy + 2));
        EXPECT_EQ(strings[i].colour, 0xffffff00u);
    }

    plat::gfx::Reset();
    GameDataSetQuery()->SetLanguageName("Chinese");
    EXPECT_EQ(ShowTextBlock(0, 0, width, 100, text, 0, false, 0), 3);
    EXPECT_EQ(CountTextLines(width, text), 3);
    EXPECT_TRUE(plat::gfx::Calls(plat::gfx::DrawKind::Block).empty());
    EXPECT_EQ(plat::gfx::Strings(), (std::vector<std::string>{"hello wo", "rld agai", "n"}));

    plat::gfx::Reset();
    EXPECT_EQ(ShowTextBlock(0, 0, -1, 10, text, 0, true, 0), 0);
    EXPECT_EQ(ShowTextBlock(0, 0, 10, -1, text, 0, true, 0), 0);
    EXPECT_EQ(ShowTextBlock(0, 0, 10, 10, nullptr, 0, true, 0), 0);
    EXPECT_EQ(CountTextLines(-1, text), 0);
    EXPECT_EQ(CountTextLines(10, nullptr), 0);
    // None of the refused calls may draw, not even the background, which the three ShowTextBlock
    // calls ask for.
    EXPECT_TRUE(plat::gfx::Journal().empty());
    GameDataSetDestroy();
}

} // namespace
