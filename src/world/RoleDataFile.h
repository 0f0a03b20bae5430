#pragma once
// Role data records the program ships as a small text file of ours: the NPC
// records by NPC type and the map looks by map id. The file is untrusted:
// a malformed line is logged with its number and skipped.
//
//   ; comment
//   npc <type> <name> [<effect>]       an NPC record: name at 4, effect at 36
//   maplook <map id> <mount> <scale>   a map look: mount at 0, scale (percent) at 4
//   phantling <type> <look>            a Phantling type: its look at 4
#include <cstddef>
#include <string>

// Table numbers of these records in the role data library.
constexpr int ROLETABLE_NPC_TYPE = 190; // by NPC type (the NPC's look / 10)
constexpr int ROLETABLE_MAP_LOOK = 148; // by map id
// The legion guards' fixed values by legion rank (1000, 990, 690): maximum
// life at 0, display scale at 4.
constexpr int ROLETABLE_GUARD = 191;
constexpr int ROLETABLE_PHANTLING_TYPE = 192; // by Phantling type
// Fields of the records.
constexpr std::size_t NPCTYPE_NAME = 4;
constexpr std::size_t NPCTYPE_NAME_SIZE = 32;
constexpr std::size_t NPCTYPE_EFFECT = 36;
constexpr std::size_t NPCTYPE_EFFECT_SIZE = 32;
constexpr std::size_t MAPLOOK_MOUNT = 0;
constexpr std::size_t MAPLOOK_SCALE = 4;
constexpr std::size_t PHANTLINGTYPE_LOOK = 4;

// Reads the file into the role data tables; the number of records taken
// (0 for a missing file, which is no fault).
int LoadRoleDataFile(const std::string& path);
