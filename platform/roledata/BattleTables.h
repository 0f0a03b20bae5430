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
constexpr int TABLE_FORMATION = ROLETABLE_FORMATION;
constexpr std::size_t FORMATION_LEFT_MARK = 0;
constexpr std::size_t FORMATION_MARK = 64;
constexpr int TABLE_MARKED_CELL = ROLETABLE_MARKED_CELL;
} // namespace BattleTableLayout

// The role data's hit-flight record of a battle field (ROLETABLE_HIT_FLIGHT,
// by document id).
// Reals are 32-bit floats; the landing effect plays when its flag is set and
// its name is not empty.
namespace HitFlightLayout {
constexpr std::size_t RADIUS_LOW = 0;
constexpr std::size_t RADIUS_HIGH = 4;
constexpr std::size_t SPEED = 8;
constexpr std::size_t SPEED_FLAGGED = 12;
constexpr std::size_t HEIGHT = 16;
constexpr std::size_t HEIGHT_FLAGGED = 20;
constexpr std::size_t LANDING_EFFECT = 24;
constexpr std::size_t LANDING_EFFECT_SIZE = 64;
constexpr std::size_t LANDING_EFFECT_FLAG = 88;
constexpr std::size_t LANDING_HEIGHT = 92;
} // namespace HitFlightLayout

// Role-data tables of named command lists: a list's first entry by name, the
// following entries by the id the entry before names (0 ends the list).
namespace CommandListLayout {
constexpr int TABLE_FIRST = ROLETABLE_SEQUENCE_FIRST;
constexpr int TABLE_NEXT = ROLETABLE_SEQUENCE_NEXT;
constexpr std::size_t NEXT_ID = 0;
constexpr std::size_t DELAY_MS = 4;
constexpr std::size_t NAME = 8;
constexpr std::size_t NAME_SIZE = 64;
// A list longer than this is taken as a loop in the data and cut there.
constexpr int MAX_ENTRIES = 10000;
} // namespace CommandListLayout

// The battle camera (ROLETABLE_BATTLE_CAMERA, key 0): the camera every
// battle map starts with (nine reals: look-at x, y, z, eye x, y, z, angles
// x, y, z), the camera the reload moves to (nine reals), then the hero's
// lift, the lift's time and the move's time in milliseconds (32-bit ints).
namespace BattleCameraLayout {
constexpr std::size_t START = 0;
constexpr std::size_t MOVED = 36;
constexpr std::size_t REALS = 9;
constexpr std::size_t LIFT = 72;
constexpr std::size_t LIFT_TIME = 76;
constexpr std::size_t MOVE_TIME = 80;
constexpr std::size_t SIZE = 84;
} // namespace BattleCameraLayout

// Tables of the battle's magic (extended): the kind of a stage effect by
// its name (1 to 4 at 0: where its camera path plays), the magics a
// Phantling plays on its own by RoleKey(magic id, level) (any record), and
// by magic id the Phantling kind (monster id / 100000) that replays its
// owner's magic (at 0) and the kind of target the magic takes (at 4).
namespace MagicTableLayout {
constexpr int TABLE_EFFECT_KIND = ROLETABLE_EFFECT_KIND;
constexpr std::size_t EFFECT_KIND = 0;
constexpr int TABLE_FLAGGED_MAGIC = ROLETABLE_FLAGGED_MAGIC;
constexpr int TABLE_REPLAY_KIND = ROLETABLE_MAGIC_PHANTLING;
constexpr std::size_t REPLAY_KIND = 0;
constexpr std::size_t TARGET_KIND = 4; // u8
} // namespace MagicTableLayout

// Fields of the battle's fighter tables read beside BattleRoleLayout's: a
// monster look band's cells (ROLETABLE_BATTLE_MONSTER), a wild Phantling's
// grade effect (ROLETABLE_WILD_GRADE_EFFECT), a mount type's value
// (ROLETABLE_MOUNT_RECORD), a battle map's centre cell
// (ROLETABLE_BATTLE_MAP) and a watched fighter's cell
// (ROLETABLE_BATTLE_WATCH_PLACE).
namespace BattleFighterLayout {
constexpr std::size_t MONSTER_WIDTH = 100;
constexpr std::size_t MONSTER_HEIGHT = 104;
constexpr std::size_t GRADE_EFFECT = 0;
constexpr std::size_t MOUNT_VALUE = 0;
constexpr std::size_t CENTRE_X = 8;
constexpr std::size_t CENTRE_Y = 12;
constexpr std::size_t WATCH_X = 8;
constexpr std::size_t WATCH_Y = 12;
} // namespace BattleFighterLayout
