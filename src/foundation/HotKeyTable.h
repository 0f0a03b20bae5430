#pragma once
// The hot-key table: row r, column c holds the key code (modifier x 100 +
// virtual key; 1 Shift, 2 Ctrl, 4 Alt) bound to action (r + 1) x 10 + c;
// -1 or 0 is none. The main dialog keeps it with the character's settings
// and matches every key against it; the hot-key editor changes it.
constexpr int HOTKEY_ROWS = 6;
constexpr int HOTKEY_COLUMNS = 10;

extern int g_anHotKey[HOTKEY_ROWS][HOTKEY_COLUMNS];
