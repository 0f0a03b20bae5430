/*
 * Small helpers for random numbers, time text, number grouping, text conversion, folders and line
 * breaking. Those that replace, cut or break text step by whole characters, so that a double-byte
 * character is neither split nor matched in its middle. The two GroupedNumber functions rest on
 * mode 2 of ConvertText, whose mode 0 in turn rests on ReplaceAllText.
 */
#include "foundation/GlobalFunc.h"

#include "crt/CrtRand.h"
#include "foundation/BaseFunc.h"
#include "foundation/SafePath.h"
#include "foundation/VornCommon.h"
#include "text/CodePage.h"
#include "time/TimeSource.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace {

// Byte length of the character at `p` (a lead byte followed by a second byte
// makes two; a lead byte at the end of the text stands alone).
std::size_t CharLen(const char* p) {
    return IsDBCSLeadByte(*p) && p[1] != '\0' ? 2 : 1;
}

} // namespace

// ---- numbers and time -----------------------------------------------------

int RandomBetween(int nLow, int nHigh) {
    // The width is worked out in 64 bits, as it can exceed an int. For 1 to 6 it is 6, and the
    // remainder is added to 1. Reversed bounds make it zero or negative, which would spoil the
    // division, so they give nLow.
    const long long range = static_cast<long long>(nHigh) - nLow + 1;
    if (range <= 0)
        return nLow;
    return static_cast<int>(nLow + CrtRand() % range);
}

const char* GetTimeText() {
    // Each call writes the same buffer, so a text needed beyond the next call must be copied.
    static char s_text[40];
    std::tm now = plat::clock::LocalTime();
    if (std::strftime(s_text, sizeof s_text, "%Y/%m/%d %H:%M:%S", &now) == 0)
        s_text[0] = '\0';
    return s_text;
}

void InsertThousandsCommas(char* pszText, int size) {
    if (!pszText)
        return;
    const std::size_t len = std::strlen(pszText);
    if (len < 4)
        return;
    std::string out;
    for (std::size_t i = 0; i < len; ++i) {
        // A comma goes where a multiple of three bytes is left: in "1234567" before index 1 (6
        // left) and index 4 (3 left), giving "1,234,567".
        if (i > 0 && (len - i) % 3 == 0)
            out += ',';
        out += pszText[i];
    }
    VornStrCopy(pszText, out.c_str(), static_cast<std::size_t>(static_cast<unsigned>(size)));
}

// ---- text conversions -----------------------------------------------------

void ReplaceAllText(char* pszText, std::size_t size, const char* pszFind, const char* pszReplace) {
    if (!pszText || !pszFind || !pszReplace || size == 0 || !*pszText || !*pszFind)
        return;
    const std::size_t textLen = strnlen(pszText, size - 1);
    const std::size_t findLen = std::strlen(pszFind);
    const std::string_view replace(pszReplace);
    // The result is built aside in one pass, so a replacement that contains the searched text is
    // not replaced again. Unmatched text is copied by whole characters, so no match can start at
    // the second byte of one.
    std::string out;
    bool changed = false;
    for (std::size_t i = 0; i < textLen;) {
        if (textLen - i >= findLen && std::memcmp(pszText + i, pszFind, findLen) == 0) {
            out += replace;
            i += findLen;
            changed = true;
            continue;
        }
        const std::size_t n = std::min(CharLen(pszText + i), textLen - i);
        out.append(pszText + i, n);
        i += n;
    }
    if (!changed)
        return;
    // Cut before the first character that would not fit.
    const std::size_t keep = DbcsFitLength(out.data(), out.size(), size - 1);
    std::memcpy(pszText, out.data(), keep);
    pszText[keep] = '\0';
}

char* ConvertText(char* pszText, int nMode, std::size_t size) {
    if (!pszText || !*pszText || size == 0)
        return pszText;
    switch (nMode) {
    case 0:
        ReplaceAllText(pszText, size, "\\t", "\t");
        ReplaceAllText(pszText, size, "\\n", "\n");
        ReplaceAllText(pszText, size, "\\b", "\b");
        break;
    case 1:
        // Stepping by characters keeps a second byte equal to '~' from being taken for one. The
        // loop ends after the first replacement.
        for (char* p = pszText; *p; p += CharLen(p)) {
            if (*p == '~') {
                *p = ' ';
                break;
            }
        }
        break;
    case 2: {
        const std::size_t len = strnlen(pszText, size);
        if (len < 4 || len >= size)
            break;
        std::string out(pszText, len);
        // "1234567" becomes "1,234567" and then "1,234,567"; the second position is counted from
        // the end of the grown text. A result that does not fit with its terminator leaves the
        // text unchanged.
        if (len >= 7)
            out.insert(len - 6, 1, ',');
        out.insert(out.size() - 3, 1, ',');
        if (out.size() + 1 <= size)
            std::memcpy(pszText, out.c_str(), out.size() + 1);
        break;
    }
    default:
        break;
    }
    return pszText;
}

std::string GroupedNumber(std::uint64_t u64) {
    char sz[32];
    std::snprintf(sz, sizeof sz, "%llu", static_cast<unsigned long long>(u64));
    ConvertText(sz, 2);
    return sz;
}

std::string GroupedSignedNumber(std::int64_t i64) {
    char sz[32];
    std::snprintf(sz, sizeof sz, "%lld", static_cast<long long>(i64));
    ConvertText(sz, 2);
    return sz;
}

// With a size of 4, three single bytes followed by a double-byte character copy 3 bytes. No
// terminator is added, so the bytes behind the copy keep their old values.
char* CopyDbcsText(char* pszDest, const char* pszSrc, int size) {
    if (!pszDest || !pszSrc || size <= 0)
        return pszDest;
    int n = 0;
    while (pszSrc[n]) {
        int step = IsDBCSLeadByte(pszSrc[n]) ? 2 : 1;
        if (step == 2 && pszSrc[n + 1] == '\0')
            break; // half a character at the end of the source
        if (n + step > size)
            break;
        n += step;
    }
    std::memcpy(pszDest, pszSrc, static_cast<std::size_t>(n));
    return pszDest;
}

// ---- folders ------------------------------------------------------------

bool MakeDirs(const char* pszPath) {
    if (!pszPath || !*pszPath)
        return false;
    const std::string path(pszPath);
    std::size_t start = 0;
    const std::size_t firstSlash = path.find('/');
    if (firstSlash == 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])))
        start = 3; // the drive exists already
    else if (firstSlash == 0)
        start = 1; // the root folder
    // Only a part followed by a slash is created: "a/b/c" makes "a" and "a/b", while "a/b/c/"
    // makes the last one too. Folders made before a failure stay.
    for (std::size_t slash = path.find('/', start); slash != std::string::npos;
         start = slash + 1, slash = path.find('/', start)) {
        const std::string part = path.substr(start, slash - start);
        if (part.empty() || part == ".")
            continue;
        if (SafePathComponent(part.c_str()) != part) {
            LogMsg("MakeDirs refused the path \"%s\": unsafe folder name.", pszPath);
            return false;
        }
        const std::string folder = plat::text::ToUtf8(path.substr(0, slash));
        if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
        struct stat st {};
        if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            return false; // a file stands where the folder should be
    }
    return true;
}

// ---- wrapped text block ---------------------------------------------------

std::vector<STextLine> BreakTextLines(const char* pszText, int columns, bool english) {
    // The lines are offsets and byte lengths into pszText, not copies. Once TEXT_BLOCK_MAX_LINES
    // are filled, the rest of the text is left out.
    std::vector<STextLine> lines;
    if (!pszText || columns < 1)
        return lines;
    const int lineMax = std::min(columns, TEXT_BLOCK_LINE_BUFFER - 1);
    const int len = static_cast<int>(std::strlen(pszText));
    int start = 0;
    while (start < len && static_cast<int>(lines.size()) < TEXT_BLOCK_MAX_LINES) {
        int end = start;
        int lastTilde = -1;
        while (end < len) {
            const int n = static_cast<int>(CharLen(pszText + end));
            if (end + n - start > lineMax) {
                // Without this step `end` would stay at `start`, and the remaining lines would all
                // be empty.
                if (end == start)
                    end += n; // wider than the line: it gets a line of its own
                break;
            }
            if (end > start && pszText[end] == '~')
                lastTilde = end;
            end += n;
        }
        // The character at `end` (when the line is full) may itself be the '~'.
        if (english && end < len) {
            // For "ab~cd" and 4 columns the line is full at 'd', so it is cut back to "ab" and the
            // next line is "~cd", with the '~' in it.
            if (pszText[end] != '~' && lastTilde > start)
                end = lastTilde;
        }
        lines.push_back(STextLine{start, end - start});
        start = end;
    }
    return lines;
}
