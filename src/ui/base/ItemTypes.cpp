#include "ui/base/ItemTypes.h"

#include "dataset/DataPath.h"
#include "dataset/GameDataSet.h"
#include "foundation/BaseFunc.h"
#include "foundation/TableLines.h"
#include "roledata/RoleData.h"

#include <cstdio>
#include <sstream>

namespace IL = ItemTypeLayout;

bool GetItemTypeInfo(std::uint32_t idType, SItemTypeInfo& out, const char* pszAsker) {
    IRoleData* pEx = RoleDataExQuery();
    const CRoleRecord* r = pszAsker != nullptr
                               ? pEx->NeedRecord(ROLETABLE_ITEM_TYPE_INFO, idType, "type", pszAsker)
                               : pEx->GetRecord(ROLETABLE_ITEM_TYPE_INFO, idType);
    if (!r)
        return false;
    out.szName = r->Text(IL::NAME, IL::NAME_SIZE);
    out.ucReqProfession = r->U8(IL::REQ_PROFESSION);
    out.ucReqLevel = r->U8(IL::REQ_LEVEL);
    out.ucReqSex = r->U8(IL::REQ_SEX);
    out.ucCount = r->U8(IL::COUNT);
    out.dwPrice = r->U32(IL::PRICE);
    out.dwPrice2 = r->U32(IL::PRICE2);
    out.usMaxDurability = r->U16(IL::MAX_DURABILITY);
    for (int i = 0; i < 10; ++i)
        out.usAttr[i] = r->U16(IL::ATTR + 2 * static_cast<std::size_t>(i));
    out.dwMaxPlus = r->U32(IL::MAX_PLUS);
    out.dwReqWeaponLevel = r->U32(IL::REQ_WEAPON_LEVEL);
    out.pszNote = r->Text(IL::NOTE, IL::NOTE_SIZE);
    return true;
}

const CRoleRecord* GetItemAddition(std::uint32_t idType, std::uint32_t nLevel) {
    return RoleDataExQuery()->GetRecord(ROLETABLE_ITEM_ADDITION, RoleKey(idType / 10 * 10, nLevel));
}

// ---- the item tables file ----
//
//   ; comment
//   type <id> <position> <profession> <level> <sex> <count> <price> <price2>
//        <max durability> <max plus> <weapon level> <attr 1> .. <attr 10> <name> [<note>]
//   typeflags <id> <restrict> <gem slot 1> <gem slot 2> <use flags> <slot code>
//        <type flags>
//   addition <type / 10 x 10> <level> <value 1> <value 2> <bonus 1> .. <bonus 10>
//   weapon <weapon type> <name>       (the kinds in the order of their lines)
//   weaponlevel <level> <stored span> <gained span>
//   tiptext <type or entry id> <text>
//   face <type> <picture> <text 1> <text 2>
//   material <equipment type> <improve 1> .. <improve 4> <upgrade 1> .. <upgrade 4>
//   useeffect <type> <effect> <sound>   (either "-" for none: what a use
//        shows on the user and plays where it stands)
//   suit <type> <suit id>               the suit the type belongs to
//   typeextra <type> <plus value> <cursor>   (the addition an item of the
//        type is made with, whose ten-thousands part is its plus level; the
//        cursor file of its special use, "-" none)
//   typetext <type> <text>              the type's first text, beside its note
//
// Numbers are decimal and unsigned; names, pictures and the face texts are
// single words (a name's '_' shows as a space); a note or tip text is the
// rest of the line. Each field is checked against its width; a line that
// breaks a rule is logged with its number and skipped; a typeflags,
// useeffect, suit, typeextra or typetext line needs its type line before it. At most
// 4096 bytes a line and
// 4 MiB a file.

namespace {

constexpr std::size_t kMaxLine = 4096;
constexpr std::uintmax_t kMaxFile = 4u << 20;

bool ReadNumber(std::istringstream& in, std::uint64_t max, std::uint32_t& out) {
    std::string word;
    if (!(in >> word) || word.empty() || word.size() > 10)
        return false;
    for (char c : word)
        if (c < '0' || c > '9')
            return false;
    const std::uint64_t v = std::stoull(word);
    if (v > max)
        return false;
    out = static_cast<std::uint32_t>(v);
    return true;
}

std::string Rest(std::istringstream& in) {
    std::string rest;
    std::getline(in, rest);
    const std::size_t start = rest.find_first_not_of(" \t");
    return start == std::string::npos ? std::string() : rest.substr(start);
}

bool ParseLine(const std::string& line) {
    std::istringstream in(line);
    std::string kind;
    in >> kind;
    IRoleDataEx* data = RoleDataExQuery();
    std::uint32_t id = 0;
    if (!ReadNumber(in, 0xFFFFFFFFu, id))
        return false;
    CRoleRecord r;
    if (kind == "type") {
        std::uint32_t v[20] = {};
        static const std::uint64_t kMax[20] = {
            255,   255,         255,         255,   255,   0xFFFFFFFFu, 0xFFFFFFFFu,
            65535, 0xFFFFFFFFu, 0xFFFFFFFFu, 65535, 65535, 65535,       65535,
            65535, 65535,       65535,       65535, 65535, 65535};
        for (int i = 0; i < 20; ++i)
            if (!ReadNumber(in, kMax[i], v[i]))
                return false;
        std::string name;
        if (!(in >> name) || name.size() >= IL::NAME_SIZE)
            return false;
        const std::string note = Rest(in);
        if (note.size() >= IL::NOTE_SIZE)
            return false;
        r.PutU8(IL::POSITION, static_cast<std::uint8_t>(v[0]));
        r.PutU8(IL::REQ_PROFESSION, static_cast<std::uint8_t>(v[1]));
        r.PutU8(IL::REQ_LEVEL, static_cast<std::uint8_t>(v[2]));
        r.PutU8(IL::REQ_SEX, static_cast<std::uint8_t>(v[3]));
        r.PutU8(IL::COUNT, static_cast<std::uint8_t>(v[4]));
        r.PutU32(IL::PRICE, v[5]);
        r.PutU32(IL::PRICE2, v[6]);
        r.PutU16(IL::MAX_DURABILITY, static_cast<std::uint16_t>(v[7]));
        r.PutU32(IL::MAX_PLUS, v[8]);
        r.PutU32(IL::REQ_WEAPON_LEVEL, v[9]);
        for (int i = 0; i < 10; ++i)
            r.PutU16(IL::ATTR + 2 * static_cast<std::size_t>(i),
                     static_cast<std::uint16_t>(v[10 + i]));
        r.PutText(IL::NAME, TableName(name), IL::NAME_SIZE);
        r.PutText(IL::NOTE, note, IL::NOTE_SIZE);
        data->SetRecord(ROLETABLE_ITEM_TYPE_INFO, id, r);
        return true;
    }
    if (kind == "typeflags") {
        const CRoleRecord* pType = data->GetRecord(ROLETABLE_ITEM_TYPE_INFO, id);
        std::uint32_t v[6] = {};
        static const std::uint64_t kMax[6] = {255, 255, 255, 255, 999, 255};
        for (int i = 0; i < 6; ++i)
            if (!ReadNumber(in, kMax[i], v[i]))
                return false;
        if (pType == nullptr || !Rest(in).empty())
            return false;
        r = *pType;
        r.PutU8(IL::RESTRICT, static_cast<std::uint8_t>(v[0]));
        r.PutU8(IL::GEM1, static_cast<std::uint8_t>(v[1]));
        r.PutU8(IL::GEM2, static_cast<std::uint8_t>(v[2]));
        r.PutU8(IL::USE_FLAGS, static_cast<std::uint8_t>(v[3]));
        r.PutU32(IL::SLOT_CODE, v[4]);
        r.PutU8(IL::TYPE_FLAGS, static_cast<std::uint8_t>(v[5]));
        data->SetRecord(ROLETABLE_ITEM_TYPE_INFO, id, r);
        return true;
    }
    if (kind == "suit") {
        // The suit the type belongs to (its piece count is the role data's
        // "suitpieces" line), after the type's own line.
        const CRoleRecord* pType = data->GetRecord(ROLETABLE_ITEM_TYPE_INFO, id);
        std::uint32_t idSuit = 0;
        if (pType == nullptr || !ReadNumber(in, 0xFFFFFFFFu, idSuit) || !Rest(in).empty())
            return false;
        r = *pType;
        r.PutU32(IL::SUIT_ID, idSuit);
        data->SetRecord(ROLETABLE_ITEM_TYPE_INFO, id, r);
        return true;
    }
    if (kind == "addition") {
        std::uint32_t level = 0;
        if (!ReadNumber(in, 0xFFFFFFFFu, level))
            return false;
        for (std::size_t i = 0; i < 12; ++i) {
            std::uint32_t v = 0;
            if (!ReadNumber(in, 0xFFFFFFFFu, v))
                return false;
            r.PutU32(4 * i, v);
        }
        data->SetRecord(ROLETABLE_ITEM_ADDITION, RoleKey(id, level), r);
        return true;
    }
    if (kind == "material") {
        // Which improvement and upgrade materials the equipment type takes.
        for (std::size_t i = 0; i < 8; ++i) {
            std::uint32_t v = 0;
            if (!ReadNumber(in, 0xFFFFFFFFu, v))
                return false;
            r.PutU32(MaterialLayout::IMPROVE_FIRST + MaterialLayout::STEP * i, v);
        }
        if (!Rest(in).empty())
            return false;
        data->SetRecord(ROLETABLE_ITEM_MATERIAL, id, r);
        return true;
    }
    if (kind == "weapon") {
        std::string name;
        if (!(in >> name) || name.size() >= IL::WEAPON_NAME_SIZE)
            return false;
        r.PutText(0, TableName(name), IL::WEAPON_NAME_SIZE);
        data->SetRecord(ROLETABLE_WEAPON_NAME, id, r);
        data->SetRecord(ROLETABLE_WEAPON_KIND, id, CRoleRecord().PutU32(0, id));
        return true;
    }
    if (kind == "weaponlevel") {
        std::uint32_t spans[2] = {};
        for (std::uint32_t& span : spans)
            if (!ReadNumber(in, 0xFFFFFFFFu, span))
                return false;
        if (!Rest(in).empty())
            return false;
        r.PutU64(WeaponLevelLayout::SPAN_STORED, spans[0]);
        r.PutU64(WeaponLevelLayout::SPAN_GAINED, spans[1]);
        data->SetRecord(ROLETABLE_WEAPON_LEVEL, id, r);
        const CRoleRecord* pTop = data->GetRecord(ROLETABLE_WEAPON_LEVEL_TOP, 0);
        if (pTop == nullptr || pTop->U32(0) < id)
            data->SetRecord(ROLETABLE_WEAPON_LEVEL_TOP, 0, CRoleRecord().PutU32(0, id));
        return true;
    }
    if (kind == "tiptext") {
        const std::string text = Rest(in);
        if (text.empty() || text.size() >= IL::TEXT_SIZE)
            return false;
        r.PutText(IL::TEXT, text, IL::TEXT_SIZE);
        data->SetRecord(ROLETABLE_ITEM_TIP_TEXT, id, r);
        return true;
    }
    if (kind == "useeffect") {
        const CRoleRecord* pType = data->GetRecord(ROLETABLE_ITEM_TYPE_INFO, id);
        std::string effect, sound;
        if (pType == nullptr || !(in >> effect >> sound) || !Rest(in).empty() ||
            effect.size() >= IL::USE_EFFECT_SIZE || sound.size() >= IL::USE_SOUND_SIZE)
            return false;
        r = *pType;
        std::uint8_t ucFlags = 0;
        if (effect != "-") {
            ucFlags |= IL::USE_EFFECT_SHOWN;
            r.PutText(IL::USE_EFFECT, effect, IL::USE_EFFECT_SIZE);
        }
        if (sound != "-") {
            ucFlags |= IL::USE_SOUND_PLAYED;
            r.PutText(IL::USE_SOUND, sound, IL::USE_SOUND_SIZE);
        }
        r.PutU8(IL::USE_FLAGS2, ucFlags);
        data->SetRecord(ROLETABLE_ITEM_TYPE_INFO, id, r);
        return true;
    }
    if (kind == "typeextra") {
        const CRoleRecord* pType = data->GetRecord(ROLETABLE_ITEM_TYPE_INFO, id);
        std::uint32_t dwPlus = 0;
        std::string cursor;
        if (pType == nullptr || !ReadNumber(in, 0xFFFFFFFFu, dwPlus) || !(in >> cursor) ||
            !Rest(in).empty() || cursor.size() >= IL::CURSOR_SIZE)
            return false;
        r = *pType;
        r.PutU32(IL::PLUS_VALUE, dwPlus);
        r.PutText(IL::CURSOR, cursor == "-" ? std::string() : cursor, IL::CURSOR_SIZE);
        data->SetRecord(ROLETABLE_ITEM_TYPE_INFO, id, r);
        return true;
    }
    if (kind == "typetext") {
        const CRoleRecord* pType = data->GetRecord(ROLETABLE_ITEM_TYPE_INFO, id);
        const std::string text = Rest(in);
        if (pType == nullptr || text.empty() || text.size() >= IL::TYPE_TEXT_SIZE)
            return false;
        r = *pType;
        r.PutText(IL::TYPE_TEXT, text, IL::TYPE_TEXT_SIZE);
        data->SetRecord(ROLETABLE_ITEM_TYPE_INFO, id, r);
        return true;
    }
    if (kind == "face") {
        std::string picture, text1, text2;
        if (!(in >> picture >> text1 >> text2))
            return false;
        for (const std::string* s : {&picture, &text1, &text2})
            if (s->size() >= IL::FACE_FIELD_SIZE)
                return false;
        r.PutText(IL::FACE_PICTURE, picture, IL::FACE_FIELD_SIZE);
        r.PutText(IL::FACE_TEXT1, text1, IL::FACE_FIELD_SIZE);
        r.PutText(IL::FACE_TEXT2, text2, IL::FACE_FIELD_SIZE);
        data->SetRecord(ROLETABLE_ITEM_FACE, id, r);
        return true;
    }
    return false;
}

} // namespace

int LoadItemTables(const std::string& path) {
    int taken = 0;
    ForEachTableLine(plat::data::FindDataFile(path), {kMaxFile, kMaxLine, 0}, "item tables", path,
                     [&](const std::string& line, int number) {
                         if (!ParseLine(line)) {
                             LogMsg("item tables %s line %d refused", path.c_str(), number);
                             return;
                         }
                         ++taken;
                     });
    return taken;
}
