#pragma once
// The material shop beside the equipment improve window (dialog 488): the
// materials that suit the item placed there, one piece bought per press.
#include "ui/items/MaterialShopGoods.h"

#include <cstdint>

class CDlgImproveShop : public CItemWindow<488, 130>, public CMaterialShopGoods {
public:
    CDlgImproveShop();
    int OnInitDialog() override;
    void DoDataExchange() override;
    void MessageMap() override;
    // UI 178: the goods for the equipment type in the improve window.
    void Refresh(std::uint32_t dwItemType);
    using CMyYvDialog::Refresh;
};
