#include "window/Cursor.h"

#include "backend/Backend.h"

#include <cstdint>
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
    // The program ships no cursor files: a missing one still gives a cursor,
    // which the screen draws as a placeholder named after the file (as it
    // does for a picture without its file).
    std::lock_guard lock(g_mutex);
    g_files.emplace_back(pszFile);
    return HandleOf(g_files.size() - 1);
}

HCURSOR SetCursor(HCURSOR hCursor) {
    HCURSOR hOld = nullptr;
    std::string file;
    {
        std::lock_guard lock(g_mutex);
        hOld = g_hCurrent;
        g_hCurrent = hCursor;
        const auto k = reinterpret_cast<std::uintptr_t>(hCursor);
        if (k != 0 && k <= g_files.size())
            file = g_files[k - 1];
    }
    plat::backend::Current().SetCursor(file);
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
