#pragma once
// Role data records the program ships as a small text file of ours: the NPC
// records by NPC type and the map looks by map id. The file is untrusted:
// a malformed line is logged with its number and skipped.
//
//   ; comment
//   npc <type> <name> [<effect>]       an NPC record: name at 4, effect at 36
//   maplook <map id> <mount> <scale>   a map look: mount at 0, scale (percent) at 4
//   phantling <type> <look>            a Phantling type: its look at 4
//   torch <map> <formation> <x2> <y2> <x1> <y1>
//                                      the torch cells of a battle map's camps
//                                      2 and 1 in a formation (0: no torch)
//   magic <id> <level> <type> <hit delay> <hit count>
//                                      a battle magic that walks up and casts
//   battleitem <kind> <motion> <effect>
//                                      an item a fighter throws in battle
#include "roledata/RoleData.h"

#include <cstddef>
#include <string>

// Fields of the records.
constexpr std::size_t NPCTYPE_NAME = 4;
constexpr std::size_t NPCTYPE_NAME_SIZE = 32;
constexpr std::size_t NPCTYPE_EFFECT = 36;
constexpr std::size_t NPCTYPE_EFFECT_SIZE = 32;
constexpr std::size_t MAPLOOK_MOUNT = 0;
constexpr std::size_t MAPLOOK_SCALE = 4;
constexpr std::size_t PHANTLINGTYPE_LOOK = 4;
constexpr std::size_t BATTLEMAGIC_TYPE = 260;
constexpr std::size_t BATTLEMAGIC_APPROACH_FLAG = 400;
constexpr std::size_t BATTLEMAGIC_CAST_FLAG = 424;
constexpr std::size_t BATTLEMAGIC_HIT_DELAY = 432;
constexpr std::size_t BATTLEMAGIC_HIT_COUNT = 436;
constexpr std::size_t BATTLEMAGIC_SIZE = 464;
constexpr std::size_t BATTLEITEM_MOTION = 0;
constexpr std::size_t BATTLEITEM_EFFECT = 68;
constexpr std::size_t BATTLEITEM_NAME_SIZE = 64;

// Reads the file into the role data tables; the number of records taken
// (0 for a missing file, which is no fault).
int LoadRoleDataFile(const std::string& path);
