#pragma once
// The role data file's line kinds that live in files of their own (see
// RoleDataFile.h for the file and its kinds).
#include <initializer_list>
#include <sstream>
#include <string>

// Reads a decimal integer within [lo, hi]; false for anything else.
bool ParseNumber(const std::string& text, long long lo, long long hi, long long& out);
// Reads the line's next nCount fields as such integers into pOut; false at
// the first that is missing or does not parse.
bool TakeNumbers(std::istringstream& in, long long* pOut, int nCount, long long lo, long long hi);
// Nothing is left on the line.
bool AtLineEnd(std::istringstream& in);
// The name a battle finds a record of its map under: the numbers joined by
// '_', each written as the battle writes it (signed 32-bit decimal, so
// 4294967295 is -1), whatever zeros led it in the file.
std::string BattleRecordKey(std::initializer_list<long long> numbers);

// The battle field's kinds: formation, markcell, pitchmark, weaponrecord,
// flatlook, celleffect, startplace, camerapath, clockwarp.
bool IsBattleFieldLine(const std::string& kind);
// Takes one line of those kinds (the kind already read); false for a line
// that does not parse, which stores nothing.
bool TakeBattleFieldLine(const std::string& kind, std::istringstream& in);

// The skill tree's kinds (every kind that starts with "skill"): entries,
// pages, buttons, names, descriptions and fixed top levels.
bool TakeSkillTreeLine(const std::string& kind, std::istringstream& in);
// The training ground's kinds: species, holdlevel, trainlevel.
bool TakeTrainingLine(const std::string& kind, std::istringstream& in);
// The Phantling talents' kinds: talent, talentlevel, typetalents.
bool TakeTalentLine(const std::string& kind, std::istringstream& in);
