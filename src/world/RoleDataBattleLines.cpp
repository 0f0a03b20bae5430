// The battle field's records of the role data file: formation marks, the
// camps' marked cells, the area marks of a battle map, weapon records, flat
// monster looks, the game master's cell effects and the start places.
#include "world/RoleDataLines.h"

#include "roledata/BattleTables.h"
#include "roledata/RoleData.h"
#include "world/RoleDataFile.h"

#include <cstdint>

namespace {

constexpr long long CELL_REACH = 1000;
constexpr long long LOOK_MAX = 0xFFFF;

// "-" stands for no name; a name must fit its field with its terminator.
bool TakeName(const std::string& text, std::size_t nSize, std::string& out) {
    if (text.empty() || text.size() >= nSize)
        return false;
    out = text == "-" ? std::string() : text;
    return true;
}

} // namespace

bool IsBattleFieldLine(const std::string& kind) {
    return kind == "formation" || kind == "markcell" || kind == "pitchmark" ||
           kind == "weaponrecord" || kind == "flatlook" || kind == "celleffect" ||
           kind == "startplace";
}

bool TakeBattleFieldLine(const std::string& kind, std::istringstream& in) {
    using namespace BattleTableLayout;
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
