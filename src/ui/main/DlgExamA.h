#pragma once
// The exam window (dialog 413): the question-list exam. The exam's messages
// open it, refresh its questions and mark each answered question right or
// wrong; it closes itself when the exam is handed in.
#include "ui/base/MyYvDialog.h"

class CDlgExamA : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 413;
    static constexpr unsigned OWNER = 130;

    CDlgExamA() : CMyYvDialog(IDD) {}

    // Shows the window in a mode (0: the exam) with the questions read
    // afresh.
    void Open(int nMode) {
        m_nMode = nMode;
        ShowDialog(5);
        Refresh();
    }
    int GetMode() const { return m_nMode; }
    // The server judged the last answer: the window marks it right or wrong.
    void ShowAnswerResult(bool bRight) { ++(bRight ? m_nRightMarks : m_nWrongMarks); }
    unsigned GetRightMarks() const { return m_nRightMarks; }
    unsigned GetWrongMarks() const { return m_nWrongMarks; }
    // Hides the window when shown; false when it was not.
    bool CloseIfOpen() {
        if (!IsWindowVisible())
            return false;
        ShowDialog(0);
        return true;
    }

private:
    int m_nMode = 0;
    unsigned m_nRightMarks = 0;
    unsigned m_nWrongMarks = 0;
};
