/*
 * Sets up the improve shop by handing a fixed table of ids to CMaterialShopWindow, adding no
 * behaviour of its own.
 */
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

CDlgImproveShop::CDlgImproveShop() : CMaterialShopWindow(kImproveShop) {}
