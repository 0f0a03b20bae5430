#pragma once
// The hero's bag (dialog 288), an item window of the table with the lock a
// trade or a stall puts on it.
#include "ui/main/MainWindows.h"

class CDlgHeroBag : public CItemWindow<288, 130> {
public:
    // Set and cleared by the stall and trade windows.
    void SetLocked(bool bLocked) { m_bLocked = bLocked; }
    bool IsLocked() const { return m_bLocked; }

private:
    bool m_bLocked = false;
};
