#include "ui/base/MainDlgLink.h"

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
