#pragma once
// The material shop beside the equipment upgrade window (dialog 489): the
// materials that suit the item placed there, one piece bought per press.
#include "ui/items/MaterialShopGoods.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>

class CDlgUpgradeShop : public CMaterialShopWindow<IDD_CDlgUpgradeShop> {
public:
    // Refreshed by UI 177 with the equipment type in the upgrade window.
    CDlgUpgradeShop();
};
