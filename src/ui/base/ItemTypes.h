#pragma once
// What the windows read about an item type: the item-type record (extended
// role data, table 138, by type id), the addition record of a type and
// upgrade level (table 139), the weapon names (72), the tip texts (30) and
// the face records (31) of item types, and the functions on a type id that
// the tips, grids and images share. The tables are ours: the program reads
// them from data/roledata/items.txt (LoadItemTables), tests fill them.
#include "feature/ItemTypeLayout.h"
#include "roledata/RoleData.h"

#include <cstddef>
#include <cstdint>
#include <string>

class CRoleRecord;

// Restriction flags of an item type: an item of such a type asks before it
// is dropped on the ground.
constexpr std::uint8_t ITEMRESTRICT_ASK_DROP = 0x40;

// The item-type record as the tips read it.
struct SItemTypeInfo {
    std::string szName;
    std::uint8_t ucReqProfession = 0;
    std::uint8_t ucReqLevel = 0;
    std::uint8_t ucReqSex = 0;
    std::uint8_t ucCount = 0;
    std::uint32_t dwPrice = 0;
    std::uint32_t dwPrice2 = 0;
    std::uint16_t usMaxDurability = 0;
    std::uint16_t usAttr[10] = {};
    std::uint32_t dwMaxPlus = 0;
    std::uint32_t dwReqWeaponLevel = 0;
    std::uint8_t ucPosition = 0;
    std::string pszNote;
};

// The type's record; false when there is none.
bool GetItemTypeInfo(std::uint32_t idType, SItemTypeInfo& out);
// The addition record of (type / 10 x 10, level), or null.
const CRoleRecord* GetItemAddition(std::uint32_t idType, std::uint32_t nLevel);

// The equipment position of the type (its record's, 0 without one).
int GetItemPosition(std::uint32_t idType);
// The restriction flags of the type (its record's, 0 without one).
std::uint8_t GetItemRestrictFlags(std::uint32_t idType);
// Positions 1 to 9.
bool IsEquipmentType(std::uint32_t idType);
// Equipment whose position is neither 7 nor 9.
bool IsShownEquipmentType(std::uint32_t idType);
// type % 10 for equipment when that digit is below 5, else 0.
int GetItemQuality(std::uint32_t idType);
// The colour grade of an equipment type: its quality digit.
inline int GetItemColorGrade(std::uint32_t idType) {
    return GetItemQuality(idType);
}
// Texts 160000-160004 by quality; "" for non-equipment.
const char* GetQualityText(std::uint32_t idType);
// Text 160470 + position for positions 0-9, else null.
const char* GetItemPositionText(std::uint32_t idType);
// type % 1000000 / 1000 for positions 4 and 5, else 0.
int GetWeaponType(std::uint32_t idType);
// The required byte is 0 or equals the profession / 10.
bool IsProfessionAllowedFor(std::uint32_t nProfession, std::uint8_t ucReq);
// Text 200901-200912 of a gem type 8001001-8001012 into buf; "" otherwise.
const char* GetGemEffectText(std::uint32_t idGemType, char* buf, std::size_t size);

// Reads the item tables from a file of ours (see ItemTypes.cpp). A malformed
// line is logged with its number and skipped; a missing file is no fault.
// Returns the records taken.
int LoadItemTables(const std::string& path);
