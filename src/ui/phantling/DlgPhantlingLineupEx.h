#pragma once
// The guards' line-up window (dialog 471), as far as the floating layer's
// protect buttons open it: which of the two guards it picks for.
#include "ui/base/MyYvDialog.h"

class CDlgPhantlingLineupEx : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 471;
    static constexpr unsigned OWNER = 130;

    CDlgPhantlingLineupEx() : CMyYvDialog(IDD) {}

    // Shows the line-up for the first (0) or the second (1) guard.
    void OpenForGuard(int nGuard) {
        m_nGuard = nGuard == 1 ? 1 : 0;
        ShowDialog(5);
    }
    int GetGuard() const { return m_nGuard; }

private:
    int m_nGuard = 0;
};
