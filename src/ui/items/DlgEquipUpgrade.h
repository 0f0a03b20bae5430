#pragma once
// The equipment upgrade window (dialog 487): an item to its next grade with
// an upgrade material at NPC 10705.
#include "ui/items/EquipServiceWindow.h"
#include "ui/main/MainWindowIds.h"

class CDlgEquipUpgrade : public CEquipServiceWindow {
public:
    static constexpr unsigned IDD = IDD_CDlgEquipUpgrade;
    CDlgEquipUpgrade();
};
