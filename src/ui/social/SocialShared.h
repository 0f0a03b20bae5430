#pragma once
// What the social windows share: the page counter of their paged lists and
// the questions they put to the player in the main dialog's message box.
class CYvCtrl;

namespace socialui {

// The page counter of a paged list: hidden without pages, else
// "page/pages" (0-based nPage shown 1-based) with previous and next shown
// where there is a page to go to.
void ShowPageCounter(CYvCtrl& page, CYvCtrl& prev, CYvCtrl& next, int nPage, int nPages);

} // namespace socialui
