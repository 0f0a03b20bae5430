#pragma once
// The minimap panel (dialog 348), as far as the main dialog's rows drive it:
// the map fighters it marks, told by the map fighter record, and the
// hero's arrival at the place the auto-run sought.
#include "ui/base/MyYvDialog.h"

constexpr unsigned DLG_MINI_MAP = 348;

class CDlgMiniMap : public CMyYvDialog {
public:
    static constexpr unsigned IDD = DLG_MINI_MAP;
    static constexpr unsigned OWNER = 130;

    CDlgMiniMap() : CMyYvDialog(DLG_MINI_MAP) {}

    // A map fighter of that look appeared: its mark is drawn anew.
    void UpdateMapFighter(int nLook) {
        m_nFighterLook = nLook;
        ++m_nFighterUpdates;
    }
    int GetFighterLook() const { return m_nFighterLook; }
    unsigned GetFighterUpdates() const { return m_nFighterUpdates; }
    // The sought place was reached: its mark goes.
    void OnSeekArrived() { ++m_nSeekArrivals; }
    unsigned GetSeekArrivals() const { return m_nSeekArrivals; }

private:
    int m_nFighterLook = 0;
    unsigned m_nFighterUpdates = 0;
    unsigned m_nSeekArrivals = 0;
};
