#pragma once
// What the exam window and the practice window share: the exam's messages
// open either in a mode with its questions read afresh, and either closes
// itself when its exam ends.
#include "ui/base/MyYvDialog.h"

template <unsigned Id> class CExamWindow : public CMyYvDialog {
public:
    static constexpr unsigned IDD = Id;
    static constexpr unsigned OWNER = 130;

    CExamWindow() : CMyYvDialog(Id) {}

    void Open(int nMode) {
        m_nMode = nMode;
        ShowDialog(5);
        Refresh();
    }
    int GetMode() const { return m_nMode; }
    // Hides the window when shown; false when it was not.
    bool CloseIfOpen() {
        if (!IsWindowVisible())
            return false;
        ShowDialog(0);
        return true;
    }

private:
    int m_nMode = 0;
};
