#pragma once
// What the hero's own stall windows share: each keeps the bag or Phantling
// index the player selected; the price answer of the stall question takes
// the object at that index.
#include "ui/main/ItemWindow.h"

template <unsigned Id> class CStallWindow : public CItemWindow<Id, 130> {
public:
    // -1: nothing selected.
    void SetSelectedIndex(int nIndex) { m_nSelected = nIndex; }
    int GetSelectedIndex() const { return m_nSelected; }

private:
    int m_nSelected = -1;
};
