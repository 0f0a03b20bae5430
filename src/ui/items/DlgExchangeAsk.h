#pragma once
// The item exchange window (dialog 515) as far as the main dialog's rows
// drive it: the one bag item placed in it for the exchange, marked as put in
// on the hero bag's grid. Its lines, its check and its request belong to the
// item windows' family.
#include "ui/main/ItemWindow.h"

#include <cstdint>

constexpr unsigned DLG_EXCHANGE_ASK = 515;

class CDlgExchangeAsk : public CItemWindow<DLG_EXCHANGE_ASK, 130> {
public:
    // Places a bag item (0 clears the window). The item placed before loses
    // its mark first; an id the bag does not hold is refused with text 100031
    // and leaves that item placed, unmarked.
    void PutInItem(std::uint32_t idItem);
    std::uint32_t GetPlacedItem() const { return m_idItem; }
    // The hero bag's grid, where the placed item is marked.
    void SetBagGrid(CMyYvItemGrid* pGrid) { m_pBagGrid = pGrid; }

private:
    std::uint32_t m_idItem = 0;
    CMyYvItemGrid* m_pBagGrid = nullptr;
};
