/*
 * Looks cursors up by file name in a linear list, with one default handle as the fallback.
 */
#include "shell/CursorCache.h"

CCursorCache::CCursorCache() {
    // m_hDefault is still null during this call, so a failed load leaves the fallback itself null.
    m_hDefault = GetCursor(DEFAULT_CURSOR_FILE);
}

HCURSOR CCursorCache::GetCursor(const char* pszFile) {
    if (pszFile == nullptr)
        return m_hDefault;
    for (const auto& entry : m_vecCursors)
        if (entry.second == pszFile)
            return entry.first;
    HCURSOR hCursor = LoadCursorFromFileA(pszFile);
    if (hCursor == nullptr)
        return m_hDefault;
    m_vecCursors.emplace_back(hCursor, pszFile);
    return hCursor;
}

HCURSOR CCursorCache::GetCursorAt(int nIndex) const {
    if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= m_vecCursors.size())
        return m_hDefault;
    return m_vecCursors[static_cast<std::size_t>(nIndex)].first;
}
