#pragma once
// The equipment window (dialog 453) as far as the item-service answers
// reach it.
#include "ui/main/ItemWindow.h"

// The equipment window: the points the player spread by hand but did not
// send yet go when the hero's way of spreading them changes.
class CDlgEquipment : public CItemWindow<453, 130> {
public:
    void ClearPendingPoints() { ++m_nPendingClears; }
    unsigned GetPendingClearCount() const { return m_nPendingClears; }

private:
    unsigned m_nPendingClears = 0;
};
