#pragma once
// An item the client was told about: in the hero's bag or equipment, or worn
// by a player whose look a window previews. This holds the fields its readers
// use so far (the hero's combat power and equipment-granted skills, the look
// preview's sub-slots); the item messages fill them.
#include "feature/ItemTypeLayout.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

// The item-type record (extended role data, ROLETABLE_ITEM_TYPE_INFO by
// type): the level an item of the type requires, a byte; the suit the type
// belongs to (0 none), a u32.
constexpr std::size_t ITEMTYPE_REQ_LEVEL = ItemTypeLayout::REQ_LEVEL;
constexpr std::size_t ITEMTYPE_SUIT_ID = ItemTypeLayout::SUIT_ID;
// The suit record (extended role data, ROLETABLE_SUIT_PIECES by suit id):
// how many pieces make the suit complete, a u32.
constexpr std::size_t SUIT_PIECE_AMOUNT = 0;
// Gem bytes: 0 no socket, 255 an open socket, anything else a gem code.
constexpr std::uint8_t ITEM_GEM_NONE = 0;
constexpr std::uint8_t ITEM_GEM_OPEN = 255;
constexpr int ITEM_STATE_FLAG_AMOUNT = 4;
// The experience crystal: experience stored for a Phantling.
constexpr std::uint32_t ITEMTYPE_EXP_CRYSTAL = 8003033;

// The suit an item type belongs to; 0 for none or a type without a record.
std::uint32_t GetItemSuitId(std::uint32_t idType);
// How many pieces complete the suit. A count no worn equipment can reach
// (more than the suit position's sub-slots) is refused with a log line and
// read as 0, as is a suit without a record.
int GetSuitPieceAmount(std::uint32_t idSuit);
// The restriction flags of an item type (its record's; 0 without one). Bit 0
// and bit 1 keep an item out of the warehouses.
std::uint8_t GetItemTypeRestrict(std::uint32_t idType);
// The largest stack of the type (its record's; 0 without one or when the
// type does not stack).
int GetItemTypeMaxStack(std::uint32_t idType);

// ---- What the digits of a type id say. ----
// Where an item of the type is worn: 1 to 9 equipment (7 treasures, worn in
// the sub-slots of slot 9), 10 consumables, 20, 30 placement objects, 40, 80
// skill books; -1 for none.
int GetItemPosition(std::uint32_t idType);
constexpr int ITEM_POSITION_NONE = -1;
constexpr int ITEM_POSITION_HELMET = 1;
constexpr int ITEM_POSITION_ARMOR = 3;
constexpr int ITEM_POSITION_WEAPON = 4;
constexpr int ITEM_POSITION_WEAPON2 = 5;
constexpr int ITEM_POSITION_TREASURE = 7;
constexpr int ITEM_POSITION_DRESS = 8;
constexpr int ITEM_POSITION_SUIT = 9;
constexpr int ITEM_POSITION_CONSUMABLE = 10;
// Positions 1 to 9.
bool IsEquipmentType(std::uint32_t idType);
// Equipment whose position is neither 7 nor 9.
bool IsGearType(std::uint32_t idType);
// 8001000-8001255: the gem of gem value v is type 8001000 + v.
bool IsGemType(std::uint32_t idType);
bool IsSpecialType(std::uint32_t idType);
// The type's family: weapons by thousands, kinds 7 and 10 by ten thousands;
// -1 for the rest.
int GetItemBaseType(std::uint32_t idType);
// type % 1000000 / 1000 for positions 4 and 5, else 0.
int GetWeaponKindOf(std::uint32_t idType);
// type % 10 for equipment when that digit is below 5, else 0.
int GetQualityOf(std::uint32_t idType);
// The colour grade of an equipment type: its last digit (0 for the rest).
int GetItemColorGrade(std::uint32_t idType);
// Texts 160000-160004 by quality; "" for non-equipment.
const char* GetQualityText(std::uint32_t idType);
// Text 160470 + position for positions 0-9, else null.
const char* GetPositionNameOf(std::uint32_t idType);
// The name of equipment slot 1-9 ("" for any other), stored in str.
const char* GetSlotName(int nSlot, std::string& str);
// The effect text of a gem type into buf (bounded by size): texts 200901-
// 200912 for 8001001-8001012, text 200901 for any other gem, "" otherwise.
const char* GetGemEffectText(std::uint32_t idGemType, char* buf, std::size_t size);
// Whether the equipment type takes the improvement material (8003000-
// 8003003) or the upgrade material (8003010-8003013): its material record.
bool CanTakeMaterialA(std::uint32_t idEquipType, std::uint32_t idMaterial);
bool CanTakeMaterialB(std::uint32_t idEquipType, std::uint32_t idMaterial);
// The required profession byte is 0 or equals the profession / 10.
bool IsProfessionAllowedFor(std::uint32_t nProfession, std::uint8_t ucReq);
// The four sub-slot flags of a treasure's slot code, flag i in bit i; 0 for
// any other type.
std::uint8_t GetStateFlagsOf(std::uint32_t idType, std::uint32_t dwSlotCode);

class CItem {
public:
    CItem() = default;
    CItem(std::uint32_t id, std::uint32_t idType) : m_id(id), m_idType(idType) {}
    virtual ~CItem() = default;
    CItem(const CItem&) = delete;
    CItem& operator=(const CItem&) = delete;

    // ---- From the item-type record (Create). ----
    std::uint32_t m_id = 0;
    std::uint32_t m_idType = 0;
    char m_szName[32] = {};
    std::uint8_t m_ucReqProfession = 0; // two digits, each a profession code; 0 any
    std::uint8_t m_ucReqLevel = 0;
    std::uint8_t m_ucReqSex = 0; // 0 any, 1, 2
    // Bits 0 and 1 keep it out of the warehouses, bit 2 out of the own booth,
    // bit 6 asks before it is dropped.
    std::uint8_t m_ucRestrict = 0;
    std::uint32_t m_dwPrice = 0;
    std::uint32_t m_dwPrice2 = 0;
    std::uint32_t m_dwTypeData = 0;
    std::uint16_t m_usMaxDurability = 0;
    // Gem bytes: 0 no such slot, 255 an open slot, v the gem 8001000 + v.
    std::uint8_t m_ucGem[2] = {0, 0};
    // Which targets a battle use may take, one bit each.
    std::uint8_t m_ucUseMask = 0;
    // The stack limit (0 for a type that does not stack).
    std::uint8_t m_ucCount = 0;
    std::uint8_t m_ucTypeByte = 0;
    std::uint16_t m_usAttr[10] = {};
    // The upgrade state: plus level x 10000 + progress in hundredths of a
    // percent.
    std::uint32_t m_dwAddition = 0;
    std::uint32_t m_dwMaxPlus = 0;
    // A treasure's three sub-slot digits (GetStateFlagsOf).
    std::uint32_t m_dwSlotCode = 0;
    // The suit of the item's type (0 none).
    std::uint32_t m_idSuit = 0;
    // The weapon proficiency level the item needs.
    std::uint32_t m_dwReqWeaponLevel = 0;
    std::uint8_t m_ucTypeFlags = 0;
    // The type's first text and its description.
    std::string m_strTypeText;
    std::string m_strNote;

    // ---- From the item records. ----
    std::uint8_t m_bValid = 1;
    std::uint16_t m_usDurability = 0;
    // The pieces a stack holds; the records send 0 for an item that does not
    // stack, which counts as one.
    int m_nAmount = 1;
    // The addition record of the type and upgrade level: two leading
    // values, then ten bonuses.
    std::uint32_t m_addition[12] = {};
    // The experience an experience crystal holds.
    std::uint32_t m_dwStoredExp = 0;
    // The counter of the item-info record (tips show it).
    std::int32_t m_nExtra = 0;
    // The four inscription ids of the item-info record (a treasure's socket
    // values); the tips list the non-zero ones.
    std::uint16_t m_usSlotEntry[4] = {};
    std::uint8_t m_ucStatus = 0; // 0-5
    // The item-info record's 16-bit value, which no tip shows.
    std::uint16_t m_usValue16 = 0;
    // The first and the second text of the item-info record.
    std::string m_strText1;
    std::string m_strDesc;
    // The rating and skill level of items that grant skills; whether the
    // item can be worn.
    std::uint32_t m_dwRating = 0;
    std::uint32_t m_dwSkillLevel = 0;
    std::uint8_t m_bEquipment = 0;
    // Another role's item (its booth, its look): whose it is, the record's
    // value and its three extra values (the third a weapon's look, -1 none);
    // any extra value makes it precious.
    std::uint32_t m_idOwner = 0;
    std::uint32_t m_dwItemValue = 0;
    std::uint32_t m_dwSpecial[3] = {};

    // Makes the item an item of the type: refused (false, nothing changed)
    // for id 0, type 0 or a type without an item-type record; otherwise the
    // id and type are set, the type's values taken from its record, the
    // durability starts at the maximum and the record values are cleared.
    bool Create(std::uint32_t id, std::uint32_t idType);
    // Copies the addition record of the type and plus level; without one the
    // bonuses stay as they were (false).
    bool LoadAddition();

    std::uint32_t GetID() const { return m_id; }
    std::uint32_t GetType() const { return m_idType; }
    int GetPosition() const { return GetItemPosition(m_idType); }
    const char* GetPositionName() const { return GetPositionNameOf(m_idType); }
    int GetBaseType() const { return GetItemBaseType(m_idType); }
    int GetWeaponKind() const { return GetWeaponKindOf(m_idType); }
    std::uint32_t GetProficiencyKey() const { return m_idType / 1000; }
    std::uint32_t GetTypeSuffix() const { return m_idType % 1000; }
    std::uint32_t GetProficiency() const { return m_dwReqWeaponLevel; }
    // Equipment by its type id; m_bEquipment marks an item as wearable
    // whatever its type says.
    bool IsEquipment() const { return IsEquipmentType(m_idType) || m_bEquipment != 0; }
    bool IsWornGear() const;
    bool IsUpgradableGear() const;
    bool IsSkillBookA() const { return m_idType >= 8001400 && m_idType <= 8001999; }
    bool IsSkillBookB() const { return m_idType >= 8002000 && m_idType <= 8002999; }
    bool IsMaterialA() const { return m_idType >= 8003000 && m_idType <= 8003003; }
    bool IsMaterialB() const { return m_idType >= 8003010 && m_idType <= 8003013; }
    bool IsExpCrystal() const { return m_idType == ITEMTYPE_EXP_CRYSTAL; }
    bool IsProfessionAllowed(std::uint32_t nProfession) const {
        return IsProfessionAllowedFor(nProfession, m_ucReqProfession);
    }
    int GetQuality() const { return GetQualityOf(m_idType); }
    const char* GetQualityText() const { return ::GetQualityText(m_idType); }
    // The quality text of an equipment item's type (texts 160001-160004 for
    // the type's last digit 1-4, 160000 for another digit) into out, which
    // it returns; empty for an item that is no equipment.
    std::string& CopyQualityText(std::string& out) const;
    // Worn items count only while they hold durability.
    bool IsWorn() const { return m_usDurability > 0; }
    // How worn an equipment item is: 0 while it holds 1000 durability or a
    // fifth of its maximum (and for anything not equipment), 1 from a tenth
    // of its maximum, 2 above 0, 3 at 0.
    int GetWearLevel() const;
    int GetPlusLevel() const { return static_cast<int>(m_dwAddition / 10000); }
    // Takes the suit of the item's type from the item-type record.
    void LoadSuit() { m_idSuit = GetItemSuitId(m_idType); }
    std::uint32_t GetSuitId() const { return m_idSuit; }
    // The KO count a counting item holds: its second special value.
    std::uint32_t GetKoCount() const { return m_dwSpecial[1]; }
    std::uint32_t GetStoredExp() const { return m_dwStoredExp; }
    // Asked before the item is dropped or sold.
    bool IsPrecious() const;
    // Gem slots that exist (open or filled), and those holding a gem.
    int GetGemSlotAmount() const;
    int GetGemAmount() const;
    // A treasure's non-zero socket values; 0 for the rest.
    int GetSocketCount() const;
    // A third of the price in the share of durability left, at least 1; 0
    // for an item without maximum durability.
    std::uint32_t GetSellPrice() const;
    // What the repair of a worn piece of equipment costs: the price in the
    // share of the durability lost (doubled for a broken item, at least 1);
    // 0 for an undamaged piece, -1 for an item that is not equipment.
    int GetRepairCost() const;
    // How the item ranks: quality, plus level and gem slots.
    int GetGradePoints() const;
    // The refining value of the item (the refine table by a key from its type).
    std::uint32_t GetRefineValue() const;

    // The state flags say which sub-slots of the suit position the item
    // fills, flag i in bit i; Create takes them from a treasure's slot code.
    void SetStateFlags(std::uint8_t ucFlags) { m_ucStateFlags = ucFlags & 0x0F; }
    // Fills the four flags (1 set, 0 clear), flag 0 first; returns how many
    // are set.
    int GetStateFlags(int pFlags[ITEM_STATE_FLAG_AMOUNT]) const {
        int nSet = 0;
        for (int i = 0; i < ITEM_STATE_FLAG_AMOUNT; ++i) {
            pFlags[i] = (m_ucStateFlags >> i) & 1;
            nSet += pFlags[i];
        }
        return nSet;
    }
    int GetStateFlagCount() const {
        int flags[ITEM_STATE_FLAG_AMOUNT] = {};
        return GetStateFlags(flags);
    }

private:
    std::uint8_t m_ucStateFlags = 0;
};

// The colour grade an item grid shows: 0 for an invalid item, the stored
// experience's grade for the experience crystal, else its type's.
int GetItemGrade(const CItem& item);
