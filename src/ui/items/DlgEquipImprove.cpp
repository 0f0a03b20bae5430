/*
 * Configures the shared CEquipServiceWindow for improving and adds the answer to the level
 * question, which either sends the request or empties the window.
 */
#include "ui/items/DlgEquipImprove.h"

#include "foundation/uicmd/UiCommandIds.h"

namespace {

constexpr int IMPROVE_MSGBOX_LEVEL = 2008;

const SEquipServiceKind kImprove{
    3693,
    3696,
    3697,
    3698,
    3699,
    3695,
    3694,
    3680,
    10,
    8003000,
    false,
    10706,
    1,
    true,
    "improve",
    "improve_succeed",
    UICMD_IMPROVE_SHOP_REFRESH,
    {160241, 160242, 160243, 160242, 160244, 160245, 160248, 160246, 160247, 160249, 160250, 160251,
     160238, 160252, 160253, 160254, 160255, 160256, 160398},
};

} // namespace

CDlgEquipImprove::CDlgEquipImprove() : CEquipServiceWindow(IDD, kImprove) {}

void CDlgEquipImprove::OnMsgBoxAnswer(int nKind, bool bOk, int nParam) {
    // The base class sees each answer first, whatever its kind; only box 2008 goes on to the steps
    // below.
    CEquipServiceWindow::OnMsgBoxAnswer(nKind, bOk, nParam);
    if (nKind != IMPROVE_MSGBOX_LEVEL)
        return;
    if (bOk)
        SendRequest();
    else
        Reset();
}
