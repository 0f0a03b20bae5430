#pragma once
// Free functions that the whole program shares: numbers, number and escape
// conversions of texts, line breaking of a text block, copying double-byte
// text and creating folders. They stand on the clock, the random generator and
// the code page only; the helpers that need more of the platform live in the
// sub-libraries beside this one (uicmd: the UI command bus; gametext: the drawn
// text block and the word filter; regwrite: writing a registry value).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// low + the standard generator's next value modulo (high - low + 1); a range
// that is empty (high below low) gives low without drawing.
int RandomBetween(int nLow, int nHigh);

// The local time as "%Y/%m/%d %H:%M:%S" in a process-wide 40-byte buffer that
// the next call overwrites.
const char* GetTimeText();

// In place: a text of 4 or more characters gets a comma before every group of
// three characters counted from the right; the result is cut to `size` bytes
// with VornStrCopy.
void InsertThousandsCommas(char* pszText, int size);

// In place, in a buffer of `size` bytes. Mode 0: the escapes \t, \n and \b
// become a tab, a line feed and a backspace; mode 1: the first '~' becomes a
// blank; mode 2: thousands separators for a number text (one comma for 4 to 6
// characters, two for 7 or more; a text that would not fit the buffer stays as
// it is). Other modes change nothing. Escapes and '~' count only where they
// stand as characters of their own, never as the second byte of a double-byte
// character. Returns the text.
char* ConvertText(char* pszText, int nMode, std::size_t size);
template <std::size_t N> char* ConvertText(char (&szText)[N], int nMode) {
    return ConvertText(szText, nMode, N);
}

// A number in decimal with mode 2's separators, as the windows show amounts
// (a minus sign counts as one of the characters).
std::string GroupedNumber(std::uint64_t u64);
std::string GroupedSignedNumber(std::int64_t i64);

// Replaces every occurrence of `find` (left to right, not overlapping, only
// starting on a character boundary) in a text held in a buffer of `size`
// bytes; a result that does not fit is cut before the first character that
// would not. Nothing happens for a null argument or an empty text or `find`.
void ReplaceAllText(char* pszText, std::size_t size, const char* pszFind, const char* pszReplace);
template <std::size_t N>
void ReplaceAllText(char (&szText)[N], const char* pszFind, const char* pszReplace) {
    ReplaceAllText(szText, N, pszFind, pszReplace);
}

// Copies the longest run of whole characters of the source that fits in
// `size` bytes; writes no terminator. Nothing for a null argument or size 0.
char* CopyDbcsText(char* pszDest, const char* pszSrc, int size);

// Creates the folders of a path: every prefix that ends at a '/', in order; the
// text after the last '/' is a file name. A leading drive ("C:/") is skipped.
// False for a null or empty path, a component that is not one safe path
// component (see SafePathComponent; "." is allowed) or a folder that cannot be
// created.
bool MakeDirs(const char* pszPath);

// One line of a wrapped text block: its first byte and its length in bytes.
struct STextLine {
    int nStart;
    int nLength;
};
constexpr int TEXT_BLOCK_MAX_LINES = 99;
constexpr int TEXT_BLOCK_LINE_BUFFER = 200;

// Breaks a text into lines of at most `columns` columns (a single-byte
// character takes one, a double-byte character two and is never split; a
// line holds at most 199 bytes). In English texts a full line ends at the last
// '~' after its first character, where there is one, and the '~' begins the
// next line. At most 99 lines; none for a null or empty text or fewer than one
// column. A double-byte character wider than the line gets a line of its own.
std::vector<STextLine> BreakTextLines(const char* pszText, int columns, bool english);
