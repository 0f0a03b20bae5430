#include "ui/base/ItemTypes.h"

#include "dataset/GameDataSet.h"
#include "foundation/SafeFormat.h"
#include "roledata/RoleData.h"

#include <cstdio>

namespace IL = ItemTypeLayout;

bool GetItemTypeInfo(std::uint32_t idType, SItemTypeInfo& out) {
    const CRoleRecord* r = RoleDataExQuery()->GetRecord(ROLETABLE_ITEM_TYPE_INFO, idType);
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
    out.ucPosition = r->U8(IL::POSITION);
    out.pszNote = r->Text(IL::NOTE, IL::NOTE_SIZE);
    return true;
}

const CRoleRecord* GetItemAddition(std::uint32_t idType, std::uint32_t nLevel) {
    return RoleDataExQuery()->GetRecord(ROLETABLE_ITEM_ADDITION, RoleKey(idType / 10 * 10, nLevel));
}

int GetItemPosition(std::uint32_t idType) {
    const CRoleRecord* r = RoleDataExQuery()->GetRecord(ROLETABLE_ITEM_TYPE_INFO, idType);
    return r ? r->U8(IL::POSITION) : 0;
}

bool IsEquipmentType(std::uint32_t idType) {
    const int pos = GetItemPosition(idType);
    return pos >= 1 && pos <= 9;
}

bool IsShownEquipmentType(std::uint32_t idType) {
    const int pos = GetItemPosition(idType);
    return IsEquipmentType(idType) && pos != 7 && pos != 9;
}

int GetItemQuality(std::uint32_t idType) {
    const int digit = static_cast<int>(idType % 10);
    return IsEquipmentType(idType) && digit < 5 ? digit : 0;
}

const char* GetQualityText(std::uint32_t idType) {
    if (!IsEquipmentType(idType))
        return "";
    return GameDataSetQuery()->GetStr(160000 + static_cast<std::uint32_t>(GetItemQuality(idType)));
}

const char* GetItemPositionText(std::uint32_t idType) {
    const int pos = GetItemPosition(idType);
    if (pos < 0 || pos > 9)
        return nullptr;
    return GameDataSetQuery()->GetStr(160470 + static_cast<std::uint32_t>(pos));
}

int GetWeaponType(std::uint32_t idType) {
    const int pos = GetItemPosition(idType);
    return pos == 4 || pos == 5 ? static_cast<int>(idType % 1000000 / 1000) : 0;
}

bool IsProfessionAllowedFor(std::uint32_t nProfession, std::uint8_t ucReq) {
    return ucReq == 0 || ucReq == nProfession / 10;
}

const char* GetGemEffectText(std::uint32_t idGemType, char* buf, std::size_t size) {
    if (!buf || size == 0)
        return buf;
    buf[0] = '\0';
    if (idGemType < 8001001 || idGemType > 8001012)
        return buf;
    const std::uint32_t text = idGemType == 8001001 ? 200901 : 200900 + (idGemType - 8001000);
    std::snprintf(buf, size, "%s", GameDataSetQuery()->GetStr(text));
    return buf;
}
