#pragma once
// An item the client was told about: in the hero's bag or equipment, or worn
// by a player whose look a window previews. Only what its readers use so far:
// the id, the item type and the four state flags that say which sub-slots of
// the suit position it fills.
#include <cstdint>

constexpr int ITEM_STATE_FLAG_AMOUNT = 4;

class CItem {
public:
    CItem() = default;
    CItem(std::uint32_t id, std::uint32_t idType) : m_id(id), m_idType(idType) {}
    virtual ~CItem() = default;
    CItem(const CItem&) = delete;
    CItem& operator=(const CItem&) = delete;

    std::uint32_t GetID() const { return m_id; }
    std::uint32_t GetType() const { return m_idType; }

    // The state flags, flag i in bit i.
    void SetStateFlags(std::uint8_t ucFlags) { m_ucStateFlags = ucFlags & 0x0F; }
    // Fills the four flags (1 set, 0 clear), flag 0 first.
    void GetStateFlags(int pFlags[ITEM_STATE_FLAG_AMOUNT]) const {
        for (int i = 0; i < ITEM_STATE_FLAG_AMOUNT; ++i)
            pFlags[i] = (m_ucStateFlags >> i) & 1;
    }

private:
    std::uint32_t m_id = 0;
    std::uint32_t m_idType = 0;
    std::uint8_t m_ucStateFlags = 0;
};
