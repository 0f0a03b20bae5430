#pragma once
// What the social windows share: the page counter of their paged lists
// and the reading of a control by id that their tests use.
#include "ui/base/UiBaseShared.h"

#include <cstdint>
#include <string>

class CMyYvDialog;
class CYvCtrl;
class CYvDialog;

namespace socialui {

// The page counter of a paged list: hidden without pages, else
// "page/pages" (0-based nPage shown 1-based) with previous and next shown
// where there is a page to go to.
void ShowPageCounter(CYvCtrl& page, CYvCtrl& prev, CYvCtrl& next, int nPage, int nPages);

// Shows or hides one page of a window of pages; a page not handed over
// (null) is passed over.
void ShowPage(CMyYvDialog* pPage, bool bShow);

// A number as its plain decimal text.
std::string DecimalText(long long n);

// A control's text by id; "" for an id the window lacks.
const std::string& CtrlText(const CYvDialog& dlg, unsigned nCtrlId);
// Whether a control is shown; false for an id the window lacks.
bool IsCtrlShown(const CYvDialog& dlg, unsigned nCtrlId);

} // namespace socialui
