#pragma once
// The exam window (dialog 413): the question-list exam. The exam's messages
// open it, refresh its questions and mark each answered question right or
// wrong; it closes itself when the exam is handed in.
#include "ui/quest/ExamWindow.h"

class CDlgExamA : public CExamWindow<413> {
public:
    // The server judged the last answer: the window marks it right or wrong.
    void ShowAnswerResult(bool bRight) { ++(bRight ? m_nRightMarks : m_nWrongMarks); }
    unsigned GetRightMarks() const { return m_nRightMarks; }
    unsigned GetWrongMarks() const { return m_nWrongMarks; }

private:
    unsigned m_nRightMarks = 0;
    unsigned m_nWrongMarks = 0;
};
