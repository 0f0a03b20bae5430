/*
 * Hands one fixed table of numbers and a layout choice to the shared shop window, which does the
 * rest.
 */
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

CDlgUpgradeShop::CDlgUpgradeShop() : CMaterialShopWindow(kUpgradeShop) {}
