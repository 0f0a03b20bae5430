#pragma once
// The text tables of ours under data/ (item types, shops): read line by line
// within a size bound, so a damaged or runaway file costs one log line, not
// the program's memory.
#include <cstdint>
#include <functional>
#include <string>

enum class TableRead { Missing, TooLarge, Read };

// Calls `line` with each line of `file` that is neither blank nor a ';'
// comment (its CR dropped) and its 1-based number. A file larger than
// `maxBytes` is not read: "<what> <shown>: larger than N bytes, not read".
TableRead ForEachTableLine(const std::string& file, std::uintmax_t maxBytes, const char* what,
                           const std::string& shown,
                           const std::function<void(const std::string&, int)>& line);

// A name of such a table as it is shown: written as one word, with '_' where
// the words have a space.
std::string TableName(std::string word);
