/*
 * Resolves file names against the running executable's folder, read once from /proc and kept.
 */
#include "shell/ProgramPath.h"

#include <climits>
#include <unistd.h>

const std::string& ProgramFolder() {
    static const std::string folder = [] {
        char buf[PATH_MAX];
        // readlink adds no terminator, so n sets the string's length.
        const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
        if (n <= 0)
            return std::string();
        std::string path(buf, static_cast<std::size_t>(n));
        const std::size_t slash = path.rfind('/');
        // The slash stays, so names append directly: /opt/game/app gives /opt/game/.
        return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    }();
    return folder;
}

std::string ProgramFile(const char* pszRelative) {
    return ProgramFolder() + (pszRelative ? pszRelative : "");
}
