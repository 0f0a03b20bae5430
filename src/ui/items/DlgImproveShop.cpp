#include "ui/items/DlgImproveShop.h"

#include "roledata/RoleData.h"

namespace {

const SMaterialShopKind kImproveShop{
    {3681, 3683, 3685, 3687},
    {3682, 3684, 3686, 3688},
    {1959, 1960, 1961, 1962},
    {160264, 160265, 160266, 160267},
    8003000,
    MaterialLayout::IMPROVE_FIRST,
};

} // namespace

CDlgImproveShop::CDlgImproveShop() : CMaterialShopGoods(kImproveShop) {}

void CDlgImproveShop::DoDataExchange() {
    BindRows(*this);
}

void CDlgImproveShop::MessageMap() {
    MapRows(*this);
}

int CDlgImproveShop::OnInitDialog() {
    CItemWindow<488, 130>::OnInitDialog();
    InitRows(*this);
    DrawRows();
    return 1;
}

void CDlgImproveShop::Refresh(std::uint32_t dwItemType) {
    FillGoods(dwItemType, IsWindowVisible());
    if (IsWindowVisible())
        DrawRows();
    CMyYvDialog::Refresh();
}
