#pragma once
// Terrain effects: a little show of named 3D effects on the ground of a map,
// played from a terrain effect file at a base point. A manager reports itself
// finished when nothing is left to start and nothing is still playing; its
// owner then deletes it.
//
// The files are not read yet, so a manager has nothing to play and reports
// finished. The world scene keeps a list of managers that it processes every
// frame after the weather and empties on entering a map and at exit.
//
// User-interface thread only.
#include "gamemap/IGamemap.h"

#include <vector>

class CTerrainEffectManager {
public:
    CTerrainEffectManager() = default;
    virtual ~CTerrainEffectManager() = default;
    CTerrainEffectManager(const CTerrainEffectManager&) = delete;
    CTerrainEffectManager& operator=(const CTerrainEffectManager&) = delete;

    virtual void SetMap(IGamemap* pMap) { m_pMap = pMap; }
    virtual IGamemap* GetMap() { return m_pMap; }

    void SetBasePos(int x, int y) {
        m_nBaseX = x;
        m_nBaseY = y;
    }

    // Once per frame by the owner; true when finished.
    BOOL Process();

private:
    int m_nBaseX = 0;
    int m_nBaseY = 0;
    IGamemap* m_pMap = nullptr; // not owned
};

class CTerrainEffectList {
public:
    CTerrainEffectList() = default;
    virtual ~CTerrainEffectList();
    CTerrainEffectList(const CTerrainEffectList&) = delete;
    CTerrainEffectList& operator=(const CTerrainEffectList&) = delete;

    // From the last manager to the first: a finished one is deleted and
    // removed; the others keep their order.
    void Process();
    // Deletes every manager.
    void Clear();

    int GetAmount() const { return static_cast<int>(m_setManager.size()); }

private:
    std::vector<CTerrainEffectManager*> m_setManager;
};
