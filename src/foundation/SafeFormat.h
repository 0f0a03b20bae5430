#pragma once
// The one checked formatter for texts that the program does not write itself
// (data-set texts used as formats with program values). It walks the
// conversions of the text and checks each against the argument it would take:
// integers for d i u x X o c, floating values for f F e E g G a A, texts for
// s. "%I64d"/"%I64u" (and "ll") are 64-bit conversions; "l", "h", "hh" and
// no size are 32-bit ones, as in the data set's native runtime. A 64-bit
// argument for a 32-bit conversion must hold a value of 32 bits. Width and
// precision may come from '*' (an integer argument). Arguments left over are
// ignored, as printf does.
//
// A text whose conversions do not match its arguments (a missing argument, a
// wrong kind, %n, %p, wide texts, positional or unknown conversions, a width
// or precision above SAFE_FORMAT_MAX_WIDTH) is refused: the buffer receives
// the text as it stands, one line goes to the debug log, and the result is -1.
// Otherwise the result is the length of the whole formatted text; the buffer
// holds as much of it as fits, cut before a character that would not fit
// whole, and always terminated.
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

constexpr int SAFE_FORMAT_MAX_WIDTH = 4096;

namespace safefmt {

struct Arg {
    enum class Kind : unsigned char { Integer, Floating, Text };
    Kind kind = Kind::Integer;
    bool isSigned = false;
    bool wide = false; // a 64-bit integer
    std::int64_t i = 0;
    double d = 0;
    const char* s = nullptr;
};

template <class> inline constexpr bool kUnsupported = false;

template <class T> Arg MakeArg(const T& v) {
    using D = std::remove_cv_t<std::remove_reference_t<T>>;
    Arg a;
    if constexpr (std::is_enum_v<D>) {
        return MakeArg(static_cast<std::underlying_type_t<D>>(v));
    } else if constexpr (std::is_integral_v<D>) {
        static_assert(sizeof(D) <= 8);
        a.kind = Arg::Kind::Integer;
        a.isSigned = std::is_signed_v<D>;
        a.wide = sizeof(D) > 4;
        a.i = static_cast<std::int64_t>(v);
    } else if constexpr (std::is_floating_point_v<D>) {
        a.kind = Arg::Kind::Floating;
        a.d = static_cast<double>(v);
    } else if constexpr (std::is_same_v<D, std::string>) {
        a.kind = Arg::Kind::Text;
        a.s = v.c_str();
    } else if constexpr (std::is_convertible_v<const T&, const char*>) {
        a.kind = Arg::Kind::Text;
        a.s = static_cast<const char*>(v);
    } else {
        static_assert(kUnsupported<D>, "format arguments are integers, floating values or texts");
    }
    return a;
}

} // namespace safefmt

int SafeFormatArgs(char* buffer, std::size_t size, const char* format, const safefmt::Arg* args,
                   std::size_t count);

// Formats into a buffer of `size` bytes.
template <class... A>
int SafeFormatN(char* buffer, std::size_t size, const char* format, const A&... args) {
    const safefmt::Arg list[] = {safefmt::MakeArg(args)..., safefmt::Arg{}};
    return SafeFormatArgs(buffer, size, format, list, sizeof...(A));
}

// Formats into a character array.
template <std::size_t N, class... A>
int SafeFormat(char (&buffer)[N], const char* format, const A&... args) {
    return SafeFormatN(buffer, N, format, args...);
}
