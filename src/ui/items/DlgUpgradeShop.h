#pragma once
// The material shop beside the equipment upgrade window (dialog 489): the
// materials that suit the item placed there, one piece bought per press.
#include "ui/items/MaterialShopGoods.h"

#include <cstdint>

class CDlgUpgradeShop : public CItemWindow<489, 130>, public CMaterialShopGoods {
public:
    CDlgUpgradeShop();
    int OnInitDialog() override;
    void DoDataExchange() override;
    void MessageMap() override;
    // UI 177: the goods for the equipment type in the upgrade window.
    void Refresh(std::uint32_t dwItemType);
    using CMyYvDialog::Refresh;
};
