#pragma once
// The material shop beside the equipment improve window (dialog 488): the
// materials that suit the item placed there, one piece bought per press.
#include "ui/items/MaterialShopGoods.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>

class CDlgImproveShop : public CMaterialShopWindow<IDD_CDlgImproveShop> {
public:
    // Refreshed by UI 178 with the equipment type in the improve window.
    CDlgImproveShop();
};
