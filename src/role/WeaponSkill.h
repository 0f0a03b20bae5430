#pragma once
// The hero's proficiency with one weapon kind, and what the role data says
// of the kinds and their levels. The hero keeps the records (role/Hero.h);
// the proficiency window, the item tips and the equipment checks read them.
#include <cstdint>

struct SWeaponSkill {
    std::uint16_t usKind = 0;
    std::uint16_t usLevel = 0;
    std::uint64_t u64Exp = 0; // within the level
};

// The highest proficiency level the raise loop steps through.
constexpr int WEAPONSKILL_LEVEL_CAP = 30;

// The weapon kinds of the role data, in its order.
int WeaponKindAmount();
// The kind at that index; 0 outside the table.
int WeaponKindAt(int nIndex);
// The stored experience that completes the level (0 without a record).
std::uint64_t WeaponSpanStored(int nLevel);
// The gained experience that completes the level (0 without a record).
std::uint64_t WeaponSpanGained(int nLevel);
// The highest level of the table (0 without one).
int WeaponTopLevel();
