/*
 * Configures the shared CEquipServiceWindow for upgrading and adds no behaviour of its own.
 */
#include "ui/items/DlgEquipUpgrade.h"

#include "foundation/uicmd/UiCommandIds.h"

namespace {

// Values go to the fields by position, so their order must follow SEquipServiceKind; the closing
// true is a field kImprove leaves at its default.
const SEquipServiceKind kUpgrade{
    3682,
    1959,
    3683,
    3684,
    3685,
    3681,
    3680,
    3686,
    1,
    8003010,
    true,
    10705,
    3,
    false,
    "upgrade",
    "upgrade_succeed",
    UICMD_UPGRADE_SHOP_REFRESH,
    {160227, 160228, 160229, 160228, 160230, 160231, 160232, 160233, 160234, 160235, 160236, 160237,
     160238, 160238, 160236, 160233, 160239, 160240, 0},
    true,
};

} // namespace

CDlgEquipUpgrade::CDlgEquipUpgrade() : CEquipServiceWindow(IDD, kUpgrade) {}
