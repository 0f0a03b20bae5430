// Ini reader over whitespace-separated tokens rather than lines: a section
// starts at a token equal to "[name]" (any case) and ends at the next token
// holding both '[' and ']'. Only the first section of a name is searched.
//
// The file is untrusted input: tokens are read byte by byte into a bounded
// buffer, so a huge or binary file only costs reading time.
#include "foundation/BaseFunc.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::size_t kHeaderSize = 256; // "[name]" with its terminator
constexpr std::size_t kTokenSize = 1024; // a file token with its terminator

// One whitespace-separated token. Bytes past the buffer are still consumed
// (so the next token starts in the right place) but only flagged, and the
// bracket test looks at the whole token, kept or not.
struct Token {
    char text[kTokenSize];
    std::size_t len = 0;
    bool overlong = false;
    bool hasOpen = false;
    bool hasClose = false;
};

bool IsBlank(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Reads the next token; false at the end of the file or on a read error.
// The token's text ends at an embedded NUL byte, as it would for any C text;
// the bytes after it up to the next blank are dropped.
bool ReadToken(std::FILE* f, Token& tok) {
    int c;
    do {
        c = std::getc(f);
    } while (c != EOF && IsBlank(c));
    if (c == EOF)
        return false;
    tok.len = 0;
    tok.overlong = false;
    tok.hasOpen = false;
    tok.hasClose = false;
    bool cutAtNul = false;
    for (; c != EOF && !IsBlank(c); c = std::getc(f)) {
        if (cutAtNul)
            continue;
        if (c == '\0') {
            cutAtNul = true;
            continue;
        }
        if (c == '[')
            tok.hasOpen = true;
        else if (c == ']')
            tok.hasClose = true;
        if (tok.len + 1 < kTokenSize)
            tok.text[tok.len++] = static_cast<char>(c);
        else
            tok.overlong = true;
    }
    tok.text[tok.len] = '\0';
    return true;
}

// Case folding of ASCII letters only, whatever the locale: the other bytes
// belong to double-byte characters and must compare exactly.
bool EqualNoCase(const char* a, const char* b) {
    for (;; ++a, ++b) {
        unsigned char ca = static_cast<unsigned char>(*a);
        unsigned char cb = static_cast<unsigned char>(*b);
        if (ca >= 'A' && ca <= 'Z')
            ca = static_cast<unsigned char>(ca - 'A' + 'a');
        if (cb >= 'A' && cb <= 'Z')
            cb = static_cast<unsigned char>(cb - 'A' + 'a');
        if (ca != cb)
            return false;
        if (ca == '\0')
            return true;
    }
}

enum class Match {
    Taken,   // the value was stored (or was empty and the output kept)
    Skip,    // not a usable value for this form; the search goes on
    Refused, // the key's token, but its value cannot be delivered whole
};

// Looks for the key's token in the first section of the given name and hands
// each candidate value to `take`. Returns true when `take` accepted one.
template <typename Take>
bool FindValue(const char* path, const char* section, const char* key, bool logMissing, Take take) {
    std::FILE* f = std::fopen(path, "rb");
    if (!f)
        return false;

    char header[kHeaderSize];
    int headerLen = std::snprintf(header, sizeof header, "[%s]", section);
    // A header that does not fit cannot be matched: cutting it would match a
    // different section.
    bool headerFits = headerLen > 0 && static_cast<std::size_t>(headerLen) < sizeof header;
    std::size_t keyLen = std::strlen(key);

    Token tok;
    bool inSection = false;
    Match result = Match::Skip;
    while (headerFits && ReadToken(f, tok)) {
        if (!inSection) {
            inSection = !tok.overlong && EqualNoCase(tok.text, header);
            continue;
        }
        if (tok.hasOpen && tok.hasClose)
            break; // the next section starts; later sections of the name don't count
        if (tok.len <= keyLen || std::memcmp(tok.text, key, keyLen) != 0 || tok.text[keyLen] != '=')
            continue;
        // The rest of an overlong token is lost, so its value is incomplete.
        result = tok.overlong ? Match::Refused : take(tok.text + keyLen + 1);
        if (result != Match::Skip)
            break;
    }
    bool readError = std::ferror(f) != 0;
    std::fclose(f);
    if (readError)
        return false;

    if (result == Match::Taken)
        return true;
    if (result == Match::Refused) {
        if (logMissing)
            LogMsg("Error: [%s] %s has a bad value in %s.", section, key, path);
        else
            DebugTrace("Error: [%s] %s has a bad value in %s.", section, key, path);
        return false;
    }
    // A key the caller may do without is no error: its absence is a note.
    if (logMissing)
        LogMsg("Error: [%s] %s not found in %s.", section, key, path);
    else
        DebugTrace("Note: [%s] %s not found in %s.", section, key, path);
    return false;
}

} // namespace

bool IniGetString(const char* path, const char* section, const char* key, char* out,
                  std::size_t outSize, bool logMissing) {
    if (!path || !section || !key || !out || outSize == 0)
        return false;
    return FindValue(path, section, key, logMissing, [&](const char* value) {
        std::size_t len = std::strlen(value);
        if (len == 0)
            return Match::Taken; // "Key=" is found and keeps the output as it was
        // A cut value would be a wrong value: refuse it whole.
        if (len >= outSize)
            return Match::Refused;
        std::memcpy(out, value, len + 1);
        return Match::Taken;
    });
}

bool IniGetInt(const char* path, const char* section, const char* key, int* out, bool logMissing) {
    if (!path || !section || !key || !out)
        return false;
    return FindValue(path, section, key, logMissing, [&](const char* value) {
        if (*value == '\0')
            return Match::Taken; // "Key=" is found and keeps the output as it was
        // Only a leading decimal number counts; the digits may be followed by
        // anything ("5px" gives 5).
        const char* digits = value;
        if (*digits == '+' || *digits == '-')
            ++digits;
        if (*digits < '0' || *digits > '9')
            return Match::Skip;
        errno = 0;
        char* end = nullptr;
        long n = std::strtol(value, &end, 10);
        if (errno == ERANGE || n < INT_MIN || n > INT_MAX)
            return Match::Refused;
        *out = static_cast<int>(n);
        return Match::Taken;
    });
}
