#include "world/RoleTableLines.h"

#include "feature/Item.h"
#include "feature/Phantling.h"
#include "roledata/BattlePlayTables.h"
#include "roledata/BattleTables.h"
#include "roledata/RoleData.h"
#include "roledata/WorldTables.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <sstream>

namespace F = rolefield;
namespace B = rolebound;
namespace PT = PhantlingTypeLayout;
// One appraisal triple {lowest, highest, weight} of a Phantling type. The
// weight times a grade's factor stays within 32 bits.
#define APPRAISAL_TRIPLE(i)                                                                        \
    F::U32(PT::APPRAISAL + (i)*PT::APPRAISAL_SIZE),                                                \
        F::U32(PT::APPRAISAL + (i)*PT::APPRAISAL_SIZE + 4),                                        \
        F::U32(PT::APPRAISAL + (i)*PT::APPRAISAL_SIZE + 8, 0, 100000)
namespace RL = RoleDataLayout;
namespace NN = NpcNameLayout;
namespace LV = LevelRecordLayout;
namespace TM = TerrainMagicLayout;
namespace ML = MapLightLayout;
namespace SE = StatusEffectLayout;
namespace TE = TerrainEffectLayout;
namespace BM = BattleMotionLayout;
// Eight entries of a speed curve from entry `first`.
// Each is a share in percent (of the motion's time, its way or the look's
// size), which a motion multiplies and converts back to a position.
#define CURVE_POINT(i) F::I32(RL::CurveEntry(i), -B::PERCENT, B::PERCENT)
#define CURVE_POINTS(first)                                                                        \
    CURVE_POINT(first), CURVE_POINT(first + 1), CURVE_POINT(first + 2), CURVE_POINT(first + 3),    \
        CURVE_POINT(first + 4), CURVE_POINT(first + 5), CURVE_POINT(first + 6),                    \
        CURVE_POINT(first + 7)
namespace BP = BattlePlayLayout;
namespace ES = EffectSetLayout;
// An effect chain's stage k: its effect, duration, flight kind, speed and
// the effect set its arrival plays.
#define CHAIN_STAGE(k)                                                                             \
    F::Text(ES::CHAIN_FIRST + (k)*ES::STAGE_SIZE + ES::STAGE_NAME, ES::NAME_SIZE),                 \
        F::I32(ES::CHAIN_FIRST + (k)*ES::STAGE_SIZE + ES::STAGE_DURATION, 0, B::TIME_MS),          \
        F::I32(ES::CHAIN_FIRST + (k)*ES::STAGE_SIZE + ES::STAGE_FLIGHT),                           \
        F::I32(ES::CHAIN_FIRST + (k)*ES::STAGE_SIZE + ES::STAGE_SPEED, 0, B::SPEED),               \
        F::I32(ES::CHAIN_FIRST + (k)*ES::STAGE_SIZE + ES::STAGE_SET)
// A carrier's seat k: its actions while the carrier begins, holds and ends
// its move, then its side and forward offsets.
#define SEAT(k)                                                                                    \
    F::I32(RL::CARRIER_SEATS + (k)*RL::CARRIER_SEAT_SIZE),                                         \
        F::I32(RL::CARRIER_SEATS + (k)*RL::CARRIER_SEAT_SIZE + 4),                                 \
        F::I32(RL::CARRIER_SEATS + (k)*RL::CARRIER_SEAT_SIZE + 8),                                 \
        F::I32(RL::CARRIER_SEATS + (k)*RL::CARRIER_SEAT_SIZE + RL::SEAT_SIDE, -B::OFFSET,          \
               B::OFFSET),                                                                         \
        F::I32(RL::CARRIER_SEATS + (k)*RL::CARRIER_SEAT_SIZE + RL::SEAT_FORWARD, -B::OFFSET,       \
               B::OFFSET)
// A picture animation: its section, loops, frame time, show parameter, loop
// pause, delay, offsets and lookup flag.
#define ANI_FIELDS                                                                                 \
    ROLE_FIELDS(F::Text(RL::ANI_NAME, RL::ANI_NAME_SIZE), F::I32(RL::ANI_LOOPS, -1, 10000),        \
                F::I32(RL::ANI_FRAME_TIME, 0, B::TIME_MS), F::I32(RL::ANI_SHOW_PARAM),             \
                F::I32(RL::ANI_LOOP_PAUSE, 0, B::TIME_MS), F::I32(RL::ANI_DELAY, 0, B::TIME_MS),   \
                F::I32(RL::ANI_OFFSET_X, -B::OFFSET, B::OFFSET),                                   \
                F::I32(RL::ANI_OFFSET_Y, -B::OFFSET, B::OFFSET), F::I32(RL::ANI_FLAG))
namespace SK = SkillTypeLayout;
// A skill type's description of level i + 1.
#define SKILL_DESCRIPTION(i)                                                                       \
    F::Text(SK::DESCRIPTION + (i)*SK::DESCRIPTION_SIZE, SK::DESCRIPTION_SIZE)
namespace {

// The battle camera's reals: the i-th of the nine of a camera.
constexpr rolefield::Field CameraReal(std::size_t nCamera, int i) {
    return rolefield::F32(nCamera + static_cast<std::size_t>(i) * 4, -rolebound::WORLD,
                          rolebound::WORLD);
}

} // namespace

// The list. Each row's offsets are the layout constants its readers use, so
// a record written here reads where its reader looks.
const RoleTableLine kRoleTableLines[] = {
    // ---- World and roles -------------------------------------------------
    // A transformation: whether the transformed may jump, then its look.
    {"transform", ROLETABLE_TRANSFORM, RoleLineStore::Base, RoleLineKey::One,
     ROLE_FIELDS(F::U32(RL::TRANSFORM_JUMP), F::I32(RL::TRANSFORM_BODY),
                 F::I32(RL::TRANSFORM_SCALE, 0, B::PERCENT), F::I32(RL::TRANSFORM_RWEAPON),
                 F::I32(RL::TRANSFORM_LWEAPON), F::I32(RL::TRANSFORM_EXTRA),
                 F::I32(RL::TRANSFORM_MOUNT))},
    // A word the chat, the input and the booth cry mask.
    {"forbiddenword", ROLETABLE_FORBIDDEN_WORD, RoleLineStore::Ex, RoleLineKey::Index,
     ROLE_FIELDS(F::Rest(0, FORBIDDEN_WORD_SIZE))},
    // In the file's order: the pages of the help panel's tips.
    {"helptip", ROLETABLE_HELP_TIP, RoleLineStore::Base, RoleLineKey::Index,
     ROLE_FIELDS(F::Rest(0, HELP_TIP_SIZE))},
    // A record title's name and description.
    {"recordtitle", ROLETABLE_RECORD_TITLE, RoleLineStore::Base, RoleLineKey::One,
     ROLE_FIELDS(F::Text(TitleLayout::NAME, TitleLayout::NAME_SIZE),
                 F::Rest(TitleLayout::DESCRIPTION, TitleLayout::DESCRIPTION_SIZE))},
    // A level of a profession: the points of seven kinds, then each kind's
    // share of an equipment point.
    {"levelrecord", ROLETABLE_LEVEL_RECORD, RoleLineStore::Ex, RoleLineKey::Pair,
     ROLE_FIELDS(F::U16(LV::GAIN), F::U16(LV::GAIN + 2), F::U16(LV::GAIN + 4), F::U16(LV::GAIN + 6),
                 F::U16(LV::GAIN + 8), F::U16(LV::GAIN + 10), F::U16(LV::GAIN + 12),
                 F::F32(LV::SHARE), F::F32(LV::SHARE + 4), F::F32(LV::SHARE + 8),
                 F::F32(LV::SHARE + 12), F::F32(LV::SHARE + 16), F::F32(LV::SHARE + 20),
                 F::F32(LV::SHARE + 24))},
    // A named NPC or monster: its relation id (the low 16 bits the relation
    // key), life, scale, helmet, weapons, mount, extra part, value, effect
    // and sound.
    {"npcname", ROLETABLE_NPC, RoleLineStore::Base, RoleLineKey::Name,
     ROLE_FIELDS(F::U32(NpcRelationLayout::RELATION), F::U32(NN::MAX_LIFE),
                 F::I32(NN::SCALE, 0, B::PERCENT), F::I32(NN::ARMET), F::I32(NN::RWEAPON),
                 F::I32(NN::LWEAPON), F::I32(NN::MOUNT), F::I32(NN::PART9), F::I32(NN::VALUE),
                 F::Text(NN::EFFECT, NN::EFFECT_SIZE), F::Text(NN::SOUND, NN::SOUND_SIZE))},
    // A relation by its id: what GetNpcRelation answers.
    {"relation", ROLETABLE_RELATION, RoleLineStore::Base, RoleLineKey::One,
     ROLE_FIELDS(F::U32(NpcRelationLayout::VALUE))},
    // A legion guard's life and scale by rank.
    {"guardrank", ROLETABLE_GUARD, RoleLineStore::Base, RoleLineKey::One,
     ROLE_FIELDS(F::U32(GuardRankLayout::MAX_LIFE), F::U32(GuardRankLayout::SCALE, 0, B::PERCENT))},
    // A carrier look: its begin, hold and end actions, the seat count and
    // four seats (each: the three actions, the side and forward offsets).
    {"carrier", ROLETABLE_CARRIER, RoleLineStore::Base, RoleLineKey::One,
     ROLE_FIELDS(F::I32(RL::CARRIER_ACTION), F::I32(RL::CARRIER_ACTION + 4),
                 F::I32(RL::CARRIER_ACTION + 8), F::I32(RL::CARRIER_SEAT_COUNT, 0, 4), SEAT(0),
                 SEAT(1), SEAT(2), SEAT(3))},
    // A flower gift's effects (male, female) and the texts of its message.
    {"flowereffect", ROLETABLE_FLOWER_EFFECT, RoleLineStore::Ex, RoleLineKey::One,
     ROLE_FIELDS(F::Text(RL::FLOWER_EFFECT_MALE, RL::FLOWER_EFFECT_NAME_SIZE),
                 F::Text(RL::FLOWER_EFFECT_FEMALE, RL::FLOWER_EFFECT_NAME_SIZE),
                 F::U32(RL::FLOWER_TEXT_MALE), F::U32(RL::FLOWER_TEXT_FEMALE))},
    // A terrain magic's three phase files.
    {"terrainmagic", ROLETABLE_TERRAIN_MAGIC, RoleLineStore::Base, RoleLineKey::One,
     ROLE_FIELDS(F::Text(TM::PHASE_NAME[0], TM::PHASE_NAME_SIZE),
                 F::Text(TM::PHASE_NAME[1], TM::PHASE_NAME_SIZE),
                 F::Text(TM::PHASE_NAME[2], TM::PHASE_NAME_SIZE))},
    // How many pieces complete a suit.
    {"suitpieces", ROLETABLE_SUIT_PIECES, RoleLineStore::Ex, RoleLineKey::One,
     ROLE_FIELDS(F::U32(SUIT_PIECE_AMOUNT))},
    // The offsets of a named body effect.
    {"roleeffect", ROLETABLE_ROLE_EFFECT, RoleLineStore::Base, RoleLineKey::Name,
     ROLE_FIELDS(F::I32(RL::OFFSET_X, -B::OFFSET, B::OFFSET),
                 F::I32(RL::OFFSET_Y, -B::OFFSET, B::OFFSET),
                 F::I32(RL::OFFSET_Z, -B::OFFSET, B::OFFSET))},
    // Where a look's effects stand, by RoleKey(look, pose held 0/1), and a
    // mount's further offset.
    {"effectoffset", ROLETABLE_EFFECT_OFFSET, RoleLineStore::Base, RoleLineKey::Pair,
     ROLE_FIELDS(F::I32(RL::OFFSET_X, -B::OFFSET, B::OFFSET),
                 F::I32(RL::OFFSET_Y, -B::OFFSET, B::OFFSET))},
    {"mountoffset", ROLETABLE_MOUNT_OFFSET, RoleLineStore::Base, RoleLineKey::One,
     ROLE_FIELDS(F::I32(RL::OFFSET_X, -B::OFFSET, B::OFFSET),
                 F::I32(RL::OFFSET_Y, -B::OFFSET, B::OFFSET))},
    // Where a look's head texts stand, by RoleKey(look, pose held 0/1).
    {"headoffset", ROLETABLE_HEAD_OFFSET, RoleLineStore::Ex, RoleLineKey::Pair,
     ROLE_FIELDS(F::I32(RL::OFFSET_X, -B::OFFSET, B::OFFSET),
                 F::I32(RL::OFFSET_Y, -B::OFFSET, B::OFFSET))},
    // 0 forbids role shadows on the map.
    {"mapshadow", ROLETABLE_MAP_SHADOW, RoleLineStore::Base, RoleLineKey::One,
     ROLE_FIELDS(F::U32(RL::MAP_SHADOW_ALLOWED))},
    // A name's tint, its low and high 16 bits.
    {"nametint", ROLETABLE_NAME_TINT, RoleLineStore::Base, RoleLineKey::Name,
     ROLE_FIELDS(F::U16(RL::TINT_LOW), F::U16(RL::TINT_HIGH))},
    // Milliseconds per frame of an action key, and of mounted moves on a map.
    {"frametime", ROLETABLE_FRAME_TIME, RoleLineStore::Base, RoleLineKey::One,
     ROLE_FIELDS(F::U32(RL::FRAME_TIME_MS, 0, B::TIME_MS))},
    {"mapframetime", ROLETABLE_MAP_FRAME_TIME, RoleLineStore::Base, RoleLineKey::One,
     ROLE_FIELDS(F::U32(RL::MAP_FRAME_TIME_MS, 0, B::TIME_MS))},
    // A ground effect by RoleKey(look value, action << 16 | terrain kind):
    // whether it faces the role, when it plays (0 start, 1 end), its name.
    {"groundeffect", ROLETABLE_GROUND_EFFECT, RoleLineStore::Base, RoleLineKey::Pair,
     ROLE_FIELDS(F::U8(RL::GROUND_FACES), F::I32(RL::GROUND_TIMING),
                 F::Text(RL::GROUND_NAME, RL::GROUND_NAME_SIZE))},
    // A picture animation by effect type and by name.
    {"effect", ROLETABLE_EFFECT, RoleLineStore::Base, RoleLineKey::One, ANI_FIELDS},
    {"anieffect", ROLETABLE_ANI_EFFECT, RoleLineStore::Base, RoleLineKey::Name, ANI_FIELDS},
    // A map region in the file's order: map, corner cell, kind, size.
    {"region", ROLETABLE_REGION, RoleLineStore::Ex, RoleLineKey::Index,
     ROLE_FIELDS(F::U32(RL::REGION_MAP), F::I32(RL::REGION_X, 0, B::MAP_CELL),
                 F::I32(RL::REGION_Y, 0, B::MAP_CELL), F::I32(RL::REGION_KIND),
                 F::U32(RL::REGION_WIDTH, 0, B::MAP_CELL),
                 F::U32(RL::REGION_HEIGHT, 0, B::MAP_CELL))},
    // A map's day and night: the cycle flag, the dusk and clock sounds, the
    // colours of night, dawn, day and dusk (0x00RRGGBB, written in decimal).
    {"maplight", ROLETABLE_MAP_LIGHT, RoleLineStore::Base, RoleLineKey::One,
     ROLE_FIELDS(F::U32(ML::CYCLE), F::Text(ML::DUSK_SOUND, ML::SOUND_SIZE),
                 F::Text(ML::CLOCK_SOUND, ML::SOUND_SIZE), F::U32(ML::NIGHT), F::U32(ML::DAWN),
                 F::U32(ML::DAY), F::U32(ML::DUSK))},
    // The transformation crystals' rule of a hero's and a Phantling's level.
    {"crystalhero", ROLETABLE_CRYSTAL_RULE_HERO, RoleLineStore::Base, RoleLineKey::One,
     ROLE_FIELDS(F::U32(CrystalRuleLayout::KIND), F::U32(CrystalRuleLayout::NEEDED),
                 F::U32(CrystalRuleLayout::EXP))},
    {"crystalphantling", ROLETABLE_CRYSTAL_RULE_PHANTLING, RoleLineStore::Base, RoleLineKey::One,
     ROLE_FIELDS(F::U32(CrystalRuleLayout::KIND), F::U32(CrystalRuleLayout::NEEDED),
                 F::U32(CrystalRuleLayout::EXP))},
    // The effect a placement object's preview shows, by object type.
    {"objecttype", ROLETABLE_OBJECT_TYPE, RoleLineStore::Base, RoleLineKey::One,
     ROLE_FIELDS(F::Text(ObjectTypeLayout::EFFECT, ObjectTypeLayout::EFFECT_SIZE))},
    // The look a kind-203 NPC is drawn with, by NPC type; a monster look's
    // Phantling type.
    {"npcbody", ROLETABLE_NPC_BODY, RoleLineStore::Base, RoleLineKey::One,
     ROLE_FIELDS(F::U32(NpcBodyLayout::LOOK))},
    {"monstertype", ROLETABLE_MONSTER_TYPE, RoleLineStore::Ex, RoleLineKey::One,
     ROLE_FIELDS(F::U32(NpcBodyLayout::MONSTER_PHANTLING))},
    // The name of a map object an NPC record with its life places.
    {"mapobject", ROLETABLE_MAP_OBJECT, RoleLineStore::Base, RoleLineKey::One,
     ROLE_FIELDS(F::Text(MapObjectLayout::NAME, MapObjectLayout::NAME_SIZE))},
    // A map mark's effect by role key.
    {"rolemark", ROLETABLE_ROLE_MARK, RoleLineStore::Ex, RoleLineKey::One,
     ROLE_FIELDS(F::Text(0, ROLE_MARK_NAME_SIZE))},
    // A sound file by sound id.
    {"sound", ROLETABLE_SOUND, RoleLineStore::Base, RoleLineKey::One,
     ROLE_FIELDS(F::Text(0, SOUND_FILE_SIZE))},
    // In the file's order: a status mask and the effects a role shows, on its
    // body and over its head, while its status shares a bit with the mask.
    {"statuseffect", ROLETABLE_STATUS_EFFECT, RoleLineStore::Base, RoleLineKey::Index,
     ROLE_FIELDS(F::U32(SE::MASK), F::Text(SE::BODY, SE::NAME_SIZE),
                 F::Text(SE::INFO, SE::NAME_SIZE))},
    // In the file's order: a terrain kind and its landing, jump and body
    // effects (the battle's rise, sink and meanwhile effects); the first line
    // of a kind counts.
    {"terraineffect", ROLETABLE_TERRAIN_EFFECT, RoleLineStore::Base, RoleLineKey::Index,
     ROLE_FIELDS(F::I32(TE::KIND), F::Text(TE::LANDING, TE::NAME_SIZE),
                 F::Text(TE::JUMP, TE::NAME_SIZE), F::Text(TE::BODY, TE::NAME_SIZE))},
    // A companion's look by its type, and the effects of a companion look
    // index by RoleKey(look index, n), n from 0 without a gap.
    {"companion", ROLETABLE_COMPANION, RoleLineStore::Base, RoleLineKey::One,
     ROLE_FIELDS(F::U32(CompanionLayout::LOOK))},
    {"companioneffect", ROLETABLE_COMPANION_EFFECT, RoleLineStore::Ex, RoleLineKey::Pair,
     ROLE_FIELDS(F::Text(CompanionLayout::EFFECT_NAME, CompanionLayout::EFFECT_NAME_SIZE))},
    // A calendar word by RoleKey(operation 111, 112, 113, 115 or 116, value).
    {"calendar", ROLETABLE_CALENDAR, RoleLineStore::Ex, RoleLineKey::Pair,
     ROLE_FIELDS(F::Text(CalendarLayout::WORD, CalendarLayout::WORD_SIZE))},
    // ---- Battle ----------------------------------------------------------
    // A wild Phantling by the item id the server names it by: its Phantling
    // type (whose look it takes) and its name.
    {"wildphantling", ROLETABLE_WILD_ITEM, RoleLineStore::Base, RoleLineKey::One,
     ROLE_FIELDS(rolefield::U32(BattleRoleLayout::WILD_PHANTLING_TYPE),
                 rolefield::Text(BattleRoleLayout::WILD_NAME, BattleRoleLayout::NAME_SIZE))},
    // A monster look band: the name its monsters take and the cells each
    // covers on the field.
    {"battlemonster", ROLETABLE_BATTLE_MONSTER, RoleLineStore::Base, RoleLineKey::One,
     ROLE_FIELDS(rolefield::Text(BattleRoleLayout::MONSTER_NAME, BattleRoleLayout::NAME_SIZE),
                 rolefield::U32(BattleFighterLayout::MONSTER_WIDTH, 0, 64),
                 rolefield::U32(BattleFighterLayout::MONSTER_HEIGHT, 0, 64))},
    // What a player fighter rides, by the mount type it comes with.
    {"battlemount", ROLETABLE_MOUNT_RECORD, RoleLineStore::Base, RoleLineKey::One,
     ROLE_FIELDS(rolefield::I32(BattleFighterLayout::MOUNT_VALUE))},
    // A battle map's centre cell (both at least 1; map 0 stands in for a map
    // without one).
    {"battlemap", ROLETABLE_BATTLE_MAP, RoleLineStore::Base, RoleLineKey::One,
     ROLE_FIELDS(rolefield::I32(BattleFighterLayout::CENTRE_X, 0, B::CELL),
                 rolefield::I32(BattleFighterLayout::CENTRE_Y, 0, B::CELL))},
    // Where a watched battle puts a fighter, by camp and place.
    {"watchplace", ROLETABLE_BATTLE_WATCH_PLACE, RoleLineStore::Base, RoleLineKey::Pair,
     ROLE_FIELDS(rolefield::I32(BattleFighterLayout::WATCH_X, -B::CELL, B::CELL),
                 rolefield::I32(BattleFighterLayout::WATCH_Y, -B::CELL, B::CELL))},
    // The body effect a wild Phantling shows for its grade.
    {"wildgrade", ROLETABLE_WILD_GRADE_EFFECT, RoleLineStore::Ex, RoleLineKey::One,
     ROLE_FIELDS(
         rolefield::Text(BattleFighterLayout::GRADE_EFFECT, BattleRoleLayout::EFFECT_NAME_SIZE))},
    // How a fighter struck off a battle map flies, by the map's document id.
    {"hitflight", ROLETABLE_HIT_FLIGHT, RoleLineStore::Ex, RoleLineKey::One,
     ROLE_FIELDS(
         rolefield::I32(HitFlightLayout::RADIUS_LOW, 0, B::WORLD),
         rolefield::I32(HitFlightLayout::RADIUS_HIGH, 0, B::WORLD),
         rolefield::I32(HitFlightLayout::SPEED, 0, B::SPEED),
         rolefield::I32(HitFlightLayout::SPEED_FLAGGED, 0, B::SPEED),
         rolefield::F32(HitFlightLayout::HEIGHT, -B::WORLD, B::WORLD),
         rolefield::F32(HitFlightLayout::HEIGHT_FLAGGED, -B::WORLD, B::WORLD),
         rolefield::Text(HitFlightLayout::LANDING_EFFECT, HitFlightLayout::LANDING_EFFECT_SIZE),
         rolefield::I32(HitFlightLayout::LANDING_EFFECT_FLAG),
         rolefield::I32(HitFlightLayout::LANDING_HEIGHT, -B::WORLD, B::WORLD))},
    // The target tips of a battle map, by its document id.
    {"battletip", ROLETABLE_BATTLE_TIP, RoleLineStore::Ex, RoleLineKey::One,
     ROLE_FIELDS(rolefield::Text(BattleTipLayout::FRIEND, BattleTipLayout::NAME_SIZE),
                 rolefield::Text(BattleTipLayout::ENEMY, BattleTipLayout::NAME_SIZE))},
    // The height a battle map's background stands at, by map id.
    {"battlebackground", ROLETABLE_MAP_RECORD, RoleLineStore::Base, RoleLineKey::One,
     ROLE_FIELDS(rolefield::I32(BattleFieldLayout::BATTLE_BG_HEIGHT, -B::WORLD, B::WORLD))},
    // The battle camera (key 0): the start camera and the one a reload
    // moves to, nine reals each, then the hero's lift, its time and the
    // move's time.
    {"battlecamera", ROLETABLE_BATTLE_CAMERA, RoleLineStore::Base, RoleLineKey::One,
     ROLE_FIELDS(CameraReal(BattleCameraLayout::START, 0), CameraReal(BattleCameraLayout::START, 1),
                 CameraReal(BattleCameraLayout::START, 2), CameraReal(BattleCameraLayout::START, 3),
                 CameraReal(BattleCameraLayout::START, 4), CameraReal(BattleCameraLayout::START, 5),
                 CameraReal(BattleCameraLayout::START, 6), CameraReal(BattleCameraLayout::START, 7),
                 CameraReal(BattleCameraLayout::START, 8), CameraReal(BattleCameraLayout::MOVED, 0),
                 CameraReal(BattleCameraLayout::MOVED, 1), CameraReal(BattleCameraLayout::MOVED, 2),
                 CameraReal(BattleCameraLayout::MOVED, 3), CameraReal(BattleCameraLayout::MOVED, 4),
                 CameraReal(BattleCameraLayout::MOVED, 5), CameraReal(BattleCameraLayout::MOVED, 6),
                 CameraReal(BattleCameraLayout::MOVED, 7), CameraReal(BattleCameraLayout::MOVED, 8),
                 rolefield::I32(BattleCameraLayout::LIFT, -B::WORLD, B::WORLD),
                 rolefield::I32(BattleCameraLayout::LIFT_TIME, 0, B::TIME_MS),
                 rolefield::I32(BattleCameraLayout::MOVE_TIME, 0, B::TIME_MS))},
    // The battle settings (key 0): whether the wheel zooms the field, and
    // the eye's least and greatest distance.
    {"battlesettings", ROLETABLE_BATTLE_SETTINGS, RoleLineStore::Ex, RoleLineKey::One,
     ROLE_FIELDS(rolefield::U32(BattleFieldLayout::WHEEL_ZOOM),
                 rolefield::F32(BattleFieldLayout::ZOOM_MIN, 0, B::WORLD),
                 rolefield::F32(BattleFieldLayout::ZOOM_MAX, 0, B::WORLD))},
    // Where a magic's stage effect plays its camera path, by the effect's name.
    {"effectkind", MagicTableLayout::TABLE_EFFECT_KIND, RoleLineStore::Ex, RoleLineKey::Name,
     ROLE_FIELDS(rolefield::U32(MagicTableLayout::EFFECT_KIND))},
    // A magic a Phantling plays on its own, by magic id and level.
    {"flaggedmagic", MagicTableLayout::TABLE_FLAGGED_MAGIC, RoleLineStore::Ex, RoleLineKey::Pair,
     ""},
    // By magic id: the Phantling kind (monster id / 100000) that serves or
    // replays it, and the kind of target it takes.
    {"magicphantling", MagicTableLayout::TABLE_REPLAY_KIND, RoleLineStore::Ex, RoleLineKey::One,
     ROLE_FIELDS(rolefield::U32(MagicTableLayout::REPLAY_KIND),
                 rolefield::U8(MagicTableLayout::TARGET_KIND))},
    // A named effect that plays as a list: its first entry by name, the
    // following ones by the id the entry before names (0 ends the list).
    {"commandlist", CommandListLayout::TABLE_FIRST, RoleLineStore::Ex, RoleLineKey::Name,
     ROLE_FIELDS(rolefield::U32(CommandListLayout::NEXT_ID),
                 rolefield::I32(CommandListLayout::DELAY_MS, 0, B::TIME_MS),
                 rolefield::Text(CommandListLayout::NAME, CommandListLayout::NAME_SIZE))},
    {"commandnext", CommandListLayout::TABLE_NEXT, RoleLineStore::Ex, RoleLineKey::One,
     ROLE_FIELDS(rolefield::U32(CommandListLayout::NEXT_ID),
                 rolefield::I32(CommandListLayout::DELAY_MS, 0, B::TIME_MS),
                 rolefield::Text(CommandListLayout::NAME, CommandListLayout::NAME_SIZE))},
    // ---- Battle: the fighters' looks and motions --------------------------
    // A look's scale in percent, and whether it stands on the world point
    // under its screen point.
    {"lookscale", ROLETABLE_LOOK_SCALE, RoleLineStore::Base, RoleLineKey::One,
     ROLE_FIELDS(F::I32(BM::LOOK_SCALE, 1, B::PERCENT))},
    {"lookanchor", ROLETABLE_LOOK_SCREEN_ANCHOR, RoleLineStore::Base, RoleLineKey::One,
     ROLE_FIELDS(F::I32(BM::SCREEN_ANCHOR))},
    // The effect a fighter's detail value starts.
    {"detaileffect", ROLETABLE_DETAIL_EFFECT, RoleLineStore::Base, RoleLineKey::One,
     ROLE_FIELDS(F::Text(BM::DETAIL_EFFECT, BattleRoleLayout::EFFECT_NAME_SIZE))},
    // Where a fighter's body stands above its foot: by look (RoleKey(look, 1)
    // in a player's alternate form, look + 10000 or 10000 on side 1), and a
    // mount's further offset.
    {"bodyoffset", ROLETABLE_BODY_OFFSET, RoleLineStore::Ex, RoleLineKey::Pair,
     ROLE_FIELDS(F::I32(BM::OFFSET_X, -B::OFFSET, B::OFFSET),
                 F::I32(BM::OFFSET_Y, -B::OFFSET, B::OFFSET))},
    {"mountbodyoffset", ROLETABLE_MOUNT_BODY_OFFSET, RoleLineStore::Ex, RoleLineKey::One,
     ROLE_FIELDS(F::I32(BM::OFFSET_X, -B::OFFSET, B::OFFSET),
                 F::I32(BM::OFFSET_Y, -B::OFFSET, B::OFFSET))},
    // A special monster's map effect by RoleKey(monster type, value B), and
    // whether the monster takes it away when it goes.
    {"specialmonster", ROLETABLE_SPECIAL_MONSTER, RoleLineStore::Base, RoleLineKey::Pair,
     ROLE_FIELDS(F::Text(BattleRoleLayout::MONSTER_EFFECT, BattleRoleLayout::EFFECT_NAME_SIZE),
                 F::I32(BattleRoleLayout::MONSTER_EFFECT_FLAG))},
    // The cell a fighter of a camp walks in from, and its facing.
    {"walkinstart", ROLETABLE_WALK_IN_START, RoleLineStore::Base, RoleLineKey::One,
     ROLE_FIELDS(F::I32(BM::WALK_IN_X, -B::CELL, B::CELL), F::I32(BM::WALK_IN_Y, -B::CELL, B::CELL),
                 F::I32(BM::WALK_IN_DIR, B::DIR_NONE, B::DIR_LAST))},
    // Where an attacker of a look stands before its target's entry point.
    {"placeoffset", ROLETABLE_PLACE_OFFSET, RoleLineStore::Base, RoleLineKey::One,
     ROLE_FIELDS(F::I32(BM::OFFSET_X, -B::OFFSET, B::OFFSET),
                 F::I32(BM::OFFSET_Y, -B::OFFSET, B::OFFSET))},
    // The value a status gives (by status id / 100 or / 10000).
    {"statusdata", ROLETABLE_STATUS_DATA, RoleLineStore::Ex, RoleLineKey::One,
     ROLE_FIELDS(F::I32(BM::STATUS_DATA_VALUE))},
    // A speed curve by the view's curve value: its point count, the points'
    // times, distances and scales (percent), whether the role shows (and may
    // be picked) while the motion plays.
    {"speedcurve", ROLETABLE_SPEED_CURVE, RoleLineStore::Base, RoleLineKey::One,
     ROLE_FIELDS(F::I32(RL::CurveEntry(0), 0, RL::CURVE_MAX_POINTS), CURVE_POINTS(1),
                 CURVE_POINTS(9), CURVE_POINTS(17), F::I32(RL::CurveEntry(RL::CURVE_SELECTABLE)))},
    // ---- Battle: blows, skills and their effects ------------------------
    // The dust a fighter knocked back over a cell raises, by cell attribute:
    // 0 lets the name count.
    {"celldust", ROLETABLE_CELL_DESC, RoleLineStore::Base, RoleLineKey::One,
     ROLE_FIELDS(F::U32(BP::CELL_DESC_FLAG), F::Text(BP::CELL_DESC_NAME, BP::NAME_SIZE))},
    // A monster type's look (a summoned healer's, a called Phantling's).
    {"monsterlook", ROLETABLE_MONSTER_RECORD, RoleLineStore::Base, RoleLineKey::One,
     ROLE_FIELDS(F::I32(BP::MONSTER_LOOK, 0, B::LOOK))},
    // A blow's three timings and hit effect, by look key.
    {"blowlook", ROLETABLE_FIGHTER_LOOK, RoleLineStore::Ex, RoleLineKey::One,
     ROLE_FIELDS(F::I32(BP::LOOK_TIME, 0, B::TIME_MS), F::I32(BP::LOOK_TIME + 4, 0, B::TIME_MS),
                 F::I32(BP::LOOK_TIME + 8, 0, B::TIME_MS), F::Text(BP::LOOK_NAME, BP::NAME_SIZE))},
    // What a right-hand weapon shoots.
    {"projectile", ROLETABLE_PROJECTILE, RoleLineStore::Ex, RoleLineKey::One,
     ROLE_FIELDS(F::Text(BP::PROJECTILE_NAME, BP::NAME_SIZE))},
    // A companion's map effect and mark, each with its flag, by monster type.
    {"companionmark", ROLETABLE_COMPANION_MARK, RoleLineStore::Base, RoleLineKey::One,
     ROLE_FIELDS(F::I32(BP::MARK_EFFECT_FLAG), F::Text(BP::MARK_EFFECT_NAME, BP::NAME_SIZE),
                 F::I32(BP::MARK_FLAG), F::Text(BP::MARK_NAME, BP::NAME_SIZE))},
    // One step more of a skill's steps: name, duration, hit, effect and
    // closing words.
    {"magicstep", ROLETABLE_SKILL_STEPS, RoleLineStore::Ex, RoleLineKey::List,
     ROLE_FIELDS(F::Text(BP::STEP_NAME, BP::STEP_NAME_SIZE),
                 F::I32(BP::STEP_DURATION, 0, B::TIME_MS), F::I32(BP::STEP_HIT),
                 F::I32(BP::STEP_EFFECT), F::I32(BP::STEP_CLOSING)),
     BP::STEP_SIZE},
    // A skill's screen effects: shake, flash and view.
    {"magicscreen", ROLETABLE_SKILL_SCREEN, RoleLineStore::Ex, RoleLineKey::One,
     ROLE_FIELDS(
         F::I32(BP::SCREEN_SHAKE_DELAY, 0, B::TIME_MS), F::I32(BP::SCREEN_SHAKE_1),
         F::I32(BP::SCREEN_SHAKE_2, 0, B::OFFSET), F::I32(BP::SCREEN_FLASH_DELAY, 0, B::TIME_MS),
         F::I32(BP::SCREEN_FLASH, 0, B::TIME_MS), F::I32(BP::SCREEN_VIEW_DELAY, 0, B::TIME_MS),
         F::I32(BP::SCREEN_VIEW, 0, B::TIME_MS), F::I32(BP::SCREEN_VIEW_1),
         F::I32(BP::SCREEN_VIEW_2), F::Text(BP::SCREEN_VIEW_NAME, BP::SCREEN_VIEW_NAME_SIZE),
         F::I32(BP::SCREEN_VIEW_SWITCH))},
    // A knock-back's distance in cells by the damage's share in percent.
    {"knockback", ROLETABLE_KNOCKBACK, RoleLineStore::Ex, RoleLineKey::One,
     ROLE_FIELDS(F::F32(BP::KNOCKBACK_CELLS, 0, 2 * B::CELL))},
    // Where a fighter of a look stands beside another.
    {"sideoffset", ROLETABLE_SIDE_OFFSET, RoleLineStore::Ex, RoleLineKey::One,
     ROLE_FIELDS(F::I32(BP::SIDE_X, -B::OFFSET, B::OFFSET),
                 F::I32(BP::SIDE_Y, -B::OFFSET, B::OFFSET))},
    // The speed of a flight given none, by flight index.
    {"flightspeed", ROLETABLE_FLIGHT_SPEED, RoleLineStore::Ex, RoleLineKey::One,
     ROLE_FIELDS(F::I32(BP::FLIGHT_SPEED, 0, B::SPEED))},
    // An effect set: shake, flash and view.
    {"effectset", ROLETABLE_EFFECT_SET, RoleLineStore::Ex, RoleLineKey::One,
     ROLE_FIELDS(F::I32(ES::SHAKE_DELAY, 0, B::TIME_MS), F::I32(ES::SHAKE_DIR),
                 F::I32(ES::SHAKE_AMPLITUDE, 0, B::OFFSET), F::I32(ES::FLASH_DELAY, 0, B::TIME_MS),
                 F::I32(ES::FLASH_DURATION, 0, B::TIME_MS), F::I32(ES::VIEW_FIRST),
                 F::I32(ES::VIEW_SECOND), F::I32(ES::VIEW_DELAY, 0, B::TIME_MS),
                 F::I32(ES::VIEW_DURATION, 0, B::TIME_MS), F::Text(ES::VIEW_NAME, ES::NAME_SIZE))},
    // An effect chain: its stage count and three stages (name, duration,
    // flight kind, speed, the effect set of the arrival).
    {"effectchain", ROLETABLE_EFFECT_CHAIN, RoleLineStore::Ex, RoleLineKey::One,
     ROLE_FIELDS(F::I32(ES::CHAIN_COUNT, 0, 3), CHAIN_STAGE(0), CHAIN_STAGE(1), CHAIN_STAGE(2))},
    // ---- Phantlings and windows ------------------------------------------
    // A Phantling type whole: look, look thousands, walk time, name, leaving
    // effect, mount, series; growth and shares of attributes 1-7; the eight
    // appraisal triples and grade bytes; series value, flags, face, fusion
    // class.
    {"phantlingtype", ROLETABLE_PHANTLING_TYPE, RoleLineStore::Ex, RoleLineKey::One,
     ROLE_FIELDS(F::U32(PT::LOOK, 0, B::LOOK), F::U32(PT::LOOK_HIGH, 0, B::LOOK_THOUSANDS),
                 F::U32(PT::TIME, 0, B::TIME_MS), F::Text(PT::NAME, PT::NAME_SIZE),
                 F::Text(PT::EFFECT, PT::EFFECT_SIZE), F::U32(PT::MOUNT), F::U32(PT::SERIES),
                 F::U32(PT::GROWTH), F::U32(PT::GROWTH + 4), F::U32(PT::GROWTH + 8),
                 F::U32(PT::GROWTH + 12), F::U32(PT::GROWTH + 16), F::U32(PT::GROWTH + 20),
                 F::U32(PT::GROWTH + 24), F::F32(PT::SHARE), F::F32(PT::SHARE + 4),
                 F::F32(PT::SHARE + 8), F::F32(PT::SHARE + 12), F::F32(PT::SHARE + 16),
                 F::F32(PT::SHARE + 20), F::F32(PT::SHARE + 24), APPRAISAL_TRIPLE(0),
                 APPRAISAL_TRIPLE(1), APPRAISAL_TRIPLE(2), APPRAISAL_TRIPLE(3), APPRAISAL_TRIPLE(4),
                 APPRAISAL_TRIPLE(5), APPRAISAL_TRIPLE(6), APPRAISAL_TRIPLE(7), F::U8(PT::GRADE),
                 F::U8(PT::GRADE + 1), F::U8(PT::GRADE + 2), F::U8(PT::GRADE + 3),
                 F::U8(PT::GRADE + 4), F::U8(PT::GRADE + 5), F::U8(PT::GRADE + 6),
                 F::U8(PT::GRADE + 7), F::U32(PT::SERIES_VALUE), F::U32(PT::FLAGS),
                 F::U32(PT::FACE), F::U32(PT::FUSION_CLASS))},
    // The appraisal grades, rising bounds in the file's order.
    {"appraisalgrade", ROLETABLE_PHANTLING_GRADE, RoleLineStore::Ex, RoleLineKey::Index,
     ROLE_FIELDS(F::U32(PhantlingGradeLayout::BOUND),
                 F::U32(PhantlingGradeLayout::FACTORS, 0, 40000),
                 F::U32(PhantlingGradeLayout::FACTORS + 4, 0, 40000),
                 F::U32(PhantlingGradeLayout::FACTORS + 8, 0, 40000))},
    {"basescore", ROLETABLE_PHANTLING_BASE_SCORE, RoleLineStore::Ex, RoleLineKey::One,
     ROLE_FIELDS(F::U32(PhantlingBaseScoreLayout::VALUE), F::U32(PhantlingBaseScoreLayout::SCORE))},
    // A Phantling level's experience, its item step and its rate in percent:
    // the step times a Phantling's experience stays within 64 bits.
    {"phantlinglevel", ROLETABLE_PHANTLING_LEVEL_EXP, RoleLineStore::Ex, RoleLineKey::One,
     ROLE_FIELDS(F::U64(PhantlingLevelExpLayout::LEVEL_UP, 0, 1000000000000LL),
                 F::U64(PhantlingLevelExpLayout::ITEM_STEP, 0, 1000000000000LL),
                 F::U32(PhantlingLevelExpLayout::RATE, 0, 10000))},
    {"bagcapacity", ROLETABLE_BAG_CAPACITY, RoleLineStore::Ex, RoleLineKey::One,
     ROLE_FIELDS(F::U32(BAG_CAPACITY_ENTRIES))},
    {"stargrade", ROLETABLE_PHANTLING_STAR_GRADE, RoleLineStore::Ex, RoleLineKey::One,
     ROLE_FIELDS(F::U32(PHANTLING_STAR_GRADE_LOWEST))},
    {"leaderpanel", ROLETABLE_PHANTLING_PANEL, RoleLineStore::Ex, RoleLineKey::One,
     ROLE_FIELDS(F::Text(0, PHANTLING_PANEL_SIZE))},
    {"placeremark", ROLETABLE_PHANTLING_REMARK, RoleLineStore::Ex, RoleLineKey::Name,
     ROLE_FIELDS(F::U32(PhantlingRemarkLayout::SAY),
                 F::Rest(PhantlingRemarkLayout::TEXT, PhantlingRemarkLayout::TEXT_SIZE))},
    {"talentstep", ROLETABLE_PHANTLING_TALENT_STEP, RoleLineStore::Ex, RoleLineKey::Pair,
     ROLE_FIELDS(F::U32(PhantlingTalentStepLayout::LEVEL),
                 F::U32(PhantlingTalentStepLayout::STARS))},
    {"characteristic", ROLETABLE_PHANTLING_CHARACTERISTIC, RoleLineStore::Ex, RoleLineKey::One,
     ROLE_FIELDS(
         F::Text(PhantlingCharacteristicLayout::NAME, PhantlingCharacteristicLayout::NAME_SIZE),
         F::Rest(PhantlingCharacteristicLayout::DESCRIPTION,
                 PhantlingCharacteristicLayout::DESCRIPTION_SIZE))},
    {"fusion", ROLETABLE_PHANTLING_FUSION, RoleLineStore::Ex, RoleLineKey::Pair,
     ROLE_FIELDS(F::U32(FusionLayout::MAIN_LEVEL), F::U32(FusionLayout::SECOND_LEVEL),
                 F::U32(FusionLayout::SECOND_SCORE), F::U32(FusionLayout::VALUE))},
    {"lookpreview", ROLETABLE_LOOK_PREVIEW, RoleLineStore::Base, RoleLineKey::One,
     ROLE_FIELDS(F::I32(LookPreviewLayout::DX, -B::OFFSET, B::OFFSET),
                 F::I32(LookPreviewLayout::DY, -B::OFFSET, B::OFFSET),
                 F::U32(LookPreviewLayout::ZOOM, 0, B::PERCENT))},
    // The weapon composition, the furnace and refining.
    {"composegain", ROLETABLE_COMPOSE_GAIN, RoleLineStore::Ex, RoleLineKey::Pair,
     ROLE_FIELDS(F::U32(ComposeGainLayout::GAIN))},
    {"composerange", ROLETABLE_COMPOSE_RANGE, RoleLineStore::Ex, RoleLineKey::One,
     ROLE_FIELDS(F::U32(ComposeRangeLayout::LEAST), F::U32(ComposeRangeLayout::GREATEST))},
    {"composematerial", ROLETABLE_COMPOSE_MATERIAL_NAME, RoleLineStore::Ex, RoleLineKey::One,
     ROLE_FIELDS(F::Text(ComposeMaterialNameLayout::NAME, ComposeMaterialNameLayout::NAME_SIZE))},
    {"furnacelevel", ROLETABLE_FURNACE_LEVEL, RoleLineStore::Ex, RoleLineKey::One,
     ROLE_FIELDS(F::I32(FurnaceLevelLayout::LEVEL), F::U32(FurnaceLevelLayout::HERO_LEVEL),
                 F::U32(FurnaceLevelLayout::POINTS), F::U32(FurnaceLevelLayout::GRADE_LIMIT),
                 F::U32(FurnaceLevelLayout::CAPACITY), F::U32(FurnaceLevelLayout::COST_KIND),
                 F::U32(FurnaceLevelLayout::COST_AMOUNT), F::U32(FurnaceLevelLayout::LOOK))},
    {"refine", ROLETABLE_ITEM_REFINE, RoleLineStore::Ex, RoleLineKey::One,
     ROLE_FIELDS(F::U32(ITEM_REFINE_VALUE))},
    // The windows.
    {"windowattach", ROLETABLE_WINDOW_ATTACH, RoleLineStore::Ex, RoleLineKey::Name,
     ROLE_FIELDS(F::I32(WindowAttachLayout::X, -B::OFFSET, B::OFFSET),
                 F::I32(WindowAttachLayout::Y, -B::OFFSET, B::OFFSET),
                 F::I32(WindowAttachLayout::MODE))},
    {"icon", ROLETABLE_ICON, RoleLineStore::Ex, RoleLineKey::One,
     ROLE_FIELDS(F::Text(PictureRecordLayout::FILE, PictureRecordLayout::NAME_SIZE),
                 F::Text(PictureRecordLayout::SECTION, PictureRecordLayout::NAME_SIZE))},
    {"portrait", ROLETABLE_PORTRAIT, RoleLineStore::Base, RoleLineKey::Pair,
     ROLE_FIELDS(F::Text(PictureRecordLayout::FILE, PictureRecordLayout::NAME_SIZE),
                 F::Text(PictureRecordLayout::SECTION, PictureRecordLayout::NAME_SIZE))},
    {"picturechar", ROLETABLE_PICTURE_CHAR, RoleLineStore::Ex, RoleLineKey::Pair,
     ROLE_FIELDS(F::Text(PICTURE_CHAR_SECTION, PICTURE_CHAR_SECTION_SIZE))},
    {"linkkey", ROLETABLE_LINK_KEY, RoleLineStore::Base, RoleLineKey::Index,
     ROLE_FIELDS(F::Text(0, LINK_KEY_SIZE))},
    {"celltrigger", ROLETABLE_CELL_TRIGGER, RoleLineStore::Base, RoleLineKey::Index,
     ROLE_FIELDS(F::I32(CellTriggerLayout::TERRAIN), F::I32(CellTriggerLayout::EVENT),
                 F::U32(CellTriggerLayout::COOL_DOWN),
                 F::Text(CellTriggerLayout::EFFECT, CellTriggerLayout::EFFECT_SIZE))},
    {"chataction", ROLETABLE_CHAT_ACTION, RoleLineStore::Base, RoleLineKey::Index,
     ROLE_FIELDS(F::Text(ChatActionLayout::NAME, ChatActionLayout::NAME_SIZE),
                 F::I32(ChatActionLayout::CODE))},
    {"coachcontact", ROLETABLE_COACH_CONTACT, RoleLineStore::Ex, RoleLineKey::One,
     ROLE_FIELDS(F::Text(CoachContactLayout::COACH_EFFECT, CoachContactLayout::EFFECT_SIZE),
                 F::U32(CoachContactLayout::COACH_TEXT),
                 F::Text(CoachContactLayout::STUDENT_EFFECT, CoachContactLayout::EFFECT_SIZE),
                 F::U32(CoachContactLayout::STUDENT_TEXT))},
    {"taskcategory", ROLETABLE_TASK_CATEGORY, RoleLineStore::Ex, RoleLineKey::Index,
     ROLE_FIELDS(F::I32(TaskCategoryLayout::ID),
                 F::Text(TaskCategoryLayout::NAME, TaskCategoryLayout::NAME_SIZE))},
    // ---- Gathering, skill tips, help tips and role cursors ---------------
    // A skill type code's tip: its name, then the descriptions of levels 1
    // to 9 (one word each, '~' for a blank, '-' for none).
    {"magictip", ROLETABLE_SKILL_TYPE, RoleLineStore::Base, RoleLineKey::One,
     ROLE_FIELDS(F::Text(SK::NAME, SK::NAME_SIZE), SKILL_DESCRIPTION(0), SKILL_DESCRIPTION(1),
                 SKILL_DESCRIPTION(2), SKILL_DESCRIPTION(3), SKILL_DESCRIPTION(4),
                 SKILL_DESCRIPTION(5), SKILL_DESCRIPTION(6), SKILL_DESCRIPTION(7),
                 SKILL_DESCRIPTION(8))},
    // A gathering object by its look: the cursor kind (1 or 2), the level
    // (score / 100) a Phantling needs, the name the tip and the questions
    // give.
    {"gather", ROLETABLE_GATHER, RoleLineStore::Ex, RoleLineKey::One,
     ROLE_FIELDS(F::U32(GatherLayout::KIND), F::U32(GatherLayout::REQ_LEVEL),
                 F::Text(GatherLayout::NAME, GatherLayout::NAME_SIZE))},
    // By RoleKey(object look, Phantling type): non-zero when a Phantling of
    // the type can gather there.
    {"gathersuit", ROLETABLE_GATHER_SUIT, RoleLineStore::Ex, RoleLineKey::Pair,
     ROLE_FIELDS(F::U32(GatherLayout::SUITS))},
    // By the gathering record id the server's answer names: the look of the
    // attendant that works the object.
    {"gatherwork", ROLETABLE_GATHER_WORK, RoleLineStore::Base, RoleLineKey::One,
     ROLE_FIELDS(F::I32(GATHER_WORK_LOOK))},
    // A gathering object's full life by its look: the mine bar's maximum.
    {"mine", ROLETABLE_MINE, RoleLineStore::Ex, RoleLineKey::One,
     ROLE_FIELDS(F::I32(MINE_MAXIMUM))},
    // The cursor animation the pointer shows over a carrier of the look.
    {"rolecursor", ROLETABLE_ROLE_CURSOR, RoleLineStore::Ex, RoleLineKey::One,
     ROLE_FIELDS(F::Text(0, ROLE_CURSOR_NAME_SIZE))},
};
#undef SKILL_DESCRIPTION
#undef SEAT
#undef CURVE_POINTS
#undef CURVE_POINT
#undef CHAIN_STAGE
#undef ANI_FIELDS
const std::size_t kRoleTableLineCount = std::size(kRoleTableLines);

const char* const kRoleHandLineKinds[] = {
    "advisorrule",  "advisortext",   "auction",      "backpacklevel", "battleitem",
    "brewmaterial", "brewrecipe",    "captureneed",  "card",          "cardname",
    "cardtimes",    "camerapath",    "celleffect",   "coat",          "findplace",
    "flatlook",     "formation",     "gmcommand",    "guard",         "guardregion",
    "holdlevel",    "levelexp",      "lookcount",    "magic",         "maplook",
    "mapname",      "maproute",      "markcell",     "musicregion",   "newscategory",
    "newsitem",     "npc",           "phantling",    "pitchmark",     "place",
    "placegroup",   "postcondition", "posteffect",   "postentry",     "postformat",
    "postname",     "postneed",      "postrank",     "posttip",       "previewfigure",
    "rankitem",     "species",       "startplace",   "status",        "summoneffect",
    "talent",       "talentlevel",   "task",         "taskrecommend", "title",
    "torch",        "trainlevel",    "typeshow",     "typetalents",   "weaponrecord",
    "windowlayout", "clockwarp",     "summonappear",
};
const std::size_t kRoleHandLineKindCount = std::size(kRoleHandLineKinds);

const int kRoleHandLineTables[] = {
    ROLETABLE_ADVISOR_RULE_A,
    ROLETABLE_ADVISOR_RULE_B,
    ROLETABLE_ADVISOR_TEXT,
    ROLETABLE_APPOINT_FORMAT,
    ROLETABLE_APPOINT_RANK,
    ROLETABLE_APPOINT_TEXT,
    ROLETABLE_AUCTION_SCHEDULE,
    ROLETABLE_BAG_LEVEL,
    ROLETABLE_BATTLE_ITEM,
    ROLETABLE_BATTLE_MAGIC,
    ROLETABLE_BATTLE_PLACE,
    ROLETABLE_BATTLE_START_PLACE,
    ROLETABLE_BATTLE_STATUS,
    ROLETABLE_BATTLE_TORCH,
    ROLETABLE_BREW_MATERIAL_NAME,
    ROLETABLE_BREW_RECIPE,
    ROLETABLE_CAMERA_PATH,
    ROLETABLE_CAPTURE_NEED,
    ROLETABLE_CARD_TIMES,
    ROLETABLE_CARD_TYPE,
    ROLETABLE_CELL_EFFECT,
    ROLETABLE_CLOCK_WARP, // and the warps' further tables, to ROLETABLE_CLOCK_WARP_LAST
    ROLETABLE_COAT_EXCHANGE,
    ROLETABLE_FORMATION,
    ROLETABLE_GM_COMMAND,
    ROLETABLE_HOLD_LEVEL,
    ROLETABLE_KIND_ENTRY,
    ROLETABLE_KIND_SKILL,
    ROLETABLE_LEVEL_EXP,
    ROLETABLE_LOOK_CHOICE,
    ROLETABLE_LOOK_RECORD,
    ROLETABLE_MAGIC_TYPE,
    ROLETABLE_MAP_LOOK,
    ROLETABLE_MAP_NAME,
    ROLETABLE_MAP_ROUTE,
    ROLETABLE_MARKED_CELL,
    ROLETABLE_MUSIC_REGION,
    ROLETABLE_NEWS_CATEGORY,
    ROLETABLE_NEWS_ITEM,
    ROLETABLE_NPC_TYPE,
    ROLETABLE_PHANTLING_LOOK,
    ROLETABLE_PHANTLING_RANK_COUNT,
    ROLETABLE_PHANTLING_RANK_ITEM,
    ROLETABLE_PHANTLING_TALENT,
    ROLETABLE_PHANTLING_TALENT_LEVEL,
    ROLETABLE_PHANTLING_TYPE_SHOW,
    ROLETABLE_PHANTLING_TYPE_TALENTS,
    ROLETABLE_PITCH_MARK,
    ROLETABLE_PLACE,
    ROLETABLE_PLACE_GROUP,
    ROLETABLE_POSITION_CIVIL,
    ROLETABLE_POSITION_CONDITION,
    ROLETABLE_POSITION_NAME,
    ROLETABLE_POSITION_NEED,
    ROLETABLE_POSITION_TIP,
    ROLETABLE_POSITION_VALUE,
    ROLETABLE_POSITION_WARRIOR,
    ROLETABLE_PREVIEW_FIGURE,
    ROLETABLE_PROFESSION_SKILL,
    ROLETABLE_SAFEGUARD_GUARD,
    ROLETABLE_SAFEGUARD_REGION,
    ROLETABLE_SKILLTREE_ENTRY,
    ROLETABLE_SKILLTREE_FIXED,
    ROLETABLE_SKILLTREE_FIXED_LEVEL,
    ROLETABLE_SKILLTREE_PAGE,
    ROLETABLE_SKILLTREE_SKILL,
    ROLETABLE_SUMMON,
    ROLETABLE_TASK,
    ROLETABLE_TASK_SETTINGS,
    ROLETABLE_TITLE,
    ROLETABLE_TRAIN_SKILL_CURVE,
    ROLETABLE_TRAIN_SKILL_LEVEL,
    ROLETABLE_WEAPON_RECORD,
    ROLETABLE_WINDOW_LAYOUT,
    ROLETABLE_WINDOW_LAYOUT_COUNT,
};
const std::size_t kRoleHandLineTableCount = std::size(kRoleHandLineTables);

namespace roleline {

// Reads a decimal number within [lo, hi] from the whole word.
bool ReadSigned(const std::string& word, long long lo, long long hi, long long& out) {
    if (word.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(word.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < lo || v > hi)
        return false;
    out = v;
    return true;
}

// An unsigned decimal number up to hi (no sign at all).
bool ReadUnsigned(const std::string& word, unsigned long long hi, unsigned long long& out) {
    if (word.empty() || word[0] < '0' || word[0] > '9')
        return false;
    char* end = nullptr;
    errno = 0;
    const unsigned long long v = std::strtoull(word.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v > hi)
        return false;
    out = v;
    return true;
}

// A key number: 0 to 4294967295, or a negative 32-bit value as its bits.
bool ReadKeyNumber(const std::string& word, std::uint32_t& out) {
    long long v = 0;
    if (!ReadSigned(word, -0x80000000LL, 0xFFFFFFFFLL, v))
        return false;
    out = static_cast<std::uint32_t>(v);
    return true;
}

// A one-word text: '~' stands for a blank, "-" alone for nothing.
std::string WordText(std::string word) {
    if (word == "-")
        return {};
    for (char& c : word)
        if (c == '~')
            c = ' ';
    return word;
}

bool ReadOffsetSize(const char* p, const char* end, bool bSized, RoleLineField& field) {
    std::string body(p, end);
    // A number's bounds: "[LO,HI]" at the end, LO not above HI.
    if (const std::size_t open = body.find('['); open != std::string::npos) {
        const std::size_t comma = body.find(',', open);
        if (bSized || body.back() != ']' || comma == std::string::npos ||
            !ReadSigned(body.substr(open + 1, comma - open - 1), INT64_MIN, INT64_MAX, field.lo) ||
            !ReadSigned(body.substr(comma + 1, body.size() - comma - 2), INT64_MIN, INT64_MAX,
                        field.hi) ||
            field.lo > field.hi)
            return false;
        field.bounded = true;
        body.erase(open);
    }
    const std::size_t slash = body.find('/');
    if (bSized != (slash != std::string::npos))
        return false;
    unsigned long long off = 0, size = 0;
    if (!ReadUnsigned(body.substr(0, slash), 0xFFFF, off))
        return false;
    if (bSized && (!ReadUnsigned(body.substr(slash + 1), 0xFFFF, size) || size < 2))
        return false;
    field.offset = static_cast<std::size_t>(off);
    field.size = static_cast<std::size_t>(size);
    return true;
}

std::size_t FieldWidth(const RoleLineField& f) {
    switch (f.type) {
    case RoleLineField::Type::U8:
        return 1;
    case RoleLineField::Type::U16:
        return 2;
    case RoleLineField::Type::U32:
    case RoleLineField::Type::I32:
    case RoleLineField::Type::F32:
        return 4;
    case RoleLineField::Type::U64:
        return 8;
    default:
        return f.size;
    }
}

const char* FieldTypeName(RoleLineField::Type type) {
    switch (type) {
    case RoleLineField::Type::U8:
        return "u8";
    case RoleLineField::Type::U16:
        return "u16";
    case RoleLineField::Type::U32:
        return "u32";
    case RoleLineField::Type::I32:
        return "i32";
    case RoleLineField::Type::U64:
        return "u64";
    case RoleLineField::Type::F32:
        return "f32";
    case RoleLineField::Type::Text:
        return "text";
    default:
        return "rest";
    }
}

// Whether a number that read lies within its field's bounds; why when not.
bool WithinBounds(const RoleLineField& f, long double v, const std::string& word,
                  std::string& why) {
    if (!f.bounded || (v >= static_cast<long double>(f.lo) && v <= static_cast<long double>(f.hi)))
        return true;
    why = "\"" + word.substr(0, 24) + "\" is out of its range " + std::to_string(f.lo) + " to " +
          std::to_string(f.hi) + " (at " + std::to_string(f.offset) + ")";
    return false;
}

// The greatest size of a real a line gives: beyond it a sum or a product of
// two such values no longer fits a float's whole numbers.
constexpr float kRealLimit = 1e9f;

// Writes one value word into the record; false and why when it does not fit.
bool PutValue(CRoleRecord& rec, const RoleLineField& f, const std::string& word, std::string& why) {
    using T = RoleLineField::Type;
    unsigned long long u = 0;
    long long s = 0;
    bool bGood = true;
    switch (f.type) {
    case T::U8:
        bGood = ReadUnsigned(word, 0xFF, u);
        if (bGood && !WithinBounds(f, static_cast<long double>(u), word, why))
            return false;
        if (bGood)
            rec.PutU8(f.offset, static_cast<std::uint8_t>(u));
        break;
    case T::U16:
        bGood = ReadUnsigned(word, 0xFFFF, u);
        if (bGood && !WithinBounds(f, static_cast<long double>(u), word, why))
            return false;
        if (bGood)
            rec.PutU16(f.offset, static_cast<std::uint16_t>(u));
        break;
    case T::U32:
        bGood = ReadUnsigned(word, 0xFFFFFFFFULL, u);
        if (bGood && !WithinBounds(f, static_cast<long double>(u), word, why))
            return false;
        if (bGood)
            rec.PutU32(f.offset, static_cast<std::uint32_t>(u));
        break;
    case T::I32:
        bGood = ReadSigned(word, -0x80000000LL, 0x7FFFFFFF, s);
        if (bGood && !WithinBounds(f, static_cast<long double>(s), word, why))
            return false;
        if (bGood)
            rec.PutU32(f.offset, static_cast<std::uint32_t>(static_cast<std::int32_t>(s)));
        break;
    case T::U64:
        bGood = ReadUnsigned(word, ~0ULL, u);
        if (bGood && !WithinBounds(f, static_cast<long double>(u), word, why))
            return false;
        if (bGood)
            rec.PutU64(f.offset, u);
        break;
    case T::F32: {
        char* end = nullptr;
        errno = 0;
        const float v = word.empty() ? 0.0f : std::strtof(word.c_str(), &end);
        bGood = !word.empty() && errno == 0 && *end == '\0' && std::isfinite(v) &&
                std::fabs(v) <= kRealLimit && word.find_first_of("xXnNiI") == std::string::npos;
        if (bGood && !WithinBounds(f, static_cast<long double>(v), word, why))
            return false;
        if (bGood) {
            std::uint32_t bits = 0;
            std::memcpy(&bits, &v, sizeof bits);
            rec.PutU32(f.offset, bits);
        }
        break;
    }
    case T::Text:
    case T::Rest: {
        const std::string text = f.type == T::Text ? WordText(word) : word;
        bGood = text.size() < f.size;
        if (bGood)
            rec.PutText(f.offset, text, f.size);
        else
            why = "the text at " + std::to_string(f.offset) + " is longer than " +
                  std::to_string(f.size - 1) + " bytes";
        return bGood;
    }
    }
    if (!bGood)
        why = "\"" + word.substr(0, 24) + "\" is no " + FieldTypeName(f.type) + " value (at " +
              std::to_string(f.offset) + ")";
    return bGood;
}

} // namespace roleline

using namespace roleline;

namespace {
// A list record stays within what a record can hold.
constexpr std::size_t kRoleListBytesMax = 0x10000;
} // namespace

bool ParseRoleLineFields(const char* pszFields, std::vector<RoleLineField>& fields,
                         std::string& why) {
    fields.clear();
    std::istringstream words(pszFields != nullptr ? pszFields : "");
    static const struct {
        const char* name;
        RoleLineField::Type type;
    } kTypes[] = {{"u8", RoleLineField::Type::U8},     {"u16", RoleLineField::Type::U16},
                  {"u32", RoleLineField::Type::U32},   {"i32", RoleLineField::Type::I32},
                  {"u64", RoleLineField::Type::U64},   {"f32", RoleLineField::Type::F32},
                  {"text", RoleLineField::Type::Text}, {"rest", RoleLineField::Type::Rest}};
    for (std::string token; words >> token;) {
        const std::size_t at = token.find('@');
        RoleLineField field;
        bool bKnown = false;
        for (const auto& t : kTypes)
            if (at != std::string::npos && token.compare(0, at, t.name) == 0 &&
                std::strlen(t.name) == at) {
                field.type = t.type;
                bKnown = true;
            }
        const bool bSized =
            field.type == RoleLineField::Type::Text || field.type == RoleLineField::Type::Rest;
        if (!bKnown ||
            !ReadOffsetSize(token.c_str() + at + 1, token.c_str() + token.size(), bSized, field)) {
            why = "the field \"" + token + "\" does not read";
            return false;
        }
        if (!fields.empty() && fields.back().type == RoleLineField::Type::Rest) {
            why = "a field follows \"rest\"";
            return false;
        }
        for (const RoleLineField& other : fields)
            if (field.offset < other.offset + FieldWidth(other) &&
                other.offset < field.offset + FieldWidth(field)) {
                why = "the field \"" + token + "\" overlaps another";
                return false;
            }
        fields.push_back(field);
    }
    return true;
}

const RoleTableLine* FindRoleTableLine(const std::string& kind) {
    for (const RoleTableLine& row : kRoleTableLines)
        if (kind == row.kind)
            return &row;
    return nullptr;
}

bool TakeRoleTableLine(const RoleTableLine& row, const std::string& values, std::string& why) {
    std::vector<RoleLineField> fields;
    if (!ParseRoleLineFields(row.fields, fields, why))
        return false;
    std::istringstream in(values);
    const auto Next = [&in](std::string& word) { return static_cast<bool>(in >> word); };
    std::string word;
    std::uint32_t a = 0, b = 0;
    std::string name;
    switch (row.key) {
    case RoleLineKey::One:
    case RoleLineKey::Pair:
    case RoleLineKey::List:
        if (!Next(word) || !ReadKeyNumber(word, a)) {
            why = "no key number";
            return false;
        }
        if (row.key == RoleLineKey::Pair && (!Next(word) || !ReadKeyNumber(word, b))) {
            why = "no second key number";
            return false;
        }
        break;
    case RoleLineKey::Name:
        if (!Next(word) || (name = WordText(word)).empty()) {
            why = "no key name";
            return false;
        }
        break;
    case RoleLineKey::Index:
        break;
    }
    std::size_t size = 0;
    for (const RoleLineField& f : fields)
        size = std::max(size, f.offset + FieldWidth(f));
    CRoleRecord rec(size);
    for (const RoleLineField& f : fields) {
        if (f.type == RoleLineField::Type::Rest) {
            std::getline(in >> std::ws, word);
            if (!PutValue(rec, f, word, why))
                return false;
            continue;
        }
        if (!Next(word)) {
            why = "too few values: " + std::to_string(fields.size()) + " after the key";
            return false;
        }
        if (!PutValue(rec, f, word, why))
            return false;
    }
    if (Next(word)) {
        why = "too many values: " + std::to_string(fields.size()) + " after the key";
        return false;
    }
    IRoleData* pData = row.store == RoleLineStore::Ex ? static_cast<IRoleData*>(RoleDataExQuery())
                                                      : RoleDataQuery();
    switch (row.key) {
    case RoleLineKey::One:
        pData->SetRecord(row.table, a, rec);
        break;
    case RoleLineKey::List: {
        // The entry goes after those the key's record holds already.
        const CRoleRecord* pHeld = pData->GetRecord(row.table, a);
        const std::size_t at = pHeld != nullptr ? pHeld->Size() : 0;
        if (row.entry < size || row.entry == 0 || at + row.entry > kRoleListBytesMax) {
            why = "the list of " + std::to_string(a) + " holds no more entries";
            return false;
        }
        CRoleRecord whole(at + row.entry);
        for (std::size_t i = 0; i < at; ++i)
            whole.PutU8(i, pHeld->Data()[i]);
        for (std::size_t i = 0; i < rec.Size(); ++i)
            whole.PutU8(at + i, rec.Data()[i]);
        pData->SetRecord(row.table, a, whole);
        break;
    }
    case RoleLineKey::Pair:
        pData->SetRecord(row.table, RoleKey(a, b), rec);
        break;
    case RoleLineKey::Name:
        pData->SetRecordByName(row.table, name, rec);
        break;
    case RoleLineKey::Index:
        pData->SetRecord(row.table, static_cast<std::uint64_t>(pData->GetRecordAmount(row.table)),
                         rec);
        break;
    }
    return true;
}
