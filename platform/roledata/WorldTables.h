#pragma once
// Record layouts of the world's and the roles' tables whose readers stand
// above the role data file's reader: the layout stands here once, so the
// reader and the table line (world/RoleTableLines.cpp) name one offset.
#include <cstddef>

// ROLETABLE_GUARD, by legion rank (1000, 990, 690): what a legion guard of
// that rank shows (u32 fields).
namespace GuardRankLayout {
constexpr std::size_t MAX_LIFE = 0;
constexpr std::size_t SCALE = 4;
} // namespace GuardRankLayout

// ROLETABLE_LEVEL_RECORD, by RoleKey(level, profession): the points a level
// gives each of seven kinds (u16 each from GAIN) and each kind's share of an
// equipment point (a 32-bit real each from SHARE).
namespace LevelRecordLayout {
constexpr std::size_t GAIN = 4;
constexpr std::size_t SHARE = 20;
constexpr int FIELDS = 7;
} // namespace LevelRecordLayout

// ROLETABLE_TERRAIN_MAGIC, by terrain magic type: the files of its three
// phases (texts under ini/tme/).
namespace TerrainMagicLayout {
constexpr std::size_t PHASE_NAME[3] = {4, 68, 132};
constexpr std::size_t PHASE_NAME_SIZE = 64;
} // namespace TerrainMagicLayout

// ROLETABLE_NPC (by name, NpcNameLayout) holds the NPC's relation id at 4,
// whose low 16 bits are the relation key a player must carry;
// ROLETABLE_RELATION, by that id, holds what the relation answers at 0.
namespace NpcRelationLayout {
constexpr std::size_t RELATION = 4;
constexpr std::size_t VALUE = 0;
} // namespace NpcRelationLayout

// ROLETABLE_OBJECT_TYPE, by placement object type (item type / 10): the
// effect the placement preview shows.
namespace ObjectTypeLayout {
constexpr std::size_t EFFECT = 36;
constexpr std::size_t EFFECT_SIZE = 32;
} // namespace ObjectTypeLayout

// ROLETABLE_NPC_BODY, by NPC type (look / 10) of a kind-203 NPC: the look it
// is drawn with; ROLETABLE_MONSTER_TYPE, by monster look: its Phantling type.
namespace NpcBodyLayout {
constexpr std::size_t LOOK = 48;
constexpr std::size_t MONSTER_PHANTLING = 4;
} // namespace NpcBodyLayout

// ROLETABLE_MAP_OBJECT, by map object type (the object's type / 10) of the
// objects an NPC record with its life places (role kinds 25, 26, 102, 103):
// the name the object shows.
namespace MapObjectLayout {
constexpr std::size_t NAME = 4;
constexpr std::size_t NAME_SIZE = 32;
} // namespace MapObjectLayout

// ROLETABLE_ROLE_MARK, by role key: the mark effect's name at 0.
constexpr std::size_t ROLE_MARK_NAME_SIZE = 64;

// ROLETABLE_STATUS_EFFECT, in the file's order: a status mask (u32) and the
// effects a role shows while its status word shares a bit with the mask, one
// on its body and one over its head (texts, empty for none).
namespace StatusEffectLayout {
constexpr std::size_t MASK = 0;
constexpr std::size_t BODY = 4;
constexpr std::size_t INFO = 68;
constexpr std::size_t NAME_SIZE = 64;
} // namespace StatusEffectLayout

// ROLETABLE_TERRAIN_EFFECT, in the file's order: a terrain kind (i32) and
// three effects. On the map, LANDING is placed where a jump ends, JUMP where
// it starts and BODY plays on the jumper; in a battle, LANDING marks the
// ground where a role rises out of it, JUMP where it sinks in, and BODY
// plays on the role meanwhile. One layout, so both read one line.
namespace TerrainEffectLayout {
constexpr std::size_t KIND = 0;
constexpr std::size_t LANDING = 4;
constexpr std::size_t JUMP = 68;
constexpr std::size_t BODY = 132;
constexpr std::size_t NAME_SIZE = 64;
} // namespace TerrainEffectLayout

// ROLETABLE_COMPANION, by companion (Phantling) type: its look in the second
// word. ROLETABLE_COMPANION_EFFECT, extended, by RoleKey(companion look
// index, n) with n counted from 0 and no gap: the effects the companion shows.
namespace CompanionLayout {
constexpr std::size_t LOOK = 4;
constexpr std::size_t EFFECT_NAME = 0;
constexpr std::size_t EFFECT_NAME_SIZE = 64;
} // namespace CompanionLayout

// ROLETABLE_CALENDAR, extended, by RoleKey(calendar operation, value): the
// word the operation gives for the value.
namespace CalendarLayout {
constexpr std::size_t WORD = 0;
constexpr std::size_t WORD_SIZE = 32;
} // namespace CalendarLayout
