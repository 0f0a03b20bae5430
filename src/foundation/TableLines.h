#pragma once
// The text tables of ours under data/ (role data, item types, shops): read
// line by line within size bounds, so a damaged or runaway file costs a log
// line, not the program's memory.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

enum class TableRead { Missing, Empty, TooLarge, Read };

struct TableFileLimits {
    std::uintmax_t maxBytes; // a larger file is not read
    std::size_t maxLine;     // a longer line is refused, and never held whole
    std::size_t maxLines;    // the lines after this many are not read (0: no limit)
};

// Calls `line` with each line of `file` that is neither blank nor a ';'
// comment (its CR dropped) and its 1-based number. A line longer than the
// limit is refused here: "<what> <shown> line N refused: longer than M
// bytes". A file that is missing, empty or too large is said once, in the
// debug log and on stderr, for the person who started the program: the
// client would run on without what the file holds.
TableRead ForEachTableLine(const std::string& file, const TableFileLimits& limits, const char* what,
                           const std::string& shown,
                           const std::function<void(const std::string&, int)>& line);

// A name of such a table as it is shown: written as one word, with '_' where
// the words have a space.
std::string TableName(std::string word);
