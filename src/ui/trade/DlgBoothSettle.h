#pragma once
// The stall settlement screen (dialog 406): the records of what the stall
// sold, loaded when the stall's settlement arrives.
#include "ui/base/MyYvDialog.h"

class CDlgBoothSettle : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 406;
    static constexpr unsigned OWNER = 130;

    CDlgBoothSettle() : CMyYvDialog(IDD) {}

    void LoadRecords() { ++m_nLoads; }
    unsigned GetLoadCount() const { return m_nLoads; }

private:
    unsigned m_nLoads = 0;
};
