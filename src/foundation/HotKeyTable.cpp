/*
 * Defines the shared hot-key array, zeroed so no action starts bound.
 */
#include "foundation/HotKeyTable.h"

int g_anHotKey[HOTKEY_ROWS][HOTKEY_COLUMNS] = {};
