/*
 * Turns a 0-based page and a page count into the counter text and the enabled state of the two
 * page buttons.
 */
#include "ui/base/PageText.h"

#include "gui/YvGui.h"

#include <cstdio>

namespace uibase {

void WritePageText(CYvCtrl& text, int nPage, int nPages) {
    char sz[32];
    std::snprintf(sz, sizeof sz, "%d/%d", nPage + 1, nPages);
    text.SetWindowTextA(sz);
}

void EnablePageButtons(CYvCtrl& prev, CYvCtrl& next, int nPage, int nPages) {
    prev.EnableWindow(nPage > 0);
    next.EnableWindow(nPage + 1 < nPages);
}

} // namespace uibase
