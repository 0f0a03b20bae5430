#pragma once
// A terrain magic: an effect the server places on a cell of the world map,
// announced by key in the map-item message. It plays up to three phases, each
// a terrain effect file named by the role data for its type: the first, the
// second and the closing phase. It draws nothing itself.
//
// The world scene creates it, registers it with the game map (which calls
// Process once per frame), ends it or removes it by key. The object lives on
// the map it is handed with SetMap; it never takes itself off that map:
// whoever registered it does so before deleting it (the world scene).
//
// Each phase name from the role data is reduced to one safe path component
// under "ini/tme/": a name cannot reach outside that folder.
//
// User-interface thread only.
#include "world/MapObjBase.h"
#include "world/TerrainEffectManager.h"

// The object type of terrain magic.
constexpr int OBJTYPE_TERRAIN_MAGIC = 17;
// The folder of the phase files.
constexpr const char* TERRAIN_MAGIC_FOLDER = "ini/tme/";
constexpr int TERRAIN_MAGIC_PATH_SIZE = 260;

// States of a terrain magic.
enum {
    TMSTATE_FIRST = 0,   // first phase
    TMSTATE_SECOND = 1,  // second phase
    TMSTATE_CLOSING = 2, // closing phase
    TMSTATE_FINISHED = 3,
};

class CTerrainMagicObj : public CMapObjBase {
public:
    CTerrainMagicObj() : CMapObjBase(0) {}
    ~CTerrainMagicObj() override;
    CTerrainMagicObj(const CTerrainMagicObj&) = delete;
    CTerrainMagicObj& operator=(const CTerrainMagicObj&) = delete;

    // False when the role data has no terrain magic of the type; otherwise
    // keeps the key and builds the three phase paths.
    BOOL Init(int idType, int nKey);

    int Release() override; // deletes the object; 0
    void Show() override {}
    // The phase machine: plays the state's phase file through a terrain
    // effect manager and moves on when it finishes or cannot be read. True
    // once finished; without a map nothing changes.
    int Process() override;
    int GetObjType() override { return OBJTYPE_TERRAIN_MAGIC; }
    void GetWorldPos(POINT*) override {}
    void GetCellPos(POINT* pPos) override;
    // Without a map nothing is stored; with one the cell and its effect
    // position are.
    void SetCellPos(int x, int y) override;

    // The map the object lives on (not owned); null before SetMap.
    virtual IGamemap* GetMap() { return m_pMap; }
    virtual void SetEffectPos(int x, int y) {
        m_nEffectX = x;
        m_nEffectY = y;
    }
    virtual void GetEffectPos(POINT* pPos);

    void SetMap(IGamemap* pMap) { m_pMap = pMap; }

    int GetKey() const { return m_nKey; }
    int GetState() const { return m_nState; }
    // The manager of the running phase; null between phases.
    CTerrainEffectManager* GetManager() const { return m_pManager; }
    // Index 0 first phase, 1 second, 2 closing; "" outside.
    const char* GetPhasePath(int nIndex) const;

    // Ending by key: the second phase follows.
    void End() { m_nState = TMSTATE_SECOND; }
    // Removal by key: the running phase is dropped, the closing phase plays
    // from its start, and the key is given up.
    void Remove();

private:
    void DeleteManager();

    IGamemap* m_pMap = nullptr; // not owned
    int m_nCellX = 0;
    int m_nCellY = 0;
    int m_nEffectX = 0;
    int m_nEffectY = 0;
    char m_szPath[3][TERRAIN_MAGIC_PATH_SIZE] = {};
    int m_nKey = 0;
    CTerrainEffectManager* m_pManager = nullptr; // owned; none between phases
    int m_nState = TMSTATE_FIRST;
};

// A new terrain magic of the type with the key, or null when the role data
// has no such type (or it cannot be allocated). The caller owns it.
CTerrainMagicObj* CreateTerrainMagicObj(int idType, int nKey);
