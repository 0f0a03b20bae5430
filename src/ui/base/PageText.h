#pragma once
// The page line that paged windows show beside their page buttons: the page
// counted from 1 over the page count ("2/5"), and the buttons that lead to
// the page before and the page after.
class CYvCtrl;

namespace uibase {

// "page/pages" into the control, nPage counted from 0: page 1 of 5 reads
// "2/5".
void WritePageText(CYvCtrl& text, int nPage, int nPages);
// The back button works while a page stands before nPage, the forward
// button while one stands after it.
void EnablePageButtons(CYvCtrl& prev, CYvCtrl& next, int nPage, int nPages);

} // namespace uibase
