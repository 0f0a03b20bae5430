#pragma once
// The booth investment income window (dialog 339): it shows the personal
// investment or the legion's, by the flag it was opened with.
#include "ui/base/MyYvDialog.h"

class CDlgBoothIncome : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 339;
    static constexpr unsigned OWNER = 130;
    CDlgBoothIncome() : CMyYvDialog(IDD) {}

    // Keeps which investment it shows and shows itself.
    void Open(bool bPersonal) {
        m_bPersonal = bPersonal;
        ShowDialog(5);
    }
    bool IsPersonal() const { return m_bPersonal; }

private:
    bool m_bPersonal = true;
};
