#pragma once
// Item windows as far as the item-service answers reach them: the
// equipment window's pending points, the improve and upgrade windows'
// replies, and the gathering backpack's lists.
#include "ui/main/ItemWindow.h"

#include <cstdint>

// The equipment window: the points the player spread by hand but did not
// send yet go when the hero's way of spreading them changes.
class CDlgEquipment : public CItemWindow<453, 130> {
public:
    void ClearPendingPoints() { ++m_nPendingClears; }
    unsigned GetPendingClearCount() const { return m_nPendingClears; }

private:
    unsigned m_nPendingClears = 0;
};

// The improve (486) and upgrade (487) windows answer alike: a success, or a
// failure with the value the server gave.
template <unsigned Id> class CEquipServiceWindow : public CItemWindow<Id, 130> {
public:
    void ShowResult(bool bSuccess, int nValue = 0) {
        m_nResult = bSuccess ? 1 : 0;
        m_nValue = nValue;
    }
    // -1 before any reply.
    int GetResult() const { return m_nResult; }
    int GetValue() const { return m_nValue; }

private:
    int m_nResult = -1;
    int m_nValue = 0;
};
class CDlgEquipImprove : public CEquipServiceWindow<486> {};
class CDlgEquipUpgrade : public CEquipServiceWindow<487> {};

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
