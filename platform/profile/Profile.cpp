/*
 * Reads and writes settings files made of "[section]" headers and "key=value" lines. Reads go
 * through CProfileFile, which resolves the path, parses the whole file into maps under lowercase
 * names and answers from them. Writes load the raw lines, edit them in memory and hand the full
 * text to SaveFileAtomically, so untouched lines keep their order and content. Where a section or
 * key repeats, both the reader and the single-key writer use the first one. ReadLines refuses
 * files over the size bound, which also stops the writers from replacing them.
 */
#include "profile/Profile.h"

#include "profile/AtomicSave.h"
#include "text/CodePage.h"
#include "trace/DebugOutput.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using plat::text::Trim;

namespace {

// Null means that files are opened with plain fopen.
plat::profile::FileOpener g_fnOpen = nullptr;
plat::profile::WriteFailureObserver g_fnFailure = nullptr;

constexpr std::size_t kMaxOversizedFiles = 4096;
std::mutex g_oversizedMutex;
std::set<std::string> g_oversized; // the files told about, once each

// A file over the bound keeps every value at its default and is never
// rewritten: said once per file and run, in the trace and to the person
// (through the write-failure observer, which tells the player, or on stderr).
void TellOversized(const std::string& path) {
    {
        std::error_code ec;
        const std::string key = fs::absolute(path, ec).lexically_normal().string();
        std::lock_guard lock(g_oversizedMutex);
        if (g_oversized.count(key))
            return;
        // Past the bound (a run touching thousands of files) each is still
        // told, but no longer remembered.
        if (g_oversized.size() < kMaxOversizedFiles)
            g_oversized.insert(key);
    }
    // The lock is released by now, so an observer may itself read a profile without blocking on
    // it.
    const std::string line = "profile: " + path +
                             " is larger than 4 MiB: its settings are not read, and it is not "
                             "rewritten\n";
    OutputDebugStringA(line.c_str());
    if (g_fnFailure)
        g_fnFailure(path.c_str(), EFBIG);
    else
        std::fprintf(stderr, "brisel: %s", line.c_str());
}

// Appends the file's lines without their line ends, accepting both LF and CRLF. A missing,
// unreadable or oversized file gives false; one of exactly the bound is still read.
bool ReadLines(const std::string& path, std::vector<std::string>& lines) {
    plat::profile::RemoveLeftoverTemps(path);
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec)
        return false;
    if (size > PROFILE_MAX_FILE_BYTES) {
        TellOversized(path);
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return true;
}

bool WriteLines(const std::string& path, const std::vector<std::string>& lines);

// Text after the first ']' is ignored and the name is trimmed: "[ Main ] x" is the section "Main".
// A line with no ']' is no header, while "[]" is one with an empty name.
bool IsSectionLine(const std::string& line, std::string* name) {
    const std::string t = Trim(line);
    if (t.size() < 2 || t.front() != '[')
        return false;
    const auto close = t.find(']');
    if (close == std::string::npos)
        return false;
    if (name != nullptr)
        *name = Trim(t.substr(1, close - 1));
    return true;
}

std::string Lower(std::string s) {
    // The cast to unsigned char matters: tolower is undefined for negative values, which bytes
    // above 127 can be.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Parses the file anew at each call, so a value just written is seen at once. For many reads of
// one file, a loaded CProfileFile spares the repeated parsing.
bool Lookup(const char* section, const char* key, const char* file, std::string& value) {
    if (file == nullptr)
        return false;
    plat::profile::CProfileFile parsed;
    return parsed.Load(file) && parsed.Find(section, key, value);
}

} // namespace

namespace plat::profile {

bool CProfileFile::Load(const char* pszFile) {
    // Cleared before anything can fail: after a failed Load the object is empty and does not
    // answer from the former file.
    m_values.clear();
    if (pszFile == nullptr)
        return false;
    std::vector<std::string> lines;
    if (!ReadLines(ResolvePath(pszFile), lines))
        return false;
    std::map<std::string, std::string>* current = nullptr;
    for (const std::string& line : lines) {
        std::string name;
        if (IsSectionLine(line, &name)) {
            // A repeated header sets the pointer to null, so the lines below it are skipped until
            // a header with a new name comes.
            const std::string lower = Lower(name);
            // Only the first section of a name counts.
            current = m_values.count(lower) ? nullptr : &m_values[lower];
            continue;
        }
        const auto eq = line.find('=');
        if (current == nullptr || eq == std::string::npos)
            continue;
        // Split at the first '=', so "a=b=c" gives key "a" and value "b=c". emplace does not
        // overwrite, which lets the first of two equal keys win.
        current->emplace(Lower(Trim(line.substr(0, eq))), Trim(line.substr(eq + 1)));
    }
    return true;
}

// The output is written only on success, so a caller's preset value survives a miss.
bool CProfileFile::Find(const char* pszSection, const char* pszKey, std::string& value) const {
    if (pszSection == nullptr || pszKey == nullptr)
        return false;
    auto sec = m_values.find(Lower(pszSection));
    if (sec == m_values.end())
        return false;
    auto k = sec->second.find(Lower(pszKey));
    if (k == sec->second.end())
        return false;
    value = k->second;
    return true;
}

std::string CProfileFile::GetString(const char* pszSection, const char* pszKey,
                                    std::size_t nMax) const {
    std::string value;
    if (!Find(pszSection, pszKey, value))
        return {};
    return value.substr(0, nMax);
}

int CProfileFile::GetInt(const char* pszSection, const char* pszKey, int nDefault) const {
    std::string value;
    if (!Find(pszSection, pszKey, value))
        return nDefault;
    return ParseProfileInt(value, nDefault);
}

// Reads the leading decimal number and ignores what follows: "12abc" gives 12, while "abc" or an
// empty text gives the default. Out-of-range numbers are clamped, so "99999999999" becomes
// 2147483647.
int ParseProfileInt(const std::string& value, int nDefault) {
    const char* p = value.c_str();
    char* end = nullptr;
    const long long v = std::strtoll(p, &end, 10);
    if (end == p)
        return nDefault;
    return static_cast<int>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}

// Turns backslashes into slashes and, if that path does not exist, looks up each part in its
// folder without regard to case. "Data\Set.ini" thus finds "data/set.ini".
std::string ResolvePath(const char* pszFile) {
    std::string path = pszFile != nullptr ? pszFile : "";
    std::replace(path.begin(), path.end(), '\\', '/');
    std::error_code ec;
    if (path.empty() || fs::exists(path, ec))
        return path;
    fs::path built = path.front() == '/' ? fs::path("/") : fs::path();
    for (const fs::path& part : fs::path(path).relative_path()) {
        const fs::path exact = built / part;
        // An exact match goes before the folder scan, so a name differing only in case cannot take
        // its place.
        if (fs::exists(exact, ec)) {
            built = exact;
            continue;
        }
        bool found = false;
        const fs::path folder = built.empty() ? fs::path(".") : built;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (strcasecmp(name.c_str(), part.string().c_str()) == 0) {
                built /= name;
                found = true;
                break;
            }
        }
        // One part without a match gives back the path as asked for, so a new file is created
        // under the caller's spelling.
        if (!found)
            return path;
    }
    return built.string();
}

} // namespace plat::profile

// Returns the number of bytes copied, without the terminator: "hello" into a 4-byte buffer gives
// "hel" and 3. A key that is present with an empty value counts as found, so the default is not
// used.
unsigned GetPrivateProfileStringA(const char* pszSection, const char* pszKey,
                                  const char* pszDefault, char* pszOut, unsigned nSize,
                                  const char* pszFile) {
    if (pszOut == nullptr || nSize == 0)
        return 0;
    std::string value;
    if (!Lookup(pszSection, pszKey, pszFile, value))
        value = pszDefault != nullptr ? pszDefault : "";
    const std::size_t n = std::min<std::size_t>(value.size(), nSize - 1);
    std::memcpy(pszOut, value.data(), n);
    pszOut[n] = '\0';
    return static_cast<unsigned>(n);
}

int GetPrivateProfileIntA(const char* pszSection, const char* pszKey, int nDefault,
                          const char* pszFile) {
    std::string value;
    if (!Lookup(pszSection, pszKey, pszFile, value))
        return nDefault;
    return plat::profile::ParseProfileInt(value, nDefault);
}

bool WritePrivateProfileStringA(const char* pszSection, const char* pszKey, const char* pszValue,
                                const char* pszFile) {
    if (pszSection == nullptr || pszKey == nullptr || pszFile == nullptr)
        return false;
    // A line break would split the entry, and its tail would be read back as a line of its own.
    if (pszValue != nullptr && std::strpbrk(pszValue, "\r\n") != nullptr)
        return false;
    const std::string path = plat::profile::ResolvePath(pszFile);
    std::vector<std::string> lines;
    std::error_code ec;
    if (fs::exists(path, ec) && !ReadLines(path, lines))
        return false; // unreadable or oversized: left as it is
    const std::string entry = std::string(pszKey) + "=" + (pszValue != nullptr ? pszValue : "");
    // Find the section and the key inside it.
    std::ptrdiff_t sectionAt = -1, keyAt = -1, sectionEnd = -1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string name;
        if (IsSectionLine(lines[i], &name)) {
            // Must come before the test for the wanted section: in the other order, the section's
            // own header would be taken for its end.
            if (sectionAt >= 0 && sectionEnd < 0)
                sectionEnd = static_cast<std::ptrdiff_t>(i);
            if (sectionAt < 0 && strcasecmp(name.c_str(), pszSection) == 0)
                sectionAt = static_cast<std::ptrdiff_t>(i);
            continue;
        }
        if (sectionAt >= 0 && sectionEnd < 0 && keyAt < 0) {
            const auto eq = lines[i].find('=');
            if (eq != std::string::npos &&
                strcasecmp(Trim(lines[i].substr(0, eq)).c_str(), pszKey) == 0)
                keyAt = static_cast<std::ptrdiff_t>(i);
        }
    }
    // The section is the last in the file, so it ends where the lines end. sectionEnd is exclusive
    // in both cases.
    if (sectionAt >= 0 && sectionEnd < 0)
        sectionEnd = static_cast<std::ptrdiff_t>(lines.size());
    // A null value removes the key's line and leaves the header, even if the section is then
    // empty.
    if (keyAt >= 0) {
        if (pszValue != nullptr)
            lines[keyAt] = entry;
        else
            lines.erase(lines.begin() + keyAt);
    } else if (pszValue != nullptr) {
        if (sectionAt < 0) {
            lines.push_back(std::string("[").append(pszSection).append("]"));
            lines.push_back(entry);
        } else {
            // After the section's last non-blank line.
            std::ptrdiff_t at = sectionEnd;
            // For "[a]", "x=1", "", "[b]" a new key of "a" starts at 3 and steps back to 2, so the
            // blank line still separates the sections.
            while (at - 1 > sectionAt && Trim(lines[at - 1]).empty())
                --at;
            lines.insert(lines.begin() + at, entry);
        }
    } else {
        return true; // nothing to remove
    }
    return WriteLines(path, lines);
}

namespace {

// Ends every line with CRLF, including those that were read with a bare LF. On failure the
// observer gets the path and the error number.
bool WriteLines(const std::string& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text.append(line).append("\r\n");
    int nError = 0;
    if (plat::profile::SaveFileAtomically(path, text, nError))
        return true;
    if (g_fnFailure)
        g_fnFailure(path.c_str(), nError);
    return false;
}

} // namespace

// Replaces a whole section, including any blank or other lines in it. A null text removes the
// section; an empty one leaves just its header.
bool WritePrivateProfileSectionA(const char* pszSection, const char* pszText, const char* pszFile) {
    if (pszSection == nullptr || pszFile == nullptr)
        return false;
    std::vector<std::string> entries;
    if (pszText != nullptr) {
        // "key=value" strings, each ended by a zero byte, the list by a second.
        for (const char* p = pszText; *p != '\0'; p += std::strlen(p) + 1) {
            // Checked for every entry before the file is touched, so a refused list changes
            // nothing. For "a=1", "b=2" the pointer moves 4 bytes each time and then meets the
            // closing zero.
            if (std::strpbrk(p, "\r\n") != nullptr)
                return false;
            entries.emplace_back(p);
        }
    }
    const std::string path = plat::profile::ResolvePath(pszFile);
    std::vector<std::string> lines;
    std::error_code ec;
    if (fs::exists(path, ec) && !ReadLines(path, lines))
        return false;
    // Every section of that name goes; the new one stands where the first was.
    std::vector<std::string> out;
    std::ptrdiff_t at = -1;
    bool bInSection = false;
    for (const std::string& line : lines) {
        std::string name;
        if (IsSectionLine(line, &name)) {
            bInSection = strcasecmp(name.c_str(), pszSection) == 0;
            // The position counts in the output, not in the input, because dropped lines are not
            // there. When "[b]" is replaced in "[a]", "x=1", "[b]", "y=1", "[c]", it is 2, just
            // before "[c]".
            if (bInSection && at < 0)
                at = static_cast<std::ptrdiff_t>(out.size());
        }
        if (!bInSection)
            out.push_back(line);
    }
    if (pszText == nullptr) {
        if (at < 0)
            return true; // nothing to remove
    } else {
        std::vector<std::string> section{std::string("[").append(pszSection).append("]")};
        section.insert(section.end(), entries.begin(), entries.end());
        // A section that was not there yet goes to the end of the file.
        if (at < 0)
            at = static_cast<std::ptrdiff_t>(out.size());
        out.insert(out.begin() + at, section.begin(), section.end());
    }
    return WriteLines(path, out);
}

namespace plat::profile {
// SaveFileAtomically asks for this opener at each save, so a change takes effect from the next
// write; null brings fopen back.
void SetFileOpener(FileOpener fn) {
    g_fnOpen = fn;
}
FileOpener GetFileOpener() {
    return g_fnOpen;
}
void SetWriteFailureObserver(WriteFailureObserver fn) {
    g_fnFailure = fn;
}
} // namespace plat::profile
