#include "ui/items/DlgUpgradeShop.h"

#include "roledata/RoleData.h"

namespace {
constexpr std::uint32_t MATERIAL_UPGRADE_FIRST = 8003010;
} // namespace

void CDlgUpgradeShop::Refresh(std::uint32_t dwItemType) {
    FillGoods(dwItemType, IsWindowVisible(), MATERIAL_UPGRADE_FIRST, MaterialLayout::UPGRADE_FIRST);
    CMyYvDialog::Refresh();
}
