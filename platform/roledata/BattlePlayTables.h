#pragma once
// Role data tables the battle's playback reads as it plays a blow or a
// skill: the hit timings and effects of a look, projectiles, knock-backs and
// the dust they raise, summoned healers and companions, a skill's steps and
// screen effects, flights, and the effect sets and chains of magics.
// Byte offsets; numbers are little-endian 32-bit, reals 32-bit floats, texts
// NUL-terminated within their size.
#include "RoleData.h"

#include <cstddef>

namespace BattlePlayLayout {
constexpr std::size_t NAME_SIZE = 64;
// ROLETABLE_CELL_DESC, by cell attribute: 0 at 0 lets the name from 4 count
// (the dust a fighter knocked back over the cell raises).
constexpr std::size_t CELL_DESC_FLAG = 0;
constexpr std::size_t CELL_DESC_NAME = 4;
// ROLETABLE_MONSTER_RECORD, by monster type: the look at 0 (a summoned
// healer's, a called Phantling's).
constexpr std::size_t MONSTER_LOOK = 0;
// ROLETABLE_FIGHTER_LOOK (extended), by look key = (look mod 1000) x
// 1000000 + (right-hand weapon / 1000) x 1000 + (attack motion mod 1000):
// the three timings of a blow in ms at 0, 4, 8 and the hit effect's name
// from 12.
constexpr std::size_t LOOK_TIME = 0;
constexpr std::size_t LOOK_NAME = 12;
// ROLETABLE_PROJECTILE (extended), by right-hand weapon id: the name of
// what the weapon shoots, from 0.
constexpr std::size_t PROJECTILE_NAME = 0;
// ROLETABLE_COMPANION_MARK, by the companion's monster type: the map
// effect's flag at 0 and name from 4, the mark's flag at 68 and name from
// 72.
constexpr std::size_t MARK_EFFECT_FLAG = 0;
constexpr std::size_t MARK_EFFECT_NAME = 4;
constexpr std::size_t MARK_FLAG = 68;
constexpr std::size_t MARK_NAME = 72;
// ROLETABLE_SKILL_STEPS (extended), by skill id: 60-byte steps one after
// another, each a name (32 bytes), the duration, the hit word, the effect
// word and the closing word (the skill whose screen effects end the step).
constexpr std::size_t STEP_SIZE = 60;
constexpr std::size_t STEP_NAME = 0;
constexpr std::size_t STEP_NAME_SIZE = 32;
constexpr std::size_t STEP_DURATION = 32;
constexpr std::size_t STEP_HIT = 36;
constexpr std::size_t STEP_EFFECT = 40;
constexpr std::size_t STEP_CLOSING = 44;
// ROLETABLE_SKILL_SCREEN (extended), by skill id: the shake's delay and two
// values, the flash's delay and duration, the view's delay, duration and two
// values, a word unused, the view's name (32 bytes) and its switch.
constexpr std::size_t SCREEN_SHAKE_DELAY = 0;
constexpr std::size_t SCREEN_SHAKE_1 = 4;
constexpr std::size_t SCREEN_SHAKE_2 = 8;
constexpr std::size_t SCREEN_FLASH_DELAY = 12;
constexpr std::size_t SCREEN_FLASH = 16;
constexpr std::size_t SCREEN_VIEW_DELAY = 20;
constexpr std::size_t SCREEN_VIEW = 24;
constexpr std::size_t SCREEN_VIEW_1 = 28;
constexpr std::size_t SCREEN_VIEW_2 = 32;
constexpr std::size_t SCREEN_VIEW_NAME = 40;
constexpr std::size_t SCREEN_VIEW_NAME_SIZE = 32;
constexpr std::size_t SCREEN_VIEW_SWITCH = 72;
// ROLETABLE_KNOCKBACK (extended), by the damage's share of the life in
// whole percent: the distance in cells, a real at 0.
constexpr std::size_t KNOCKBACK_CELLS = 0;
// ROLETABLE_SIDE_OFFSET (extended), by look: x at 0, y at 4.
constexpr std::size_t SIDE_X = 0;
constexpr std::size_t SIDE_Y = 4;
// ROLETABLE_FLIGHT_SPEED (extended), by index (0: flight kind 1000, 1: 1001
// and 1002, 2: 1003, 3: 1004): the speed a flight given none takes, at 0.
constexpr std::size_t FLIGHT_SPEED = 0;
} // namespace BattlePlayLayout

namespace EffectSetLayout {
// Effect sets (extended) by set id: the shake's delay, direction and
// amplitude, the flash's delay and duration, the view's two values, delay,
// duration and name (64 bytes).
constexpr int TABLE_SET = ROLETABLE_EFFECT_SET;
constexpr std::size_t SHAKE_DELAY = 0;
constexpr std::size_t SHAKE_DIR = 4;
constexpr std::size_t SHAKE_AMPLITUDE = 8;
constexpr std::size_t FLASH_DELAY = 12;
constexpr std::size_t FLASH_DURATION = 16;
constexpr std::size_t VIEW_FIRST = 20;
constexpr std::size_t VIEW_SECOND = 24;
constexpr std::size_t VIEW_DELAY = 28;
constexpr std::size_t VIEW_DURATION = 32;
constexpr std::size_t VIEW_NAME = 36;
constexpr std::size_t NAME_SIZE = 64;
// Effect chains (extended) by chain record: the stage count at 0, then the
// stages from 4, each a flying effect's name (64 bytes), its duration,
// flight kind, speed and the effect set its arrival plays.
constexpr int TABLE_CHAIN = ROLETABLE_EFFECT_CHAIN;
constexpr std::size_t CHAIN_COUNT = 0;
constexpr std::size_t CHAIN_FIRST = 4;
constexpr std::size_t STAGE_NAME = 0;
constexpr std::size_t STAGE_DURATION = 64;
constexpr std::size_t STAGE_FLIGHT = 68;
constexpr std::size_t STAGE_SPEED = 72;
constexpr std::size_t STAGE_SET = 76;
constexpr std::size_t STAGE_SIZE = 80;
} // namespace EffectSetLayout
