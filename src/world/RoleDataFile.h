#pragma once
// Role data records the program ships as text files of ours. The file is
// untrusted: a malformed line is logged with its number and kind and
// skipped. The line kinds and their fields are in docs/roledata.md; the
// table lines (src/world/RoleTableLines.cpp) are read by one reader, the
// other kinds by the readers here and in the RoleData*Lines.cpp files.
#include "roledata/RoleData.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Fields of the records.
constexpr std::size_t NPCTYPE_NAME = 4;
constexpr std::size_t NPCTYPE_NAME_SIZE = 32;
constexpr std::size_t NPCTYPE_EFFECT = 36;
constexpr std::size_t NPCTYPE_EFFECT_SIZE = 32;
constexpr std::size_t MAPLOOK_MOUNT = 0;
constexpr std::size_t MAPLOOK_SCALE = 4;
constexpr std::size_t PHANTLINGTYPE_LOOK = 4;
constexpr std::size_t LOOKCOUNT_COUNT = 0;
constexpr long long LOOKCOUNT_MAX = 200;
constexpr std::size_t BACKPACKLEVEL_STARS = 0;
constexpr std::size_t BACKPACKLEVEL_CELLS = 4;
constexpr long long BACKPACKLEVEL_MAX = 99;
constexpr long long BACKPACKLEVEL_CELLS_MAX = 20;
// The chance (against the action's draw) that the stage effects play, then
// the four stage effects' names.
constexpr std::size_t BATTLEMAGIC_CHANCE = 0;
constexpr std::size_t BATTLEMAGIC_STAGE_EFFECT = 4;
constexpr std::size_t BATTLEMAGIC_TYPE = 260;
constexpr std::size_t BATTLEMAGIC_APPROACH_FLAG = 400;
constexpr std::size_t BATTLEMAGIC_CAST_FLAG = 424;
constexpr std::size_t BATTLEMAGIC_HIT_DELAY = 432;
constexpr std::size_t BATTLEMAGIC_HIT_COUNT = 436;
constexpr std::size_t BATTLEMAGIC_STAGE1_FLAG = 452;
constexpr std::size_t BATTLEMAGIC_STAGE2_FLAG = 456;
constexpr std::size_t BATTLEMAGIC_SIZE = 464;
// The effect sets of the approach and the cast, the chain (its flag and
// record) and the hit's effect set.
constexpr std::size_t BATTLEMAGIC_APPROACH_EFFECT_SET = 464;
constexpr std::size_t BATTLEMAGIC_CAST_EFFECT_SET = 468;
constexpr std::size_t BATTLEMAGIC_CHAIN_FLAG = 472;
constexpr std::size_t BATTLEMAGIC_CHAIN_RECORD = 476;
constexpr std::size_t BATTLEMAGIC_HIT_EFFECT_SET = 480;
// The effect fields after the record's numbers: waits, the cell approach,
// the aim, the cast placement, then the names (64 bytes each).
constexpr std::size_t BATTLEMAGIC_PRE_WAIT = 484;
constexpr std::size_t BATTLEMAGIC_CELL_APPROACH_FLAG = 488;
constexpr std::size_t BATTLEMAGIC_CELL_X = 492;
constexpr std::size_t BATTLEMAGIC_CELL_Y = 496;
constexpr std::size_t BATTLEMAGIC_CELL_APPROACH_VALUE = 500;
constexpr std::size_t BATTLEMAGIC_AIM_FLAG = 504;
constexpr std::size_t BATTLEMAGIC_CAST_PLACE = 508;
constexpr std::size_t BATTLEMAGIC_APPROACH_EFFECT = 512;
constexpr std::size_t BATTLEMAGIC_APPROACH_ORIGIN = 576;
constexpr std::size_t BATTLEMAGIC_APPROACH_SOUND = 640;
constexpr std::size_t BATTLEMAGIC_CAST_EFFECT = 704;
constexpr std::size_t BATTLEMAGIC_CAST_ORIGIN = 768;
constexpr std::size_t BATTLEMAGIC_CAST_SOUND = 832;
constexpr std::size_t BATTLEMAGIC_TARGET_EFFECT = 896;
constexpr std::size_t BATTLEMAGIC_ACTOR_EFFECT = 960;
constexpr std::size_t BATTLEMAGIC_HIT_ORIGIN = 1024;
constexpr std::size_t BATTLEMAGIC_HIT_SOUND = 1088;
constexpr std::size_t BATTLEMAGIC_RETURN_EFFECT = 1152;
constexpr std::size_t BATTLEMAGIC_RETURN_ORIGIN = 1216;
constexpr std::size_t BATTLEMAGIC_NAME_SIZE = 64;
constexpr std::size_t BATTLEMAGIC_FULL_SIZE = 1280;
// The optional fields of a magic line: its name in the file, its offset,
// whether it holds a name (else a whole number), and a number's bounds (the
// waits, cells and move times the battle adds and multiplies).
struct BattleMagicField {
    const char* pszKey;
    std::size_t nOffset;
    bool bText;
    long long lo = INT32_MIN;
    long long hi = INT32_MAX;
};
extern const BattleMagicField BATTLEMAGIC_FIELDS[];
extern const std::size_t BATTLEMAGIC_FIELD_COUNT;
// A battle place record: cell x, y and facing, then the entry cell and
// facing, after two leading words.
constexpr std::size_t BATTLEPLACE_CELL = 8;
constexpr std::size_t BATTLEPLACE_SIZE = 32;
// A start-place record: cell x, y and facing after two leading words.
constexpr std::size_t STARTPLACE_CELL = 8;
constexpr std::size_t STARTPLACE_SIZE = 20;
constexpr std::size_t BATTLEITEM_MOTION = 0;
constexpr std::size_t BATTLEITEM_SOUND = 4;
constexpr std::size_t BATTLEITEM_EFFECT = 68;
constexpr std::size_t BATTLEITEM_NAME_SIZE = 64;
// A summon record's battle part (summonappear): the appear effect's name,
// then nine numbers (battle/parse/ParseActions.h names them).
constexpr std::size_t SUMMON_APPEAR_NAME_SIZE = 64;
constexpr std::size_t SUMMON_APPEAR_SIZE = 100;
constexpr long long SUMMON_APPEAR_DELAY_MAX = 60000;

// Reads the file into the role data tables; the number of records taken
// (0 for a missing, empty or oversized file, which is said on stderr and in
// the debug log).
int LoadRoleDataFile(const std::string& path);
