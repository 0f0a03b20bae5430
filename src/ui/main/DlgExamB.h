#pragma once
// The practice window (dialog 404): the single-question exam with its clock
// and its penalty clock. The exam's messages open it, refresh its question
// and move its clocks; it closes itself when the practice ends.
#include "ui/base/MyYvDialog.h"

class CDlgExamB : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 404;
    static constexpr unsigned OWNER = 130;

    CDlgExamB() : CMyYvDialog(IDD) {}

    // Shows the window in a mode (1: the practice) with the question read
    // afresh.
    void Open(int nMode) {
        m_nMode = nMode;
        ShowDialog(5);
        Refresh();
    }
    int GetMode() const { return m_nMode; }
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
    // Hides the window when shown; false when it was not.
    bool CloseIfOpen() {
        if (!IsWindowVisible())
            return false;
        ShowDialog(0);
        return true;
    }

private:
    int m_nMode = 0;
    int m_nPenalty = 0;
    unsigned m_nClockUpdates = 0;
    unsigned m_nPenaltyUpdates = 0;
};
