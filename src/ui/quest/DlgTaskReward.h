#pragma once
// The task content and reward window (dialog 551): the script dialog
// prepares it.
#include "ui/base/MyYvDialog.h"

class CDlgTaskReward : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 551;
    static constexpr unsigned OWNER = 130;

    CDlgTaskReward() : CMyYvDialog(IDD) {}

    // Reads the reward the script dialog queued.
    void Prepare() { ++m_nPrepared; }
    unsigned GetPrepareCount() const { return m_nPrepared; }

private:
    unsigned m_nPrepared = 0;
};
