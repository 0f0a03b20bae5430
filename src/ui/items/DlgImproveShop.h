#pragma once
// The material shop beside the equipment improvement window (dialog 488) as
// far as its refresh row reaches it.
#include "ui/items/MaterialShopGoods.h"

#include <cstdint>

class CDlgImproveShop : public CItemWindow<488, 130>, public CMaterialShopGoods {
public:
    // UI 178: the goods for the equipment type in the improvement window.
    void Refresh(std::uint32_t dwItemType);
    using CMyYvDialog::Refresh;
};
