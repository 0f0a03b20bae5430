#pragma once
// Reads the source tree for the texts the program can show: the text ids its
// code names, the calls that use a text as a printf format with the values
// they pass, and the literal bytes of its strings. Kept apart from the tests
// so that each rule can be shown to catch a planted case.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace textscan {

// The code with comments blanked and the insides of string and character
// literals replaced by spaces (the quotes stay); lines keep their numbers.
std::string StripCode(const std::string& text);

// Whether a number lies in the ranges the data set numbers nearly all its
// texts in (the font faces 50000-50001 and a few others lie outside).
bool IsTextIdRange(std::uint64_t value);

struct IdUse {
    std::uint32_t id = 0;
    int line = 0;
};

// Every decimal literal of stripped code that lies in the text id ranges.
std::vector<IdUse> FindIdLiterals(const std::string& stripped);

// The named integer constants of stripped code ("NAME = 123", "NAME{123}").
std::map<std::string, std::uint32_t> FindConstants(const std::string& stripped);

// What an argument of a format call is, as far as its expression tells.
enum class Kind { Integer, Floating, Text, Unknown };
Kind KindOfExpression(const std::string& expression);

// A function that formats a text with the arguments after its format: the
// argument at `formatIndex` is the format (or the id of the text used as
// one), the values follow it.
struct Formatter {
    std::string name;
    std::size_t formatIndex = 0;
};

// The formatters defined in stripped code: templates with a parameter pack
// whose body formats through the checked formatter.
std::vector<Formatter> FindFormatters(const std::string& stripped);

// The formatters every file may call.
const std::vector<Formatter>& BuiltInFormatters();

struct FormatCall {
    std::string file; // set by the caller, for messages
    int line = 0;
    std::set<std::uint32_t> ids; // the text ids the format may be
    std::vector<Kind> args;      // the values passed after the format
};

// The calls of `formatters` in stripped code whose format names text ids,
// directly or through a constant of `constants` (or else of `shared`).
std::vector<FormatCall> FindFormatCalls(const std::string& stripped,
                                        const std::vector<Formatter>& formatters,
                                        const std::map<std::string, std::uint32_t>& constants,
                                        const std::map<std::string, std::uint32_t>& shared = {});

// The kinds of values a format's conversions take, in order ('*' widths
// count as integers); empty when the text is no format the checked
// formatter accepts (a lone '%', %n, %p, positions, wide texts).
std::optional<std::vector<Kind>> ConversionsOf(const std::string& format);

// Checks a format against the calls that pass it values: it must take as
// many values as the fewest any caller passes, each of the kind the caller
// passes where that is known. Empty when it fits, else what is wrong.
std::string CheckFormat(const std::string& format, const std::vector<FormatCall>& calls);

struct ByteLiteral {
    int line = 0;
    std::string spelling; // the literal as written, quotes included
};

// Every string literal of raw code (comments skipped) that holds a byte
// above 0x7F, written as such or as a \x or octal escape.
std::vector<ByteLiteral> FindNonAsciiLiterals(const std::string& text);

} // namespace textscan
