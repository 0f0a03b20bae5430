#include "foundation/TableLines.h"

#include "foundation/BaseFunc.h"

#include <filesystem>
#include <fstream>

TableRead ForEachTableLine(const std::string& file, std::uintmax_t maxBytes, const char* what,
                           const std::string& shown,
                           const std::function<void(const std::string&, int)>& line) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec)
        return TableRead::Missing;
    if (size > maxBytes) {
        LogMsg("%s %s: larger than %u bytes, not read", what, shown.c_str(),
               static_cast<unsigned>(maxBytes));
        return TableRead::TooLarge;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        const std::size_t start = text.find_first_not_of(" \t");
        if (start == std::string::npos || text[start] == ';')
            continue;
        line(text, number);
    }
    return TableRead::Read;
}

std::string TableName(std::string word) {
    for (char& c : word)
        if (c == '_')
            c = ' ';
    return word;
}
