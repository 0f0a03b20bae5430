#pragma once
// Terrain effects: a little show of named 3D effects on the ground of a map,
// played from a terrain effect file at a base point. A manager hands each
// listed effect to the map when its time has come, keeps the effects the map
// made until each reports it is over, and reports itself finished when
// nothing is left to start and nothing is still playing; its owner then
// deletes it.
//
// Terrain effect file (binary, little-endian): a signed 32-bit count, then
// that many 144-byte records (TerrainEffectInfo). The files are untrusted: the
// count is bounded by what the file holds (a short file stops at its last
// whole record), and a name without a terminator is cut at its 128 bytes.
//
// The world scene keeps a list of managers that it processes every frame
// after the weather and empties on entering a map and at exit.
//
// User-interface thread only.
#include "gamemap/IGamemap.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr std::size_t TERRAIN_EFFECT_NAME_SIZE = 128;
// A file is read up to this size; records beyond it are not played.
constexpr std::size_t TERRAIN_EFFECT_FILE_MAX = 4 + 144 * 65536;

#pragma pack(push, 1)
struct TerrainEffectInfo {
    char szName[TERRAIN_EFFECT_NAME_SIZE]; // NUL-terminated, or cut at 128 bytes
    std::int32_t nDelay;                   // ms after the manager's creation
    std::int32_t nRandomDelay;             // range of a fresh random part per check
    std::int32_t nOffsetX;                 // world units; the file holds it negated
    std::int32_t nOffsetY;                 // world units

    // The effect's name: up to the terminator, at most the whole field.
    std::string GetName() const;
};
#pragma pack(pop)
static_assert(sizeof(TerrainEffectInfo) == 144);
static_assert(offsetof(TerrainEffectInfo, nDelay) == 128);
static_assert(offsetof(TerrainEffectInfo, nRandomDelay) == 132);
static_assert(offsetof(TerrainEffectInfo, nOffsetX) == 136);
static_assert(offsetof(TerrainEffectInfo, nOffsetY) == 140);

// Reads the records of a terrain effect file held in memory, in file order,
// as they are stored (the x offsets still negated). A missing count reads as
// 0; a count of 0 or less gives no records. A count beyond what the bytes
// hold gives the whole records there are and sets *pShort (when given).
std::vector<TerrainEffectInfo> ParseTerrainEffectData(const unsigned char* pData, std::size_t nSize,
                                                      bool* pShort = nullptr);

class CTerrainEffectManager {
public:
    CTerrainEffectManager();
    virtual ~CTerrainEffectManager();
    CTerrainEffectManager(const CTerrainEffectManager&) = delete;
    CTerrainEffectManager& operator=(const CTerrainEffectManager&) = delete;

    virtual void SetMap(IGamemap* pMap) { m_pMap = pMap; }
    virtual IGamemap* GetMap() { return m_pMap; }

    // Reads the file: false for a null path or a file that cannot be opened;
    // otherwise the records become the pending infos (x offsets negated
    // once), true.
    BOOL LoadFile(const char* pszPath);

    void SetBasePos(int x, int y) {
        m_nBaseX = x;
        m_nBaseY = y;
    }

    // Once per frame by the owner; true when finished.
    BOOL Process();
    // Gives back every running effect, then forgets every pending info.
    void ReleaseEffects();

    int GetPendingAmount() const { return static_cast<int>(m_setInfo.size()); }
    int GetRunningAmount() const { return static_cast<int>(m_setEffect.size()); }
    // Null outside the pending list.
    const TerrainEffectInfo* GetPendingInfo(int nIndex) const;

private:
    std::vector<TerrainEffectInfo*> m_setInfo; // owned, file order
    int m_nBaseX = 0;
    int m_nBaseY = 0;
    DWORD m_dwStartTime = 0;
    std::vector<IMapEffect*> m_setEffect; // given back through Release
    IGamemap* m_pMap = nullptr;           // not owned
};

// A manager playing the file on the map, or null when the file cannot be
// read. The caller owns it and sets its base point.
CTerrainEffectManager* CreateTerrainEffectManager(const char* pszPath, IGamemap* pMap);

class CTerrainEffectList {
public:
    CTerrainEffectList() = default;
    virtual ~CTerrainEffectList();
    CTerrainEffectList(const CTerrainEffectList&) = delete;
    CTerrainEffectList& operator=(const CTerrainEffectList&) = delete;

    // Takes ownership of a manager (null is ignored).
    void Add(CTerrainEffectManager* pManager);
    // From the last manager to the first: a finished one is deleted and
    // removed; the others keep their order.
    void Process();
    // Deletes every manager.
    void Clear();

    int GetAmount() const { return static_cast<int>(m_setManager.size()); }

private:
    std::vector<CTerrainEffectManager*> m_setManager;
};
