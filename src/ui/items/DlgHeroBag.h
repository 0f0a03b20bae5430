#pragma once
// The hero's bag (dialog 288), an item window of the table with the lock a
// trade or a stall puts on it.
#include "ui/main/ItemWindow.h"

class CDlgHeroBag : public CItemWindow<288, 130> {
public:
    // Set and cleared by the stall and trade windows.
    void SetLocked(bool bLocked) { m_bLocked = bLocked; }
    bool IsLocked() const { return m_bLocked; }
    // Re-reads the hero's money and second currency.
    void RefreshMoney() { ++m_nMoneyRefreshes; }
    unsigned GetMoneyRefreshCount() const { return m_nMoneyRefreshes; }

private:
    bool m_bLocked = false;
    unsigned m_nMoneyRefreshes = 0;
};
