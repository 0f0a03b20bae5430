#pragma once
// The rank query (dialog 523) as far as the command rows drive it: its
// result value.
#include "ui/main/ItemWindow.h"

class CDlgRankQuery : public CMainWindow<523, 130> {
public:
    void Refresh(int nValue) {
        m_nValue = nValue;
        Refresh();
    }
    using CMainWindow::Refresh;
    int GetValue() const { return m_nValue; }

private:
    int m_nValue = 0;
};
