#pragma once
// What the windows read about an item type: the item-type record (extended
// role data, table 138, by type id), the addition record of a type and
// upgrade level (table 139), the weapon names (72), the tip texts (30) and
// the face records (31) of item types, and the functions on a type id that
// the tips, grids and images share (those on a type id's digits are the
// item's own, feature/Item.h). The tables are ours: the program reads
// them from data/roledata/items.txt (LoadItemTables), tests fill them.
#include "feature/Item.h"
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
    std::string pszNote;
};

// The type's record; false when there is none. A caller that cannot act
// without the type names itself as pszAsker, and the miss is logged once.
bool GetItemTypeInfo(std::uint32_t idType, SItemTypeInfo& out, const char* pszAsker = nullptr);
// The addition record of (type / 10 x 10, level), or null.
const CRoleRecord* GetItemAddition(std::uint32_t idType, std::uint32_t nLevel);

// Reads the item tables from a file of ours (see ItemTypes.cpp). A malformed
// line is logged with its number and skipped; a missing file is no fault.
// Returns the records taken.
int LoadItemTables(const std::string& path);
