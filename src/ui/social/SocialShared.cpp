/*
 * Small helpers for the social windows that accept a missing page or control instead of requiring
 * callers to check.
 */
#include "ui/social/SocialShared.h"

#include "gui/YvGui.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/PageText.h"

#include <cstdio>
#include <initializer_list>

namespace socialui {

// Pages count from zero: of three, page 0 shows only the next button and page 2 only the previous
// one, as 2 + 1 is not below 3.
void ShowPageCounter(CYvCtrl& page, CYvCtrl& prev, CYvCtrl& next, int nPage, int nPages) {
    if (nPages == 0) {
        for (CYvCtrl* pCtrl : std::initializer_list<CYvCtrl*>{&page, &prev, &next})
            pCtrl->ShowWindow(0);
        return;
    }
    uibase::WritePageText(page, nPage, nPages);
    page.ShowWindow(5);
    prev.ShowWindow(nPage > 0 ? 5 : 0);
    next.ShowWindow(nPage + 1 < nPages ? 5 : 0);
}

std::string DecimalText(long long n) {
    // The longest 64-bit value takes 20 characters with its sign, so it fits with the ending zero.
    char sz[24];
    std::snprintf(sz, sizeof sz, "%lld", n);
    return sz;
}

void ShowPage(CMyYvDialog* pPage, bool bShow) {
    if (pPage != nullptr)
        pPage->ShowDialog(bShow ? 5 : 0);
}

const std::string& CtrlText(const CYvDialog& dlg, unsigned nCtrlId) {
    // Static, so that the returned reference outlives the call.
    static const std::string kNone;
    const CYvCtrl* pCtrl = dlg.GetCtrl(nCtrlId);
    return pCtrl != nullptr ? pCtrl->GetWindowText() : kNone;
}

bool IsCtrlShown(const CYvDialog& dlg, unsigned nCtrlId) {
    const CYvCtrl* pCtrl = dlg.GetCtrl(nCtrlId);
    return pCtrl != nullptr && pCtrl->IsWindowVisible();
}

} // namespace socialui
