#pragma once
// The gem inlay window (dialog 229) as far as the answer of its take-out
// question reaches it: the item in its slot, the gem slot chosen for the
// take-out, and the take-out the answer sends.
#include "ui/main/ItemWindow.h"

#include <cstdint>

class CDlgGemInlay : public CItemWindow<229, 130> {
public:
    // The bag item in the item slot (0: none) and the gem slot picked for a
    // take-out (0 none, 1, 2).
    void SetItem(std::uint32_t idItem) { m_idItem = idItem; }
    std::uint32_t GetItem() const { return m_idItem; }
    void SelectSlot(int nSlot) { m_nSelectedSlot = nSlot == 1 || nSlot == 2 ? nSlot : 0; }
    int GetSelectedSlot() const { return m_nSelectedSlot; }
    // Empties the window.
    void ResetInlay();
    // UI 171: takes the gem out of the item: the only gem, or the one of the
    // selected slot when the item holds two.
    void ConfirmRemove();

private:
    std::uint32_t m_idItem = 0;
    int m_nSelectedSlot = 0;
};
