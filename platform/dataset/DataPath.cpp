/*
 * Turns names given by the game into paths on disk and reads limited amounts of what they lead to.
 * Both lookups try the exact spelling of a component before they list its folder. FindDataFile
 * follows ".." and absolute paths, while PictureFile checks each part first and then builds its
 * path downward from the picture folder. That folder is the shared state here, read and written
 * under a mutex.
 */
#include "dataset/DataPath.h"

#include "text/CodePage.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>
#include <vector>

namespace plat::data {

std::string FindDataFile(const std::string& path) {
    namespace fs = std::filesystem;
    std::string utf8 = plat::text::ToUtf8(path);
    std::error_code ec;
    if (utf8.empty() || fs::exists(utf8, ec))
        return utf8;
    // A relative path starts from an empty one, so the result stays relative: "Ani/x" can become
    // "ani/x".
    fs::path cur = utf8[0] == '/' ? fs::path("/") : fs::path();
    std::size_t start = 0;
    while (start < utf8.size()) {
        std::size_t end = utf8.find('/', start);
        if (end == std::string::npos)
            end = utf8.size();
        std::string part = utf8.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".")
            continue;
        fs::path exact = cur / part;
        // ".." is taken as it stands, because a directory listing never returns it.
        if (part == ".." || fs::exists(exact, ec)) {
            cur = exact;
            continue;
        }
        bool found = false;
        // An empty path cannot be listed, so "." stands in for the scan alone; cur gains no "./"
        // prefix.
        fs::path dir = cur.empty() ? fs::path(".") : cur;
        // With the error code, an unreadable folder ends the scan instead of throwing. Where
        // several names differ only in case, the first one listed wins.
        for (fs::directory_iterator it(dir, ec), endIt; !ec && it != endIt; it.increment(ec)) {
            std::string name = it->path().filename().string();
            if (plat::text::EqualsNoCase(name, part)) {
                cur = cur / name;
                found = true;
                break;
            }
        }
        if (!found)
            return utf8;
    }
    return cur.string();
}

bool ReadDataFileBounded(const std::string& path, std::size_t limit, std::string& text) {
    std::ifstream in(FindDataFile(path), std::ios::binary);
    if (!in)
        return false;
    // In pieces: a file of a few lines takes no buffer of the whole bound.
    text.clear();
    char piece[65536];
    while (text.size() <= limit && in) {
        // The last piece stops one byte past the limit: for 100000 the reads are 65536 and 34465
        // bytes.
        const std::size_t want = std::min(sizeof piece, limit + 1 - text.size());
        in.read(piece, static_cast<std::streamsize>(want));
        text.append(piece, static_cast<std::size_t>(in.gcount()));
    }
    return true;
}

namespace {

constexpr std::size_t kMaxPictureName = 512;
constexpr int kMaxPictureSide = 4096;

std::mutex g_pictureMutex;
std::string g_pictureFolder = "data/pictures";

// One part of a path: no separators, not "." or "..", no control bytes.
bool IsSafePart(std::string_view part) {
    if (part.empty() || part == "." || part == "..")
        return false;
    for (char ch : part) {
        // Where char is signed, bytes from 0x80 up would compare below 0x20 and code-page names
        // would be refused.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\')
            return false;
    }
    return true;
}

// The entry of `dir` whose name is `part` without letter case (an exact name
// first); empty when there is none.
std::filesystem::path FindEntry(const std::filesystem::path& dir, const std::string& part) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists(dir / part, ec))
        return dir / part;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (plat::text::EqualsNoCase(name, part))
            return it->path();
    }
    return {};
}

} // namespace

void SetPictureFolder(const std::string& folder) {
    std::lock_guard lock(g_pictureMutex);
    g_pictureFolder = folder;
}

// Returns a copy, since a reference would be read after the lock is released.
std::string GetPictureFolder() {
    std::lock_guard lock(g_pictureMutex);
    return g_pictureFolder;
}

std::string PictureFile(std::string_view file, std::string_view section, int frame) {
    namespace fs = std::filesystem;
    if (frame < 0 || file.size() + section.size() > kMaxPictureName || !IsSafePart(section))
        return {};
    std::vector<std::string> parts;
    std::size_t start = 0;
    // "<=" gives an empty file name or a trailing separator one last empty part, which is refused:
    // "ani/" yields "ani", then "".
    while (start <= file.size()) {
        std::size_t end = file.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = file.size();
        const std::string_view part = file.substr(start, end - start);
        if (!IsSafePart(part))
            return {};
        parts.push_back(plat::text::ToUtf8(std::string(part)));
        start = end + 1;
    }
    parts.push_back(plat::text::ToUtf8(std::string(section)));
    parts.push_back(std::to_string(frame) + ".png");
    fs::path at = GetPictureFolder();
    for (const std::string& part : parts) {
        // A part the code page cannot show is no file of ours.
        if (part.empty() || part == "." || part == ".." || part.find('/') != std::string::npos)
            return {};
        at = FindEntry(at, part);
        if (at.empty())
            return {};
    }
    std::error_code ec;
    // A folder that happens to be named "0.png" is not a picture.
    return fs::is_regular_file(at, ec) ? at.string() : std::string();
}

std::string EffectPicture(std::string_view effectName) {
    std::string name = "effect:";
    name.append(effectName);
    name.append(":0");
    return name;
}

// Splits at the first and last colon, so a section may hold colons itself: "a:b:c:0" is file "a",
// section "b:c", frame 0.
std::string PictureFile(std::string_view pictureName) {
    const std::size_t first = pictureName.find(':');
    const std::size_t last = pictureName.rfind(':');
    if (first == std::string_view::npos || last == first)
        return {};
    const std::string_view digits = pictureName.substr(last + 1);
    int frame = -1;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), frame);
    // The number must fill the rest of the name: "0x" is refused here, while "-1" parses and is
    // refused by the other overload.
    if (ec != std::errc() || end != digits.data() + digits.size())
        return {};
    return PictureFile(pictureName.substr(0, first),
                       pictureName.substr(first + 1, last - first - 1), frame);
}

bool ReadPngSize(const std::string& path, int& width, int& height) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    unsigned char head[24] = {};
    const bool read = std::fread(head, 1, sizeof head, f) == sizeof head;
    std::fclose(f);
    static constexpr unsigned char kMagic[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!read || std::memcmp(head, kMagic, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
        return false;
    // PNG numbers are big-endian, so bytes 0, 0, 1, 0 give 256. Widening before the shift keeps a
    // high top byte out of an int's sign bit.
    const auto be32 = [&](int at) {
        return (static_cast<unsigned long>(head[at]) << 24) |
               (static_cast<unsigned long>(head[at + 1]) << 16) |
               (static_cast<unsigned long>(head[at + 2]) << 8) | head[at + 3];
    };
    const unsigned long w = be32(16), h = be32(20);
    if (w < 1 || h < 1 || w > kMaxPictureSide || h > kMaxPictureSide)
        return false;
    // Written only once every check has passed; on failure the caller's values stay unchanged.
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

} // namespace plat::data
