// The skill tree's records of the role data file: its entries, its pages
// and their buttons, the skills' names and descriptions and the fixed skills'
// top levels.
#include "world/RoleDataLines.h"

#include "role/MagicSet.h"
#include "roledata/RoleData.h"

#include <cstdint>
#include <sstream>
#include <string>

namespace {

// The key of the first two numbers of a line.
std::uint64_t PairKey(const long long* n) {
    // The casts drop nothing as long as callers have already bounded both numbers to 32 bits,
    // which each line kind here does in its TakeNumbers call.
    return RoleKey(static_cast<std::uint32_t>(n[0]), static_cast<std::uint32_t>(n[1]));
}

// A copy of the page record a button or decoration line adds to; false
// without it (the page's line comes first).
bool PageRecord(std::uint64_t key, CRoleRecord& rec) {
    // The table is asked on every call, so a page counts as present only once its skillpage line
    // has been stored.
    const CRoleRecord* pPage = RoleDataExQuery()->GetRecord(ROLETABLE_SKILLTREE_PAGE, key);
    if (pPage == nullptr)
        return false;
    // The caller edits this copy, and the table sees the change only when the caller stores it
    // back under the same key.
    rec = *pPage;
    return true;
}

} // namespace

// The skill tree's lines: its entries, its pages and their buttons, the
// skills' names and descriptions, the fixed skills' top levels.
bool TakeSkillTreeLine(const std::string& kind, std::istringstream& in) {
    if (kind == "skilltree") {
        namespace L = SkillTreeEntryLayout;
        long long n[18] = {};
        // Eighteen numbers exactly: eight single fields, six prerequisites, three crystals and the
        // money. Column 0 to 3 and row 0 to 8 give 36 cells, as many as the slots a skillpage line
        // lays out, so both limits and that grid have to change together.
        if (!TakeNumbers(in, n, 18, 0, 0xFFFFFFFFLL) || !AtLineEnd(in) || n[2] < 1 || n[2] > 3 ||
            n[4] > 255 || n[6] > 3 || n[7] > 8)
            return false;
        CRoleRecord rec(L::SIZE);
        rec.PutU32(L::ENTRY, static_cast<std::uint32_t>(n[0]));
        rec.PutU32(L::PROFESSION_CLASS, static_cast<std::uint32_t>(n[1]));
        rec.PutU32(L::PAGE, static_cast<std::uint32_t>(n[2]));
        rec.PutU32(L::SKILL, static_cast<std::uint32_t>(n[3]));
        rec.PutU32(L::LEVEL, static_cast<std::uint32_t>(n[4]));
        rec.PutU32(L::REQ_LEVEL, static_cast<std::uint32_t>(n[5]));
        // Column and row are 16-bit fields, unlike their neighbours; the limits of 3 and 8 checked
        // above keep the narrowing exact.
        rec.PutU16(L::COLUMN, static_cast<std::uint16_t>(n[6]));
        rec.PutU16(L::ROW, static_cast<std::uint16_t>(n[7]));
        for (std::size_t i = 0; i < 6; ++i)
            rec.PutU32(L::PREREQUISITES + 4 * i, static_cast<std::uint32_t>(n[8 + i]));
        for (std::size_t i = 0; i < 3; ++i)
            rec.PutU32(L::CRYSTALS + 4 * i, static_cast<std::uint32_t>(n[14 + i]));
        rec.PutU32(L::MONEY, static_cast<std::uint32_t>(n[17]));
        // Stored under the entry number alone. The page is not looked up, so an entry line may
        // come before its page's line.
        RoleDataExQuery()->SetRecord(ROLETABLE_SKILLTREE_ENTRY, static_cast<std::uint64_t>(n[0]),
                                     rec);
        return true;
    }
    if (kind == "skillpage") {
        namespace L = SkillTreePageLayout;
        long long n[10] = {};
        std::string picture;
        long long grid[8] = {};
        // The order of the tests is the order of the line: ten numbers, the picture, then eight
        // more. Each call consumes the stream, so they cannot be swapped. The picture is read as
        // one word and cannot hold a space.
        if (!TakeNumbers(in, n, 10, 0, 4096) || !(in >> picture) ||
            !TakeNumbers(in, grid, 8, 0, 4096) || !AtLineEnd(in) || n[1] < 1 || n[1] > 3)
            return false;
        CRoleRecord rec(L::SIZE);
        // Listed in the order the numbers stand on the line: n[0] and n[1] form the key, so entry
        // i here takes n[2 + i].
        const std::size_t fields[8] = {L::SLOT_W, L::SLOT_H, L::AREA_X,    L::AREA_Y,
                                       L::AREA_W, L::AREA_H, L::PICTURE_W, L::PICTURE_H};
        for (std::size_t i = 0; i < 8; ++i)
            rec.PutU32(fields[i], static_cast<std::uint32_t>(n[2 + i]));
        rec.PutText(L::PICTURE, picture, L::NAME_SIZE);
        // The tree slots stand on a grid: origin and step.
        for (std::size_t i = 0; i < 36; ++i) {
            // Slots run row by row, four to a row. With an origin of 10, 20 and steps of 50, 60,
            // slot 6 is column 2 of row 1 and lands at 110, 80.
            const long long x = grid[0] + static_cast<long long>(i % 4) * grid[2];
            const long long y = grid[1] + static_cast<long long>(i / 4) * grid[3];
            rec.PutU32(L::SLOTS + 8 * i, static_cast<std::uint32_t>(x));
            rec.PutU32(L::SLOTS + 8 * i + 4, static_cast<std::uint32_t>(y));
        }
        // The last four grid numbers are not part of the slot positions; they go in directly
        // behind the 36 x, y pairs, 288 bytes after SLOTS.
        for (std::size_t i = 0; i < 4; ++i)
            rec.PutU32(L::SLOTS + 8 * 36 + 4 * i, static_cast<std::uint32_t>(grid[4 + i]));
        // The record is built from this line alone and carries over nothing from a page already
        // stored, so button and decoration lines have to follow it.
        RoleDataExQuery()->SetRecord(ROLETABLE_SKILLTREE_PAGE, PairKey(n), rec);
        return true;
    }
    if (kind == "skillpagebutton") {
        namespace L = SkillTreePageLayout;
        long long n[7] = {};
        std::string picture;
        if (!TakeNumbers(in, n, 7, 0, 4096) || !(in >> picture) || !AtLineEnd(in) || n[2] < 1 ||
            n[2] > 3)
            return false;
        const std::uint64_t key = PairKey(n);
        CRoleRecord rec;
        if (!PageRecord(key, rec))
            return false;
        // Buttons count from 1 in the file and from 0 in the record: button 2 starts one
        // BUTTON_SIZE after BUTTONS. Only this button's fields change; the rest of the copied page
        // goes back as it was.
        const std::size_t at = L::BUTTONS + static_cast<std::size_t>(n[2] - 1) * L::BUTTON_SIZE;
        rec.PutU32(at + L::BUTTON_SHOWN, 1);
        rec.PutU32(at + L::BUTTON_X, static_cast<std::uint32_t>(n[3]));
        rec.PutU32(at + L::BUTTON_Y, static_cast<std::uint32_t>(n[4]));
        rec.PutU32(at + L::BUTTON_W, static_cast<std::uint32_t>(n[5]));
        rec.PutU32(at + L::BUTTON_H, static_cast<std::uint32_t>(n[6]));
        rec.PutText(at + L::BUTTON_PICTURE, picture, L::NAME_SIZE);
        RoleDataExQuery()->SetRecord(ROLETABLE_SKILLTREE_PAGE, key, rec);
        return true;
    }
    if (kind == "skillinfo") {
        long long id = 0;
        std::string field, text;
        in >> field;
        if (!ParseNumber(field, 1, 0xFFFFFFFFLL, id))
            return false;
        // With nothing after the id, the text stays empty and the line is refused below for want
        // of a name.
        std::getline(in >> std::ws, text);
        // "<name>|<level 1>|<level 2>|...": up to nine descriptions.
        std::vector<std::string> parts;
        std::size_t from = 0;
        // Cuts before each bar, and the push after the loop adds the tail, so there is always a
        // first part to test. "Slash|a|b" gives "Slash", "a" and "b"; an empty part between two
        // bars is kept, so later levels hold their places.
        for (std::size_t bar; (bar = text.find('|', from)) != std::string::npos; from = bar + 1)
            parts.push_back(text.substr(from, bar - from));
        parts.push_back(text.substr(from));
        if (parts[0].empty() || parts.size() > 1 + SkillTypeLayout::DESCRIPTIONS)
            return false;
        CRoleRecord rec(SkillTypeLayout::DESCRIPTION +
                        SkillTypeLayout::DESCRIPTIONS * SkillTypeLayout::DESCRIPTION_SIZE);
        rec.PutText(SkillTypeLayout::NAME, parts[0], SkillTypeLayout::NAME_SIZE);
        // Part 0 is the name, so the text of level i goes to description slot i - 1.
        for (std::size_t i = 1; i < parts.size(); ++i)
            rec.PutText(SkillTypeLayout::DESCRIPTION + (i - 1) * SkillTypeLayout::DESCRIPTION_SIZE,
                        parts[i], SkillTypeLayout::DESCRIPTION_SIZE);
        RoleDataExQuery()->SetRecord(ROLETABLE_SKILLTREE_SKILL, static_cast<std::uint64_t>(id),
                                     rec);
        return true;
    }
    if (kind == "skillfixedlevel") {
        namespace L = SkillFixedLevelLayout;
        long long n[4] = {};
        std::string description;
        // Two calls because the bounds differ: skill and level start at 1, while the two rates may
        // be 0 and end at 1000000.
        if (!TakeNumbers(in, n, 2, 1, 0xFFFFFFFFLL) || n[1] > 255 ||
            !TakeNumbers(in, n + 2, 2, 0, 1000000))
            return false;
        std::getline(in >> std::ws, description);
        // A missing description is accepted as empty, but one that would fill the whole field is
        // refused, not shortened.
        if (description.size() >= L::DESCRIPTION_SIZE)
            return false;
        CRoleRecord rec(L::SIZE);
        rec.PutText(L::DESCRIPTION, description, L::DESCRIPTION_SIZE);
        rec.PutU32(L::RATE_BASE, static_cast<std::uint32_t>(n[2]));
        rec.PutU32(L::RATE_STEP, static_cast<std::uint32_t>(n[3]));
        RoleDataExQuery()->SetRecord(ROLETABLE_SKILLTREE_FIXED_LEVEL, PairKey(n), rec);
        return true;
    }
    if (kind == "skilldecor") {
        namespace L = SkillTreePageLayout;
        long long n[6] = {};
        std::string picture;
        // The decoration's picture has no size of its own: it takes what remains of DECOR_SIZE
        // after DECOR_PICTURE, and a longer name refuses the line.
        if (!TakeNumbers(in, n, 6, 0, 4096) || !(in >> picture) || !AtLineEnd(in) || n[2] < 1 ||
            n[2] > 3 || n[5] < 1 || n[5] > 2 || picture.size() >= L::DECOR_SIZE - L::DECOR_PICTURE)
            return false;
        const std::uint64_t key = PairKey(n);
        CRoleRecord rec;
        if (!PageRecord(key, rec))
            return false;
        const std::size_t at = L::DECORATIONS + static_cast<std::size_t>(n[2] - 1) * L::DECOR_SIZE;
        rec.PutU32(at + L::DECOR_X, static_cast<std::uint32_t>(n[3]));
        rec.PutU32(at + L::DECOR_Y, static_cast<std::uint32_t>(n[4]));
        rec.PutU32(at + L::DECOR_KIND, static_cast<std::uint32_t>(n[5]));
        rec.PutU32(at + L::DECOR_PRESENT, 1);
        rec.PutText(at + L::DECOR_PICTURE, picture, L::DECOR_SIZE - L::DECOR_PICTURE);
        RoleDataExQuery()->SetRecord(ROLETABLE_SKILLTREE_PAGE, key, rec);
        return true;
    }
    if (kind == "skillmagic") {
        long long n[2] = {};
        if (!TakeNumbers(in, n, 2, 1, 0xFFFFFFFFLL) || n[1] > 255)
            return false;
        // A skill a battle casts also names its type code and what it
        // targets.
        long long battle[2] = {};
        // Both numbers or neither: "7 2" leaves type and target at 0, "7 2 16 1" stores 16 and 1,
        // and "7 2 16" is refused.
        if (std::string field; in >> field) {
            if (!ParseNumber(field, 0, 0x7FFFFFFF, battle[0]) ||
                !TakeNumbers(in, battle + 1, 1, 0, 14))
                return false;
        }
        if (!AtLineEnd(in))
            return false;
        // The fields the hero's skill list reads: the id and the level.
        CRoleRecord rec(MAGICTYPE_USE_LIMIT + 4);
        rec.PutU32(MAGICTYPE_ID, static_cast<std::uint32_t>(n[0]));
        rec.PutU32(MAGICTYPE_LEVEL, static_cast<std::uint32_t>(n[1]));
        rec.PutU32(MAGICTYPE_TYPE, static_cast<std::uint32_t>(battle[0]));
        rec.PutU32(MAGICTYPE_TARGET_TYPE, static_cast<std::uint32_t>(battle[1]));
        // This kind goes to the table behind RoleDataQuery, whereas the other kinds in this
        // function use RoleDataExQuery.
        RoleDataQuery()->SetRecord(ROLETABLE_MAGIC_TYPE, PairKey(n), rec);
        return true;
    }
    if (kind == "skillprofession") {
        long long n[2] = {};
        if (!TakeNumbers(in, n, 2, 0, 0xFFFFFFFFLL) || !AtLineEnd(in))
            return false;
        CRoleRecord rec(4);
        // The value written is always 1; the line has no way to state that a pair is not allowed.
        rec.PutU32(PROFESSIONSKILL_ALLOWED, 1);
        RoleDataExQuery()->SetRecord(ROLETABLE_PROFESSION_SKILL, PairKey(n), rec);
        return true;
    }
    if (kind == "skillfixed") {
        long long n[2] = {};
        if (!TakeNumbers(in, n, 2, 1, 0xFFFFFFFFLL) || !AtLineEnd(in) || n[1] > 255)
            return false;
        CRoleRecord rec(4);
        // Keyed by the skill alone, with the level as the value. The texts and rates of single
        // levels come from skillfixedlevel lines, and nothing here checks that they exist.
        rec.PutU32(0, static_cast<std::uint32_t>(n[1]));
        RoleDataExQuery()->SetRecord(ROLETABLE_SKILLTREE_FIXED, static_cast<std::uint64_t>(n[0]),
                                     rec);
        return true;
    }
    // A kind that merely starts with "skill" ends up here and is reported like a line that does
    // not parse.
    return false;
}
