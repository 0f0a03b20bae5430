#pragma once
// An item the client was told about: in the hero's bag or equipment, or worn
// by a player whose look a window previews. This holds the fields its readers
// use so far (the hero's combat power and equipment-granted skills, the look
// preview's sub-slots); the item messages fill them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

// The item-type record (extended role data, ROLETABLE_ITEM_TYPE by type):
// the level an item of the type requires, a byte; the suit the type belongs
// to (0 none), a u32.
constexpr std::size_t ITEMTYPE_REQ_LEVEL = 0;
constexpr std::size_t ITEMTYPE_SUIT_ID = 4;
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
// Where an item of the type is worn (its record's position; 0 without one):
// 1 to 9 equipment (7 treasures), 10 consumables.
int GetItemTypePosition(std::uint32_t idType);
// The largest stack of the type (its record's; 0 without one or when the
// type does not stack).
int GetItemTypeMaxStack(std::uint32_t idType);

class CItem {
public:
    CItem() = default;
    CItem(std::uint32_t id, std::uint32_t idType) : m_id(id), m_idType(idType) {}
    virtual ~CItem() = default;
    CItem(const CItem&) = delete;
    CItem& operator=(const CItem&) = delete;

    std::uint32_t m_id = 0;
    std::uint32_t m_idType = 0;
    std::uint8_t m_ucGem[2] = {0, 0};
    // The plus level is this / 10000.
    std::uint32_t m_dwAddition = 0;
    std::uint16_t m_usDurability = 0;
    // From the item-info record.
    std::uint32_t m_dwRating = 0;
    std::uint32_t m_dwSkillLevel = 0;
    // Set by the item-info record for items that can be worn.
    std::uint8_t m_bEquipment = 0;
    // The experience an experience crystal holds (the item records).
    std::uint32_t m_dwStoredExp = 0;
    // What the item tips show (the item records fill them). The upgrade
    // state is m_dwAddition: level x 10000 + progress in hundredths of a
    // percent.
    char m_szName[32] = {};
    std::uint8_t m_ucReqProfession = 0; // two digits, each a profession code; 0 any
    std::uint8_t m_ucReqLevel = 0;
    std::uint8_t m_ucReqSex = 0; // 0 any, 1, 2
    std::uint32_t m_dwPrice = 0;
    std::uint32_t m_dwPrice2 = 0;
    std::uint16_t m_usMaxDurability = 0;
    std::uint8_t m_ucUseMask = 0;
    std::uint8_t m_ucCount = 0;
    // The pieces a stack holds; the records send 0 for an item that does not
    // stack, which counts as one.
    int m_nAmount = 1;
    std::uint16_t m_usAttr[10] = {};
    std::uint32_t m_dwMaxPlus = 0;
    std::uint32_t m_dwReqWeaponLevel = 0;
    std::string m_strNote;
    std::uint8_t m_bValid = 1;
    // The addition record of the type and upgrade level: two leading
    // values, then ten bonuses.
    std::uint32_t m_addition[12] = {};
    std::int32_t m_nExtra = 0;
    std::uint16_t m_usSlotEntry[4] = {};
    std::uint8_t m_ucStatus = 0; // 0-5
    std::string m_strDesc;
    // Another role's item (its booth): whose it is, its value and the three
    // special values, any of which makes it precious.
    std::uint32_t m_idOwner = 0;
    std::uint32_t m_dwItemValue = 0;
    std::uint32_t m_dwSpecial[3] = {};
    // The suit of the item's type (0 none); LoadSuit fills it.
    std::uint32_t m_idSuit = 0;

    // Makes the item an item of the type: refused (false, nothing changed)
    // for id 0, type 0 or a type without an item-type record; otherwise the
    // id and type are set and the type's values (name, requirements, prices,
    // maximum durability, stack limit) are taken from its record.
    bool Create(std::uint32_t id, std::uint32_t idType);

    std::uint32_t GetID() const { return m_id; }
    std::uint32_t GetType() const { return m_idType; }
    bool IsEquipment() const { return m_bEquipment != 0; }
    // The quality text of an equipment item's type (texts 160001-160004 for
    // the type's last digit 1-4, 160000 for another digit) into out, which
    // it returns; empty for an item that is no equipment.
    std::string& CopyQualityText(std::string& out) const;
    // Worn items count only while they hold durability.
    bool IsWorn() const { return m_usDurability > 0; }
    // How worn an equipment item is: 0 while it holds 1000 durability or a
    // fifth of its maximum (and for anything not equipment), 1 from a tenth
    // of its maximum, 2 above 0, 3 at 0.
    int GetWearLevel() const {
        if (!IsEquipment() || m_usDurability >= 1000 || m_usDurability >= m_usMaxDurability / 5)
            return 0;
        if (m_usDurability >= m_usMaxDurability / 10)
            return 1;
        return m_usDurability > 0 ? 2 : 3;
    }
    int GetPlusLevel() const { return static_cast<int>(m_dwAddition / 10000); }
    bool IsExpCrystal() const { return m_idType == ITEMTYPE_EXP_CRYSTAL; }
    // Takes the suit of the item's type from the item-type record.
    void LoadSuit() { m_idSuit = GetItemSuitId(m_idType); }
    std::uint32_t GetSuitId() const { return m_idSuit; }
    // The KO count a counting item holds: its second special value.
    std::uint32_t GetKoCount() const { return m_dwSpecial[1]; }
    std::uint32_t GetStoredExp() const { return m_dwStoredExp; }
    // An item with any special value set is confirmed before it leaves the
    // bag.
    bool IsPrecious() const {
        return m_dwSpecial[0] != 0 || m_dwSpecial[1] != 0 || m_dwSpecial[2] != 0;
    }

    // What the repair of a worn piece of equipment costs: the price in the
    // share of the durability lost (doubled for a broken item, at least 1);
    // 0 for an undamaged piece, -1 for an item that is not equipment.
    int GetRepairCost() const {
        if (!IsEquipment())
            return -1;
        const int nLost = static_cast<int>(m_usMaxDurability) - m_usDurability;
        if (nLost <= 0)
            return 0;
        std::int64_t i64Cost = static_cast<std::int64_t>(m_dwPrice) * nLost / m_usMaxDurability;
        if (m_usDurability == 0)
            i64Cost *= 2;
        return i64Cost < 1 ? 1 : static_cast<int>(std::min<std::int64_t>(i64Cost, INT32_MAX));
    }

    // The state flags say which sub-slots of the suit position the item
    // fills, flag i in bit i.
    void SetStateFlags(std::uint8_t ucFlags) { m_ucStateFlags = ucFlags & 0x0F; }
    // Fills the four flags (1 set, 0 clear), flag 0 first.
    void GetStateFlags(int pFlags[ITEM_STATE_FLAG_AMOUNT]) const {
        for (int i = 0; i < ITEM_STATE_FLAG_AMOUNT; ++i)
            pFlags[i] = (m_ucStateFlags >> i) & 1;
    }

private:
    std::uint8_t m_ucStateFlags = 0;
};
