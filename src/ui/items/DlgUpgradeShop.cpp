#include "ui/items/DlgUpgradeShop.h"

#include "roledata/RoleData.h"

namespace {

const SMaterialShopKind kUpgradeShop{
    {3700, 3701, 3702, 3703},
    {3704, 3705, 3706, 3707},
    {3708, 3709, 3710, 3711},
    {160260, 160261, 160262, 160263},
    8003010,
    MaterialLayout::UPGRADE_FIRST,
};

} // namespace

CDlgUpgradeShop::CDlgUpgradeShop() : CMaterialShopGoods(kUpgradeShop) {}

void CDlgUpgradeShop::DoDataExchange() {
    BindRows(*this);
}

void CDlgUpgradeShop::MessageMap() {
    MapRows(*this);
}

int CDlgUpgradeShop::OnInitDialog() {
    CItemWindow<489, 130>::OnInitDialog();
    InitRows(*this);
    DrawRows();
    return 1;
}

void CDlgUpgradeShop::Refresh(std::uint32_t dwItemType) {
    FillGoods(dwItemType, IsWindowVisible());
    if (IsWindowVisible())
        DrawRows();
    CMyYvDialog::Refresh();
}
