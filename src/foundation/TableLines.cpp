/*
 * Checks a table file's presence and size first, then reads it through one fixed buffer and hands
 * the useful lines to a callback. Problems with the whole file go through TellFile and end the
 * read; a refused line is only logged, and reading goes on.
 */
#include "foundation/TableLines.h"

#include "foundation/BaseFunc.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

namespace {

void TellFile(const char* what, const std::string& shown, const std::string& state) {
    LogMsg("%s %s: %s", what, shown.c_str(), state.c_str());
    std::fprintf(stderr, "brisel: %s %.400s: %s\n", what, shown.c_str(), state.c_str());
    std::fflush(stderr);
}

} // namespace

TableRead ForEachTableLine(const std::string& file, const TableFileLimits& limits, const char* what,
                           const std::string& shown,
                           const std::function<void(const std::string&, int)>& line) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    std::ifstream in;
    if (!ec)
        in.open(file, std::ios::binary);
    // A stream that was never opened still tests as good, so ec must be asked too.
    if (ec || !in) {
        TellFile(what, shown, "not found, its tables stay empty");
        return TableRead::Missing;
    }
    if (size > limits.maxBytes) {
        TellFile(what, shown,
                 "larger than " + std::to_string(limits.maxBytes) + " bytes, not read");
        return TableRead::TooLarge;
    }
    if (size == 0) {
        TellFile(what, shown, "empty, its tables stay empty");
        return TableRead::Empty;
    }
    // One more byte than a line may hold: a line that fills the buffer is
    // too long, and the rest of it is skipped unread.
    std::vector<char> buffer(limits.maxLine + 2);
    std::string text;
    int number = 0;
    for (;;) {
        in.getline(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const std::streamsize got = in.gcount();
        // A blank line still counts its newline, so zero characters at the end of the file means
        // nothing is left.
        if (got == 0 && in.eof())
            break;
        ++number;
        // Blank, comment and refused lines count too, and a file cut off here still returns Read.
        if (limits.maxLines != 0 && static_cast<std::size_t>(number) > limits.maxLines) {
            LogMsg("%s %s: more than %zu lines, the rest is not read", what, shown.c_str(),
                   limits.maxLines);
            break;
        }
        bool bLong = false;
        std::size_t length = static_cast<std::size_t>(got);
        // With maxLine 10 the buffer stores 11 characters, room for a full line and its CR; a
        // twelfth sets the fail bit.
        if (in.fail() && !in.eof()) {
            bLong = true;
            // Needed before ignore, which extracts nothing from a failed stream.
            in.clear();
            in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        } else if (!in.eof()) {
            // gcount includes the newline although the buffer does not; a last line without one
            // has nothing to subtract.
            --length; // the newline
        }
        text.assign(buffer.data(), bLong ? 0 : length);
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        if (bLong || text.size() > limits.maxLine) {
            LogMsg("%s %s line %d refused: longer than %zu bytes", what, shown.c_str(), number,
                   limits.maxLine);
            continue;
        }
        const std::size_t start = text.find_first_not_of(" \t");
        if (start == std::string::npos || text[start] == ';')
            continue;
        // The string is reused for the next line, so the callback must copy what it keeps.
        line(text, number);
        if (in.eof())
            break;
    }
    return TableRead::Read;
}

// Edits its own copy: "iron_sword" becomes "iron sword".
std::string TableName(std::string word) {
    for (char& c : word)
        if (c == '_')
            c = ' ';
    return word;
}
