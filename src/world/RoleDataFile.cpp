/*
 * Turns a text file of role data into fixed-layout records held in two stores, reached through
 * RoleDataQuery() and RoleDataExQuery(). LoadRoleDataFile walks the file line by line and gives
 * each line either to the reader for table rows or to TakeLine, which picks a branch by the line's
 * first word. The branches here check all of a line's values before they store, so a line they
 * refuse leaves the stores as they were. Several tables use their present record count as the next
 * key, which makes the order of lines part of the data. Some lines also need an earlier one: a
 * newsitem line needs its category, a cardname line its card line.
 */
#include "world/RoleDataFile.h"
#include "world/RoleDataLines.h"
#include "world/RoleTableLines.h"

#include "feature/CardManager.h"
#include "feature/Phantling.h"
#include "feature/SummonEffect.h"
#include "foundation/BaseFunc.h"
#include "foundation/TableLines.h"
#include "roledata/RoleData.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

// Offsets the magic records share with the battle's reading of them.
const BattleMagicField BATTLEMAGIC_FIELDS[] = {
    {"chance", BATTLEMAGIC_CHANCE, false},
    {"stage0_effect", BATTLEMAGIC_STAGE_EFFECT, true},
    {"stage1_effect", BATTLEMAGIC_STAGE_EFFECT + BATTLEMAGIC_NAME_SIZE, true},
    {"stage2_effect", BATTLEMAGIC_STAGE_EFFECT + 2 * BATTLEMAGIC_NAME_SIZE, true},
    {"stage3_effect", BATTLEMAGIC_STAGE_EFFECT + 3 * BATTLEMAGIC_NAME_SIZE, true},
    {"cast_name", 264, true},
    {"hit_flag", 328, false},
    {"hit_name", 332, true},
    {"card", 396, false},
    {"move_mode", 404, false},
    {"approach", BATTLEMAGIC_APPROACH_FLAG, false},
    {"approach_distance", 408, false, -rolebound::CELL, rolebound::CELL},
    {"approach_value", 412, false, 0, rolebound::TIME_MS},
    {"approach_motion", 416, false},
    {"approach_wait", 420, false, 0, rolebound::TIME_MS},
    {"cast", BATTLEMAGIC_CAST_FLAG, false},
    {"cast_motion", 428, false},
    {"hit_motion", 440, false},
    {"return_motion", 444, false},
    {"end_wait", 448, false, 0, rolebound::TIME_MS},
    {"stage1", BATTLEMAGIC_STAGE1_FLAG, false},
    {"stage2", BATTLEMAGIC_STAGE2_FLAG, false},
    {"hit_interval", 460, false, 0, rolebound::TIME_MS},
    {"approach_set", BATTLEMAGIC_APPROACH_EFFECT_SET, false},
    {"cast_set", BATTLEMAGIC_CAST_EFFECT_SET, false},
    {"chain", BATTLEMAGIC_CHAIN_FLAG, false},
    {"chain_record", BATTLEMAGIC_CHAIN_RECORD, false},
    {"hit_set", BATTLEMAGIC_HIT_EFFECT_SET, false},
    {"pre_wait", BATTLEMAGIC_PRE_WAIT, false, -rolebound::TIME_MS, rolebound::TIME_MS},
    {"cell_approach", BATTLEMAGIC_CELL_APPROACH_FLAG, false},
    {"cell_x", BATTLEMAGIC_CELL_X, false, -rolebound::CELL, rolebound::CELL},
    {"cell_y", BATTLEMAGIC_CELL_Y, false, -rolebound::CELL, rolebound::CELL},
    {"cell_approach_value", BATTLEMAGIC_CELL_APPROACH_VALUE, false, 0, rolebound::TIME_MS},
    {"aim", BATTLEMAGIC_AIM_FLAG, false},
    {"cast_place", BATTLEMAGIC_CAST_PLACE, false},
    {"approach_effect", BATTLEMAGIC_APPROACH_EFFECT, true},
    {"approach_origin", BATTLEMAGIC_APPROACH_ORIGIN, true},
    {"approach_sound", BATTLEMAGIC_APPROACH_SOUND, true},
    {"cast_effect", BATTLEMAGIC_CAST_EFFECT, true},
    {"cast_origin", BATTLEMAGIC_CAST_ORIGIN, true},
    {"cast_sound", BATTLEMAGIC_CAST_SOUND, true},
    {"target_effect", BATTLEMAGIC_TARGET_EFFECT, true},
    {"actor_effect", BATTLEMAGIC_ACTOR_EFFECT, true},
    {"hit_origin", BATTLEMAGIC_HIT_ORIGIN, true},
    {"hit_sound", BATTLEMAGIC_HIT_SOUND, true},
    {"return_effect", BATTLEMAGIC_RETURN_EFFECT, true},
    {"return_origin", BATTLEMAGIC_RETURN_ORIGIN, true},
};
// Counted from the array itself, so a new row needs no second edit. A row gives the key word, the
// byte offset in the record, whether the value is text and, for some numbers, the bounds it must
// keep; rows without bounds take the defaults of BattleMagicField.
const std::size_t BATTLEMAGIC_FIELD_COUNT = std::size(BATTLEMAGIC_FIELDS);

// Reads a decimal number that must fill the whole text and lie within lo and hi, both included. On
// failure out is left untouched. With the bounds 0 to 255, "12" gives 12, while "12x", "256" and
// "-1" are refused.
bool ParseNumber(const std::string& text, long long lo, long long hi, long long& out) {
    // strtoll would turn an empty text into 0 and leave end on the closing zero, so a word missing
    // from a line would pass as the number 0. The readers below rely on this test to notice lines
    // that are too short.
    if (text.empty())
        return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not reset it on success, so an old error left by
    // some other call would otherwise refuse a good number.
    errno = 0;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    // The errno test is needed besides the range: on overflow strtoll returns the largest long
    // long, which a caller with hi at INT64_MAX, such as the levelexp line, would accept. The test
    // on end refuses anything left behind the digits.
    if (errno != 0 || *end != '\0' || v < lo || v > hi)
        return false;
    out = v;
    return true;
}

// Reads nCount words as numbers that share one range; callers split a line into several calls
// where the ranges differ. When it fails, the numbers before the bad one are already in pOut, so
// the caller must drop the whole array.
bool TakeNumbers(std::istringstream& in, long long* pOut, int nCount, long long lo, long long hi) {
    for (int i = 0; i < nCount; ++i) {
        // Declared inside the loop on purpose: extraction from an exhausted stream leaves the
        // string as it was, so a shared one would still hold the previous word and count it twice.
        // A fresh one stays empty and is refused.
        std::string field;
        in >> field;
        if (!ParseNumber(field, lo, hi, pOut[i]))
            return false;
    }
    return true;
}

// Tests for the end by trying to read one more word, so blanks at the end of a line do no harm. A
// word it finds is consumed, which is why callers make this their last check.
bool AtLineEnd(std::istringstream& in) {
    std::string rest;
    return !(in >> rest);
}

// Joins the numbers with '_' into the text key of a record. Whoever looks a record up must form
// the key in the same way, signs included: {7, 4294967295} becomes "7_-1".
std::string BattleRecordKey(std::initializer_list<long long> numbers) {
    std::string key;
    for (const long long n : numbers) {
        // A number's text has at least one character, so an empty key means the first number,
        // which gets no separator.
        if (!key.empty())
            key += '_';
        // The first cast keeps the low 32 bits and the second reads them as signed, so that
        // 4294967295 and -1 give the same key.
        key += std::to_string(static_cast<std::int32_t>(static_cast<std::uint32_t>(n)));
    }
    return key;
}

namespace {

// These three limits go to ForEachTableLine in LoadRoleDataFile. The byte limit follows from the
// other two, with two bytes a line for its ending: 4096 * 514 = 2105344 bytes.
constexpr std::size_t MAX_FILE_LINES = 4096;
constexpr std::size_t MAX_LINE = 512;
constexpr std::uintmax_t MAX_FILE_BYTES = MAX_FILE_LINES * (MAX_LINE + 2);
// The size of the whole field: the check refuses a name of 32 bytes, so the longest one has 31 and
// a byte stays free behind it.
constexpr std::size_t MAPNAME_SIZE = 32;
// The hero levels that have an experience requirement.
constexpr long long LEVELEXP_FIRST = 1;
// Both ends are included, so a levelexp line for level 0 or level 255 is refused.
constexpr long long LEVELEXP_LAST = 254;
// A window layout places at most this many windows, within this reach of
// the main dialog's corner.
constexpr std::uint32_t WINDOWLAYOUT_ENTRIES_MAX = 32;
// Applies to both axes and both directions: an offset may be from -4096 to 4096.
constexpr long long WINDOWLAYOUT_REACH = 4096;

// A brewing recipe (its product, group, key 0-255, six material codes with
// 0 for an unused slot, the brewing value it asks, then its name as the rest
// of the line) or a material's name by kind and sub-kind. The recipes keep
// the file's order, which the recipe list follows.
bool TakeBrewLine(const std::string& kind, std::istringstream& in) {
    // Any kind other than this one is read as a recipe, so the test in TakeLine must let just
    // these two kinds through.
    if (kind == "brewmaterial") {
        std::string fields[2], name;
        in >> fields[0] >> fields[1];
        // Skipping the blanks first and then taking the rest of the line lets a name contain
        // spaces. If nothing is left, getline fails and the name stays empty, which the check
        // below refuses.
        std::getline(in >> std::ws, name);
        long long nKind = 0, nSubKind = 0;
        // The kind has to have two digits, 10 to 99, while the sub-kind may be any number from 0
        // to 99. A name must be shorter than its field.
        if (!ParseNumber(fields[0], 10, 99, nKind) || !ParseNumber(fields[1], 0, 99, nSubKind) ||
            name.empty() || name.size() >= BREW_NAME_SIZE)
            return false;
        CRoleRecord rec(BREW_NAME_SIZE);
        rec.PutText(0, name, BREW_NAME_SIZE);
        // The key is built from kind and sub-kind together, so unlike the recipes a material does
        // not depend on its place in the file.
        RoleDataExQuery()->SetRecord(
            ROLETABLE_BREW_MATERIAL_NAME,
            RoleKey(static_cast<std::uint32_t>(nKind), static_cast<std::uint32_t>(nSubKind)), rec);
        return true;
    }
    namespace L = BrewRecipeLayout;
    // Product, group and key stand before the materials and the value behind them, hence the 4.
    // With six materials that makes ten numbers.
    constexpr int nNumbers = 4 + L::MATERIAL_COUNT;
    std::string fields[nNumbers], name;
    for (std::string& f : fields)
        in >> f;
    // This must follow the loop that reads the number words, since it swallows the rest of the
    // line as the name.
    std::getline(in >> std::ws, name);
    long long n[nNumbers] = {};
    for (int i = 0; i < nNumbers; ++i) {
        // Two numbers have bounds of their own: the key at index 2 ends at 255, and the product at
        // index 0 must be at least 1. The others may be any unsigned 32-bit value, which lets 0
        // stand for an empty material slot.
        const long long hi = i == 2 ? 255 : 0xFFFFFFFFLL;
        if (!ParseNumber(fields[i], i == 0 ? 1 : 0, hi, n[i]))
            return false;
    }
    if (name.empty() || name.size() >= BREW_NAME_SIZE)
        return false;
    CRoleRecord rec(L::SIZE);
    rec.PutU32(L::PRODUCT, static_cast<std::uint32_t>(n[0]));
    rec.PutText(L::NAME, name, BREW_NAME_SIZE);
    rec.PutU32(L::GROUP, static_cast<std::uint32_t>(n[1]));
    rec.PutU32(L::KEY, static_cast<std::uint32_t>(n[2]));
    // The materials start at n[3]. With six of them they fill n[3] to n[8], and the value written
    // after the loop is n[9].
    for (int i = 0; i < L::MATERIAL_COUNT; ++i)
        rec.PutU32(L::MATERIALS + 4 * static_cast<std::size_t>(i),
                   static_cast<std::uint32_t>(n[3 + i]));
    rec.PutU32(L::VALUE, static_cast<std::uint32_t>(n[3 + L::MATERIAL_COUNT]));
    IRoleData* pData = RoleDataExQuery();
    // The present number of records serves as the next key: the first recipe gets 0, the second 1.
    // This works as long as the keys of the table have no gaps.
    pData->SetRecord(ROLETABLE_BREW_RECIPE,
                     static_cast<std::uint64_t>(pData->GetRecordAmount(ROLETABLE_BREW_RECIPE)),
                     rec);
    return true;
}

// A group of the place search or a place in it: both tables are read by
// index, in the file's order.
bool TakePlaceSearchLine(const std::string& kind, std::istringstream& in) {
    using namespace PlaceLayout;
    // Both tables go to the store of RoleDataQuery(), not to the one the brewing lines use.
    IRoleData* pData = RoleDataQuery();
    if (kind == "placegroup") {
        std::string id, name;
        in >> id >> name;
        long long idGroup = 0;
        // The name is a single word here, so anything after it makes the line bad. AtLineEnd
        // stands last because it reads from the stream.
        if (!ParseNumber(id, 0, 0x7FFFFFFF, idGroup) || name.empty() ||
            name.size() >= GROUP_NAME_SIZE || !AtLineEnd(in))
            return false;
        // One character replaces one character, so the length checked above still holds.
        std::replace(name.begin(), name.end(), '~', ' ');
        CRoleRecord rec(GROUP_RECORD_SIZE);
        rec.PutU32(GROUP_ID, static_cast<std::uint32_t>(idGroup))
            .PutText(GROUP_NAME, name, GROUP_NAME_SIZE);
        // The key is the running index, not the group's id; the id is kept inside the record, so a
        // reader that has an id must search for it.
        pData->SetRecord(ROLETABLE_PLACE_GROUP,
                         static_cast<std::uint64_t>(pData->GetRecordAmount(ROLETABLE_PLACE_GROUP)),
                         rec);
        return true;
    }
    // From here on the line is a findplace line: map, group, x, y, then the name as one word and
    // the tip as the rest.
    long long n[4] = {};
    // Two calls because the ranges differ: map and group may use 32 bits, while the two
    // coordinates end at 65535.
    if (!TakeNumbers(in, n, 2, 0, 0xFFFFFFFFLL) || !TakeNumbers(in, n + 2, 2, 0, 0xFFFF))
        return false;
    std::string name, tip;
    in >> name;
    // The tip may contain spaces and may be missing, in which case it stays empty and is accepted.
    // The '~' replacement below touches the name alone, so a '~' in a tip is kept.
    std::getline(in >> std::ws, tip);
    if (name.empty() || name.size() >= PLACE_NAME_SIZE || tip.size() >= PLACE_TIP_SIZE)
        return false;
    std::replace(name.begin(), name.end(), '~', ' ');
    CRoleRecord rec(PLACE_RECORD_SIZE);
    rec.PutU32(PLACE_MAP, static_cast<std::uint32_t>(n[0]))
        .PutU32(PLACE_GROUP, static_cast<std::uint32_t>(n[1]))
        .PutU32(PLACE_X, static_cast<std::uint32_t>(n[2]))
        .PutU32(PLACE_Y, static_cast<std::uint32_t>(n[3]))
        .PutText(PLACE_NAME, name, PLACE_NAME_SIZE)
        .PutText(PLACE_TIP, tip, PLACE_TIP_SIZE);
    pData->SetRecord(ROLETABLE_PLACE,
                     static_cast<std::uint64_t>(pData->GetRecordAmount(ROLETABLE_PLACE)), rec);
    return true;
}

// Picks the reader by the first word and returns whether the line was stored. A branch sets why
// just when it can name the value that broke a limit; otherwise why stays empty and
// LoadRoleDataFile supplies a general reason. The branches are tried from top to bottom, so an
// earlier match hides a later one.
bool TakeLine(const std::string& line, std::string& why) {
    std::istringstream in(line);
    // After this the stream stands behind the kind, and each branch or helper goes on reading from
    // there.
    std::string kind;
    in >> kind;
    if (kind == "brewrecipe" || kind == "brewmaterial")
        return TakeBrewLine(kind, in);
    if (kind == "placegroup" || kind == "findplace")
        return TakePlaceSearchLine(kind, in);
    if (kind == "species" || kind == "holdlevel" || kind == "trainlevel")
        return TakeTrainingLine(kind, in);
    // Asked before the kinds below are compared, so a kind that IsBattleFieldLine claims does not
    // reach them.
    if (IsBattleFieldLine(kind))
        return TakeBattleFieldLine(kind, in);
    // This compares the start of the word, not the whole: every kind beginning with "skill" that
    // gets this far ends here. A new kind with that beginning has to be handled in
    // TakeSkillTreeLine.
    if (kind.rfind("skill", 0) == 0)
        return TakeSkillTreeLine(kind, in);
    if (kind == "talent" || kind == "talentlevel" || kind == "typetalents")
        return TakeTalentLine(kind, in);
    // The name is required, but the effect may be left out: it then stays empty and passes the
    // length check.
    if (kind == "npc") {
        std::string type, name, effect;
        in >> type >> name >> effect;
        long long id = 0;
        if (!ParseNumber(type, 0, 0xFFFFFFFFLL, id) || name.empty() ||
            name.size() >= NPCTYPE_NAME_SIZE || effect.size() >= NPCTYPE_EFFECT_SIZE)
            return false;
        CRoleRecord rec(NPCTYPE_EFFECT + NPCTYPE_EFFECT_SIZE);
        rec.PutText(NPCTYPE_NAME, name, NPCTYPE_NAME_SIZE);
        rec.PutText(NPCTYPE_EFFECT, effect, NPCTYPE_EFFECT_SIZE);
        RoleDataQuery()->SetRecord(ROLETABLE_NPC_TYPE, static_cast<std::uint64_t>(id), rec);
        return true;
    }
    if (kind == "gmcommand") {
        // A prepared command of the game master's tree: its id, its parent
        // (0: a top entry), the caption ('~' for a blank) and the command
        // line (the rest of the line; none for a heading).
        std::string id, parent, caption, command;
        in >> id >> parent >> caption;
        // For a heading there is nothing to read, so the command stays empty, and the check below
        // tests its length but not its presence.
        std::getline(in >> std::ws, command);
        long long nId = 0, nParent = 0;
        namespace L = GmCommandLayout;
        // Id 0 is refused because 0 in the parent field already means that there is no parent.
        if (!ParseNumber(id, 1, 0xFFFFFFFFLL, nId) ||
            !ParseNumber(parent, 0, 0xFFFFFFFFLL, nParent) || caption.empty() ||
            caption.size() >= L::CAPTION_SIZE || command.size() >= L::COMMAND_SIZE)
            return false;
        // Done to the caption alone. The command keeps its '~' characters, since as the rest of
        // the line it can hold real blanks.
        std::replace(caption.begin(), caption.end(), '~', ' ');
        CRoleRecord rec(L::SIZE);
        rec.PutU32(L::ID, static_cast<std::uint32_t>(nId));
        rec.PutU32(L::PARENT, static_cast<std::uint32_t>(nParent));
        rec.PutText(L::COMMAND, command, L::COMMAND_SIZE);
        rec.PutText(L::CAPTION, caption, L::CAPTION_SIZE);
        RoleDataExQuery()->SetRecord(ROLETABLE_GM_COMMAND, static_cast<std::uint64_t>(nId), rec);
        return true;
    }
    // Name and description are one word each. The description may be missing; the name may not.
    if (kind == "title") {
        std::string entry, name, description;
        in >> entry >> name >> description;
        long long id = 0;
        if (!ParseNumber(entry, 0, 0xFFFFFFFFLL, id) || name.empty() ||
            name.size() >= TitleLayout::NAME_SIZE ||
            description.size() >= TitleLayout::DESCRIPTION_SIZE)
            return false;
        // Blanks are written as '~'.
        std::replace(name.begin(), name.end(), '~', ' ');
        std::replace(description.begin(), description.end(), '~', ' ');
        CRoleRecord rec(TitleLayout::DESCRIPTION + TitleLayout::DESCRIPTION_SIZE);
        rec.PutText(TitleLayout::NAME, name, TitleLayout::NAME_SIZE);
        rec.PutText(TitleLayout::DESCRIPTION, description, TitleLayout::DESCRIPTION_SIZE);
        RoleDataQuery()->SetRecord(ROLETABLE_TITLE, static_cast<std::uint64_t>(id), rec);
        return true;
    }
    // The scale is limited to 0 to 1000. The record has 8 bytes for its two 32-bit values and is
    // found by the map's id.
    if (kind == "maplook") {
        std::string map, mount, scale;
        in >> map >> mount >> scale;
        long long idMap = 0, nMount = 0, nScale = 0;
        if (!ParseNumber(map, 0, 0xFFFFFFFFLL, idMap) ||
            !ParseNumber(mount, 0, 0x7FFFFFFF, nMount) || !ParseNumber(scale, 0, 1000, nScale))
            return false;
        CRoleRecord rec(8);
        rec.PutU32(MAPLOOK_MOUNT, static_cast<std::uint32_t>(nMount));
        rec.PutU32(MAPLOOK_SCALE, static_cast<std::uint32_t>(nScale));
        RoleDataQuery()->SetRecord(ROLETABLE_MAP_LOOK, static_cast<std::uint64_t>(idMap), rec);
        return true;
    }
    // The name is one word, so the '~' replacement below is the way to get a blank into it.
    if (kind == "mapname") {
        std::string map, name;
        in >> map >> name;
        long long idMap = 0;
        if (!ParseNumber(map, 0, 0xFFFFFFFFLL, idMap) || name.empty() ||
            name.size() >= MAPNAME_SIZE)
            return false;
        // A name's blanks are written as '~'.
        std::replace(name.begin(), name.end(), '~', ' ');
        CRoleRecord rec(MAPNAME_SIZE);
        rec.PutText(0, name, MAPNAME_SIZE);
        RoleDataQuery()->SetRecord(ROLETABLE_MAP_NAME, static_cast<std::uint64_t>(idMap), rec);
        return true;
    }
    // Six words: the first two form the key, then come type, x, y and role.
    if (kind == "maproute") {
        std::string fields[6];
        for (std::string& f : fields)
            in >> f;
        long long n[6] = {};
        for (int i = 0; i < 6; ++i) {
            // Indexes 3 and 4 are the cell's x and y. They alone may be negative and are held
            // within MAP_CELL on both sides; the other four are unsigned 32-bit values.
            const bool bCell = i == 3 || i == 4;
            if (!ParseNumber(fields[i], bCell ? -rolebound::MAP_CELL : 0,
                             bCell ? rolebound::MAP_CELL : 0xFFFFFFFFLL, n[i]))
                return false;
        }
        CRoleRecord rec(MapRouteLayout::RECORD_SIZE);
        rec.PutU32(MapRouteLayout::TYPE, static_cast<std::uint32_t>(n[2]));
        // A negative cell keeps its bit pattern in the unsigned field, so -1 is stored as
        // 0xFFFFFFFF and has to be read back as a signed number.
        rec.PutU32(MapRouteLayout::X, static_cast<std::uint32_t>(n[3]));
        rec.PutU32(MapRouteLayout::Y, static_cast<std::uint32_t>(n[4]));
        rec.PutU32(MapRouteLayout::ROLE, static_cast<std::uint32_t>(n[5]));
        RoleDataQuery()->SetRecord(
            ROLETABLE_MAP_ROUTE,
            RoleKey(static_cast<std::uint32_t>(n[0]), static_cast<std::uint32_t>(n[1])), rec);
        return true;
    }
    if (kind == "lookcount") {
        // How many looks a list offers at the look choice: list 1 holds
        // looks 1, 2, ..., list 2 looks 201, 202, ...; the first list stops
        // short of the second's numbers.
        std::string list, count, rest;
        in >> list >> count;
        // The list's number is the key of the record, so there are two records at most, 1 and 2. A
        // third word on the line refuses it.
        long long nList = 0, nCount = 0;
        if (!ParseNumber(list, 1, 2, nList) || !ParseNumber(count, 0, LOOKCOUNT_MAX, nCount) ||
            (in >> rest))
            return false;
        CRoleRecord rec(4);
        rec.PutU32(LOOKCOUNT_COUNT, static_cast<std::uint32_t>(nCount));
        RoleDataQuery()->SetRecord(ROLETABLE_LOOK_CHOICE, static_cast<std::uint64_t>(nList), rec);
        return true;
    }
    if (kind == "windowlayout") {
        // One window's place in a window layout; the layout's entries count
        // up in the order of their lines.
        std::string layout, window, x, y, rest;
        in >> layout >> window >> x >> y;
        long long nLayout = 0, nWindow = 0, nX = 0, nY = 0;
        // A window's id starts at 1, while the layout's may be 0. The test for a further word
        // comes last because it consumes what it finds.
        if (!ParseNumber(layout, 0, 0xFFFFFFFFLL, nLayout) ||
            !ParseNumber(window, 1, 0xFFFFFFFFLL, nWindow) ||
            !ParseNumber(x, -WINDOWLAYOUT_REACH, WINDOWLAYOUT_REACH, nX) ||
            !ParseNumber(y, -WINDOWLAYOUT_REACH, WINDOWLAYOUT_REACH, nY) || (in >> rest))
            return false;
        IRoleData* pData = RoleDataExQuery();
        const std::uint32_t idLayout = static_cast<std::uint32_t>(nLayout);
        // The number of entries so far is kept in a table of its own. A layout without a count
        // record has no entries yet, so its first line gets index 0.
        const CRoleRecord* pCount = pData->GetRecord(ROLETABLE_WINDOW_LAYOUT_COUNT, idLayout);
        const std::uint32_t nIndex = pCount != nullptr ? pCount->U32(0) : 0;
        // Valid indexes are 0 to 31, so the 33rd line of one layout is refused. The window is not
        // compared with earlier entries: naming it twice uses two entries.
        if (nIndex >= WINDOWLAYOUT_ENTRIES_MAX)
            return false;
        CRoleRecord entry(12);
        entry.PutU32(0, static_cast<std::uint32_t>(nWindow));
        // The offsets may be negative and are stored as 32-bit two's-complement values; for
        // example -1 becomes 0xFFFFFFFF.
        entry.PutU32(4, static_cast<std::uint32_t>(static_cast<std::int32_t>(nX)));
        entry.PutU32(8, static_cast<std::uint32_t>(static_cast<std::int32_t>(nY)));
        pData->SetRecord(ROLETABLE_WINDOW_LAYOUT, RoleKey(idLayout, nIndex), entry);
        // Written after the entry and raised by one, so that the next line of this layout takes
        // the following index. Leaving it out would send every line of the layout to index 0.
        pData->SetRecord(ROLETABLE_WINDOW_LAYOUT_COUNT, idLayout,
                         CRoleRecord().PutU32(0, nIndex + 1));
        return true;
    }
    if (kind == "backpacklevel") {
        // A gathering backpack's level: the stars its Phantling needs and the
        // cells it opens (a backpack holds 20 entries at most).
        std::string level, stars, cells, rest;
        in >> level >> stars >> cells;
        long long nLevel = 0, nStars = 0, nCells = 0;
        // The number of stars may be 0, but a level has to open at least one cell. The level
        // itself is the key, so the lines may come in any order.
        if (!ParseNumber(level, 0, BACKPACKLEVEL_MAX, nLevel) ||
            !ParseNumber(stars, 0, 0xFFFFFFFFLL, nStars) ||
            !ParseNumber(cells, 1, BACKPACKLEVEL_CELLS_MAX, nCells) || (in >> rest))
            return false;
        CRoleRecord rec(8);
        rec.PutU32(BACKPACKLEVEL_STARS, static_cast<std::uint32_t>(nStars));
        rec.PutU32(BACKPACKLEVEL_CELLS, static_cast<std::uint32_t>(nCells));
        RoleDataExQuery()->SetRecord(ROLETABLE_BAG_LEVEL, static_cast<std::uint64_t>(nLevel), rec);
        return true;
    }
    if (kind == "phantling") {
        std::string type, look;
        in >> type >> look;
        long long idType = 0, nLook = 0;
        // The look is first read with the wide range of a signed 32-bit number and compared with
        // the real limit afterwards. That way a number that is too large gets a message naming the
        // limit instead of the general one.
        if (!ParseNumber(type, 0, 0xFFFFFFFFLL, idType) || !ParseNumber(look, 0, 0x7FFFFFFF, nLook))
            return false;
        if (nLook > rolebound::LOOK) {
            why = "its look " + std::to_string(nLook) + " is beyond " +
                  std::to_string(rolebound::LOOK);
            return false;
        }
        CRoleRecord rec(8);
        rec.PutU32(PHANTLINGTYPE_LOOK, static_cast<std::uint32_t>(nLook));
        RoleDataQuery()->SetRecord(ROLETABLE_PHANTLING_LOOK, static_cast<std::uint64_t>(idType),
                                   rec);
        return true;
    }
    if (kind == "summoneffect") {
        // summoneffect <companion type> <map effect> <sound> <value a>
        // <value b> <companion effect> <companion value>; "-" for no name.
        namespace L = SummonEffectLayout;
        std::string type, effect, sound, a, b, companion, value, rest;
        in >> type >> effect >> sound >> a >> b >> companion >> value;
        long long idType = 0, nA = 0, nB = 0, nValue = 0;
        // Type 0 is refused. The three values may be negative, so they are read over the whole
        // signed 32-bit range and stored by their bits.
        if (!ParseNumber(type, 1, 0xFFFFFFFFLL, idType) ||
            !ParseNumber(a, INT32_MIN, INT32_MAX, nA) ||
            !ParseNumber(b, INT32_MIN, INT32_MAX, nB) ||
            !ParseNumber(value, INT32_MIN, INT32_MAX, nValue) || (in >> rest))
            return false;
        // Turns the placeholder into an empty text. It is applied while storing, after the check
        // below has seen the word as written.
        auto name = [](const std::string& text) { return text == "-" ? std::string() : text; };
        // A name that is missing from the line is still empty here and is refused, so a line
        // without a name has to say so with "-".
        for (const std::string* p : {&effect, &sound, &companion})
            if (p->empty() || p->size() >= L::NAME_SIZE)
                return false;
        // The record's battle part (bytes 0-99) comes from a summonappear
        // line, before or after this one: it is kept.
        const CRoleRecord* pHad =
            RoleDataExQuery()->GetRecord(L::TABLE, static_cast<std::uint64_t>(idType));
        // Works on a copy of the stored record, so the bytes this line does not set survive.
        // Starting from a new record would wipe what a summonappear line had put there.
        CRoleRecord rec = pHad != nullptr ? *pHad : CRoleRecord(L::SIZE);
        // Writes the last byte back with its own value. A record begun by a summonappear line was
        // made with SUMMON_APPEAR_SIZE, and this touches the end of the full L::SIZE before the
        // fields are filled in.
        rec.PutU8(L::SIZE - 1, rec.U8(L::SIZE - 1));
        rec.PutText(L::MAP_EFFECT, name(effect), L::NAME_SIZE);
        rec.PutText(L::SOUND, name(sound), L::NAME_SIZE);
        rec.PutU32(L::VALUE_A, static_cast<std::uint32_t>(nA));
        rec.PutU32(L::VALUE_B, static_cast<std::uint32_t>(nB));
        rec.PutText(L::COMPANION_EFFECT, name(companion), L::NAME_SIZE);
        rec.PutU32(L::COMPANION_VALUE, static_cast<std::uint32_t>(nValue));
        RoleDataExQuery()->SetRecord(L::TABLE, static_cast<std::uint64_t>(idType), rec);
        return true;
    }
    if (kind == "summonappear") {
        // summonappear <monster id> <appear effect> <appear action> <appear
        // delay> <activation delay> <extra> <companion type> <companion walk>
        // <companion action delay> <companion action> <companion off>: what
        // a fighter shows as it enters a battle by a replacement (the
        // record's bytes 0-99; "-" for no effect).
        std::string id, effect, rest;
        in >> id >> effect;
        long long idMonster = 0;
        long long n[9] = {};
        if (!ParseNumber(id, 1, 0xFFFFFFFFLL, idMonster) || effect.empty() ||
            effect.size() >= SUMMON_APPEAR_NAME_SIZE)
            return false;
        // The nine numbers have the order given above: 0 action, 1 appear delay, 2 activation
        // delay, 3 extra, 4 companion type, 5 walk, 6 companion action delay, 7 companion action,
        // 8 off. The loop below depends on it when it picks 1, 2 and 6.
        if (!TakeNumbers(in, n, 9, 0, 0x7FFFFFFF) || !AtLineEnd(in))
            return false;
        // The delays (appear, activation, the companion's action) are waits
        // of a battle show: a minute bounds them, so the show always ends.
        for (const int i : {1, 2, 6})
            if (n[i] > SUMMON_APPEAR_DELAY_MAX)
                return false;
        const CRoleRecord* pHad =
            RoleDataExQuery()->GetRecord(ROLETABLE_SUMMON, static_cast<std::uint64_t>(idMonster));
        // The counterpart of the summoneffect branch: an existing record is copied, so that its
        // map effect, sound and values stay whichever of the two lines comes first.
        CRoleRecord rec = pHad != nullptr ? *pHad : CRoleRecord(SUMMON_APPEAR_SIZE);
        // Written even for "-", because a copied record may still hold the effect name of an
        // earlier line.
        rec.PutText(0, effect == "-" ? std::string() : effect, SUMMON_APPEAR_NAME_SIZE);
        // The numbers follow the name without a gap, four bytes each: the action stands at
        // SUMMON_APPEAR_NAME_SIZE, the appear delay 4 bytes later.
        for (std::size_t i = 0; i < 9; ++i)
            rec.PutU32(SUMMON_APPEAR_NAME_SIZE + 4 * i, static_cast<std::uint32_t>(n[i]));
        RoleDataExQuery()->SetRecord(ROLETABLE_SUMMON, static_cast<std::uint64_t>(idMonster), rec);
        return true;
    }
    if (kind == "torch") {
        std::string map, formation, cells[4];
        in >> map >> formation >> cells[0] >> cells[1] >> cells[2] >> cells[3];
        // Map and formation together form the key; the four cell values fill the 16 bytes of the
        // record in the order of the line, at offsets 0, 4, 8 and 12.
        long long idMap = 0, nFormation = 0, an[4] = {};
        if (!ParseNumber(map, 0, 0xFFFFFFFFLL, idMap) ||
            !ParseNumber(formation, 0, 0xFFFFFFFFLL, nFormation))
            return false;
        // The torches' cells, where the battle map places them.
        for (int i = 0; i < 4; ++i)
            if (!ParseNumber(cells[i], -rolebound::CELL, rolebound::CELL, an[i]))
                return false;
        CRoleRecord rec(16);
        // Negative cells are allowed and go in as two's-complement bits.
        for (int i = 0; i < 4; ++i)
            rec.PutU32(static_cast<std::size_t>(i) * 4, static_cast<std::uint32_t>(an[i]));
        RoleDataQuery()->SetRecord(
            ROLETABLE_BATTLE_TORCH,
            RoleKey(static_cast<std::uint32_t>(idMap), static_cast<std::uint32_t>(nFormation)),
            rec);
        return true;
    }
    if (kind == "magic") {
        std::string id, level, type, delay, count;
        in >> id >> level >> type >> delay >> count;
        long long idMagic = 0, nLevel = 0, nType = 0, nDelay = 0, nCount = 0;
        // These five words are required and come in a fixed order. The level must fit a byte
        // because it becomes part of the key, and the number of hits ends at 100.
        if (!ParseNumber(id, 0, 0xFFFFFFFFLL, idMagic) || !ParseNumber(level, 0, 255, nLevel) ||
            !ParseNumber(type, 0, 0x7FFFFFFF, nType) ||
            !ParseNumber(delay, 0, rolebound::TIME_MS, nDelay) ||
            !ParseNumber(count, 0, 100, nCount))
            return false;
        // Made in full size at the start, since the optional fields can name any offset of the
        // table at the top, in any order.
        CRoleRecord rec(BATTLEMAGIC_FULL_SIZE);
        rec.PutU32(BATTLEMAGIC_TYPE, static_cast<std::uint32_t>(nType));
        rec.PutU32(BATTLEMAGIC_HIT_DELAY, static_cast<std::uint32_t>(nDelay));
        rec.PutU32(BATTLEMAGIC_HIT_COUNT, static_cast<std::uint32_t>(nCount));
        // The optional fields: a line with an unknown field, a bad number or
        // a name too long for its place is refused whole. "actor" says whose
        // record it is: a player's, another actor's, or (without it) both.
        bool bForPlayer = true;
        // Both flags start true, so a line without "actor" stores its record twice, once under
        // each key.
        bool bForOther = true;
        std::string field;
        while (in >> field) {
            // Splits at the first '=', so a value may contain another one. "cast_motion=12" gives
            // the key "cast_motion" and the value "12"; a word without '=' refuses the line.
            const std::size_t eq = field.find('=');
            if (eq == std::string::npos)
                return false;
            const std::string key = field.substr(0, eq);
            const std::string value = field.substr(eq + 1);
            // Handled before the table is searched, because it chooses the key of the record and
            // has no place inside it. If the word is repeated, the last one counts.
            if (key == "actor") {
                if (value != "player" && value != "other")
                    return false;
                bForPlayer = value == "player";
                bForOther = !bForPlayer;
                continue;
            }
            // A plain search through the table; stays null for a key that no row has, and the line
            // is then refused.
            const BattleMagicField* pField = nullptr;
            for (const BattleMagicField& f : BATTLEMAGIC_FIELDS)
                if (key == f.pszKey)
                    pField = &f;
            if (pField == nullptr)
                return false;
            if (pField->bText) {
                // The value is one word, so a name here cannot contain a blank. It must not be
                // empty and must be shorter than BATTLEMAGIC_NAME_SIZE.
                if (value.empty() || value.size() >= BATTLEMAGIC_NAME_SIZE)
                    return false;
                rec.PutText(pField->nOffset, value, BATTLEMAGIC_NAME_SIZE);
            } else {
                long long n = 0;
                // Read first as any signed 32-bit number and then held against the bounds of its
                // row. So "approach_value=-5" does parse, misses the lower bound 0, and gets a
                // message that names the field, the number and its range.
                if (!ParseNumber(value, -0x80000000LL, 0x7FFFFFFF, n))
                    return false;
                if (n < pField->lo || n > pField->hi) {
                    why = "its " + key + " " + std::to_string(n) + " is out of its range " +
                          std::to_string(pField->lo) + " to " + std::to_string(pField->hi);
                    return false;
                }
                // Negative values are stored by their bits. A key given twice on one line
                // overwrites its first value.
                rec.PutU32(pField->nOffset, static_cast<std::uint32_t>(n));
            }
        }
        // Both casts are lossless, as the id was limited to 32 bits and the level to 255 above.
        const auto uMagic = static_cast<std::uint32_t>(idMagic);
        const auto ucLevel = static_cast<std::uint8_t>(nLevel);
        if (bForPlayer)
            RoleDataQuery()->SetRecord(ROLETABLE_BATTLE_MAGIC,
                                       BattleMagicKey(uMagic, ucLevel, true), rec);
        if (bForOther)
            RoleDataQuery()->SetRecord(ROLETABLE_BATTLE_MAGIC,
                                       BattleMagicKey(uMagic, ucLevel, false), rec);
        return true;
    }
    if (kind == "task") {
        // task <id> <type> <min level> <max level> <stars> <sort rank>
        //      <prerequisite> <order> <map> <has condition> <professions>
        //      <name>|<reward marks>|<text part>|...
        // The professions are "[n]" groups without blanks, "-" for all.
        long long n[10] = {};
        // Ten numbers in the order shown above: n[0] id, n[1] type, n[2] and n[3] the levels, n[4]
        // stars, n[5] sort rank, n[6] prerequisite, n[7] order, n[8] map, n[9] the condition flag.
        // Some get tighter limits further down.
        std::string word;
        for (long long& v : n) {
            in >> word;
            if (!ParseNumber(word, 0, 0x7FFFFFFF, v))
                return false;
        }
        std::string professions;
        in >> professions;
        // From here on an empty text stands for all professions, and this is what goes into the
        // record.
        if (professions == "-")
            professions.clear();
        std::string rest;
        std::getline(in >> std::ws, rest);
        std::vector<std::string> fields;
        // Splits the rest at each '|' and keeps empty pieces. "Hunt~wolves|3|go|" gives four
        // fields, "Hunt~wolves", "3", "go" and an empty one, so the task has two text parts. A
        // rest without '|' gives a single field.
        for (std::size_t at = 0;;) {
            const std::size_t bar = rest.find('|', at);
            fields.push_back(rest.substr(at, bar == std::string::npos ? bar : bar - at));
            if (bar == std::string::npos)
                break;
            at = bar + 1;
        }
        // The test for fewer than two fields has to stand first: the sizes are unsigned, so with
        // one field the later size() - 2 would wrap round to a huge number. The limits on n[2] to
        // n[5] keep the 16-bit casts below from cutting a value.
        if (fields.size() < 2 || fields[0].empty() || fields[0].size() >= TaskLayout::NAME_SIZE ||
            fields.size() - 2 > static_cast<std::size_t>(TaskLayout::PARTS_MAX) || n[2] > 0xFFFF ||
            n[3] > 0xFFFF || n[4] > 0xFFFF || n[5] > 0xFFFF || n[9] > 1 ||
            professions.size() >= TaskLayout::PROFESSIONS_SIZE)
            return false;
        // Starts at 1, so the reward marks are held to the same length as the text parts; the name
        // at 0 has been checked above.
        for (std::size_t i = 1; i < fields.size(); ++i)
            if (fields[i].size() >= TaskLayout::PART_TEXT_SIZE)
                return false;
        // A name's blanks are written as '~'.
        std::replace(fields[0].begin(), fields[0].end(), '~', ' ');
        // The starting length covers the fixed head alone. The parts are written behind it, so the
        // length of the record follows their number and relies on PutText extending it.
        CRoleRecord rec(TaskLayout::PARTS);
        rec.PutU32(TaskLayout::ID, static_cast<std::uint32_t>(n[0]));
        rec.PutU32(TaskLayout::TYPE, static_cast<std::uint32_t>(n[1]));
        rec.PutText(TaskLayout::NAME, fields[0], TaskLayout::NAME_SIZE);
        rec.PutU16(TaskLayout::MIN_LEVEL, static_cast<std::uint16_t>(n[2]));
        rec.PutU16(TaskLayout::MAX_LEVEL, static_cast<std::uint16_t>(n[3]));
        rec.PutU16(TaskLayout::STARS, static_cast<std::uint16_t>(n[4]));
        rec.PutU16(TaskLayout::SORT_RANK, static_cast<std::uint16_t>(n[5]));
        rec.PutU32(TaskLayout::PREREQUISITE, static_cast<std::uint32_t>(n[6]));
        rec.PutU32(TaskLayout::ORDER, static_cast<std::uint32_t>(n[7]));
        rec.PutU32(TaskLayout::MAP, static_cast<std::uint32_t>(n[8]));
        rec.PutU8(TaskLayout::HAS_CONDITION, static_cast<std::uint8_t>(n[9]));
        rec.PutText(TaskLayout::PROFESSIONS, professions, TaskLayout::PROFESSIONS_SIZE);
        rec.PutText(TaskLayout::REWARD, fields[1], TaskLayout::REWARD_SIZE);
        // Name and reward marks are the two fields that are not parts; the check above made sure
        // both are there.
        const std::size_t nParts = fields.size() - 2;
        rec.PutU32(TaskLayout::PART_COUNT, static_cast<std::uint32_t>(nParts));
        for (std::size_t i = 0; i < nParts; ++i)
            rec.PutText(TaskLayout::PARTS + i * TaskLayout::PART_SIZE, fields[i + 2],
                        TaskLayout::PART_TEXT_SIZE);
        // The task windows read the extended library.
        RoleDataExQuery()->SetRecord(ROLETABLE_TASK, static_cast<std::uint64_t>(n[0]), rec);
        return true;
    }
    if (kind == "taskrecommend") {
        std::string word;
        in >> word;
        long long nSeconds = 0;
        // At least one second and at most 86400, which is a day. The value goes into a single
        // record with the key 0.
        if (!ParseNumber(word, 1, 86400, nSeconds))
            return false;
        RoleDataExQuery()->SetRecord(
            ROLETABLE_TASK_SETTINGS, 0,
            CRoleRecord(4).PutU32(0, static_cast<std::uint32_t>(nSeconds)));
        return true;
    }
    if (kind == "card") {
        // The text is the rest of the line, spaces and all.
        std::string type, grade, section, effects[3];
        in >> type >> grade >> section >> effects[0] >> effects[1] >> effects[2];
        std::string text;
        // The text may be empty, since just its length is checked. Reading it has to follow the
        // six words before it.
        std::getline(in >> std::ws, text);
        long long idType = 0, nGrade = 0;
        if (!ParseNumber(type, 1, 0x7FFFFFFF, idType) || !ParseNumber(grade, 0, 4, nGrade) ||
            section.empty() || section.size() >= CardTypeLayout::SECTION_SIZE ||
            text.size() >= CardTypeLayout::TEXT_SIZE)
            return false;
        CRoleRecord rec(CardTypeLayout::TEXT + CardTypeLayout::TEXT_SIZE);
        rec.PutU8(CardTypeLayout::GRADE, static_cast<std::uint8_t>(nGrade));
        // Lists the places in the order of the words on the line, as the loop below pairs them by
        // index.
        const std::size_t offsets[3] = {CardTypeLayout::EFFECT, CardTypeLayout::FLIGHT_EFFECT,
                                        CardTypeLayout::ARRIVAL_EFFECT};
        // The line can still be refused in this loop, after parts of the record were filled in;
        // nothing is lost by that, because the record is stored after it.
        for (int i = 0; i < 3; ++i) {
            // "-" names no effect.
            if (effects[i].empty() || effects[i].size() >= CardTypeLayout::EFFECT_SIZE)
                return false;
            if (effects[i] != "-")
                rec.PutText(offsets[i], effects[i], CardTypeLayout::EFFECT_SIZE);
        }
        rec.PutText(CardTypeLayout::SECTION, section, CardTypeLayout::SECTION_SIZE);
        rec.PutText(CardTypeLayout::TEXT, text, CardTypeLayout::TEXT_SIZE);
        RoleDataExQuery()->SetRecord(ROLETABLE_CARD_TYPE, static_cast<std::uint64_t>(idType), rec);
        return true;
    }
    if (kind == "coat") {
        // The coats of the trade-in, in the file's order.
        std::string type;
        in >> type;
        long long idType = 0;
        if (!ParseNumber(type, 1, 0xFFFFFFFFLL, idType))
            return false;
        // The type is kept in the record and the key is the running index, so the same type named
        // on two lines gives two entries.
        CRoleRecord rec(4);
        rec.PutU32(0, static_cast<std::uint32_t>(idType));
        IRoleData* pData = RoleDataExQuery();
        pData->SetRecord(
            ROLETABLE_COAT_EXCHANGE,
            static_cast<std::uint64_t>(pData->GetRecordAmount(ROLETABLE_COAT_EXCHANGE)), rec);
        return true;
    }
    if (kind == "newscategory" || kind == "newsitem") {
        // The information filter's categories and their items, in the
        // file's order; an item names its category by that order.
        IRoleData* pData = RoleDataExQuery();
        long long nCategory = 0, nTicked = 0;
        if (kind == "newsitem") {
            std::string fields[2];
            in >> fields[0] >> fields[1];
            // The largest index allowed is the number of categories less one. With three
            // categories read so far an item may name 0 to 2; with none the limit is -1 and any
            // item is refused. So an item's category has to stand before it in the file.
            if (!ParseNumber(fields[0], 0, pData->GetRecordAmount(ROLETABLE_NEWS_CATEGORY) - 1LL,
                             nCategory) ||
                !ParseNumber(fields[1], 0, 1, nTicked))
                return false;
        }
        std::string name;
        std::getline(in >> std::ws, name);
        if (name.empty() || name.size() >= NEWS_NAME_SIZE)
            return false;
        // The table is chosen once and then used both for counting and for storing, so the index
        // is taken from the same table the record goes into.
        const int idTable = kind == "newsitem" ? ROLETABLE_NEWS_ITEM : ROLETABLE_NEWS_CATEGORY;
        CRoleRecord rec;
        if (kind == "newsitem") {
            namespace L = NewsItemLayout;
            rec = CRoleRecord(L::SIZE);
            rec.PutU32(L::CATEGORY, static_cast<std::uint32_t>(nCategory));
            rec.PutU32(L::TICKED, static_cast<std::uint32_t>(nTicked));
            rec.PutText(L::NAME, name, NEWS_NAME_SIZE);
        } else {
            rec = CRoleRecord(NEWS_NAME_SIZE);
            rec.PutText(0, name, NEWS_NAME_SIZE);
        }
        pData->SetRecord(idTable, static_cast<std::uint64_t>(pData->GetRecordAmount(idTable)), rec);
        return true;
    }
    if (kind == "musicregion") {
        // A music region of a map, in the file's order: the first region
        // holding a cell is the one whose music plays.
        namespace M = MusicRegionLayout;
        std::string fields[9];
        for (std::string& f : fields)
            in >> f;
        long long v[7] = {};
        // The lowest values for id, map, left, top, width, height and pause. The corner may be
        // negative, width and height must be at least 1 so that a region is not empty, and the
        // pause may be 0.
        const long long lo[7] = {1, 1, -0x7FFFFFFFLL, -0x7FFFFFFFLL, 1, 1, 0};
        for (int i = 0; i < 7; ++i)
            if (!ParseNumber(fields[i], lo[i], 0x7FFFFFFF, v[i]))
                return false;
        // The first track is required: words 7 and 8 are its file and its length, which must be at
        // least 1.
        long long nFirstLength = 0;
        if (fields[7].empty() || fields[7].size() >= M::FILE_SIZE ||
            !ParseNumber(fields[8], 1, 0x7FFFFFFF, nFirstLength))
            return false;
        CRoleRecord rec(M::SIZE);
        rec.PutU32(M::ID, static_cast<std::uint32_t>(v[0]));
        rec.PutU32(M::MAP, static_cast<std::uint32_t>(v[1]));
        rec.PutU32(M::LEFT, static_cast<std::uint32_t>(v[2]));
        rec.PutU32(M::TOP, static_cast<std::uint32_t>(v[3]));
        rec.PutU32(M::WIDTH, static_cast<std::uint32_t>(v[4]));
        rec.PutU32(M::HEIGHT, static_cast<std::uint32_t>(v[5]));
        rec.PutU32(M::PAUSE, static_cast<std::uint32_t>(v[6]));
        rec.PutText(M::FIRST, fields[7], M::FILE_SIZE);
        rec.PutU32(M::FIRST_LENGTH, static_cast<std::uint32_t>(nFirstLength));
        // Then the further tracks: a file and its length each.
        std::uint32_t n = 0;
        std::string file, length;
        // Takes pairs until the words run out. The count is tested before anything is written, so
        // a pair too many refuses the line instead of landing behind the last track. A file
        // without a length is refused as well.
        while (in >> file) {
            long long nLength = 0;
            if (n == M::TRACKS_MAX || file.size() >= M::FILE_SIZE || !(in >> length) ||
                !ParseNumber(length, 1, 0x7FFFFFFF, nLength))
                return false;
            // The pairs lie TRACK_STEP bytes apart, each with its length TRACK_LENGTH bytes behind
            // the start of the file name.
            rec.PutText(M::TRACKS + n * M::TRACK_STEP, file, M::FILE_SIZE);
            rec.PutU32(M::TRACKS + n * M::TRACK_STEP + M::TRACK_LENGTH,
                       static_cast<std::uint32_t>(nLength));
            ++n;
        }
        // Known once the loop has ended; 0 means that the region has its first track alone.
        rec.PutU32(M::TRACK_COUNT, n);
        IRoleData* pData = RoleDataQuery();
        pData->SetRecord(ROLETABLE_MUSIC_REGION,
                         static_cast<std::uint64_t>(pData->GetRecordAmount(ROLETABLE_MUSIC_REGION)),
                         rec);
        return true;
    }
    if (kind == "auction") {
        // The new auction's schedule, in the file's order.
        namespace AS = AuctionScheduleLayout;
        std::string id, days, weekdays, time, type, rest;
        in >> id >> days >> weekdays >> time >> type;
        long long n[2] = {};
        // The order of these tests matters: the length and the digits are checked before
        // std::stoi, which throws on text that is no number. The time is hours and minutes in four
        // digits: "2359" passes, "1260" fails on its minutes and "2400" on its hours.
        if (!ParseNumber(id, 0, 0xFFFFFFFFLL, n[0]) || !ParseNumber(type, 1, 0xFFFFFFFFLL, n[1]) ||
            days.empty() || days.size() >= AS::DAYS_SIZE || (in >> rest) || time.size() != 4 ||
            !std::all_of(time.begin(), time.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
            std::stoi(time) % 100 > 59 || std::stoi(time) / 100 > 23)
            return false;
        // Stays 0 for "*", a value no list of days can produce, because an empty list is refused.
        std::uint32_t dwWeekDays = 0;
        if (weekdays != "*") {
            if (weekdays.empty() || weekdays.size() > 7)
                return false;
            for (char c : weekdays) {
                if (c < '1' || c > '7')
                    return false;
                // Day '1' sets bit 1 and day '7' bit 7; bit 0 stays free. "135" gives 2 + 8 + 32 =
                // 42. A repeated digit changes nothing.
                dwWeekDays |= 1u << (c - '0');
            }
        }
        CRoleRecord rec(AS::SIZE);
        rec.PutU32(AS::ID, static_cast<std::uint32_t>(n[0]));
        rec.PutText(AS::DAYS, days, AS::DAYS_SIZE);
        rec.PutU32(AS::WEEKDAYS, dwWeekDays);
        rec.PutText(AS::TIME, time, AS::TIME_SIZE);
        rec.PutU32(AS::ITEM_TYPE, static_cast<std::uint32_t>(n[1]));
        IRoleData* pData = RoleDataExQuery();
        pData->SetRecord(
            ROLETABLE_AUCTION_SCHEDULE,
            static_cast<std::uint64_t>(pData->GetRecordAmount(ROLETABLE_AUCTION_SCHEDULE)), rec);
        return true;
    }
    if (kind == "cardname") {
        // A card type's name in the card lists; the type's line comes first.
        std::string type;
        in >> type;
        std::string name;
        // The name is the rest of the line and may contain blanks, unlike the names that are
        // written with '~'.
        std::getline(in >> std::ws, name);
        long long idType = 0;
        if (!ParseNumber(type, 1, 0x7FFFFFFF, idType) || name.empty() ||
            name.size() >= CardTypeLayout::NAME_SIZE)
            return false;
        const CRoleRecord* pOld =
            RoleDataExQuery()->GetRecord(ROLETABLE_CARD_TYPE, static_cast<std::uint64_t>(idType));
        // There is nothing to add a name to before the type's card line was read. A card line
        // builds its record anew and does not look at an old one, so it cannot follow the name.
        if (pOld == nullptr)
            return false;
        // A copy of the whole record, in which the name alone is replaced; grade, effects, section
        // and text stay.
        CRoleRecord rec = *pOld;
        rec.PutText(CardTypeLayout::NAME, name, CardTypeLayout::NAME_SIZE);
        RoleDataExQuery()->SetRecord(ROLETABLE_CARD_TYPE, static_cast<std::uint64_t>(idType), rec);
        return true;
    }
    // Three unsigned 32-bit values at offsets 0, 4 and 8 of one record with the key 0. All three
    // are required, since a missing one is an empty word.
    if (kind == "cardtimes") {
        std::string values[3];
        in >> values[0] >> values[1] >> values[2];
        CRoleRecord rec(12);
        for (int i = 0; i < 3; ++i) {
            long long v = 0;
            if (!ParseNumber(values[i], 0, 0xFFFFFFFFLL, v))
                return false;
            rec.PutU32(static_cast<std::size_t>(i) * 4, static_cast<std::uint32_t>(v));
        }
        RoleDataExQuery()->SetRecord(ROLETABLE_CARD_TIMES, 0, rec);
        return true;
    }
    if (kind == "captureneed") {
        // What capturing a Phantling of a look asks: the post-holder flag,
        // the level, and the item the hero must hold (0: none).
        std::string fields[4];
        for (std::string& f : fields)
            in >> f;
        std::string rest;
        long long n[4] = {};
        // Upper limits for look, flag, level and item. The flag is 0 or 1, and the level must fit
        // the 16 bits it is stored in.
        const long long hi[4] = {0xFFFFFFFFLL, 1, 0xFFFF, 0xFFFFFFFFLL};
        for (int i = 0; i < 4; ++i)
            if (!ParseNumber(fields[i], 0, hi[i], n[i]))
                return false;
        if (in >> rest)
            return false;
        // The look is the key and is not repeated inside the record, which holds two 16-bit values
        // and one 32-bit value.
        CRoleRecord rec(8);
        rec.PutU16(CaptureNeedLayout::FLAG, static_cast<std::uint16_t>(n[1]));
        rec.PutU16(CaptureNeedLayout::LEVEL, static_cast<std::uint16_t>(n[2]));
        rec.PutU32(CaptureNeedLayout::ITEM_TYPE, static_cast<std::uint32_t>(n[3]));
        RoleDataExQuery()->SetRecord(ROLETABLE_CAPTURE_NEED, static_cast<std::uint64_t>(n[0]), rec);
        return true;
    }
    if (kind == "place") {
        // A fighter's place on a battle map: its cell and facing, then the
        // cell and facing it enters from.
        std::string fields[10];
        for (std::string& f : fields)
            in >> f;
        long long n[10] = {};
        for (int i = 0; i < 10; ++i) {
            // The first four numbers make up the key and are unsigned; the six after them are the
            // place itself and may at first be any signed value, with closer limits below.
            const long long lo = i < 4 ? 0 : -0x80000000LL;
            const long long hi = i < 4 ? 0xFFFFFFFFLL : 0x7FFFFFFF;
            if (!ParseNumber(fields[i], lo, hi, n[i]))
                return false;
        }
        // Indexes 6 and 9 are the two facings, each one of eight directions, 0 to 7.
        if (n[6] > 7 || n[6] < 0 || n[9] > 7 || n[9] < 0)
            return false;
        // The battle mirrors the cells through its centre and walks between
        // them: they lie on the field.
        for (const int i : {4, 5, 7, 8})
            if (n[i] < -rolebound::CELL || n[i] > rolebound::CELL) {
                // The number did parse, so the message can state it together with the edges of the
                // field.
                why = "the cell value " + std::to_string(n[i]) + " is off the battle field (" +
                      std::to_string(-rolebound::CELL) + " to " + std::to_string(rolebound::CELL) +
                      ")";
                return false;
            }
        CRoleRecord rec(BATTLEPLACE_SIZE);
        // Copies n[4] to n[9] in the order of the line: cell, facing, then the cell and facing of
        // the entrance.
        for (int i = 0; i < 6; ++i)
            rec.PutU32(BATTLEPLACE_CELL + static_cast<std::size_t>(i) * 4,
                       static_cast<std::uint32_t>(n[4 + i]));
        // Four 32-bit numbers do not fit into one 64-bit key, so the record is stored by name.
        // BattleRecordKey writes numbers above 0x7FFFFFFF as negative ones, and a lookup has to do
        // the same.
        RoleDataQuery()->SetRecordByName(ROLETABLE_BATTLE_PLACE,
                                         BattleRecordKey({n[0], n[1], n[2], n[3]}), rec);
        return true;
    }
    if (kind == "levelexp") {
        // The experience a hero level needs, then the level's second
        // requirement that away training counts in.
        long long n[3] = {};
        // Three calls, as each number has its own range. The experience may go up to the largest
        // signed 64-bit number, where ParseNumber tells an overflow from a valid value by errno.
        if (!TakeNumbers(in, n, 1, LEVELEXP_FIRST, LEVELEXP_LAST) ||
            !TakeNumbers(in, n + 1, 1, 0, INT64_MAX) ||
            !TakeNumbers(in, n + 2, 1, 0, 0xFFFFFFFFLL) || !AtLineEnd(in))
            return false;
        CRoleRecord rec(RoleDataLayout::LEVEL_EXP2 + 4);
        // The experience takes 64 bits and the second requirement 32, which is why the record ends
        // 4 bytes after LEVEL_EXP2.
        rec.PutU64(RoleDataLayout::LEVEL_EXP, static_cast<std::uint64_t>(n[1]));
        rec.PutU32(RoleDataLayout::LEVEL_EXP2, static_cast<std::uint32_t>(n[2]));
        RoleDataQuery()->SetRecord(ROLETABLE_LEVEL_EXP, static_cast<std::uint64_t>(n[0]), rec);
        return true;
    }
    if (kind == "posteffect") {
        // A position's effect values for a Phantling type and star count:
        // decimal integers joined by ",", or "-" for none.
        std::string code, type, stars, values, rest;
        in >> code >> type >> stars >> values;
        long long n[3] = {};
        if (!ParseNumber(code, 0, 0x7FFF, n[0]) || !ParseNumber(type, 0, 0xFFFFFFFFLL, n[1]) ||
            !ParseNumber(stars, 0, 0xFFFFFFFFLL, n[2]) || values.empty() || (in >> rest))
            return false;
        // "-" becomes an empty text, so the loop below does not run and an empty list is stored. A
        // missing word was refused before, which keeps the two cases apart.
        if (values == "-")
            values.clear();
        std::size_t start = 0;
        // This loop just checks the list; the text is stored as written. For "3,-5" it reads "3"
        // from 0 to 1, then "-5" from 2 to 4, and ends with start at 5. An empty piece between two
        // commas is refused.
        while (start < values.size()) {
            std::size_t end = values.find(',', start);
            if (end == std::string::npos)
                end = values.size();
            long long v = 0;
            if (!ParseNumber(values.substr(start, end - start), -0x80000000LL, 0x7FFFFFFF, v))
                return false;
            start = end + 1;
        }
        // One byte more than the text, for its closing zero, which also gives an empty list a
        // record of one byte.
        CRoleRecord rec(values.size() + 1);
        rec.PutText(0, values, values.size() + 1);
        // Built from the 64-bit numbers directly, so a large type stays positive. BattleRecordKey
        // would write it as a negative number, and the two forms must not be mixed.
        const std::string key =
            std::to_string(n[0]) + "_" + std::to_string(n[1]) + "_" + std::to_string(n[2]);
        RoleDataExQuery()->SetRecordByName(ROLETABLE_APPOINT_TEXT, key, rec);
        return true;
    }
    if (kind == "postrank") {
        // The rank of a Phantling type and star count at a position, and
        // optionally the next star step's rank and star count.
        std::string fields[6], rest;
        int nFields = 0;
        // The bound is tested before the read, so a seventh word is not put behind the array but
        // is found by the check that follows.
        while (nFields < 6 && (in >> fields[nFields]))
            ++nFields;
        // Five words would be a next rank without its star count, so the line has either four or
        // six.
        if ((nFields != 4 && nFields != 6) || (in >> rest))
            return false;
        long long n[6] = {};
        // Code, type and stars are unsigned; the two ranks may be negative; the star count of the
        // next step is unsigned again. With four words the loop leaves the last two numbers at 0.
        const long long lo[6] = {0, 0, 0, -0x80000000LL, -0x80000000LL, 0};
        const long long hi[6] = {0x7FFF,     0xFFFFFFFFLL, 0xFFFFFFFFLL,
                                 0x7FFFFFFF, 0x7FFFFFFF,   0xFFFFFFFFLL};
        for (int i = 0; i < nFields; ++i)
            if (!ParseNumber(fields[i], lo[i], hi[i], n[i]))
                return false;
        // A step leads to more stars, never back.
        if (nFields == 6 && n[5] <= n[2])
            return false;
        CRoleRecord rec(AppointRankLayout::SIZE);
        rec.PutU32(AppointRankLayout::RANK, static_cast<std::uint32_t>(n[3]));
        // HAS_NEXT tells a real next step from none. The numbers alone could not, because a next
        // rank of 0 is a valid value.
        if (nFields == 6) {
            rec.PutU32(AppointRankLayout::HAS_NEXT, 1);
            rec.PutU32(AppointRankLayout::NEXT_RANK, static_cast<std::uint32_t>(n[4]));
            rec.PutU32(AppointRankLayout::NEXT_STARS, static_cast<std::uint32_t>(n[5]));
        }
        const std::string key =
            std::to_string(n[0]) + "_" + std::to_string(n[1]) + "_" + std::to_string(n[2]);
        RoleDataExQuery()->SetRecordByName(ROLETABLE_APPOINT_RANK, key, rec);
        return true;
    }
    if (kind == "postentry") {
        // A position on the board: its type's table, board ordinal, number,
        // the hero's levels to hold and to see it, profession group and
        // closed flag.
        std::string fields[7], rest;
        for (std::string& f : fields)
            in >> f;
        if (in >> rest)
            return false;
        long long n[6] = {};
        // The first word chooses one of two tables, and one other word is allowed; anything else
        // refuses the line before the numbers are looked at.
        const bool bCivil = fields[0] == "civil";
        if (!bCivil && fields[0] != "warrior")
            return false;
        for (int i = 0; i < 6; ++i)
            if (!ParseNumber(fields[i + 1], 0, 0xFFFF, n[i]))
                return false;
        // A position lies in its type's range: civil 1-99, warrior 100-199.
        if (bCivil ? (n[1] < 1 || n[1] > 99) : (n[1] < 100 || n[1] > 199))
            return false;
        CRoleRecord rec(PositionEntryLayout::SIZE);
        // Offsets in the order of the words after the type, so that at[i] belongs to n[i]. n[1] is
        // the position checked just above.
        const std::size_t at[6] = {PositionEntryLayout::ORDINAL,    PositionEntryLayout::POSITION,
                                   PositionEntryLayout::HOLD_LEVEL, PositionEntryLayout::OPEN_LEVEL,
                                   PositionEntryLayout::PROFESSION, PositionEntryLayout::CLOSED};
        for (int i = 0; i < 6; ++i)
            rec.PutU16(at[i], static_cast<std::uint16_t>(n[i]));
        // Entries are kept in the file's order; an ordinal may have one per
        // profession group.
        const int idTable = bCivil ? ROLETABLE_POSITION_CIVIL : ROLETABLE_POSITION_WARRIOR;
        RoleDataExQuery()->SetRecord(
            idTable, static_cast<std::uint64_t>(RoleDataExQuery()->GetRecordAmount(idTable)), rec);
        return true;
    }
    if (kind == "postname") {
        // A position's name ('~' for a blank) and value.
        std::string code, value, name, rest;
        in >> code >> value >> name;
        long long nCode = 0, nValue = 0;
        // Codes 1 to 199 cover the civil and the warrior positions. The value is required even
        // though the line is mostly about the name.
        if (!ParseNumber(code, 1, 199, nCode) || !ParseNumber(value, 0, 0xFFFFFFFFLL, nValue) ||
            name.empty() || name.size() >= POSITION_NAME_SIZE || (in >> rest))
            return false;
        std::replace(name.begin(), name.end(), '~', ' ');
        // One line fills two tables under the same code; both writes come after all checks, so a
        // name is not stored without its value.
        RoleDataExQuery()->SetRecord(ROLETABLE_POSITION_NAME, static_cast<std::uint64_t>(nCode),
                                     CRoleRecord().PutText(0, name, POSITION_NAME_SIZE));
        RoleDataExQuery()->SetRecord(ROLETABLE_POSITION_VALUE, static_cast<std::uint64_t>(nCode),
                                     CRoleRecord().PutU32(0, static_cast<std::uint32_t>(nValue)));
        return true;
    }
    if (kind == "postcondition" || kind == "postneed") {
        // A line of a position's opening conditions (appended after the
        // ones read before), or what appointing to it asks; the text is the
        // rest of the line.
        std::string code;
        in >> code;
        long long nCode = 0;
        if (!ParseNumber(code, 1, 199, nCode))
            return false;
        std::string text;
        // Reads the rest together with the blanks before it, which the next two steps cut off.
        // Blanks inside the text and at its end are kept.
        std::getline(in, text);
        const std::size_t first = text.find_first_not_of(" \t");
        text = first == std::string::npos ? std::string() : text.substr(first);
        if (text.empty() || text.size() >= POSITION_TEXT_SIZE)
            return false;
        CRoleRecord rec(POSITION_TEXT_SIZE);
        rec.PutText(0, text, POSITION_TEXT_SIZE);
        IRoleData* pEx = RoleDataExQuery();
        // What appointing asks is a single text for each position, so its code is the whole key,
        // while the conditions need a line number as well.
        if (kind == "postneed") {
            pEx->SetRecord(ROLETABLE_POSITION_NEED, static_cast<std::uint64_t>(nCode), rec);
            return true;
        }
        std::uint32_t nLine = 0;
        while (nLine < POSITION_CONDITION_LINES &&
               pEx->GetRecord(ROLETABLE_POSITION_CONDITION,
                              RoleKey(static_cast<std::uint32_t>(nCode), nLine)) != nullptr)
            ++nLine;
        if (nLine >= POSITION_CONDITION_LINES)
            return false;
        pEx->SetRecord(ROLETABLE_POSITION_CONDITION,
                       RoleKey(static_cast<std::uint32_t>(nCode), nLine), rec);
        return true;
    }
    if (kind == "postformat") {
        // A position's wording: an effect format by its number, or its
        // description, tip, next-step format or title picture; the text is
        // the rest of the line.
        std::string code, slot;
        in >> code >> slot;
        long long nCode = 0;
        if (!ParseNumber(code, 0, 0x7FFF, nCode))
            return false;
        // Four words stand for fixed slots and anything else has to be an effect's number below
        // EFFECT_MAX. So a mistyped word ends up in ParseNumber and is refused there.
        long long nSlot = 0;
        if (slot == "desc")
            nSlot = AppointFormatSlot::DESCRIPTION;
        else if (slot == "tip")
            nSlot = AppointFormatSlot::TIP;
        else if (slot == "next")
            nSlot = AppointFormatSlot::NEXT_STEP;
        else if (slot == "picture")
            nSlot = AppointFormatSlot::PICTURE;
        else if (!ParseNumber(slot, 0, AppointFormatSlot::EFFECT_MAX - 1, nSlot))
            return false;
        std::string text;
        std::getline(in, text);
        // Cuts the blanks in front of the text. A line with nothing but blanks gives an empty text
        // and is refused.
        const std::size_t first = text.find_first_not_of(" \t");
        text = first == std::string::npos ? std::string() : text.substr(first);
        if (text.empty() || text.size() >= AppointFormatSlot::TEXT_SIZE)
            return false;
        CRoleRecord rec(AppointFormatSlot::TEXT_SIZE);
        rec.PutText(0, text, AppointFormatSlot::TEXT_SIZE);
        RoleDataExQuery()->SetRecord(
            ROLETABLE_APPOINT_FORMAT,
            RoleKey(static_cast<std::uint32_t>(nCode), static_cast<std::uint32_t>(nSlot)), rec);
        return true;
    }
    if (kind == "posttip") {
        // A position's hover tip line: which one, its colour (0xRRGGBB) and
        // its text, the rest of the line; the effect and next-stage lines
        // carry only their colour.
        std::string code, slot, colour;
        in >> code >> slot >> colour;
        long long nCode = 0;
        if (!ParseNumber(code, 1, 199, nCode))
            return false;
        // The place in this list is the slot's number, so the words have to stand in the order of
        // AppointTipSlot.
        static const char* const kSlots[AppointTipSlot::COUNT] = {"effect", "next",  "open",
                                                                  "locked", "more1", "more2"};
        // Starts at COUNT, which is no valid slot, and still has that value when no word matched.
        std::uint32_t nSlot = AppointTipSlot::COUNT;
        for (std::uint32_t i = 0; i < AppointTipSlot::COUNT; ++i)
            if (slot == kSlots[i])
                nSlot = i;
        if (nSlot == AppointTipSlot::COUNT || colour.size() < 3 || colour.size() > 8 ||
            colour.compare(0, 2, "0x") != 0 ||
            colour.find_first_not_of("0123456789abcdefABCDEF", 2) != std::string::npos)
            return false;
        // Skips the "0x". The checks above allow one to six hexadecimal digits, so the value
        // cannot exceed 0xFFFFFF and the conversion needs no test of its own: "0xFF8000" gives
        // 16744448.
        const auto dwColour =
            static_cast<std::uint32_t>(std::strtoul(colour.c_str() + 2, nullptr, 16));
        std::string text;
        std::getline(in, text);
        const std::size_t first = text.find_first_not_of(" \t");
        text = first == std::string::npos ? std::string() : text.substr(first);
        // The condition below compares this flag with whether the text is empty and refuses both
        // mismatches: a text on a line that carries a colour alone, and a missing text on any of
        // the others.
        const bool bColourOnly = nSlot == AppointTipSlot::EFFECT || nSlot == AppointTipSlot::NEXT;
        if (bColourOnly != text.empty() || text.size() >= AppointTipLayout::TEXT_SIZE)
            return false;
        CRoleRecord rec(AppointTipLayout::SIZE);
        rec.PutU32(AppointTipLayout::COLOUR, dwColour);
        rec.PutText(AppointTipLayout::TEXT, text, AppointTipLayout::TEXT_SIZE);
        RoleDataExQuery()->SetRecord(ROLETABLE_POSITION_TIP,
                                     RoleKey(static_cast<std::uint32_t>(nCode), nSlot), rec);
        return true;
    }
    if (kind == "guardregion" || kind == "guard") {
        // A special region's two requirements (kind and least value), or
        // what a Phantling of a type and star count offers as a guard (two
        // kinds with their values).
        const bool bRegion = kind == "guardregion";
        // A region has one key number and a guard two, each followed by four values. This is why
        // the values start at n[1] for a region and at n[2] for a guard.
        const int nCount = bRegion ? 5 : 6;
        std::string fields[6], rest;
        for (int i = 0; i < nCount; ++i)
            in >> fields[i];
        long long n[6] = {};
        for (int i = 0; i < nCount; ++i)
            if (!ParseNumber(fields[i], 0, 0xFFFFFFFFLL, n[i]))
                return false;
        if (in >> rest)
            return false;
        // Four 32-bit values in either case; the table and the key tell the two kinds of record
        // apart.
        CRoleRecord rec(16);
        if (bRegion) {
            rec.PutU32(SafeguardRegionLayout::KIND1, static_cast<std::uint32_t>(n[1]));
            rec.PutU32(SafeguardRegionLayout::MIN1, static_cast<std::uint32_t>(n[2]));
            rec.PutU32(SafeguardRegionLayout::KIND2, static_cast<std::uint32_t>(n[3]));
            rec.PutU32(SafeguardRegionLayout::MIN2, static_cast<std::uint32_t>(n[4]));
            RoleDataExQuery()->SetRecord(ROLETABLE_SAFEGUARD_REGION,
                                         static_cast<std::uint64_t>(n[0]), rec);
        } else {
            rec.PutU32(GuardLayout::KIND_A, static_cast<std::uint32_t>(n[2]));
            rec.PutU32(GuardLayout::VALUE_A, static_cast<std::uint32_t>(n[3]));
            rec.PutU32(GuardLayout::KIND_B, static_cast<std::uint32_t>(n[4]));
            rec.PutU32(GuardLayout::VALUE_B, static_cast<std::uint32_t>(n[5]));
            RoleDataExQuery()->SetRecord(
                ROLETABLE_SAFEGUARD_GUARD,
                RoleKey(static_cast<std::uint32_t>(n[0]), static_cast<std::uint32_t>(n[1])), rec);
        }
        return true;
    }
    if (kind == "status") {
        // A battle status by its id: the list it shows in (0 bad, 1 good,
        // 2 none), its report number, the rounds it lasts (0: unbounded),
        // the good flag, its effect and its effect when carried already
        // ("-" none), the effect set that follows (0 none), then
        // "<name>|<description>" as the rest of the line.
        std::string fields[8];
        for (std::string& f : fields)
            in >> f;
        std::string rest;
        std::getline(in >> std::ws, rest);
        using namespace BattleRoleLayout;
        long long n[6] = {};
        // The positions of the numeric words. Words 5 and 6 are effect names, so the sixth number,
        // n[5], is word 7, the effect set that follows.
        const int kNumbers[6] = {0, 1, 2, 3, 4, 7};
        const long long hi[6] = {0xFFFFFFFFLL, 2, 0x7FFFFFFF, 0xFFFF, 1, 0x7FFFFFFF};
        for (int i = 0; i < 6; ++i)
            if (!ParseNumber(fields[kNumbers[i]], 0, hi[i], n[i]))
                return false;
        const std::string& effect = fields[5];
        const std::string& carried = fields[6];
        // The first '|' ends the name, so the description may contain more of them. Its index is
        // also the name's length: in "Haste|Moves first" it is 5, and 17 - 5 - 1 = 11 characters
        // are left for the description.
        const std::size_t bar = rest.find('|');
        if (effect.empty() || effect.size() >= EFFECT_NAME_SIZE || carried.empty() ||
            carried.size() >= EFFECT_NAME_SIZE || bar == std::string::npos || bar == 0 ||
            bar >= NAME_SIZE || rest.size() - bar - 1 >= STATUS_DESCRIPTION_SIZE)
            return false;
        CRoleRecord rec(STATUS_SIZE);
        // The flag is set together with the effect's name, so "-" leaves both unset. The effect
        // for a carried status has no flag and is judged by its name.
        if (effect != "-") {
            rec.PutU32(STATUS_FLAG, 1);
            rec.PutText(STATUS_EFFECT, effect, EFFECT_NAME_SIZE);
        }
        if (carried != "-")
            rec.PutText(STATUS_EFFECT_CARRIED, carried, EFFECT_NAME_SIZE);
        rec.PutU32(STATUS_FOLLOW_UP, static_cast<std::uint32_t>(n[5]));
        rec.PutU32(STATUS_KIND, static_cast<std::uint32_t>(n[1]));
        rec.PutU32(STATUS_REPORT, static_cast<std::uint32_t>(n[2]));
        rec.PutU32(STATUS_DURATION, static_cast<std::uint32_t>(n[3]));
        rec.PutU32(STATUS_GOOD, static_cast<std::uint32_t>(n[4]));
        rec.PutText(STATUS_NAME, rest.substr(0, bar), NAME_SIZE);
        rec.PutText(STATUS_DESCRIPTION, rest.substr(bar + 1), STATUS_DESCRIPTION_SIZE);
        RoleDataQuery()->SetRecord(ROLETABLE_BATTLE_STATUS, static_cast<std::uint64_t>(n[0]), rec);
        return true;
    }
    if (kind == "battleitem") {
        // The item's motion and thrown effect, then the sound heard as it is
        // thrown (none when left out).
        std::string id, motion, effect, sound, extra;
        in >> id >> motion >> effect >> sound >> extra;
        // The sound may be left out, so it is checked for length alone, while the effect must be
        // there. A fifth word lands in extra and refuses the line.
        long long idKind = 0, nMotion = 0;
        if (!ParseNumber(id, 0, 0xFFFFFFFFLL, idKind) ||
            !ParseNumber(motion, 0, 0x7FFFFFFF, nMotion) || effect.empty() ||
            effect.size() >= BATTLEITEM_NAME_SIZE || sound.size() >= BATTLEITEM_NAME_SIZE ||
            !extra.empty())
            return false;
        CRoleRecord rec(BATTLEITEM_EFFECT + BATTLEITEM_NAME_SIZE);
        rec.PutU32(BATTLEITEM_MOTION, static_cast<std::uint32_t>(nMotion));
        rec.PutText(BATTLEITEM_SOUND, sound, BATTLEITEM_NAME_SIZE);
        rec.PutText(BATTLEITEM_EFFECT, effect, BATTLEITEM_NAME_SIZE);
        RoleDataQuery()->SetRecord(ROLETABLE_BATTLE_ITEM, static_cast<std::uint64_t>(idKind), rec);
        return true;
    }
    if (kind == "advisorrule") {
        // A type's advisor rule at a star level: rule A three values, rule
        // B ten, each a whole number that fits 32 bits.
        std::string rule, type, stars, value;
        in >> rule >> type >> stars;
        long long idType = 0, nStars = 0;
        if ((rule != "A" && rule != "B") || !ParseNumber(type, 0, 0xFFFFFFFFLL, idType) ||
            !ParseNumber(stars, 0, 0xFFFFFFFFLL, nStars))
            return false;
        // The rule's letter sets how many values the line must have, how long the record is and,
        // further down, which table it goes to.
        const int nValues = rule == "A" ? ADVISOR_RULE_A_VALUES : ADVISOR_RULE_B_VALUES;
        CRoleRecord rec(static_cast<std::size_t>(nValues) * 4);
        int nRead = 0;
        while (in >> value) {
            long long v = 0;
            // Tests the count before storing, so a fourth value for rule A refuses the line
            // instead of being written behind the record.
            if (nRead == nValues || !ParseNumber(value, 0, 0xFFFFFFFFLL, v))
                return false;
            rec.PutU32(static_cast<std::size_t>(nRead++) * 4, static_cast<std::uint32_t>(v));
        }
        // Catches a line with too few values; one with too many has left the loop already.
        if (nRead != nValues)
            return false;
        RoleDataExQuery()->SetRecord(
            rule == "A" ? ROLETABLE_ADVISOR_RULE_A : ROLETABLE_ADVISOR_RULE_B,
            RoleKey(static_cast<std::uint32_t>(idType), static_cast<std::uint32_t>(nStars)), rec);
        return true;
    }
    if (kind == "advisortext") {
        // What a type does as an advisor at a star level: the rest of the
        // line, shown as it stands (never a format).
        std::string type, stars, text;
        in >> type >> stars;
        // The text keeps its inner blanks and must not be empty, since a record here has nothing
        // but the text.
        std::getline(in >> std::ws, text);
        long long idType = 0, nStars = 0;
        if (!ParseNumber(type, 0, 0xFFFFFFFFLL, idType) ||
            !ParseNumber(stars, 0, 0xFFFFFFFFLL, nStars) || text.empty() ||
            text.size() >= ADVISOR_TEXT_SIZE)
            return false;
        CRoleRecord rec(ADVISOR_TEXT_SIZE);
        rec.PutText(0, text, ADVISOR_TEXT_SIZE);
        RoleDataExQuery()->SetRecord(
            ROLETABLE_ADVISOR_TEXT,
            RoleKey(static_cast<std::uint32_t>(idType), static_cast<std::uint32_t>(nStars)), rec);
        return true;
    }
    if (kind == "rankitem") {
        // One ranking of a Phantling kind: its position in the kind's list,
        // the list kind its place is kept under, the type name and the
        // caption ('~' for a blank). The kind's count follows the highest
        // position given.
        std::string kindText, position, listKind, typeName, caption, rest;
        in >> kindText >> position >> listKind >> typeName >> caption;
        long long nKind = 0, nPosition = 0, nListKind = 0;
        // The caption is the last word, so finding it there proves that the type name was given
        // too.
        if (!ParseNumber(kindText, 0, 0xFFFFFFFFLL, nKind) ||
            !ParseNumber(position, 0, 0xFFFF, nPosition) ||
            !ParseNumber(listKind, 0, 0xFF, nListKind) || caption.empty() ||
            typeName.size() >= PhantlingRankItemLayout::TEXT_SIZE ||
            caption.size() >= PhantlingRankItemLayout::TEXT_SIZE || (in >> rest))
            return false;
        std::replace(typeName.begin(), typeName.end(), '~', ' ');
        std::replace(caption.begin(), caption.end(), '~', ' ');
        CRoleRecord rec(PhantlingRankItemLayout::RECORD_SIZE);
        rec.PutU8(PhantlingRankItemLayout::LIST_KIND, static_cast<std::uint8_t>(nListKind));
        rec.PutText(PhantlingRankItemLayout::TYPE_NAME, typeName,
                    PhantlingRankItemLayout::TEXT_SIZE);
        rec.PutText(PhantlingRankItemLayout::CAPTION, caption, PhantlingRankItemLayout::TEXT_SIZE);
        IRoleDataEx* pData = RoleDataExQuery();
        const auto idKind = static_cast<std::uint32_t>(nKind);
        pData->SetRecord(ROLETABLE_PHANTLING_RANK_ITEM,
                         RoleKey(idKind, static_cast<std::uint32_t>(nPosition)), rec);
        // The count is one more than the highest position and does not depend on the order of the
        // lines. After positions 0 and 3 it is 4, although 1 and 2 have no record, so a count does
        // not promise that each position below it is filled.
        const CRoleRecord* pCount = pData->GetRecord(ROLETABLE_PHANTLING_RANK_COUNT, idKind);
        const std::uint32_t nCount = pCount != nullptr ? pCount->U32(0) : 0;
        // The count is raised but not lowered, so a line for a lower position that comes later
        // leaves it alone.
        if (nCount < static_cast<std::uint32_t>(nPosition) + 1) {
            CRoleRecord count(4);
            count.PutU32(0, static_cast<std::uint32_t>(nPosition) + 1);
            pData->SetRecord(ROLETABLE_PHANTLING_RANK_COUNT, idKind, count);
        }
        return true;
    }
    if (kind == "typeshow") {
        // What the attribute window shows of a type (0: the default): the
        // picture over the model, its effect, the special function's
        // picture ("-" for none) and its explanation (the rest of the line).
        std::string type, picture, effect, special, tip;
        in >> type >> picture >> effect >> special;
        std::getline(in >> std::ws, tip);
        long long idType = 0;
        // Changes its argument and judges it at once: "-" becomes an empty text, and the result
        // says whether the name fits its field.
        const auto Name = [](std::string& name) {
            if (name == "-")
                name.clear();
            return name.size() < PHANTLING_TYPE_SHOW_NAME;
        };
        // The test for an empty special word has to come before Name, which turns "-" into an
        // empty text; afterwards a missing word and "-" would look the same. As the last of the
        // words it also vouches for the two before it. The explanation may be empty.
        if (!ParseNumber(type, 0, 0xFFFFFFFFLL, idType) || special.empty() || !Name(picture) ||
            !Name(effect) || !Name(special) || tip.size() >= PHANTLING_TYPE_SHOW_TIP)
            return false;
        CRoleRecord rec(PHANTLING_TYPE_SHOW_SIZE);
        rec.PutText(PHANTLING_TYPE_SHOW_PICTURE, picture, PHANTLING_TYPE_SHOW_NAME);
        rec.PutText(PHANTLING_TYPE_SHOW_EFFECT, effect, PHANTLING_TYPE_SHOW_NAME);
        rec.PutText(PHANTLING_TYPE_SHOW_SPECIAL, special, PHANTLING_TYPE_SHOW_NAME);
        rec.PutText(PHANTLING_TYPE_SHOW_SPECIAL_TIP, tip, PHANTLING_TYPE_SHOW_TIP);
        RoleDataExQuery()->SetRecord(ROLETABLE_PHANTLING_TYPE_SHOW,
                                     static_cast<std::uint64_t>(idType), rec);
        return true;
    }
    if (kind == "previewfigure") {
        // Where the windows stand a type's turning figure: its look, the
        // offset from the window's foot point and the zoom in percent.
        std::string type, look, x, y, zoom;
        in >> type >> look >> x >> y >> zoom;
        long long idType = 0, nLook = 0, nX = 0, nY = 0, nZoom = 0;
        // The offsets reach 1000 to either side, and the zoom must be at least 1, so a figure
        // cannot be given a size of zero.
        if (!ParseNumber(type, 0, 0xFFFFFFFFLL, idType) ||
            !ParseNumber(look, 0, 0x7FFFFFFF, nLook) || !ParseNumber(x, -1000, 1000, nX) ||
            !ParseNumber(y, -1000, 1000, nY) || !ParseNumber(zoom, 1, 1000, nZoom) ||
            !AtLineEnd(in))
            return false;
        CRoleRecord rec(16);
        rec.PutU32(PREVIEWFIGURE_LOOK, static_cast<std::uint32_t>(nLook));
        // Signed values are stored in their two's-complement bits.
        rec.PutU32(PREVIEWFIGURE_OFFSET_X, static_cast<std::uint32_t>(nX));
        rec.PutU32(PREVIEWFIGURE_OFFSET_Y, static_cast<std::uint32_t>(nY));
        rec.PutU32(PREVIEWFIGURE_ZOOM, static_cast<std::uint32_t>(nZoom));
        RoleDataQuery()->SetRecord(ROLETABLE_PREVIEW_FIGURE, static_cast<std::uint64_t>(idType),
                                   rec);
        return true;
    }
    // Reached when no branch knows the first word. IsHandLineKind then decides which reason is
    // reported.
    return false;
}

// Tells a known kind with bad values from an unknown word, for the message alone; it has no say in
// whether a line is taken. A kind added to TakeLine but neither listed here nor carrying the
// prefix would be reported as unknown when its values are bad.
bool IsHandLineKind(const std::string& kind) {
    if (kind.rfind(ROLE_HAND_LINE_PREFIX, 0) == 0)
        return true;
    return std::any_of(kRoleHandLineKinds, kRoleHandLineKinds + kRoleHandLineKindCount,
                       [&kind](const char* pszKind) { return kind == pszKind; });
}

} // namespace

// Reads the file and returns how many lines were stored. A refused line is logged and the reading
// goes on with the next, so the result alone does not show whether the file was wholly good.
int LoadRoleDataFile(const std::string& path) {
    int nTaken = 0;
    // The callback holds nTaken by reference, so it must have run for all lines by the time this
    // call returns; the count is returned right after it.
    ForEachTableLine(
        path, {MAX_FILE_BYTES, MAX_LINE, MAX_FILE_LINES}, "Role data file", path,
        [&nTaken, &path](const std::string& line, int nLine) {
            std::istringstream words(line);
            std::string kind;
            words >> kind;
            std::string why;
            bool bTaken = false;
            // Table lines are looked up first, so a kind known to both goes to the table's reader
            // and its branch in TakeLine is not used.
            if (const RoleTableLine* pRow = FindRoleTableLine(kind)) {
                std::string values;
                // Takes what is left behind the kind, the blank before it included. TakeLine below
                // gets the whole line instead and reads the kind again for itself.
                std::getline(words, values);
                bTaken = TakeRoleTableLine(*pRow, values, why);
            } else {
                bTaken = TakeLine(line, why);
                // A reason given by TakeLine is kept because it names the value and its limit; the
                // general wording fills in when there is none.
                if (!bTaken && why.empty())
                    why = IsHandLineKind(kind) ? "its values do not read" : "no such line kind";
            }
            // The message needs both the file and the line number, since lines are refused one at
            // a time. The kind is cut to 32 characters, so a long first word cannot flood the log.
            if (!bTaken) {
                // The formats of the hand-written kinds are listed with their
                // reader (world/RoleDataFile.h), the table lines' in
                // docs/roledata.md, where a list in the message would fall
                // behind.
                LogMsg("Role data file %s line %d refused: a \"%.32s\" line: %s (the formats "
                       "are in docs/roledata.md).",
                       path.c_str(), nLine, kind.c_str(), why.c_str());
                return;
            }
            ++nTaken;
        });
    return nTaken;
}
