/*
 * Trims and compares byte strings, and converts text between GBK and UTF-8 through iconv. Both
 * directions share Convert, but plain ASCII text is returned as it came, without opening a
 * converter.
 */
#include "text/CodePage.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace plat::text {

std::string Trim(const std::string& s, const char* blanks) {
    const auto b = s.find_first_not_of(blanks);
    // The text is empty or nothing but blanks; substr would throw on npos.
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(blanks);
    return s.substr(b, e - b + 1);
}

bool EqualsNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z')
            x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

int MbsCmp(const char* a, const char* b) {
    // Null compares as empty text. Unsigned bytes put two-byte characters after ASCII: 0xB0
    // against 'z' gives 176 - 122 = 54.
    const auto* pa = reinterpret_cast<const unsigned char*>(a ? a : "");
    const auto* pb = reinterpret_cast<const unsigned char*>(b ? b : "");
    while (*pa && *pa == *pb) {
        ++pa;
        ++pb;
    }
    return static_cast<int>(*pa) - static_cast<int>(*pb);
}

namespace {
std::string Convert(const char* to, const char* from, const std::string& in) {
    iconv_t cd = iconv_open(to, from);
    // Without a converter the text goes back unconverted.
    if (cd == reinterpret_cast<iconv_t>(-1))
        return in;
    std::string out;
    out.resize(in.size() * 4 + 4);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    while (srcLeft > 0) {
        // On failure iconv has already moved src and dst past what it converted, so the next round
        // resumes after the skipped byte: 'A', 0xFF, 'B' from GBK gives "A?B".
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1))
            break;
        if (errno == E2BIG || dstLeft == 0)
            break;
        // Skip one undecodable byte and mark it.
        ++src;
        --srcLeft;
        *dst++ = '?';
        --dstLeft;
    }
    // Cuts off the unused tail: 3 bytes in reserve 16, and with 13 left over the result is 3 long.
    out.resize(out.size() - dstLeft);
    iconv_close(cd);
    return out;
}
// Both code pages keep the bytes below 0x80 as they are; the traces convert
// mostly such texts, many times a second.
bool IsAscii(const std::string& s) {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; });
}
} // namespace

std::string ToUtf8(const std::string& gbk) {
    return IsAscii(gbk) ? gbk : Convert("UTF-8", "GBK", gbk);
}
std::string FromUtf8(const std::string& utf8) {
    return IsAscii(utf8) ? utf8 : Convert("GBK", "UTF-8", utf8);
}

} // namespace plat::text
