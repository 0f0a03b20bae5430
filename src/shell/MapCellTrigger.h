#pragma once
// The map cell trigger: a map effect at the cursor when the player clicks,
// holds the button or hovers over cells of certain types. Which cell types
// react to which event, with which effect and how often, is a role-data
// table (ROLETABLE_CELL_TRIGGER, in table order):
//   +0 cell type (the map's terrain of the cell), +4 event (0 click, 1 hold,
//   2 hover), +8 cool-down in ms (hold and hover; 0: never fires for them),
//   +12 effect name (32 bytes).
#include "gamemap/GamemapTypes.h" // POINT
#include "roledata/RoleData.h"    // ROLETABLE_CELL_TRIGGER
#include "time/TimeSource.h"

class CRoleRecord;
class IGamemap;

constexpr int CELL_TRIGGER_CLICK = 0;
constexpr int CELL_TRIGGER_HOLD = 1;
constexpr int CELL_TRIGGER_HOVER = 2;

class CMapCellTrigger {
public:
    virtual ~CMapCellTrigger() = default;

    // The event at a screen point of the game view: true when its effect
    // played (an entry with an empty name takes its cool-down, shows
    // nothing and gives false).
    bool Fire(int nEvent, POINT ptScreen);
    // The first record of the cell's type and the event, or null.
    const CRoleRecord* FindEntry(IGamemap& map, POINT cell, int nEvent) const;
    unsigned GetFireCount() const { return m_nFired; }

private:
    DWORD m_dwLastHold = 0;
    DWORD m_dwLastHover = 0;
    unsigned m_nFired = 0;
};
