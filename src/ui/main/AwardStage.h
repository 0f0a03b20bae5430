#pragma once
// The reward stage: a small mini-game on its own field, where the hero's
// team walks to pickups. The stage object is process-wide; the main
// dialog's commands set it up when the stage starts and end it.
#include "ui/main/DlgStageMiniMap.h"

#include <vector>

class CAwardStage {
public:
    static CAwardStage& GetInstance();

    // A new run: its values (time, start cell x and y) and no pickups.
    void Setup(int nTime, int x, int y);
    void AddPickup(int nKind, int x, int y) { m_vecPickup.push_back(SStagePickup{nKind, x, y}); }
    // The run ends; the pickups go.
    void End();
    bool IsActive() const { return m_bActive; }
    int GetTime() const { return m_nTime; }
    int GetStartX() const { return m_nStartX; }
    int GetStartY() const { return m_nStartY; }
    const std::vector<SStagePickup>& GetPickups() const { return m_vecPickup; }

private:
    bool m_bActive = false;
    int m_nTime = 0;
    int m_nStartX = 0;
    int m_nStartY = 0;
    std::vector<SStagePickup> m_vecPickup;
};
