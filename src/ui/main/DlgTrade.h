#pragma once
// The trade window (dialog 137) as far as the nobility rows reach it: the
// other side's nobility line.
#include "ui/base/MyYvDialog.h"

class CDlgTrade : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 137;
    static constexpr unsigned OWNER = 130;

    CDlgTrade() : CMyYvDialog(IDD) {}

    void RefreshOtherNobility() { ++m_nNobilityRefreshes; }
    unsigned GetNobilityRefreshes() const { return m_nNobilityRefreshes; }

private:
    unsigned m_nNobilityRefreshes = 0;
};
