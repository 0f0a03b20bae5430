/*
 * Plays a terrain magic as a sequence of phases, each run by its own effect manager. Init turns
 * the role data's names into file paths, the map and cell are set next, and Process then creates
 * the current phase's manager, runs it each frame and drops it when it finishes. The state doubles
 * as the index into the paths, so it must stay within the three phases whenever a manager is
 * created.
 */
#include "world/TerrainMagicObj.h"

#include "foundation/BaseFunc.h"
#include "foundation/SafeFormat.h"
#include "foundation/SafePath.h"
#include "roledata/RoleData.h"
#include "roledata/WorldTables.h"

#include <new>

CTerrainMagicObj::~CTerrainMagicObj() {
    DeleteManager();
}

void CTerrainMagicObj::DeleteManager() {
    CTerrainEffectManager* pManager = m_pManager;
    // Cleared before the delete, so the object never holds a pointer to a manager being destroyed.
    m_pManager = nullptr;
    try {
        delete pManager;
    } catch (...) {
        // A manager that fails in its destructor is gone all the same.
    }
}

BOOL CTerrainMagicObj::Init(int idType, int nKey) {
    IRoleData* pData = RoleDataQuery();
    if (!pData)
        return 0;
    const CRoleRecord* pRecord =
        pData->NeedRecord(ROLETABLE_TERRAIN_MAGIC, static_cast<std::uint32_t>(idType),
                          "terrainmagic", "CTerrainMagicObj");
    if (!pRecord)
        return 0;
    m_nKey = nKey;
    for (int i = 0; i < 3; ++i) {
        // The name is data: it stays one component inside the phase folder.
        const std::string name = SafePathComponent(
            pRecord->Text(TerrainMagicLayout::PHASE_NAME[i], TerrainMagicLayout::PHASE_NAME_SIZE)
                .c_str());
        SafeFormat(m_szPath[i], "%s%s", TERRAIN_MAGIC_FOLDER, name.c_str());
    }
    return 1;
}

// Deletes the object itself, so it must come from new and must not be used afterwards.
int CTerrainMagicObj::Release() {
    delete this;
    return 0;
}

namespace {

// The state after a phase that could not be read, or that finished on the
// frame its manager was made: a second phase then ends the magic at once.
int NextStateAtOnce(int nState) {
    return nState == TMSTATE_FIRST ? TMSTATE_SECOND : TMSTATE_FINISHED;
}

// The state after a phase that finished on a later frame.
int NextStateLater(int nState) {
    return nState + 1;
}

} // namespace

int CTerrainMagicObj::Process() {
    IGamemap* pMap = GetMap();
    if (!pMap)
        return 0;
    if (m_nState == TMSTATE_FINISHED)
        return 1;
    if (m_nState < TMSTATE_FIRST || m_nState > TMSTATE_CLOSING)
        return 0;

    if (!m_pManager) {
        m_pManager = CreateTerrainEffectManager(m_szPath[m_nState], pMap);
        if (!m_pManager) {
            m_nState = NextStateAtOnce(m_nState);
            return 0;
        }
        int wx = 0;
        int wy = 0;
        pMap->CellToWorld(m_nCellX, m_nCellY, &wx, &wy);
        // Set before the first Process, which may already start effects. The base point is taken
        // once per phase: a later cell change moves only the phases that follow.
        m_pManager->SetBasePos(wx, wy);
        // A new manager is finished on its first call only if its file gave no records.
        if (m_pManager->Process()) {
            m_nState = NextStateAtOnce(m_nState);
            DeleteManager();
        }
        return 0;
    }

    if (m_pManager->Process()) {
        m_nState = NextStateLater(m_nState);
        DeleteManager();
    }
    return 0;
}

void CTerrainMagicObj::GetCellPos(POINT* pPos) {
    if (pPos)
        *pPos = POINT{m_nCellX, m_nCellY};
}

// The map must be set first, or the position is dropped.
void CTerrainMagicObj::SetCellPos(int x, int y) {
    IGamemap* pMap = GetMap();
    if (!pMap)
        return;
    int wx = 0;
    int wy = 0;
    pMap->CellToWorld(x, y, &wx, &wy);
    int ex = 0;
    int ey = 0;
    pMap->WorldToEffectPos(wx, wy, &ex, &ey);
    SetEffectPos(ex, ey);
    m_nCellX = x;
    m_nCellY = y;
}

void CTerrainMagicObj::GetEffectPos(POINT* pPos) {
    if (pPos)
        *pPos = POINT{m_nEffectX, m_nEffectY};
}

const char* CTerrainMagicObj::GetPhasePath(int nIndex) const {
    if (nIndex < 0 || nIndex >= 3)
        return "";
    return m_szPath[nIndex];
}

void CTerrainMagicObj::Remove() {
    // Works from any state, finished included; the next Process with a map creates the closing
    // manager.
    m_nState = TMSTATE_CLOSING;
    m_nKey = 0;
    DeleteManager();
}

CTerrainMagicObj* CreateTerrainMagicObj(int idType, int nKey) {
    CTerrainMagicObj* pObj = new (std::nothrow) CTerrainMagicObj;
    ASSERT(pObj);
    if (!pObj)
        return nullptr;
    if (!pObj->Init(idType, nKey)) {
        pObj->Release();
        return nullptr;
    }
    return pObj;
}
