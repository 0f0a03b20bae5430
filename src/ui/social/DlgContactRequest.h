#pragma once
// The contact request (dialog 530) as far as the command rows drive it: its
// open state.
#include "ui/main/ItemWindow.h"

class CDlgContactRequest : public CMainWindow<530, 130> {
public:
    void Open(bool bFlag) { m_bFlag = bFlag; }
    bool GetOpenFlag() const { return m_bFlag; }

private:
    bool m_bFlag = false;
};
