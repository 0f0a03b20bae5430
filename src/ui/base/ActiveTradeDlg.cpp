#include "ui/base/ActiveTradeDlg.h"

#include "ui/base/MyYvDialog.h"

CMyYvDialog* g_pActiveTradeDlg = nullptr;

void TakeActiveTradeDlg(CMyYvDialog* pDlg) {
    CMyYvDialog* pBefore = g_pActiveTradeDlg;
    // Named first, so that the window hidden below finds itself no longer
    // named and leaves the pointer alone.
    g_pActiveTradeDlg = pDlg;
    if (pBefore != nullptr && pBefore != pDlg && pBefore->IsWindowVisible())
        pBefore->ShowDialog(0);
}

void LeaveActiveTradeDlg(const CMyYvDialog* pDlg) {
    if (g_pActiveTradeDlg == pDlg)
        g_pActiveTradeDlg = nullptr;
}
