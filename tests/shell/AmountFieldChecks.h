#pragma once
// What an amount field shows once a player has typed into it: the amount as
// the field formats it, and the caret where the typing left it.
#include "ui/base/MyYvControls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace testshell {

// The field shows `shown`, with the caret `nCaretFromEnd` characters before
// its end (at most the whole text).
inline void ExpectAmountShown(CMyYvEdit& edit, const std::string& shown, int nCaretFromEnd) {
    EXPECT_EQ(edit.GetWindowText(), shown);
    int nStart = 0;
    int nEnd = 0;
    edit.GetSel(nStart, nEnd);
    EXPECT_EQ(static_cast<int>(shown.size()) - nEnd,
              std::min<int>(nCaretFromEnd, static_cast<int>(shown.size())))
        << "the caret keeps its distance from the end";
}

} // namespace testshell
