#pragma once
// Every cursor file is loaded once; later asks get the handle kept from the
// first load. Names are compared exactly, letter case included.
#include "window/Cursor.h"

#include <string>
#include <utility>
#include <vector>

constexpr const char* DEFAULT_CURSOR_FILE = "Data2/Cursor/Normal.ani";

class CCursorCache {
public:
    // Loads the default cursor; when it loads it is entry 0.
    CCursorCache();
    virtual ~CCursorCache() = default;
    CCursorCache(const CCursorCache&) = delete;
    CCursorCache& operator=(const CCursorCache&) = delete;

    // The cursor of the file: the kept one, or a new load that is kept when
    // it succeeded. Null file, or a file that does not load: the default
    // (nothing is kept, so a later ask tries the file again).
    HCURSOR GetCursor(const char* pszFile);
    // The cursor of entry nIndex, or the default outside the entries.
    HCURSOR GetCursorAt(int nIndex) const;
    std::size_t GetCount() const { return m_vecCursors.size(); }

private:
    std::vector<std::pair<HCURSOR, std::string>> m_vecCursors;
    HCURSOR m_hDefault = nullptr;
};
