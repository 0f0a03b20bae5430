#pragma once
// An item of the hero: in the bag or worn. This holds the fields the hero's
// combat power and equipment-granted skills read; the item messages fill
// them.
#include <cstddef>
#include <cstdint>

// The item-type record (extended role data, ROLETABLE_ITEM_TYPE by type):
// the level an item of the type requires, a byte.
constexpr std::size_t ITEMTYPE_REQ_LEVEL = 0;
// Gem bytes: 0 no socket, 255 an open socket, anything else a gem code.
constexpr std::uint8_t ITEM_GEM_NONE = 0;
constexpr std::uint8_t ITEM_GEM_OPEN = 255;

class CItem {
public:
    CItem() = default;
    virtual ~CItem() = default;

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

    std::uint32_t GetID() const { return m_id; }
    std::uint32_t GetType() const { return m_idType; }
    bool IsEquipment() const { return m_bEquipment != 0; }
    // Worn items count only while they hold durability.
    bool IsWorn() const { return m_usDurability > 0; }
    int GetPlusLevel() const { return static_cast<int>(m_dwAddition / 10000); }
};
