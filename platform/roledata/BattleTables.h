#pragma once
// Role data tables of the battle field that only the battle and the role
// data file read (extended tables; byte offsets, little-endian 32-bit
// fields unless said).
#include "RoleData.h"

#include <cstddef>

namespace BattleTableLayout {
// The tables' numbers come from the role data's one list.
// By RoleKey(screen side x 65536 + look (16 bits), (weapon mod 10,000,000)
// / 1000): a magic's launch offsets a, b and height c at 0, 4, 8 and the
// ranged hit delay in ms at 12.
constexpr int TABLE_WEAPON_RECORD = ROLETABLE_WEAPON_RECORD;
// By battle-field document id: the area marks' blue name at 0, red at 64.
constexpr int TABLE_PITCH_MARK = ROLETABLE_PITCH_MARK;
// By look: the kind text at 0 ("2D": a flat picture) and the screen offsets
// x, y at 16, 20.
constexpr int TABLE_LOOK_RECORD = ROLETABLE_LOOK_RECORD;
// By index: a cell (x, y at 0, 4), its height at 8 and an effect name from
// 12.
constexpr int TABLE_CELL_EFFECT = ROLETABLE_CELL_EFFECT;
constexpr std::size_t TABLE_NAME_SIZE = 64;
constexpr std::size_t WEAPON_LAUNCH_A = 0;
constexpr std::size_t WEAPON_LAUNCH_B = 4;
constexpr std::size_t WEAPON_LAUNCH_HEIGHT = 8;
constexpr std::size_t WEAPON_HIT_DELAY = 12;
constexpr std::size_t WEAPON_RECORD_SIZE = 16;
constexpr std::size_t PITCH_BLUE = 0;
constexpr std::size_t PITCH_RED = 64;
constexpr std::size_t LOOK_KIND = 0;
constexpr std::size_t LOOK_KIND_SIZE = 16;
constexpr std::size_t LOOK_OFFSET_X = 16;
constexpr std::size_t LOOK_OFFSET_Y = 20;
constexpr std::size_t CELL_EFFECT_X = 0;
constexpr std::size_t CELL_EFFECT_Y = 4;
constexpr std::size_t CELL_EFFECT_HEIGHT = 8;
constexpr std::size_t CELL_EFFECT_NAME = 12;
// The formation records (by formation): the mark the formation leaves at 0
// and its own mark at 64. The camps' marked cells (by key 1 or 2): x, y at
// 0, 4.
constexpr int TABLE_FORMATION = 47;
constexpr std::size_t FORMATION_LEFT_MARK = 0;
constexpr std::size_t FORMATION_MARK = 64;
constexpr int TABLE_MARKED_CELL = 141;
} // namespace BattleTableLayout
