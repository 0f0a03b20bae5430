/*
 * Keeps one global, unowned pointer to the installed main dialog; the drag helpers read it at each
 * call and do nothing while it is null.
 */
#include "ui/base/MainDlgLink.h"

#include "ui/base/MyYvDialog.h"

#include <utility>

namespace {
IUiMainDlg* g_pMainDlg = nullptr;
}

IUiMainDlg* UiMainDlg() {
    return g_pMainDlg;
}

IUiMainDlg* InstallUiMainDlg(IUiMainDlg* pDlg) {
    return std::exchange(g_pMainDlg, pDlg);
}

CDragManager* MainDragManager() {
    IUiMainDlg* pMain = UiMainDlg();
    return pMain != nullptr ? pMain->GetDragManager() : nullptr;
}

void EndMainDrag() {
    if (IUiMainDlg* pMain = UiMainDlg())
        pMain->DropOnTarget(DROP_END_DRAG);
}
