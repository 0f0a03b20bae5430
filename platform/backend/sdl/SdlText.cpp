/*
 * Turns the game's GBK bytes into UTF-8 and back, and finds which bytes of a line reach the
 * screen. Game text is walked from its start, one or two bytes a step, since a byte's role depends
 * on the one before it. Characters go one at a time through an iconv handle kept per thread, so a
 * bad character costs a '?' and not the line. The last two functions cut the section out of a
 * picture name and hash it to a colour.
 */
#include "backend/sdl/SdlText.h"

#include <iconv.h>

namespace plat::backend::sdl {

namespace {

// 0x80 and 0xFF fall outside the range, so they start no character and end up as '?'.
bool IsLead(unsigned char c) {
    return c >= 0x81 && c <= 0xFE;
}

// The range overlaps ASCII from 0x40 up: an 'A' may be the second half of a character, so a walk
// must not begin in the middle of a line.
bool IsTrail(unsigned char c) {
    return c >= 0x40 && c <= 0xFE && c != 0x7F;
}

// One conversion handle per direction and thread, opened once: the screen
// converts on the user-interface thread every frame.
class Converter {
public:
    // A failed open is kept as the handle -1; Ok() then makes each conversion fail and the callers
    // write '?'.
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Converter() {
        if (Ok())
            iconv_close(m_cd);
    }
    // A copy would close the same handle twice.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool Ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts one whole character; false (out untouched) when it has no
    // counterpart.
    bool One(std::string_view in, std::string& out) {
        if (!Ok())
            return false;
        // Room to spare for one character: at most 4 bytes in UTF-8, 2 in GBK.
        char buf[16];
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        char* dst = buf;
        std::size_t dstLeft = sizeof buf;
        // Puts the handle back in its initial state, so a conversion that failed earlier cannot
        // affect this one.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        // Input left over counts as a failure too, so half a character is never appended.
        if (iconv(m_cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1) ||
            srcLeft != 0)
            return false;
        out.append(buf, sizeof buf - dstLeft);
        return true;
    }

private:
    iconv_t m_cd;
};

// An iconv handle carries state and must not be used by two threads at once, hence one per thread,
// opened at its first use.
Converter& FromGame() {
    thread_local Converter c("UTF-8", "GBK");
    return c;
}

Converter& ToGame() {
    thread_local Converter c("GBK", "UTF-8");
    return c;
}

// Length of the well-formed UTF-8 sequence at s[i], or 0.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n;
    std::uint32_t min;
    if (c < 0x80)
        return 1;
    // 0xC0 and 0xC1 are left out: they could only begin an overlong form of an ASCII character.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        min = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        min = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        min = 0x10000;
    } else {
        return 0;
    }
    if (i + n > s.size())
        return 0;
    // The mask keeps the lead byte's payload: 0x1F for n = 2, 0x0F for 3, 0x07 for 4. E4 BD A0
    // gives 0x4, then 0x13D, then 0x4F60.
    std::uint32_t cp = c & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
        const auto t = static_cast<unsigned char>(s[i + k]);
        if ((t & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (t & 0x3F);
    }
    // Refuses overlong forms (E0 80 80 decodes to 0, below 0x800), surrogates and values past
    // Unicode's end.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

} // namespace

// The first character whose right edge passes 0 starts the span, even if partly cut. With x = -20,
// 8 pixels a byte, a screen of 100 and plain ASCII, byte 2 covers -4 to 4, so first = 2 and x =
// -4; byte 15 would start at 100, so count = 13.
VisibleSpan VisibleSpanOf(std::string_view text, int x, int cellWidth, int screenWidth) {
    VisibleSpan span;
    if (cellWidth <= 0 || screenWidth <= 0 || x >= screenWidth)
        return span;
    // Widened so that a long line times the cell width cannot overflow an int.
    const long long cell = cellWidth;
    bool started = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t len =
            IsLead(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
        const long long left = x + static_cast<long long>(i) * cell;
        if (left >= screenWidth)
            break;
        if (!started && left + static_cast<long long>(len) * cell > 0) {
            started = true;
            span.first = i;
            span.x = static_cast<int>(left);
        }
        i += len;
        if (started)
            span.count = i - span.first;
    }
    return span;
}

namespace {

// What a single byte shows: a line end (a multi-line text's line keeps the
// feed it was cut at) is blank; any other control character '?'.
std::uint32_t SingleByteShown(unsigned char c) {
    if (c == '\n' || c == '\r')
        return ' ';
    return c < 0x20 || c == 0x7F ? '?' : c;
}

} // namespace

std::string GameTextToUtf8(std::string_view text) {
    std::string out;
    // Two bytes of GBK mostly become three of UTF-8; this is only a capacity.
    out.reserve(text.size() * 3 / 2 + 1);
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out.push_back(static_cast<char>(SingleByteShown(c)));
            ++i;
            continue;
        }
        if (IsLead(c) && i + 1 < text.size() && IsTrail(static_cast<unsigned char>(text[i + 1])) &&
            FromGame().One(text.substr(i, 2), out)) {
            i += 2;
            continue;
        }
        // A bad byte alone: the next byte may start a character of its own.
        out.push_back('?');
        ++i;
    }
    return out;
}

// The cells add up to the number of bytes in the text, so a character's column is still its byte
// offset, as VisibleSpanOf reckons it.
std::vector<CellChar> CellCharsOf(std::string_view text) {
    std::vector<CellChar> chars;
    chars.reserve(text.size());
    std::string utf8;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        CellChar ch;
        if (c < 0x80) {
            ch.codepoint = SingleByteShown(c);
            ++i;
        } else if (IsLead(c) && i + 1 < text.size() &&
                   IsTrail(static_cast<unsigned char>(text[i + 1]))) {
            utf8.clear();
            ch.cells = 2;
            // A pair that does not convert keeps the default '?' but still takes its two cells.
            if (FromGame().One(text.substr(i, 2), utf8) && Utf8Length(utf8, 0) == utf8.size()) {
                const auto first = static_cast<unsigned char>(utf8[0]);
                std::uint32_t cp = utf8.size() == 1 ? first : first & (0x7F >> utf8.size());
                for (std::size_t k = 1; k < utf8.size(); ++k)
                    cp = (cp << 6) | (static_cast<unsigned char>(utf8[k]) & 0x3F);
                ch.codepoint = cp;
            }
            i += 2;
        } else {
            ++i;
        }
        chars.push_back(ch);
    }
    return chars;
}

std::string Utf8ToGameText(std::string_view utf8) {
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::size_t n = Utf8Length(utf8, i);
        if (n == 0) {
            out.push_back('?');
            ++i;
            continue;
        }
        if (n == 1)
            out.push_back(utf8[i]);
        else if (!ToGame().One(utf8.substr(i, n), out))
            out.push_back('?');
        i += n;
    }
    return out;
}

std::string_view SectionOf(std::string_view pictureName) {
    const std::size_t first = pictureName.find(':');
    if (first == std::string_view::npos)
        return pictureName;
    const std::size_t second = pictureName.find(':', first + 1);
    // Without a second ':' the section runs to the end: "a:b:c" and "a:b" both give "b".
    const std::size_t end = second == std::string_view::npos ? pictureName.size() : second;
    return pictureName.substr(first + 1, end - first - 1);
}

// A 32-bit FNV-1a hash of the section; three of its bytes, cut to 7 bits, give channels from 0x30
// to 0xAF.
std::uint32_t TileColourOf(std::string_view pictureName) {
    std::uint32_t h = 2166136261u;
    for (char ch : SectionOf(pictureName)) {
        h ^= static_cast<unsigned char>(ch);
        h *= 16777619u;
    }
    // Mid-bright channels: the frame and the name in white stay readable.
    const std::uint32_t r = 0x30 + (h & 0x7F);
    const std::uint32_t g = 0x30 + ((h >> 8) & 0x7F);
    const std::uint32_t b = 0x30 + ((h >> 16) & 0x7F);
    return (r << 16) | (g << 8) | b;
}

} // namespace plat::backend::sdl
