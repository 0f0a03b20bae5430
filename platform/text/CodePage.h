#pragma once
// Game text is bytes in the double-byte code page of the server and the data
// set: a lead byte 0x81-0xFE starts a two-byte character. This is the one place
// that decides lead bytes.
#include <string>

inline bool IsDBCSLeadByte(unsigned char c) {
    return c >= 0x81 && c <= 0xFE;
}
inline bool IsDBCSLeadByte(char c) {
    return IsDBCSLeadByte(static_cast<unsigned char>(c));
}

namespace plat::text {
// ASCII letters compared without case, every other byte exactly (names of
// files, sections and keys).
bool EqualsNoCase(const std::string& a, const std::string& b);

// The text without the characters of `blanks` around it; by default the
// blanks, tabs and carriage returns around a line of setting and layout files.
std::string Trim(const std::string& s, const char* blanks = " \t\r");

// Byte-wise comparison in the multi-byte sense of the code page: characters
// compare by their unsigned bytes, so a plain unsigned compare gives the order.
int MbsCmp(const char* a, const char* b);

// Converts game text to UTF-8 for the operating system or a person (file
// names, the window, stderr). Bytes that do not convert become '?'.
std::string ToUtf8(const std::string& gbk);
// The other way, for literals and names that come from the system.
std::string FromUtf8(const std::string& utf8);
} // namespace plat::text
