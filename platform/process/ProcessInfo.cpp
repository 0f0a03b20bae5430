/*
 * Answers questions about the running image through /proc/self/exe and the dynamic loader;
 * FindModule falls back on ExePath when the loader gives no file name.
 */
#include "process/ProcessInfo.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <cstring>

namespace plat::process {
namespace {

const char* BaseName(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

} // namespace

std::string ExePath() {
    char path[PATH_MAX];
    // readlink writes no terminator, so the string is built from the returned length.
    ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return {};
    return std::string(path, static_cast<std::size_t>(n));
}

bool FindModule(const void* address, char* name, std::size_t nameSize, std::uintptr_t* base) {
    Dl_info info{};
    if (!address || ::dladdr(address, &info) == 0 || !info.dli_fbase)
        return false;
    const char* file = info.dli_fname ? BaseName(info.dli_fname) : "";
    std::string exe;
    if (!*file) {
        // The loader names the main program by an empty path on some systems.
        exe = ExePath();
        file = BaseName(exe.c_str());
    }
    if (name && nameSize > 0) {
        // Cut to leave room for the terminator: "game" in a 4-byte buffer becomes "gam". A null
        // name or a zero size skips the copy, and the base is still written.
        std::size_t len = std::strlen(file);
        if (len >= nameSize)
            len = nameSize - 1;
        std::memcpy(name, file, len);
        name[len] = '\0';
    }
    if (base)
        *base = reinterpret_cast<std::uintptr_t>(info.dli_fbase);
    return true;
}

} // namespace plat::process
