/*
 * Answers questions about items from three sources: the decimal digits of the type id, the role
 * data tables, and the values an item itself carries. The free functions need only a type id, and
 * nearly all digit rules build on GetItemPosition, so a change there reaches names, quality,
 * prices and refine keys. CItem::Create fills an item from its type record, after which
 * LoadAddition can fetch the bonuses for the plus level the item then has. Lookups that find no
 * role data or no record fall back to 0, false or null.
 */
#include "feature/Item.h"

#include "dataset/GameDataSet.h"
#include "feature/ItemTypeLayout.h"
#include "foundation/BaseFunc.h"
#include "foundation/VornCommon.h"
#include "roledata/RoleData.h"

#include <cstdio>

namespace {

// Null both when the role data is not available and when the type has no record, so callers test
// one pointer for both cases.
const CRoleRecord* TypeRecord(std::uint32_t idType) {
    IRoleData* pEx = RoleDataExQuery();
    return pEx ? pEx->GetRecord(ROLETABLE_ITEM_TYPE_INFO, idType) : nullptr;
}

constexpr std::uint32_t TEXT_QUALITY_FIRST = 160000;
constexpr std::uint32_t TEXT_POSITION_FIRST = 160470;
constexpr std::uint32_t TEXT_GEM_EFFECT = 200900;
constexpr std::uint32_t GEM_TYPE_FIRST = 8001000;

} // namespace

std::uint32_t GetItemSuitId(std::uint32_t idType) {
    IRoleData* pEx = RoleDataExQuery();
    const CRoleRecord* pType = pEx ? pEx->GetRecord(ROLETABLE_ITEM_TYPE_INFO, idType) : nullptr;
    return pType ? pType->U32(ITEMTYPE_SUIT_ID) : 0;
}

int GetSuitPieceAmount(std::uint32_t idSuit) {
    IRoleData* pEx = RoleDataExQuery();
    const CRoleRecord* pSuit =
        pEx ? pEx->NeedRecord(ROLETABLE_SUIT_PIECES, idSuit, "suitpieces", "suit") : nullptr;
    if (!pSuit)
        return 0;
    // The table is data of ours, but read like any outside file: a count the
    // sub-slots cannot hold would name a suit that is never complete.
    const std::uint32_t dwAmount = pSuit->U32(SUIT_PIECE_AMOUNT);
    // The comparison is made unsigned, before the cast, so a huge count is refused too and cannot
    // turn into a negative int.
    if (dwAmount > static_cast<std::uint32_t>(ITEM_STATE_FLAG_AMOUNT)) {
        LogMsg("suit %u: piece count %u refused", idSuit, dwAmount);
        return 0;
    }
    return static_cast<int>(dwAmount);
}

std::uint8_t GetItemTypeRestrict(std::uint32_t idType) {
    const CRoleRecord* pType = TypeRecord(idType);
    return pType ? pType->U8(ItemTypeLayout::RESTRICT) : 0;
}

int GetItemTypeMaxStack(std::uint32_t idType) {
    const CRoleRecord* pType = TypeRecord(idType);
    return pType ? pType->U8(ItemTypeLayout::COUNT) : 0;
}

// The two digits above the hundred-thousands boundary choose the kind, and anything from ten
// millions up is dropped first. Type 8001000 gives 80, 1088000 gives 10, and 721509 gives 7, which
// has no case here and so no position.
int GetItemPosition(std::uint32_t idType) {
    const std::uint32_t k = idType % 10000000 / 100000;
    switch (k) {
    case 1:
        // Kind 1 is split further by the ten-thousands digit: 130075 gives 13 and so position 3,
        // while 140000 matches no case and has no position.
        switch (idType % 1000000 / 10000) {
        case 11:
            return 1;
        case 12:
            return 2;
        case 13:
            return 3;
        case 16:
            return 6;
        case 18:
            return 8;
        default:
            return ITEM_POSITION_NONE;
        }
    case 2:
        return 9;
    // Kinds 4 and 5 cross over: a type 5xxxxx has position 4 and a type 4xxxxx has position 5.
    // Code that compares positions must not use the kind digit in their place.
    case 5:
        return 4;
    case 4:
        return 5;
    case 9:
        return ITEM_POSITION_TREASURE;
    case 10:
        return ITEM_POSITION_CONSUMABLE;
    case 20:
        // Of kind 20 only 2010000 to 2019999 have a position.
        return idType % 10000000 / 10000 == 201 ? 20 : ITEM_POSITION_NONE;
    case 30:
    case 40:
    case 80:
        return static_cast<int>(k);
    default:
        return ITEM_POSITION_NONE;
    }
}

bool IsEquipmentType(std::uint32_t idType) {
    const int nPos = GetItemPosition(idType);
    return nPos >= 1 && nPos <= 9;
}

bool IsGearType(std::uint32_t idType) {
    const int nPos = GetItemPosition(idType);
    return IsEquipmentType(idType) && nPos != ITEM_POSITION_TREASURE && nPos != 9;
}

bool IsGemType(std::uint32_t idType) {
    return idType >= GEM_TYPE_FIRST && idType <= GEM_TYPE_FIRST + 255;
}

bool IsSpecialType(std::uint32_t idType) {
    // Types below 1000000 that end in 9 are special by number alone, except from 700000 to 800000,
    // so no record is needed for them. The others depend on bit 0 of the record's flags.
    if (idType / 100000 <= 9 && (idType <= 699999 || idType >= 800001) && idType % 10 == 9)
        return true;
    const CRoleRecord* pType = TypeRecord(idType);
    return pType != nullptr && (pType->U8(ItemTypeLayout::TYPE_FLAGS) & 1) != 0;
}

int GetItemBaseType(std::uint32_t idType) {
    switch (idType % 10000000 / 100000) {
    case 4:
    case 5:
        // The kind digit is dropped and the last three digits are cleared: 410128 gives 10000, and
        // so does 510128. The result alone does not tell kinds 4 and 5 apart.
        return static_cast<int>(idType % 100000 / 1000 * 1000);
    case 7:
    case 10:
        return static_cast<int>(idType % 100000 / 10000 * 10000);
    default:
        return -1;
    }
}

int GetWeaponKindOf(std::uint32_t idType) {
    const int nPos = GetItemPosition(idType);
    return nPos == 4 || nPos == 5 ? static_cast<int>(idType % 1000000 / 1000) : 0;
}

// A last digit of 5 to 9 gives 0, so the result stays within 0 to 4 and can index a five-entry
// table, as GetGradePoints does.
int GetQualityOf(std::uint32_t idType) {
    const int nDigit = static_cast<int>(idType % 10);
    return IsEquipmentType(idType) && nDigit < 5 ? nDigit : 0;
}

// Unlike GetQualityOf this keeps the whole digit: an equipment type ending in 8 has colour grade 8
// but quality 0.
int GetItemColorGrade(std::uint32_t idType) {
    return IsEquipmentType(idType) ? static_cast<int>(idType % 10) : 0;
}

const char* GetQualityText(std::uint32_t idType) {
    if (!IsEquipmentType(idType))
        return "";
    return GameDataSetQuery()->GetStr(TEXT_QUALITY_FIRST +
                                      static_cast<std::uint32_t>(GetQualityOf(idType)));
}

const char* GetPositionNameOf(std::uint32_t idType) {
    const int nPos = GetItemPosition(idType);
    if (nPos < 0 || nPos > 9)
        return nullptr;
    return GameDataSetQuery()->GetStr(TEXT_POSITION_FIRST + static_cast<std::uint32_t>(nPos));
}

const char* GetSlotName(int nSlot, std::string& str) {
    // Indexed by slot number; entry 0 only fills the place below slot 1, and slots 4 and 5 share
    // one text.
    static constexpr std::uint32_t kSlotText[10] = {0,      201438, 201439, 201436, 201435,
                                                    201435, 201437, 201440, 201434, 201442};
    str.clear();
    if (nSlot >= 1 && nSlot <= 9)
        str = GameDataSetQuery()->GetStr(kSlotText[nSlot]);
    return str.c_str();
}

const char* GetGemEffectText(std::uint32_t idGemType, char* buf, std::size_t size) {
    if (!buf || size == 0)
        return buf;
    // Terminated before the type is tested, so a type that is no gem leaves an empty string rather
    // than old contents.
    buf[0] = '\0';
    if (!IsGemType(idGemType))
        return buf;
    const std::uint32_t nGem = idGemType - GEM_TYPE_FIRST;
    const std::uint32_t idText = nGem >= 1 && nGem <= 12 ? TEXT_GEM_EFFECT + nGem : 200901;
    std::snprintf(buf, size, "%s", GameDataSetQuery()->GetStr(idText));
    return buf;
}

namespace {

bool CanTakeMaterial(std::uint32_t idEquipType, std::uint32_t idMaterial, std::uint32_t idFirst,
                     std::size_t nFirstField) {
    // The lower bound is tested before the subtraction below, which is unsigned and would wrap for
    // a smaller id. Each material has its own field: 8003002 with first id 8003000 reads the field
    // two steps after the first, and a non-zero value there means it is accepted.
    if (!IsEquipmentType(idEquipType) || idMaterial < idFirst || idMaterial > idFirst + 3)
        return false;
    IRoleData* pEx = RoleDataExQuery();
    const CRoleRecord* pRecord =
        pEx ? pEx->GetRecord(ROLETABLE_ITEM_MATERIAL, idEquipType) : nullptr;
    return pRecord != nullptr &&
           pRecord->U32(nFirstField + (idMaterial - idFirst) * MaterialLayout::STEP) != 0;
}

} // namespace

bool CanTakeMaterialA(std::uint32_t idEquipType, std::uint32_t idMaterial) {
    return CanTakeMaterial(idEquipType, idMaterial, 8003000, MaterialLayout::IMPROVE_FIRST);
}

bool CanTakeMaterialB(std::uint32_t idEquipType, std::uint32_t idMaterial) {
    return CanTakeMaterial(idEquipType, idMaterial, 8003010, MaterialLayout::UPGRADE_FIRST);
}

bool IsProfessionAllowedFor(std::uint32_t nProfession, std::uint8_t ucReq) {
    return ucReq == 0 || ucReq == nProfession / 10;
}

// Code 121 sets all four flags: hundreds 1 gives bit 0, tens 2 gives bits 1 and 2, and units 1
// gives bit 3. Code 110 gives only bits 0 and 1.
std::uint8_t GetStateFlagsOf(std::uint32_t idType, std::uint32_t dwSlotCode) {
    if (GetItemPosition(idType) != ITEM_POSITION_TREASURE)
        return 0;
    const std::uint32_t nTens = dwSlotCode % 100 / 10;
    std::uint8_t uc = 0;
    if (dwSlotCode / 100 == 1)
        uc |= 0x1;
    if (nTens > 0)
        uc |= 0x2;
    if (nTens == 2)
        uc |= 0x4;
    if (dwSlotCode % 10 == 1)
        uc |= 0x8;
    return uc;
}

std::string& CItem::CopyQualityText(std::string& out) const {
    out.clear();
    // Asks the item, not just its type, so an item marked by m_bEquipment gets a text here even
    // where GetQualityText returns an empty one.
    if (!IsEquipment())
        return out;
    const std::uint32_t digit = m_idType % 10;
    out = GameDataSetQuery()->GetStr(TEXT_QUALITY_FIRST + (digit <= 4 ? digit : 0));
    return out;
}

bool CItem::Create(std::uint32_t id, std::uint32_t idType) {
    if (id == 0 || idType == 0)
        return false;
    IRoleData* pEx = RoleDataExQuery();
    // The record is found before any member is written; that is what leaves the item unchanged on
    // refusal.
    const CRoleRecord* r =
        pEx ? pEx->NeedRecord(ROLETABLE_ITEM_TYPE_INFO, idType, "type", "CItem::Create") : nullptr;
    if (r == nullptr)
        return false;
    namespace IL = ItemTypeLayout;
    m_id = id;
    m_idType = idType;
    VornStrCopy(m_szName, r->Text(IL::NAME, IL::NAME_SIZE).c_str(), sizeof(m_szName));
    m_ucReqProfession = r->U8(IL::REQ_PROFESSION);
    m_ucReqLevel = r->U8(IL::REQ_LEVEL);
    m_ucReqSex = r->U8(IL::REQ_SEX);
    m_ucRestrict = r->U8(IL::RESTRICT);
    m_dwPrice = r->U32(IL::PRICE);
    m_dwPrice2 = r->U32(IL::PRICE2);
    m_dwTypeData = r->U32(IL::TYPE_DATA);
    m_usMaxDurability = r->U16(IL::MAX_DURABILITY);
    m_ucGem[0] = r->U8(IL::GEM1);
    m_ucGem[1] = r->U8(IL::GEM2);
    m_ucUseMask = r->U8(IL::USE_FLAGS);
    m_ucCount = r->U8(IL::COUNT);
    m_ucTypeByte = r->U8(IL::TYPE_BYTE);
    // The ten values lie two bytes apart, so value 3 is read at offset 46 + 6 = 52.
    for (int i = 0; i < 10; ++i)
        m_usAttr[i] = r->U16(IL::ATTR + 2 * static_cast<std::size_t>(i));
    // An item known only by its type (a shop's goods) has the type's plus
    // level; an item record overwrites it.
    m_dwAddition = r->U32(IL::PLUS_VALUE);
    m_dwMaxPlus = r->U32(IL::MAX_PLUS);
    m_dwSlotCode = r->U32(IL::SLOT_CODE);
    m_dwReqWeaponLevel = r->U32(IL::REQ_WEAPON_LEVEL);
    m_ucTypeFlags = r->U8(IL::TYPE_FLAGS);
    m_strTypeText = r->Text(IL::TYPE_TEXT, IL::TYPE_TEXT_SIZE);
    m_strNote = r->Text(IL::NOTE, IL::NOTE_SIZE);
    // Needs the maximum durability read above.
    m_usDurability = m_usMaxDurability;
    m_dwSpecial[0] = m_dwSpecial[1] = m_dwSpecial[2] = 0;
    m_dwStoredExp = 0;
    // Needs the slot code read above. For anything but a treasure this clears the flags.
    m_ucStateFlags = GetStateFlagsOf(idType, m_dwSlotCode);
    LoadSuit();
    return true;
}

// Call it again whenever m_dwAddition or the type changes, as the bonuses are a copy. The last
// digit of the type is cleared for the key: type 410128 with addition 30050 looks up 410120 at
// plus level 3.
bool CItem::LoadAddition() {
    IRoleData* pEx = RoleDataExQuery();
    // Plus level 0 is the plain item, which most types have no line for.
    const std::uint32_t nPlus = m_dwAddition / 10000;
    const CRoleRecord* pAdd =
        pEx == nullptr ? nullptr
        : nPlus == 0   ? pEx->GetRecord(ROLETABLE_ITEM_ADDITION, RoleKey(m_idType / 10 * 10, 0))
                     : pEx->NeedPair(ROLETABLE_ITEM_ADDITION, m_idType / 10 * 10, nPlus, "addition",
                                     "CItem::LoadAddition");
    if (pAdd == nullptr)
        return false;
    for (std::size_t i = 0; i < 12; ++i)
        m_addition[i] = pAdd->U32(4 * i);
    return true;
}

bool CItem::IsWornGear() const {
    const int nPos = GetPosition();
    return (nPos >= 1 && nPos <= 6) || nPos == 8;
}

// The position ignores digits from ten millions up, so 10130005 would count as armour; the test
// against 10 keeps such types out. Types ending in 0 are not upgradable.
bool CItem::IsUpgradableGear() const {
    const std::uint32_t t = m_idType;
    return IsWornGear() && t / 100000 < 10 && (t < 700000 || t > 800000) && t % 10 != 0;
}

// With a maximum of 500, durability 100 and up gives 0, 50 to 99 gives 1, 1 to 49 gives 2, and 0
// gives 3.
int CItem::GetWearLevel() const {
    if (!IsEquipment() || m_usDurability >= 1000 || m_usDurability >= m_usMaxDurability / 5)
        return 0;
    if (m_usDurability >= m_usMaxDurability / 10)
        return 1;
    return m_usDurability > 0 ? 2 : 3;
}

// The type id is tested first, then the state of this one item. Any single match is enough, and an
// open gem slot does not count, since GetGemAmount counts filled ones only.
bool CItem::IsPrecious() const {
    const std::uint32_t t = m_idType;
    if (t >= 700000 && t <= 700100 && t % 10 >= 2)
        return true;
    if (t / 100000 <= 9 && t % 10 >= 7)
        return true;
    if (GetPosition() == 20)
        return true;
    if ((t >= 721509 && t <= 721511) || (t >= 1088000 && t <= 1088002) || t == 1100003 ||
        t == 1100006 || t == 1100009)
        return true;
    const int nQuality = GetQuality();
    if (nQuality == 3 || nQuality == 4 || GetPlusLevel() != 0 || GetGemAmount() != 0)
        return true;
    return m_dwSpecial[0] != 0 || m_dwSpecial[1] != 0 || m_dwSpecial[2] != 0;
}

// Gem bytes 255 and 5 make two slots here but one gem in GetGemAmount.
int CItem::GetGemSlotAmount() const {
    return (m_ucGem[0] != ITEM_GEM_NONE ? 1 : 0) + (m_ucGem[1] != ITEM_GEM_NONE ? 1 : 0);
}

int CItem::GetGemAmount() const {
    int n = 0;
    for (std::uint8_t uc : m_ucGem)
        n += uc != ITEM_GEM_NONE && uc != ITEM_GEM_OPEN ? 1 : 0;
    return n;
}

int CItem::GetSocketCount() const {
    if (GetPosition() != ITEM_POSITION_TREASURE)
        return 0;
    int n = 0;
    for (std::uint16_t us : m_usSlotEntry)
        n += us != 0 ? 1 : 0;
    return n;
}

// Price 9000 at durability 50 of 100 gives 4500, then 1500. Multiplying before dividing keeps the
// share from rounding to 0, and a broken item still sells for 1.
std::uint32_t CItem::GetSellPrice() const {
    if (m_usMaxDurability == 0)
        return 0;
    // The product of durability and price passes 32 bits for dear items.
    const std::uint64_t u64 =
        static_cast<std::uint64_t>(m_usDurability) * m_dwPrice / m_usMaxDurability / 3;
    return u64 < 1 ? 1 : static_cast<std::uint32_t>(u64);
}

int CItem::GetRepairCost() const {
    if (!IsEquipment())
        return -1;
    const int nLost = static_cast<int>(m_usMaxDurability) - m_usDurability;
    // Past this point the maximum is above 0, so the division below cannot be by zero. Durability
    // above the maximum also costs nothing.
    if (nLost <= 0)
        return 0;
    // Price 9000 at durability 60 of 100 costs 3600; at 0 it costs 9000, doubled to 18000. The
    // doubled price can pass the int range, hence the 64-bit sum and the cap.
    std::int64_t i64Cost = static_cast<std::int64_t>(m_dwPrice) * nLost / m_usMaxDurability;
    if (m_usDurability == 0)
        i64Cost *= 2;
    return i64Cost < 1 ? 1 : static_cast<int>(std::min<std::int64_t>(i64Cost, INT32_MAX));
}

int CItem::GetGradePoints() const {
    if (!IsEquipment())
        return 0;
    static constexpr int kBase[5] = {0, 100, 300, 1800, 18000};
    // Quality 3 at plus 2 with one slot gives 1800 + 200 + 1200 = 3200. Open slots count like
    // filled ones.
    int n = kBase[GetQuality()] + GetPlusLevel() * 100;
    const int nSlots = GetGemSlotAmount();
    if (nSlots == 1)
        n += 1200;
    else if (nSlots == 2)
        n += 12000;
    return n;
}

std::uint32_t CItem::GetRefineValue() const {
    const std::uint32_t t = m_idType;
    std::uint32_t dwKey = 0;
    if (IsEquipmentType(t)) {
        const std::uint32_t dwBase = t / 1000 * 100 + 1000000000u;
        const int nPos = GetPosition();
        // Positions 4 and 5 use the last three digits, the others the last two, in steps of 60.
        // Type 410128 gives 1000041000 + 20 + 8 = 1000041028, and 130075 gives 1000013000 + 10 + 5
        // = 1000013015.
        dwKey = nPos == 4 || nPos == 5 ? dwBase + (t % 1000 / 60) * 10 + t % 10
                                       : dwBase + (t % 100 / 60) * 10 + t % 10;
    } else {
        dwKey = t * 100u + 2000000000u; // wraps as the table's keys do
    }
    IRoleData* pEx = RoleDataExQuery();
    const CRoleRecord* pRefine = pEx ? pEx->GetRecord(ROLETABLE_ITEM_REFINE, dwKey) : nullptr;
    return pRefine ? pRefine->U32(0) : 0;
}

int GetItemGrade(const CItem& item) {
    if (item.m_bValid == 0)
        return 0;
    // Tested before the type's digits, since the crystal is no equipment and would get grade 0
    // from them. Each limit belongs to the lower grade: 300 stored gives 1, 301 gives 2.
    if (item.IsExpCrystal()) {
        const std::uint32_t e = item.m_dwStoredExp;
        return e <= 100 ? 0 : e <= 300 ? 1 : e <= 1800 ? 2 : e <= 15000 ? 3 : 4;
    }
    return GetItemColorGrade(item.m_idType);
}
