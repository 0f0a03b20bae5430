// The battle field's records of the role data file: formation marks, the
// camps' marked cells, the area marks of a battle map, weapon records, flat
// monster looks, the game master's cell effects, the start places and the
// camera paths.
#include "world/RoleDataLines.h"

#include "roledata/BattleTables.h"
#include "roledata/RoleData.h"
#include "world/RoleDataFile.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr long long CELL_REACH = 1000;
constexpr long long LOOK_MAX = 0xFFFF;
// A camera path holds at least one key and at most this many.
constexpr std::size_t PATH_KEYS_MAX = 32;
constexpr long long PATH_TIME_MAX = 600000;
// Reals a camera key may hold: field of view and places on the field.
constexpr float PATH_REAL_REACH = 1.0e6f;

// "-" stands for no name; a name must fit its field with its terminator.
bool TakeName(const std::string& text, std::size_t nSize, std::string& out) {
    if (text.empty() || text.size() >= nSize)
        return false;
    out = text == "-" ? std::string() : text;
    return true;
}

// A real number within +/- PATH_REAL_REACH, the whole word.
bool TakeReal(const std::string& word, float& out) {
    if (word.empty())
        return false;
    char* end = nullptr;
    const float f = std::strtof(word.c_str(), &end);
    if (end == nullptr || *end != '\0' || !std::isfinite(f) || std::fabs(f) > PATH_REAL_REACH)
        return false;
    out = f;
    return true;
}

// camerapath <name> <key> [<key> ...]: each key its time in milliseconds
// after the path's start, its field of view, the eye's x, z, y and the
// look-at point's x, z, y, as a path record keeps them.
bool TakeCameraPath(std::istringstream& in) {
    using namespace BattleFieldLayout;
    std::string name;
    in >> name;
    if (name.empty() || name.size() >= BattleTableLayout::TABLE_NAME_SIZE)
        return false;
    CRoleRecord rec;
    std::size_t nKeys = 0;
    for (std::string word; in >> word;) {
        if (nKeys == PATH_KEYS_MAX)
            return false;
        const std::size_t off = nKeys * PATH_KEY_SIZE;
        long long nTime = 0;
        if (!ParseNumber(word, 0, PATH_TIME_MAX, nTime))
            return false;
        rec.PutU32(off + KEY_TIME, static_cast<std::uint32_t>(nTime));
        for (const std::size_t field :
             {KEY_FOV, KEY_EYE_X, KEY_EYE_Z, KEY_EYE_Y, KEY_LOOK_X, KEY_LOOK_Z, KEY_LOOK_Y}) {
            float f = 0.0f;
            if (!(in >> word) || !TakeReal(word, f))
                return false;
            std::uint32_t bits = 0;
            std::memcpy(&bits, &f, sizeof bits);
            rec.PutU32(off + field, bits);
        }
        ++nKeys;
    }
    if (nKeys == 0)
        return false;
    RoleDataExQuery()->SetRecordByName(ROLETABLE_CAMERA_PATH, name, rec);
    return true;
}

// A clock warp's intervals: at most this many, each within this many ms.
constexpr std::size_t WARP_INTERVALS_MAX = 8;
constexpr long long WARP_TIME_MAX = 600000;

// clockwarp <table key> <mount> <look> <view value> <action> <start> <end>
// <duration> [...]: the intervals in which the other fighters' clock runs
// from start to end over duration ms, while a fighter of that mount, look
// and view value plays the action.
bool TakeClockWarp(std::istringstream& in) {
    using namespace ClockWarpLayout;
    long long n[5] = {};
    if (!TakeNumbers(in, n, 1, 0, TABLE_KEY_LAST) || !TakeNumbers(in, n + 1, 2, 0, LOOK_MAX) ||
        !TakeNumbers(in, n + 3, 2, 0, 999))
        return false;
    CRoleRecord rec;
    std::size_t nIntervals = 0;
    for (std::string word; in >> word;) {
        long long t[3] = {};
        if (nIntervals == WARP_INTERVALS_MAX || !ParseNumber(word, 0, WARP_TIME_MAX, t[0]) ||
            !TakeNumbers(in, t + 1, 2, 0, WARP_TIME_MAX) || t[1] < t[0] || t[2] == 0)
            return false;
        const std::size_t off = INTERVALS + nIntervals * INTERVAL_SIZE;
        for (std::size_t i = 0; i < 3; ++i)
            rec.PutU32(off + i * 4, static_cast<std::uint32_t>(t[i]));
        ++nIntervals;
    }
    if (nIntervals == 0)
        return false;
    rec.PutU32(COUNT, static_cast<std::uint32_t>(nIntervals));
    RoleDataExQuery()->SetRecord(TABLE_BASE + static_cast<int>(n[0]),
                                 static_cast<std::uint64_t>(IntervalKey(n[1], n[2], n[3], n[4])),
                                 rec);
    return true;
}

} // namespace

bool IsBattleFieldLine(const std::string& kind) {
    return kind == "formation" || kind == "markcell" || kind == "pitchmark" ||
           kind == "weaponrecord" || kind == "flatlook" || kind == "celleffect" ||
           kind == "startplace" || kind == "camerapath" || kind == "clockwarp";
}

bool TakeBattleFieldLine(const std::string& kind, std::istringstream& in) {
    using namespace BattleTableLayout;
    if (kind == "camerapath")
        return TakeCameraPath(in);
    if (kind == "clockwarp")
        return TakeClockWarp(in);
    if (kind == "formation") {
        // A formation's marks: the one the formation left shows no more,
        // its own shows at the camp's formation point.
        long long nFormation = 0;
        std::string left, mark, strLeft, strMark;
        if (!TakeNumbers(in, &nFormation, 1, 0, 0xFFFFFFFFLL))
            return false;
        in >> left >> mark;
        if (!TakeName(left, TABLE_NAME_SIZE, strLeft) ||
            !TakeName(mark, TABLE_NAME_SIZE, strMark) || !AtLineEnd(in))
            return false;
        CRoleRecord rec(2 * TABLE_NAME_SIZE);
        rec.PutText(FORMATION_LEFT_MARK, strLeft, TABLE_NAME_SIZE);
        rec.PutText(FORMATION_MARK, strMark, TABLE_NAME_SIZE);
        RoleDataExQuery()->SetRecord(TABLE_FORMATION, static_cast<std::uint64_t>(nFormation), rec);
        return true;
    }
    if (kind == "markcell") {
        // A marked cell: key 2 the hero's side's formation point, 1 the
        // other side's.
        long long n[3] = {};
        if (!TakeNumbers(in, n, 1, 0, 0xFFFFFFFFLL) ||
            !TakeNumbers(in, n + 1, 2, -CELL_REACH, CELL_REACH) || !AtLineEnd(in))
            return false;
        CRoleRecord rec(8);
        rec.PutU32(0, static_cast<std::uint32_t>(n[1]));
        rec.PutU32(4, static_cast<std::uint32_t>(n[2]));
        RoleDataQuery()->SetRecord(TABLE_MARKED_CELL, static_cast<std::uint64_t>(n[0]), rec);
        return true;
    }
    if (kind == "pitchmark") {
        long long idDoc = 0;
        std::string blue, red, strBlue, strRed;
        if (!TakeNumbers(in, &idDoc, 1, 0, 0xFFFFFFFFLL))
            return false;
        in >> blue >> red;
        if (!TakeName(blue, TABLE_NAME_SIZE, strBlue) || !TakeName(red, TABLE_NAME_SIZE, strRed) ||
            !AtLineEnd(in))
            return false;
        CRoleRecord rec(PITCH_RED + TABLE_NAME_SIZE);
        rec.PutText(PITCH_BLUE, strBlue, TABLE_NAME_SIZE);
        rec.PutText(PITCH_RED, strRed, TABLE_NAME_SIZE);
        RoleDataExQuery()->SetRecord(BattleTableLayout::TABLE_PITCH_MARK,
                                     static_cast<std::uint64_t>(idDoc), rec);
        return true;
    }
    if (kind == "weaponrecord") {
        // side (1, 2), look, weapon kind, launch offsets a, b, height c, hit
        // delay in ms.
        long long n[7] = {};
        if (!TakeNumbers(in, n, 1, 1, 2) || !TakeNumbers(in, n + 1, 1, 0, LOOK_MAX) ||
            !TakeNumbers(in, n + 2, 1, 0, 9999) ||
            !TakeNumbers(in, n + 3, 3, -CELL_REACH, CELL_REACH) ||
            !TakeNumbers(in, n + 6, 1, 0, 60000) || !AtLineEnd(in))
            return false;
        CRoleRecord rec(WEAPON_RECORD_SIZE);
        rec.PutU32(WEAPON_LAUNCH_A, static_cast<std::uint32_t>(n[3]));
        rec.PutU32(WEAPON_LAUNCH_B, static_cast<std::uint32_t>(n[4]));
        rec.PutU32(WEAPON_LAUNCH_HEIGHT, static_cast<std::uint32_t>(n[5]));
        rec.PutU32(WEAPON_HIT_DELAY, static_cast<std::uint32_t>(n[6]));
        const auto nSideLook = static_cast<std::uint32_t>(n[0] * 65536 + n[1]);
        RoleDataExQuery()->SetRecord(BattleTableLayout::TABLE_WEAPON_RECORD,
                                     RoleKey(nSideLook, static_cast<std::uint32_t>(n[2])), rec);
        return true;
    }
    if (kind == "startplace") {
        // Where a fighter stands while the fighters come in: map, camp and
        // place, then its cell and facing.
        long long n[6] = {};
        if (!TakeNumbers(in, n, 3, 0, 0xFFFFFFFFLL) ||
            !TakeNumbers(in, n + 3, 2, -CELL_REACH, CELL_REACH) ||
            !TakeNumbers(in, n + 5, 1, 0, 7) || !AtLineEnd(in))
            return false;
        CRoleRecord rec(STARTPLACE_SIZE);
        for (int i = 0; i < 3; ++i)
            rec.PutU32(STARTPLACE_CELL + static_cast<std::size_t>(i) * 4,
                       static_cast<std::uint32_t>(n[3 + i]));
        RoleDataQuery()->SetRecordByName(ROLETABLE_BATTLE_START_PLACE,
                                         BattleRecordKey({n[0], n[1], n[2]}), rec);
        return true;
    }
    if (kind == "flatlook") {
        // A monster look drawn as a flat picture, moved by screen offsets.
        long long n[3] = {};
        if (!TakeNumbers(in, n, 1, 0, LOOK_MAX) ||
            !TakeNumbers(in, n + 1, 2, -CELL_REACH, CELL_REACH) || !AtLineEnd(in))
            return false;
        CRoleRecord rec(LOOK_OFFSET_Y + 4);
        rec.PutText(LOOK_KIND, "2D", LOOK_KIND_SIZE);
        rec.PutU32(LOOK_OFFSET_X, static_cast<std::uint32_t>(n[1]));
        rec.PutU32(LOOK_OFFSET_Y, static_cast<std::uint32_t>(n[2]));
        RoleDataExQuery()->SetRecord(BattleTableLayout::TABLE_LOOK_RECORD,
                                     static_cast<std::uint64_t>(n[0]), rec);
        return true;
    }
    // celleffect <x> <y> <height> <name>: in the file's order.
    long long n[3] = {};
    std::string name, strName;
    if (!TakeNumbers(in, n, 2, -CELL_REACH, CELL_REACH) || !TakeNumbers(in, n + 2, 1, -4096, 4096))
        return false;
    in >> name;
    if (!TakeName(name, TABLE_NAME_SIZE, strName) || !AtLineEnd(in))
        return false;
    CRoleRecord rec(CELL_EFFECT_NAME + TABLE_NAME_SIZE);
    rec.PutU32(CELL_EFFECT_X, static_cast<std::uint32_t>(n[0]));
    rec.PutU32(CELL_EFFECT_Y, static_cast<std::uint32_t>(n[1]));
    rec.PutU32(CELL_EFFECT_HEIGHT, static_cast<std::uint32_t>(n[2]));
    rec.PutText(CELL_EFFECT_NAME, strName, TABLE_NAME_SIZE);
    IRoleData* pData = RoleDataExQuery();
    pData->SetRecord(
        BattleTableLayout::TABLE_CELL_EFFECT,
        static_cast<std::uint64_t>(pData->GetRecordAmount(BattleTableLayout::TABLE_CELL_EFFECT)),
        rec);
    return true;
}
