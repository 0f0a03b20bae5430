#pragma once
// Where the program finds the files it ships (texts, window layouts): the
// data folder beside the program itself, so a run from any working folder
// reads the same data. Files the program writes (debug log, settings) stay
// in the working folder.
#include <string>

// The folder the running program was started from, with a trailing '/'
// (empty when the system cannot tell; paths then stay relative to the
// working folder).
const std::string& ProgramFolder();
// A shipped file by its path under the program's folder ("data/texts.txt").
std::string ProgramFile(const char* pszRelative);

// Loads every role data table the program ships (files in the role data
// file's format, the item tables and the shops): at start-up and again
// after the role data was emptied for a reload. The folder ends with '/'.
void LoadProgramRoleData(const std::string& strFolder);

// Shipped files the start-up loads.
constexpr const char* PROGRAM_TEXT_FILE = "data/texts.txt";
constexpr const char* PROGRAM_LAYOUT_FILE = "data/ui/layout.ini";
constexpr const char* PROGRAM_ROLEDATA_FILE = "data/roledata.txt";
constexpr const char* PROGRAM_ITEM_FILE = "data/roledata/items.txt";
constexpr const char* PROGRAM_SHOP_FILE = "data/roledata/shops.txt";
// The coats of the coat trade-in, in the role data file's format.
constexpr const char* PROGRAM_COAT_FILE = "data/roledata/coats.txt";
// The new auction's schedule of the day, in the same format.
constexpr const char* PROGRAM_AUCTION_FILE = "data/roledata/auctions.txt";
// The card types and durations, in the role data file's format.
constexpr const char* PROGRAM_CARD_FILE = "data/roledata/cards.txt";
constexpr const char* PROGRAM_CAPTURE_FILE = "data/roledata/capture.txt";
// The Phantling positions' effects and the special regions' guards.
constexpr const char* PROGRAM_APPOINT_FILE = "data/roledata/appoint.txt";
constexpr const char* PROGRAM_SAFEGUARD_FILE = "data/roledata/safeguard.txt";
// The maps' music regions and their tracks.
constexpr const char* PROGRAM_MUSIC_FILE = "data/roledata/music.txt";
// The information display settings' categories and items.
constexpr const char* PROGRAM_NEWS_FILE = "data/roledata/news.txt";
// The battle statuses (names, lists, durations), in the same format.
constexpr const char* PROGRAM_STATUS_FILE = "data/roledata/statuses.txt";
// The battle field's records: wild Phantlings, the camera, the battle maps'
// flights, tips and backgrounds, the named effect lists.
constexpr const char* PROGRAM_BATTLE_FILE = "data/roledata/battle.txt";
// What the battle's playback reads: blows, effect sets and chains, flights
// and dust.
constexpr const char* PROGRAM_BATTLE_PLAY_FILE = "data/roledata/battleplay.txt";
// What the Phantling windows read of the types: advisor rules and texts,
// the attribute window's type pictures.
constexpr const char* PROGRAM_PHANTLING_FILE = "data/roledata/phantlings.txt";
// The brewing recipes and material names, in the same format.
constexpr const char* PROGRAM_BREW_FILE = "data/roledata/brewing.txt";
// The skill tree: its pages, entries and skills.
constexpr const char* PROGRAM_SKILLTREE_FILE = "data/roledata/skilltree.txt";
// The game master's prepared commands.
constexpr const char* PROGRAM_GMCOMMAND_FILE = "data/roledata/gmcommands.txt";
// The training ground's species, hold curves and hero-skill curves.
constexpr const char* PROGRAM_TRAINING_FILE = "data/roledata/training.txt";
// The gathering objects: their records, the Phantlings that suit them, the
// attendants' looks and the mine bars' maximums.
constexpr const char* PROGRAM_GATHERING_FILE = "data/roledata/gathering.txt";
// What the pointer and the help show: the skill tips by type code, the help
// tips and the carriers' own cursors.
constexpr const char* PROGRAM_TIPS_FILE = "data/roledata/tips.txt";
constexpr const char* PROGRAM_WORLD_FILE = "data/roledata/world.txt";
// The weapon composition's and the furnace's tables, and the items'
// refining values.
constexpr const char* PROGRAM_CRAFTING_FILE = "data/roledata/crafting.txt";
// The windows' tables: attached windows, icons, faces, picture digits, cell
// triggers, chat actions, coach contacts and task categories.
constexpr const char* PROGRAM_WINDOWS_FILE = "data/roledata/windows.txt";
// The fighters' looks and motions in battle.
constexpr const char* PROGRAM_BATTLE_MOTION_FILE = "data/roledata/battlemotion.txt";
// The start map of the local test mode ("vorntry").
constexpr const char* PROGRAM_LOCAL_MAP_FILE = "data/map/map/desert.DMap";
// Picture files by picture name (dataset/DataPath.h).
constexpr const char* PROGRAM_PICTURE_FOLDER = "data/pictures";
