#pragma once
// The practice window (dialog 404): the single-question exam with its clock
// and its penalty clock. The exam's messages open it, refresh its question
// and move its clocks; it closes itself when the practice ends.
#include "ui/quest/ExamWindow.h"

class CDlgExamB : public CExamWindow<404> {
public:
    // A right answer moves the clock on; another answer costs the value the
    // server named.
    void UpdateClock() { ++m_nClockUpdates; }
    void UpdatePenaltyClock(int nValue) {
        ++m_nPenaltyUpdates;
        m_nPenalty = nValue;
    }
    unsigned GetClockUpdates() const { return m_nClockUpdates; }
    unsigned GetPenaltyUpdates() const { return m_nPenaltyUpdates; }
    int GetPenalty() const { return m_nPenalty; }

private:
    int m_nPenalty = 0;
    unsigned m_nClockUpdates = 0;
    unsigned m_nPenaltyUpdates = 0;
};
