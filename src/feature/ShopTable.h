#pragma once
// The shop records the program ships: each NPC shop's goods by the NPC's id,
// and the emoney goods list. Read into the role data at start.
#include <string>

// Reads the table; a line that does not parse is logged and left out.
// Returns the lines taken.
int LoadShopTable(const std::string& path);
