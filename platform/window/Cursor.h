#pragma once
// Mouse cursors: loaded from cursor files (".ani", ".cur") and set as the
// window's cursor. Headless, a cursor is the name of the file it came from;
// the loads are counted so a caller's caching can be seen.
#include <string>

struct HCURSOR__;
using HCURSOR = HCURSOR__*;

// A new cursor from the file (found without regard to letter case); null
// when the file cannot be read. Every call that succeeds loads the file
// again and gives a new handle.
HCURSOR LoadCursorFromFileA(const char* pszFile);
// Makes the cursor the one shown (null: none); returns the one before.
HCURSOR SetCursor(HCURSOR hCursor);
HCURSOR GetCursor();

namespace plat::window {
// The file a cursor was loaded from; empty for null or an unknown handle.
std::string CursorFile(HCURSOR hCursor);
// Cursor files loaded so far.
unsigned CursorLoadCount();
} // namespace plat::window
