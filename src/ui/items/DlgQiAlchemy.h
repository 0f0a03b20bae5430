#pragma once
// The qi alchemy window (dialog 458) as far as the server's answers drive
// it: the item in its slot and the fusion it asks the server for.
#include "ui/main/ItemWindow.h"

#include <cstdint>
#include <string>

class CDlgQiAlchemy : public CItemWindow<458, 130> {
public:
    void SetSlotItem(std::uint32_t idItem) { m_idSlotItem = idItem; }
    std::uint32_t GetSlotItem() const { return m_idSlotItem; }
    // Plays the fusion effect and asks the server to fuse the slot item;
    // false with an empty slot.
    bool SendFusion();
    const std::string& GetPlayedEffect() const { return m_strEffect; }

private:
    std::uint32_t m_idSlotItem = 0;
    std::string m_strEffect;
};
