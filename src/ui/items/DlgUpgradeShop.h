#pragma once
// The material shop beside the equipment upgrade window (dialog 489) as far
// as its refresh row reaches it.
#include "ui/items/MaterialShopGoods.h"

#include <cstdint>

class CDlgUpgradeShop : public CItemWindow<489, 130>, public CMaterialShopGoods {
public:
    // UI 177: the goods for the equipment type in the upgrade window.
    void Refresh(std::uint32_t dwItemType);
    using CMyYvDialog::Refresh;
};
