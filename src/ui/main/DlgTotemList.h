#pragma once
// The legion's totem list page (dialog 356): the species the player chose to
// open, which the box's answer asks the server to open.
#include "ui/base/MyYvDialog.h"

class CDlgTotemList : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 356;
    static constexpr unsigned OWNER = 349;
    CDlgTotemList() : CMyYvDialog(IDD) {}

    // -1: none chosen.
    void SetSpeciesToOpen(int nSpecies) { m_nSpeciesToOpen = nSpecies; }
    int GetSpeciesToOpen() const { return m_nSpeciesToOpen; }
    // Asks the server to open the chosen species; nothing when none is.
    void QueryDetail();

private:
    int m_nSpeciesToOpen = -1;
};
