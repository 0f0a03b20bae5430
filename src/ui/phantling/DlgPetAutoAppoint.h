#pragma once
// The Phantling auto-appointment window (dialog 516): whether it waits for
// the server's answer.
#include "ui/main/ItemWindow.h"

class CDlgPetAutoAppoint : public CMainWindow<516, 130> {
public:
    // Set while the window waits for the server to answer its request.
    void SetPending(bool b) { m_bPending = b; }
    bool IsPending() const { return m_bPending; }

private:
    bool m_bPending = false;
};
