#pragma once
// The small herbal furnace (dialog 535) as far as the furnace answers reach
// it: the server's lines are the hero's furnace texts; each update re-reads
// them.
#include "ui/main/ItemWindow.h"

class CDlgHerbFurnace : public CMainWindow<535, 130> {
public:
    // The furnace lines changed.
    void Update() { ++m_nUpdates; }
    unsigned GetUpdateCount() const { return m_nUpdates; }

private:
    unsigned m_nUpdates = 0;
};
