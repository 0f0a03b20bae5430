#include "ui/items/DlgImproveShop.h"

#include "roledata/RoleData.h"

namespace {
constexpr std::uint32_t MATERIAL_IMPROVE_FIRST = 8003000;
} // namespace

void CDlgImproveShop::Refresh(std::uint32_t dwItemType) {
    FillGoods(dwItemType, IsWindowVisible(), MATERIAL_IMPROVE_FIRST, MaterialLayout::IMPROVE_FIRST);
    CMyYvDialog::Refresh();
}
