#pragma once
// Windows-style profile files: line-based ini files of "[section]" headers
// and "key=value" lines, read and written by section and key (both matched
// without regard to letter case; blanks around them are dropped). Paths may
// use '\' or '/', and a path is found without regard to letter case when it
// does not exist as written ("ini/GameSetUp.ini" is "ini/GameSetup.Ini").
// Files are untrusted input: one over PROFILE_MAX_FILE_BYTES is not read (its
// values count as missing) and never rewritten, which is told once per file
// and run (a trace line, and the write-failure observer with EFBIG, or
// stderr without one). Writes replace the file through a temporary file in
// the same folder and a rename (AtomicSave.h); a temporary file left by a
// save that was killed is removed when a later run first reads or writes
// the file.
#include <cstddef>
#include <cstdio>
#include <map>
#include <string>

constexpr std::size_t PROFILE_MAX_FILE_BYTES = 4u << 20;

// Copies the value (or the default when the key is missing) into out, cut to
// size - 1 bytes and always terminated; returns the bytes copied.
unsigned GetPrivateProfileStringA(const char* pszSection, const char* pszKey,
                                  const char* pszDefault, char* pszOut, unsigned nSize,
                                  const char* pszFile);
// The value's leading decimal integer (an optional sign, then digits); the
// default when the key is missing or holds no digits.
int GetPrivateProfileIntA(const char* pszSection, const char* pszKey, int nDefault,
                          const char* pszFile);
// Sets the key (creating file, section and key as needed); a null value
// removes the key. A value holding a line break is refused. Returns false
// when the file could not be written.
bool WritePrivateProfileStringA(const char* pszSection, const char* pszKey, const char* pszValue,
                                const char* pszFile);

// Replaces the whole section with the given entries: "key=value" strings,
// each ended by a zero byte and the list by a second one. A null text
// removes the section. An entry holding a line break is refused. Returns
// false when the file could not be written.
bool WritePrivateProfileSectionA(const char* pszSection, const char* pszText, const char* pszFile);

namespace plat::profile {
// One profile file read once, for a caller that reads many of its keys (a
// file re-read per key makes a long list cost the square of its size).
// Lookups are the same as the functions above.
class CProfileFile {
public:
    // False (and no values) when the file is missing, unreadable or oversized.
    bool Load(const char* pszFile);
    bool Find(const char* pszSection, const char* pszKey, std::string& value) const;
    // The value cut to nMax bytes; empty when missing.
    std::string GetString(const char* pszSection, const char* pszKey, std::size_t nMax) const;
    int GetInt(const char* pszSection, const char* pszKey, int nDefault) const;

private:
    std::map<std::string, std::map<std::string, std::string>> m_values;
};
// A value's leading decimal integer, clamped to int; nDefault without digits.
int ParseProfileInt(const std::string& value, int nDefault);

// The path as it stands on disk: '\' made '/', and each component that does
// not exist as written matched without regard to letter case. A path that
// matches nothing is returned with only its separators changed.
std::string ResolvePath(const char* pszFile);

// Told of every write that failed (the file named, the error number): the
// old file is then whole and the new values are not kept. One observer; null
// removes it.
using WriteFailureObserver = void (*)(const char* pszFile, int nError);
void SetWriteFailureObserver(WriteFailureObserver fn);
// Opens the temporary file a write goes to; tests pass one that opens a
// device whose writes fail (/dev/full) to stand in for a full disk. Null:
// the file itself.
using FileOpener = std::FILE* (*)(const char* pszTemp);
void SetFileOpener(FileOpener fn);
FileOpener GetFileOpener();
} // namespace plat::profile
