#include "dataset/DataPath.h"

#include "text/CodePage.h"

#include <filesystem>
#include <system_error>

namespace plat::data {

std::string FindDataFile(const std::string& path) {
    namespace fs = std::filesystem;
    std::string utf8 = plat::text::ToUtf8(path);
    std::error_code ec;
    if (utf8.empty() || fs::exists(utf8, ec))
        return utf8;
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
        if (part == ".." || fs::exists(exact, ec)) {
            cur = exact;
            continue;
        }
        bool found = false;
        fs::path dir = cur.empty() ? fs::path(".") : cur;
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

} // namespace plat::data
