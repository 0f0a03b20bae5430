#pragma once
// The summon record of the extended role data (table 42). Its first part
// (bytes 0-99) is what a fighter shows when it enters a battle, keyed by its
// monster id (battle/parse). The part from byte 100 is what a role in the
// world shows when it calls its companion, keyed by the companion's
// Phantling type: the map effect behind the role and its sound, the role's
// two summon values, the effect on the companion and the companion's value.
#include "roledata/RoleData.h"

#include <cstddef>

namespace SummonEffectLayout {
constexpr int TABLE = ROLETABLE_SUMMON;
constexpr std::size_t NAME_SIZE = 64;
constexpr std::size_t MAP_EFFECT = 100;       // 64 bytes
constexpr std::size_t SOUND = 164;            // 64 bytes
constexpr std::size_t VALUE_A = 228;          // the role's first summon value
constexpr std::size_t VALUE_B = 232;          // and its second
constexpr std::size_t COMPANION_EFFECT = 236; // 64 bytes
constexpr std::size_t COMPANION_VALUE = 300;  // 0: none
constexpr std::size_t SIZE = 304;
} // namespace SummonEffectLayout
