#include "window/Cursor.h"

#include "profile/Profile.h"

#include <cstdint>
#include <fstream>
#include <mutex>
#include <vector>

namespace {

std::mutex g_mutex;
std::vector<std::string> g_files; // handle k is entry k - 1
HCURSOR g_hCurrent = nullptr;

HCURSOR HandleOf(std::size_t index) {
    return reinterpret_cast<HCURSOR>(static_cast<std::uintptr_t>(index + 1));
}

} // namespace

HCURSOR LoadCursorFromFileA(const char* pszFile) {
    if (pszFile == nullptr || *pszFile == '\0')
        return nullptr;
    // Data files are found whatever the letter case of their name.
    std::ifstream in(plat::profile::ResolvePath(pszFile), std::ios::binary);
    if (!in)
        return nullptr;
    std::lock_guard lock(g_mutex);
    g_files.emplace_back(pszFile);
    return HandleOf(g_files.size() - 1);
}

HCURSOR SetCursor(HCURSOR hCursor) {
    std::lock_guard lock(g_mutex);
    HCURSOR hOld = g_hCurrent;
    g_hCurrent = hCursor;
    return hOld;
}

HCURSOR GetCursor() {
    std::lock_guard lock(g_mutex);
    return g_hCurrent;
}

namespace plat::window {

std::string CursorFile(HCURSOR hCursor) {
    const auto k = reinterpret_cast<std::uintptr_t>(hCursor);
    std::lock_guard lock(g_mutex);
    if (k == 0 || k > g_files.size())
        return {};
    return g_files[k - 1];
}

unsigned CursorLoadCount() {
    std::lock_guard lock(g_mutex);
    return static_cast<unsigned>(g_files.size());
}

} // namespace plat::window
