#pragma once
// The NPC warehouse (dialog 161): the hero's first package, opened by the
// interface at a warehouse NPC.
#include "ui/items/DepotWindow.h"
#include "ui/main/MainWindowIds.h"

class CDlgDepot : public CDepotWindow<IDD_CDlgDepot> {
public:
    CDlgDepot();
    // Opened at an NPC by the main interface.
    void OpenForNpc(std::uint32_t idNpc) { OpenPackageAt(idNpc); }

protected:
    std::string MoneyTextOf(std::uint64_t u64Money) const override;
};
