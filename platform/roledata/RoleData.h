#pragma once
// The role data library: tables of fixed-layout records (titles, levels,
// effects, magic types, ...) looked up by table and key, by name, or by index.
// Records are byte blocks in the layout their readers give (offsets and field
// widths); the accessors are bounds-checked, so a short record reads as zeros
// and empty texts, never past its end. The program fills the tables from its
// role data files (world/RoleDataFile.h, docs/roledata.md) at start-up.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Table numbers: the enums of this header are the one list of the tables
// (platform/roledata/RoleTablesRead.h names every one the program reads,
// with its store). A reader that needs a new table adds its number here, a
// number no other table has; the numbers the battle's records name (2, 41,
// 44, 95, 141, 146) are the game data's own.
enum RoleTableId : int {
    ROLETABLE_TITLE = 501,    // by title entry
    ROLETABLE_RECORD_TITLE,   // by title id
    ROLETABLE_STATUS_EFFECT,  // by index: mask, effect names
    ROLETABLE_TERRAIN_EFFECT, // by index: terrain kind, effect names
    ROLETABLE_COMPANION,      // by companion type
    ROLETABLE_TRANSFORM,      // by transformation id
    ROLETABLE_LEVEL_EXP,      // by level
    ROLETABLE_MAGIC_TYPE,     // by RoleKey(magic id, level)
    ROLETABLE_OBJECT_TYPE,    // by object type
    ROLETABLE_NPC,            // by name
    ROLETABLE_RELATION,       // by relation id
    ROLETABLE_FRAME_TIME,     // by action key
    ROLETABLE_EFFECT,         // by effect type
    ROLETABLE_TERRAIN_MAGIC,  // by terrain magic type
    // The program's own tables start at 400, clear of the numbers the game
    // data's operations and the other tables use (below 250).
    ROLETABLE_LEVEL_RECORD = 400, // extended: by RoleKey(level, profession)
    ROLETABLE_COMPANION_EFFECT,   // extended: by RoleKey(look index, effect index)
    // (402: the item types are ROLETABLE_ITEM_TYPE_INFO)
    ROLETABLE_PROFESSION_SKILL = 403, // extended: by RoleKey(skill id, profession)
    ROLETABLE_REGION,                 // extended: by index
    ROLETABLE_FLOWER_EFFECT,          // extended: by effect id
    ROLETABLE_FORBIDDEN_WORD,         // extended: by index, the word as text at offset 0
    ROLETABLE_PORTRAIT,               // by RoleKey(head, variant): picture file at 0, section at 64
    ROLETABLE_HEAD_OFFSET,            // extended: by RoleKey(look, pose held 0/1): x at 0, y at 4
    ROLETABLE_MINE,                   // extended: by look: the gathering point's maximum at 0
    ROLETABLE_APPOINT_TEXT,           // extended, by name "position_type_level": a text at 0
    ROLETABLE_SOUND,                  // by sound id: the sound file at 0 (SOUND_FILE_SIZE)
    ROLETABLE_PHANTLING_FUSION,       // extended, by RoleKey(fusion class, quality): FusionLayout
    ROLETABLE_APPOINT_RANK,           // extended, by name "position_type_stars": AppointRankLayout
    ROLETABLE_APPOINT_FORMAT,         // extended, by RoleKey(position, slot): a text at 0
    ROLETABLE_SAFEGUARD_REGION,       // extended, by region id: SafeguardRegionLayout
    ROLETABLE_SAFEGUARD_GUARD,        // extended, by RoleKey(Phantling type, stars): GuardLayout
};
constexpr std::size_t SOUND_FILE_SIZE = 64;
constexpr std::size_t FORBIDDEN_WORD_SIZE = 64;
constexpr std::size_t MINE_MAXIMUM = 0; // i32 in ROLETABLE_MINE
// A help tip's text (at 0 of its record).
constexpr std::size_t HELP_TIP_SIZE = 512;

// The map cell trigger's entries, in table order (MapCellTrigger.h), and the
// allowed web link keys, by index: the key text at 0 (WebLinkHelper.h).
enum ShellTableId : int {
    ROLETABLE_CELL_TRIGGER = 104,
    ROLETABLE_LINK_KEY = 108,
};
// ROLETABLE_CELL_TRIGGER: the cell's terrain (i32), the event (i32: 0
// click, 1 hold, 2 hover), the cool-down in ms (u32), the effect's name.
namespace CellTriggerLayout {
constexpr std::size_t TERRAIN = 0;
constexpr std::size_t EVENT = 4;
constexpr std::size_t COOL_DOWN = 8;
constexpr std::size_t EFFECT = 12;
constexpr std::size_t EFFECT_SIZE = 32;
} // namespace CellTriggerLayout
constexpr std::size_t LINK_KEY_SIZE = 128;

// The transformation crystals' rule of a level: the hero's by the hero's
// level, a Phantling's by its level (CrystalRuleLayout).
enum CrystalRuleTableId : int {
    ROLETABLE_CRYSTAL_RULE_HERO = 106,
    ROLETABLE_CRYSTAL_RULE_PHANTLING = 107,
};
namespace CrystalRuleLayout {
constexpr std::size_t KIND = 0;   // the crystal kind, 1 to 3
constexpr std::size_t NEEDED = 4; // crystals a use takes
constexpr std::size_t EXP = 8;    // the experience a use gives
constexpr std::size_t SIZE = 12;
} // namespace CrystalRuleLayout

// Where a look stands in the character windows' full-body preview, by look:
// the offset from the preview area's foot point (i32 x at 0, y at 4) and the
// zoom in percent (u32 at 8; 0 is 100).
enum LookPreviewTableId : int {
    ROLETABLE_LOOK_PREVIEW = 305,
};
namespace LookPreviewLayout {
constexpr std::size_t DX = 0;
constexpr std::size_t DY = 4;
constexpr std::size_t ZOOM = 8;
} // namespace LookPreviewLayout

// ROLETABLE_TITLE and ROLETABLE_RECORD_TITLE: a title's name, then its
// description.
namespace TitleLayout {
constexpr std::size_t NAME = 0;
constexpr std::size_t NAME_SIZE = 64;
constexpr std::size_t DESCRIPTION = 64;
constexpr std::size_t DESCRIPTION_SIZE = 256;
} // namespace TitleLayout

// ROLETABLE_PHANTLING_FUSION: what a fusion asks of its two Phantlings
// (u32 fields; the record is at least 24 bytes).
namespace FusionLayout {
constexpr std::size_t MAIN_LEVEL = 8;    // lowest level of the main Phantling
constexpr std::size_t SECOND_LEVEL = 12; // lowest level of the second
constexpr std::size_t SECOND_SCORE = 16; // lowest score of the second
constexpr std::size_t VALUE = 20;        // a value the fusion does not read
constexpr std::size_t SIZE = 24;
} // namespace FusionLayout

// ROLETABLE_APPOINT_RANK: the rank that decides between two Phantlings for
// a position, and the next star step (flag, its rank, its star count).
namespace AppointRankLayout {
constexpr std::size_t RANK = 0;
constexpr std::size_t HAS_NEXT = 4;
constexpr std::size_t NEXT_RANK = 8;
constexpr std::size_t NEXT_STARS = 12;
constexpr std::size_t SIZE = 16;
} // namespace AppointRankLayout

// ROLETABLE_APPOINT_FORMAT: slots 0 to EFFECT_MAX - 1 are the position's
// effect formats (as many as stand without a gap from slot 0); the others
// are its three description formats and its title picture.
namespace AppointFormatSlot {
constexpr std::uint32_t EFFECT_MAX = 16;
constexpr std::uint32_t DESCRIPTION = 100;
constexpr std::uint32_t TIP = 101;
constexpr std::uint32_t NEXT_STEP = 102;
constexpr std::uint32_t PICTURE = 103;
constexpr std::size_t TEXT_SIZE = 256;
} // namespace AppointFormatSlot

// ROLETABLE_SAFEGUARD_REGION: a special region's two requirements, each a
// guard kind (0: none) and the least value (u32 fields).
namespace SafeguardRegionLayout {
constexpr std::size_t KIND1 = 0;
constexpr std::size_t MIN1 = 4;
constexpr std::size_t KIND2 = 8;
constexpr std::size_t MIN2 = 12;
constexpr std::size_t SIZE = 16;
} // namespace SafeguardRegionLayout

// ROLETABLE_SAFEGUARD_GUARD: what a Phantling of a type and star count
// offers as a guard: two kinds and their values (u32 fields).
namespace GuardLayout {
constexpr std::size_t KIND_A = 0;
constexpr std::size_t KIND_B = 4;
constexpr std::size_t VALUE_A = 8;
constexpr std::size_t VALUE_B = 12;
constexpr std::size_t SIZE = 16;
} // namespace GuardLayout

// ROLETABLE_NPC, by the role's name: what the role data says of a named NPC
// or monster (u32 fields unless said). The relation key and id stand at 4.
namespace NpcNameLayout {
constexpr std::size_t MAX_LIFE = 8;
constexpr std::size_t SCALE = 12;
constexpr std::size_t ARMET = 16;
constexpr std::size_t RWEAPON = 20;
constexpr std::size_t LWEAPON = 24;
constexpr std::size_t MOUNT = 28;
constexpr std::size_t PART9 = 32;
constexpr std::size_t VALUE = 36;  // a role value the windows read
constexpr std::size_t EFFECT = 40; // text: the role's named effect
constexpr std::size_t EFFECT_SIZE = 64;
constexpr std::size_t SOUND = 104; // text: the role's sound file
constexpr std::size_t SOUND_SIZE = 64;
} // namespace NpcNameLayout

// The coach contact records, by the contact key a pairing of coach and
// student carries: the effect name and the data-set text id of each side.
enum CoachTableId : int {
    ROLETABLE_COACH_CONTACT = 159,
};
namespace CoachContactLayout {
constexpr std::size_t COACH_EFFECT = 0; // text
constexpr std::size_t EFFECT_SIZE = 64;
constexpr std::size_t COACH_TEXT = 64; // u32
constexpr std::size_t STUDENT_EFFECT = 68;
constexpr std::size_t STUDENT_TEXT = 132;
constexpr std::size_t SIZE = 136;
} // namespace CoachContactLayout

// Tables of the gathering objects (role kind 204), by the object's look.
enum GatherTableId : int {
    ROLETABLE_GATHER = 240,       // extended: the gathering record (GatherLayout)
    ROLETABLE_GATHER_SUIT = 241,  // extended, by RoleKey(object look, Phantling type):
                                  // non-zero at 0 when that Phantling can gather there
    ROLETABLE_BAG_LEVEL = 242,    // extended, by backpack level: the stars a gathering
                                  // Phantling needs at 0, the cells of that level at 4
    ROLETABLE_BAG_CAPACITY = 249, // extended, by star count: the entries its
                                  // backpack holds at 4
    ROLETABLE_GATHER_WORK = 239,  // by the gathering record id the server's gathering
                                  // answer names: the gatherer's attendant look at 0
};
constexpr std::size_t GATHER_WORK_LOOK = 0; // i32 in ROLETABLE_GATHER_WORK

// Tables of the shops (extended).
enum ShopTableId : int {
    ROLETABLE_SHOP = 460,         // by shop id (the NPC's role id): ShopLayout
    ROLETABLE_EMONEY_GOODS = 461, // by index: EmoneyGoodsLayout
};
namespace ShopLayout {
constexpr std::size_t LIST_KIND = 4; // u32
constexpr std::size_t NAME = 8;      // text
constexpr std::size_t NAME_SIZE = 32;
constexpr std::size_t CURRENCY = 40; // u32: 1 the second currency, 0 money
constexpr std::size_t AMOUNT = 44;   // u32: the goods that follow
constexpr std::size_t TYPES = 48;    // u32 each
constexpr std::size_t MAX_GOODS = 120;
} // namespace ShopLayout
// The auction schedule (extended), by index: the new auction's items of the
// day, 72 bytes each (AuctionScheduleLayout). Which records apply at a given
// date and time is the library's answer (IRoleData::QueryAuctionSchedule).
enum AuctionScheduleTableId : int {
    ROLETABLE_AUCTION_SCHEDULE = 345,
};
namespace AuctionScheduleLayout {
constexpr std::size_t ID = 0;   // u32: the record's own number
constexpr std::size_t DAYS = 4; // text: "*" every day, else one date "YYYYMMDD"
constexpr std::size_t DAYS_SIZE = 28;
constexpr std::size_t WEEKDAYS = 32; // u32 bits 1-7 (Monday 1 ... Sunday 7); 0 every weekday
constexpr std::size_t TIME = 36;     // text: four digits, hours and minutes
constexpr std::size_t TIME_SIZE = 8;
constexpr std::size_t ITEM_TYPE = 44; // u32
constexpr std::size_t VALUES = 48;    // six u32, kept
constexpr std::size_t SIZE = 72;
} // namespace AuctionScheduleLayout
// A date and time as the schedule asks it: year, month, day, hour, minute,
// second, weekday (1 Monday ... 7 Sunday).
struct SScheduleTime {
    int nYear = 0;
    int nMonth = 0;
    int nDay = 0;
    int nHour = 0;
    int nMinute = 0;
    int nSecond = 0;
    int nWeekDay = 0;
};

// The brewing tables (extended): the recipes by index, in the order the
// recipe list shows them (BrewRecipeLayout), and the names of the materials
// by RoleKey(kind, sub-kind): a name at 0 (BREW_NAME_SIZE).
enum BrewTableId : int {
    ROLETABLE_BREW_RECIPE = 365,
    ROLETABLE_BREW_MATERIAL_NAME = 366,
};
constexpr std::size_t BREW_NAME_SIZE = 32;
// A recipe: the product's item type (the recipe's identity), the product's
// name, its group, its key (0-255: its bit in the known-recipe masks), six
// material codes (0: the slot is unused) and the brewing value it asks of
// the Phantling (u32 fields).
namespace BrewRecipeLayout {
constexpr std::size_t PRODUCT = 0;
constexpr std::size_t NAME = 4;
constexpr std::size_t GROUP = 36;
constexpr std::size_t KEY = 40;
constexpr std::size_t MATERIALS = 44;
constexpr int MATERIAL_COUNT = 6;
constexpr std::size_t VALUE = 68;
constexpr std::size_t SIZE = 72;
} // namespace BrewRecipeLayout
// The coats a coat trade-in offers (extended), by index: the item type at 0.
enum CoatTableId : int {
    ROLETABLE_COAT_EXCHANGE = 325,
};

// The music regions of the maps, by index in the order of the file: a
// rectangle of cells on a map, its first track and further tracks (a file
// and a length in seconds each) and the pause between tracks.
enum MusicRegionTableId : int {
    ROLETABLE_MUSIC_REGION = 380,
};
namespace MusicRegionLayout {
constexpr std::size_t ID = 0;     // u32
constexpr std::size_t MAP = 4;    // u32
constexpr std::size_t LEFT = 8;   // i32 cells
constexpr std::size_t TOP = 12;   // i32 cells
constexpr std::size_t WIDTH = 16; // i32 cells
constexpr std::size_t HEIGHT = 20;
constexpr std::size_t PAUSE = 24;        // u32 seconds
constexpr std::size_t FIRST_LENGTH = 28; // u32 seconds
constexpr std::size_t FIRST = 32;        // text: the first track's file
constexpr std::size_t FILE_SIZE = 64;
constexpr std::size_t TRACK_COUNT = 96; // u32
constexpr std::size_t TRACKS = 100;     // per track: file, then its length (u32)
constexpr std::size_t TRACK_LENGTH = FILE_SIZE;
constexpr std::size_t TRACK_STEP = FILE_SIZE + 4;
constexpr std::uint32_t TRACKS_MAX = 8;
constexpr std::size_t SIZE = TRACKS + TRACKS_MAX * TRACK_STEP;
} // namespace MusicRegionLayout

// The news configuration of the information display settings (extended),
// by index in the order of the file: the categories (a name at 0) and their
// items (NewsItemLayout), each naming its category by index.
enum NewsTableId : int {
    ROLETABLE_NEWS_CATEGORY = 430,
    ROLETABLE_NEWS_ITEM = 431,
};
constexpr std::size_t NEWS_NAME_SIZE = 64;
namespace NewsItemLayout {
constexpr std::size_t CATEGORY = 0; // u32: the category's index
constexpr std::size_t TICKED = 4;   // u32: 1 ticked by default
constexpr std::size_t NAME = 8;     // text, NEWS_NAME_SIZE
constexpr std::size_t SIZE = NAME + NEWS_NAME_SIZE;
} // namespace NewsItemLayout

// One goods entry of the emoney list; a shorter entry has only its type.
namespace EmoneyGoodsLayout {
constexpr std::size_t TYPE = 0;      // u32: the item type sold
constexpr std::size_t CATEGORY = 4;  // u32 bits: 1 items, 2 Phantlings, 4 equipment, 8 featured
constexpr std::size_t HOT_SALE = 8;  // u32: non-zero marks a hot sale
constexpr std::size_t NEW_SALE = 12; // u32: non-zero marks a new sale
constexpr std::size_t TEXT = 16;     // text: the description
constexpr std::size_t TEXT_SIZE = 128;
constexpr std::size_t SIZE = TEXT + TEXT_SIZE;
} // namespace EmoneyGoodsLayout

// The window layout tables (extended): the entries of a layout by
// RoleKey(layout id, index) (window id at 0, x at 4, y at 8, client
// coordinates of the main dialog) and each layout's entry count at 0.
enum WindowLayoutTableId : int {
    ROLETABLE_WINDOW_LAYOUT = 133,
    ROLETABLE_WINDOW_LAYOUT_COUNT = 134,
};

// Weapon proficiency (extended). The weapon kinds by kind, the kind a u32
// at 0; the table's index order is the order of the kinds. By level L the
// two experience spans that complete L (WeaponLevelLayout); key 0 of the
// top table holds the highest level as a u32 at 0.
enum WeaponSkillTableId : int {
    ROLETABLE_WEAPON_KIND = 340,
    ROLETABLE_WEAPON_LEVEL = 341,
    ROLETABLE_WEAPON_LEVEL_TOP = 342,
};
namespace WeaponLevelLayout {
constexpr std::size_t SPAN_STORED = 0; // u64: the stored experience that completes the level
constexpr std::size_t SPAN_GAINED = 8; // u64: the gained experience that completes the level
} // namespace WeaponLevelLayout

// The official positions (extended): one table of entries per position
// type, read in index order (PositionEntryLayout; an ordinal may have an
// entry per profession group, the first open one counts); by position its
// value (a u32 at 0, the figure the questions quote) and what appointing to
// it asks (a text at 0, POSITION_TEXT_SIZE); by RoleKey(position, line) the
// lines of its opening conditions (a text at 0), from line 0 without a gap.
enum PositionTableId : int {
    ROLETABLE_POSITION_CIVIL = 335,
    ROLETABLE_POSITION_WARRIOR = 336,
    ROLETABLE_POSITION_VALUE = 337,
    ROLETABLE_POSITION_CONDITION = 338,
    ROLETABLE_POSITION_NEED = 339,
};
constexpr std::size_t POSITION_TEXT_SIZE = 256;

// The hover tips of the official positions (extended), by RoleKey(position,
// AppointTipSlot): a colour (u32 0xRRGGBB at 0) and a text (at 4). The
// effect and next-stage slots give only the colours their texts are drawn
// in; the others are the vacant position's texts.
enum PositionTipTableId : int {
    ROLETABLE_POSITION_TIP = 390,
};
namespace AppointTipLayout {
constexpr std::size_t COLOUR = 0;
constexpr std::size_t TEXT = 4;
constexpr std::size_t TEXT_SIZE = 256;
constexpr std::size_t SIZE = TEXT + TEXT_SIZE;
} // namespace AppointTipLayout
namespace AppointTipSlot {
constexpr std::uint32_t EFFECT = 0; // the holder's effect tip text
constexpr std::uint32_t NEXT = 1;   // the holder's next-stage text
constexpr std::uint32_t OPEN = 2;   // vacant and within the hero's level
constexpr std::uint32_t LOCKED = 3; // vacant, the hero's level too low
constexpr std::uint32_t MORE1 = 4;  // two further lines of a vacant post
constexpr std::uint32_t MORE2 = 5;
constexpr std::uint32_t COUNT = 6;
} // namespace AppointTipSlot
// A position's condition lines stop here.
constexpr std::uint32_t POSITION_CONDITION_LINES = 1000;
// An entry of a position table: six u16 fields.
namespace PositionEntryLayout {
constexpr std::size_t ORDINAL = 0;
constexpr std::size_t POSITION = 2;
constexpr std::size_t HOLD_LEVEL = 4; // the hero's level to hold it
constexpr std::size_t OPEN_LEVEL = 6; // the hero's level to see it open
constexpr std::size_t PROFESSION = 8; // profession group, 0 any
constexpr std::size_t CLOSED = 10;    // non-zero: closed
constexpr std::size_t SIZE = 12;
} // namespace PositionEntryLayout

// Tables of the Phantlings' appraisal and levels (extended).
enum PhantlingTableId : int {
    // The name of a position a Phantling holds, by its 16-bit position
    // number: a text at 0 (POSITION_NAME_SIZE).
    ROLETABLE_POSITION_NAME = 94,
    ROLETABLE_PHANTLING_GRADE = 244,        // by index, rising bounds: {bound, factor 1, 2, 3}
    ROLETABLE_PHANTLING_BASE_SCORE = 245,   // by quality: two u32, the score part second
    ROLETABLE_PHANTLING_LEVEL_EXP = 246,    // by level: level-up experience (u64) at 0,
                                            // item-experience step (u64) at 8, percent rate at 16
    ROLETABLE_PHANTLING_TALENT = 247,       // by talent id: PhantlingTalentLayout
    ROLETABLE_PHANTLING_TALENT_LEVEL = 248, // by RoleKey(talent id, level): value at 0
    ROLETABLE_PHANTLING_STAR_GRADE = 250,   // by grade 0-7: the lowest score (u32) at 0
    ROLETABLE_PHANTLING_PANEL = 251,        // by type id, 0 the default: the line-up
                                            // window's leader panel picture at 0 (64)
    // The two advisor rules a type meets at a star level: by RoleKey(type,
    // stars), rule A three u32, rule B ten u32 (a record present: the rule
    // holds).
    ROLETABLE_ADVISOR_RULE_A = 252,
    ROLETABLE_ADVISOR_RULE_B = 253,
    // What a Phantling says about its move in the line-up, by name
    // "<kind from>_<kind to>_<type>" (kinds: 1-3 the follower groups 40-60,
    // 4 the leader, 5 a deputy, 0 any other place): PhantlingRemarkLayout.
    ROLETABLE_PHANTLING_REMARK = 254,
    ROLETABLE_PHANTLING_TYPE_SHOW = 255, // by type id, 0 the default: what the
                                         // attribute window shows of the type
    // What a type does as an advisor at a star level, by RoleKey(type,
    // stars): a text at 0 (ADVISOR_TEXT_SIZE).
    ROLETABLE_ADVISOR_TEXT = 265,
};
constexpr std::size_t ADVISOR_TEXT_SIZE = 256;
constexpr std::size_t POSITION_NAME_SIZE = 32;
// The values of the advisor rules' records, u32 each from 0.
constexpr int ADVISOR_RULE_A_VALUES = 3;
constexpr int ADVISOR_RULE_B_VALUES = 10;
// ROLETABLE_PHANTLING_TALENT: a talent's kind, name and description.
namespace PhantlingTalentLayout {
constexpr std::size_t KIND = 0; // u32
constexpr std::size_t NAME = 4; // text
constexpr std::size_t NAME_SIZE = 32;
constexpr std::size_t DESCRIPTION = 36; // text
constexpr std::size_t DESCRIPTION_SIZE = 256;
} // namespace PhantlingTalentLayout

// The talent steps and the characteristic of a Phantling type (extended).
enum PhantlingTalentTableId : int {
    // By RoleKey(type id, talent entry): the step exists for the type, with
    // the level and the stars it asks (PhantlingTalentStepLayout).
    ROLETABLE_PHANTLING_TALENT_STEP = 260,
    // By type id: the type's characteristic (a record present: it has one),
    // its name and description (PhantlingCharacteristicLayout).
    ROLETABLE_PHANTLING_CHARACTERISTIC = 261,
    // By type id: the talent entries (talent id x 100 + level) a Phantling
    // of the type holds when its description brings none, up to five u32
    // from 0 (0: none).
    ROLETABLE_PHANTLING_TYPE_TALENTS = 262,
};
namespace PhantlingTalentStepLayout {
constexpr std::size_t LEVEL = 0; // u32
constexpr std::size_t STARS = 4; // u32
} // namespace PhantlingTalentStepLayout
namespace PhantlingCharacteristicLayout {
constexpr std::size_t NAME = 0; // text
constexpr std::size_t NAME_SIZE = 32;
constexpr std::size_t DESCRIPTION = 32; // text
constexpr std::size_t DESCRIPTION_SIZE = 256;
} // namespace PhantlingCharacteristicLayout

namespace PhantlingRemarkLayout {
constexpr std::size_t SAY = 0;  // u32: non-zero when the remark is said
constexpr std::size_t TEXT = 4; // text
constexpr std::size_t TEXT_SIZE = 128;
} // namespace PhantlingRemarkLayout
constexpr std::size_t PHANTLING_PANEL_SIZE = 64;
// ROLETABLE_PHANTLING_GRADE: a rising bound of the appraisal ratio (0-10000)
// and the three factors a type's grade byte 1-3 picks (factor g at 4 x g).
namespace PhantlingGradeLayout {
constexpr std::size_t BOUND = 0;
constexpr std::size_t FACTORS = 4;
} // namespace PhantlingGradeLayout
// ROLETABLE_PHANTLING_BASE_SCORE: a value kept with the quality, then the
// score part.
namespace PhantlingBaseScoreLayout {
constexpr std::size_t VALUE = 0;
constexpr std::size_t SCORE = 4;
} // namespace PhantlingBaseScoreLayout
// ROLETABLE_PHANTLING_LEVEL_EXP.
namespace PhantlingLevelExpLayout {
constexpr std::size_t LEVEL_UP = 0;  // u64
constexpr std::size_t ITEM_STEP = 8; // u64
constexpr std::size_t RATE = 16;     // u32, percent
} // namespace PhantlingLevelExpLayout
// ROLETABLE_PHANTLING_STAR_GRADE: the lowest score of the grade.
constexpr std::size_t PHANTLING_STAR_GRADE_LOWEST = 0;
// ROLETABLE_BAG_CAPACITY: the entries a backpack holds.
constexpr std::size_t BAG_CAPACITY_ENTRIES = 4;
// ROLETABLE_PHANTLING_TYPE_SHOW: the picture over the model area and the
// effect on it (both from the entry for 0 where the type names none), the
// special function's picture and its explanation (the type's own only).
constexpr std::size_t PHANTLING_TYPE_SHOW_NAME = 64;
constexpr std::size_t PHANTLING_TYPE_SHOW_TIP = 256;
constexpr std::size_t PHANTLING_TYPE_SHOW_PICTURE = 0;
constexpr std::size_t PHANTLING_TYPE_SHOW_EFFECT = 64;
constexpr std::size_t PHANTLING_TYPE_SHOW_SPECIAL = 128;
constexpr std::size_t PHANTLING_TYPE_SHOW_SPECIAL_TIP = 192;
constexpr std::size_t PHANTLING_TYPE_SHOW_SIZE = 448;

// The cursor the mouse shows over a role that names one (the carriers, role
// kind 212), by the role's look: the cursor animation's file at 0.
enum RoleCursorTableId : int {
    ROLETABLE_ROLE_CURSOR = 243, // extended
};
constexpr std::size_t ROLE_CURSOR_NAME_SIZE = 64;

namespace GatherLayout {
constexpr std::size_t KIND = 0;      // u32: 1 or 2, which gathering cursor shows
constexpr std::size_t REQ_LEVEL = 4; // u32: score / 100 a Phantling needs
constexpr std::size_t NAME = 8;
constexpr std::size_t NAME_SIZE = 32;
constexpr std::size_t SUITS = 0; // u32 in the suit table
} // namespace GatherLayout

// Tables of the world's roles, filled from the program's own role data file.
// The known places of the maps and the groups the place search lists them
// under; both by index (a place's index is its id for the auto-run).
enum PlaceTableId : int {
    ROLETABLE_PLACE = 99,        // by index: PlaceLayout
    ROLETABLE_PLACE_GROUP = 101, // by index: PlaceLayout GROUP_*
};
namespace PlaceLayout {
constexpr std::size_t PLACE_MAP = 0;
constexpr std::size_t PLACE_GROUP = 4;
constexpr std::size_t PLACE_X = 8;
constexpr std::size_t PLACE_Y = 12;
constexpr std::size_t PLACE_NAME = 16;
constexpr std::size_t PLACE_NAME_SIZE = 32;
constexpr std::size_t PLACE_TIP = 48;
constexpr std::size_t PLACE_TIP_SIZE = 128;
constexpr std::size_t PLACE_RECORD_SIZE = 176;
constexpr std::size_t GROUP_ID = 0;
constexpr std::size_t GROUP_NAME = 8;
constexpr std::size_t GROUP_NAME_SIZE = 32;
constexpr std::size_t GROUP_RECORD_SIZE = 40;
} // namespace PlaceLayout

enum WorldRoleTableId : int {
    ROLETABLE_MAP_LOOK = 148, // by map id: mount at 0, scale (percent) at 4
    ROLETABLE_NPC_TYPE = 590, // by NPC type (the NPC's look / 10): name at 4, effect at 36
    ROLETABLE_GUARD = 591,    // by legion rank (1000, 990, 690): maximum life at 0, scale at 4
    ROLETABLE_PHANTLING_LOOK = 592, // by Phantling type: its look at 4
    ROLETABLE_NPC_BODY = 594,       // by NPC type (look / 10) of a kind-203 NPC: its look at 48
    ROLETABLE_MONSTER_TYPE = 595,   // extended, by monster type: its Phantling type at 4
    ROLETABLE_MAP_OBJECT = 596,     // by map object type (type / 10): name at 4 (MapObjectLayout)
    ROLETABLE_MAP_LIGHT = 149,      // by map id: the light record (MapLightLayout)
    ROLETABLE_ROLE_MARK = 78,       // extended, by role key: the mark effect's name at 0 (64)
    ROLETABLE_MAP_NAME = 270,       // by map id: the map's name at 0 (32)
    ROLETABLE_CALENDAR = 271,       // by RoleKey(operation, value): a calendar word at 0 (32)
    ROLETABLE_MAP_ROUTE = 272,      // by RoleKey(from map, to map): MapRouteLayout
};

// The way from one map towards another: the cell to walk to on the map the
// hero is on, and for a route of type 1 the role to talk to there.
namespace MapRouteLayout {
constexpr std::size_t TYPE = 0;
constexpr std::size_t X = 4;
constexpr std::size_t Y = 8;
constexpr std::size_t ROLE = 12;
constexpr std::size_t RECORD_SIZE = 16;
constexpr std::int32_t TYPE_TALK = 1;
} // namespace MapRouteLayout

// The calendar texts of the game's day (operations 111 to 116): 114 turns
// minutes into the clock text "HH:MM"; 111, 112 and 113 put the word of their
// value (table ROLETABLE_CALENDAR) before the inner text, or leave the inner
// text alone when there is no word; 115 and 116 give their word or nothing.
std::string CalendarText(int nOperation, int nValue, const std::string& strInner = {});

// ROLETABLE_MAP_LIGHT: non-zero at 0 when the map has a day-and-night cycle,
// the dusk and the clock sound's file names (64 bytes each), then the night,
// dawn, day and dusk colours (0x00RRGGBB).
namespace MapLightLayout {
constexpr std::size_t CYCLE = 0;
constexpr std::size_t DUSK_SOUND = 4;
constexpr std::size_t CLOCK_SOUND = 68;
constexpr std::size_t SOUND_SIZE = 64;
constexpr std::size_t NIGHT = 132;
constexpr std::size_t DAWN = 136;
constexpr std::size_t DAY = 140;
constexpr std::size_t DUSK = 144;
} // namespace MapLightLayout

// Tables of the item tips and grids, filled from the program's own item file.
enum ItemTableId : int {
    ROLETABLE_ITEM_TIP_TEXT = 30,   // by type id: tip text at 0
    ROLETABLE_ITEM_FACE = 31,       // by type id: two texts and a face picture
    ROLETABLE_WEAPON_NAME = 72,     // by weapon type: name at 0
    ROLETABLE_ITEM_TYPE_INFO = 138, // by type id: the item-type record
    ROLETABLE_ITEM_ADDITION = 139,  // by RoleKey(type / 10 x 10, upgrade level)
    ROLETABLE_SUIT_PIECES = 140,    // extended, by suit id: the suit's piece count at 0
    // extended, by equipment type: the material record, a non-zero u32 for
    // each material the type takes (MaterialLayout)
    ROLETABLE_ITEM_MATERIAL = 147,
    // extended, by refine key (built from a type id): the refining value at 0
    ROLETABLE_ITEM_REFINE = 142,
    // extended, by card type: the card type record (CardTypeLayout)
    ROLETABLE_CARD_TYPE = 143,
    // extended, key 0: the card durations, three u32 (shown, flight, pile)
    ROLETABLE_CARD_TIMES = 144,
    // extended, by monster look: what capturing it asks (CaptureNeedLayout)
    ROLETABLE_CAPTURE_NEED = 145,
    // by Phantling type: the preview figure of a tip (look, x, y, zoom at 0,
    // 4, 8, 12)
    ROLETABLE_PREVIEW_FIGURE = 593,
};
// ROLETABLE_ITEM_REFINE: the refining value (u32).
constexpr std::size_t ITEM_REFINE_VALUE = 0;
// ROLETABLE_PREVIEW_FIGURE: look, x offset, y offset and zoom.
constexpr std::size_t PREVIEWFIGURE_LOOK = 0;
constexpr std::size_t PREVIEWFIGURE_OFFSET_X = 4;
constexpr std::size_t PREVIEWFIGURE_OFFSET_Y = 8;
constexpr std::size_t PREVIEWFIGURE_ZOOM = 12;

// ROLETABLE_ITEM_MATERIAL: the improvement materials 8003000-8003003 are
// taken when the u32 at 4, 8, 12, 16 is not 0; the upgrade materials
// 8003010-8003013 when the one at 20, 24, 28, 32 is not 0.
namespace MaterialLayout {
constexpr std::size_t IMPROVE_FIRST = 4;
constexpr std::size_t UPGRADE_FIRST = 20;
constexpr std::size_t STEP = 4;
} // namespace MaterialLayout

// Tables of the windows.
enum WindowTableId : int {
    ROLETABLE_ICON = 38,        // by icon id: picture file at 0, section at 64 (64 each)
    ROLETABLE_CHAT_ACTION = 39, // by index: the hero's chat actions, name at 0 (16), code at 16
    ROLETABLE_WINDOW_ATTACH =
        135, // extended, by name "<owner id>-<window id>": x, y, mode at 0, 4, 8
    ROLETABLE_PICTURE_CHAR = 189, // extended, by RoleKey(style, character byte): section at 0 (64)
    ROLETABLE_HELP_TIP = 290,     // by index: the help tips (their count pages the help panel)
    ROLETABLE_LOOK_CHOICE = 291,  // by list (1 or 2): the count of looks a hero can buy at 0
};
// ROLETABLE_ICON and ROLETABLE_PORTRAIT: a picture, its file and section.
namespace PictureRecordLayout {
constexpr std::size_t FILE = 0;
constexpr std::size_t SECTION = 64;
constexpr std::size_t NAME_SIZE = 64;
} // namespace PictureRecordLayout
// ROLETABLE_PICTURE_CHAR: the section of a character's picture.
constexpr std::size_t PICTURE_CHAR_SECTION = 0;
constexpr std::size_t PICTURE_CHAR_SECTION_SIZE = 64;
// ROLETABLE_CHAT_ACTION: the action's name, then its code (i32).
namespace ChatActionLayout {
constexpr std::size_t NAME = 0;
constexpr std::size_t NAME_SIZE = 16;
constexpr std::size_t CODE = 16;
} // namespace ChatActionLayout
// ROLETABLE_WINDOW_ATTACH: the offset and the mode (i32 each): mode 0 at the
// offset from the owner's corner, 1 beside it (x the gap), 2 above or below
// it (y the gap).
namespace WindowAttachLayout {
constexpr std::size_t X = 0;
constexpr std::size_t Y = 4;
constexpr std::size_t MODE = 8;
} // namespace WindowAttachLayout

// Tables of the weapon composition and the herbal furnace.
enum CraftTableId : int {
    // extended, by RoleKey(weapon plus level, material plus level): the
    // addition a material gives (ComposeGainLayout)
    ROLETABLE_COMPOSE_GAIN = 315,
    // extended, by weapon plus level: the least and greatest addition a
    // material can give (ComposeRangeLayout)
    ROLETABLE_COMPOSE_RANGE = 316,
    // extended, by weapon sub-kind (type mod 1000000 / 1000): the name of its
    // material (ComposeMaterialNameLayout)
    ROLETABLE_COMPOSE_MATERIAL_NAME = 317,
    // extended, by furnace level: the own furnace's level record
    // (FurnaceLevelLayout)
    ROLETABLE_FURNACE_LEVEL = 318,
};

// Tables of the Phantling rankings: a kind's rankings (kind = Phantling type
// mod 1000000 / 10), one per ranked attribute, at positions 0 to 15.
enum PhantlingRankTableId : int {
    // extended, by kind: the number of the kind's ranking items at 0 (u32)
    ROLETABLE_PHANTLING_RANK_COUNT = 385,
    // extended, by RoleKey(kind, position): PhantlingRankItemLayout
    ROLETABLE_PHANTLING_RANK_ITEM = 386,
};

// ROLETABLE_PHANTLING_RANK_ITEM: the list kind is the key of the Phantling's
// place in that ranking (CPhantling::GetRank).
namespace PhantlingRankItemLayout {
constexpr std::size_t LIST_KIND = 0;
constexpr std::size_t TYPE_NAME = 4;
constexpr std::size_t CAPTION = 36;
constexpr std::size_t TEXT_SIZE = 32;
constexpr std::size_t RECORD_SIZE = 68;
} // namespace PhantlingRankItemLayout

namespace ComposeGainLayout {
constexpr std::size_t GAIN = 0;
} // namespace ComposeGainLayout

namespace ComposeRangeLayout {
constexpr std::size_t LEAST = 0;
constexpr std::size_t GREATEST = 4;
} // namespace ComposeRangeLayout

namespace ComposeMaterialNameLayout {
constexpr std::size_t NAME = 0;
constexpr std::size_t NAME_SIZE = 32;
} // namespace ComposeMaterialNameLayout

// ROLETABLE_FURNACE_LEVEL: u32 fields; a level of -1 is no level. The cost
// kind is 1 money, 2 items of type 8003000, 3 items of type 8003010.
namespace FurnaceLevelLayout {
constexpr std::size_t LEVEL = 0;
constexpr std::size_t HERO_LEVEL = 4;
constexpr std::size_t POINTS = 8;
constexpr std::size_t GRADE_LIMIT = 12;
constexpr std::size_t CAPACITY = 16;
constexpr std::size_t COST_KIND = 20;
constexpr std::size_t COST_AMOUNT = 24;
constexpr std::size_t LOOK = 28;
constexpr std::size_t RECORD_SIZE = 32;
} // namespace FurnaceLevelLayout

// Tables of the role actions and drawing (layouts: RoleDataLayout below).
enum RoleActionTableId : int {
    ROLETABLE_SPEED_CURVE = 540, // by the view's curve key (view value 31)
    ROLETABLE_GROUND_EFFECT,     // by RoleKey(look value, action << 16 | terrain kind)
    ROLETABLE_MAP_FRAME_TIME,    // by map id: the frame time of mounted moves there
    ROLETABLE_CARRIER,           // by carrier look: actions and seats
    // by name: the effects a role body plays, offsets
    ROLETABLE_ROLE_EFFECT = 438,
    ROLETABLE_EFFECT_OFFSET = 545, // by RoleKey(look, pose held 0/1)
    ROLETABLE_MOUNT_OFFSET,        // by mount
    ROLETABLE_MAP_SHADOW,          // by map id
    ROLETABLE_NAME_TINT,           // by role name
    ROLETABLE_ANI_EFFECT,          // by name: a picture animation's parameters
};

// Tables of the battle field.
enum BattleFieldTableId : int {
    ROLETABLE_MAP_RECORD = 60,       // by map id: the background height at BATTLE_BG_HEIGHT
    ROLETABLE_BATTLE_CAMERA,         // key 0: the battle camera, nine reals from 0 (CameraRecord)
    ROLETABLE_BATTLE_SETTINGS = 160, // extended, key 0: the battle settings (BattleFieldLayout)
    ROLETABLE_CAMERA_PATH,           // extended, by name: 32-byte keys (BattleFieldLayout)
};

// Tables of the battle's fighters (layouts: BattleRoleLayout below). Each
// question has a table of its own, even where the old library answered two
// questions under one number.
enum BattleRoleTableId : int {
    ROLETABLE_LOOK_SCALE = 210,   // by look: scale in percent at 0
    ROLETABLE_LOOK_SCREEN_ANCHOR, // by look: non-zero at 0 draws at the world point under the
                                  // screen point
    ROLETABLE_PHANTLING_TYPE,     // extended, by Phantling type: look words at 0 and 4
    ROLETABLE_WILD_ITEM,          // by item id: Phantling type at 0, name from 4
    ROLETABLE_BATTLE_MONSTER,     // by look band: name from 0
    // (215: the status records are ROLETABLE_BATTLE_STATUS, 95)
    ROLETABLE_BATTLE_PLACE = 216, // by name "map_camp_place_formation": 32-byte place record
    ROLETABLE_BATTLE_START_PLACE, // by name "map_camp_place": 20-byte start-place record
    ROLETABLE_BATTLE_WATCH_PLACE, // by RoleKey(camp, place): 24-byte watch-place record
    ROLETABLE_BATTLE_MAP,         // by map id: centre cell x at 8, y at 12
    ROLETABLE_WILD_GRADE_EFFECT,  // extended, by grade: effect name from 0
    ROLETABLE_MOUNT_RECORD,       // by mount type: the mount value at 0
    ROLETABLE_DETAIL_EFFECT,      // by detail value: effect name from 0
    ROLETABLE_BODY_OFFSET,        // extended, by key: offsets x, y at 0, 4
    ROLETABLE_SPECIAL_MONSTER, // by RoleKey(monster type, value B): effect name from 32, flag at 96
    ROLETABLE_WALK_IN_START,   // by camp: start cell x, y at 0, 4, direction at 8
    ROLETABLE_PLACE_OFFSET,    // by key: offsets x, y at 0, 4 around a fighter's entry point
    ROLETABLE_MOUNT_BODY_OFFSET, // extended, by mount: offsets x, y at 0, 4
    ROLETABLE_STATUS_DATA,       // extended, by status key: a value at 0
    // by RoleKey(battle map id, formation): the torch cells of camp 2 (x, y at
    // 0, 4) and camp 1 (x, y at 8, 12); a cell not above 0 has no torch
    ROLETABLE_BATTLE_TORCH,
    ROLETABLE_HIT_FLIGHT, // extended, by battle-field document id: HitFlightLayout (battle)
    // extended, the battle field's own tables: their layouts are in
    // BattleTables.h (BattleTableLayout)
    ROLETABLE_WEAPON_RECORD,
    ROLETABLE_PITCH_MARK,
    ROLETABLE_LOOK_RECORD,
    ROLETABLE_CELL_EFFECT,
    // extended, by battle-field document id: the effect names of the target
    // tips, a friend's from 0 and an enemy's from 32 (32 bytes each)
    ROLETABLE_BATTLE_TIP,
};
namespace BattleTipLayout {
constexpr std::size_t FRIEND = 0;
constexpr std::size_t ENEMY = 32;
constexpr std::size_t NAME_SIZE = 32;
} // namespace BattleTipLayout

// The skill type record, by the skill record's type code (MAGICTYPE_TYPE of
// the magic-type record): its name, then a description for each level band.
enum SkillTableId : int {
    ROLETABLE_SKILL_TYPE = 52,
};

namespace SkillTypeLayout {
constexpr std::size_t NAME = 0;
constexpr std::size_t NAME_SIZE = 32;
// Description n (1 to 9) at DESCRIPTION + (n - 1) * DESCRIPTION_SIZE.
constexpr std::size_t DESCRIPTION = 32;
constexpr std::size_t DESCRIPTION_SIZE = 256;
constexpr int DESCRIPTIONS = 9;
} // namespace SkillTypeLayout

// The skill tree's tables (extended). The entries are listed in the order
// they were set; a page record is by RoleKey(profession class, page 1-3);
// a skill's name and level descriptions (SkillTypeLayout) by skill id; a
// fixed skill's top level (u32 at 0) by skill id.
enum SkillTreeTableId : int {
    ROLETABLE_SKILLTREE_ENTRY = 381,
    ROLETABLE_SKILLTREE_PAGE = 382,
    ROLETABLE_SKILLTREE_SKILL = 383,
    ROLETABLE_SKILLTREE_FIXED = 384,
    // a fixed skill's level record by RoleKey(skill id, level):
    // SkillFixedLevelLayout
    ROLETABLE_SKILLTREE_FIXED_LEVEL = 396,
};
// The Phantling kinds of the training ground's holds (extended).
enum KindTableId : int {
    // by RoleKey(family filter 0-4, entry 0, 1, ...): the kind's skill id at
    // 0 (u32); a filter's entries end at the first missing one
    ROLETABLE_KIND_ENTRY = 434,
    // by the kind's skill id: KindSkillLayout
    ROLETABLE_KIND_SKILL = 435,
    // by RoleKey(hold 1-3, level): HoldLevelLayout
    ROLETABLE_HOLD_LEVEL = 436,
};
namespace KindSkillLayout {
constexpr std::size_t NAME = 0;
constexpr std::size_t NAME_SIZE = 32;
constexpr std::size_t ICON = 32; // u32
} // namespace KindSkillLayout
// A level of a hold's training curve; the span 0 marks the last level.
namespace HoldLevelLayout {
constexpr std::size_t START_EXP = 0; // u32
constexpr std::size_t SPAN = 4;      // u32
constexpr std::size_t DESCRIPTION = 8;
constexpr std::size_t DESCRIPTION_SIZE = 256;
} // namespace HoldLevelLayout

// ROLETABLE_SKILLTREE_FIXED_LEVEL: the level's description, then its rate
// in hundredths: rate = (base + step x the skill's progress value) / 100.
namespace SkillFixedLevelLayout {
constexpr std::size_t DESCRIPTION = 0;
constexpr std::size_t DESCRIPTION_SIZE = 256;
constexpr std::size_t RATE_BASE = 256; // i32
constexpr std::size_t RATE_STEP = 260; // i32
constexpr std::size_t SIZE = 264;
} // namespace SkillFixedLevelLayout
// ROLETABLE_SKILLTREE_ENTRY: one skill at one level of a page (u32 fields
// unless said).
namespace SkillTreeEntryLayout {
constexpr std::size_t ENTRY = 0;
constexpr std::size_t SKILL = 4;
constexpr std::size_t LEVEL = 8;
constexpr std::size_t REQ_LEVEL = 12;
constexpr std::size_t PREREQUISITES = 16; // six: skill id x 100 + level
constexpr std::size_t CRYSTALS = 40;      // three: kinds 1 to 3
constexpr std::size_t MONEY = 52;
constexpr std::size_t COLUMN = 56; // u16
constexpr std::size_t ROW = 58;    // u16
constexpr std::size_t PROFESSION_CLASS = 60;
constexpr std::size_t PAGE = 64;
constexpr std::size_t SIZE = 68;
} // namespace SkillTreeEntryLayout
// ROLETABLE_SKILLTREE_PAGE: the shared slot size, the tree area in the
// dialog, the tree picture, the three page buttons (shown flag, rectangle,
// picture) and the places of the 36 tree slots and the two fixed slots
// (i32 x, y each), all relative to the dialog; the slots' places are those
// of the unscrolled tree.
namespace SkillTreePageLayout {
constexpr std::size_t SLOT_W = 0;
constexpr std::size_t SLOT_H = 4;
constexpr std::size_t AREA_X = 8;
constexpr std::size_t AREA_Y = 12;
constexpr std::size_t AREA_W = 16;
constexpr std::size_t AREA_H = 20;
constexpr std::size_t PICTURE_W = 24;
constexpr std::size_t PICTURE_H = 28;
constexpr std::size_t PICTURE = 32;
constexpr std::size_t NAME_SIZE = 32;
constexpr std::size_t BUTTONS = 64;
constexpr std::size_t BUTTON_SHOWN = 0;
constexpr std::size_t BUTTON_X = 4;
constexpr std::size_t BUTTON_Y = 8;
constexpr std::size_t BUTTON_W = 12;
constexpr std::size_t BUTTON_H = 16;
constexpr std::size_t BUTTON_PICTURE = 20;
constexpr std::size_t BUTTON_SIZE = 52;
constexpr std::size_t SLOTS = BUTTONS + 3 * BUTTON_SIZE; // 38 x (x, y)
constexpr std::size_t SLOT_COUNT = 38;
// Three moving decorations: start (x, y) in the tree picture, movement
// (1 to the right, 2 to the left), whether present, picture name.
constexpr std::size_t DECORATIONS = SLOTS + SLOT_COUNT * 8;
constexpr std::size_t DECOR_X = 0;
constexpr std::size_t DECOR_Y = 4;
constexpr std::size_t DECOR_KIND = 8;
constexpr std::size_t DECOR_PRESENT = 12;
constexpr std::size_t DECOR_PICTURE = 16;
constexpr std::size_t DECOR_SIZE = 48;
constexpr std::size_t DECOR_COUNT = 3;
constexpr std::size_t SIZE = DECORATIONS + DECOR_COUNT * DECOR_SIZE;
} // namespace SkillTreePageLayout

// The hero-skill side of the training ground, in the base role data. A curve record gives
// one level of a trainable hero skill, by RoleKey(skill id, level): the
// experience at the level's start (u32 at 0) and from there to the next
// level (u32 at 4; 0: the last level), as the holds' levels do. A
// level record by RoleKey(skill id, level) says what the level gives.
enum TrainTableId : int {
    ROLETABLE_TRAIN_SKILL_CURVE = 432,
    ROLETABLE_TRAIN_SKILL_LEVEL = 433,
};
namespace TrainCurveLayout {
constexpr std::size_t START = 0;
constexpr std::size_t SPAN = 4;
} // namespace TrainCurveLayout
namespace TrainSkillLevelLayout {
constexpr std::size_t TEXT = 0;
constexpr std::size_t TEXT_SIZE = 256;
} // namespace TrainSkillLevelLayout
// The game master's prepared commands (extended), by command id; the
// table's order is the order of its records. A record with parent 0 stands
// at the top of the tree; a child names its parent, which comes before it.
enum GmCommandTableId : int {
    ROLETABLE_GM_COMMAND = 437,
};
namespace GmCommandLayout {
constexpr std::size_t ID = 0;     // u32
constexpr std::size_t PARENT = 4; // u32, 0: a top entry
constexpr std::size_t COMMAND = 8;
constexpr std::size_t COMMAND_SIZE = 256;
constexpr std::size_t CAPTION = COMMAND + COMMAND_SIZE;
constexpr std::size_t CAPTION_SIZE = 64;
constexpr std::size_t SIZE = CAPTION + CAPTION_SIZE;
} // namespace GmCommandLayout

// The task records (extended): by task id, and by index in the order they
// were set. TaskLayout gives the record.
enum TaskTableId : int {
    ROLETABLE_TASK = 420,
    ROLETABLE_TASK_CATEGORY = 421, // by index: TaskCategoryLayout
    // key 0: the seconds between two task recommendations at 0 (u32)
    ROLETABLE_TASK_SETTINGS = 422,
};
namespace TaskCategoryLayout {
constexpr std::size_t ID = 0;   // i32: the task records' type
constexpr std::size_t NAME = 4; // text
constexpr std::size_t NAME_SIZE = 32;
} // namespace TaskCategoryLayout
namespace TaskLayout {
constexpr std::size_t ID = 0;   // i32
constexpr std::size_t TYPE = 4; // i32: category and icon
constexpr std::size_t NAME = 8; // text
constexpr std::size_t NAME_SIZE = 48;
constexpr std::size_t MIN_LEVEL = 56;    // u16
constexpr std::size_t MAX_LEVEL = 58;    // u16
constexpr std::size_t STARS = 60;        // u16
constexpr std::size_t SORT_RANK = 62;    // u16
constexpr std::size_t PREREQUISITE = 64; // i32, 0: none
constexpr std::size_t PROFESSIONS = 68;  // text: "[n]" groups; "": all
constexpr std::size_t PROFESSIONS_SIZE = 64;
constexpr std::size_t PART_COUNT = 132;    // i32: the text parts to show
constexpr std::size_t ORDER = 136;         // u32: recommendation order, 0: never listed
constexpr std::size_t MAP = 140;           // u32: the map it is offered on, 0: any
constexpr std::size_t HAS_CONDITION = 144; // u8: the parts' marks decide completion
constexpr std::size_t REWARD = 148;        // text: the reward marks
constexpr std::size_t REWARD_SIZE = 256;
constexpr std::size_t PARTS = 404; // the text parts: text then an i32 each
constexpr std::size_t PART_TEXT_SIZE = 256;
constexpr std::size_t PART_SIZE = PART_TEXT_SIZE + 4;
constexpr int PARTS_MAX = 8;
} // namespace TaskLayout

// Tables of the battle's parse classes that the program's role data file
// fills (their layouts: ActionLayout and MagicLayout of battle/parse).
enum BattleParseTableId : int {
    ROLETABLE_BATTLE_ITEM = 35,  // by item kind: motion at 0, sound from 4, effect from 68
    ROLETABLE_BATTLE_MAGIC = 44, // by BattleMagicKey: the magic record
};
// The magic record's key: the magic, its level, and whether it is the
// record a player casts by (the one every step reads but a non-player's
// approach) or the one another actor approaches by.
constexpr std::uint32_t BATTLEMAGIC_OTHER_ACTOR = 0x100;
constexpr std::uint64_t BattleMagicKey(std::uint32_t idMagic, std::uint8_t ucLevel, bool bPlayer) {
    return (static_cast<std::uint64_t>(idMagic) << 32) |
           (static_cast<std::uint32_t>(ucLevel) | (bPlayer ? 0u : BATTLEMAGIC_OTHER_ACTOR));
}

// The battle's other numbered tables (their layouts stand with their
// readers under battle/).
enum BattleNumberedTableId : int {
    ROLETABLE_CELL_DESC = 2,         // the battle's cell texts (ParseLayout)
    ROLETABLE_MONSTER_RECORD = 41,   // by monster type (ParseLayout)
    ROLETABLE_SUMMON = 42,           // extended, by monster id / Phantling type: the
                                     // battle's part (ActionLayout) and the world's
                                     // (SummonEffectLayout) of one record
    ROLETABLE_FIGHTER_LOOK = 45,     // extended, the attack's look records
    ROLETABLE_FORMATION = 47,        // extended, by formation (BattleTableLayout)
    ROLETABLE_PROJECTILE = 81,       // extended (ParseLayout)
    ROLETABLE_BATTLE_STATUS = 95,    // by status id (BattleRoleLayout STATUS_*)
    ROLETABLE_MARKED_CELL = 141,     // by camp key 1 or 2 (BattleTableLayout)
    ROLETABLE_COMPANION_MARK = 146,  // by monster type (ParseLayout)
    ROLETABLE_EFFECT_KIND = 170,     // extended (ParseLayout)
    ROLETABLE_SEQUENCE_FIRST = 172,  // extended, the named effects' first step
    ROLETABLE_SEQUENCE_NEXT = 173,   // extended, the named effects' next steps
    ROLETABLE_SKILL_STEPS = 176,     // extended, by skill: 60-byte steps
    ROLETABLE_SKILL_SCREEN = 177,    // extended, by skill: its screen effects
    ROLETABLE_KNOCKBACK = 181,       // (ParseLayout)
    ROLETABLE_FLAGGED_MAGIC = 182,   // extended (ParseLayout)
    ROLETABLE_MAGIC_PHANTLING = 183, // extended, by magic id: the Phantling's replay
    ROLETABLE_SIDE_OFFSET = 184,     // extended, a fighter look's side offset
    ROLETABLE_FLIGHT_SPEED = 185,    // extended (MagicEffectLayout)
    ROLETABLE_EFFECT_SET = 186,      // extended, by set id (EffectSetLayout)
    ROLETABLE_EFFECT_CHAIN = 187,    // extended, by chain record (EffectSetLayout)
    // extended, the clock warps: table ROLETABLE_CLOCK_WARP + the warp's
    // table key (0 to 9)
    ROLETABLE_CLOCK_WARP = 190,
    ROLETABLE_CLOCK_WARP_LAST = 199,
};

// The clock warps' interval records (table ROLETABLE_CLOCK_WARP + the warp's
// table key), keyed by the fighter's mount, look, view value and the action
// that drives the warp: the interval count, then {start, end, duration} in
// ms for each interval.
namespace ClockWarpLayout {
constexpr int TABLE_BASE = ROLETABLE_CLOCK_WARP; // table = TABLE_BASE + table key
constexpr int TABLE_KEY_LAST = ROLETABLE_CLOCK_WARP_LAST - ROLETABLE_CLOCK_WARP;
constexpr std::size_t COUNT = 0;
constexpr std::size_t INTERVALS = 4;
constexpr std::size_t INTERVAL_SIZE = 12;
// The key of a fighter's intervals (the look counts with its low 16 bits).
constexpr std::int64_t IntervalKey(std::int64_t nMount, std::int64_t nLook, std::int64_t nViewValue,
                                   std::int64_t nAction) {
    return ((nMount * 1000 + (nLook & 0xFFFF)) * 1000 + nViewValue) * 1000 + nAction;
}
} // namespace ClockWarpLayout

namespace BattleRoleLayout {
constexpr std::size_t NAME_SIZE = 32;
constexpr std::size_t EFFECT_NAME_SIZE = 64;
constexpr std::size_t MONSTER_NAME = 0;
constexpr std::size_t MONSTER_EFFECT = 32;
constexpr std::size_t MONSTER_EFFECT_FLAG = 96;
// ROLETABLE_BATTLE_STATUS, by status id: non-zero at 0 when the status has
// an effect; the effect played when it is put on (from 4) and when the
// fighter carries it already (from 68); the effect set that follows a
// status magic (132); the list it shows in (0 bad, 1 good, 2 none), its
// report number, the rounds it lasts (0: unbounded), the good flag, its
// name and description.
constexpr std::size_t STATUS_FLAG = 0;
constexpr std::size_t STATUS_EFFECT = 4;
constexpr std::size_t STATUS_EFFECT_CARRIED = 68;
constexpr std::size_t STATUS_FOLLOW_UP = 132;
constexpr std::size_t STATUS_KIND = 136;
constexpr std::size_t STATUS_REPORT = 140;
constexpr std::size_t STATUS_DURATION = 144;
constexpr std::size_t STATUS_GOOD = 148;
constexpr std::size_t STATUS_NAME = 152;
constexpr std::size_t STATUS_DESCRIPTION = 184;
constexpr std::size_t STATUS_DESCRIPTION_SIZE = 128;
constexpr std::size_t STATUS_SIZE = STATUS_DESCRIPTION + STATUS_DESCRIPTION_SIZE;
constexpr std::size_t WILD_PHANTLING_TYPE = 0;
constexpr std::size_t WILD_NAME = 4;
constexpr std::size_t TORCH_CAMP2_X = 0;
constexpr std::size_t TORCH_CAMP1_X = 8;
} // namespace BattleRoleLayout

// Record layouts of the fighters' look and motion tables (byte offsets,
// signed 32-bit values).
namespace BattleMotionLayout {
// ROLETABLE_LOOK_SCALE: the look's scale in percent.
constexpr std::size_t LOOK_SCALE = 0;
// ROLETABLE_LOOK_SCREEN_ANCHOR: non-zero draws the look at the world point
// under its screen point.
constexpr std::size_t SCREEN_ANCHOR = 0;
// ROLETABLE_DETAIL_EFFECT: the effect's name (BattleRoleLayout::EFFECT_NAME_SIZE).
constexpr std::size_t DETAIL_EFFECT = 0;
// ROLETABLE_BODY_OFFSET, ROLETABLE_MOUNT_BODY_OFFSET and ROLETABLE_PLACE_OFFSET:
// an offset pair.
constexpr std::size_t OFFSET_X = 0;
constexpr std::size_t OFFSET_Y = 4;
// ROLETABLE_BODY_OFFSET's keys beside the look: a player's alternate form is
// RoleKey(look, 1); the further offset of side 1 is look + SIDE1_KEY, or else
// SIDE1_KEY alone.
constexpr std::uint32_t SIDE1_KEY = 10000;
// ROLETABLE_WALK_IN_START: the cell a fighter walks in from and its facing.
constexpr std::size_t WALK_IN_X = 0;
constexpr std::size_t WALK_IN_Y = 4;
constexpr std::size_t WALK_IN_DIR = 8;
// ROLETABLE_STATUS_DATA: the value a status gives.
constexpr std::size_t STATUS_DATA_VALUE = 0;
} // namespace BattleMotionLayout

// Record layouts of the battle-field tables (byte offsets; reals are 32-bit).
namespace BattleFieldLayout {
constexpr std::size_t BATTLE_BG_HEIGHT = 64;
// The battle settings record: non-zero lets the mouse wheel zoom the
// battle field (u32); the camera distance it zooms between (reals).
constexpr std::size_t WHEEL_ZOOM = 4;
constexpr std::size_t ZOOM_MIN = 8;
constexpr std::size_t ZOOM_MAX = 12;
// A camera path key: time (int), field of view, eye x, z, y, look-at x, z, y.
constexpr std::size_t PATH_KEY_SIZE = 32;
constexpr std::size_t KEY_TIME = 0;
constexpr std::size_t KEY_FOV = 4;
constexpr std::size_t KEY_EYE_X = 8;
constexpr std::size_t KEY_EYE_Z = 12;
constexpr std::size_t KEY_EYE_Y = 16;
constexpr std::size_t KEY_LOOK_X = 20;
constexpr std::size_t KEY_LOOK_Z = 24;
constexpr std::size_t KEY_LOOK_Y = 28;
} // namespace BattleFieldLayout

// Record layouts of the role action and drawing tables (byte offsets, all
// fields little-endian 32-bit unless said).
namespace RoleDataLayout {
// ROLETABLE_FRAME_TIME: milliseconds per frame at 0.
constexpr std::size_t FRAME_TIME_MS = 0;
// ROLETABLE_SPEED_CURVE: int entries, entry i at 4 * i. Entry 0 the point
// count (at most 8), 1..8 the time points in percent, 9..16 the distances in
// percent, 25 the selectable value while the action runs.
constexpr std::size_t CurveEntry(int i) {
    return static_cast<std::size_t>(i) * 4;
}
constexpr int CURVE_MAX_POINTS = 8;
constexpr int CURVE_SELECTABLE = 25;
// ROLETABLE_GROUND_EFFECT: byte 0 faces the role's direction, the timing at 4
// (0 at the action's start, 1 at its end), the map effect's name from 8.
constexpr std::size_t GROUND_FACES = 0;
constexpr std::size_t GROUND_TIMING = 4;
constexpr std::size_t GROUND_NAME = 8;
constexpr std::size_t GROUND_NAME_SIZE = 64;
// ROLETABLE_MAP_FRAME_TIME: milliseconds per frame at 0 (0: no override).
constexpr std::size_t MAP_FRAME_TIME_MS = 0;
// ROLETABLE_CARRIER: the begin, hold and end actions at 0, 4, 8, the seat
// count at 12, then the seats from 16, 20 bytes each: the seat's actions
// while the carrier plays its begin, hold and end action, the side offset and
// the forward offset in cells. Seats that do not fit in the record are not
// there.
constexpr std::size_t CARRIER_ACTION = 0;
constexpr std::size_t CARRIER_SEAT_COUNT = 12;
constexpr std::size_t CARRIER_SEATS = 16;
constexpr std::size_t CARRIER_SEAT_SIZE = 20;
constexpr std::size_t SEAT_SIDE = 12;
constexpr std::size_t SEAT_FORWARD = 16;
// ROLETABLE_ROLE_EFFECT, ROLETABLE_EFFECT_OFFSET, ROLETABLE_MOUNT_OFFSET:
// offsets x, y (and z for a role effect) at 0, 4, 8.
constexpr std::size_t OFFSET_X = 0;
constexpr std::size_t OFFSET_Y = 4;
constexpr std::size_t OFFSET_Z = 8;
// ROLETABLE_MAP_SHADOW: 0 at 0 forbids role shadows on the map; a map
// without a record allows them.
constexpr std::size_t MAP_SHADOW_ALLOWED = 0;
// ROLETABLE_NAME_TINT: the tint's low 16 bits at 0, its high 16 bits at 2.
constexpr std::size_t TINT_LOW = 0;
constexpr std::size_t TINT_HIGH = 2;
// ROLETABLE_EFFECT (by type) and ROLETABLE_ANI_EFFECT (by name): a picture
// animation: its section name at 64 (to 128), then loops, frame time, show
// parameter, loop pause, delay, offset x, offset y and lookup flag.
constexpr std::size_t ANI_NAME = 64;
constexpr std::size_t ANI_NAME_SIZE = 64;
constexpr std::size_t ANI_LOOPS = 128;
constexpr std::size_t ANI_FRAME_TIME = 132;
constexpr std::size_t ANI_SHOW_PARAM = 136;
constexpr std::size_t ANI_LOOP_PAUSE = 140;
constexpr std::size_t ANI_DELAY = 144;
constexpr std::size_t ANI_OFFSET_X = 148;
constexpr std::size_t ANI_OFFSET_Y = 152;
constexpr std::size_t ANI_FLAG = 156;
// ROLETABLE_TRANSFORM: 0 at 0 forbids jumping while transformed; the body,
// the scale in percent, the right and left weapons, the extra part and the
// mount at 4 to 24.
constexpr std::size_t TRANSFORM_JUMP = 0;
constexpr std::size_t TRANSFORM_BODY = 4;
constexpr std::size_t TRANSFORM_SCALE = 8;
constexpr std::size_t TRANSFORM_RWEAPON = 12;
constexpr std::size_t TRANSFORM_LWEAPON = 16;
constexpr std::size_t TRANSFORM_EXTRA = 20;
constexpr std::size_t TRANSFORM_MOUNT = 24;
// ROLETABLE_LEVEL_EXP (by level): the experience the level needs (64-bit)
// at 0, the level's second requirement (32-bit) at 8.
constexpr std::size_t LEVEL_EXP = 0;
constexpr std::size_t LEVEL_EXP2 = 8;
// ROLETABLE_FLOWER_EFFECT (extended, by effect id): the effect names for a
// male and for a female role, 64 bytes each.
constexpr std::size_t FLOWER_EFFECT_MALE = 0;
constexpr std::size_t FLOWER_EFFECT_FEMALE = 64;
constexpr std::size_t FLOWER_EFFECT_NAME_SIZE = 64;
// ... then the data-set ids of the message that came with the gift, for a
// male and for a female hero (u32 each).
constexpr std::size_t FLOWER_TEXT_MALE = 128;
constexpr std::size_t FLOWER_TEXT_FEMALE = 132;
// ROLETABLE_REGION (extended, by index): 388-byte records: the map id at 0,
// the corner cell at 8 and 12, the kind at 16, width and height in cells at
// 20 and 24.
constexpr std::size_t REGION_RECORD_SIZE = 388;
constexpr std::size_t REGION_MAP = 0;
constexpr std::size_t REGION_X = 8;
constexpr std::size_t REGION_Y = 12;
constexpr std::size_t REGION_KIND = 16;
constexpr std::size_t REGION_WIDTH = 20;
constexpr std::size_t REGION_HEIGHT = 24;
} // namespace RoleDataLayout

// A compound key of two 32-bit values.
constexpr std::uint64_t RoleKey(std::uint32_t a, std::uint32_t b) {
    return (static_cast<std::uint64_t>(a) << 32) | b;
}

class CRoleRecord {
public:
    CRoleRecord() = default;
    explicit CRoleRecord(std::size_t size) : m_bytes(size, 0) {}

    std::size_t Size() const { return m_bytes.size(); }
    const unsigned char* Data() const { return m_bytes.data(); }

    // Little-endian fields at a byte offset; 0 when the field does not fit.
    std::uint8_t U8(std::size_t off) const;
    std::uint16_t U16(std::size_t off) const;
    std::uint32_t U32(std::size_t off) const;
    std::int32_t I32(std::size_t off) const { return static_cast<std::int32_t>(U32(off)); }
    std::uint64_t U64(std::size_t off) const;
    // The NUL-terminated text in [off, off + size); a text that fills the
    // field without a terminator is cut at its end.
    std::string Text(std::size_t off, std::size_t size) const;

    // Building: the record grows to hold what is put (offsets up to 64 KiB;
    // beyond that nothing is put).
    CRoleRecord& PutU8(std::size_t off, std::uint8_t v);
    CRoleRecord& PutU16(std::size_t off, std::uint16_t v);
    CRoleRecord& PutU32(std::size_t off, std::uint32_t v);
    CRoleRecord& PutU64(std::size_t off, std::uint64_t v);
    // Copies at most size - 1 bytes and always terminates (size 0 puts nothing).
    CRoleRecord& PutText(std::size_t off, const std::string& text, std::size_t size);

private:
    void Put(std::size_t off, std::uint64_t v, std::size_t width);
    std::uint64_t Get(std::size_t off, std::size_t width) const;
    std::vector<unsigned char> m_bytes;
};

class IRoleData {
public:
    virtual ~IRoleData() = default;

    // Lookups; null when there is no such record. A record's address stays
    // valid until Clear (setting it again changes it in place).
    virtual const CRoleRecord* GetRecord(int idTable, std::uint64_t key) = 0;
    virtual const CRoleRecord* GetRecordByName(int idTable, const char* pszName) = 0;
    virtual int GetRecordAmount(int idTable) = 0;
    virtual const CRoleRecord* GetRecordByIndex(int idTable, int nIndex) = 0;
    // Nonzero in the local test mode chosen on the command line.
    virtual int IsLocalMode() = 0;

    // Filling. A table's index order is the order in which keys first came.
    virtual void SetRecord(int idTable, std::uint64_t key, const CRoleRecord& record) = 0;
    virtual void SetRecordByName(int idTable, const std::string& name,
                                 const CRoleRecord& record) = 0;
    virtual void SetLocalMode(bool local) = 0;
    virtual void Clear() = 0;
    // Empties one table.
    virtual void ClearTable(int idTable) = 0;

    // A lookup the step cannot act without: the record, or null after one
    // debug-log line per run and (table, key), naming the line kind that
    // fills the table, the key as a line writes it and who asked:
    //   "role data: no <kind> line for <key> (<asker>)"
    // A probe whose miss is the usual answer calls GetRecord and stays
    // silent. NeedPair's key is RoleKey(a, b), written "a b"; another key is
    // written as given, or as pszKeyText where the line spells it otherwise.
    const CRoleRecord* NeedRecord(int idTable, std::uint64_t key, const char* pszKind,
                                  const char* pszAsker, const char* pszKeyText = nullptr);
    const CRoleRecord* NeedPair(int idTable, std::uint32_t a, std::uint32_t b, const char* pszKind,
                                const char* pszAsker);
    const CRoleRecord* NeedRecordByName(int idTable, const char* pszName, const char* pszKind,
                                        const char* pszAsker, const char* pszKeyText = nullptr);

    // Plays a sound file (loop count, volume 0 to 100, flag). Nothing is
    // heard here: the call is written to the sound journal (sound/Sound.h).
    virtual int PlaySound(const char* pszFile, int nLoop, int nVolume, int nFlag);
    // Plays the sound the sound table names by id (ROLETABLE_SOUND); 0 and
    // nothing played for an id it does not name.
    virtual int PlaySoundById(std::uint32_t idSound, int nLoop, int nVolume);

    // The auction schedule: its record count, and the record at an index
    // copied out with whether it applies at the time: on that day (every
    // day, or the date it names) and weekday, and still to come (its time
    // later than the hour and minute). A record without four digits of
    // time never applies; an index out of range gives false and an empty
    // record.
    int GetAuctionScheduleAmount();
    bool QueryAuctionSchedule(int nIndex, const SScheduleTime& when, CRoleRecord& out);

    // The sound-effect switch (off: PlaySound plays nothing) and volume
    // (0 to 100, handed to the sound services).
    void SetSoundEffectOn(bool bOn) { m_bSoundEffectOn = bOn; }
    bool IsSoundEffectOn() const { return m_bSoundEffectOn; }
    void SetSoundEffectVolume(int nVolume);
    int GetSoundEffectVolume() const { return m_nSoundEffectVolume; }

    // The world mode: on while the hero walks the world, off for the length
    // of a battle (the battle begin and end switch it).
    void SetWorldMode(bool bOn) { m_bWorldMode = bOn; }
    bool IsWorldMode() const { return m_bWorldMode; }

protected:
    // Forgets which misses were told, so a refilled table tells them again.
    void ForgetToldMisses();

private:
    const CRoleRecord* TellMiss(int idTable, const std::string& key, const char* pszKind,
                                const char* pszAsker);

    std::mutex m_toldMutex;
    std::set<std::pair<int, std::string>> m_told;
    bool m_bSoundEffectOn = true;
    bool m_bWorldMode = true;
    int m_nSoundEffectVolume = 100;
};

// The extended role data: further tables of the same kind.
class IRoleDataEx : public IRoleData {};

IRoleData* RoleDataQuery();
IRoleDataEx* RoleDataExQuery();
// Frees both; the next query makes empty ones.
void RoleDataDestroy();
