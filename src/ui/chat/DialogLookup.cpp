/*
 * Scans the GUI manager's dialogs in list order at each call, skipping null entries and caching
 * nothing.
 */
#include "ui/chat/DialogLookup.h"

#include "ui/base/UiBaseShared.h"

namespace dialoglookup {

CYvDialog* Find(unsigned nId) {
    IYvGuiMgr* pGui = uibase::GuiMgr();
    if (pGui == nullptr)
        return nullptr;
    for (CYvDialog* pDlg : pGui->GetDialogs())
        if (pDlg != nullptr && pDlg->GetDialogID() == nId)
            return pDlg;
    return nullptr;
}

} // namespace dialoglookup
