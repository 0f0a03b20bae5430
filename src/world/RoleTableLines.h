#pragma once
// The role data file's table lines: one list names, for each table a line
// can fill, the line's kind, the table, the store, the key and the fields
// after the key, and one reader takes every such line. A table added later
// is one row of the list (src/world/RoleTableLines.cpp), not a new reader.
//
// A row's fields are written as tokens, in the order of the line's values:
//   u8@OFF u16@OFF u32@OFF i32@OFF u64@OFF   a decimal number at the offset,
//                                            checked against the field's range
//                                            (i32 alone takes a leading '-')
//   f32@OFF                                  a decimal real (32-bit), finite
//   text@OFF/SIZE                            one word, '~' for a blank and "-"
//                                            for an empty text; shorter than SIZE
//   rest@OFF/SIZE                            the rest of the line as it stands
//                                            (may be empty); last only
//   f32@OFF                                  a real number (a 32-bit float),
//                                            finite, within +/- 1e9
// A number field may end in "[LO,HI]": the bounds the steps that compute
// with it need (a cell the battle mirrors, a time it waits, a percentage it
// multiplies); a value outside them refuses the line.
// The record is as long as its furthest field. The key comes first on the
// line (none for Index): One a number, Pair two numbers (RoleKey(a, b)),
// Name one word ('~' for a blank), List a number whose record each line
// lengthens by one entry of the row's entry bytes, in the order of the
// lines. A key number is 0 to 4294967295, or a negative 32-bit value
// standing for its two's-complement bits.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class RoleLineStore { Base, Ex }; // RoleDataQuery() or RoleDataExQuery()
enum class RoleLineKey {
    One,
    Pair,
    Name,
    Index,
    List
}; // one number | RoleKey(a, b) | a name | file order | one number, entries added

struct RoleTableLine {
    const char* kind; // the line's first word, unique across every line kind
    int table;        // a table id of roledata/RoleData.h's list
    RoleLineStore store;
    RoleLineKey key;
    const char* fields;    // the values after the key, in order
    std::size_t entry = 0; // List: the bytes one entry takes (its fields fit)
};
extern const RoleTableLine kRoleTableLines[];
extern const std::size_t kRoleTableLineCount;

// The kinds the hand-written readers of the role data file take (the skill
// tree's reader takes every kind that starts with "skill", so no row of the
// list may start so).
extern const char* const kRoleHandLineKinds[];
extern const std::size_t kRoleHandLineKindCount;
constexpr const char* ROLE_HAND_LINE_PREFIX = "skill";
// The tables those hand-written readers fill.
extern const int kRoleHandLineTables[];
extern const std::size_t kRoleHandLineTableCount;

// The bounds of the numbers the steps compute with, shared by the table rows
// and the hand-written readers: within them every sum, product and
// conversion the battle and the windows make stays inside an int, and every
// show a line times ends.
namespace rolebound {
// A battle-field cell coordinate (a side holds at most 1023 cells around 0).
constexpr long long CELL = 1023;
// A map cell coordinate or extent of the world.
constexpr long long MAP_CELL = 65535;
// A direction: 0 to 7, or -1 for none.
constexpr long long DIR_NONE = -1;
constexpr long long DIR_LAST = 7;
// A wait, delay, duration or frame time in milliseconds: a minute at most.
constexpr long long TIME_MS = 60000;
// A scale or zoom in percent.
constexpr long long PERCENT = 1000;
// An offset on the screen or in the world, in pixels.
constexpr long long OFFSET = 4096;
// A height or distance in world units, and a real the camera takes.
constexpr long long WORLD = 100000;
// A speed in world units or pixels per second.
constexpr long long SPEED = 100000;
// A look (the role views take 16 bits), and a Phantling type's added
// thousands.
constexpr long long LOOK = 65535;
constexpr long long LOOK_THOUSANDS = 65;
} // namespace rolebound

// One field of a row, as its token in the field text gives it.
struct RoleLineField {
    enum class Type { U8, U16, U32, I32, U64, F32, Text, Rest };
    Type type = Type::U32;
    std::size_t offset = 0;
    std::size_t size = 0; // texts: the field's bytes with the terminator
    bool bounded = false; // numbers: lo and hi hold
    long long lo = 0;
    long long hi = 0;
};

// The fields of a field text; false and why for a token that does not read, a
// "rest" not last, or two fields that overlap.
bool ParseRoleLineFields(const char* pszFields, std::vector<RoleLineField>& fields,
                         std::string& why);

// The list's row of a kind; null when none.
const RoleTableLine* FindRoleTableLine(const std::string& kind);

// Takes a line's values (what follows its kind) into the row's table; false
// and why when they do not fit the row, and nothing is stored.
bool TakeRoleTableLine(const RoleTableLine& row, const std::string& values, std::string& why);

// A row's fields written from the layout constants its readers use, so an
// offset stands once:
//   ROLE_FIELDS(rolefield::U32(L::JUMP), rolefield::Text(L::NAME, L::NAME_SIZE))
// gives the field text "u32@0 text@4/32".
namespace rolefield {
enum class Type : char { U8, U16, U32, I32, U64, F32, Text, Rest };
struct Field {
    Type type;
    std::size_t offset;
    std::size_t size;
    bool bounded = false;
    long long lo = 0;
    long long hi = 0;
};
// A number field takes its bounds as a third and fourth argument.
constexpr Field U8(std::size_t off) {
    return {Type::U8, off, 0};
}
constexpr Field U8(std::size_t off, long long lo, long long hi) {
    return {Type::U8, off, 0, true, lo, hi};
}
constexpr Field U16(std::size_t off) {
    return {Type::U16, off, 0};
}
constexpr Field U16(std::size_t off, long long lo, long long hi) {
    return {Type::U16, off, 0, true, lo, hi};
}
constexpr Field U32(std::size_t off) {
    return {Type::U32, off, 0};
}
constexpr Field U32(std::size_t off, long long lo, long long hi) {
    return {Type::U32, off, 0, true, lo, hi};
}
constexpr Field I32(std::size_t off) {
    return {Type::I32, off, 0};
}
constexpr Field I32(std::size_t off, long long lo, long long hi) {
    return {Type::I32, off, 0, true, lo, hi};
}
constexpr Field U64(std::size_t off) {
    return {Type::U64, off, 0};
}
constexpr Field U64(std::size_t off, long long lo, long long hi) {
    return {Type::U64, off, 0, true, lo, hi};
}
constexpr Field F32(std::size_t off) {
    return {Type::F32, off, 0};
}
constexpr Field F32(std::size_t off, long long lo, long long hi) {
    return {Type::F32, off, 0, true, lo, hi};
}
constexpr Field Text(std::size_t off, std::size_t size) {
    return {Type::Text, off, size};
}
constexpr Field Rest(std::size_t off, std::size_t size) {
    return {Type::Rest, off, size};
}

constexpr const char* Name(Type type) {
    constexpr const char* kNames[] = {"u8", "u16", "u32", "i32", "u64", "f32", "text", "rest"};
    return kNames[static_cast<int>(type)];
}
constexpr std::size_t Digits(unsigned long long v) {
    std::size_t n = 1;
    for (; v >= 10; v /= 10)
        ++n;
    return n;
}
constexpr unsigned long long Magnitude(long long v) {
    return v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
}
constexpr std::size_t SignedDigits(long long v) {
    return (v < 0 ? 1 : 0) + Digits(Magnitude(v));
}
constexpr std::size_t Length(Field f) {
    std::size_t n = 0;
    for (const char* p = Name(f.type); *p != '\0'; ++p)
        ++n;
    n += 1 + Digits(f.offset);
    if (f.type == Type::Text || f.type == Type::Rest)
        n += 1 + Digits(f.size);
    if (f.bounded)
        n += 3 + SignedDigits(f.lo) + SignedDigits(f.hi);
    return n;
}
template <Field... fs> struct FieldText {
    static constexpr std::size_t N = (0 + ... + (Length(fs) + 1));
    static constexpr std::array<char, N + 1> text = [] {
        std::array<char, N + 1> out{};
        std::size_t at = 0;
        const auto Number = [&out, &at](unsigned long long v) {
            const std::size_t d = Digits(v);
            for (std::size_t i = 0; i < d; ++i, v /= 10)
                out[at + d - 1 - i] = static_cast<char>('0' + v % 10);
            at += d;
        };
        const auto Signed = [&out, &at, &Number](long long v) {
            if (v < 0)
                out[at++] = '-';
            Number(Magnitude(v));
        };
        for (const Field f : {fs...}) {
            if (at != 0)
                out[at++] = ' ';
            for (const char* p = Name(f.type); *p != '\0'; ++p)
                out[at++] = *p;
            out[at++] = '@';
            Number(f.offset);
            if (f.type == Type::Text || f.type == Type::Rest) {
                out[at++] = '/';
                Number(f.size);
            }
            if (f.bounded) {
                out[at++] = '[';
                Signed(f.lo);
                out[at++] = ',';
                Signed(f.hi);
                out[at++] = ']';
            }
        }
        return out;
    }();
};
} // namespace rolefield
#define ROLE_FIELDS(...) (::rolefield::FieldText<__VA_ARGS__>::text.data())
