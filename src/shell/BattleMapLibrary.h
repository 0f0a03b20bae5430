#pragma once
// The battle-field library beside the program: loaded once at start-up, its
// factory installed as the battle's map source (battle/BattleMapSource.h).
constexpr const char* BATTLE_MAP_LIBRARY_FILE = "libtessary.so";

// Loads the library from the program's folder and installs its factory;
// false (with a debug-log line) when the library or its export is missing.
// The library stays loaded until the process ends.
bool LoadBattleMapLibrary();
