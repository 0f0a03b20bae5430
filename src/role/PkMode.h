#pragma once
// The hero's PK mode (0 to 8), set by the PK choice window and the main
// dialog. Other players count as enemies in modes 5 and 6, and while the hero
// has status bit 0x40000 in every mode but 0 and 8.
extern int g_nPkMode;
