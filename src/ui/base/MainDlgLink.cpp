#include "ui/base/MainDlgLink.h"

namespace {
IUiMainDlg* g_pMainDlg = nullptr;
}

IUiMainDlg* UiMainDlg() {
    return g_pMainDlg;
}

IUiMainDlg* InstallUiMainDlg(IUiMainDlg* pDlg) {
    IUiMainDlg* previous = g_pMainDlg;
    g_pMainDlg = pDlg;
    return previous;
}
