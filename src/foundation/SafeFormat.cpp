/*
 * Formats printf-style text from a list of typed arguments, checking each conversion against its
 * argument before snprintf sees it. Formatter walks the format once, takes arguments in order and
 * gathers the whole text in a string; the first mismatch ends the run with a reason.
 * SafeFormatArgs then copies that text, or the raw format after a refusal, into the caller's
 * buffer. Arguments left over are ignored.
 */
#include "foundation/SafeFormat.h"

#include "foundation/BaseFunc.h"

#include <climits>
#include <cstdio>
#include <cstring>

using safefmt::Arg;

namespace {

// A single 'l' means 32 bits here, whatever the platform's long is, so it is dropped before
// snprintf. "I32" leaves None, as 32 bits is the default.
enum class SizeMod { None, Short, Char, Long32, Long64 };

bool Fits32(const Arg& a) {
    if (!a.wide)
        return true;
    // The signed range reaches up to UINT32_MAX so that unsigned values held in a signed 64-bit
    // argument pass: 4294967295 prints as itself with %u and as -1 with %d.
    if (a.isSigned)
        return a.i >= INT32_MIN && a.i <= static_cast<std::int64_t>(UINT32_MAX);
    return static_cast<std::uint64_t>(a.i) <= UINT32_MAX;
}

// Copies as much of a text as fits, never ending on half a character.
void CopyBounded(char* buffer, std::size_t size, const std::string& text) {
    // Needs a size of at least 1, since 0 would wrap; SafeFormatArgs rules that out.
    const std::size_t n = DbcsFitLength(text.data(), text.size(), size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

// Good for one Run: the argument position, text and reason are not reset.
class Formatter {
public:
    Formatter(const Arg* args, std::size_t count) : m_args(args), m_count(count) {}

    // Returns the refusal reason, or null when the whole text was formatted.
    const char* Run(const char* format) {
        for (const char* p = format; *p && !m_why;) {
            if (*p != '%') {
                m_out += *p++;
            } else if (p[1] == '%') {
                m_out += '%';
                p += 2;
            } else {
                // A '%' that ends the format also goes here and is refused.
                p = Conversion(p + 1);
            }
        }
        return m_why;
    }

    const std::string& Text() const { return m_out; }

private:
    // Widths and precisions draw from the same sequence, so "%*d" takes the width first, then the
    // value.
    const Arg* Take() { return m_next < m_count ? &m_args[m_next++] : nullptr; }

    const char* Fail(const char* why) {
        m_why = why;
        // The empty text serves as Conversion's next position, so Run's loop ends there.
        return "";
    }

    // Reads a width or precision: digits, or '*' from an integer argument.
    // Returns false (and the reason is set) on a bad value.
    bool Number(const char*& p, std::string& convText, bool precision) {
        if (*p == '*') {
            ++p;
            const Arg* a = Take();
            if (!a || a->kind != Arg::Kind::Integer || !Fits32(*a)) {
                Fail("'*' without an integer argument");
                return false;
            }
            const auto v = static_cast<std::int32_t>(static_cast<std::uint32_t>(a->i));
            if (v > SAFE_FORMAT_MAX_WIDTH || v < -SAFE_FORMAT_MAX_WIDTH) {
                Fail("width or precision too large");
                return false;
            }
            // The value is written out as digits, so snprintf later takes just one argument: "%*d"
            // with 5 and 42 becomes "%5d". A negative width -5 gives "%-5d", left-aligned. For a
            // precision, the character removed is the '.' Conversion has just added, so "%.*f"
            // with -1 becomes "%f".
            if (precision && v < 0)
                convText.pop_back(); // a negative precision counts as none
            else
                convText += std::to_string(v);
            return true;
        }
        long v = 0;
        while (*p >= '0' && *p <= '9') {
            v = v * 10 + (*p - '0');
            // Testing after each digit keeps a long run of digits from overflowing v.
            if (v > SAFE_FORMAT_MAX_WIDTH) {
                Fail("width or precision too large");
                return false;
            }
            convText += *p++;
        }
        return true;
    }

    template <class T> void Append(const std::string& convText, T value) {
        // The first call only measures. T must be the type convText's single conversion expects,
        // which the callers ensure by their casts.
        int n = std::snprintf(nullptr, 0, convText.c_str(), value);
        if (n < 0) {
            Fail("the runtime refused the conversion");
            return;
        }
        std::size_t old = m_out.size();
        // The extra byte is for snprintf's terminator and is cut off again below.
        m_out.resize(old + static_cast<std::size_t>(n) + 1);
        std::snprintf(&m_out[old], static_cast<std::size_t>(n) + 1, convText.c_str(), value);
        m_out.resize(old + static_cast<std::size_t>(n));
    }

    const char* Conversion(const char* p) {
        std::string convText = "%";
        // The test of *p is needed because strchr also finds the terminating zero.
        while (*p && std::strchr("-+ #0", *p))
            convText += *p++;
        if (!Number(p, convText, false))
            return "";
        if (*p == '.') {
            convText += *p++;
            if (!Number(p, convText, true))
                return "";
        }
        SizeMod size = SizeMod::None;
        // Longer spellings are tested before their prefixes; otherwise "%lld" would leave an 'l'
        // as the conversion letter.
        if (std::strncmp(p, "I64", 3) == 0) {
            size = SizeMod::Long64;
            p += 3;
        } else if (std::strncmp(p, "I32", 3) == 0) {
            p += 3;
        } else if (p[0] == 'l' && p[1] == 'l') {
            size = SizeMod::Long64;
            p += 2;
        } else if (p[0] == 'l') {
            size = SizeMod::Long32;
            ++p;
        } else if (p[0] == 'h' && p[1] == 'h') {
            size = SizeMod::Char;
            p += 2;
        } else if (p[0] == 'h') {
            size = SizeMod::Short;
            ++p;
        }
        const char conv = *p;
        if (!conv)
            return Fail("the text ends inside a conversion");
        ++p;
        switch (conv) {
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X':
        case 'o': {
            const Arg* a = Take();
            if (!a)
                return Fail("missing argument");
            if (a->kind != Arg::Kind::Integer)
                return Fail("an integer conversion without an integer argument");
            const bool isSigned = conv == 'd' || conv == 'i';
            if (size == SizeMod::Long64) {
                // "I64" is rewritten as the standard "ll"; a narrower argument is accepted too.
                convText += "ll";
                convText += conv;
                if (isSigned)
                    Append(convText, static_cast<long long>(a->i));
                else
                    Append(convText, static_cast<unsigned long long>(a->i));
                return p;
            }
            // Refused rather than silently cut to its low half.
            if (!Fits32(*a))
                return Fail("a 64-bit value for a 32-bit conversion");
            // snprintf does the narrowing: "%hhx" with 511 prints "ff".
            if (size == SizeMod::Short)
                convText += 'h';
            else if (size == SizeMod::Char)
                convText += "hh";
            convText += conv;
            const auto bits = static_cast<std::uint32_t>(a->i);
            if (isSigned)
                Append(convText, static_cast<int>(static_cast<std::int32_t>(bits)));
            else
                Append(convText, static_cast<unsigned>(bits));
            return p;
        }
        case 'c': {
            const Arg* a = Take();
            if (!a)
                return Fail("missing argument");
            if (a->kind != Arg::Kind::Integer || !Fits32(*a) ||
                (size != SizeMod::None && size != SizeMod::Short))
                return Fail("%c without a character argument");
            convText += 'c';
            Append(convText, static_cast<int>(static_cast<std::int32_t>(a->i)));
            return p;
        }
        case 's': {
            const Arg* a = Take();
            if (!a)
                return Fail("missing argument");
            if (a->kind != Arg::Kind::Text || (size != SizeMod::None && size != SizeMod::Short))
                return Fail("%s without a text argument");
            convText += 's';
            // A null pointer for %s is undefined in the C library, so a fixed text stands in; a
            // precision still cuts it.
            Append(convText, a->s ? a->s : "(null)");
            return p;
        }
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A': {
            const Arg* a = Take();
            if (!a)
                return Fail("missing argument");
            if (a->kind != Arg::Kind::Floating ||
                (size != SizeMod::None && size != SizeMod::Long32))
                return Fail("a floating conversion without a floating argument");
            // An 'l' is dropped, as it changes nothing for a double.
            convText += conv;
            Append(convText, a->d);
            return p;
        }
        default:
            // %n and %p end here, so no conversion can write through an argument.
            return Fail("unsupported conversion");
        }
    }

    // Borrowed from the caller; the array must outlive the formatter.
    const Arg* m_args;
    std::size_t m_count;
    std::size_t m_next = 0;
    std::string m_out;
    const char* m_why = nullptr;
};

} // namespace

int SafeFormatArgs(char* buffer, std::size_t size, const char* format, const Arg* args,
                   std::size_t count) {
    if (!buffer || size == 0)
        return -1;
    if (!format) {
        buffer[0] = '\0';
        return -1;
    }
    Formatter f(args, count);
    if (const char* why = f.Run(format)) {
        LogMsg("SafeFormat refused \"%s\": %s", format, why);
        // The caller still gets readable text, with its conversions unfilled.
        CopyBounded(buffer, size, format);
        return -1;
    }
    CopyBounded(buffer, size, f.Text());
    // This is the full length, not the copied one: "hello" into 4 bytes returns 5, so a result of
    // size or more means the text was cut.
    return f.Text().size() > INT_MAX ? INT_MAX : static_cast<int>(f.Text().size());
}
