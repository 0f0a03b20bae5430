#pragma once
// The gathering backpack (dialog 519) as far as the item-service answers
// reach it: the Phantling whose backpack list changed or was upgraded.
#include "ui/main/ItemWindow.h"

#include <cstdint>

class CDlgGatherBag : public CItemWindow<519, 130> {
public:
    // A backpack list of that Phantling arrived or changed.
    void OnBackpackChanged(std::uint32_t idPhantling) {
        m_idChanged = idPhantling;
        ++m_nChanges;
    }
    std::uint32_t GetChangedPhantling() const { return m_idChanged; }
    unsigned GetChangeCount() const { return m_nChanges; }
    // The server upgraded the backpack of that Phantling.
    void OnBackpackUpgraded(std::uint32_t idPhantling) {
        m_idUpgraded = idPhantling;
        ++m_nUpgrades;
    }
    std::uint32_t GetUpgradedPhantling() const { return m_idUpgraded; }
    unsigned GetUpgradeCount() const { return m_nUpgrades; }

private:
    std::uint32_t m_idChanged = 0;
    unsigned m_nChanges = 0;
    std::uint32_t m_idUpgraded = 0;
    unsigned m_nUpgrades = 0;
};
