#pragma once
// The members' warehouse (dialog 450): the hero's second package. Taking
// out needs a VIP level above 3; putting in does not.
#include "ui/items/DepotWindow.h"
#include "ui/main/MainWindowIds.h"

class CDlgDepot2 : public CDepotWindow<IDD_CDlgDepot2> {
public:
    CDlgDepot2();
    // Only while shown: asks for the NPC's money and the warehouse's items.
    // False when the window is hidden.
    bool OpenForNpc(std::uint32_t idNpc);
    // The members' warehouse keeper: showing the window opens his
    // warehouse, wherever the hero stands.
    static constexpr std::uint32_t KEEPER_NPC = 11101;

protected:
    // Empty for 0; a comma before every group of three digits for 4 to 12
    // digits; other lengths as they are.
    std::string MoneyTextOf(std::uint64_t u64Money) const override;
    bool CanTakeOut() override;

private:
    void OnShown() override;
};
