#include "profile/Profile.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

bool ReadLines(const std::string& path, std::vector<std::string>& lines) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec || size > PROFILE_MAX_FILE_BYTES)
        return false;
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

// The value of the key in the section; false when either is missing.
bool FindValue(const std::vector<std::string>& lines, const char* section, const char* key,
               std::string& value) {
    bool inSection = false;
    for (const std::string& line : lines) {
        std::string name;
        if (IsSectionLine(line, &name)) {
            inSection = strcasecmp(name.c_str(), section) == 0;
            continue;
        }
        if (!inSection)
            continue;
        const auto eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        if (strcasecmp(Trim(line.substr(0, eq)).c_str(), key) == 0) {
            value = Trim(line.substr(eq + 1));
            return true;
        }
    }
    return false;
}

bool Lookup(const char* section, const char* key, const char* file, std::string& value) {
    if (section == nullptr || key == nullptr || file == nullptr)
        return false;
    std::vector<std::string> lines;
    if (!ReadLines(plat::profile::ResolvePath(file), lines))
        return false;
    return FindValue(lines, section, key, value);
}

} // namespace

namespace plat::profile {

std::string ResolvePath(const char* pszFile) {
    std::string path = pszFile != nullptr ? pszFile : "";
    std::replace(path.begin(), path.end(), '\\', '/');
    std::error_code ec;
    if (path.empty() || fs::exists(path, ec))
        return path;
    fs::path built = path.front() == '/' ? fs::path("/") : fs::path();
    for (const fs::path& part : fs::path(path).relative_path()) {
        const fs::path exact = built / part;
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
        if (!found)
            return path;
    }
    return built.string();
}

} // namespace plat::profile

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
    const char* p = value.c_str();
    char* end = nullptr;
    const long long v = std::strtoll(p, &end, 10);
    if (end == p)
        return nDefault;
    return static_cast<int>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}

bool WritePrivateProfileStringA(const char* pszSection, const char* pszKey, const char* pszValue,
                                const char* pszFile) {
    if (pszSection == nullptr || pszKey == nullptr || pszFile == nullptr)
        return false;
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
    if (sectionAt >= 0 && sectionEnd < 0)
        sectionEnd = static_cast<std::ptrdiff_t>(lines.size());
    if (keyAt >= 0) {
        if (pszValue != nullptr)
            lines[keyAt] = entry;
        else
            lines.erase(lines.begin() + keyAt);
    } else if (pszValue != nullptr) {
        if (sectionAt < 0) {
            lines.push_back("[" + std::string(pszSection) + "]");
            lines.push_back(entry);
        } else {
            // After the section's last non-blank line.
            std::ptrdiff_t at = sectionEnd;
            while (at - 1 > sectionAt && Trim(lines[at - 1]).empty())
                --at;
            lines.insert(lines.begin() + at, entry);
        }
    } else {
        return true; // nothing to remove
    }
    const fs::path target(path);
    if (target.has_parent_path())
        fs::create_directories(target.parent_path(), ec);
    const std::string temp = path + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        for (const std::string& line : lines)
            out << line << "\r\n";
        if (!out.flush()) {
            std::remove(temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}
